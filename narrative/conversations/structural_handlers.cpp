/*
 * Ends, replaces or queues conversations: the first two handlers leave the running one, while the
 * two queue handlers change the queue and progress at once.
 */
#include "narrative/conversations/structural_handlers.h"

#include "narrative/conversations/conversation_interpreter.h"

namespace Vardune::Conversations::EventHandlers {

void EndConversationNodeHandler::HandleEventNode_Impl(Nodes::EndConversationNode&) {
  // Looked up when the node runs; without an interpreter the exit goes straight to the navigation.
  if (auto* interpreter = _container.TryResolve<ConversationInterpreter>()) {
    interpreter->FinishConversation();
  } else {
    _worldController.ExitConversation();
  }
}

void StartConversationNodeHandler::HandleEventNode_Impl(Nodes::StartConversationNode& node) {
  if (node.conversation.RuntimeKeyIsValid()) {
    _worldController.OpenConversation(node.conversation, node.conversant, true);
  } else {
    // This node never progresses, so an invalid key has to exit or the conversation would stay
    // here.
    _worldController.ExitConversation();
  }
}

void EnqueuePostBattleConversationNodeHandler::HandleEventNode_Impl(Nodes::EnqueuePostBattleConversationNode& node) {
  _queue.EnqueueConversation(node.conversation, node.conversant);
  node.ProgressToNextNode();
}

void DequeuePostBattleConversationNodeHandler::HandleEventNode_Impl(Nodes::DequeuePostBattleConversationNode& node) {
  _queue.DequeueConversation(node.conversation);
  node.ProgressToNextNode();
}

}  // namespace Vardune::Conversations::EventHandlers
