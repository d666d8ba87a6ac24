/*
 * Moves the button with the pointer and raises its events; each drag event is raised after the
 * offset or position is updated, so subscribers see the new state.
 */
#include "screens/widgets/draggable_button.h"

namespace Vardune::UI {

void DraggableButton::OnBeginDrag(Engine::UI::PointerEventData& e) {
  // Keeps the grabbed point under the pointer: grabbed at x 120 with the button at 100, the offset
  // is 20, and a pointer at 150 puts the button at 130.
  _offset = e.position - _rectTransform->Position().XY();
  OnDragStart.Raise();
}

void DraggableButton::OnDrag(Engine::UI::PointerEventData& e) {
  Engine::Vector2 p = e.position - _offset;
  _rectTransform->SetPosition({p.x, p.y, 0});
  OnDragStay.Raise();
}

void DraggableButton::OnEndDrag(Engine::UI::PointerEventData&) { OnDragStop.Raise(); }

void DraggableButton::OnPointerClick(Engine::UI::PointerEventData& e) {
  if (e.dragging) return;
  OnPressed.Raise();
}

}  // namespace Vardune::UI
