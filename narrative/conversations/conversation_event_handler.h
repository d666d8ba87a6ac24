#pragma once
// Handlers carry out speech nodes. The interpreter keeps one per exact node type:
// ConversationEventHandler<> is the common base, ConversationEventHandler<T> the base of the
// handler of nodes of type T.
#include <typeindex>

#include "narrative/conversations/conversation_nodes.h"

namespace Vardune::Conversations::EventHandlers {

template <class T = void>
class ConversationEventHandler;

template <>
class ConversationEventHandler<void> {
 public:
  virtual ~ConversationEventHandler() = default;
  virtual std::type_index GetEventType() const = 0;
  virtual void HandleEventNode(Nodes::ConversationNode& node) = 0;
};

template <class T>
class ConversationEventHandler : public ConversationEventHandler<void> {
 public:
  std::type_index GetEventType() const override { return typeid(T); }
  void HandleEventNode(Nodes::ConversationNode& node) override { HandleEventNode_Impl(static_cast<T&>(node)); }

 protected:
  virtual void HandleEventNode_Impl(T& node) = 0;
};

}  // namespace Vardune::Conversations::EventHandlers
