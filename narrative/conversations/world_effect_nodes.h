#pragma once
// Speech nodes through which conversations change the world: quest progress, journal
// entries, items and allies given, taken or equipped, and the decks replaced.
#include <optional>
#include <string>
#include <vector>

#include "narrative/conversations/conversation_nodes.h"
#include "world/content/consumable.h"
#include "world/content/journal.h"
#include "world/content/quest.h"
#include "world/content/rune_card.h"

namespace Engine::Data { class TypeRegistry; }

namespace Vardune::Conversations {

// The conversation input nodes and the world-effect nodes, with their families.
void RegisterInputAndWorldEffectTypes(Engine::Data::TypeRegistry& registry);

}  // namespace Vardune::Conversations

namespace Vardune::Quests::Nodes {

class SetQuestCompleteNode : public Conversations::Nodes::LinkedSpeechNode<SetQuestCompleteNode> {
 public:
  Quest::AssetReference quest;
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Set Quest Complete"; }
};

// The task's ID is the reference's sub-object name, as for the two unlock nodes.
class SetQuestTaskStateNode : public Conversations::Nodes::LinkedSpeechNode<SetQuestTaskStateNode> {
 public:
  Quest::AssetReference questTask;
  bool ignoreIfAlreadyComplete = true;
  QuestTask::State state = QuestTask::State::COMPLETE;
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Set Quest Task State"; }
};

class UnlockQuestEntryNode : public Conversations::Nodes::LinkedSpeechNode<UnlockQuestEntryNode> {
 public:
  Quest::AssetReference questEntry;
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Unlock Quest Entry"; }
};

class UnlockQuestTaskNode : public Conversations::Nodes::LinkedSpeechNode<UnlockQuestTaskNode> {
 public:
  Quest::AssetReference questTask;
  bool setState = true;
  QuestTask::State state = QuestTask::State::ACTIVE;
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Unlock Quest Task"; }
};

}  // namespace Vardune::Quests::Nodes

namespace Vardune::Journal::Nodes {

class UnlockJournalEntryNode : public Conversations::Nodes::LinkedSpeechNode<UnlockJournalEntryNode> {
 public:
  JournalEntry::AssetReference journalEntry;
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Unlock Journal Entry"; }
};

}  // namespace Vardune::Journal::Nodes

namespace Vardune::Inventory::Nodes {

class AddToInventoryNode : public Conversations::Nodes::LinkedSpeechNode<AddToInventoryNode> {
 public:
  bool forceEquip = false;
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Add to Inventory"; }
  // Nothing is added, or shown, without an asset on the port.
  bool AlwaysWaits() const override;
  // The reference delivered to the port when it is one, else none.
  std::optional<Engine::AssetReference> GetAssetToAdd() const;

 private:
  Engine::AssetReference _assetToAdd;  // read only through its connection
};

class RemoveFromInventoryNode : public Conversations::Nodes::LinkedSpeechNode<RemoveFromInventoryNode> {
 public:
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Remove from Inventory"; }
  std::optional<Engine::AssetReference> GetAssetToRemove() const;
  bool GetShouldRemoveAllInstances() const;

 private:
  Engine::AssetReference _assetToRemove;  // read only through its connection
  bool _removeAllInstances = false;       // the connected value wins
};

class ForceEquipNode : public Conversations::Nodes::LinkedSpeechNode<ForceEquipNode> {
 public:
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Force Equip Item"; }
  std::optional<Engine::AssetReference> GetAssetToEquip() const;

 private:
  Engine::AssetReference _assetToEquip;  // read only through its connection
};

class AddEquippedDecksToInventoryNode : public Conversations::Nodes::LinkedSpeechNode<AddEquippedDecksToInventoryNode> {
 public:
  std::string GetDefaultNodeName() const override { return "Add Equipped Decks To Inventory"; }
};

}  // namespace Vardune::Inventory::Nodes

namespace Vardune::Consumables::Nodes {

class ForceRuneCardDeckNode : public Conversations::Nodes::LinkedSpeechNode<ForceRuneCardDeckNode> {
 public:
  std::vector<RuneCard::AssetReference> cardDeck;
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Force Rune Card Deck"; }
};

class ForceConsumableDeckNode : public Conversations::Nodes::LinkedSpeechNode<ForceConsumableDeckNode> {
 public:
  std::vector<Consumable::AssetReference> consumableDeck;
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Force Consumable Deck"; }
};

}  // namespace Vardune::Consumables::Nodes
