#pragma once
// Graph nodes and their ports. A node's ports come from the fields its Describe marks with
// Engine::Graph::Port (in declaration order), followed by dynamic ports added by name. Each
// port keeps an ordered list of connections; its first connection is the first entry.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/data/data_asset.h"
#include "engine/graph/port.h"
#include "engine/graph/port_value.h"

namespace Engine::Graph {

class Node;
class NodeGraph;

class NodePort {
 public:
  NodePort(Node& node, std::string name, PortAttribute attribute, std::type_index valueType, bool dynamic);
  NodePort(const NodePort&) = delete;
  NodePort& operator=(const NodePort&) = delete;

  const std::string& Name() const { return _name; }
  Node& GetNode() const { return *_node; }
  const PortAttribute& Attribute() const { return _attribute; }
  PortDirection Direction() const { return _attribute.direction; }
  bool IsInput() const { return _attribute.direction == PortDirection::INPUT; }
  bool IsOutput() const { return _attribute.direction == PortDirection::OUTPUT; }
  // typeid of the field's type; typeid(void) for dynamic ports declared without a type.
  std::type_index ValueType() const { return _valueType; }
  bool IsDynamic() const { return _dynamic; }

  bool IsConnected() const { return !_connections.empty(); }
  size_t ConnectionCount() const { return _connections.size(); }
  // The ports this one is connected to, in the order the connections were made.
  const std::vector<NodePort*>& GetConnections() const { return _connections; }
  NodePort* GetConnection(size_t index) const { return index < _connections.size() ? _connections[index] : nullptr; }
  bool IsConnectedTo(const NodePort& other) const;

  // Why this port may not connect to other, or empty when it may: an input meets an output,
  // and a strict port only meets a port of the same value type.
  std::string ConnectionRefusal(const NodePort& other) const;
  // Connects this port and other (in either direction) at the end of both connection lists;
  // a single-connection port first drops its old connection. False when refused.
  bool Connect(NodePort& other);
  void Disconnect(NodePort& other);
  void ClearConnections();

  // For an input: the value of the first connected output, asked anew from its node on every
  // read; none when unconnected. For an output: its own node's value.
  PortValue GetValue() const;
  // For an input: the values of all connected outputs in connection order.
  std::vector<PortValue> GetValues() const;

 private:
  friend class Node;
  friend class NodeGraph;
  void Unlink(NodePort& other, bool notify);

  Node* _node;
  std::string _name;
  PortAttribute _attribute;
  std::type_index _valueType;
  bool _dynamic;
  std::vector<NodePort*> _connections;
};

class Node : public DataAsset {
 public:
  Node() = default;
  // A copy has the same ports without connections and belongs to no graph.
  Node(const Node& other);
  Node& operator=(const Node&) = delete;
  ~Node() override;

  NodeGraph* Graph() const { return _graph; }
  std::type_index ExactType() const { return std::type_index(typeid(*this)); }

  // Called once the node has been loaded with its graph (fields read, connections made).
  virtual void Init() {}
  // The value of one of this node's output ports; none unless a node type offers values.
  virtual PortValue GetValue(const NodePort& port);
  // Notifications after a connection of one of this node's ports was made or removed.
  virtual void OnCreateConnection(NodePort& from, NodePort& to);
  virtual void OnRemoveConnection(NodePort& port);

  // Ports by name (field name or dynamic port name); null when there is none.
  NodePort* GetPort(std::string_view name) const;
  NodePort* GetInputPort(std::string_view name) const;
  NodePort* GetOutputPort(std::string_view name) const;
  const std::vector<std::unique_ptr<NodePort>>& Ports() const;

  // Adds a port by name; null when the node already has a port of that name.
  NodePort* AddDynamicInput(std::string name, std::type_index valueType = typeid(void),
                            PortAttribute attribute = INPUT);
  NodePort* AddDynamicOutput(std::string name, std::type_index valueType = typeid(void),
                             PortAttribute attribute = OUTPUT);
  bool RemoveDynamicPort(std::string_view name);

  // The value read through the named input port (first connection), or none.
  PortValue GetInputValue(std::string_view portName) const;
  // The first connection's value when it holds exactly a T, else fallback.
  template <class T>
  T GetInputValue(std::string_view portName, T fallback) const {
    PortValue value = GetInputValue(portName);
    if (const T* v = value.Get<T>()) return *v;
    return fallback;
  }

  // Builds the declared ports from Describe (done when the node joins a graph); ports that
  // remain keep their connections, dynamic ports are kept.
  void UpdatePorts() const;

 private:
  friend class NodeGraph;
  NodePort* AddDynamic(std::string name, std::type_index valueType, PortAttribute attribute);

  NodeGraph* _graph = nullptr;
  mutable std::vector<std::unique_ptr<NodePort>> _ports;
  mutable bool _portsBuilt = false;
};

}  // namespace Engine::Graph
