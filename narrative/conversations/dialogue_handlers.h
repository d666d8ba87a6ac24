#pragma once
// Handlers of statements and prompts: they fill views of the conversation screen and
// continue the graph when the player has tapped or chosen.
#include <functional>
#include <vector>

#include "engine/di/deps.h"
#include "narrative/conversations/conversation_event_handler.h"
#include "narrative/conversations/conversation_view.h"
#include "world/content/i_world.h"

namespace Vardune::Conversations::EventHandlers {

class StatementNodeHandler : public ConversationEventHandler<Nodes::StatementNode> {
 public:
  using Dependencies = Engine::Deps<UI::IConversationView&, ConversationStartParams&, IWorld&>;
  StatementNodeHandler(UI::IConversationView& view, ConversationStartParams& startParams, IWorld& world)
      : _view(view), _startParams(startParams), _world(world) {}

 protected:
  void HandleEventNode_Impl(Nodes::StatementNode& node) override;

 private:
  UI::IConversationView& _view;
  ConversationStartParams& _startParams;
  IWorld& _world;
  Nodes::StatementNode* _currentNode = nullptr;
  UI::IStatementView* _currentView = nullptr;
};

class PromptNodeHandler : public ConversationEventHandler<Nodes::PromptNode> {
 public:
  using Dependencies = Engine::Deps<UI::IConversationView&, IWorld&>;
  PromptNodeHandler(UI::IConversationView& view, IWorld& world);

  // Ignored once the prompt was answered.
  void OnResponseSelected(int32_t id);

 protected:
  void HandleEventNode_Impl(Nodes::PromptNode& node) override;

 private:
  UI::IConversationView& _view;
  IWorld& _world;
  std::vector<UI::ResponseViewPayload> _responsesBuffer;
  std::function<void(int32_t)> _responseSelectedCallback;
  Nodes::PromptNode* _currentNode = nullptr;
};

}  // namespace Vardune::Conversations::EventHandlers
