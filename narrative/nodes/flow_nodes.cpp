/*
 * Steers chains of nodes: a two-way branch, a switch with a variable list of cases, a placeholder
 * that warns when it is used, and a node that logs a message. Describe declares the ports, and
 * Execute reads the inputs and passes control on through ContinueOnPort, naming the output port by
 * string. Those strings have to match the declared ones.
 */
#include "narrative/nodes/flow_nodes.h"

#include <algorithm>
#include <charconv>

#include "engine/core/log.h"

namespace Vardune::Utilties::Nodes {

void ExecutionBranch::Describe(Engine::Data::FieldVisitor& v) {
  DeclarePort<SingleInputAttribute>(v, "condition", condition);
  DeclarePort<FlowInputAttribute>(v, "caller", caller);
  DeclarePort<FlowOutputAttribute>(v, "trueBranch", trueBranch);
  DeclarePort<FlowOutputAttribute>(v, "falseBranch", falseBranch);
}

// One branch runs, not both. With nothing connected to the port, the node's own `condition` field
// decides.
void ExecutionBranch::Execute() { ContinueOnPort(GetInputValueOrDefault("condition", condition) ? "trueBranch" : "falseBranch"); }

// A prefix "x" with index 3 gives "x 3". Declaration and lookup both depend on this exact form.
std::string BuildDynamicPortName(const char* prefix, int32_t index) {
  return std::string(prefix) + " " + std::to_string(index);
}

void SwitchNode::Describe(Engine::Data::FieldVisitor& v) {
  // The list is visited before the loop below, which declares the ports from it. For {2, 5, 2} the
  // loop declares pairs for 2 and 5 and skips the last entry.
  v.Field("_portIndices", _portIndices);
  DeclarePort<FlowInputAttribute>(v, "caller", caller);
  v.Field("_executionMode", _executionMode);
  DeclarePort<FlowOutputAttribute>(v, "defaultCase", defaultCase);
  for (size_t i = 0; i < _portIndices.size(); ++i) {
    int32_t index = _portIndices[i];
    // A repeated index has one port pair; the content check reports the repeat.
    if (std::find(_portIndices.begin(), _portIndices.begin() + static_cast<long>(i), index) !=
        _portIndices.begin() + static_cast<long>(i))
      continue;
    v.Port(BuildInputPortName(index).c_str(), SingleInputAttribute::ATTRIBUTE, typeid(bool));
    v.Port(BuildOutputPortName(index).c_str(), FlowOutputAttribute::ATTRIBUTE, typeid(ExecutionFlowPort));
  }
}

void SwitchNode::Init() {
  LogicNode::Init();
  PrefillNamesCache();
}

// Clearing first drops the names of indices that have left the list since the last call.
void SwitchNode::PrefillNamesCache() {
  _inputPortNamesCache.clear();
  _outputPortNamesCache.clear();
  _inputPortNamesCache.reserve(_portIndices.size());
  _outputPortNamesCache.reserve(_portIndices.size());
  for (int32_t index : _portIndices) {
    _inputPortNamesCache[index] = BuildInputPortName(index);
    _outputPortNamesCache[index] = BuildOutputPortName(index);
  }
}

// A miss builds the name and keeps it, so an index added after the prefill still finds its port.
const std::string& SwitchNode::GetCachedInputPortName(int32_t index) {
  auto it = _inputPortNamesCache.find(index);
  if (it == _inputPortNamesCache.end()) it = _inputPortNamesCache.emplace(index, BuildInputPortName(index)).first;
  return it->second;
}

const std::string& SwitchNode::GetCachedOutputPortName(int32_t index) {
  auto it = _outputPortNamesCache.find(index);
  if (it == _outputPortNamesCache.end()) it = _outputPortNamesCache.emplace(index, BuildOutputPortName(index)).first;
  return it->second;
}

// Take indices {1, 2, 3} with inputs false, true, true. FIRST_TRUE_CASE runs case 2 and stops;
// otherwise case 2 runs and then case 3. The input of case 3 is read only after the call for case
// 2 has returned, so it can see what that chain changed.
void SwitchNode::Execute() {
  bool anyTrue = false;
  // By index, not by iterator: a case's chain may run authoring code that touches the list.
  for (size_t i = 0; i < _portIndices.size(); ++i) {
    int32_t index = _portIndices[i];
    if (!GetInputValueOrDefault(GetCachedInputPortName(index), false)) continue;
    anyTrue = true;
    ContinueOnPort(GetCachedOutputPortName(index));
    if (_executionMode == Mode::FIRST_TRUE_CASE) break;
  }
  // Also reached with an empty list, so a switch without cases goes straight to the default.
  if (!anyTrue) ContinueOnPort("defaultCase");
}

void PlaceholderNode::Describe(Engine::Data::FieldVisitor& v) {
  DeclarePort<FlowInputAttribute>(v, "trigger", trigger);
  DeclarePort<FlowOutputAttribute>(v, "action", action);
  v.Field("_logMessageOnExecution", _logMessageOnExecution);
  DeclarePort<ValueOutputAttribute>(v, "booleanValue", booleanValue);
  DeclarePort<ValueOutputAttribute>(v, "integerValue", integerValue);
  DeclarePort<ValueOutputAttribute>(v, "decimalValue", decimalValue);
}

namespace {

// Plain to_chars writes the shortest text that reads back as the same float, whatever the locale:
// 2.5 gives "2.5", where std::to_string would give "2.500000". It adds no terminator, hence the
// string built from the range.
std::string DecimalText(float value) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

// The port's name selects the value, so the names here must match those in Describe. Each
// evaluation of a value port logs a warning, which makes leftover placeholders show up in the log.
Engine::Graph::PortValue PlaceholderNode::GetValue(const Engine::Graph::NodePort& port) {
  const std::string& name = port.Name();
  std::string kind;
  std::string shown;
  Engine::Graph::PortValue value;
  if (name == "booleanValue") {
    kind = "boolean";
    shown = booleanValue ? "True" : "False";
    value = booleanValue;
  } else if (name == "integerValue") {
    kind = "integer";
    shown = std::to_string(integerValue);
    value = integerValue;
  } else if (name == "decimalValue") {
    kind = "decimal";
    shown = DecimalText(decimalValue);
    value = decimalValue;
  } else {
    // Any other port gives an empty value and logs nothing.
    return {};
  }
  Engine::Log::Warning("Placeholder node " + Name() + " in " + GraphName() + " evaluated its " + kind + " value to " +
                       shown + " with the following message: " + _logMessageOnExecution);
  return value;
}

// Warns first and then goes on, so a graph with a placeholder in it still runs past that point.
void PlaceholderNode::Execute() {
  Engine::Log::Warning("Placeholder node " + Name() + " in " + GraphName() +
                       " executed with the following message: " + _logMessageOnExecution);
  ContinueOnPort("action");
}

void DebugLogEventNode::Describe(Engine::Data::FieldVisitor& v) {
  ChainableActionNode::Describe(v);
  v.Field("phaseWhenRoot", phaseWhenRoot);
  v.Field("message", message);
}

// Only logs; it names no port to continue on.
void DebugLogEventNode::PerformAction() { Engine::Log::Info(message); }

}  // namespace Vardune::Utilties::Nodes
