/*
 * Declares graph nodes that turn game state into port values, in three families: conversation,
 * quest and inventory. Their public fields are either settings that choose what is read or ports
 * through which the result leaves, and GetValue works from the settings and the port it is given.
 * VisitAsInventoryItem links untyped references to the typed calls of the inventory. The enum name
 * tables at the end must stay in step with the enums in the node classes.
 */
#pragma once
// Value nodes through which conversations read the game: the player's and the conversant's
// attributes, battle stats and health, the player's gold, quest progress, equipment and what
// the player owns. Every read happens when asked; outside a running conversation, or with a
// piece missing, they answer false, 0 or none.
#include <array>
#include <string>
#include <utility>

#include "battles/engine/battle_stat.h"
#include "narrative/conversations/conversation_nodes.h"
#include "world/content/consumable.h"
#include "world/content/equipment.h"
#include "world/content/key_item.h"
#include "world/content/quest.h"
#include "world/content/rune_card.h"

namespace Vardune { class PlayerInventory; }

namespace Vardune::Conversations::Nodes {

// The interpreter's player or conversant behind a designation, or null.
ICharacter* GetDesignatedCharacter(const ConversationNode& node, Conversation::CharacterDesignation designation);

// Reads one attribute level of the player or conversant, optionally raised to the level of the
// equipped ally when that is higher.
class CharacterAttributeConversationInputNode
    : public Engine::DataAssetOf<CharacterAttributeConversationInputNode, ConversationNode> {
 public:
  // The numbers are repeated in the EnumNames table at the end of the file, so a change here needs
  // the same change there.
  enum class Attribute : int { MIGHT = 0, RUSE = 1, ARCANE = 2 };

  Conversation::CharacterDesignation character = Conversation::CharacterDesignation::PLAYER;
  Attribute attribute = Attribute::MIGHT;
  // Applies to the ally's level as well as to the character's own.
  bool includeBuffs = true;
  bool includeAlly = false;
  // Declares the output port; GetValue returns its result directly and does not write it here.
  int32_t value = 0;

  void Describe(Engine::Data::FieldVisitor& v) override;
  Engine::Graph::PortValue GetValue(const Engine::Graph::NodePort& port) override;
  std::string GetDefaultNodeName() const override { return "Character Attribute Input"; }
};

// Combines the equipped weapon's attack or armor's defense with the character's own buffs, for one
// element at a time.
class CharacterBattleStatConversationInputNode
    : public Engine::DataAssetOf<CharacterBattleStatConversationInputNode, ConversationNode> {
 public:
  enum class Stat : int { ATTACK = 0, DEFENSE = 1 };

  Conversation::CharacterDesignation character = Conversation::CharacterDesignation::PLAYER;
  Stat stat = Stat::ATTACK;
  // Selects the entry read from both the equipment and the buffs; values of other elements do not
  // enter the result.
  Battles::Elements element = Battles::Elements::PHYSICAL;
  // When off, only the equipment counts, so a character without the item reports 0.
  bool includeBuffs = true;
  int32_t value = 0;

  void Describe(Engine::Data::FieldVisitor& v) override;
  Engine::Graph::PortValue GetValue(const Engine::Graph::NodePort& port) override;
  std::string GetDefaultNodeName() const override { return "Character Battle Stat Input"; }
};

// Delivers current or maximum health as an absolute number; a graph that needs a ratio has to read
// two nodes.
class CharacterHealthConversationInputNode
    : public Engine::DataAssetOf<CharacterHealthConversationInputNode, ConversationNode> {
 public:
  enum class Stat : int { CURRENT_HEALTH = 0, MAX_HEALTH = 1 };

  Conversation::CharacterDesignation character = Conversation::CharacterDesignation::PLAYER;
  Stat stat = Stat::CURRENT_HEALTH;
  int32_t value = 0;

  void Describe(Engine::Data::FieldVisitor& v) override;
  Engine::Graph::PortValue GetValue(const Engine::Graph::NodePort& port) override;
  std::string GetDefaultNodeName() const override { return "Character Health Input"; }
};

// Has no designation to set, because currency is read from PlayerCharacter and not from the
// ICharacter interface.
class PlayerCurrencyConversationInputNode
    : public Engine::DataAssetOf<PlayerCurrencyConversationInputNode, ConversationNode> {
 public:
  int32_t value = 0;

  void Describe(Engine::Data::FieldVisitor& v) override;
  Engine::Graph::PortValue GetValue(const Engine::Graph::NodePort& port) override;
  std::string GetDefaultNodeName() const override { return "Player Currency Input"; }
};

}  // namespace Vardune::Conversations::Nodes

namespace Vardune::Quests::Nodes {

// Adds nothing to VarduneNode; it gives the quest nodes a common base distinct from the
// conversation nodes.
class QuestNode : public Utilties::Nodes::VarduneNode {};

// One node serves three questions about a quest, and the name of the port being read decides which
// is answered.
class GetQuestStateNode : public Engine::DataAssetOf<GetQuestStateNode, QuestNode> {
 public:
  Quest::AssetReference quest;
  // The three flags stand for output ports and keep their defaults; the answers come fresh from
  // the quest.
  bool isUnlocked = false;
  bool hasActiveTasks = false;
  bool isComplete = false;

