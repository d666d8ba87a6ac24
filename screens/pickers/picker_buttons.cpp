/*
 * Shows one item of a picker: its picture, its name and a badge with its count. The asset arrives
 * as a general DataAsset, and dynamic_cast finds out whether it is a card, equipment or a
 * character. A click raises Pressed with the button itself.
 */
#include "screens/pickers/picker_buttons.h"

#include "engine/core/runtime.h"
#include "world/content/character.h"

namespace Vardune::Inventory::UI {

void CountBadge::SetCount(int count) {
  if (auto* t = _text.Get()) t->SetText(std::to_string(count));
}

void PickerButton::OnPointerClick(Engine::UI::PointerEventData&) { Pressed.Raise(*this); }

// The badge exists only while the count is above 1: a count of 3 creates it or updates it, and a
// following 1 destroys it.
void PickerButton::ShowCount(int count) {
  if (count > 1) {
    if (!_countBadge && _countBadgeTemplate) {
      Engine::SceneObject& badge = Engine::Instantiate(_countBadgeTemplate, Object());
      _countBadge = badge.GetComponent<CountBadge>();
    }
    if (auto* badge = _countBadge.Get()) badge->SetCount(count);
    return;
  }
  if (auto* badge = _countBadge.Get()) {
    if (auto* runtime = GetRuntime()) runtime->Destroy(badge->Object());
    // Cleared so that the next count above 1 creates a new badge.
    _countBadge = nullptr;
  }
}

void PickerButton::ShowName(const Engine::DataAsset* asset) {
  auto* text = _nameText.Get();
  if (!text) return;
  // Stays empty for a null asset or another type, which wipes the former name.
  std::string name;
  if (const auto* card = dynamic_cast<const RuneCards::IPlayableCard*>(asset)) name = card->DisplayName();
  else if (const auto* equipment = dynamic_cast<const Equipment*>(asset)) name = equipment->DisplayName();
  else if (const auto* character = dynamic_cast<const Character*>(asset)) name = character->Name();
  text->SetText(std::move(name));
}

void RuneCardPickerButton::UpdateUI(const Engine::DataAsset* asset, int) {
  const auto* card = dynamic_cast<const RuneCard*>(asset);
  // Anything but a RuneCard leaves the button as it was.
  if (!card) return;
  if (auto* image = _image.Get()) image->SetImage(card->Image());
  auto* frame = _frame.Get();
  if (!frame) return;
  int32_t might = card->MinimumMightLevel(), arcane = card->MinimumArcaneLevel(), ruse = card->MinimumRuseLevel();
  // The same rule as in PartyCardButton::SetCard, ties included; change both together, or a card's
  // colour will differ between the picker and the deck.
  if (might > arcane && might > ruse) {
    frame->SetSprite(_mightBG);
  } else if (arcane > ruse) {
    frame->SetSprite(_arcaneBG);
  } else {
    frame->SetSprite(_ruseBG);
  }
}

void SimplePickerButton::UpdateUI(const Engine::DataAsset* asset, int) {
  auto* image = _image.Get();
  if (!image) return;
  if (const auto* card = dynamic_cast<const RuneCards::IPlayableCard*>(asset)) {
    image->SetImage(card->Image());
  } else if (const auto* equipment = dynamic_cast<const Equipment*>(asset)) {
    image->SetImage(equipment->IconAsset());
  } else if (const auto* character = dynamic_cast<const Character*>(asset)) {
    image->SetImage(character->IconAsset());
  } else {
    // Null and other types still reach the loader, as an empty reference.
    image->SetImage(Engine::AssetReference());
  }
}

}  // namespace Vardune::Inventory::UI
