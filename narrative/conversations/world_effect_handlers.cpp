/*
 * Lets conversation nodes change quests, the journal and the inventory, and registers the handlers
 * that do so. A handler looks up its object, applies the change and then moves the conversation
 * on. Every path ends in one ProgressToNextNode, either called directly or handed to a popup or
 * award view as its callback. A missing object, inventory or view therefore skips work but does
 * not stop the story. State is changed before anything is shown, so it already holds while the
 * player reads.
 */
#include "narrative/conversations/world_effect_handlers.h"

#include "narrative/conversations/input_nodes.h"

namespace Vardune::Conversations::Installers {

// All handlers are bound under the same base type, so they can be resolved as one set. A new
// world-effect node needs its handler added here as well.
void BindWorldEffectHandlers(Engine::DiContainer& container) {
  using Handler = EventHandlers::ConversationEventHandler<>;
  container.Bind<Handler>().To<Quests::Nodes::SetQuestCompleteNodeHandler>().AsSingle();
  container.Bind<Handler>().To<Quests::Nodes::SetQuestTaskStateNodeHandler>().AsSingle();
  container.Bind<Handler>().To<Quests::Nodes::UnlockQuestEntryNodeHandler>().AsSingle();
  container.Bind<Handler>().To<Quests::Nodes::UnlockQuestTaskNodeHandler>().AsSingle();
  container.Bind<Handler>().To<Journal::Nodes::UnlockJournalEntryNodeHandler>().AsSingle();
  container.Bind<Handler>().To<Inventory::Nodes::Handlers::AddToInventoryNodeHandler>().AsSingle();
  container.Bind<Handler>().To<Inventory::Nodes::Handlers::RemoveFromInventoryNodeHandler>().AsSingle();
  container.Bind<Handler>().To<Inventory::Nodes::ForceEquipNodeHandler>().AsSingle();
  container.Bind<Handler>().To<Inventory::Nodes::AddEquippedDecksToInventoryNodeHandler>().AsSingle();
  container.Bind<Handler>().To<Consumables::Nodes::ForceRuneCardDeckNodeHandler>().AsSingle();
  container.Bind<Handler>().To<Consumables::Nodes::ForceConsmableDeckHandler>().AsSingle();
}

}  // namespace Vardune::Conversations::Installers

namespace Vardune::Quests::Nodes {

using MessageType = Conversations::UI::IQuestStatusPopup::MessageType;

namespace {

// Shows the popup and goes on at `next` once it is closed.
void PopupThenContinue(Conversations::UI::IWorldEffectViews* views, MessageType type, const Quest& quest,
                       Conversations::Nodes::ConversationNode& node) {
  if (!views) {
    node.ProgressToNextNode();
    return;
  }
  Conversations::Nodes::ConversationNode* current = &node;
  // Runs after this function has returned, so the node must still exist when the popup closes.
  views->GetQuestStatusPopup().DisplayPopup(type, quest.DisplayName(), [current] { current->ProgressToNextNode(); });
}

}  // namespace

void SetQuestCompleteNodeHandler::HandleEventNode_Impl(SetQuestCompleteNode& node) {
  Quest* quest = _world.GetWorldObject<Quest>(node.quest, true);
  // A quest that is already complete passes through without a second popup, so the node can be
  // visited again.
  if (!quest || quest->IsComplete()) {
    node.ProgressToNextNode();
    return;
  }
  quest->SetIsComplete(true);
  PopupThenContinue(_convoView, MessageType::COMPLETED, *quest, node);
}

void SetQuestTaskStateNodeHandler::HandleEventNode_Impl(SetQuestTaskStateNode& node) {
  Quest* quest = _world.GetWorldObject<Quest>(node.questTask, true);
  // One reference serves two lookups: the asset gives the quest, and the sub-object name gives the
  // task inside it.
  const std::string& id = node.questTask.SubObjectName();
  // With ignoreIfAlreadyComplete set, a task in COMPLETE keeps that state whatever the node asks
  // for; without it, the node can move a finished task back to another state.
  if (quest && quest->GetHasTaskOrEntryWIthID(id) &&
      !(node.ignoreIfAlreadyComplete && quest->GetTaskState(id) == QuestTask::State::COMPLETE)) {
    quest->SetTaskState(id, node.state);
  }
  node.ProgressToNextNode();
}

void UnlockQuestEntryNodeHandler::HandleEventNode_Impl(UnlockQuestEntryNode& node) {
  Quest* quest = _world.GetWorldObject<Quest>(node.questEntry, true);
  if (!quest) {
    node.ProgressToNextNode();
    return;
  }
  // Read before the unlock, because unlocking an entry may unlock the quest too. Only that change
  // brings up the popup: the entry that turns a locked quest into an unlocked one shows ACCEPTED,
  // and a later entry of the same quest progresses silently.
  const bool wasUnlocked = quest->IsUnlocked();
  if (quest->UnlockEntry(node.questEntry.SubObjectName()) && !wasUnlocked && quest->IsUnlocked()) {
    PopupThenContinue(_convoView, MessageType::ACCEPTED, *quest, node);
    return;
  }
  node.ProgressToNextNode();
}

void UnlockQuestTaskNodeHandler::HandleEventNode_Impl(UnlockQuestTaskNode& node) {
  Quest* quest = _world.GetWorldObject<Quest>(node.questTask, true);
  if (!quest) {
    node.ProgressToNextNode();
    return;
  }
  const std::string& id = node.questTask.SubObjectName();
  const bool wasUnlocked = quest->IsUnlocked();
  // When the unlock returns false the state is not set either, even if the node has setState.
  if (quest->UnlockTask(id)) {
    // Set before the popup branch, which returns early and would otherwise skip it.
    if (node.setState) quest->SetTaskState(id, node.state);
    if (!wasUnlocked && quest->IsUnlocked()) {
      PopupThenContinue(_convoView, MessageType::ACCEPTED, *quest, node);
      return;
    }
  }
  node.ProgressToNextNode();
}

}  // namespace Vardune::Quests::Nodes

