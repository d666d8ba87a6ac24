/*
 * Declares the inventory together with the interface that restores it, and defines the templates
 * that callers use with typed item references. Those templates choose the per-kind method at
 * compile time from the exact reference type, after turning away empty references. Items are
 * compared by asset GUID throughout, so two references to the same asset count as copies of one
 * item. Ownership lives in the public lists and equipment in the loadouts; the equipped queries
 * look at the active loadout, except for key items. ForceEquip changes that loadout and then
 * applies it again.
 */
#pragma once
// What the player owns and how the parties are set up: six owned lists (one entry per copy)
// and a fixed number of loadouts, the active one assigned to the player character.
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/event.h"
#include "engine/di/container.h"
#include "engine/di/deps.h"
#include "world/console/developer_console.h"
#include "world/content/character.h"
#include "world/content/i_world.h"
#include "world/content/key_item.h"
#include "world/inventory/loadout.h"

namespace Vardune {
// Declared ahead because the restorer interface takes a PlayerInventory by reference before the
// class is defined.
class PlayerInventory;
}

namespace Vardune::SaveLoad {

// The part of the world serializer the inventory reads from a loaded save.
class IInventoryRestorer {
 public:
  virtual ~IInventoryRestorer() = default;
  // Fills the six owned lists; true when the save held them.
  virtual bool DeserializeWorldObject(PlayerInventory& inventory) = 0;
  // The inventory's constructor calls this only after DeserializeWorldObject returned true, once
  // for each index from 0 to numLoadouts - 1. The result should carry the same index and, for the
  // loadout in use, isActive.
  virtual Inventory::Loadout DeserializedLoadout(int32_t index) = 0;
};

}  // namespace Vardune::SaveLoad

namespace Vardune {

class PlayerInventory final : public Engine::ILateDisposable {
 public:
  struct Settings {
    // The default of 0 is raised to 1 by the inventory's constructor, in its own copy.
    int32_t numLoadouts = 0;
    // Limits what ForceEquip appends to the active consumable deck. Once it is reached, a new item
    // replaces the first one.
    int32_t maxConsumableDeckSize = 0;
    int32_t minRuneCardDeckSize = 0;
    int32_t maxRuneCardDeckSize = 0;
    std::vector<RuneCard::AssetReference> defaultCards;

    // A setting not listed here is not passed to the visitor, so a new field needs its own line.
    void Describe(Engine::Data::FieldVisitor& v) {
      v.Field("numLoadouts", numLoadouts);
      v.Field("maxConsumableDeckSize", maxConsumableDeckSize);
      v.Field("minRuneCardDeckSize", minRuneCardDeckSize);
      v.Field("maxRuneCardDeckSize", maxRuneCardDeckSize);
      v.Field("defaultCards", defaultCards);
    }
  };

  // Both the inventory dump and the loadout dump are written to this one buffer.
  static constexpr const char* CONSOLE_BUFFER_NAME = "InventoryBuffer";
  static constexpr const char* SHOW_INVENTORY_COMMAND = "show-inventory";
  static constexpr const char* SHOW_LOADOUT_COMMAND = "show-loadout";
  static constexpr const char* SHOW_ACTIVE_LOADOUT_COMMAND = "show-active-loadout";

  using Dependencies = Engine::Deps<PlayerCharacter&, SaveLoad::IInventoryRestorer&, Settings&, IWorld&,
                                    Copperloom::Utilities::IDeveloperConsole*>;
  PlayerInventory(PlayerCharacter& player, SaveLoad::IInventoryRestorer& worldSerializer, const Settings& settings,
                  IWorld& world, Copperloom::Utilities::IDeveloperConsole* console);
  // A copy would share the console registrations, whose callbacks point at the first object, and
  // would hold its own loadouts while the player was given a pointer into the first object's.
  PlayerInventory(const PlayerInventory&) = delete;
  PlayerInventory& operator=(const PlayerInventory&) = delete;
  // Removes the console commands; the container calls it when the game root ends.
  void LateDispose() override;

  // Raised at the end of ApplyLoadout, also when the same loadout is applied again after its
  // contents changed.
  Engine::Event<> ActiveLoadoutChanged;

  // These lists are public, and changing them directly skips the loadout corrections made by the
  // Remove methods. A weapon erased here by hand would stay equipped.
  std::vector<Weapon::AssetReference> allWeapons;
  std::vector<Armor::AssetReference> allArmor;
  std::vector<RuneCard::AssetReference> allRuneCards;
  std::vector<Consumables::Consumable::AssetReference> allConsumables;
  // Uniqueness is kept by AddAllyToInventory, not by the list itself.
  std::vector<Character::AssetReference> allAllies;
  std::vector<Inventory::KeyItem::AssetReference> allKeyItems;

