#pragma once
// The game's tap component, and the per-screen lock that lets only the first navigation tap of a
// screen through: once locked, the screen takes no further taps until it is replaced.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/di/container.h"
#include "engine/ui/pointer_events.h"

namespace Vardune::UI {

class TapReceiver final : public Engine::Component,
                          public Engine::UI::IPointerDownHandler,
                          public Engine::UI::IPointerUpHandler,
                          public Engine::UI::IPointerClickHandler {
 public:
  // One per screen scene; nothing ever unlocks it.
  class InteractionContext {
   public:
    bool isDisabled = false;
  };

  // Editor-set.
  bool disableContextOnDown = false;
  bool disableContextOnClick = false;

  Engine::Event<> PointerDown;
  Engine::Event<> PointerUp;
  Engine::Event<> PointerClick;

  // The context is optional: without one nothing is gated.
  void Inject(InteractionContext* context) { _context = context; }
  bool IsHeld() const { return _isHeld; }

  void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
  void OnPointerUp(Engine::UI::PointerEventData& eventData) override;
  void OnPointerClick(Engine::UI::PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetIsHeld() { _isHeld = true; }
  void SetIsNotHeld() { _isHeld = false; }
  bool IsLocked() const { return _context && _context->isDisabled; }

  InteractionContext* _context = nullptr;
  bool _isHeld = false;
  Engine::Subscription _heldSubscription;
  Engine::Subscription _notHeldSubscription;
};

// Binds the screen's own interaction context in the context it runs in.
class InteractionContextInstaller {
 public:
  static void InstallBindings(Engine::DiContainer& container) {
    container.Bind<TapReceiver::InteractionContext>().AsSingle();
  }
};

}  // namespace Vardune::UI
