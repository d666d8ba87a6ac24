/*
 * Sends a tap to the current handler and passes drags on as events with the same event data.
 */
#include "narrative/conversation_views/conversation_interaction_receiver.h"

namespace Vardune::Conversations::UI {

void ConversationInteractionReceiver::OnPointerClick(Engine::UI::PointerEventData& eventData) {
  // The release that ends a drag is not a tap.
  if (eventData.dragging) return;
  // The handler may clear or replace itself during this call, so nothing after it should rely on
  // _currentHandler. The pointer isn't owned; handlers withdraw before they are destroyed.
  if (_currentHandler) _currentHandler->HandleInteraction();
}

void ConversationInteractionReceiver::OnBeginDrag(Engine::UI::PointerEventData& eventData) {
  if (BeginDrag.HasSubscribers()) BeginDrag.Raise(eventData);
}

void ConversationInteractionReceiver::OnDrag(Engine::UI::PointerEventData& eventData) {
  if (Drag.HasSubscribers()) Drag.Raise(eventData);
}

void ConversationInteractionReceiver::OnEndDrag(Engine::UI::PointerEventData& eventData) {
  if (EndDrag.HasSubscribers()) EndDrag.Raise(eventData);
}

}  // namespace Vardune::Conversations::UI
