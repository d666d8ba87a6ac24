#include "engine/ui/shape_switch.h"

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/di/container.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace Engine::UI {

namespace {

SceneObject& Top(SceneObject& object) {
  SceneObject* top = &object;
  while (top->Parent()) top = top->Parent();
  return *top;
}

}  // namespace

void RectPlacement::ApplyTo(RectTransform& t) const {
  t.anchorMin = anchorMin;
  t.anchorMax = anchorMax;
  t.pivot = pivot;
  t.anchoredPosition = anchoredPosition;
  t.sizeDelta = sizeDelta;
}

bool IsUprightCanvas(const SceneObject& object) {
  const SceneObject* top = &object;
  while (top->Parent()) top = top->Parent();
  const Rect& r = top->Transform().rect;
  return r.height > r.width;
}

std::optional<Vector2> CanvasUnitsOnScreen(Scene& scene, const CanvasScaler& scaler) {
  auto* ui = scene.GetRuntime().ProjectContext().TryResolve<UiSystem>();
  if (!ui) return std::nullopt;
  float w = static_cast<float>(ui->GetScreen().Width()), h = static_cast<float>(ui->GetScreen().Height());
  float scale = scaler.ComputeScale(w, h);
  if (!(scale > 0)) return std::nullopt;
  return Vector2{w / scale, h / scale};
}

void ShapeSwitch::SetLayoutHorizontal() {
  bool upright = IsUprightCanvas(Object());
  if (_upright == upright) return;
  _upright = upright;
  if (const auto& placement = upright ? this->upright : wide) placement->ApplyTo(Object().Transform());
  if (ShapeChanged) ShapeChanged(upright);
  // The sizes this pass gathered below the switch were for the old arrangement. The canvas keeps
  // its own rectangle; this switch does not fire again, the shape being the same.
  Layout::Run(Top(Object()), false);
}

}  // namespace Engine::UI
