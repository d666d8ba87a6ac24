/*
 * Shows a node's message in the notification panel, registers the handler with the interaction
 * receiver and stores how to go on. The next interaction unregisters the handler, hides the panel
 * and moves the node on. If the panel or the receiver is missing, the node progresses at once.
 */
#pragma once
// A banner over the conversation that waits for the next tap on the screen.
#include <functional>
#include <string>

#include "engine/di/deps.h"
#include "narrative/conversations/conversation_event_handler.h"
#include "narrative/conversations/conversation_interaction.h"

namespace Vardune::Conversations::Nodes {

class NotificationNode : public LinkedSpeechNode<NotificationNode> {
 public:
  std::string message;
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Notification"; }
  bool AlwaysWaits() const override { return true; }
};

}  // namespace Vardune::Conversations::Nodes

namespace Vardune::Conversations::EventHandlers {

class NotificationNodeHandler : public ConversationEventHandler<Nodes::NotificationNode>,
                                public UI::IInteractionHandler {
 public:
  using Dependencies = Engine::Deps<UI::IConversationInteractionReceiver*, UI::IConversationNotificationPanel*>;
  NotificationNodeHandler(UI::IConversationInteractionReceiver* interaction, UI::IConversationNotificationPanel* view)
      : _interaction(interaction), _view(view) {}

  void HandleInteraction() override;

 protected:
  void HandleEventNode_Impl(Nodes::NotificationNode& node) override;

 private:
  // This pointer and the view may be null; both are checked before use.
  UI::IConversationInteractionReceiver* _interaction;
  UI::IConversationNotificationPanel* _view;
  // Empty while no notification is waiting, in which case HandleInteraction does nothing.
  std::function<void()> _onInteraction;
};

}  // namespace Vardune::Conversations::EventHandlers
