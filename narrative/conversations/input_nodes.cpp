/*
 * Answers value ports of conversation, quest and inventory graph nodes from the live game state.
 * For each node type, Describe lists the settings and ports, and GetValue computes an answer when
 * a port is read, storing nothing in the node. Conversation nodes get their character and world
 * through the interpreter, while quest and inventory lookups resolve services from the container
 * the graph provides. GetEquippedAllyNode and GetEquippedItemNode hand out plain asset references,
 * the type InventoryCheckNode expects on its input. A missing link on the way yields a neutral
 * value instead of an error.
 */
#include "narrative/conversations/input_nodes.h"

#include <algorithm>

#include "engine/di/container.h"
#include "narrative/conversations/conversation_interpreter.h"
#include "world/inventory/player_inventory.h"

namespace Vardune::Conversations::Nodes {

using Utilties::Nodes::DeclarePort;
using Utilties::Nodes::SingleInputAttribute;
using Utilties::Nodes::ValueOutputAttribute;

ICharacter* GetDesignatedCharacter(const ConversationNode& node, Conversation::CharacterDesignation designation) {
  ConversationInterpreter* interpreter = node.GetInterpreter();
  return interpreter ? interpreter->GetCharacter(designation) : nullptr;
}

namespace {

// Copies the chosen stat first and picks the buffed or base number once at the end, so both the
// character and the ally are measured by the same rule. An attribute outside the three cases
// counts as 0.
int32_t LevelOf(const ICharacter& character, CharacterAttributeConversationInputNode::Attribute attribute,
                bool buffed) {
  using Attribute = CharacterAttributeConversationInputNode::Attribute;
  BuffableStat<int32_t> level;
  switch (attribute) {
    case Attribute::MIGHT: level = character.MightLevel(); break;
    case Attribute::RUSE: level = character.RuseLevel(); break;
    case Attribute::ARCANE: level = character.ArcaneLevel(); break;
    default: return 0;
  }
  return buffed ? level.buffedValue : level.baseValue;
}

}  // namespace

// The strings are the keys under which the fields are looked up, so renaming one here leaves
// existing graph entries unmatched.
void CharacterAttributeConversationInputNode::Describe(Engine::Data::FieldVisitor& v) {
  v.Field("character", character);
  v.Field("attribute", attribute);
  v.Field("includeBuffs", includeBuffs);
  v.Field("includeAlly", includeAlly);
  DeclarePort<ValueOutputAttribute>(v, "value", value);
}

// Reports the higher of the character's level and the equipped ally's, not their sum: 3 with an
// ally at 5 gives 5, and 6 with the same ally gives 6.
Engine::Graph::PortValue CharacterAttributeConversationInputNode::GetValue(const Engine::Graph::NodePort&) {
  const ICharacter* subject = GetDesignatedCharacter(*this, character);
  // The zero is typed as int32_t so that the port delivers the same type with or without a
  // character.
  if (!subject) return int32_t{0};
  const int32_t own = LevelOf(*subject, attribute, includeBuffs);
  if (!includeAlly) return own;
  const Character::AssetReference allyReference = subject->EquippedAlly();
  // With no usable ally reference the character's own level stands, and the world is not asked.
  if (allyReference.AssetGUID().empty() || !allyReference.RuntimeKeyIsValid()) return own;
  // The interpreter needs no null check here, because a non-null subject can only have come from
  // it.
  const Character* ally = GetInterpreter()->World().GetWorldObject<Character>(allyReference, true);
  return ally ? std::max(own, LevelOf(*ally, attribute, includeBuffs)) : own;
}

void CharacterBattleStatConversationInputNode::Describe(Engine::Data::FieldVisitor& v) {
  v.Field("character", character);
  v.Field("stat", stat);
  v.Field("element", element);
  v.Field("includeBuffs", includeBuffs);
  DeclarePort<ValueOutputAttribute>(v, "value", value);
}

// Adds the equipped item's value for the element to the character's buff for it. A weapon with 7
// and a buff of 2 give 9, or 7 when includeBuffs is off.
Engine::Graph::PortValue CharacterBattleStatConversationInputNode::GetValue(const Engine::Graph::NodePort&) {
  const ICharacter* subject = GetDesignatedCharacter(*this, character);
  if (!subject) return int32_t{0};
  IWorld& world = GetInterpreter()->World();
  int32_t base = 0;
  int32_t buff = 0;
  switch (stat) {
    case Stat::ATTACK: {
      const Weapon* weapon = world.GetWorldObject<Weapon>(subject->EquippedWeapon(), true);
      // Without a weapon the base is 0 but the buff still counts, so an unarmed character with a
      // buff of 2 reports 2.
      base = weapon ? weapon->Attack().Item(element) : 0;
      buff = subject->AttackBuffs().Item(element);
      break;
    }
    case Stat::DEFENSE: {
      const Armor* armor = world.GetWorldObject<Armor>(subject->EquippedArmor(), true);
      base = armor ? armor->Defense().Item(element) : 0;
      buff = subject->DefenseBuffs().Item(element);
      break;
    }
    default: return int32_t{0};
  }
  return includeBuffs ? base + buff : base;
}

void CharacterHealthConversationInputNode::Describe(Engine::Data::FieldVisitor& v) {
  v.Field("character", character);
  v.Field("stat", stat);
  DeclarePort<ValueOutputAttribute>(v, "value", value);
}

Engine::Graph::PortValue CharacterHealthConversationInputNode::GetValue(const Engine::Graph::NodePort&) {
  const ICharacter* subject = GetDesignatedCharacter(*this, character);
  if (!subject) return int32_t{0};
  switch (stat) {
    case Stat::CURRENT_HEALTH: return subject->CurrentHealth();
    case Stat::MAX_HEALTH: return subject->MaxHealth();
  }
  // Reached when stat holds a number that matches neither enumerator.
  return int32_t{0};
}

void PlayerCurrencyConversationInputNode::Describe(Engine::Data::FieldVisitor& v) {
  DeclarePort<ValueOutputAttribute>(v, "value", value);
}

Engine::Graph::PortValue PlayerCurrencyConversationInputNode::GetValue(const Engine::Graph::NodePort&) {
  // dynamic_cast passes null through, so the single check below covers both a missing character
  // and one that is not a PlayerCharacter.
  auto* player = dynamic_cast<PlayerCharacter*>(GetDesignatedCharacter(*this, Conversation::CharacterDesignation::PLAYER));
  return player ? player->Currency() : int32_t{0};
}

}  // namespace Vardune::Conversations::Nodes

