/*
 * Each handler serves one node type through HandleEventNode_Impl and receives its collaborators in
 * the constructor, in the order its Dependencies alias lists them. They are kept as references, so
 * they must outlive the handler and need no null checks. The end and start handlers work through
 * the navigation interface, the other two through the post-battle queue.
 */
#pragma once
// Handlers of the structural speech nodes: the end, another conversation, and the
// post-battle conversation slot.
#include "engine/di/container.h"
#include "narrative/conversations/conversation_event_handler.h"
#include "narrative/conversations/conversation_navigation.h"
#include "narrative/conversations/post_battle_conversation_queue.h"

namespace Vardune::Conversations::EventHandlers {

// Keeps the container rather than an interpreter, so that the interpreter can be resolved when the
// node runs and is allowed to be absent. As a reference dependency it would have to exist before
// this handler could be built.
class EndConversationNodeHandler : public ConversationEventHandler<Nodes::EndConversationNode> {
 public:
  using Dependencies = Engine::Deps<IConversationNavigation&, Engine::DiContainer&>;
  EndConversationNodeHandler(IConversationNavigation& worldController, Engine::DiContainer& container)
      : _worldController(worldController), _container(container) {}

 protected:
  void HandleEventNode_Impl(Nodes::EndConversationNode& node) override;

 private:
  IConversationNavigation& _worldController;
  Engine::DiContainer& _container;
};

// Opens the other conversation; this one ends with its scene.
class StartConversationNodeHandler : public ConversationEventHandler<Nodes::StartConversationNode> {
 public:
  using Dependencies = Engine::Deps<IConversationNavigation&>;
  explicit StartConversationNodeHandler(IConversationNavigation& worldController) : _worldController(worldController) {}

 protected:
  void HandleEventNode_Impl(Nodes::StartConversationNode& node) override;

 private:
  IConversationNavigation& _worldController;
};

// Stores the node's conversation together with its conversant and opens nothing itself; the
// current conversation goes on at the next node.
class EnqueuePostBattleConversationNodeHandler
    : public ConversationEventHandler<Nodes::EnqueuePostBattleConversationNode> {
 public:
  using Dependencies = Engine::Deps<PostBattleConversationQueue&>;
  explicit EnqueuePostBattleConversationNodeHandler(PostBattleConversationQueue& queue) : _queue(queue) {}

 protected:
  void HandleEventNode_Impl(Nodes::EnqueuePostBattleConversationNode& node) override;

 private:
  PostBattleConversationQueue& _queue;
};

// Names the entry to take out by its conversation alone, without the conversant, and progresses
// whatever the queue held.
class DequeuePostBattleConversationNodeHandler
    : public ConversationEventHandler<Nodes::DequeuePostBattleConversationNode> {
 public:
  using Dependencies = Engine::Deps<PostBattleConversationQueue&>;
  explicit DequeuePostBattleConversationNodeHandler(PostBattleConversationQueue& queue) : _queue(queue) {}

 protected:
  void HandleEventNode_Impl(Nodes::DequeuePostBattleConversationNode& node) override;

 private:
  PostBattleConversationQueue& _queue;
};

}  // namespace Vardune::Conversations::EventHandlers