namespace Vardune::Journal::Nodes {

void UnlockJournalEntryNodeHandler::HandleEventNode_Impl(UnlockJournalEntryNode& node) {
  JournalEntry* entry = _world.GetWorldObject<JournalEntry>(node.journalEntry, true);
  // An entry that is already unlocked is left alone, so the setter runs only on a real change.
  if (entry && !entry->IsUnlocked()) entry->SetIsUnlocked(true);
  node.ProgressToNextNode();
}

}  // namespace Vardune::Journal::Nodes

namespace Vardune::Inventory::Nodes::Handlers {

namespace {

// Shows the award view in the column and goes on at `next` on the player's tap.
void ShowAwardThenContinue(Conversations::UI::IConversationView& column, Conversations::UI::IWorldEffectViews* views,
                           const Engine::DataAsset* content, bool wasRemoved,
                           Conversations::Nodes::ConversationNode& node) {
  // The inventory change has been made by now; without views only its display is left out.
  if (!views) {
    node.ProgressToNextNode();
    return;
  }
  Conversations::UI::IInventoryAwardView& view = views->GetInventoryAwardView();
  Conversations::Nodes::ConversationNode* current = &node;
  view.DisplayStatement(content, wasRemoved, [current] { current->ProgressToNextNode(); });
  column.InsertViewInColumn(view.ViewRect());
}

}  // namespace

void AddToInventoryNodeHandler::HandleEventNode_Impl(AddToInventoryNode& node) {
  std::optional<Engine::AssetReference> asset = node.GetAssetToAdd();
  // Any of these failures also skips the award view, so the player is not shown an item that was
  // never added.
  if (!asset || !_playerInventory || !_world.CheckGuidIsValid(asset->AssetGUID())) {
    node.ProgressToNextNode();
    return;
  }
  const Engine::DataAsset* content = _world.GetWorldObject(*asset, true);
  // The generic lambda is compiled for each kind of reference the visitor passes, so a new kind
  // needs matching AddItemToInventory and ForceEquip calls.
  VisitAsInventoryItem(content, *asset, [&](const auto& typed) {
    _playerInventory->AddItemToInventory(typed);
    // Comes after the add, so the item is already in the inventory when it is equipped.
    if (node.forceEquip) _playerInventory->ForceEquip(typed);
  });
  ShowAwardThenContinue(_conversationView, _effectViews, content, false, node);
}

void RemoveFromInventoryNodeHandler::HandleEventNode_Impl(RemoveFromInventoryNode& node) {
  std::optional<Engine::AssetReference> asset = node.GetAssetToRemove();
  const Engine::DataAsset* content = asset ? _world.GetWorldObject(*asset, true) : nullptr;
  // Only the kind of the named object tells which of the owned lists holds it.
  bool held = false;
  if (_playerInventory && asset) {
    VisitAsInventoryItem(content, *asset, [&](const auto& typed) {
      // An equipped item counts as held even if the inventory list does not have it. If the
      // visitor never calls the lambda, held stays false and nothing is removed.
      held = _playerInventory->HasItemInInventory(typed) || _playerInventory->GetItemIsEquipped(typed);
    });
  }
  if (!held) {
    node.ProgressToNextNode();
    return;
  }
  const bool allInstances = node.GetShouldRemoveAllInstances();
  VisitAsInventoryItem(content, *asset,
                       [&](const auto& typed) { _playerInventory->RemoveItemFromInventory(typed, allInstances); });
  // Losing a character can mean losing the ally that equipment requirements were met with, so the
  // check runs only for that kind, and only after the removal, when the player's ally is read
  // anew.
  if (dynamic_cast<const Character*>(content)) ReplaceEquipmentThePlayerLostTheAttributesFor();
  ShowAwardThenContinue(_conversationView, _effectViews, content, true, node);
}

// Checks weapon and armor separately against the player and the current ally, and puts the default
// in the active loadout for each one that no longer qualifies; the defaults are not checked
// themselves. It uses _playerInventory without a null test, which holds because the caller gets
// here only with an item found in that inventory.
void RemoveFromInventoryNodeHandler::ReplaceEquipmentThePlayerLostTheAttributesFor() {
  PlayerCharacter* player = _world.GetPlayerCharacter();
  Loadout* loadout = _playerInventory->GetLoadout(_playerInventory->ActiveLoadoutIndex());
  if (!player || !loadout) return;
  const Character::AssetReference ally = player->EquippedAlly();
  // A reference that finds no weapon skips the check and leaves the slot as it is.
  if (const Weapon* weapon = _world.GetWorldObject<Weapon>(player->EquippedWeapon(), true)) {
    if (!CanEquipEquipment(*weapon, *player, ally)) loadout->weapon = player->DefaultWeapon();
  }
  if (const Armor* armor = _world.GetWorldObject<Armor>(player->EquippedArmor(), true)) {
    if (!CanEquipEquipment(*armor, *player, ally)) loadout->armor = player->DefaultArmor();
  }
}

bool RemoveFromInventoryNodeHandler::CanEquipEquipment(const Equipment& equipment, const ICharacter& player,
                                                       const Character::AssetReference& ally) const {
  return _attributeInterpreter.MeetsEquipRequirement(equipment, player, ally);
}

}  // namespace Vardune::Inventory::Nodes::Handlers

