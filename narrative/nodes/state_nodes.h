/*
 * Splits state access into input nodes, which are pulled through GetValue, and write nodes, which
 * are pushed through Execute. The two templates hold the shared behaviour; concrete classes add
 * the provider choice for reads, or the target, value and Write for writes. Nodes keep no copy of
 * the state, so a read reflects what the provider holds at that moment, including a write made
 * earlier in the same flow.
 */
#pragma once
// Reads and writes of the game's state variables and text tags: global ones through the
// graph's global provider, local ones through the running graph's own directory.
#include <cstdint>
#include <string>

#include "narrative/nodes/vardune_node.h"
#include "world/state/state_variable.h"

namespace Vardune::Utilties::Nodes {

// An empty class that serves as a family: it is registered as a kind and groups the global input
// and write nodes. It does not select the provider, so a node placed in this family must also use
// GlobalProviderOf.
class GlobalStateNode : public VarduneNode {};
// The local counterpart, to be paired with LocalProviderOf in the same way.
class LocalStateNode : public VarduneNode {};

// The graph's global or local provider, or null when the graph offers none.
GameState::IStateProvider* GlobalProviderOf(const VarduneNode& node);
GameState::IStateProvider* LocalProviderOf(const VarduneNode& node);

// booleanValue and integerValue of one variable; false and 0 when there is no provider or
// the reference is blank (then nothing is created).
template <class Derived, class Family, class Reference>
class StateInputNode : public Engine::DataAssetOf<Derived, Family> {
 public:
  Reference variable;
  // This field and integerValue give their output ports a name and a type; GetValue answers from
  // the provider and never reads them.
  bool booleanValue = false;
  int32_t integerValue = 0;

  void Describe(Engine::Data::FieldVisitor& v) override {
    v.Field("variable", variable);
    DeclarePort<ValueOutputAttribute>(v, "booleanValue", booleanValue);
    DeclarePort<ValueOutputAttribute>(v, "integerValue", integerValue);
  }
  Engine::Graph::PortValue GetValue(const Engine::Graph::NodePort& port) override {
    // The two ports are two views of one variable, told apart by name alone, so these strings must
    // stay equal to those in Describe. An unknown port gets an empty value.
    bool wantsBool = port.Name() == "booleanValue";
    if (!wantsBool && port.Name() != "integerValue") return {};
    GameState::IStateProvider* provider = Provider();
    if (!provider || !variable.IsValid()) {
      // Here the answer is a typed false or 0, not the empty value given to an unknown port.
      return wantsBool ? Engine::Graph::PortValue(false) : Engine::Graph::PortValue(int32_t{0});
    }
    GameState::StateVariable& state = provider->GetStateVariable(variable.id);
    return wantsBool ? Engine::Graph::PortValue(state.BooleanValue()) : Engine::Graph::PortValue(state.value);
  }

 protected:
  // The one thing a concrete input node must supply; it is asked on every read, so a change of
  // graph or provider takes effect at once.
  virtual GameState::IStateProvider* Provider() const = 0;
};

class GlobalStateInputNode
    : public StateInputNode<GlobalStateInputNode, GlobalStateNode, GameState::GlobalStateVariableReference> {
 public:
  std::string GetDefaultNodeName() const override { return "Global State Input"; }

 protected:
  GameState::IStateProvider* Provider() const override { return GlobalProviderOf(*this); }
};

class LocalStateInputNode
    : public StateInputNode<LocalStateInputNode, LocalStateNode, GameState::LocalStateVariableReference> {
 public:
  std::string GetDefaultNodeName() const override { return "Local State Input"; }

 protected:
  GameState::IStateProvider* Provider() const override { return LocalProviderOf(*this); }
};

// The shared shape of the six write nodes: flow in `trigger`, flow out `next`; the value is
// read first, then written, then the chain goes on.
template <class Derived, class Family>
class StateWriteNode : public Engine::DataAssetOf<Derived, Family>, public IExecutableNode {
 public:
  // The flow ports are found by the names given in Describe, so "trigger" and "next" below must be
  // changed together with them.
  ExecutionFlowPort trigger;
  ExecutionFlowPort next;

  void Describe(Engine::Data::FieldVisitor& v) override {
    DeclarePort<FlowInputAttribute>(v, "trigger", trigger);
    DeclarePort<FlowOutputAttribute>(v, "next", next);
  }
  Engine::Graph::PortValue GetValue(const Engine::Graph::NodePort&) override { return {}; }
  // INIT_BASE comes before the INIT_SPINNERS phase that SwitchNode prefers, so a graph started by
  // a write node sets its state early in the turn.
  Battles::TurnPhase GetPreferredTurnPhase() override { return Battles::TurnPhase::INIT_BASE; }
  // A write node starts a graph only when nothing leads into it. With `trigger` connected, the
  // node upstream is what runs it.
  bool GetIsRootCaller() override {
    Engine::Graph::NodePort* port = this->GetInputPort("trigger");
    return !port || !port->IsConnected();
  }
  void Execute() override {
    // The write must come before the continuation, so that nodes further down the chain can read
    // the new value.
    Write();
    this->ContinueOnPort("next");
  }

 protected:
  // Implementations return nothing: a skipped write looks the same to Execute as a completed one,
  // and the chain goes on.
  virtual void Write() = 0;
};

class SetGlobalStateBooleanNode : public StateWriteNode<SetGlobalStateBooleanNode, GlobalStateNode> {
 public:
  GameState::GlobalStateVariableReference variable;
  // Used when the "value" port delivers nothing; the same holds for `value` in the other write
  // nodes.
  bool value = false;
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Set Global Boolean"; }

 protected:
  void Write() override;
};

class SetGlobalStateIntegerNode : public StateWriteNode<SetGlobalStateIntegerNode, GlobalStateNode> {
 public:
  GameState::GlobalStateVariableReference variable;
  int32_t value = 0;
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Set Global Integer"; }

 protected:
  void Write() override;
};

class SetGlobalTagNode : public StateWriteNode<SetGlobalTagNode, GlobalStateNode> {
 public:
  // Tags are addressed by this plain text and not by a variable reference, so the blank test lies
  // in Write.
  std::string tag;
  std::string value;
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Set Global Tag"; }

 protected:
  // Skipped for an empty tag.
  void Write() override;
};

class SetLocalStateBooleanNode : public StateWriteNode<SetLocalStateBooleanNode, LocalStateNode> {
 public:
  GameState::LocalStateVariableReference variable;
  bool value = false;
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Set Local Boolean"; }

 protected:
  void Write() override;
};

class SetLocalStateIntegerNode : public StateWriteNode<SetLocalStateIntegerNode, LocalStateNode> {
 public:
  GameState::LocalStateVariableReference variable;
  int32_t value = 0;
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Set Local Integer"; }

 protected:
  void Write() override;
};

class SetLocalTagNode : public StateWriteNode<SetLocalTagNode, LocalStateNode> {
 public:
  std::string tag;
  std::string value;
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Set Local Tag"; }

 protected:
  // Skipped for an empty or blank tag.
  void Write() override;
};

}  // namespace Vardune::Utilties::Nodes
