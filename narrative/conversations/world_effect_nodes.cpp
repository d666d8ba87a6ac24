/*
 * Registers the conversation input nodes and the world-effect nodes with the type registry, and
 * gives the world-effect nodes their field lists and port readers. Each Describe visits the
 * LinkedSpeechNode part first and then the node's own data, as plain fields or as ports that
 * another node can feed. The getters read those ports by the same strings the ports were declared
 * with, so a port name has to change in both places. Nothing here touches the world: the nodes
 * only hold and deliver data.
 */
#include "narrative/conversations/world_effect_nodes.h"

#include "engine/data/type_registry.h"
#include "narrative/conversations/input_nodes.h"

namespace Vardune::Conversations {

// Each string repeats the class name without its namespace. Two node classes with the same short
// name in different namespaces would therefore ask for the same string.
void RegisterInputAndWorldEffectTypes(Engine::Data::TypeRegistry& registry) {
  registry.Register<Nodes::CharacterAttributeConversationInputNode>("CharacterAttributeConversationInputNode");
  registry.Register<Nodes::CharacterBattleStatConversationInputNode>("CharacterBattleStatConversationInputNode");
  registry.Register<Nodes::CharacterHealthConversationInputNode>("CharacterHealthConversationInputNode");
  registry.Register<Nodes::PlayerCurrencyConversationInputNode>("PlayerCurrencyConversationInputNode");

  registry.RegisterKind<Quests::Nodes::QuestNode>("QuestNode");
  registry.Register<Quests::Nodes::GetQuestStateNode>("GetQuestStateNode");
  registry.Register<Quests::Nodes::GetQuestTaskStateNode>("GetQuestTaskStateNode");
  registry.Register<Quests::Nodes::SetQuestCompleteNode>("SetQuestCompleteNode");
  registry.Register<Quests::Nodes::SetQuestTaskStateNode>("SetQuestTaskStateNode");
  registry.Register<Quests::Nodes::UnlockQuestEntryNode>("UnlockQuestEntryNode");
  registry.Register<Quests::Nodes::UnlockQuestTaskNode>("UnlockQuestTaskNode");

  registry.Register<Journal::Nodes::UnlockJournalEntryNode>("UnlockJournalEntryNode");

  // The two family types, this one and QuestNode, go through RegisterKind, while the node types
  // themselves go through Register.
  registry.RegisterKind<Inventory::Nodes::InventoryNode>("InventoryNode");
  registry.Register<Inventory::Nodes::GetEquippedAllyNode>("GetEquippedAllyNode");
  registry.Register<Inventory::Nodes::GetEquippedItemNode>("GetEquippedItemNode");
  registry.Register<Inventory::Nodes::InventoryCheckNode>("InventoryCheckNode");
  registry.Register<Inventory::Nodes::AddToInventoryNode>("AddToInventoryNode");
  registry.Register<Inventory::Nodes::RemoveFromInventoryNode>("RemoveFromInventoryNode");
  registry.Register<Inventory::Nodes::ForceEquipNode>("ForceEquipNode");
  registry.Register<Inventory::Nodes::AddEquippedDecksToInventoryNode>("AddEquippedDecksToInventoryNode");

  registry.Register<Consumables::Nodes::ForceRuneCardDeckNode>("ForceRuneCardDeckNode");
  registry.Register<Consumables::Nodes::ForceConsumableDeckNode>("ForceConsumableDeckNode");
}

}  // namespace Vardune::Conversations

namespace {

// The reference on a connection-only port, or none.
std::optional<Engine::AssetReference> ConnectedReference(const Vardune::Utilties::Nodes::VarduneNode& node,
                                                         std::string_view portName) {
  // A missing or unconnected port ends here with none, before any value is asked for. The node's
  // own field is not a fallback.
  Engine::Graph::NodePort* port = node.GetInputPort(portName);
  if (!port || !port->IsConnected()) return std::nullopt;
  Engine::Graph::PortValue value = port->GetValue();
  // A value of another type also gives none. The reference is copied into the result because the
  // pointer looks into the local `value`. Its key is not checked, so a caller can receive a
  // reference that is present but empty.
  if (const auto* reference = value.Get<Engine::AssetReference>()) return *reference;
  return std::nullopt;
}

}  // namespace

