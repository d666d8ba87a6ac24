#pragma once
// A graph asset: an ordered list of nodes (the authoring order), which it owns. Graph kinds
// derive from it: struct Conversation : Engine::DataAssetOf<Conversation, Engine::Graph::NodeGraph>.
#include <memory>
#include <vector>

#include "engine/graph/node.h"

namespace Engine::Graph {

class NodeGraph : public DataAsset {
 public:
  NodeGraph() = default;
  // A deep copy: copies of every node in order, connected as in the original.
  NodeGraph(const NodeGraph& other);
  NodeGraph& operator=(const NodeGraph&) = delete;
  ~NodeGraph() override;

  const std::vector<std::unique_ptr<Node>>& Nodes() const { return _nodes; }
  Node& AddNode(std::unique_ptr<Node> node);
  template <class T, class... Args>
  T& AddNode(Args&&... args) {
    return static_cast<T&>(AddNode(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  // Disconnects and destroys the node.
  void RemoveNode(Node& node);
  // Position in the node list, or -1.
  int IndexOf(const Node& node) const;
  // Calls every node's Init in node-list order.
  void InitNodes();

 private:
  std::vector<std::unique_ptr<Node>> _nodes;
};

}  // namespace Engine::Graph
