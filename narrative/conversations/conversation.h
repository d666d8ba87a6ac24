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
