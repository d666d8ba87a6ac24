/*
 * Carries out the write half of the state nodes. Each Write pulls its value first, then asks the
 * node's graph for the matching provider, and finally stores into a variable or a tag. When the
 * provider is missing or the target is blank the store is silently skipped, and the flow chain
 * still continues because Execute does not look at the outcome.
 */
#include "narrative/nodes/state_nodes.h"

#include "narrative/nodes/constrained_node_graph.h"

namespace Vardune::Utilties::Nodes {

// Null covers two cases, a graph of another kind and a graph whose provider is itself null, so
// callers need a single test.
GameState::IStateProvider* GlobalProviderOf(const VarduneNode& node) {
  auto* graph = node.GraphAs<IGlobalStateProviderGraph>();
  return graph ? graph->GetGlobalStateProvider() : nullptr;
}

GameState::IStateProvider* LocalProviderOf(const VarduneNode& node) {
  auto* graph = node.GraphAs<ILocalStateProviderGraph>();
  return graph ? graph->GetLocalStateProvider() : nullptr;
}

namespace {

// IsValid is tested before the lookup, so a blank reference never reaches GetStateVariable.
template <class Reference>
void WriteBool(GameState::IStateProvider* provider, const Reference& variable, bool value) {
  if (provider && variable.IsValid()) provider->GetStateVariable(variable.id).SetBooleanValue(value);
}

template <class Reference>
void WriteInt(GameState::IStateProvider* provider, const Reference& variable, int32_t value) {
  if (provider && variable.IsValid()) provider->GetStateVariable(variable.id).value = value;
}

}  // namespace

// The target's member name is also turned into its described field name, so renaming `variable` or
// `tag` in a class changes the name under which its data is described.
#define VARDUNE_STATE_WRITE_DESCRIBE(Type, targetField)             \
  void Type::Describe(Engine::Data::FieldVisitor& v) {              \
    StateWriteNode::Describe(v);                                    \
    v.Field(#targetField, targetField);                             \
    DeclarePort<SingleInputAttribute>(v, "value", value);           \
  }

VARDUNE_STATE_WRITE_DESCRIBE(SetGlobalStateBooleanNode, variable)
VARDUNE_STATE_WRITE_DESCRIBE(SetGlobalStateIntegerNode, variable)
VARDUNE_STATE_WRITE_DESCRIBE(SetGlobalTagNode, tag)
VARDUNE_STATE_WRITE_DESCRIBE(SetLocalStateBooleanNode, variable)
VARDUNE_STATE_WRITE_DESCRIBE(SetLocalStateIntegerNode, variable)
VARDUNE_STATE_WRITE_DESCRIBE(SetLocalTagNode, tag)
#undef VARDUNE_STATE_WRITE_DESCRIBE

void SetGlobalStateBooleanNode::Write() {
  // "value" must match the port name declared by the macro above. The input is pulled even if the
  // store is then skipped.
  bool read = GetInputValueOrDefault("value", value);
  WriteBool(GlobalProviderOf(*this), variable, read);
}

void SetGlobalStateIntegerNode::Write() {
  int32_t read = GetInputValueOrDefault("value", value);
  WriteInt(GlobalProviderOf(*this), variable, read);
}

void SetGlobalTagNode::Write() {
  std::string read = GetInputValueOrDefault("value", value);
  GameState::IStateProvider* provider = GlobalProviderOf(*this);
  if (provider && !tag.empty()) provider->Tags()[tag] = std::move(read);
}

void SetLocalStateBooleanNode::Write() {
  bool read = GetInputValueOrDefault("value", value);
  WriteBool(LocalProviderOf(*this), variable, read);
}

void SetLocalStateIntegerNode::Write() {
  int32_t read = GetInputValueOrDefault("value", value);
  WriteInt(LocalProviderOf(*this), variable, read);
}

void SetLocalTagNode::Write() {
  std::string read = GetInputValueOrDefault("value", value);
  GameState::IStateProvider* provider = LocalProviderOf(*this);
  if (provider && !GameState::IsBlank(tag)) provider->Tags()[tag] = std::move(read);
}

}  // namespace Vardune::Utilties::Nodes
