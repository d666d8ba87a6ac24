/*
 * Connects a running graph to its interpreter and limits how deep one chain of nodes may nest. The
 * providers look up the interpreter at each call, so they give null as soon as it is detached.
 * BeginFlowStep and EndFlowStep work as a pair on the shared chain state: one counts a step in or
 * refuses it, the other counts it out.
 */
#include "narrative/conversations/conversation.h"

#include "engine/core/log.h"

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

bool Conversation::BeginFlowStep(Engine::Graph::Node& node) {
  if (_chain.stopped) return false;
  if (_chain.depth >= MAX_CHAIN_STEPS) {
    // The flag stays set while the chain unwinds, so further steps are refused above and the error
    // is logged once. With a limit of 1000, a step tried at depth 1000 is refused and does not
    // raise the depth.
    _chain.stopped = true;
    ConversationInterpreter* interpreter = Interpreter();
    Engine::Log::Error(DescribeNode(node) + " is more than " + std::to_string(MAX_CHAIN_STEPS) +
                       " steps into a chain that never waits for the player (a loop?); " +
                       (interpreter ? "the conversation ends" : "the chain is stopped"));
    // Finishing detaches the interpreter from this graph and may release the graph, so the node is
    // described in the log before this call.
    if (interpreter) interpreter->FinishConversation();
    return false;
  }
  ++_chain.depth;
  // The interpreter uses this count to see whether a handler moved the chain on, and the node to
  // name the place of a stall.
  if (ConversationInterpreter* interpreter = Interpreter()) interpreter->NoteFlowStep(node);
  return true;
}

std::string Conversation::DescribeNode(const Engine::Graph::Node& node) const {
  const std::string& guid = SourceReference().AssetGUID();
  return "Conversation \"" + Name() + "\"" + (guid.empty() ? "" : " (" + guid + ")") + ", node \"" + node.Name() +
         "\" (/nodes/" + std::to_string(IndexOf(node)) + ")";
}

void Conversation::EndFlowStep() {
  // The outermost step takes the depth from 1 to 0 and lifts the stop, so the next chain has the
  // full allowance. An extra call at depth 0 changes nothing.
  if (_chain.depth > 0 && --_chain.depth == 0) _chain.stopped = false;
}

}  // namespace Vardune::Conversations
