#pragma once
// What the conversation engine asks of the navigation hub: leave the conversation screen, or
// open another conversation. The hub implements it.
#include "narrative/conversations/conversation.h"

namespace Vardune::Conversations {

class IConversationNavigation {
 public:
  virtual ~IConversationNavigation() = default;
  virtual void OpenConversation(const Conversation::AssetReference& conversation,
                                const Character::AssetReference& conversant, bool delayBeforeStarting) = 0;
  virtual void ExitConversation() = 0;
};

}  // namespace Vardune::Conversations
