/*
 * Builds the two button sections, shows the tapped and the current item in the detail panels, and
 * writes the choice into the loadout. Inject must come before Start, which counts owned and
 * equipped copies by GUID, sorts the distinct items and creates their buttons. A button tap fills
 * the details panel; a tap on a panel's button comes back as an equip or clear, goes through the
 * subclass's ReplaceInventoryItem and ends in OnCloseButtonPressed. The counts are taken once,
 * which is enough because a successful replacement leaves the screen.
 */
#pragma once
// An item picker: replaces one entry of one loadout with an owned item of the entry's kind. The
// owned items are listed in two sections, in use by the loadout and available, one button per
// distinct item with its count; equipping, clearing or closing returns to the party screen.
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/di/container.h"
#include "screens/framework/tap_receiver.h"
#include "screens/pickers/picker_buttons.h"
#include "screens/pickers/picker_details_panels.h"
#include "world/audio/audio_manager.h"
#include "world/audio/audio_manifest.h"
#include "world/content/character_attribute_interpreter.h"
#include "world/inventory/player_inventory.h"
#include "world/navigation/hand_off_records.h"
#include "world/navigation/world_controller.h"

namespace Vardune::Inventory::UI {

// The part that does not depend on the item kind: it names the hand-off record for every picker.
class PickerList : public Engine::Component {
 public:
  using Args = PickerListArgs;
};

// The whole picker flow for one item kind. Subclasses say what is owned, what is equipped and how
// an entry is replaced; sorting is optional.
template <class TAsset, class TAssetReference>
class PickerListOf : public PickerList {
 public:
  // Editor-set. The headers and the in-use section are optional.
  Engine::SceneObject* _availableHeader = nullptr;
  Engine::SceneObject* _inUseHeader = nullptr;
  Engine::SceneObject* _availableAssetsContentParent = nullptr;
  // Null changes which items are listed, not just where: an item with a copy in use is then
  // skipped.
  Engine::SceneObject* _unavailableAssetsContentParent = nullptr;
  // Must carry a PickerButton component; without one, MakeButton returns null and the item gets no
  // entry in the button lists.
  Engine::Prefab _buttonTemplate;
  Engine::ComponentRef<Vardune::UI::TapReceiver> _closeButton;
  Engine::ComponentRef<PickerDetailsPanel> _detailsPanel;  // EQUIP
  Engine::ComponentRef<PickerDetailsPanel> _currentPanel;  // CLEAR

  // Without a bound record the picker edits the first loadout and replaces nothing.
  void Inject(Args* args, IWorld& world, WorldController& worldController, PlayerInventory& inventory,
              Vardune::UI::TapReceiver::InteractionContext* context, Audio::IAudioManager* audioManager,
              Audio::AudioManifest* audioManifest, CharacterAttributeInterpreter* attributeInterpreter,
              Engine::DiContainer& container) {
    // Kept as a pointer and read again on equip, clear and close, so the record has to outlive the
    // picker's use of it.
    _args = args;
    _world = &world;
    _worldController = &worldController;
    _inventory = &inventory;
    _context = context;
    _audioManager = audioManager;
    _audioManifest = audioManifest;
    _attributeInterpreter = attributeInterpreter;
    _container = &container;
  }

  void OnPickerButtonPressed(PickerButton& button);
  void OnEquipButtonPressed(const Engine::AssetReference& asset, std::type_index type);
  void OnClearButtonPressed(const Engine::AssetReference& asset, std::type_index type);
  void OnCloseButtonPressed();

  const std::vector<PickerButton*>& InUseButtons() const { return _inUseButtons; }
  const std::vector<PickerButton*>& AvailableButtons() const { return _availableButtons; }

 protected:
  // The default leaves the items in the order of their first copy in the inventory.
  virtual void SortInstances(std::vector<TAssetReference>&) {}
  // May hold duplicates and unset entries; Start does the counting and filtering.
  virtual std::vector<TAssetReference> GetAllInstancesInInventory(PlayerInventory& inventory) = 0;
  // One entry per equipped copy, since the repeats become the in-use count.
  virtual std::vector<TAssetReference> GetAllInstancesEquipped(Loadout& loadout) = 0;
  // An unset newItem means clear. Return false to refuse, which keeps the picker open with no
  // sound.
  virtual bool ReplaceInventoryItem(const TAssetReference& itemToReplace, const TAssetReference& newItem,
                                    Loadout& loadout, bool allyOwner) = 0;

  // Built once the scene's parts are injected and awake, since the panels are shown at once.
  void Start() override;
  // The subscribed handlers capture this, so they are let go with the picker.
  void OnDestroy() override { _subscriptions.clear(); }