namespace Vardune::Inventory::Nodes {

// Equips without a separate add and without an award view, unlike the add handler. An unset asset
// or a missing inventory changes nothing.
void ForceEquipNodeHandler::HandleEventNode_Impl(ForceEquipNode& node) {
  std::optional<Engine::AssetReference> asset = node.GetAssetToEquip();
  if (asset && _inventory) {
    VisitAsInventoryItem(_world.GetWorldObject(*asset, true), *asset,
                         [&](const auto& typed) { _inventory->ForceEquip(typed); });
  }
  node.ProgressToNextNode();
}

void AddEquippedDecksToInventoryNodeHandler::HandleEventNode_Impl(AddEquippedDecksToInventoryNode& node) {
  if (_inventory) _inventory->AddAllEquippedCardsToInventory();
  node.ProgressToNextNode();
}

}  // namespace Vardune::Inventory::Nodes

namespace Vardune::Consumables::Nodes {

void ForceRuneCardDeckNodeHandler::HandleEventNode_Impl(ForceRuneCardDeckNode& node) {
  if (_inventory) {
    // Cleared first so that the node's list replaces the old deck instead of joining it; an empty
    // list therefore leaves the deck empty.
    _inventory->ClearRuneCardDeck();
    for (const RuneCard::AssetReference& card : node.cardDeck) _inventory->ForceEquip(card);
  }
  node.ProgressToNextNode();
}

void ForceConsmableDeckHandler::HandleEventNode_Impl(ForceConsumableDeckNode& node) {
  if (_inventory) {
    _inventory->ClearConsumableDeck();
    // Equips in list order, with one call per entry, so an item listed twice is passed on twice.
    for (const Consumable::AssetReference& item : node.consumableDeck) _inventory->ForceEquip(item);
  }
  node.ProgressToNextNode();
}

}  // namespace Vardune::Consumables::Nodes
