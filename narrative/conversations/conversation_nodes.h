#pragma once
// The bases of conversation nodes and the structural nodes: entry, bookmarks and jumps, the
// end, another conversation, and the post-battle conversation slot.
#include <string>
#include <string_view>

#include "narrative/conversations/conversation.h"
#include "narrative/nodes/vardune_node.h"

namespace Vardune::Conversations::Nodes {

using Utilties::Nodes::ExecutionFlowPort;

class ConversationNode : public Utilties::Nodes::VarduneNode {
 public:
  Engine::Graph::PortValue GetValue(const Engine::Graph::NodePort&) override { return {}; }
  // True when `next` is missing or unconnected.
  virtual bool IsFinalNode() const;
  // The usual completion callback handlers hand to views.
  virtual void ProgressToNextNode();

  Conversation* GetConversation() const;
  ConversationInterpreter* GetInterpreter() const;
  // Runs the node behind the named output's first connection; false when there is none or it
  // is not executable.
  bool TryExecuteOutputPortByName(std::string_view name);
  // As above, finishing the conversation when nothing ran.
  void ContinueToNextPortOrEndConversation(std::string_view name);
};

// A node carried out by the handler registered for its exact type.
class SpeechNode : public ConversationNode, public Utilties::Nodes::IExecutableNode {
 public:
  Battles::TurnPhase GetPreferredTurnPhase() override { return Battles::TurnPhase::POST_DAMAGE_CALC; }
  bool GetIsRootCaller() override { return false; }
  void Execute() override;
  // True when the handler always waits for the player, or leaves the screen, before the graph
  // goes on, so a loop through the node cannot run away. The content check reads it; a node
  // that may go on at once says false.
  virtual bool AlwaysWaits() const { return false; }
};

// A speech node with the usual `trigger` in and `next` out.
template <class Derived>
class LinkedSpeechNode : public Engine::DataAssetOf<Derived, SpeechNode> {
 public:
  ExecutionFlowPort trigger;
  ExecutionFlowPort next;
  void Describe(Engine::Data::FieldVisitor& v) override {
    Utilties::Nodes::DeclarePort<Utilties::Nodes::FlowInputAttribute>(v, "trigger", trigger);
    Utilties::Nodes::DeclarePort<Utilties::Nodes::FlowOutputAttribute>(v, "next", next);
  }
};

class EntryNode : public Engine::DataAssetOf<EntryNode, ConversationNode> {
 public:
  ExecutionFlowPort next;
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Entry"; }
};

class BookmarkNode : public Engine::DataAssetOf<BookmarkNode, ConversationNode>,
                     public Utilties::Nodes::IExecutableNode {
 public:
  ExecutionFlowPort trigger;
  ExecutionFlowPort next;
  std::string bookmarkID;
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Bookmark"; }
  Battles::TurnPhase GetPreferredTurnPhase() override { return Battles::TurnPhase::INIT_BASE; }
  bool GetIsRootCaller() override { return false; }
  // Goes on at `next`; stalls when it leads nowhere.
  void Execute() override;
};

class JumpToBookmarkNode : public Engine::DataAssetOf<JumpToBookmarkNode, ConversationNode>,
                           public Utilties::Nodes::IExecutableNode {
 public:
  ExecutionFlowPort trigger;
  std::string bookmarkID;
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Jump to Bookmark"; }
  Battles::TurnPhase GetPreferredTurnPhase() override { return Battles::TurnPhase::INIT_BASE; }
  bool GetIsRootCaller() override { return false; }
  // Executes the first bookmark in node-list order with the same ID (exact); none: nothing.
  void Execute() override;
};

class EndConversationNode : public Engine::DataAssetOf<EndConversationNode, SpeechNode> {
 public:
  ExecutionFlowPort trigger;
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "End Conversation"; }
  bool AlwaysWaits() const override { return true; }
};

class StartConversationNode : public Engine::DataAssetOf<StartConversationNode, SpeechNode> {
 public:
  ExecutionFlowPort trigger;
  Conversation::AssetReference conversation;
  Character::AssetReference conversant;
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Start Conversation"; }
  bool AlwaysWaits() const override { return true; }
};

class EnqueuePostBattleConversationNode : public LinkedSpeechNode<EnqueuePostBattleConversationNode> {
 public:
  Conversation::AssetReference conversation;
  Character::AssetReference conversant;
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Enqueue Post Battle Conversation"; }
};

class DequeuePostBattleConversationNode : public LinkedSpeechNode<DequeuePostBattleConversationNode> {
 public:
  Conversation::AssetReference conversation;
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Dequeue Post Battle Conversation"; }
};

}  // namespace Vardune::Conversations::Nodes