namespace Vardune::Quests::Nodes {

void SetQuestCompleteNode::Describe(Engine::Data::FieldVisitor& v) {
  LinkedSpeechNode::Describe(v);
  v.Field("quest", quest);
}

void SetQuestTaskStateNode::Describe(Engine::Data::FieldVisitor& v) {
  LinkedSpeechNode::Describe(v);
  v.Field("questTask", questTask);
  v.Field("ignoreIfAlreadyComplete", ignoreIfAlreadyComplete);
  v.Field("state", state);
}

void UnlockQuestEntryNode::Describe(Engine::Data::FieldVisitor& v) {
  LinkedSpeechNode::Describe(v);
  v.Field("questEntry", questEntry);
}

void UnlockQuestTaskNode::Describe(Engine::Data::FieldVisitor& v) {
  LinkedSpeechNode::Describe(v);
  v.Field("questTask", questTask);
  // `setState` starts as true and `state` as ACTIVE, whereas SetQuestTaskStateNode starts its
  // `state` as COMPLETE.
  v.Field("setState", setState);
  v.Field("state", state);
}

}  // namespace Vardune::Quests::Nodes

namespace Vardune::Journal::Nodes {

void UnlockJournalEntryNode::Describe(Engine::Data::FieldVisitor& v) {
  LinkedSpeechNode::Describe(v);
  v.Field("journalEntry", journalEntry);
}

}  // namespace Vardune::Journal::Nodes

namespace Vardune::Inventory::Nodes {

using Utilties::Nodes::DeclarePort;
using Utilties::Nodes::SingleInputAttribute;

void AddToInventoryNode::Describe(Engine::Data::FieldVisitor& v) {
  LinkedSpeechNode::Describe(v);
  // The asset is a port so that another node can supply it; `forceEquip` below is a plain field
  // and cannot be driven by a connection.
  DeclarePort<SingleInputAttribute>(v, "_assetToAdd", _assetToAdd);
  v.Field("forceEquip", forceEquip);
}

// Answers from the wiring alone: the port's value is not asked for, so this runs no upstream node.
bool AddToInventoryNode::AlwaysWaits() const {
  Engine::Graph::NodePort* port = GetInputPort("_assetToAdd");
  return port && port->IsConnected();
}

std::optional<Engine::AssetReference> AddToInventoryNode::GetAssetToAdd() const {
  return ConnectedReference(*this, "_assetToAdd");
}

void RemoveFromInventoryNode::Describe(Engine::Data::FieldVisitor& v) {
  LinkedSpeechNode::Describe(v);
  DeclarePort<SingleInputAttribute>(v, "_assetToRemove", _assetToRemove);
  DeclarePort<SingleInputAttribute>(v, "_removeAllInstances", _removeAllInstances);
}

std::optional<Engine::AssetReference> RemoveFromInventoryNode::GetAssetToRemove() const {
  return ConnectedReference(*this, "_assetToRemove");
}

// Unlike the asset, this port falls back to the node's own field. With nothing connected and the
// field left at false, the answer is false.
bool RemoveFromInventoryNode::GetShouldRemoveAllInstances() const {
  return GetInputValueOrDefault("_removeAllInstances", _removeAllInstances);
}

void ForceEquipNode::Describe(Engine::Data::FieldVisitor& v) {
  LinkedSpeechNode::Describe(v);
  DeclarePort<SingleInputAttribute>(v, "_assetToEquip", _assetToEquip);
}

std::optional<Engine::AssetReference> ForceEquipNode::GetAssetToEquip() const {
  return ConnectedReference(*this, "_assetToEquip");
}

}  // namespace Vardune::Inventory::Nodes

namespace Vardune::Consumables::Nodes {

// The deck is one field holding the whole list, not a port, so it is fixed in the node's data and
// cannot come from another node.
void ForceRuneCardDeckNode::Describe(Engine::Data::FieldVisitor& v) {
  LinkedSpeechNode::Describe(v);
  v.Field("cardDeck", cardDeck);
}

void ForceConsumableDeckNode::Describe(Engine::Data::FieldVisitor& v) {
  LinkedSpeechNode::Describe(v);
  v.Field("consumableDeck", consumableDeck);
}

}  // namespace Vardune::Consumables::Nodes