  // A GUID alone is not enough: the reference's runtime key has to be valid too.
  static bool IsSet(const Engine::AssetReference& r) { return !r.AssetGUID().empty() && r.RuntimeKeyIsValid(); }
  TAsset* Resolve(const Engine::AssetReference& r) { return _world ? _world->template GetWorldObject<TAsset>(r, true) : nullptr; }
  PlayerCharacter* Player() { return _world ? _world->GetPlayerCharacter() : nullptr; }
  CharacterAttributeInterpreter* Interpreter() { return _attributeInterpreter; }

  Args* _args = nullptr;
  IWorld* _world = nullptr;

 private:
  // Looks up without inserting, so an item that is not equipped reads as 0 and the map is left
  // alone.
  static int Count(const std::unordered_map<std::string, int>& counts, const std::string& guid) {
    auto it = counts.find(guid);
    return it == counts.end() ? 0 : it->second;
  }
  PickerButton* MakeButton(Engine::SceneObject& parent, const TAsset* asset, const TAssetReference& reference, int count);
  // Rebuilds the record's reference as this picker's own type; without a record it is unset, which
  // the deck pickers take as "add at the end".
  TAssetReference ItemToReplace() const {
    return _args ? TAssetReference(_args->itemToReplace.AssetGUID(), _args->itemToReplace.SubObjectName())
                 : TAssetReference();
  }
  // Without a shared context the picker is never locked.
  bool IsLocked() const { return _context && _context->isDisabled; }

  WorldController* _worldController = nullptr;
  PlayerInventory* _inventory = nullptr;
  Vardune::UI::TapReceiver::InteractionContext* _context = nullptr;
  Audio::IAudioManager* _audioManager = nullptr;
  Audio::AudioManifest* _audioManifest = nullptr;
  CharacterAttributeInterpreter* _attributeInterpreter = nullptr;
  Engine::DiContainer* _container = nullptr;
  // Fetched once in Start and edited in place. While it is null, equip and clear do nothing.
  Loadout* _loadout = nullptr;
  // One reference per GUID, the first one met in the inventory.
  std::vector<TAssetReference> _uniqueAssetReferences;
  // Keyed by GUID, like the inventory counts, so the two can be compared.
  std::unordered_map<std::string, int> _equippedInstanceCounts;
  std::unordered_map<std::string, int> _inventoryInstanceCounts;
  // Non-owning pointers to the created buttons; an item with some copies in use and some free has
  // a button in both.
  std::vector<PickerButton*> _inUseButtons, _availableButtons;
  std::vector<Engine::Subscription> _subscriptions;
};

class RuneCardPickerList final : public PickerListOf<RuneCard, RuneCard::AssetReference> {
 public:
  // Editor-set: the special-card picker lists only special-ability cards.
  bool _isSpecialList = false;

