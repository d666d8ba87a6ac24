#pragma once
// The full-screen catcher of the conversation's taps and drags. The next tap goes to the one
// current handler (the view that waits for the player); drags go to whoever listens.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/pointer_events.h"
#include "narrative/conversations/conversation_interaction.h"

namespace Vardune::Conversations::UI {

class ConversationInteractionReceiver final : public Engine::Component,
                                              public Engine::UI::IPointerClickHandler,
                                              public Engine::UI::IBeginDragHandler,
                                              public Engine::UI::IDragHandler,
                                              public Engine::UI::IEndDragHandler,
                                              public IConversationInteractionReceiver {
 public:
  // The views and the notification node's handler share one protocol.
  using IInteractionHandler = UI::IInteractionHandler;

  Engine::Event<Engine::UI::PointerEventData&> BeginDrag;
  Engine::Event<Engine::UI::PointerEventData&> Drag;
  Engine::Event<Engine::UI::PointerEventData&> EndDrag;

  // None clears it. The receiver itself never clears the handler.
  void SetCurrentHandler(IInteractionHandler* handler) override { _currentHandler = handler; }
  IInteractionHandler* CurrentHandler() const override { return _currentHandler; }

  void OnPointerClick(Engine::UI::PointerEventData& eventData) override;
  void OnBeginDrag(Engine::UI::PointerEventData& eventData) override;
  void OnDrag(Engine::UI::PointerEventData& eventData) override;
  void OnEndDrag(Engine::UI::PointerEventData& eventData) override;

 private:
  IInteractionHandler* _currentHandler = nullptr;
};

}  // namespace Vardune::Conversations::UI
