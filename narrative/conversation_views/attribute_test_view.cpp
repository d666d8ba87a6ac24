/*
 * Shows the outcome of an attribute test and holds the conversation until the player taps.
 * ShowMessage fills the texts and the badge, raises the banner and registers the view for the next
 * tap; HandleInteraction undoes the last two and runs the stored callback.
 */
#include "narrative/conversation_views/attribute_test_view.h"

#include "engine/core/scene_object.h"

namespace Vardune::Conversations::UI {

std::string AttributeTestView::BannerPrefix(Attribute attribute) {
  switch (attribute) {
    case Attribute::MIGHT: return "Might Test ";
    case Attribute::RUSE: return "Ruse Test ";
    case Attribute::ARCANE: return "Arcane Test ";
    case Attribute::SKILL: return "Skill Test ";
  }
  return {};
}

void AttributeTestView::ShowMessage(bool passed, const std::string& message, int32_t rangeFloor, int32_t rangeCeil,
                                    Attribute attribute, std::function<void()> onComplete) {
  if (auto* label = _message.Get()) label->SetText(message);
  _onComplete = std::move(onComplete);
  // A floor of 3 and a ceiling of 7 read "3-7".
  if (auto* range = _attributeRangeText.Get()) range->SetText(std::to_string(rangeFloor) + "-" + std::to_string(rangeCeil));

  // A value outside the enumeration leaves an empty, transparent badge.
  std::shared_ptr<const Engine::Sprite> sprite;
  Engine::Color fill = Engine::Color::Clear();
  switch (attribute) {
    case Attribute::MIGHT: sprite = _mightSprite; fill = _mightFillColor; break;
    case Attribute::RUSE: sprite = _ruseSprite; fill = _ruseFillColor; break;
    case Attribute::ARCANE: sprite = _arcaneSprite; fill = _arcaneFillColor; break;
    case Attribute::SKILL: sprite = _skillSprite; fill = _skillFillColor; break;
  }
  if (auto* image = _attributeImage.Get()) image->SetSprite(std::move(sprite));
  if (auto* image = _attributeFill.Get()) image->SetColor(fill);

  std::string prefix = BannerPrefix(attribute);
  // The result picks both the last word and the panel's look: a failed MIGHT test gives "Might
  // Test Failed" in the negative style.
  if (_notification && !prefix.empty()) _notification->ShowWithMessage(passed, prefix + (passed ? "Passed" : "Failed"));
  if (_interaction) _interaction->SetCurrentHandler(this);
}

void AttributeTestView::HandleInteraction() {
  // The check leaves a handler that another view has set meanwhile in place. Clearing comes before
  // the callback, so a handler registered by the callback isn't wiped.
  if (_interaction && _interaction->CurrentHandler() == this) _interaction->SetCurrentHandler(nullptr);
  if (_notification) _notification->Hide();
  // Kept, as the handler is cleared: a copy, since the callback may end this view's scene.
  auto callback = _onComplete;
  if (callback) callback();
}

void AttributeTestView::OnDestroy() {
  // A view destroyed before its tap must withdraw, as the receiver keeps a plain pointer to it.
  if (_interaction && _interaction->CurrentHandler() == this) _interaction->SetCurrentHandler(nullptr);
}

}  // namespace Vardune::Conversations::UI
