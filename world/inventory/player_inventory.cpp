/*
 * Fills the player's item lists and loadouts from a save or from the player's defaults, then keeps
 * the two in step as items are removed. Loadout switches go through ApplyLoadout, which flags one
 * loadout, hands it to the player character and raises ActiveLoadoutChanged. The removal methods
 * first shorten an owned list, then correct the loadouts that still use the item. The console
 * commands build their text from the same state and show it in one buffer. Item names and the rune
 * card type are looked up through _world, so those paths need a finished constructor.
 */
#include "world/inventory/player_inventory.h"

#include "engine/core/log.h"

namespace Vardune {

using Copperloom::Utilities::BufferWindowSize;
using Inventory::Loadout;

// The restorer gets *this while the constructor is still running: the owned lists exist and are
// empty, but _loadouts is filled only after DeserializeWorldObject has returned.
PlayerInventory::PlayerInventory(PlayerCharacter& player, SaveLoad::IInventoryRestorer& worldSerializer,
                                 const Settings& settings, IWorld& world,
                                 Copperloom::Utilities::IDeveloperConsole* console)
    : _player(&player), _settings(settings) {
  if (_settings.numLoadouts < 1) {
    // Everything here assumes an active loadout exists.
    Engine::Log::Warning("PlayerInventory: numLoadouts must be at least 1; using 1.");
    // Only the member copy is raised, so the caller's settings keep their value. With 0 loadouts
    // Active() would index an empty vector.
    _settings.numLoadouts = 1;
  }
  if (worldSerializer.DeserializeWorldObject(*this)) {
    _loadouts.clear();
    _loadouts.reserve(static_cast<size_t>(_settings.numLoadouts));
    _activeLoadoutIndex = 0;
    // The count comes from the settings, not from the save, so the restorer is asked for each
    // index below numLoadouts. If several loadouts are flagged active the last one wins: flags
    // false, true, true give index 2. With none flagged, index 0 stays.
    for (int32_t i = 0; i < _settings.numLoadouts; ++i) {
      _loadouts.push_back(worldSerializer.DeserializedLoadout(i));
      if (_loadouts.back().isActive) _activeLoadoutIndex = i;
    }
    ApplyLoadout(_activeLoadoutIndex);
  } else {
    InitNewInventory();
  }
  ApplyLoadout(_activeLoadoutIndex);

  // InitNewInventory and ApplyLoadout do not use _world. A step added above this line that calls
  // ItemName or ForceEquipRuneCard would meet a null pointer.
  _world = &world;
  _console = console;
  if (_console) {
    // The callbacks capture this, so each registration is kept for LateDispose to remove before
    // the inventory goes away.
    _commands.push_back(_console->RegisterCommand(SHOW_INVENTORY_COMMAND, std::nullopt, [this] { WriteInventoryToBuffer(); }));
    _commands.push_back(
        _console->RegisterCommand(SHOW_ACTIVE_LOADOUT_COMMAND, std::nullopt, [this] { WriteActiveLoadoutToBuffer(); }));
    _commands.push_back(_console->RegisterCommand(SHOW_LOADOUT_COMMAND, std::nullopt,
                                                  [this](int32_t index) { WriteLoadoutToBuffer(index); }));
  }
}

void PlayerInventory::LateDispose() {
  if (_console)
    for (const auto& command : _commands) _console->UnregisterCommand(command);
  // Emptying the list makes a second call harmless, as no command is then unregistered twice.
  _commands.clear();
}

// Builds the state for a game without a saved inventory. Each loadout gets its position as index,
// which ApplyLoadout later compares against. Rune cards and consumables start from the player's
// defaults, the other four lists start empty.
void PlayerInventory::InitNewInventory() {
  _loadouts.clear();
  _loadouts.reserve(static_cast<size_t>(_settings.numLoadouts));
  for (int32_t i = 0; i < _settings.numLoadouts; ++i) _loadouts.emplace_back(i, *_player);
  _activeLoadoutIndex = 0;
  allWeapons = {};
  allArmor = {};
  allAllies = {};
  allKeyItems = {};
  allRuneCards = _player->DefaultRuneCards();
  allConsumables = _player->DefaultConsumables();
}

Loadout* PlayerInventory::GetLoadout(int32_t index) {
  if (index < 0 || index >= GetLoadoutCount()) return nullptr;
  return &_loadouts[static_cast<size_t>(index)];
}

// An index out of range logs a warning and leaves the current loadout in place, which keeps
// _activeLoadoutIndex valid for Active().
void PlayerInventory::ApplyLoadout(int32_t loadoutIndex) {
  if (loadoutIndex < 0 || loadoutIndex >= GetLoadoutCount()) {
    Engine::Log::Warning("PlayerInventory: there is no loadout " + std::to_string(loadoutIndex) + ".");
    return;
  }
  _activeLoadoutIndex = loadoutIndex;
  // Compares the stored index, not the position, so each loadout's index must match its place in
  // the vector. Otherwise the flag and the pointer passed below would name different loadouts.
  for (Loadout& l : _loadouts) l.isActive = l.index == loadoutIndex;
  // The pointer leads into _loadouts and is valid only as long as the vector is not reallocated or
  // cleared.
  _player->SetLoadout(&_loadouts[static_cast<size_t>(loadoutIndex)]);
  // Raised even when the index is the same as before. The removal methods and ForceEquip rely on
  // this to announce changed contents of the active loadout.
  if (ActiveLoadoutChanged.HasSubscribers()) ActiveLoadoutChanged.Raise();
}

// The IsNone test keeps an empty slot from matching an empty reference, since both have an empty
// GUID. Armor and ally follow the same pattern.
bool PlayerInventory::GetWeaponIsEquipped(const Engine::AssetReference& r) const {
  return !IsNone(Active().weapon) && Active().weapon.AssetGUID() == r.AssetGUID();
}

bool PlayerInventory::GetArmorIsEquipped(const Engine::AssetReference& r) const {
  return !IsNone(Active().armor) && Active().armor.AssetGUID() == r.AssetGUID();
}

bool PlayerInventory::GetAllyIsEquipped(const Engine::AssetReference& r) const {
  return !IsNone(Active().ally) && Active().ally.AssetGUID() == r.AssetGUID();
}

bool PlayerInventory::GetRuneCardIsEquipped(const Engine::AssetReference& r) const {
  return Count(Active().runeCardDeck, r) > 0;
}

bool PlayerInventory::GetConsumableIsEquipped(const Engine::AssetReference& r) const {
  return Count(Active().consumableCardDeck, r) > 0;
}

void PlayerInventory::AddAllyToInventory(const Character::AssetReference& r) {
  if (!HasAllyInInventory(r)) allAllies.push_back(r);
}

// From the end: one removal takes the last copy.
template <class List>
void PlayerInventory::RemoveFromList(List& list, const Engine::AssetReference& r, bool allInstances) {
  // Walking backwards keeps the indices still to be visited valid after an erase. Removing one A
  // from A, B, A leaves A, B.
  for (size_t i = list.size(); i-- > 0;) {
    if (list[i].AssetGUID() != r.AssetGUID()) continue;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    if (!allInstances) return;
  }
}

// Keeps the maxInstances copies nearest the end of the list.
template <class List>
void PlayerInventory::ClampInstanceCountInList(List& list, const Engine::AssetReference& r, int32_t maxInstances) {
  // With maxInstances 1, the list A, B, A, A becomes B, A: the last A is counted first and stays,
  // the two before it are erased. A maximum of 0 erases every copy.
  int32_t seen = 0;
  for (size_t i = list.size(); i-- > 0;) {
    if (list[i].AssetGUID() != r.AssetGUID()) continue;
    if (++seen > maxInstances) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void PlayerInventory::RemoveWeaponFromInventory(const Engine::AssetReference& r, bool allInstances) {
  RemoveFromList(allWeapons, r, allInstances);
  // Loadouts may keep the weapon while a copy is still owned. With two copies, the first single
  // removal stops here; the second goes on and unequips it.
  if (!allInstances && HasWeaponInInventory(r)) return;
  bool activeChanged = false;
  for (Loadout& l : _loadouts) {
    if (IsNone(l.weapon) || l.weapon.AssetGUID() != r.AssetGUID()) continue;
    // The slot falls back to the player's default instead of staying empty, in inactive loadouts
    // too.
    l.weapon = _player->DefaultWeapon();
    activeChanged |= l.index == _activeLoadoutIndex;
  }
  // Applied once after the loop, so subscribers see all loadouts already corrected.
  if (activeChanged) ApplyLoadout(_activeLoadoutIndex);
}

void PlayerInventory::RemoveArmorFromInventory(const Engine::AssetReference& r, bool allInstances) {
  RemoveFromList(allArmor, r, allInstances);
  if (!allInstances && HasArmorInInventory(r)) return;
  bool activeChanged = false;
  for (Loadout& l : _loadouts) {
    if (IsNone(l.armor) || l.armor.AssetGUID() != r.AssetGUID()) continue;
    l.armor = _player->DefaultArmor();
    activeChanged |= l.index == _activeLoadoutIndex;
  }
  if (activeChanged) ApplyLoadout(_activeLoadoutIndex);
}

// An ally has no default to fall back on, so the slot is emptied.
void PlayerInventory::RemoveAllyFromInventory(const Engine::AssetReference& r, bool) {
  RemoveFromList(allAllies, r, true);
  for (Loadout& l : _loadouts)
    if (!IsNone(l.ally) && l.ally.AssetGUID() == r.AssetGUID()) l.ally = {};
}

void PlayerInventory::RemoveRuneCardFromInventory(const Engine::AssetReference& r, bool allInstances) {
  RemoveFromList(allRuneCards, r, allInstances);
  // A deck may hold at most as many copies as are still owned. Owning 3 with 3 in a deck, a single
  // removal gives remaining 2, and the deck loses its frontmost copy.
  const int32_t remaining = allInstances ? 0 : GetRuneCardInstancesInInventory(r);
  for (Loadout& l : _loadouts) ClampInstanceCountInList(l.runeCardDeck, r, remaining);
}

void PlayerInventory::RemoveConsumableFromInventory(const Engine::AssetReference& r, bool allInstances) {
  RemoveFromList(allConsumables, r, allInstances);
  const int32_t remaining = allInstances ? 0 : GetConsumableInstancesInInventory(r);
  // Each deck is clamped on its own, so the same owned copy can serve in several loadouts.
  for (Loadout& l : _loadouts) ClampInstanceCountInList(l.consumableCardDeck, r, remaining);
}

void PlayerInventory::RemoveKeyItemFromInventory(const Engine::AssetReference& r, bool allInstances) {
  RemoveFromList(allKeyItems, r, allInstances);
}

void PlayerInventory::ClearRuneCardDeck() { Active().runeCardDeck.clear(); }

void PlayerInventory::ClearConsumableDeck() { Active().consumableCardDeck.clear(); }

// Appends without looking for duplicates, so every call adds one more copy of each card in the
// active decks. The special card slot is not part of it.
void PlayerInventory::AddAllEquippedCardsToInventory() {
  const Loadout& active = Active();
  allRuneCards.insert(allRuneCards.end(), active.runeCardDeck.begin(), active.runeCardDeck.end());
  allConsumables.insert(allConsumables.end(), active.consumableCardDeck.begin(), active.consumableCardDeck.end());
}

void PlayerInventory::ForceEquipRuneCard(const RuneCard::AssetReference& r) {
  // A card that does not resolve is handled as an ordinary one and goes to the deck.
  const RuneCard* card = _world->GetWorldObject<RuneCard>(r, true);
  if (card && card->IsSpecialAbility()) {
    Active().specialCard = r;
    return;
  }
  PutIntoDeck(Active().runeCardDeck, r, _settings.maxRuneCardDeckSize);
}

// The casts are tried in order and the first match gives the name. A null object fails each cast
// and so reaches the fallback at the end.
std::string PlayerInventory::ItemName(const Engine::AssetReference& r) {
  Engine::DataAsset* object = _world->GetWorldObject(r, true);
  if (auto* weapon = dynamic_cast<Equipment*>(object)) return weapon->DisplayName();
  if (auto* card = dynamic_cast<RuneCards::IPlayableCard*>(object)) return card->DisplayName();
  if (auto* character = dynamic_cast<ICharacter*>(object)) return character->Name();
  if (auto* item = dynamic_cast<Inventory::KeyItem*>(object)) return item->displayName;
  // Content the registry cannot resolve still shows up, by its key.
  return "<missing " + r.RuntimeKey() + ">";
}

namespace {
void Heading(std::string& text, const std::string& heading) {
  // The underline is as long as the heading: "Armor" gets five asterisks.
  text += heading + "\n" + std::string(heading.size(), '*') + "\n";
}
}  // namespace

std::string PlayerInventory::BuildInventoryText() {
  std::string text;
  // Prints one line per copy, so an item owned twice appears twice. An empty list still gets its
  // heading, and the last section omits the blank line after it.
  auto section = [&](const std::string& heading, const auto& list, bool last) {
    Heading(text, heading);
    for (const auto& entry : list) text += ItemName(entry) + "\n";
    if (!last) text += "\n";
  };
  section("Weapons", allWeapons, false);
  section("Armor", allArmor, false);
  section("Rune Cards", allRuneCards, false);
  section("Consumables", allConsumables, false);
  section("Allies", allAllies, false);
  section("Key Items", allKeyItems, true);
  return text;
}

std::optional<std::string> PlayerInventory::BuildLoadoutText(int32_t loadoutIndex) {
  const Loadout* loadout = GetLoadout(loadoutIndex);
  if (!loadout) return std::nullopt;
  std::string text;
  Heading(text, "Equipment");
  text += "Weapon: " + ItemName(loadout->weapon) + "\n";
  text += "Armor: " + ItemName(loadout->armor) + "\n\n";
  Heading(text, "Special Card");
  if (loadout->specialCard.RuntimeKeyIsValid()) text += ItemName(loadout->specialCard) + "\n";
  text += "\n";
  Heading(text, "Rune Card Deck");
  for (const auto& card : loadout->runeCardDeck) text += ItemName(card) + "\n";
  text += "\n";
  Heading(text, "Consumable Card Deck");
  for (const auto& item : loadout->consumableCardDeck) text += ItemName(item) + "\n";
  text += "\n";
  Heading(text, "Key Items");
  // Key items belong to the inventory as a whole, so this section is the same for each loadout.
  for (const auto& item : allKeyItems) text += ItemName(item) + "\n";
  text += "\n";
  Heading(text, "Ally");
  if (IsNone(loadout->ally)) {
    text += "None\n";
  } else if (const Character* ally = _world->GetWorldObject<Character>(loadout->ally, true)) {
    // The qualified call picks the asset's own name from the base class, next to the character's
    // name.
    text += ally->Name() + " (" + ally->Engine::DataAsset::Name() + ")\n\n";
  } else {
    text += "None";
  }
  return text;
}

void PlayerInventory::ShowText(const std::string& text) {
  if (!_console) return;
  _console->WriteBuffer(CONSOLE_BUFFER_NAME, text);
  _console->ShowBuffer(CONSOLE_BUFFER_NAME, BufferWindowSize::SPLIT_RIGHT);
}

void PlayerInventory::WriteInventoryToBuffer() { ShowText(BuildInventoryText()); }

void PlayerInventory::WriteLoadoutToBuffer(int32_t loadoutIndex) {
  std::optional<std::string> text = BuildLoadoutText(loadoutIndex);
  // Checked before ShowText, so a wrong index leaves the buffer as it was.
  if (!text) {
    Engine::Log::Warning("show-loadout: there is no loadout " + std::to_string(loadoutIndex) + ".");
    return;
  }
  ShowText(*text);
}

}  // namespace Vardune
