#pragma once
// The base of the game's graph kinds, the node families each kind admits, and the interfaces
// through which value nodes reach the running game.
#include <typeindex>
#include <vector>

#include "engine/graph/node_graph.h"

namespace Engine { class DiContainer; }
namespace Vardune::GameState { class IStateProvider; }

namespace Vardune::Utilties::Nodes {

class ConstrainedNodeGraph : public Engine::Graph::NodeGraph {};

// Read by authoring tools only: a node may join a graph of the kind when its type derives from
// one of these. Nothing at run time checks it.
class NodeGraphConstraintAttribute {
 public:
  explicit NodeGraphConstraintAttribute(std::vector<std::type_index> allowedTypes)
      : _allowedTypes(std::move(allowedTypes)) {}
  const std::vector<std::type_index>& GetAllowedTypes() const { return _allowedTypes; }

 private:
  std::vector<std::type_index> _allowedTypes;
};

class IGlobalStateProviderGraph {
 public:
  virtual ~IGlobalStateProviderGraph() = default;
  virtual GameState::IStateProvider* GetGlobalStateProvider() = 0;
};

class ILocalStateProviderGraph {
 public:
  virtual ~ILocalStateProviderGraph() = default;
  virtual GameState::IStateProvider* GetLocalStateProvider() = 0;
};

class IContainerProviderGraph {
 public:
  virtual ~IContainerProviderGraph() = default;
  virtual Engine::DiContainer* Container() = 0;
};

// A graph that watches the chains its nodes run, one step at a time: conversations bound a
// chain that never waits for the player and notice one that stops with nothing to wait for.
class IFlowObserverGraph {
 public:
  virtual ~IFlowObserverGraph() = default;
  // Before the node runs as the next step of a chain; false skips it (the chain was stopped).
  virtual bool BeginFlowStep(Engine::Graph::Node& node) = 0;
  // After that node, and everything it went on to, has returned.
  virtual void EndFlowStep() = 0;
};

}  // namespace Vardune::Utilties::Nodes
