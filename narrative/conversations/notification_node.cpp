#include "narrative/conversations/notification_node.h"

#include "engine/core/log.h"

namespace Vardune::Conversations::Nodes {

void NotificationNode::Describe(Engine::Data::FieldVisitor& v) {
  LinkedSpeechNode::Describe(v);
  v.Field("message", message);
}

}  // namespace Vardune::Conversations::Nodes

namespace Vardune::Conversations::EventHandlers {

void NotificationNodeHandler::HandleEventNode_Impl(Nodes::NotificationNode& node) {
  // Without a receiver no tap could ever reach the banner, so it is not shown either.
  if (!_view || !_interaction) {
    Engine::Log::Warning("Reached a notification node but no notification view could be resolved.");
    node.ProgressToNextNode();
    return;
  }
  _view->ShowWithMessage(true, node.message);
  _interaction->SetCurrentHandler(this);
  Nodes::NotificationNode* current = &node;
  _onInteraction = [current] { current->ProgressToNextNode(); };
}

void NotificationNodeHandler::HandleInteraction() {
  if (!_onInteraction) return;
  // Cleared before it runs: a notification reached inside it keeps its own continuation.
  auto continuation = std::move(_onInteraction);
  _onInteraction = nullptr;
  if (_interaction && _interaction->CurrentHandler() == this) _interaction->SetCurrentHandler(nullptr);
  if (_view) _view->Hide();
  continuation();
}

}  // namespace Vardune::Conversations::EventHandlers
