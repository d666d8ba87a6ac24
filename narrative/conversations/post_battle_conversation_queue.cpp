/*
 * Sets and clears the conversation and its conversant together, so neither is left over from an
 * earlier entry.
 */
#include "narrative/conversations/post_battle_conversation_queue.h"

namespace Vardune::Conversations {

void PostBattleConversationQueue::EnqueueConversation(const Conversation::AssetReference& conversation,
                                                      const Character::AssetReference& conversant) {
  _queuedConversation = conversation;
  _queuedConversant = conversant;
}

void PostBattleConversationQueue::DequeueConversation(const Conversation::AssetReference& conversation) {
  // The check for a queued conversation comes first because the optional must hold a value before
  // it is dereferenced.
  if (!HasQueuedConversation() || _queuedConversation->AssetGUID() != conversation.AssetGUID()) return;
  _queuedConversation.reset();
  _queuedConversant.reset();
}

bool PostBattleConversationQueue::HasQueuedConversation() const {
  return _queuedConversation && _queuedConversation->RuntimeKeyIsValid();
}

}  // namespace Vardune::Conversations
