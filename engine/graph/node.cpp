/*
 * Builds each node's ports from what its Describe marks, links ports to each other and pulls
 * values across the links. A link is stored twice, as a raw pointer in each port's list, so
 * linking and unlinking must touch both ends. Ports are built lazily: lookups by name go through
 * Ports(), which runs UpdatePorts the first time. Reading an input asks the connected output's
 * node on the spot; no value is cached here.
 */
#include "engine/graph/node.h"

#include <algorithm>
#include <cassert>

#include "engine/data/content_problem.h"

namespace Engine::Graph {

namespace {

// Collects the port marks of a node's Describe, top-level fields only.
class PortCollector final : public Data::FieldSkipper {
 public:
  struct Declared {
    std::string name;
    PortAttribute attribute;
    std::type_index type;
  };
  std::vector<Declared> ports;

  void Port(const char* name, const PortAttribute& attribute, std::type_index type) override {
    ports.push_back(Declared{name, attribute, type});
  }
};

}  // namespace

NodePort::NodePort(Node& node, std::string name, PortAttribute attribute, std::type_index valueType, bool dynamic)
    : _node(&node), _name(std::move(name)), _attribute(attribute), _valueType(valueType), _dynamic(dynamic) {}

bool NodePort::IsConnectedTo(const NodePort& other) const {
  return std::find(_connections.begin(), _connections.end(), &other) != _connections.end();
}

std::string NodePort::ConnectionRefusal(const NodePort& other) const {
  if (Direction() == other.Direction()) return IsInput() ? "cannot connect two inputs" : "cannot connect two outputs";
  if ((_attribute.strictType || other._attribute.strictType) && _valueType != other._valueType) {
    // If both ports are strict the message names this one; otherwise it names the one strict port,
    // whichever side asked.
    const NodePort& strict = _attribute.strictType ? *this : other;
    const NodePort& fed = _attribute.strictType ? other : *this;
    return "port \"" + strict._name + "\" takes only " + Data::TypeDisplayName(strict._valueType) + ", not " +
           Data::TypeDisplayName(fed._valueType);
  }
  return {};
}

bool NodePort::Connect(NodePort& other) {
  if (!ConnectionRefusal(other).empty()) return false;
  if (IsConnectedTo(other)) return true;
  // Old links are dropped only after the refusal and duplicate checks, so a refused or repeated
  // call leaves them alone. A single input linked to A and now given B first drops A, with both
  // nodes notified, and then takes B.
  if (_attribute.singleConnection) ClearConnections();
  if (other._attribute.singleConnection) other.ClearConnections();
  _connections.push_back(&other);
  other._connections.push_back(this);
  // Handlers get the output port first whichever side Connect was called on. A link between two
  // ports of one node calls that node twice.
  NodePort& from = IsOutput() ? *this : other;
  NodePort& to = IsOutput() ? other : *this;
  from._node->OnCreateConnection(from, to);
  to._node->OnCreateConnection(from, to);
  return true;
}

void NodePort::Unlink(NodePort& other, bool notify) {
  auto mine = std::find(_connections.begin(), _connections.end(), &other);
  if (mine == _connections.end()) return;
  _connections.erase(mine);
  auto theirs = std::find(other._connections.begin(), other._connections.end(), this);
  if (theirs != other._connections.end()) other._connections.erase(theirs);
  // Both ends are already removed here, so neither handler finds a half-removed link.
  if (notify) {
    _node->OnRemoveConnection(*this);
    other._node->OnRemoveConnection(other);
  }
}

void NodePort::Disconnect(NodePort& other) { Unlink(other, true); }

void NodePort::ClearConnections() {
  while (!_connections.empty()) Unlink(*_connections.back(), true);
}

PortValue NodePort::GetValue() const {
  if (IsOutput()) return _node->GetValue(*this);
  if (_connections.empty()) return {};
  NodePort* source = _connections.front();
  return source->_node->GetValue(*source);
}

std::vector<PortValue> NodePort::GetValues() const {
  std::vector<PortValue> values;
  if (IsOutput()) return values;
  values.reserve(_connections.size());
  for (NodePort* source : _connections) values.push_back(source->_node->GetValue(*source));
  return values;
}

Node::Node(const Node& other) : DataAsset(other) {
  for (const auto& port : other.Ports()) {
    _ports.push_back(std::make_unique<NodePort>(*this, port->_name, port->_attribute, port->_valueType, port->_dynamic));
  }
  // Marks the list as built so that Ports() does not run Describe on the copy; the list already
  // holds the declared and the dynamic ports.
  _portsBuilt = true;
}

Node::~Node() {
  // Others must not keep pointers into this node; nobody is told, the graph is going.
  for (auto& port : _ports) {
    while (!port->_connections.empty()) port->Unlink(*port->_connections.back(), false);
  }
}

PortValue Node::GetValue(const NodePort&) { return {}; }
void Node::OnCreateConnection(NodePort&, NodePort&) {}
void Node::OnRemoveConnection(NodePort&) {}

const std::vector<std::unique_ptr<NodePort>>& Node::Ports() const {
  if (!_portsBuilt) UpdatePorts();
  return _ports;
}

NodePort* Node::GetPort(std::string_view name) const {
  for (const auto& port : Ports()) {
    if (port->Name() == name) return port.get();
  }
  return nullptr;
}

NodePort* Node::GetInputPort(std::string_view name) const {
  NodePort* port = GetPort(name);
  return port && port->IsInput() ? port : nullptr;
}

NodePort* Node::GetOutputPort(std::string_view name) const {
  NodePort* port = GetPort(name);
  return port && port->IsOutput() ? port : nullptr;
}

NodePort* Node::AddDynamicInput(std::string name, std::type_index valueType, PortAttribute attribute) {
  // The direction is forced, so an attribute passed with the other direction still makes an input.
  attribute.direction = PortDirection::INPUT;
  return AddDynamic(std::move(name), valueType, attribute);
}

NodePort* Node::AddDynamicOutput(std::string name, std::type_index valueType, PortAttribute attribute) {
  attribute.direction = PortDirection::OUTPUT;
  return AddDynamic(std::move(name), valueType, attribute);
}

NodePort* Node::AddDynamic(std::string name, std::type_index valueType, PortAttribute attribute) {
  // GetPort also builds the declared ports, so the name is checked against them and the new port
  // lands after them.
  if (GetPort(name)) return nullptr;
  _ports.push_back(std::make_unique<NodePort>(*this, std::move(name), attribute, valueType, true));
  return _ports.back().get();
}

bool Node::RemoveDynamicPort(std::string_view name) {
  Ports();
  auto it = std::find_if(_ports.begin(), _ports.end(), [&](const auto& p) { return p->IsDynamic() && p->Name() == name; });
  if (it == _ports.end()) return false;
  (*it)->ClearConnections();
  // The port had to be unlinked first, because other ports hold raw pointers to it.
  _ports.erase(it);
  return true;
}

PortValue Node::GetInputValue(std::string_view portName) const {
  NodePort* port = GetInputPort(portName);
  return port ? port->GetValue() : PortValue();
}

void Node::UpdatePorts() const {
  // Set before Describe runs, so a Ports() call from inside it does not start UpdatePorts again.
  _portsBuilt = true;
  PortCollector collector;
  const_cast<Node*>(this)->Describe(collector);
  // Declared ports come first in declaration order, then dynamic ones in their old order. With old
  // ports a and c, a dynamic d, and a Describe that marks b and a, the result is b (new), a (kept
  // with its links), d; c is unlinked and destroyed.
  std::vector<std::unique_ptr<NodePort>> rebuilt;
  for (auto& declared : collector.ports) {
    auto it = std::find_if(_ports.begin(), _ports.end(),
                           [&](const auto& p) { return p && !p->IsDynamic() && p->Name() == declared.name; });
    // A port is reused only when name, direction and type all match. Otherwise a new one is made,
    // and the old one stays in _ports to be unlinked below.
    if (it != _ports.end() && (*it)->_attribute.direction == declared.attribute.direction &&
        (*it)->_valueType == declared.type) {
      (*it)->_attribute = declared.attribute;
      rebuilt.push_back(std::move(*it));
    } else {
      rebuilt.push_back(std::make_unique<NodePort>(*const_cast<Node*>(this), declared.name, declared.attribute,
                                                   declared.type, false));
    }
  }
  for (auto& port : _ports) {
    if (!port) continue;
    if (port->IsDynamic()) {
      rebuilt.push_back(std::move(port));
    } else {
      port->ClearConnections();
    }
  }
  _ports = std::move(rebuilt);
}

}  // namespace Engine::Graph
