/*
 * Answers a conversation graph's pulls for facts about the last battle. Describe declares the
 * output ports, and GetValue finds the BattleReportCache through the conversation's container and
 * picks the report field by port name. The node's own members are not read for this; they only
 * mirror the ports.
 */
#include "battles/engine/battle_report_input_node.h"

#include "battles/engine/battle_report.h"
#include "engine/di/container.h"
#include "narrative/conversations/conversation.h"

namespace Vardune::Battles::Nodes {

using Utilties::Nodes::DeclarePort;
using Utilties::Nodes::ValueOutputAttribute;

// The port names are repeated as string comparisons in GetValue. A port declared here without a
// branch there would yield an empty value.
void CachedBattleReportInputNode::Describe(Engine::Data::FieldVisitor& v) {
  // Ports only: nothing is authored on this node.
  v.Port("isValid", Engine::Graph::OUTPUT, typeid(bool));
  v.Port("playerVictory", Engine::Graph::OUTPUT, typeid(bool));
  v.Port("playerDefeat", Engine::Graph::OUTPUT, typeid(bool));
  v.Port("playerEscaped", Engine::Graph::OUTPUT, typeid(bool));
  v.Port("playerUsedSpecialAbility", Engine::Graph::OUTPUT, typeid(bool));
  v.Port("turnCount", Engine::Graph::OUTPUT, typeid(int32_t));
  v.Port("playerAlly", Engine::Graph::OUTPUT, typeid(Character::AssetReference));
  v.Port("opponent", Engine::Graph::OUTPUT, typeid(Character::AssetReference));
  v.Port("opponentAlly", Engine::Graph::OUTPUT, typeid(Character::AssetReference));
}

// Each link from conversation to cache may be absent, and the first gap ends in an empty value.
Engine::Graph::PortValue CachedBattleReportInputNode::GetValue(const Engine::Graph::NodePort& port) {
  Conversations::Conversation* conversation = GetConversation();
  Engine::DiContainer* container = conversation && conversation->Interpreter() ? conversation->Container() : nullptr;
  BattleReportCache* cache = container ? container->TryResolve<BattleReportCache>() : nullptr;
  if (!cache) return {};
  const BattleReport report = cache->GetMostRecentReport();
  const std::string& name = port.Name();
  if (name == "isValid") return report.isValid;
  // Three ports are derived from the one result, so at most one is true: PLAYER_ESCAPE sets only
  // playerEscaped, while IN_PROGRESS or an unknown number leaves all three false.
  if (name == "playerVictory") return report.result == BattleResult::PLAYER_VICTORY;
  if (name == "playerDefeat") return report.result == BattleResult::PLAYER_DEFEAT;
  if (name == "playerEscaped") return report.result == BattleResult::PLAYER_ESCAPE;
  if (name == "playerUsedSpecialAbility") return report.playerUsedSpecialAbility;
  if (name == "turnCount") return report.turnCount;
  if (name == "playerAlly") return Engine::Graph::PortValue(static_cast<const Engine::AssetReference&>(report.playerAlly));
  if (name == "opponent") return Engine::Graph::PortValue(static_cast<const Engine::AssetReference&>(report.opponent));
  if (name == "opponentAlly") return Engine::Graph::PortValue(static_cast<const Engine::AssetReference&>(report.opponentAlly));
  return {};
}

}  // namespace Vardune::Battles::Nodes
