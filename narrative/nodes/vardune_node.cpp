/*
 * Lets a node read values from its neighbours and pass control on to them. The
 * GetInputValueOrDefault overloads all look through ConnectedInput, then convert what the port
 * yields to the type of their fallback. Flow leaves by ContinueOnPort, which finds the target
 * behind a port and gives it to RunNextNode, where the graph may refuse the step. Execution is
 * nested, so a chain of actions runs inside the Execute call of its first node.
 */
#include "narrative/nodes/vardune_node.h"

#include "narrative/nodes/value_conversion.h"

namespace Vardune::Utilties::Nodes {

namespace {

// The port's first connection, when the node has a connected input of that name.
Engine::Graph::NodePort* ConnectedInput(const Engine::Graph::Node& node, std::string_view portName) {
  Engine::Graph::NodePort* port = node.GetInputPort(portName);
  return port && port->IsConnected() ? port : nullptr;
}

}  // namespace

void VarduneNode::Init() {
  if (Name().empty()) SetName(GetDefaultNodeName());
}

bool VarduneNode::GetInputValueOrDefault(std::string_view portName, bool fallback) const {
  Engine::Graph::NodePort* port = ConnectedInput(*this, portName);
  return port ? ValueConversion::ToBool(port->GetValue()) : fallback;
}

float VarduneNode::GetInputValueOrDefault(std::string_view portName, float fallback) const {
  Engine::Graph::NodePort* port = ConnectedInput(*this, portName);
  return port ? ValueConversion::ToFloat(port->GetValue()) : fallback;
}

int32_t VarduneNode::GetInputValueOrDefault(std::string_view portName, int32_t fallback) const {
  Engine::Graph::NodePort* port = ConnectedInput(*this, portName);
  return port ? ValueConversion::ToInt(port->GetValue()) : fallback;
}

std::string VarduneNode::GetInputValueOrDefault(std::string_view portName, const std::string& fallback) const {
  Engine::Graph::NodePort* port = ConnectedInput(*this, portName);
  return port ? ValueConversion::ToText(port->GetValue()) : fallback;
}

bool VarduneNode::ContinueOnPort(std::string_view portName) {
  Engine::Graph::NodePort* port = GetOutputPort(portName);
  if (!port || !port->IsConnected()) return false;
  return RunNextNode(port->GetConnection(0)->GetNode());
}

bool VarduneNode::RunNextNode(Engine::Graph::Node& node) {
  // Executability is a separate interface, not a part of Node, hence the run-time cast across the
  // two bases.
  auto* executable = dynamic_cast<IExecutableNode*>(&node);
  if (!executable) return false;
  auto* observer = GraphAs<IFlowObserverGraph>();
  if (!observer) {
    executable->Execute();
    return true;
  }
  // EndFlowStep is called only for a step that BeginFlowStep accepted. Steps nest: with A leading
  // to B and C, B begins, C begins, C ends, B ends.
  if (observer->BeginFlowStep(node)) {
    executable->Execute();
    observer->EndFlowStep();
  }
  return true;
}

std::string VarduneNode::GraphName() const { return Graph() ? Graph()->Name() : std::string(); }

}  // namespace Vardune::Utilties::Nodes
