/*
 * Builds the tween sequence that enables the banner's canvas, slides the banner in, holds it,
 * slides it out and disables the canvas again, measured from the position Awake recorded.
 */
#include "battles/ui/card_failure_panel.h"

#include "engine/core/scene_object.h"
#include "engine/ui/ui_tweens.h"

namespace Vardune::Battles::UI {

using namespace Engine;

void CardFailurePanel::Awake() {
  _anchoredPosition = Transform().anchoredPosition;
  if (auto* canvas = _canvas.Get()) canvas->SetEnabled(false);
}

Sequence CardFailurePanel::GetDisplaySequence() {
  Sequence s = _tweens->CreateSequence();
  // Reading the position from Awake keeps repeated plays on the same spot, wherever the last one
  // ended. With x 100 and a parent 800 wide, the exit ends at -700.
  const float x = _anchoredPosition.x;
  SceneObject* parent = Object().Parent();
  const float parentWidth = parent ? parent->Transform().rect.width : 0;
  ComponentRef<Engine::UI::Canvas> canvas = _canvas;
  s.AppendCallback([canvas] {
    if (auto* c = canvas.Get()) c->SetEnabled(true);
  });
  s.Append(Engine::UI::DOAnchorPosX(*_tweens, Object(), x, _slideInOutDuration).From(-x));
  s.AppendInterval(_displayDuration);
  s.Append(Engine::UI::DOAnchorPosX(*_tweens, Object(), x - parentWidth, _slideInOutDuration));
  s.AppendCallback([canvas] {
    if (auto* c = canvas.Get()) c->SetEnabled(false);
  });
  return s;
}

}  // namespace Vardune::Battles::UI
