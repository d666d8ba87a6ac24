#pragma once
// Pointer events the UI delivers to components. A component takes an event by implementing the
// handler interface; the event goes to the nearest object, from the one hit up through its
// parents, that has an active and enabled component implementing it.
#include "engine/core/math.h"

namespace Engine {
class SceneObject;
}

namespace Engine::UI {

struct PointerEventData {
  int pointerId = 0;
  Vector2 position;       // world space: screen pixels, origin bottom left, y up
  Vector2 delta;          // movement since the last event
  Vector2 pressPosition;  // where the pointer went down
  Vector2 scrollDelta;    // wheel: positive y scrolls up
  bool dragging = false;  // a drag began and the pointer is still down (true during its click)
  bool eligibleForClick = false;
  SceneObject* pointerEnter = nullptr;  // the object hit now
  SceneObject* pointerPress = nullptr;  // the object that took the down
  SceneObject* pointerDrag = nullptr;   // the object that takes the drag
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
// Sent at the down to whatever would take a drag, so inertia can stop under the finger.
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& eventData) = 0;
};

}  // namespace Engine::UI
