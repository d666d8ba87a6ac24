/*
 * Stores a fill fraction and passes it to the concrete bar, which sizes a rectangle or fills an
 * image. Both SetFill forms and each tween step go through the float SetFill, so GetFill matches
 * what was last drawn.
 */
#include "screens/widgets/fill_bar.h"

#include <algorithm>
#include <cassert>

#include "engine/core/scene_object.h"

namespace Vardune::UI {

void FillBar::SetFill(float t) {
  // Stored before drawing, so that Refit can later apply the same fraction to a new area size.
  _currentFill = t;
  UpdateFill(t);
}

void FillBar::SetFill(int value, int min, int max) {
  if (min == max) {
    SetFill(0.0f);
    return;
  }
  // Doubles avoid integer division and an overflow of max - min. A value of 30 in 20..60 gives
  // 0.25; a reversed range works too, as 2 from 10 to 0 gives 0.8.
  double t = (static_cast<double>(value) - min) / (static_cast<double>(max) - min);
  SetFill(static_cast<float>(std::clamp(t, 0.0, 1.0)));
}

Engine::TweenOf<float> FillBar::DOFill(float target, float duration) {
  assert(_tweens && "a fill bar tweens through the injected tween manager");
  // The tween may outlive the bar, so both lambdas check the shared flag before they touch this.
  // Inject must have run before this method.
  auto gone = DestroyedFlag();
  auto t = _tweens->To<float>([this, gone] { return *gone ? 0.0f : GetFill(); },
                              [this, gone](float v) {
                                if (!*gone) SetFill(v);
                              },
                              target, duration);
  // Ties the tween to this bar, so that killing by target can find it.
  t.SetTarget(this);
  return t;
}

void FillBarRect::UpdateFill(float t) {
  if (!_fillAreaRect || !_fillRect) return;
  const Engine::Rect& area = _fillAreaRect->Transform().rect;
  // An area 200 wide at 0.25 gives a fill 50 wide. An axis other than 0 counts as vertical, and a
  // fraction above 1 reaches past the area.
  _fillRect->Transform().SetSizeWithCurrentAnchors(_axis, (_axis == 0 ? area.width : area.height) * t);
}

void FillBarRect::Refit() {
  if (!_fillAreaRect || !_fillRect) return;
  // The area is computed before the fill, whose size derives from it. UpdateFill comes last,
  // because it replaces the fill's freshly computed size along the axis.
  if (_fillAreaRect != &Object()) Engine::UI::Layout::ComputeRect(*_fillAreaRect);
  Engine::UI::Layout::ComputeRect(*_fillRect);
  UpdateFill(GetFill());
}

void RadialFillBar::UpdateFill(float t) {
  if (auto* image = _fillImage.Get()) image->SetFillAmount(t);
}

}  // namespace Vardune::UI