  int32_t ActiveLoadoutIndex() const { return _activeLoadoutIndex; }
  int32_t GetLoadoutCount() const { return static_cast<int32_t>(_loadouts.size()); }
  // None for an index outside the loadouts.
  Inventory::Loadout* GetLoadout(int32_t index);
  // Gives write access to the live vector. Contents may change, but adding or removing loadouts
  // can invalidate the pointer given to the player and the active index.
  std::vector<Inventory::Loadout>& GetLoadouts() { return _loadouts; }
  int32_t GetNumAllies() const { return static_cast<int32_t>(allAllies.size()); }
  const Settings& GetSettings() const { return _settings; }

  // Dispatched on the reference's kind; an empty reference or another kind gives false or 0.
  template <class R>
  bool HasItemInInventory(const R& reference) const;
  template <class R>
  int32_t GetItemInstancesInInventory(const R& reference) const;
  template <class R>
  bool GetItemIsEquipped(const R& reference) const;
  template <class R>
  void AddItemToInventory(const R& reference);
  // With allInstances false one copy goes, the one nearest the end of the list; allies are the
  // exception and lose every copy.
  template <class R>
  void RemoveItemFromInventory(const R& reference, bool allInstances);

  // The per-kind methods do not test for an empty reference themselves; the templates above do so
  // before calling them.
  bool HasWeaponInInventory(const Engine::AssetReference& r) const { return Count(allWeapons, r) > 0; }
  bool HasArmorInInventory(const Engine::AssetReference& r) const { return Count(allArmor, r) > 0; }
  bool HasAllyInInventory(const Engine::AssetReference& r) const { return Count(allAllies, r) > 0; }
  bool HasRuneCardInInventory(const Engine::AssetReference& r) const { return Count(allRuneCards, r) > 0; }
  bool HasConsumableInInventory(const Engine::AssetReference& r) const { return Count(allConsumables, r) > 0; }
  bool HasKeyItemInInventory(const Engine::AssetReference& r) const { return Count(allKeyItems, r) > 0; }
  int32_t GetWeaponInstancesInInventory(const Engine::AssetReference& r) const { return Count(allWeapons, r); }
  int32_t GetArmorInstancesInInventory(const Engine::AssetReference& r) const { return Count(allArmor, r); }
  int32_t GetAllyInstancesInInventory(const Engine::AssetReference& r) const { return Count(allAllies, r); }
  int32_t GetRuneCardInstancesInInventory(const Engine::AssetReference& r) const { return Count(allRuneCards, r); }
  int32_t GetConsumableInstancesInInventory(const Engine::AssetReference& r) const { return Count(allConsumables, r); }
  int32_t GetKeyItemInstancesInInventory(const Engine::AssetReference& r) const { return Count(allKeyItems, r); }

  bool GetWeaponIsEquipped(const Engine::AssetReference& r) const;
  bool GetArmorIsEquipped(const Engine::AssetReference& r) const;
  bool GetAllyIsEquipped(const Engine::AssetReference& r) const;
  // The special-card slot does not count.
  bool GetRuneCardIsEquipped(const Engine::AssetReference& r) const;
  bool GetConsumableIsEquipped(const Engine::AssetReference& r) const;
  // Key items have no slot in a loadout, so owning one counts as having it equipped.
  bool GetKeyItemIsEquipped(const Engine::AssetReference& r) const { return HasKeyItemInInventory(r); }

  // Adding the same weapon twice gives two entries, which the instance counts and single removals
  // depend on.
  void AddWeaponToInventory(const Weapon::AssetReference& r) { allWeapons.push_back(r); }
  void AddArmorToInventory(const Armor::AssetReference& r) { allArmor.push_back(r); }
  // An ally is owned at most once.
  void AddAllyToInventory(const Character::AssetReference& r);
  void AddRuneCardToInventory(const RuneCard::AssetReference& r) { allRuneCards.push_back(r); }
  void AddConsumableToInventory(const Consumables::Consumable::AssetReference& r) { allConsumables.push_back(r); }
  void AddKeyItemToInventory(const Inventory::KeyItem::AssetReference& r) { allKeyItems.push_back(r); }

