/*
 * Moves a content rectangle inside a viewport in answer to drags, wheel input and normalised
 * positions set by code. Input handlers and LateUpdate work out a new anchored position and pass
 * it through SetContentPosition, which also refreshes the rectangle, so CalculateOffset can then
 * measure how far the content is out of bounds. Bounds are compared in the viewport's space, while
 * drag movement is converted to the space of the content's parent. A drag leaves its speed in
 * _velocity, and LateUpdate coasts or springs back with it once the drag has ended.
 */
#include "engine/ui/scroll_view.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/layout.h"

namespace Engine::UI {

namespace {
// Smallest axis-aligned box around the points; n must be at least 1, since the first point seeds
// both corners.
Rect Bounds(const Vector2* pts, int n) {
  Vector2 lo = pts[0], hi = pts[0];
  for (int i = 1; i < n; ++i) {
    lo = {std::min(lo.x, pts[i].x), std::min(lo.y, pts[i].y)};
    hi = {std::max(hi.x, pts[i].x), std::max(hi.y, pts[i].y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

void ScrollView::SetContent(SceneObject* content) {
  _content = content;
  // The flag is shared, so it can still be read after the object is destroyed; Content() then
  // yields null instead of a dangling pointer.
  _contentGone = content ? content->DestroyedFlag() : nullptr;
  // Without this, the jump from the former content's position would count as drag speed in the
  // next LateUpdate.
  if (content) _prevPosition = content->Transform().anchoredPosition;
}

void ScrollView::SetViewport(SceneObject* viewport) {
  _viewport = viewport;
  _viewportGone = viewport ? viewport->DestroyedFlag() : nullptr;
}

SceneObject& ScrollView::View() const {
  SceneObject* v = Viewport();
  return v ? *v : Object();
}

Vector2 ScrollView::ToViewLocal(Vector2 world) const { return View().Transform().localToWorld.Inverse().Apply(world); }

Rect ScrollView::ViewBounds() const { return View().Transform().rect; }

Rect ScrollView::ContentBounds() const {
  SceneObject* c = Content();
  if (!c) return {};
  Vector2 corners[4];
  c->Transform().GetWorldCorners(corners);
  Affine2 inv = View().Transform().localToWorld.Inverse();
  // All four corners are converted because a rotation between the two spaces can make any of them
  // the extreme one.
  for (auto& p : corners) p = inv.Apply(p);
  return Bounds(corners, 4);
}

float ScrollView::NormalizedPositionOnAxis(int axis) const {
  if (!Content()) return 0;
  Rect cb = ContentBounds(), vb = ViewBounds();
  float cmin = Axis(cb.Min(), axis), vmin = Axis(vb.Min(), axis);
  float csize = Axis(cb.Size(), axis), vsize = Axis(vb.Size(), axis);
  // Content that fits has no scroll range, and the division below could be by zero, so the result
  // is just one end or the other.
  if (csize <= vsize) return vmin > cmin ? 1.0f : 0.0f;
  return (vmin - cmin) / (csize - vsize);
}

void ScrollView::SetNormalizedPositionOnAxis(float value, int axis) {
  SceneObject* c = Content();
  if (!c || !std::isfinite(value)) return;
  Rect cb = ContentBounds(), vb = ViewBounds();
  float csize = Axis(cb.Size(), axis), vsize = Axis(vb.Size(), axis);
  float cmin = Axis(cb.Min(), axis), vmin = Axis(vb.Min(), axis);
  // With content 300 high, a view 100 high and value 0.25, the content's lower edge goes 50 below
  // the view's.
  float target = vmin - value * (csize - vsize);
  float delta = target - cmin;
  if (std::fabs(delta) < 1e-4f) return;
  Vector2 local{0, 0};
  Axis(local, axis) = delta;
  // The move in the viewport's space, as a move in the content's parent's space.
  Vector2 world = View().Transform().localToWorld.ApplyVector(local);
  Vector2 inParent = c->Transform().parentToWorld.Inverse().ApplyVector(world);
  SetContentPosition(c->Transform().anchoredPosition + inParent);
  // Keeps a jump made by code out of the drag speed that LateUpdate measures.
  _prevPosition = c->Transform().anchoredPosition;
  NotifyIfMoved();
}

void ScrollView::SetContentPosition(Vector2 anchored) {
  SceneObject* c = Content();
  if (!c) return;
  // An axis that is switched off keeps its current coordinate, whatever the caller asks for.
  if (!horizontal) anchored.x = c->Transform().anchoredPosition.x;
  if (!vertical) anchored.y = c->Transform().anchoredPosition.y;
  if (anchored == c->Transform().anchoredPosition) return;
  c->Transform().anchoredPosition = anchored;
  // Callers read ContentBounds right after a move, so the rectangle can't wait for the next layout
  // pass.
  Layout::ComputeRect(*c);
  if (Runtime* rt = GetRuntime()) rt->MarkDirty();
}

Vector2 ScrollView::CalculateOffset(Vector2 delta) const {
  Vector2 offset{0, 0};
  if (movementType == MovementType::UNRESTRICTED || !Content()) return offset;
  Rect cb = ContentBounds(), vb = ViewBounds();
  for (int axis = 0; axis < 2; ++axis) {
    if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
    float cmin = Axis(cb.Min(), axis) + Axis(delta, axis);
    float cmax = cmin + Axis(cb.Size(), axis);
    float vmin = Axis(vb.Min(), axis), vmax = vmin + Axis(vb.Size(), axis);
    // Content smaller than the view keeps to the view's top (or left) edge.
    if (cmax - cmin <= vmax - vmin) {
      Axis(offset, axis) = axis == 1 ? vmax - cmax : vmin - cmin;
    } else if (cmin > vmin) {
      // A view from 0 to 100 with content from 20 to 320 gives -20, which closes the gap at the
      // low edge.
      Axis(offset, axis) = vmin - cmin;
    } else if (cmax < vmax) {
      Axis(offset, axis) = vmax - cmax;
    }
  }
  return offset;
}

void ScrollView::OnInitializePotentialDrag(PointerEventData&) { _velocity = {0, 0}; }

void ScrollView::OnBeginDrag(PointerEventData& e) {
  if (!Content() || !IsActiveAndEnabled()) return;
  // From where the finger went down, so the content stays under it past the drag threshold.
  _pointerStartLocal = ToViewLocal(e.pressPosition);
  _contentStartPosition = Content()->Transform().anchoredPosition;
  _dragging = true;
}

void ScrollView::OnDrag(PointerEventData& e) {
  SceneObject* c = Content();
  if (!_dragging || !c) return;
  Vector2 deltaView = ToViewLocal(e.position) - _pointerStartLocal;
  Vector2 world = View().Transform().localToWorld.ApplyVector(deltaView);
  Vector2 delta = c->Transform().parentToWorld.Inverse().ApplyVector(world);
  // Taken from the position at the start of the drag, not the last one, so the damping below
  // doesn't build up from event to event.
  Vector2 position = _contentStartPosition + delta;
  SetContentPosition(position);
  Vector2 offset = CalculateOffset({0, 0});
  if (offset.x != 0 || offset.y != 0) {
    Vector2 p = c->Transform().anchoredPosition;
    if (movementType == MovementType::CLAMPED) {
      p += offset;
    } else if (movementType == MovementType::ELASTIC) {
      // Rubber band: the further out, the less the content follows.
      Rect vb = ViewBounds();
      for (int axis = 0; axis < 2; ++axis) {
        float o = Axis(offset, axis);
        if (o == 0) continue;
        float size = std::max(Axis(vb.Size(), axis), 1.0f);
        float over = -o;
        // Being 100 out in a view of 400 gives about 48, and the result stays below the view's
        // size however far the pointer goes. Adding o first brings the content to the edge, then
        // damped lets it out again by the smaller amount.
        float damped = (1 - 1 / (std::fabs(over) * 0.55f / size + 1)) * size * (over < 0 ? -1.0f : 1.0f);
        Axis(p, axis) += o + damped;
      }
    }
    SetContentPosition(p);
  }
  NotifyIfMoved();
}

void ScrollView::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollView::OnScroll(PointerEventData& e) {
  SceneObject* c = Content();
  if (!c || !IsActiveAndEnabled()) return;
  Vector2 d = e.scrollDelta;
  d.y = -d.y;  // wheel up shows what is above
  if (vertical && !horizontal) {
    // A view that scrolls one way follows the stronger wheel axis, so a sideways wheel still moves
    // a vertical list.
    if (std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
    d.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
    d.y = 0;
  }
  Vector2 p = c->Transform().anchoredPosition + d * (scrollSensitivity * 20.0f);
  SetContentPosition(p);
  // Elastic content may overshoot here; LateUpdate pulls it back.
  if (movementType == MovementType::CLAMPED) SetContentPosition(c->Transform().anchoredPosition + CalculateOffset({0, 0}));
  _velocity = {0, 0};
  _prevPosition = c->Transform().anchoredPosition;
  NotifyIfMoved();
}

void ScrollView::LateUpdate() {
  SceneObject* c = Content();
  Runtime* rt = GetRuntime();
  if (!c || !rt) return;
  float dt = rt->GetClock().DeltaTime();
  // The drag speed below divides by dt.
  if (dt <= 0) return;
  Vector2 offset = CalculateOffset({0, 0});
  Vector2 position = c->Transform().anchoredPosition;
  if (!_dragging && (offset.x != 0 || offset.y != 0 || _velocity.x != 0 || _velocity.y != 0)) {
    for (int axis = 0; axis < 2; ++axis) {
      float o = Axis(offset, axis);
      if (movementType == MovementType::ELASTIC && o != 0) {
        // The share of the gap closed depends on elapsed time, not on frame count: elasticity 0.1
        // and a 0.016 s frame close about 47%.
        float k = 1 - std::exp(-dt / std::max(elasticity * 0.25f, 1e-3f));
        float step = o * k;
        if (std::fabs(o - step) < 0.5f) step = o;  // settle exactly on the edge
        Axis(position, axis) += step;
        Axis(_velocity, axis) = 0;
      } else if (inertia) {
        // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a speed
        // of 1000 is 135 after one second.
        Axis(_velocity, axis) *= std::pow(decelerationRate, dt);
        if (std::fabs(Axis(_velocity, axis)) < 1) Axis(_velocity, axis) = 0;
        Axis(position, axis) += Axis(_velocity, axis) * dt;
      } else {
        Axis(_velocity, axis) = 0;
      }
    }
    SetContentPosition(position);
    if (movementType == MovementType::CLAMPED) {
      Vector2 o = CalculateOffset({0, 0});
      if (o.x != 0 || o.y != 0) {
        SetContentPosition(c->Transform().anchoredPosition + o);
        // Only the axis that hit an edge stops; the other goes on coasting.
        if (o.x != 0) _velocity.x = 0;
        if (o.y != 0) _velocity.y = 0;
      }
    }
  }
  if (_dragging && inertia) {
    Vector2 v = (c->Transform().anchoredPosition - _prevPosition) / dt;
    // Blending over several frames keeps one uneven frame from deciding the speed at release.
    _velocity = Mathf::Lerp(_velocity, v, dt * 10);
  }
  _prevPosition = c->Transform().anchoredPosition;
  NotifyIfMoved();
}

void ScrollView::NotifyIfMoved() {
  SceneObject* c = Content();
  if (!c) return;
  Vector2 p = c->Transform().anchoredPosition;
  if (p == _lastNotified) return;
  // Stored before raising, so a handler that calls back into this view isn't notified again for
  // the same position.
  _lastNotified = p;
  ValueChanged.Raise(NormalizedPosition());
}

}  // namespace Engine::UI
