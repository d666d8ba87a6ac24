#pragma once
// One slot for the conversation to open after the next battle that names none of its own; a
// new entry replaces the old. Saved with the game.
#include <optional>
#include <utility>

#include "narrative/conversations/conversation.h"

namespace Vardune::Conversations {

class PostBattleConversationQueue {
 public:
  void EnqueueConversation(const Conversation::AssetReference& conversation, const Character::AssetReference& conversant);
  // Empties the slot when it holds a conversation with the same asset GUID.
  void DequeueConversation(const Conversation::AssetReference& conversation);
  bool HasQueuedConversation() const;
  // Reading does not empty the slot.
  std::pair<std::optional<Conversation::AssetReference>, std::optional<Character::AssetReference>>
  GetQueuedConversationAndConversant() const {
    return {_queuedConversation, _queuedConversant};
  }

 private:
  std::optional<Conversation::AssetReference> _queuedConversation;
  std::optional<Character::AssetReference> _queuedConversant;
};

}  // namespace Vardune::Conversations
