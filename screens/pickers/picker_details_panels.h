#pragma once
// The pickers' detail panels: one item as a full card with a button. An EQUIP panel equips the
// item tapped in a list; the CLEAR panel shows the item being replaced and takes it out.
#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/assets/asset_reference.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/data/data_asset.h"
#include "engine/ui/text.h"
#include "screens/framework/tap_receiver.h"
#include "screens/widgets/card_views.h"
#include "screens/widgets/panel_fader.h"
#include "world/audio/audio_manager.h"
#include "world/audio/audio_manifest.h"
#include "world/content/character_attribute_interpreter.h"
#include "world/content/equipment.h"
#include "world/content/i_world.h"
#include "world/inventory/loadout.h"

namespace Vardune::Inventory::UI {

// Whether the wearer, with the given ally's higher values, meets the item's requirement: its
// attribute at least the threshold, for SKILL the sum of the three; any other value needs nothing.
bool MeetsEquipmentRequirement(const Equipment& item, const ICharacter& wearer, const Character::AssetReference& ally,
                               const CharacterAttributeInterpreter& interpreter);

class PickerDetailsPanel : public Engine::Component {
 public:
  enum class BehaviorType : int32_t { EQUIP = 0, CLEAR = 1 };

  // Editor-set.
  Engine::ComponentRef<Copperloom::Utilities::UI::PanelFader> _fader;
  Engine::ComponentRef<Vardune::UI::TapReceiver> _panelTapReceiver;      // optional: the panel's background
  Engine::ComponentRef<Vardune::UI::TapReceiver> _equipButtonTapReceiver;  // optional
  BehaviorType _type = BehaviorType::EQUIP;

  // The reference and its kind.
  Engine::Event<const Engine::AssetReference&, std::type_index> EquipPressed;

  void Inject(Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest) {
    _audioManager = audioManager;
    _audioManifest = audioManifest;
  }

  // Ignored by a panel that shows another kind of item. The asset may be none.
  template <class TAssetReference, class TAsset>
  void DisplayDetails(const TAssetReference& reference, const TAsset* asset, bool isEquippable) {
    if (!CanDisplayType(std::type_index(typeid(TAsset)))) return;
    _assetRef = reference;
    _referenceType = std::type_index(typeid(TAssetReference));
    _isEquippable = ValidateIsEquippable(asset, isEquippable);
    UpdateUI(asset, _isEquippable);
    Play(_audioManifest ? &_audioManifest->tap : nullptr);
    if (auto* fader = _fader.Get()) fader->FadeIn(false);
  }
  void OnEquipButtonTapped();
  void OnPanelTapped();
  // The party the picker edits; what the panel judges (an equipment's requirement) is judged
  // for that party, whichever one is active.
  void SetEditedLoadout(const Loadout* loadout) { _editedLoadout = loadout; }

  const Engine::AssetReference& AssetRef() const { return _assetRef; }
  bool IsEquippable() const { return _isEquippable; }

 protected:
  virtual bool CanDisplayType(std::type_index assetType) const = 0;
  virtual void UpdateUI(const Engine::DataAsset* asset, bool isEquippable) = 0;
  virtual bool ValidateIsEquippable(const Engine::DataAsset*, bool isEquippable) { return isEquippable; }

  void Awake() override;
  void OnDestroy() override;
  void Play(const Audio::AudioClipReference* clip) {
    if (clip && _audioManager) _audioManager->PlayOneShot(*clip, 1.0f);
  }
  static void SetButtonText(const Engine::ComponentRef<Engine::UI::Text>& text, std::string value) {
    if (auto* t = text.Get()) t->SetText(std::move(value));
  }

  Audio::IAudioManager* _audioManager = nullptr;
  Audio::AudioManifest* _audioManifest = nullptr;
  const Loadout* _editedLoadout = nullptr;

 private:
  Engine::AssetReference _assetRef;
  std::type_index _referenceType = std::type_index(typeid(void));
  bool _isEquippable = false;
  Engine::Subscription _equipTapped, _panelTapped;
};

// Rune cards and consumables.
class CardDetailPanel final : public PickerDetailsPanel {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::Text> _buttonText;
  Engine::ComponentRef<Vardune::UI::PlayableCardView> _cardViewProxy;

 protected:
  bool CanDisplayType(std::type_index assetType) const override;
  void UpdateUI(const Engine::DataAsset* asset, bool isEquippable) override;
};

// Allies.
class CharacterDetailPanel final : public PickerDetailsPanel {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::Text> _buttonText;
  Engine::ComponentRef<Vardune::UI::CharacterCardView> _cardView;

 protected:
  bool CanDisplayType(std::type_index assetType) const override;
  void UpdateUI(const Engine::DataAsset* asset, bool isEquippable) override;
  void ShowNullObject();
};

// Weapons and armor: equippable only when the player meets the item's requirement.
class EquipmentDetailPanel final : public PickerDetailsPanel {
 public:
  // Editor-set.
  Engine::ComponentRef<Vardune::UI::EquipmentCardView> _cardView;
  Engine::ComponentRef<Engine::UI::Text> _buttonText;

  void Inject(Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest,
              CharacterAttributeInterpreter& attributeInterpreter, IWorld& world) {
    PickerDetailsPanel::Inject(audioManager, audioManifest);
    _attributeInterpreter = &attributeInterpreter;
    _world = &world;
  }

 protected:
  bool CanDisplayType(std::type_index assetType) const override;
  void UpdateUI(const Engine::DataAsset* asset, bool isEquippable) override;
  bool ValidateIsEquippable(const Engine::DataAsset* asset, bool isEquippable) override;

 private:
  // The player's own attributes with the edited party's ally.
  bool PlayerMeets(const Equipment& item) const;

  CharacterAttributeInterpreter* _attributeInterpreter = nullptr;
  IWorld* _world = nullptr;
};

}  // namespace Vardune::Inventory::UI
