#pragma once
// Placement of a scene object in its parent's rectangle. The UI layout computes rect from
// these values; the renderer draws with the resulting world corners.
#include "engine/core/math.h"

namespace Engine {

struct RectTransform {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};
  Vector3 localScale{1, 1, 1};
  float localRotation = 0;  // degrees about the view axis

  // Stretch to fill the parent with no offsets.
  void Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
  }
};

}  // namespace Engine
