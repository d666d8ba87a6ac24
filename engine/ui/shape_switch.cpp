#include "engine/ui/shape_switch.h"

#include "engine/core/scene_object.h"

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
