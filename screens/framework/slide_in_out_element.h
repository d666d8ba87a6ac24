#pragma once
// An edge element of a screen (menu bar, status panel, button) that slides in from one side
// and out to it again.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

namespace Vardune::UI {

// An element's size along axis (0 x, 1 y). Screens activate before their first layout, so this
// follows the anchors up to the nearest fixed-size ancestor instead of trusting the last layout.
float ElementSize(const Engine::SceneObject& object, int axis);

class SlideInOutElement final : public Engine::Component {
 public:
  enum class Direction : int32_t { LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3 };

  // Editor-set.
  Direction _direction = Direction::LEFT;
  float _preDelayIn = 0;
  float _durationIn = 0.2f;
  float _postDelayIn = 0;
  Engine::Ease _easeIn = Engine::Ease::OUT_QUAD;
  float _preDelayOut = 0;
  float _durationOut = 0.2f;
  float _postDelayOut = 0;
  Engine::Ease _easeOut = Engine::Ease::OUT_QUAD;

  void Inject(Engine::TweenManager& tweens) { _tweens = &tweens; }
  // The element is put at its offset position at once, so it stays out of view meanwhile.
  Engine::Sequence TransitionIn();
  Engine::Sequence TransitionOut();

 private:
  bool Horizontal() const { return _direction == Direction::LEFT || _direction == Direction::RIGHT; }
  float OffsetValue() const;
  Engine::TweenManager& Tweens();

  Engine::TweenManager* _tweens = nullptr;
};

}  // namespace Vardune::UI
