#include "narrative/conversations/conversation.h"

#include "narrative/conversations/conversation_interpreter.h"
#include "narrative/conversations/conversation_nodes.h"
#include "narrative/nodes/asset_reference_nodes.h"
#include "narrative/nodes/flow_nodes.h"
#include "narrative/nodes/state_nodes.h"

namespace Vardune::Conversations {

const Utilties::Nodes::NodeGraphConstraintAttribute& Conversation::Constraint() {
  using namespace Utilties::Nodes;
  static const NodeGraphConstraintAttribute constraint({
      typeid(PlaceholderNode), typeid(MathNode), typeid(LogicNode), typeid(Nodes::ConversationNode),
      typeid(LocalStateNode), typeid(GlobalStateNode), typeid(AssetReferenceNode), typeid(ResolveAssetNameNode),
      // The conversation input families (inventory and quest reads) join this list with their nodes.
  });
  return constraint;
}

GameState::IStateProvider* Conversation::GetLocalStateProvider() {
  return Interpreter() ? &Interpreter()->GetLocalStateProvider() : nullptr;
}

GameState::IStateProvider* Conversation::GetGlobalStateProvider() {
  return Interpreter() ? Interpreter()->GetGlobalStateProvider() : nullptr;
}

Engine::DiContainer* Conversation::Container() { return Interpreter() ? &Interpreter()->Container() : nullptr; }

}  // namespace Vardune::Conversations
