/*
 * Turns a Start Battle node into a call on the navigation hub. The handler checks the opponent
 * first: a valid one goes to OpenBattle with all the node's settings, any other sends the
 * conversation on to the next node.
 */
#include "battles/engine/start_battle_node.h"

#include "engine/core/log.h"
#include "world/navigation/world_controller.h"

namespace Vardune::Battles::Nodes {

void StartBattleNode::Describe(Engine::Data::FieldVisitor& v) {
  LinkedSpeechNode<StartBattleNode>::Describe(v);
  v.Field("opponent", opponent);
  v.Field("postBattleConversation", postBattleConversation);
  v.Field("postBattleConversant", postBattleConversant);
  v.Field("musicOverride", musicOverride);
  v.Field("reloadGameOnDefeat", reloadGameOnDefeat);
  v.Field("allowEscape", allowEscape);
  v.Field("infiniteSpecialMode", infiniteSpecialMode);
  v.Field("startingSpecialPoints", startingSpecialPoints);
}

void StartBattleNodeHandler::HandleEventNode_Impl(StartBattleNode& node) {
  if (node.opponent.RuntimeKeyIsValid()) {
    OpenBattle(node);
    // Returns without progressing the node; only the branch without a battle moves the
    // conversation on from here.
    return;
  }
  Engine::Log::Warning("Start Battle node \"" + node.Name() + "\" in \"" + node.GraphName() +
                       "\" names no valid opponent; the conversation goes on without a battle");
  node.ProgressToNextNode();
}

void StartBattleNodeHandler::OpenBattle(StartBattleNode& node) {
  // Null when a subclass used the protected default constructor; nothing is opened then.
  if (!_worldController) return;
  _worldController->OpenBattle(node.opponent, node.postBattleConversation, node.postBattleConversant,
                               node.musicOverride, node.reloadGameOnDefeat, node.allowEscape,
                               node.infiniteSpecialMode, node.startingSpecialPoints);
}

}  // namespace Vardune::Battles::Nodes
