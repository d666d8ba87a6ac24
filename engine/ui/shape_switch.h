#pragma once
// Rearranges part of a screen by the shape of its canvas, so a screen drawn for a wide window
// can stack its parts in an upright one. The switch places its own rectangle from the placement
// given for the shape and tells the screen when the shape changes. Both happen inside the
// layout pass, so the first frame of a shape is already laid out for it.
#include <functional>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/layout.h"

namespace Engine {
class Scene;
struct RectTransform;
}

namespace Engine::UI {

struct RectPlacement {
  Vector2 anchorMin{0, 0}, anchorMax{1, 1};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{0, 0};
  void ApplyTo(RectTransform& t) const;
};

class CanvasScaler;

// True when the canvas the object stands on is taller than wide (as last laid out).
bool IsUprightCanvas(const SceneObject& object);

// The size in units of a canvas covering the screen with this scaler, from the screen the UI
// lays out on; none without a UI. For screens whose parts note their places while the scene
// loads (slides, animations), so must be arranged as they are built.
std::optional<Vector2> CanvasUnitsOnScreen(Scene& scene, const CanvasScaler& scaler);

// Not for a child of a layout group: the group places it.
class ShapeSwitch final : public Component, public ILayoutSelfController {
 public:
  std::optional<RectPlacement> wide, upright;
  // Called with true when the canvas turns upright and with false when it turns wide, and once
  // at the first layout. It may change layouts below the switch: the canvas is laid out again.
  std::function<void(bool upright)> ShapeChanged;

  bool IsUpright() const { return _upright.value_or(false); }
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override {}

 private:
  std::optional<bool> _upright;
};

}  // namespace Engine::UI
