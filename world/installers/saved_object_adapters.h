/*
 * Each adapter keeps only a reference to a live service and forwards to it, so the service must
 * outlive its adapter. The nested Dependencies type names what the constructor is given. Restoring
 * the inventory passes through two of them: InventoryRestorer wraps the inventory in a
 * SavedInventory and hands that to the serializer. The report and queue adapters also convert
 * between the service's own types and the shapes the save code uses.
 */
#pragma once
// The save code reads and restores the game-root services through small interfaces; these
// adapters put the inventory, the battle report cache and the post-battle conversation queue
// behind them, and let the inventory restore itself through the world serializer.
#include "battles/engine/battle_report.h"
#include "narrative/conversations/post_battle_conversation_queue.h"
#include "world/inventory/player_inventory.h"
#include "world/save/saved_objects.h"
#include "world/save/world_serializer.h"

namespace Vardune::Installer {

class SavedInventory final : public SaveLoad::ISavedInventory {
 public:
  using Dependencies = Engine::Deps<PlayerInventory&>;
  explicit SavedInventory(PlayerInventory& inventory) : _inventory(inventory) {}
  // The lists are handed out as mutable references, so whatever the save code writes lands
  // directly in the inventory.
  std::vector<Weapon::AssetReference>& AllWeapons() override { return _inventory.allWeapons; }
  std::vector<Armor::AssetReference>& AllArmor() override { return _inventory.allArmor; }
  std::vector<RuneCard::AssetReference>& AllRuneCards() override { return _inventory.allRuneCards; }
  std::vector<Consumables::Consumable::AssetReference>& AllConsumables() override { return _inventory.allConsumables; }
  std::vector<Inventory::KeyItem::AssetReference>& AllKeyItems() override { return _inventory.allKeyItems; }
  std::vector<Character::AssetReference>& AllAllies() override { return _inventory.allAllies; }
  int32_t GetLoadoutCount() const override { return _inventory.GetLoadoutCount(); }
  // The result is dereferenced at once, so index must name a loadout the inventory has.
  const Inventory::Loadout& GetLoadout(int32_t index) const override { return *_inventory.GetLoadout(index); }

 private:
  PlayerInventory& _inventory;
};

class InventoryRestorer final : public SaveLoad::IInventoryRestorer {
 public:
  using Dependencies = Engine::Deps<SaveLoad::IWorldSerializer&>;
  explicit InventoryRestorer(SaveLoad::IWorldSerializer& serializer) : _serializer(serializer) {}
  bool DeserializeWorldObject(PlayerInventory& inventory) override {
    // This wrapper lives only for the call, so the serializer must not keep the pointer it
    // receives.
    SavedInventory saved(inventory);
    return _serializer.DeserializeWorldObject(static_cast<SaveLoad::ISavedInventory*>(&saved));
  }
  // Loadouts are fetched by index and returned by value, since SavedInventory exposes them only as
  // const.
  Inventory::Loadout DeserializedLoadout(int32_t index) override { return _serializer.DeserializedLoadout(index); }

 private:
  SaveLoad::IWorldSerializer& _serializer;
};

class SavedBattleReportCache final : public SaveLoad::ISavedBattleReportCache {
 public:
  using Dependencies = Engine::Deps<Battles::BattleReportCache&>;
  explicit SavedBattleReportCache(Battles::BattleReportCache& cache) : _cache(cache) {}
  SaveLoad::SavedBattleReport GetSavedReport() const override {
    Battles::BattleReport r = _cache.GetMostRecentReport();
    // The values are matched by position, so their order must follow the fields of
    // SavedBattleReport. The result travels as its number; renumbering BattleResult would change
    // what an already saved report means.
    return {r.isValid, r.playerAlly, r.opponent, r.opponentAlly, static_cast<int32_t>(r.result), r.turnCount,
            r.playerUsedSpecialAbility};
  }
  void RestoreSavedReport(const SaveLoad::SavedBattleReport& s) override {
    // Mirrors GetSavedReport: a field added to one side only would be lost between saving and
    // loading.
    _cache.RegisterReport({s.isValid, s.playerAlly, s.opponent, s.opponentAlly, static_cast<Battles::BattleResult>(s.result),
                           s.turnCount, s.playerUsedSpecialAbility});
  }

 private:
  Battles::BattleReportCache& _cache;
};

class SavedConversationQueue final : public SaveLoad::ISavedConversationQueue {
 public:
  using Dependencies = Engine::Deps<Conversations::PostBattleConversationQueue&>;
  explicit SavedConversationQueue(Conversations::PostBattleConversationQueue& queue) : _queue(queue) {}
  bool HasQueuedConversation() const override { return _queue.HasQueuedConversation(); }
  std::pair<ConversationReference, Character::AssetReference> GetQueuedConversationAndConversant() const override {
    auto [conversation, conversant] = _queue.GetQueuedConversationAndConversant();
    // A missing conversation or conversant turns into an empty reference, so HasQueuedConversation
    // is the way to tell whether something is queued.
    return {conversation.value_or(ConversationReference()), conversant.value_or(Character::AssetReference())};
  }
  void EnqueueConversation(const ConversationReference& conversation, const Character::AssetReference& conversant) override {
    _queue.EnqueueConversation(conversation, conversant);
  }

 private:
  Conversations::PostBattleConversationQueue& _queue;
};

}  // namespace Vardune::Installer
