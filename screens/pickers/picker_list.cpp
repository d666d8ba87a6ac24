/*
 * Supplies what differs between the pickers: the sort order, which owned and equipped entries are
 * listed, and how a loadout takes the new item. The shared template calls the sorting and listing
 * methods while it builds its sections, and ReplaceInventoryItem on equip or clear. A clear
 * arrives as an unset new item. A false result tells the template that nothing was replaced, and
 * the picker then stays open.
 */
#include "screens/pickers/picker_list.h"

#include <algorithm>

#include "screens/widgets/display_name_order.h"

namespace Vardune::Inventory::UI {

namespace {

// A reference that does not resolve sorts before one that does; then by the key's order.
template <class TAsset, class TRef, class Less>
void SortResolved(IWorld* world, std::vector<TRef>& instances, Less less) {
  // Two unresolved references compare as equal, and the stable sort keeps them in their incoming
  // order. Without a world nothing resolves, so the list stays as it was.
  std::stable_sort(instances.begin(), instances.end(), [&](const TRef& a, const TRef& b) {
    const TAsset* x = world ? world->GetWorldObject<TAsset>(a, true) : nullptr;
    const TAsset* y = world ? world->GetWorldObject<TAsset>(b, true) : nullptr;
    if (!x || !y) return !x && y;
    return less(*x, *y);
  });
}

bool EquipmentLess(const Equipment& a, const Equipment& b) {
  if (a.Discipline() != b.Discipline()) return a.Discipline() < b.Discipline();
  // Higher thresholds come first: within one discipline, 8 is listed before 5.
  if (a.DisciplineThreshold() != b.DisciplineThreshold()) return a.DisciplineThreshold() > b.DisciplineThreshold();
  return Vardune::UI::DisplayNameBefore(a.DisplayName(), b.DisplayName());
}

// 2: ruse above both others; 1: arcane above both others; 0: the rest, ties included.
std::pair<int, int32_t> RuneGroup(const RuneCard& c) {
  int32_t might = c.MinimumMightLevel(), arcane = c.MinimumArcaneLevel(), ruse = c.MinimumRuseLevel();
  // The second value is the level that ranks a card inside its group. Might 2, arcane 5, ruse 3
  // gives {1, 5}; might 3, arcane 5, ruse 5 is a tie at the top and gives {0, 3}, ranked by might
  // although it is not the highest.
  if (ruse > might && ruse > arcane) return {2, ruse};
  if (arcane > might && arcane > ruse) return {1, arcane};
  return {0, might};
}

// The same test as PickerListOf::IsSet, which is protected and so out of reach of a free function.
template <class TRef>
bool IsSetRef(const TRef& r) {
  return !r.AssetGUID().empty() && r.RuntimeKeyIsValid();
}

// The deck entry the party screen handed over is replaced in place, or taken out when cleared;
// an empty slot gets the new card at the end.
template <class TRef>
bool ReplaceInDeck(std::vector<TRef>& deck, const TRef& itemToReplace, const TRef& newItem) {
  if (!IsSetRef(itemToReplace)) {
    // With both references unset there is nothing to add, yet the call still counts as done and
    // the picker may close.
    if (IsSetRef(newItem)) deck.push_back(newItem);
    return true;
  }
  // Matching is by GUID and stops at the first copy, so one entry changes: in a deck A, B, A,
  // replacing A with C gives C, B, A.
  auto it = std::find_if(deck.begin(), deck.end(),
                         [&](const TRef& entry) { return entry.AssetGUID() == itemToReplace.AssetGUID(); });
  // The deck no longer holds the entry to replace; it is left untouched instead of growing by one.
  if (it == deck.end()) return false;
  if (IsSetRef(newItem)) {
    *it = newItem;
  } else {
    deck.erase(it);
  }
  return true;
}

}  // namespace

// Rune cards.

void RuneCardPickerList::SortInstances(std::vector<RuneCard::AssetReference>& instances) {
  SortResolved<RuneCard>(_world, instances, [](const RuneCard& a, const RuneCard& b) {
    auto [groupA, levelA] = RuneGroup(a);
    auto [groupB, levelB] = RuneGroup(b);
    // Groups ascend while levels descend, so {0, 4}, {0, 2}, {1, 6}, {2, 5} is already in order.
    if (groupA != groupB) return groupA < groupB;
    if (levelA != levelB) return levelA > levelB;
    return Vardune::UI::DisplayNameBefore(a.DisplayName(), b.DisplayName());
  });
}

std::vector<RuneCard::AssetReference> RuneCardPickerList::GetAllInstancesInInventory(PlayerInventory& inventory) {
  std::vector<RuneCard::AssetReference> out;
  for (const auto& entry : inventory.allRuneCards) {
    // A card that does not resolve is in neither list: its kind is unknown.
    const RuneCard* card = IsSet(entry) ? Resolve(entry) : nullptr;
    if (card && card->IsSpecialAbility() == _isSpecialList) out.push_back(entry);
  }
  return out;
}

std::vector<RuneCard::AssetReference> RuneCardPickerList::GetAllInstancesEquipped(Loadout& loadout) {
  if (!_isSpecialList) return loadout.runeCardDeck;
  // An empty slot must yield no entry, or it would be counted as an equipped item.
  if (loadout.specialCard.AssetGUID().empty()) return {};
  return {loadout.specialCard};
}

bool RuneCardPickerList::ReplaceInventoryItem(const RuneCard::AssetReference& itemToReplace,
                                              const RuneCard::AssetReference& newItem, Loadout& loadout, bool) {
  // There is a single special slot, so the item to replace does not matter and clearing just
  // unsets it.
  if (_isSpecialList) {
    loadout.specialCard = IsSet(newItem) ? newItem : RuneCard::AssetReference();
    return true;
  }
  return ReplaceInDeck(loadout.runeCardDeck, itemToReplace, newItem);
}

// Consumables.

void ConsumablePickerList::SortInstances(std::vector<Ref>& instances) {
  SortResolved<Consumables::Consumable>(_world, instances, [](const Consumables::Consumable& a, const Consumables::Consumable& b) {
    return Vardune::UI::DisplayNameBefore(a.DisplayName(), b.DisplayName());
  });
}

bool ConsumablePickerList::ReplaceInventoryItem(const Ref& itemToReplace, const Ref& newItem, Loadout& loadout, bool) {
  return ReplaceInDeck(loadout.consumableCardDeck, itemToReplace, newItem);
}

// Weapons and armor.

void WeaponPickerList::SortInstances(std::vector<Weapon::AssetReference>& instances) {
  SortResolved<Weapon>(_world, instances, EquipmentLess);
}

std::vector<Weapon::AssetReference> WeaponPickerList::GetAllInstancesEquipped(Loadout& loadout) {
  if (loadout.weapon.AssetGUID().empty()) return {};
  return {loadout.weapon};
}

bool WeaponPickerList::ReplaceInventoryItem(const Weapon::AssetReference&, const Weapon::AssetReference& newItem,
                                            Loadout& loadout, bool allyOwner) {
  // Gear is not changed on behalf of an ally; the loadout stays as it is.
  if (allyOwner) return false;
  if (IsSet(newItem)) {
    loadout.weapon = newItem;
  } else {
    // A party is never without a weapon: clearing gives back the player's own.
    PlayerCharacter* player = Player();
    // Without a player there is no default to give back, and the slot ends up unset.
    loadout.weapon = player ? player->DefaultWeapon() : Weapon::AssetReference();
  }
  return true;
}

void ArmorPickerList::SortInstances(std::vector<Armor::AssetReference>& instances) {
  SortResolved<Armor>(_world, instances, EquipmentLess);
}

std::vector<Armor::AssetReference> ArmorPickerList::GetAllInstancesEquipped(Loadout& loadout) {
  if (loadout.armor.AssetGUID().empty()) return {};
  return {loadout.armor};
}

bool ArmorPickerList::ReplaceInventoryItem(const Armor::AssetReference&, const Armor::AssetReference& newItem,
                                           Loadout& loadout, bool allyOwner) {
  if (allyOwner) return false;
  if (IsSet(newItem)) {
    loadout.armor = newItem;
  } else {
    // As with the weapon, clearing puts the player's own armor back.
    PlayerCharacter* player = Player();
    loadout.armor = player ? player->DefaultArmor() : Armor::AssetReference();
  }
  return true;
}

// Allies.

std::vector<Character::AssetReference> AllyPickerList::GetAllInstancesEquipped(Loadout& loadout) {
  if (loadout.ally.AssetGUID().empty()) return {};
  return {loadout.ally};
}

bool AllyPickerList::ReplaceInventoryItem(const Character::AssetReference&, const Character::AssetReference& newItem,
                                          Loadout& loadout, bool) {
  // Assigned before the checks below, which must judge the gear with the new ally's values.
  loadout.ally = IsSet(newItem) ? newItem : Character::AssetReference();
  // The new pairing may no longer meet the gear's requirements: such gear falls back to the
  // player's own, which is not tested.
  PlayerCharacter* player = Player();
  CharacterAttributeInterpreter* interpreter = Interpreter();
  // The ally change stands even when the gear cannot be checked.
  if (!player || !interpreter) return true;
  // Player() returned non-null, so _world is set here. A weapon that does not resolve cannot be
  // judged and is kept.
  if (const Weapon* weapon = IsSet(loadout.weapon) ? _world->GetWorldObject<Weapon>(loadout.weapon, true) : nullptr;
      weapon && !MeetsEquipmentRequirement(*weapon, *player, loadout.ally, *interpreter))
    loadout.weapon = player->DefaultWeapon();
  // Judged separately from the weapon, so one may fall back while the other stays.
  if (const Armor* armor = IsSet(loadout.armor) ? _world->GetWorldObject<Armor>(loadout.armor, true) : nullptr;
      armor && !MeetsEquipmentRequirement(*armor, *player, loadout.ally, *interpreter))
    loadout.armor = player->DefaultArmor();
  return true;
}

}  // namespace Vardune::Inventory::UI