namespace {

// A service from the container the graph offers, or null.
template <class T>
T* ResolveFromGraph(const Vardune::Utilties::Nodes::VarduneNode& node) {
  // The graph is asked for an interface, not for a concrete graph type, so these lookups work in
  // whichever graph provides a container.
  auto* provider = node.GraphAs<Vardune::Utilties::Nodes::IContainerProviderGraph>();
  Engine::DiContainer* container = provider ? provider->Container() : nullptr;
  return container ? container->TryResolve<T>() : nullptr;
}

}  // namespace

namespace Vardune::Quests::Nodes {

using Utilties::Nodes::DeclarePort;
using Utilties::Nodes::ValueOutputAttribute;

namespace {

// Quest nodes do not derive from ConversationNode, so the world comes from the container and not
// from an interpreter.
Quest* FindQuest(const Utilties::Nodes::VarduneNode& node, const Quest::AssetReference& reference) {
  IWorld* world = ResolveFromGraph<IWorld>(node);
  return world ? world->GetWorldObject<Quest>(reference, true) : nullptr;
}

}  // namespace

// The port names declared here must match the strings GetValue compares; a port renamed in one
// place only would answer false.
void GetQuestStateNode::Describe(Engine::Data::FieldVisitor& v) {
  v.Field("quest", quest);
  DeclarePort<ValueOutputAttribute>(v, "isUnlocked", isUnlocked);
  DeclarePort<ValueOutputAttribute>(v, "hasActiveTasks", hasActiveTasks);
  DeclarePort<ValueOutputAttribute>(v, "isComplete", isComplete);
}

Engine::Graph::PortValue GetQuestStateNode::GetValue(const Engine::Graph::NodePort& port) {
  const Quest* found = FindQuest(*this, quest);
  // False therefore also means that the quest could not be found, not just that the condition
  // fails.
  if (!found) return false;
  if (port.Name() == "isUnlocked") return found->IsUnlocked();
  if (port.Name() == "hasActiveTasks") return found->GetHasActiveTasks();
  if (port.Name() == "isComplete") return found->IsComplete();
  return false;
}

void GetQuestTaskStateNode::Describe(Engine::Data::FieldVisitor& v) {
  v.Field("questTask", questTask);
  DeclarePort<ValueOutputAttribute>(v, "isUnlocked", isUnlocked);
  DeclarePort<ValueOutputAttribute>(v, "isActive", isActive);
  DeclarePort<ValueOutputAttribute>(v, "isInactive", isInactive);
  DeclarePort<ValueOutputAttribute>(v, "isComplete", isComplete);
}

// One reference does two jobs: it finds the quest, and its sub-object name selects the task inside
// it.
Engine::Graph::PortValue GetQuestTaskStateNode::GetValue(const Engine::Graph::NodePort& port) {
  const Quest* found = FindQuest(*this, questTask);
  const std::string& id = questTask.SubObjectName();
  // The ID is checked before any state is asked for. An unknown task answers false on every port,
  // isInactive included, so a false isActive does not imply a true isInactive.
  if (!found || !found->GetHasTaskOrEntryWIthID(id)) return false;
  if (port.Name() == "isUnlocked") return found->GetTaskIsUnlocked(id);
  // This port and the next two compare the same state with different values, so at most one of
  // them is true for a task in a given state.
  if (port.Name() == "isActive") return found->GetTaskState(id) == QuestTask::State::ACTIVE;
  if (port.Name() == "isInactive") return found->GetTaskState(id) == QuestTask::State::INACTIVE;
  if (port.Name() == "isComplete") return found->GetTaskState(id) == QuestTask::State::COMPLETE;
  return false;
}

}  // namespace Vardune::Quests::Nodes

