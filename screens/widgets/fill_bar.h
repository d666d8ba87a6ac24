#pragma once
// Bars that show a fraction: a rectangle that grows along one axis, or a radially filled image.
#include "engine/core/component.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace Vardune::UI {

class FillBar : public Engine::Component {
 public:
  void Inject(Engine::TweenManager& tweens) { _tweens = &tweens; }
  float GetFill() const { return _currentFill; }
  // Not clamped: 1.3 shows as 1.3.
  void SetFill(float t);
  // (value - min) / (max - min) clamped to 0..1; 0 when min equals max.
  void SetFill(int value, int min, int max);
  // From the current fill to target; the caller sets the ease and callbacks.
  Engine::TweenOf<float> DOFill(float target, float duration);

 protected:
  virtual void UpdateFill(float t) = 0;

 private:
  float _currentFill = 0;
  Engine::TweenManager* _tweens = nullptr;
};

// Also a layout controller: a fill set before the first layout (at injection) is sized again once
// the area has its real rectangle, so the bar never draws from a stale size.
class FillBarRect final : public FillBar, public Engine::UI::ILayoutController {
 public:
  void SetLayoutHorizontal() override { Refit(); }
  void SetLayoutVertical() override { Refit(); }
  // Editor-set.
  int _axis = 0;  // 0 horizontal, 1 vertical
  Engine::SceneObject* _fillAreaRect = nullptr;
  Engine::SceneObject* _fillRect = nullptr;

 protected:
  void UpdateFill(float t) override;

 private:
  void Refit();
};

class RadialFillBar final : public FillBar {
 public:
  Engine::ComponentRef<Engine::UI::Image> _fillImage;

 protected:
  void UpdateFill(float t) override;
};

}  // namespace Vardune::UI
