#pragma once
// The game's layer over the node-graph library: the base of every node, executable nodes and
// their flow ports, the two action-node bases and the value-node families.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/graph/node_graph.h"
#include "engine/graph/port.h"
#include "narrative/nodes/constrained_node_graph.h"
#include "battles/engine/turn_phase.h"

namespace Vardune::Utilties::Nodes {

// The value type of flow ports: a connection says what runs next and never carries a value.
class ExecutionFlowPort {};

// Port declarations on node fields. The editor's show-backing-value mode has no meaning at
// run time, so only the connection rules remain.
struct SingleInputAttribute {
  static constexpr Engine::Data::PortAttribute ATTRIBUTE = Engine::Graph::SINGLE_INPUT;
};
struct SingleOutputAttribute {
  static constexpr Engine::Data::PortAttribute ATTRIBUTE = Engine::Graph::SINGLE_OUTPUT;
};
struct TypedInputAttribute {
  static constexpr Engine::Data::PortAttribute ATTRIBUTE = Engine::Graph::TYPED_INPUT;
};
struct TypedOutputAttribute {
  static constexpr Engine::Data::PortAttribute ATTRIBUTE = Engine::Graph::TYPED_OUTPUT;
};
// Value outputs feed any number of readers; flow inputs are reached from any number of nodes
// but only from flow outputs.
struct ValueOutputAttribute {
  static constexpr Engine::Data::PortAttribute ATTRIBUTE = Engine::Graph::OUTPUT;
};
struct FlowInputAttribute {
  static constexpr Engine::Data::PortAttribute ATTRIBUTE{Engine::Data::PortDirection::INPUT, false, true};
};
using FlowOutputAttribute = TypedOutputAttribute;

template <class Attribute, class T>
void DeclarePort(Engine::Data::FieldVisitor& v, const char* name, T& field) {
  Engine::Graph::Port(v, name, field, Attribute::ATTRIBUTE);
}

class IExecutableNode {
 public:
  virtual ~IExecutableNode() = default;
  virtual Battles::TurnPhase GetPreferredTurnPhase() = 0;
  // True when nothing leads into the node, so an executor may start it.
  virtual bool GetIsRootCaller() = 0;
  // Runs the node now, including whatever it continues to.
  virtual void Execute() = 0;
};

class VarduneNode : public Engine::Graph::Node {
 public:
  // Unnamed nodes take their type's default name.
  void Init() override;
  virtual std::string GetDefaultNodeName() const = 0;

  // The value read through the named input port, converted to the fallback's type; the
  // fallback when the node has no such port or the port is unconnected.
  bool GetInputValueOrDefault(std::string_view portName, bool fallback) const;
  float GetInputValueOrDefault(std::string_view portName, float fallback) const;
  int32_t GetInputValueOrDefault(std::string_view portName, int32_t fallback) const;
  std::string GetInputValueOrDefault(std::string_view portName, const std::string& fallback) const;
  // Keeps a text literal from choosing the bool overload.
  std::string GetInputValueOrDefault(std::string_view portName, const char* fallback) const {
    return GetInputValueOrDefault(portName, std::string(fallback));
  }

  // Executes the node behind the first connection of the named output port. False when the
  // port is missing or unconnected or its node is not executable.
  bool ContinueOnPort(std::string_view portName);
  // Executes the node as the next step of this node's chain, under the graph's watch. False
  // when it is not executable; true when it ran or the graph stopped the chain.
  bool RunNextNode(Engine::Graph::Node& node);

  // The owning graph as one of its interfaces, or null.
  template <class I>
  I* GraphAs() const {
    return dynamic_cast<I*>(Graph());
  }
  // The name of the owning graph, or the empty text.
  std::string GraphName() const;
};

template <class T>
class SingleActionNode : public VarduneNode, public IExecutableNode {
 public:
  T caller{};

  void Describe(Engine::Data::FieldVisitor& v) override { DeclarePort<FlowInputAttribute>(v, "caller", caller); }
  Engine::Graph::PortValue GetValue(const Engine::Graph::NodePort&) override { return {}; }
  bool GetIsRootCaller() override {
    Engine::Graph::NodePort* port = GetInputPort("caller");
    return !port || !port->IsConnected();
  }
  void Execute() override { PerformAction(); }

 protected:
  virtual void PerformAction() = 0;
};

template <class T>
class ChainableActionNode : public SingleActionNode<T> {
 public:
  T next{};

  void Describe(Engine::Data::FieldVisitor& v) override {
    SingleActionNode<T>::Describe(v);
    DeclarePort<FlowOutputAttribute>(v, "next", next);
  }
  void Execute() override {
    this->PerformAction();
    ContinueToNextNode();
  }
  void ContinueToNextNode() { this->ContinueOnPort("next"); }
};

// Families of numeric and logical value nodes; membership is their only role.
class MathNode : public VarduneNode {};
class LogicNode : public VarduneNode {};

namespace NodeExtensions {

// The first node in node-list order that is a T (subclasses count), or null.
template <class T>
T* GetFirstNodeOfType(const Engine::Graph::NodeGraph& graph) {
  for (const auto& node : graph.Nodes()) {
    if (auto* found = dynamic_cast<T*>(node.get())) return found;
  }
  return nullptr;
}

}  // namespace NodeExtensions

}  // namespace Vardune::Utilties::Nodes
