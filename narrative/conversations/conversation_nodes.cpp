/*
 * Moves a conversation from node to node. Speech nodes pass themselves to the interpreter found
 * through their graph, while bookmarks and jumps run another node directly. A node that has
 * finished goes on through a named output port, and the conversation is finished if nothing ran
 * there. The Describe methods declare the ports and fields of each node, and the port names used
 * there must match the strings the flow code looks up.
 */
#include "narrative/conversations/conversation_nodes.h"

#include "narrative/conversations/conversation_interpreter.h"

namespace Vardune::Conversations::Nodes {

using Utilties::Nodes::DeclarePort;
using Utilties::Nodes::FlowInputAttribute;
using Utilties::Nodes::FlowOutputAttribute;

bool ConversationNode::IsFinalNode() const {
  Engine::Graph::NodePort* next = GetOutputPort("next");
  return !next || !next->IsConnected();
}

void ConversationNode::ProgressToNextNode() { ContinueToNextPortOrEndConversation("next"); }

Conversation* ConversationNode::GetConversation() const { return dynamic_cast<Conversation*>(Graph()); }

ConversationInterpreter* ConversationNode::GetInterpreter() const {
  Conversation* conversation = GetConversation();
  return conversation ? conversation->Interpreter() : nullptr;
}

bool ConversationNode::TryExecuteOutputPortByName(std::string_view name) {
  ConversationInterpreter::ChainScope chain(GetInterpreter());
  return ContinueOnPort(name);
}

// The outer scope stays open across both the attempt and FinishConversation, while
// TryExecuteOutputPortByName opens its own inside it. Without an interpreter a dead end does
// nothing more.
void ConversationNode::ContinueToNextPortOrEndConversation(std::string_view name) {
  ConversationInterpreter* interpreter = GetInterpreter();
  ConversationInterpreter::ChainScope chain(interpreter);
  if (!TryExecuteOutputPortByName(name) && interpreter) interpreter->FinishConversation();
}

void SpeechNode::Execute() {
  ConversationInterpreter* interpreter = GetInterpreter();
  // A node outside a Conversation graph, or in one without an interpreter, does nothing.
  if (!interpreter) return;
  ConversationInterpreter::ChainScope chain(interpreter);
  interpreter->HandleNode(*this);
}

void EntryNode::Describe(Engine::Data::FieldVisitor& v) { DeclarePort<FlowOutputAttribute>(v, "next", next); }

void BookmarkNode::Describe(Engine::Data::FieldVisitor& v) {
  DeclarePort<FlowInputAttribute>(v, "trigger", trigger);
  DeclarePort<FlowOutputAttribute>(v, "next", next);
  v.Field("bookmarkID", bookmarkID);
}

// Goes straight to ContinueOnPort, so a bookmark that leads nowhere does not finish the
// conversation itself.
void BookmarkNode::Execute() { ContinueOnPort("next"); }

void JumpToBookmarkNode::Describe(Engine::Data::FieldVisitor& v) {
  DeclarePort<FlowInputAttribute>(v, "trigger", trigger);
  v.Field("bookmarkID", bookmarkID);
}

void JumpToBookmarkNode::Execute() {
  if (!Graph()) return;
  for (const auto& node : Graph()->Nodes()) {
    auto* bookmark = dynamic_cast<BookmarkNode*>(node.get());
    if (bookmark && bookmark->bookmarkID == bookmarkID) {
      // Returning here means that with two bookmarks of the same ID only the earlier one runs.
      RunNextNode(*bookmark);
      return;
    }
  }
}

void EndConversationNode::Describe(Engine::Data::FieldVisitor& v) {
  DeclarePort<FlowInputAttribute>(v, "trigger", trigger);
}

void StartConversationNode::Describe(Engine::Data::FieldVisitor& v) {
  DeclarePort<FlowInputAttribute>(v, "trigger", trigger);
  v.Field("conversation", conversation);
  v.Field("conversant", conversant);
}

void EnqueuePostBattleConversationNode::Describe(Engine::Data::FieldVisitor& v) {
  LinkedSpeechNode::Describe(v);
  v.Field("conversation", conversation);
  v.Field("conversant", conversant);
}

void DequeuePostBattleConversationNode::Describe(Engine::Data::FieldVisitor& v) {
  LinkedSpeechNode::Describe(v);
  v.Field("conversation", conversation);
}

}  // namespace Vardune::Conversations::Nodes
