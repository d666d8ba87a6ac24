/*
 * Shows or hides two arrows by how close a scroll view is to either end. Start subscribes to the
 * view's changes and updates once itself, so the arrows are right before the first scroll.
 */
#include "screens/widgets/scroll_arrows.h"

#include "engine/core/scene_object.h"

namespace Vardune::UI {

void ScrollArrows::Start() {
  if (auto* scroll = _scrollArea.Get())
    _valueChanged = scroll->ValueChanged.Subscribe([this](Engine::Vector2) { UpdateArrows(); });
  UpdateArrows();
}

void ScrollArrows::Show(const Engine::ComponentRef<Engine::UI::Image>& arrow, bool shown) {
  if (auto* image = arrow.Get()) image->Object().SetActive(shown);
}

void ScrollArrows::UpdateArrows() {
  auto* scroll = _scrollArea.Get();
  // The axis comes from the editor as a number, so a value outside the enum is possible and hides
  // both arrows.
  if (!scroll || !_scrollAreaTransform || !_contentTransform ||
      (_axis != Axis::HORIZONTAL && _axis != Axis::VERTICAL)) {
    Show(_lowArrow, false);
    Show(_highArrow, false);
    return;
  }
  bool vertical = _axis == Axis::VERTICAL;
  float position = vertical ? scroll->VerticalNormalizedPosition() : scroll->HorizontalNormalizedPosition();
  Engine::Vector2 window = _scrollAreaTransform->Transform().rect.Size();
  Engine::Vector2 content = _contentTransform->Transform().rect.Size();
  if ((vertical ? content.y < window.y : content.x < window.x)) {
    Show(_lowArrow, false);
    Show(_highArrow, false);
    return;
  }
  // The margin of 0.05 hides an arrow just before its end: at 0.03 only the high arrow shows, at
  // 0.5 both do.
  Show(_lowArrow, position > 0.05f);
  Show(_highArrow, position < 0.95f);
}

}  // namespace Vardune::UI
