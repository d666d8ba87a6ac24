/*
 * Owns the nodes of a graph, copies whole graphs and takes nodes in and out. A node's position in
 * the list ties a copy to its original, so copying first clones the nodes and then links them by
 * index. Removal unlinks a node before destroying it.
 */
#include "engine/graph/node_graph.h"

#include <algorithm>
#include <cassert>

namespace Engine::Graph {

NodeGraph::NodeGraph(const NodeGraph& other) : DataAsset(other) {
  for (const auto& node : other._nodes) {
    std::unique_ptr<DataAsset> copy = node->Clone();
    auto* copied = dynamic_cast<Node*>(copy.get());
    assert(copied && "a node's Clone must return a node");
    if (!copied) continue;
    copy.release();
    AddNode(std::unique_ptr<Node>(copied));
  }
  // Copies have the same ports in the same order; give every port the copies of its original
  // connections, in the original order on both ends.
  for (size_t n = 0; n < other._nodes.size() && n < _nodes.size(); ++n) {
    const auto& originals = other._nodes[n]->Ports();
    const auto& copies = _nodes[n]->Ports();
    for (size_t p = 0; p < originals.size() && p < copies.size(); ++p) {
      for (NodePort* target : originals[p]->GetConnections()) {
        int index = other.IndexOf(target->GetNode());
        if (index < 0 || static_cast<size_t>(index) >= _nodes.size()) continue;
        // Each end is written when the loop reaches its own port. Connect would add both ends at
        // once, upset their order and call the handlers.
        if (NodePort* to = _nodes[index]->GetPort(target->Name())) copies[p]->_connections.push_back(to);
      }
    }
  }
}

NodeGraph::~NodeGraph() = default;

Node& NodeGraph::AddNode(std::unique_ptr<Node> node) {
  assert(node);
  node->_graph = this;
  // Built after _graph is set, so Describe can already use Graph().
  node->Ports();
  _nodes.push_back(std::move(node));
  return *_nodes.back();
}

void NodeGraph::RemoveNode(Node& node) {
  auto it = std::find_if(_nodes.begin(), _nodes.end(), [&](const auto& n) { return n.get() == &node; });
  if (it == _nodes.end()) return;
  // Unlinking here notifies both nodes while this one is still whole; its destructor would unlink
  // silently.
  for (const auto& port : node.Ports()) port->ClearConnections();
  _nodes.erase(it);
}

int NodeGraph::IndexOf(const Node& node) const {
  for (size_t i = 0; i < _nodes.size(); ++i) {
    if (_nodes[i].get() == &node) return static_cast<int>(i);
  }
  return -1;
}

void NodeGraph::InitNodes() {
  for (auto& node : _nodes) node->Init();
}

}  // namespace Engine::Graph
