#pragma once
// The banner that slides across the table when the player's card failed its attribute test.
#include "engine/core/component.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"

namespace Vardune::Battles::UI {

class CardFailurePanel final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::Canvas> _canvas;
  float _slideInOutDuration = 0.2f;
  float _displayDuration = 1;

  void Inject(Engine::TweenManager& tweens) { _tweens = &tweens; }
  // Slides in from the mirrored side, holds, slides out past the parent's far edge.
  Engine::Sequence GetDisplaySequence();

 protected:
  void Awake() override;

 private:
  Engine::TweenManager* _tweens = nullptr;
  Engine::Vector2 _anchoredPosition;
};

}  // namespace Vardune::Battles::UI
