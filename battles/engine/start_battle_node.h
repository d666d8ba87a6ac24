#pragma once
// Entering a battle from a conversation: the Start Battle node and its handler, which asks the
// navigation hub to open the battle scene.
#include <string>

#include "engine/di/deps.h"
#include "narrative/conversations/conversation_event_handler.h"
#include "narrative/conversations/conversation_nodes.h"
#include "world/content/audio_clip_reference.h"
#include "world/content/character.h"

namespace Vardune { class WorldController; }

namespace Vardune::Battles::Nodes {

class StartBattleNode : public Conversations::Nodes::LinkedSpeechNode<StartBattleNode> {
 public:
  Character::AssetReference opponent;
  ConversationReference postBattleConversation;
  Character::AssetReference postBattleConversant;
  Audio::AudioClipReference musicOverride;
  bool reloadGameOnDefeat = true;
  bool allowEscape = false;
  bool infiniteSpecialMode = false;
  int32_t startingSpecialPoints = 0;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Start Battle"; }
};

class StartBattleNodeHandler : public Conversations::EventHandlers::ConversationEventHandler<StartBattleNode> {
 public:
  using Dependencies = Engine::Deps<WorldController&>;
  explicit StartBattleNodeHandler(WorldController& worldController) : _worldController(&worldController) {}

 protected:
  StartBattleNodeHandler() = default;
  // A node without a valid opponent logs a warning and goes on at its output, as a battle that
  // did not happen, so the conversation is never left waiting.
  void HandleEventNode_Impl(StartBattleNode& node) override;
  virtual void OpenBattle(StartBattleNode& node);

 private:
  WorldController* _worldController = nullptr;
};

}  // namespace Vardune::Battles::Nodes
