#pragma once
// The Cached Battle Report node: the latest battle's report, read at every pull by a
// conversation.
#include <string>

#include "narrative/conversations/conversation_nodes.h"
#include "world/content/character.h"

namespace Vardune::Battles::Nodes {

class CachedBattleReportInputNode
    : public Engine::DataAssetOf<CachedBattleReportInputNode, Conversations::Nodes::ConversationNode> {
 public:
  // Output ports only; the values come from the report cache.
  bool isValid = false;
  bool playerVictory = false;
  bool playerDefeat = false;
  bool playerEscaped = false;
  bool playerUsedSpecialAbility = false;
  int32_t turnCount = 0;
  Character::AssetReference playerAlly;
  Character::AssetReference opponent;
  Character::AssetReference opponentAlly;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Cached Battle Report"; }
  // None when the conversation is not being interpreted or no report cache is bound.
  Engine::Graph::PortValue GetValue(const Engine::Graph::NodePort& port) override;
};

}  // namespace Vardune::Battles::Nodes