namespace Vardune::Inventory::Nodes {

using Utilties::Nodes::DeclarePort;
using Utilties::Nodes::SingleInputAttribute;
using Utilties::Nodes::ValueOutputAttribute;

namespace {

// Inventory nodes are not ConversationNodes, so the interpreter is reached by viewing the graph as
// a Conversation. Without that view, or without an interpreter, the result is null.
const ICharacter* DesignatedCharacter(const Utilties::Nodes::VarduneNode& node,
                                      Conversations::Conversation::CharacterDesignation designation) {
  auto* conversation = node.GraphAs<Conversations::Conversation>();
  Conversations::ConversationInterpreter* interpreter = conversation ? conversation->Interpreter() : nullptr;
  return interpreter ? interpreter->GetCharacter(designation) : nullptr;
}

}  // namespace

void GetEquippedAllyNode::Describe(Engine::Data::FieldVisitor& v) {
  v.Field("character", character);
  DeclarePort<ValueOutputAttribute>(v, "ally", ally);
}

Engine::Graph::PortValue GetEquippedAllyNode::GetValue(const Engine::Graph::NodePort&) {
  const ICharacter* subject = DesignatedCharacter(*this, character);
  if (!subject) return {};
  // The cast drops the typed reference to its base, the type InventoryCheckNode asks for when this
  // port feeds its input.
  return static_cast<const Engine::AssetReference&>(subject->EquippedAlly());
}

void GetEquippedItemNode::Describe(Engine::Data::FieldVisitor& v) {
  v.Field("character", character);
  // "type" names the node's own type in graph files, so the field is read under this key.
  v.Field("equipmentType", type);
  DeclarePort<ValueOutputAttribute>(v, "item", item);
}

Engine::Graph::PortValue GetEquippedItemNode::GetValue(const Engine::Graph::NodePort&) {
  const ICharacter* subject = DesignatedCharacter(*this, character);
  if (!subject) return {};
  switch (type) {
    case Equipment::Type::WEAPON: return static_cast<const Engine::AssetReference&>(subject->EquippedWeapon());
    case Equipment::Type::ARMOR: return static_cast<const Engine::AssetReference&>(subject->EquippedArmor());
  }
  // An equipment type other than weapon or armor delivers an empty value, as a missing character
  // does.
  return {};
}

void InventoryCheckNode::Describe(Engine::Data::FieldVisitor& v) {
  DeclarePort<SingleInputAttribute>(v, "item", item);
  DeclarePort<ValueOutputAttribute>(v, "inInventory", inInventory);
  DeclarePort<ValueOutputAttribute>(v, "isEquipped", isEquipped);
  DeclarePort<ValueOutputAttribute>(v, "countInInventory", countInInventory);
}

Engine::Graph::PortValue InventoryCheckNode::GetValue(const Engine::Graph::NodePort& port) {
  const bool asksCount = port.Name() == "countInInventory";
  // The fallback must have the type of the port that was asked: 0 for the count, false for the two
  // yes-or-no ports.
  const Engine::Graph::PortValue neutral = asksCount ? Engine::Graph::PortValue(int32_t{0}) : Engine::Graph::PortValue(false);
  Engine::Graph::NodePort* input = GetInputPort("item");
  if (!input || !input->IsConnected()) return neutral;
  // Kept in a local because reference is a pointer obtained from it and is used until the end of
  // the method.
  const Engine::Graph::PortValue delivered = input->GetValue();
  const Engine::AssetReference* reference = delivered.Get<Engine::AssetReference>();
  if (!reference || reference->AssetGUID().empty()) return neutral;
  PlayerInventory* inventory = ResolveFromGraph<PlayerInventory>(*this);
  IWorld* world = ResolveFromGraph<IWorld>(*this);
  // Both services are needed: the world shows what kind of object the reference names, and the
  // inventory answers for that kind.
  if (!inventory || !world) return neutral;

  // The inventory keeps one list per kind, so the reference is typed by what it names.
  Engine::Graph::PortValue answer = neutral;
  // The generic lambda is compiled once per reference type, which selects the matching inventory
  // call. For an object of another kind it does not run, and answer stays neutral.
  VisitAsInventoryItem(world->GetWorldObject(*reference, true), *reference, [&](const auto& typed) {
    if (port.Name() == "inInventory") answer = inventory->HasItemInInventory(typed);
    else if (port.Name() == "isEquipped") answer = inventory->GetItemIsEquipped(typed);
    else if (asksCount) answer = inventory->GetItemInstancesInInventory(typed);
  });
  return answer;
}

}  // namespace Vardune::Inventory::Nodes
