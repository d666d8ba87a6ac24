/*
 * Turns the engine's pointer callbacks into events that other code subscribes to, dropping them
 * while the receiver is locked. It listens to its own down and up events to keep its held state,
 * so that state follows only what was really raised.
 */
#include "screens/framework/tap_receiver.h"

namespace Vardune::UI {

void TapReceiver::Awake() {
  _heldSubscription = PointerDown.Subscribe([this] { SetIsHeld(); });
  _notHeldSubscription = PointerUp.Subscribe([this] { SetIsNotHeld(); });
}

// Both callbacks capture this, so they are dropped before the object goes away.
void TapReceiver::OnDestroy() {
  _heldSubscription.Reset();
  _notHeldSubscription.Reset();
}

// The lock is tested before raising, so the tap that locks is still delivered.
void TapReceiver::OnPointerDown(Engine::UI::PointerEventData&) {
  if (IsLocked()) return;
  // Set before the event is raised, so subscribers already find the context disabled.
  if (_context && disableContextOnDown) _context->isDisabled = true;
  if (PointerDown.HasSubscribers()) PointerDown.Raise();
}

void TapReceiver::OnPointerClick(Engine::UI::PointerEventData&) {
  if (IsLocked()) return;
  if (_context && disableContextOnClick) _context->isDisabled = true;
  if (PointerClick.HasSubscribers()) PointerClick.Raise();
}

void TapReceiver::OnPointerUp(Engine::UI::PointerEventData&) {
  if (IsLocked()) return;
  if (PointerUp.HasSubscribers()) PointerUp.Raise();
}

}  // namespace Vardune::UI
