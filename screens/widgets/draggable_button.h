/*
 * Turns the pointer's begin, drag, end and click calls into four events that other code subscribes
 * to, while the button follows the pointer. Awake has to run before the first drag, because it
 * fetches the rectangle that the drag handlers dereference without a check.
 */
#pragma once
// A button that can also be dragged around; a drag never counts as a press.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_events.h"

namespace Vardune::UI {

class DraggableButton final : public Engine::Component,
                              public Engine::UI::IBeginDragHandler,
                              public Engine::UI::IDragHandler,
                              public Engine::UI::IEndDragHandler,
                              public Engine::UI::IPointerClickHandler {
 public:
  Engine::Event<> OnDragStart;
  Engine::Event<> OnDragStay;
  Engine::Event<> OnDragStop;
  // Raised for a click whose event data is not marked as dragging.
  Engine::Event<> OnPressed;

  void OnBeginDrag(Engine::UI::PointerEventData& eventData) override;
  void OnDrag(Engine::UI::PointerEventData& eventData) override;
  void OnEndDrag(Engine::UI::PointerEventData& eventData) override;
  void OnPointerClick(Engine::UI::PointerEventData& eventData) override;

 protected:
  void Awake() override { _rectTransform = &Transform(); }

 private:
  Engine::RectTransform* _rectTransform = nullptr;
  // Pointer position minus button position, taken when a drag begins and left unchanged until the
  // next one begins.
  Engine::Vector2 _offset;
};

}  // namespace Vardune::UI
