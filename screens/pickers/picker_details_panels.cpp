/*
 * Fills a detail panel with the tapped or current item and turns a tap on its button into an
 * EquipPressed event; no loadout is changed here. DisplayDetails in the base first asks
 * CanDisplayType, then stores the reference, runs the caller's flag through ValidateIsEquippable
 * and passes the result to UpdateUI. The subclasses supply those steps while the base keeps the
 * state. A later button tap reads that stored state, so it acts on whatever was displayed last.
 */
#include "screens/pickers/picker_details_panels.h"

#include "screens/widgets/glyphs.h"
#include "world/content/character.h"
#include "world/content/consumable.h"
#include "world/content/rune_card.h"

namespace Vardune::Inventory::UI {

using Vardune::UI::Glyphs;
using Discipline = Character::Discipline;

bool MeetsEquipmentRequirement(const Equipment& item, const ICharacter& wearer, const Character::AssetReference& ally,
                               const CharacterAttributeInterpreter& interpreter) {
  return interpreter.MeetsEquipRequirement(item, wearer, ally);
}

// Base.

void PickerDetailsPanel::Awake() {
  if (auto* equip = _equipButtonTapReceiver.Get()) _equipTapped = equip->PointerClick.Subscribe([this] { OnEquipButtonTapped(); });
  if (auto* panel = _panelTapReceiver.Get()) _panelTapped = panel->PointerClick.Subscribe([this] { OnPanelTapped(); });
}

void PickerDetailsPanel::OnDestroy() {
  // The handlers capture this, so the subscriptions are given up with the panel.
  _equipTapped = {};
  _panelTapped = {};
}

void PickerDetailsPanel::OnEquipButtonTapped() {
  // An empty slot or an item with no free copy can be on show, so such a tap is dropped here. Both
  // panel types raise the same event; the listener decides whether it means equip or clear.
  if (!_isEquippable || _assetRef.AssetGUID().empty()) return;
  EquipPressed.Raise(_assetRef, _referenceType);
}

void PickerDetailsPanel::OnPanelTapped() {
  Play(_audioManifest ? &_audioManifest->cancel : nullptr);
  // Fading out leaves the stored reference in place until the next DisplayDetails overwrites it.
  if (auto* fader = _fader.Get()) fader->FadeOut(false);
}

// Cards.

bool CardDetailPanel::CanDisplayType(std::type_index t) const {
  return t == std::type_index(typeid(RuneCard)) || t == std::type_index(typeid(Consumables::Consumable));
}

void CardDetailPanel::UpdateUI(const Engine::DataAsset* asset, bool isEquippable) {
  // Both accepted kinds are reached through IPlayableCard, so one cast serves them; with no asset
  // the view is handed a null card.
  const auto* card = dynamic_cast<const RuneCards::IPlayableCard*>(asset);
  if (auto* view = _cardViewProxy.Get()) view->SetCard(card);
  if (_type != BehaviorType::EQUIP) return;
  SetButtonText(_buttonText, !asset ? "Empty" : isEquippable ? "Equip" : "In Use");
}

// Allies.

bool CharacterDetailPanel::CanDisplayType(std::type_index t) const { return t == std::type_index(typeid(Character)); }

void CharacterDetailPanel::ShowNullObject() {
  if (auto* view = _cardView.Get()) view->ShowNullObject();
  SetButtonText(_buttonText, "Empty");
}

void CharacterDetailPanel::UpdateUI(const Engine::DataAsset* asset, bool isEquippable) {
  const auto* character = dynamic_cast<const Character*>(asset);
  if (!character) {
    ShowNullObject();
    return;
  }
  if (auto* view = _cardView.Get()) view->ShowCharacter(character);
  if (_type == BehaviorType::EQUIP) SetButtonText(_buttonText, isEquippable ? "Equip" : "In Use");
}

// Weapons and armor.

bool EquipmentDetailPanel::CanDisplayType(std::type_index t) const {
  return t == std::type_index(typeid(Weapon)) || t == std::type_index(typeid(Armor));
}

bool EquipmentDetailPanel::PlayerMeets(const Equipment& item) const {
  PlayerCharacter* player = _world ? _world->GetPlayerCharacter() : nullptr;
  // Without a player or an interpreter the requirement cannot be judged and counts as met, which
  // leaves the decision to the caller's flag.
  if (!player || !_attributeInterpreter) return true;
  Character::AssetReference ally = _editedLoadout ? _editedLoadout->ally : player->EquippedAlly();
  return MeetsEquipmentRequirement(item, *player, ally, *_attributeInterpreter);
}

bool EquipmentDetailPanel::ValidateIsEquippable(const Engine::DataAsset* asset, bool isEquippable) {
  const auto* item = dynamic_cast<const Equipment*>(asset);
  if (!item) return false;
  // Taking gear off needs no attributes: the current panel must clear gear the player no longer meets.
  if (_type == BehaviorType::CLEAR) return isEquippable;
  return isEquippable && PlayerMeets(*item);
}

void EquipmentDetailPanel::UpdateUI(const Engine::DataAsset* asset, bool isEquippable) {
  const auto* item = dynamic_cast<const Equipment*>(asset);
  if (auto* view = _cardView.Get()) view->SetCard(item);
  if (_type != BehaviorType::EQUIP) return;
  if (!item) {
    SetButtonText(_buttonText, "Empty");
  } else if (isEquippable) {
    // The flag merges two reasons for refusal, a missing free copy and a missed requirement, so
    // the requirement is tested again to pick the text. An item that fails both reads
    // "Insufficient", not "In Use".
    SetButtonText(_buttonText, "Equip");
  } else if (!PlayerMeets(*item)) {
    std::string_view glyph;
    switch (item->Discipline()) {
      case Equipment::Attribute::MIGHT: glyph = Glyphs::MIGHT_TINTED_GLYPH_TAG; break;
      case Equipment::Attribute::ARCANE: glyph = Glyphs::ARCANE_TINTED_GLYPH_TAG; break;
      case Equipment::Attribute::RUSE: glyph = Glyphs::RUSE_TINTED_GLYPH_TAG; break;
      case Equipment::Attribute::SKILL: glyph = Glyphs::SKILL_TINTED_GLYPH_TAG; break;
    }
    SetButtonText(_buttonText, "Insufficient " + std::string(glyph));
  } else {
    SetButtonText(_buttonText, "In Use");
  }
}

}  // namespace Vardune::Inventory::UI