  // Loadouts that hold the weapon switch to the player's default once no copy is owned, or at once
  // with allInstances. If the active one is affected, it is applied again.
  void RemoveWeaponFromInventory(const Engine::AssetReference& r, bool allInstances);
  void RemoveArmorFromInventory(const Engine::AssetReference& r, bool allInstances);
  // Always every copy, whatever allInstances says.
  void RemoveAllyFromInventory(const Engine::AssetReference& r, bool allInstances);
  // Trims the rune card deck of every loadout to the number of copies still owned.
  void RemoveRuneCardFromInventory(const Engine::AssetReference& r, bool allInstances);
  void RemoveConsumableFromInventory(const Engine::AssetReference& r, bool allInstances);
  void RemoveKeyItemFromInventory(const Engine::AssetReference& r, bool allInstances);

  // Empties only the active loadout's deck; the owned list keeps its cards.
  void ClearRuneCardDeck();
  void ClearConsumableDeck();
  void AddAllEquippedCardsToInventory();
  // Puts the item into the active loadout without checking ownership, then applies it.
  template <class R>
  void ForceEquip(const R& reference);
  // Makes the loadout active, hands it to the player and notifies subscribers. An invalid index
  // changes nothing but logs a warning.
  void ApplyLoadout(int32_t loadoutIndex);

  void WriteInventoryToBuffer();
  void WriteActiveLoadoutToBuffer() { WriteLoadoutToBuffer(_activeLoadoutIndex); }
  void WriteLoadoutToBuffer(int32_t loadoutIndex);
  // The dump texts, as written to the console buffer.
  std::string BuildInventoryText();
  // Gives nullopt when the index names no loadout, so a caller can tell that from a loadout with
  // empty slots.
  std::optional<std::string> BuildLoadoutText(int32_t loadoutIndex);

 private:
  template <class List>
  static int32_t Count(const List& list, const Engine::AssetReference& r);
  // This template and the next are defined in the .cpp file, so they can be used only from there;
  // the other templates are defined below for callers elsewhere.
  template <class List>
  static void RemoveFromList(List& list, const Engine::AssetReference& r, bool allInstances);
  template <class List>
  static void ClampInstanceCountInList(List& list, const Engine::AssetReference& r, int32_t maxInstances);
  static bool IsNone(const Engine::AssetReference& r) { return r.AssetGUID().empty(); }
  template <class Deck, class R>
  static void PutIntoDeck(Deck& deck, const R& reference, int32_t maxSize);

  void InitNewInventory();
  // Does no bounds check. It relies on the constructor creating at least one loadout and on
  // ApplyLoadout refusing indices out of range.
  Inventory::Loadout& Active() { return _loadouts[static_cast<size_t>(_activeLoadoutIndex)]; }
  const Inventory::Loadout& Active() const { return _loadouts[static_cast<size_t>(_activeLoadoutIndex)]; }
  void ForceEquipRuneCard(const RuneCard::AssetReference& r);
  std::string ItemName(const Engine::AssetReference& r);
  void ShowText(const std::string& text);

