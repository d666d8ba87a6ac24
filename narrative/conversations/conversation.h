#pragma once
// A conversation: a node graph run by the conversation interpreter, which gives its value
// nodes the game's state and services while it runs; and the record that hands a
// conversation to the conversation scene.
#include <array>

#include "narrative/nodes/constrained_node_graph.h"
#include "world/content/character.h"
#include "world/content/world_object.h"

namespace Vardune::Conversations {

class ConversationInterpreter;

class Conversation : public Engine::DataAssetOf<Conversation, Utilties::Nodes::ConstrainedNodeGraph>,
                     public Utilties::Nodes::ILocalStateProviderGraph,
                     public Utilties::Nodes::IGlobalStateProviderGraph,
                     public Utilties::Nodes::IContainerProviderGraph,
                     public Utilties::Nodes::IFlowObserverGraph,
                     public IReferenceable {
 public:
  using AssetReference = ConversationReference;
  enum class CharacterDesignation : int { PLAYER = 0, CONVERSANT = 1 };

  // The node families authoring tools may add to a conversation.
  static const Utilties::Nodes::NodeGraphConstraintAttribute& Constraint();

  // The interpreter running this graph, or null; a copy of the graph runs nowhere.
  ConversationInterpreter* Interpreter() const { return _interpreter.pointer; }
  void SetInterpreter(ConversationInterpreter* interpreter) { _interpreter.pointer = interpreter; }

  // Only while an interpreter runs the graph; null otherwise.
  GameState::IStateProvider* GetLocalStateProvider() override;
  GameState::IStateProvider* GetGlobalStateProvider() override;
  Engine::DiContainer* Container() override;

  // Chains run on the caller's stack, so one that never waits for the player (a loop of
  // nodes that go on at once) is stopped after this many nested steps, long before the
  // stack runs out.
  static constexpr int MAX_CHAIN_STEPS = 1000;
  bool BeginFlowStep(Engine::Graph::Node& node) override;
  void EndFlowStep() override;

  // Where a node sits, for the log: the conversation's name and GUID, the node's name and index.
  std::string DescribeNode(const Engine::Graph::Node& node) const;

  const Engine::AssetReference& OwnReference() const override { return _ownReference; }
  void SetOwnReference(const Engine::AssetReference& reference) override { _ownReference = reference; }

 private:
  struct RunningInterpreter {
    ConversationInterpreter* pointer = nullptr;
    RunningInterpreter() = default;
    RunningInterpreter(const RunningInterpreter&) {}
    RunningInterpreter& operator=(const RunningInterpreter&) { return *this; }
  };
  RunningInterpreter _interpreter;
  // The nesting of the chain running now; a stopped chain runs no further step until it has
  // unwound. A copy starts afresh.
  struct ChainState {
    int depth = 0;
    bool stopped = false;
    ChainState() = default;
    ChainState(const ChainState&) {}
    ChainState& operator=(const ChainState&) { return *this; }
  };
  ChainState _chain;
  Engine::AssetReference _ownReference;
};

// Rebound by the navigation hub in the game-root context before the conversation scene loads.
class ConversationStartParams {
 public:
  Conversation::AssetReference conversation;
  Character::AssetReference conversant;  // may be empty
  bool delayBeforeStarting = false;
};

}  // namespace Vardune::Conversations

template <>
struct Engine::Data::EnumNames<Vardune::Conversations::Conversation::CharacterDesignation> {
  static constexpr std::array<EnumName, 2> values{{{0, "PLAYER"}, {1, "CONVERSANT"}}};
};