  void Describe(Engine::Data::FieldVisitor& v) override;
  Engine::Graph::PortValue GetValue(const Engine::Graph::NodePort& port) override;
  std::string GetDefaultNodeName() const override { return "Get Quest State"; }
};

// The task's ID is the reference's sub-object name.
class GetQuestTaskStateNode : public Engine::DataAssetOf<GetQuestTaskStateNode, QuestNode> {
 public:
  Quest::AssetReference questTask;
  // These four names double as the port names compared in GetValue, so they must be renamed
  // together with its strings.
  bool isUnlocked = false;
  bool isActive = false;
  bool isInactive = false;
  bool isComplete = false;

  void Describe(Engine::Data::FieldVisitor& v) override;
  Engine::Graph::PortValue GetValue(const Engine::Graph::NodePort& port) override;
  std::string GetDefaultNodeName() const override { return "Get Quest Task State"; }
};

}  // namespace Vardune::Quests::Nodes

namespace Vardune::Inventory::Nodes {

// Common base of the inventory nodes. It is not a ConversationNode, which is why they find the
// interpreter through their graph.
class InventoryNode : public Utilties::Nodes::VarduneNode {};

// Calls visit with the reference typed by the kind of the object it names (weapon, armor,
// ally, rune card, consumable, key item); false, without calling, for any other object.
template <class F>
bool VisitAsInventoryItem(const Engine::DataAsset* object, const Engine::AssetReference& reference, F&& visit) {
  // The first matching cast wins, so visit runs at most once. A null object fails every cast and
  // ends in false. The visitor must compile for all six reference types, even if a caller expects
  // only one.
  if (dynamic_cast<const Weapon*>(object)) visit(Weapon::AssetReference(reference));
  else if (dynamic_cast<const Armor*>(object)) visit(Armor::AssetReference(reference));
  else if (dynamic_cast<const Character*>(object)) visit(Character::AssetReference(reference));
  else if (dynamic_cast<const RuneCard*>(object)) visit(RuneCard::AssetReference(reference));
  else if (dynamic_cast<const Consumables::Consumable*>(object)) visit(Consumables::Consumable::AssetReference(reference));
  else if (dynamic_cast<const KeyItem*>(object)) visit(KeyItem::AssetReference(reference));
  else return false;
  return true;
}

// Passes on the reference to the ally without loading the ally itself.
class GetEquippedAllyNode : public Engine::DataAssetOf<GetEquippedAllyNode, InventoryNode> {
 public:
  Conversations::Conversation::CharacterDesignation character = Conversations::Conversation::CharacterDesignation::PLAYER;
  Character::AssetReference ally;

  void Describe(Engine::Data::FieldVisitor& v) override;
  Engine::Graph::PortValue GetValue(const Engine::Graph::NodePort& port) override;
  std::string GetDefaultNodeName() const override { return "Get Equipped Ally"; }
};

// Passes on the reference to the equipped weapon or armor, chosen by type, so that another node
// can examine it.
class GetEquippedItemNode : public Engine::DataAssetOf<GetEquippedItemNode, InventoryNode> {
 public:
  Conversations::Conversation::CharacterDesignation character = Conversations::Conversation::CharacterDesignation::PLAYER;
  Equipment::Type type = Equipment::Type::WEAPON;
  // An untyped reference, since one port has to carry weapons as well as armor.
  Engine::AssetReference item;

  void Describe(Engine::Data::FieldVisitor& v) override;
  Engine::Graph::PortValue GetValue(const Engine::Graph::NodePort& port) override;
  std::string GetDefaultNodeName() const override { return "Get Equipped Item"; }
};

// Asks about whichever item another node delivers. With nothing connected, the two flags read
// false and the count reads 0.
class InventoryCheckNode : public Engine::DataAssetOf<InventoryCheckNode, InventoryNode> {
 public:
  Engine::AssetReference item;  // read only through its connection
  bool inInventory = false;
  bool isEquipped = false;
  // Unlike the two flags, this port delivers an int32_t, also when no item can be found.
  int32_t countInInventory = 0;

  void Describe(Engine::Data::FieldVisitor& v) override;
  Engine::Graph::PortValue GetValue(const Engine::Graph::NodePort& port) override;
  std::string GetDefaultNodeName() const override { return "Inventory Check"; }
};

}  // namespace Vardune::Inventory::Nodes

// Placed at global scope because a specialization must stand in a namespace that encloses the
// template's own, which Vardune does not.
template <>
struct Engine::Data::EnumNames<Vardune::Conversations::Nodes::CharacterAttributeConversationInputNode::Attribute> {
  // Pairs each enumerator's number with its name, as in ARCANE = 2 and {2, "ARCANE"}; a new
  // enumerator needs an entry and a larger array size.
  static constexpr std::array<EnumName, 3> values{{{0, "MIGHT"}, {1, "RUSE"}, {2, "ARCANE"}}};
};
template <>
struct Engine::Data::EnumNames<Vardune::Conversations::Nodes::CharacterBattleStatConversationInputNode::Stat> {
  // The numbers follow Stat in the battle stat node, which is a different enum from the health
  // node's Stat.
  static constexpr std::array<EnumName, 2> values{{{0, "ATTACK"}, {1, "DEFENSE"}}};
};
template <>
struct Engine::Data::EnumNames<Vardune::Conversations::Nodes::CharacterHealthConversationInputNode::Stat> {
  static constexpr std::array<EnumName, 2> values{{{0, "CURRENT_HEALTH"}, {1, "MAX_HEALTH"}}};
};