 protected:
  void SortInstances(std::vector<RuneCard::AssetReference>& instances) override;
  std::vector<RuneCard::AssetReference> GetAllInstancesInInventory(PlayerInventory& inventory) override;
  std::vector<RuneCard::AssetReference> GetAllInstancesEquipped(Loadout& loadout) override;
  bool ReplaceInventoryItem(const RuneCard::AssetReference& itemToReplace, const RuneCard::AssetReference& newItem,
                            Loadout& loadout, bool allyOwner) override;
};

class ConsumablePickerList final : public PickerListOf<Consumables::Consumable, Consumables::Consumable::AssetReference> {
 protected:
  using Ref = Consumables::Consumable::AssetReference;
  void SortInstances(std::vector<Ref>& instances) override;
  // The lists are returned with their duplicates, from which the copies are counted.
  std::vector<Ref> GetAllInstancesInInventory(PlayerInventory& inventory) override { return inventory.allConsumables; }
  std::vector<Ref> GetAllInstancesEquipped(Loadout& loadout) override { return loadout.consumableCardDeck; }
  bool ReplaceInventoryItem(const Ref& itemToReplace, const Ref& newItem, Loadout& loadout, bool allyOwner) override;
};

class WeaponPickerList final : public PickerListOf<Weapon, Weapon::AssetReference> {
 protected:
  void SortInstances(std::vector<Weapon::AssetReference>& instances) override;
  std::vector<Weapon::AssetReference> GetAllInstancesInInventory(PlayerInventory& inventory) override {
    return inventory.allWeapons;
  }
  std::vector<Weapon::AssetReference> GetAllInstancesEquipped(Loadout& loadout) override;
  bool ReplaceInventoryItem(const Weapon::AssetReference& itemToReplace, const Weapon::AssetReference& newItem,
                            Loadout& loadout, bool allyOwner) override;
};

class ArmorPickerList final : public PickerListOf<Armor, Armor::AssetReference> {
 protected:
  void SortInstances(std::vector<Armor::AssetReference>& instances) override;
  std::vector<Armor::AssetReference> GetAllInstancesInInventory(PlayerInventory& inventory) override {
    return inventory.allArmor;
  }
  std::vector<Armor::AssetReference> GetAllInstancesEquipped(Loadout& loadout) override;
  bool ReplaceInventoryItem(const Armor::AssetReference& itemToReplace, const Armor::AssetReference& newItem,
                            Loadout& loadout, bool allyOwner) override;
};

// Allies keep the owned list's order.
class AllyPickerList final : public PickerListOf<Character, Character::AssetReference> {
 protected:
  std::vector<Character::AssetReference> GetAllInstancesInInventory(PlayerInventory& inventory) override {
    return inventory.allAllies;
  }
  std::vector<Character::AssetReference> GetAllInstancesEquipped(Loadout& loadout) override;
  bool ReplaceInventoryItem(const Character::AssetReference& itemToReplace, const Character::AssetReference& newItem,
                            Loadout& loadout, bool allyOwner) override;
};

// Template members.

template <class TAsset, class TAssetReference>
void PickerListOf<TAsset, TAssetReference>::Start() {
  // The handlers are connected before any panel or button is filled below.
  if (auto* close = _closeButton.Get()) _subscriptions.push_back(close->PointerClick.Subscribe([this] { OnCloseButtonPressed(); }));
  if (auto* panel = _detailsPanel.Get())
    _subscriptions.push_back(panel->EquipPressed.Subscribe(
        [this](const Engine::AssetReference& r, std::type_index t) { OnEquipButtonPressed(r, t); }));
  if (auto* panel = _currentPanel.Get())
    _subscriptions.push_back(panel->EquipPressed.Subscribe(
        [this](const Engine::AssetReference& r, std::type_index t) { OnClearButtonPressed(r, t); }));

  // A missing record falls back to index 0.
  _loadout = _inventory ? _inventory->GetLoadout(_args ? _args->loadoutIndex : 0) : nullptr;
  // Has to precede the DisplayDetails call below: an equipment panel judges requirements with this
  // loadout's ally.
  for (auto* panel : {_detailsPanel.Get(), _currentPanel.Get()})
    if (panel) panel->SetEditedLoadout(_loadout);

  if (_inventory) {
    for (const TAssetReference& entry : GetAllInstancesInInventory(*_inventory)) {
      if (!IsSet(entry)) continue;
      // Inserts a zero for a new GUID or finds the existing count, and tells which. Entries A, B,
      // A give the counts A 2, B 1 and the unique list A, B.
      auto [it, added] = _inventoryInstanceCounts.try_emplace(entry.AssetGUID(), 0);
      ++it->second;
      if (added) _uniqueAssetReferences.push_back(entry);
    }
  }
  // The loop below walks owned items, so an equipped entry missing from the inventory is counted
  // here but gets no button.
  if (_loadout)
    for (const TAssetReference& entry : GetAllInstancesEquipped(*_loadout)) ++_equippedInstanceCounts[entry.AssetGUID()];
  // Buttons are made in list order, so sorting has to come first.
  SortInstances(_uniqueAssetReferences);

  for (const TAssetReference& reference : _uniqueAssetReferences) {
    const TAsset* asset = Resolve(reference);
    int owned = Count(_inventoryInstanceCounts, reference.AssetGUID());
    int used = Count(_equippedInstanceCounts, reference.AssetGUID());
    if (used > 0) {
      // Without an in-use section an item with any copy in use is not offered at all.
      if (!_unavailableAssetsContentParent) continue;
      if (auto* b = MakeButton(*_unavailableAssetsContentParent, asset, reference, used)) _inUseButtons.push_back(b);
    }
    // With 3 owned and 1 used, the in-use button shows 1 and this one 2. With 2 owned and 2 used,
    // no available button is made.
    if (used < owned && _availableAssetsContentParent)
      if (auto* b = MakeButton(*_availableAssetsContentParent, asset, reference, owned - used)) _availableButtons.push_back(b);
  }
  // An optional header is hidden when its section ended up with no buttons.
  if (_inUseHeader) _inUseHeader->SetActive(!_inUseButtons.empty());
  if (_availableHeader) _availableHeader->SetActive(!_availableButtons.empty());

  if (auto* current = _currentPanel.Get()) {
    TAssetReference item = ItemToReplace();
    if (!IsSet(item)) {
      // The template arguments are spelled out because the asset type cannot be deduced from
      // nullptr. The unset reference and the false flag make a tap on this panel's button do
      // nothing.
      current->DisplayDetails<TAssetReference, TAsset>(TAssetReference(), nullptr, false);
    } else {
      // True here means the item may be taken out; free copies play no part in clearing.
      current->DisplayDetails<TAssetReference, TAsset>(item, Resolve(item), true);
    }
  }
}

template <class TAsset, class TAssetReference>
PickerButton* PickerListOf<TAsset, TAssetReference>::MakeButton(Engine::SceneObject& parent, const TAsset* asset,
                                                                const TAssetReference& reference, int count) {
  if (!_buttonTemplate) return nullptr;
  // Made through the container so the button's picture can load.
  Engine::SceneObject& o =
      _container ? _container->InstantiatePrefab(_buttonTemplate, parent) : Engine::Instantiate(_buttonTemplate, parent);
  auto* button = o.GetComponent<PickerButton>();
  if (!button) return nullptr;
  button->DisplayAsset(asset, reference, count);
  // Subscribed after the button is filled, and kept with the others so that OnDestroy drops it
  // too.
  _subscriptions.push_back(button->Pressed.Subscribe([this](PickerButton& b) { OnPickerButtonPressed(b); }));
  return button;
}

template <class TAsset, class TAssetReference>
void PickerListOf<TAsset, TAssetReference>::OnPickerButtonPressed(PickerButton& button) {
  // Compares reference kinds exactly, so a button showing another kind of item is ignored.
  if (button.ReferenceType() != std::type_index(typeid(TAssetReference))) return;
  const Engine::AssetReference& r = button.GetAssetReference();
  if (!IsSet(r)) return;
  TAssetReference reference(r.AssetGUID(), r.SubObjectName());
  // Any unused copy will do, whichever section was tapped: with 3 owned and 2 used, the in-use
  // button also opens an equippable panel. With 2 owned and 2 used, both lookups give 2 and the
  // panel reads as not equippable.
  bool freeCopy = Count(_equippedInstanceCounts, r.AssetGUID()) < Count(_inventoryInstanceCounts, r.AssetGUID());
  if (auto* panel = _detailsPanel.Get()) panel->DisplayDetails<TAssetReference, TAsset>(reference, Resolve(reference), freeCopy);
}

template <class TAsset, class TAssetReference>
void PickerListOf<TAsset, TAssetReference>::OnEquipButtonPressed(const Engine::AssetReference& asset, std::type_index type) {
  // The event carries an untyped reference, so its kind is checked before it is rebuilt as
  // TAssetReference below.
  if (!IsSet(asset) || type != std::type_index(typeid(TAssetReference)) || IsLocked()) return;
  if (!_loadout) return;
  TAssetReference newItem(asset.AssetGUID(), asset.SubObjectName());
  // On refusal the picker stays open, with no confirm sound and nothing to undo.
  if (!ReplaceInventoryItem(ItemToReplace(), newItem, *_loadout, _args && _args->allyIsOwner)) return;
  if (_audioManager && _audioManifest) _audioManager->PlayOneShot(_audioManifest->confirm, 1.0f);
  OnCloseButtonPressed();
}

template <class TAsset, class TAssetReference>
void PickerListOf<TAsset, TAssetReference>::OnClearButtonPressed(const Engine::AssetReference&, std::type_index) {
  // The event's reference is ignored: what gets cleared is the entry named by the record.
  if (IsLocked() || !_loadout) return;
  // The unset new item is what asks the subclass to clear; for weapons and armor that means the
  // player's own gear.
  if (!ReplaceInventoryItem(ItemToReplace(), TAssetReference(), *_loadout, _args && _args->allyIsOwner)) return;
  if (_audioManager && _audioManifest) _audioManager->PlayOneShot(_audioManifest->tap, 1.0f);
  OnCloseButtonPressed();
}

template <class TAsset, class TAssetReference>
void PickerListOf<TAsset, TAssetReference>::OnCloseButtonPressed() {
  // Equip and clear end here as well, so they must not set the lock themselves, or this check
  // would stop the return to the party screen.
  if (IsLocked()) return;
  // Locked before the screen change starts, so a second tap during it can neither edit the loadout
  // nor open the party again.
  if (_context) _context->isDisabled = true;
  if (_audioManager && _audioManifest) _audioManager->PlayOneShot(_audioManifest->cancel, 1.0f);
  if (!_worldController) return;
  Args args = _args ? *_args : Args{};
  // Hands back the loadout index and the cached scroll position that came with the record.
  _worldController->OpenParty(args.loadoutIndex, args.scrollPositionCache);
}

}  // namespace Vardune::Inventory::UI