  std::vector<Inventory::Loadout> _loadouts;
  int32_t _activeLoadoutIndex = 0;
  PlayerCharacter* _player;
  // A copy, so later changes to the settings object passed in do not reach the inventory.
  Settings _settings;
  // Null until the constructor has set up the loadouts.
  IWorld* _world = nullptr;
  // Stays null when there is no console; then no commands are registered and ShowText does
  // nothing.
  Copperloom::Utilities::IDeveloperConsole* _console = nullptr;
  std::vector<Copperloom::Utilities::ConsoleRegistration> _commands;
};

template <class List>
int32_t PlayerInventory::Count(const List& list, const Engine::AssetReference& r) {
  int32_t n = 0;
  // The comparison adds 1 or 0 for each entry, so counting A in A, B, A gives 2.
  for (const auto& entry : list) n += entry.AssetGUID() == r.AssetGUID();
  return n;
}

template <class R>
bool PlayerInventory::HasItemInInventory(const R& r) const {
  return GetItemInstancesInInventory(r) > 0;
}

// The match is on the exact type: a base or derived reference type falls through to 0, even if its
// GUID is in one of the lists. A new kind of item needs a branch here and in each of the templates
// below.
template <class R>
int32_t PlayerInventory::GetItemInstancesInInventory(const R& r) const {
  if (IsNone(r)) return 0;
  if constexpr (std::is_same_v<R, Weapon::AssetReference>) return Count(allWeapons, r);
  else if constexpr (std::is_same_v<R, Armor::AssetReference>) return Count(allArmor, r);
  else if constexpr (std::is_same_v<R, Character::AssetReference>) return Count(allAllies, r);
  else if constexpr (std::is_same_v<R, RuneCard::AssetReference>) return Count(allRuneCards, r);
  else if constexpr (std::is_same_v<R, Consumables::Consumable::AssetReference>) return Count(allConsumables, r);
  else if constexpr (std::is_same_v<R, Inventory::KeyItem::AssetReference>) return Count(allKeyItems, r);
  else return 0;
}

template <class R>
bool PlayerInventory::GetItemIsEquipped(const R& r) const {
  if (IsNone(r)) return false;
  if constexpr (std::is_same_v<R, Weapon::AssetReference>) return GetWeaponIsEquipped(r);
  else if constexpr (std::is_same_v<R, Armor::AssetReference>) return GetArmorIsEquipped(r);
  else if constexpr (std::is_same_v<R, Character::AssetReference>) return GetAllyIsEquipped(r);
  else if constexpr (std::is_same_v<R, RuneCard::AssetReference>) return GetRuneCardIsEquipped(r);
  else if constexpr (std::is_same_v<R, Consumables::Consumable::AssetReference>) return GetConsumableIsEquipped(r);
  else if constexpr (std::is_same_v<R, Inventory::KeyItem::AssetReference>) return GetKeyItemIsEquipped(r);
  else return false;
}

// A type without a branch compiles and adds nothing, so a missing kind shows up neither as an
// error nor as a warning.
template <class R>
void PlayerInventory::AddItemToInventory(const R& r) {
  if (IsNone(r)) return;
  if constexpr (std::is_same_v<R, Weapon::AssetReference>) AddWeaponToInventory(r);
  else if constexpr (std::is_same_v<R, Armor::AssetReference>) AddArmorToInventory(r);
  else if constexpr (std::is_same_v<R, Character::AssetReference>) AddAllyToInventory(r);
  else if constexpr (std::is_same_v<R, RuneCard::AssetReference>) AddRuneCardToInventory(r);
  else if constexpr (std::is_same_v<R, Consumables::Consumable::AssetReference>) AddConsumableToInventory(r);
  else if constexpr (std::is_same_v<R, Inventory::KeyItem::AssetReference>) AddKeyItemToInventory(r);
}

// The per-kind method does the loadout corrections as well, so callers need not unequip the item
// first.
template <class R>
void PlayerInventory::RemoveItemFromInventory(const R& r, bool allInstances) {
  if (IsNone(r)) return;
  if constexpr (std::is_same_v<R, Weapon::AssetReference>) RemoveWeaponFromInventory(r, allInstances);
  else if constexpr (std::is_same_v<R, Armor::AssetReference>) RemoveArmorFromInventory(r, allInstances);
  else if constexpr (std::is_same_v<R, Character::AssetReference>) RemoveAllyFromInventory(r, allInstances);
  else if constexpr (std::is_same_v<R, RuneCard::AssetReference>) RemoveRuneCardFromInventory(r, allInstances);
  else if constexpr (std::is_same_v<R, Consumables::Consumable::AssetReference>)
    RemoveConsumableFromInventory(r, allInstances);
  else if constexpr (std::is_same_v<R, Inventory::KeyItem::AssetReference>) RemoveKeyItemFromInventory(r, allInstances);
}

template <class Deck, class R>
void PlayerInventory::PutIntoDeck(Deck& deck, const R& reference, int32_t maxSize) {
  // The size is compared as a signed number, so a negative maximum means no room instead of a huge
  // limit. With a maximum of 3, putting D into A, B, C gives D, B, C, and putting E next gives E,
  // B, C, as the same first place is replaced again. With a maximum of 0 an empty deck stays
  // empty.
  if (static_cast<int64_t>(deck.size()) < maxSize) deck.push_back(reference);
  else if (!deck.empty()) deck[0] = reference;  // a full deck gives up its first card
}

template <class R>
void PlayerInventory::ForceEquip(const R& r) {
  // Needs both a GUID and a valid runtime key; otherwise the active loadout is left alone and no
  // event is raised.
  if (IsNone(r) || !r.RuntimeKeyIsValid()) return;
  Inventory::Loadout& active = Active();
  if constexpr (std::is_same_v<R, Weapon::AssetReference>) active.weapon = r;
  else if constexpr (std::is_same_v<R, Armor::AssetReference>) active.armor = r;
  else if constexpr (std::is_same_v<R, Character::AssetReference>) active.ally = r;
  else if constexpr (std::is_same_v<R, RuneCard::AssetReference>) ForceEquipRuneCard(r);
  else if constexpr (std::is_same_v<R, Consumables::Consumable::AssetReference>)
    PutIntoDeck(active.consumableCardDeck, r, _settings.maxConsumableDeckSize);
  // Passes the edited loadout to the player again and raises ActiveLoadoutChanged, although the
  // index is the same.
  ApplyLoadout(_activeLoadoutIndex);
}

}  // namespace Vardune
