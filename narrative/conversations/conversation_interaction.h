#pragma once
// The one current waiter for the conversation screen's next tap, and the banner that views and
// handlers show over the conversation.
#include <string>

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
