#pragma once
// Placement of a scene object in its parent's rectangle. The UI layout computes the rect and the
// world matrix from these values; the renderer draws with the resulting world corners.
// World space is screen pixels with the origin at the bottom left and y up.
#include "engine/core/math.h"

namespace Engine {

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  constexpr Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine2 Inverse() const {
    float det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  static Affine2 Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2 TRS(Vector2 t, float degrees, Vector2 s) {
    float r = degrees * 3.14159265358979f / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
};

struct RectTransform {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};
  Vector3 localScale{1, 1, 1};
  float localRotation = 0;  // degrees about the view axis, counter-clockwise

  // Filled by the layout pass (or an immediate rebuild): the rectangle in the object's own
  // space (origin at the pivot), the map from it to world space, and what positions rely on.
  Rect rect{-50, -50, 100, 100};
  Affine2 localToWorld;
  Affine2 parentToWorld;
  Vector2 anchorReference;  // the pivot's place in the parent before anchoredPosition

  // Stretch to fill the parent with no offsets.
  void Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
  }

  // Edges relative to the anchors: lower-left and upper-right corners.
  Vector2 OffsetMin() const { return anchoredPosition - sizeDelta.Scale(pivot); }
  Vector2 OffsetMax() const { return anchoredPosition + sizeDelta.Scale(Vector2{1 - pivot.x, 1 - pivot.y}); }
  void SetOffsetMin(Vector2 v) {
    Vector2 delta = v - OffsetMin();
    sizeDelta -= delta;
    anchoredPosition += delta.Scale(Vector2{1 - pivot.x, 1 - pivot.y});
  }
  void SetOffsetMax(Vector2 v) {
    Vector2 delta = v - OffsetMax();
    sizeDelta += delta;
    anchoredPosition += delta.Scale(pivot);
  }

  // World position of the pivot as of the last layout; setting it moves anchoredPosition.
  Vector3 Position() const { return {localToWorld.tx, localToWorld.ty, 0}; }
  void SetPosition(Vector3 world) {
    Vector2 local = parentToWorld.Inverse().Apply(world.XY());
    anchoredPosition = local - anchorReference;
    localToWorld.tx = world.x;
    localToWorld.ty = world.y;
  }
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector2 out[4]) const {
    out[0] = localToWorld.Apply({rect.x, rect.y});
    out[1] = localToWorld.Apply({rect.x, rect.YMax()});
    out[2] = localToWorld.Apply({rect.XMax(), rect.YMax()});
    out[3] = localToWorld.Apply({rect.XMax(), rect.y});
  }
  void SetSizeWithCurrentAnchors(int axis, float size) {
    float current = axis == 0 ? rect.width : rect.height;
    (axis == 0 ? sizeDelta.x : sizeDelta.y) += size - current;
    (axis == 0 ? rect.width : rect.height) = size;
  }
};

}  // namespace Engine
