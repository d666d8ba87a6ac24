#pragma once
// A scroll view: a content rectangle moved inside a viewport by dragging (with inertia and an
// elastic or clamped edge) and by the wheel. Normalised positions run from 0 (left, bottom) to
// 1 (right, top). Put a RectMask on the viewport to clip the content.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_events.h"

namespace Engine::UI {

class ScrollView : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { UNRESTRICTED = 0, ELASTIC = 1, CLAMPED = 2 };

  // The moving rectangle, usually a child of the viewport.
  SceneObject* Content() const { return _content && !*_contentGone ? _content : nullptr; }
  void SetContent(SceneObject* content);
  // The visible window; this object unless set.
  SceneObject* Viewport() const { return _viewport && !*_viewportGone ? _viewport : nullptr; }
  void SetViewport(SceneObject* viewport);
  bool horizontal = true, vertical = true;
  MovementType movementType = MovementType::ELASTIC;
  float elasticity = 0.1f;  // seconds to settle back
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  float scrollSensitivity = 1;

  Vector2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vector2 p) {
    SetNormalizedPositionOnAxis(p.x, 0);
    SetNormalizedPositionOnAxis(p.y, 1);
  }
  float HorizontalNormalizedPosition() const { return NormalizedPositionOnAxis(0); }
  float VerticalNormalizedPosition() const { return NormalizedPositionOnAxis(1); }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 1); }
  Vector2 Velocity() const { return _velocity; }
  void SetVelocity(Vector2 v) { _velocity = v; }
  void StopMovement() { _velocity = {0, 0}; }
  bool IsDragging() const { return _dragging; }
  // Content and viewport rectangles in the viewport's space.
  Rect ContentBounds() const;
  Rect ViewBounds() const;

  Event<Vector2> ValueChanged;  // the normalised position

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

 protected:
  void LateUpdate() override;

 private:
  SceneObject& View() const;
  float NormalizedPositionOnAxis(int axis) const;
  void SetNormalizedPositionOnAxis(float value, int axis);
  // How far the content must move to be back in bounds, after moving by delta.
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentPosition(Vector2 anchored);
  Vector2 ToViewLocal(Vector2 world) const;
  void NotifyIfMoved();

  SceneObject* _content = nullptr;
  std::shared_ptr<const bool> _contentGone;
  SceneObject* _viewport = nullptr;
  std::shared_ptr<const bool> _viewportGone;
  bool _dragging = false;
  Vector2 _pointerStartLocal;
  Vector2 _contentStartPosition;
  Vector2 _velocity;
  Vector2 _prevPosition;
  Vector2 _lastNotified{-1e9f, -1e9f};
};

}  // namespace Engine::UI
