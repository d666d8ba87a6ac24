#pragma once
// A banner over the conversation that waits for the next tap on the screen.
#include <functional>
#include <string>

#include "engine/di/deps.h"
#include "narrative/conversations/conversation_event_handler.h"

namespace Vardune::Conversations::UI {

class IConversationNotificationPanel {
 public:
  virtual ~IConversationNotificationPanel() = default;
  virtual void ShowWithMessage(bool positive, const std::string& message) = 0;
  virtual void Hide() = 0;
};

// The one current waiter for a tap on the conversation screen (a tap that is not a drag).
class IInteractionHandler {
 public:
  virtual ~IInteractionHandler() = default;
  virtual void HandleInteraction() = 0;
};

class IConversationInteractionReceiver {
 public:
  virtual ~IConversationInteractionReceiver() = default;
  virtual IInteractionHandler* CurrentHandler() const = 0;
  virtual void SetCurrentHandler(IInteractionHandler* handler) = 0;
};

}  // namespace Vardune::Conversations::UI

namespace Vardune::Conversations::Nodes {

class NotificationNode : public LinkedSpeechNode<NotificationNode> {
 public:
  std::string message;
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Notification"; }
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
  UI::IConversationInteractionReceiver* _interaction;
  UI::IConversationNotificationPanel* _view;
  std::function<void()> _onInteraction;
};

}  // namespace Vardune::Conversations::EventHandlers
