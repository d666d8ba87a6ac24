#pragma once
// What a rune card, a trait, an ally or the replacement of a failed card does during a turn: a
// node graph whose roots (root action nodes and "Phase" triggers) run in the phase they name.
// The walk sets the battle for its length and keeps the source until the next walk.
#include <typeinfo>
#include <vector>

#include "battles/engine/turn_phase.h"
#include "narrative/nodes/constrained_node_graph.h"
#include "world/content/world_object.h"

namespace Vardune::Battles { class Battle; }
namespace Vardune::Utilties::Nodes { class IExecutableNode; }
namespace Vardune::RuneCards::EffectNodes { class ActionTriggerNode; }

namespace Vardune::RuneCards {

class RuneCardEffect : public Engine::DataAssetOf<RuneCardEffect, Utilties::Nodes::ConstrainedNodeGraph>,
                       public Utilties::Nodes::IContainerProviderGraph {
 public:
  using AssetReference = RuneCardEffectReference;

  // Set only while a walk runs.
  Battles::Battle* battle = nullptr;
  // Who the last walk ran for; the effects the nodes create name it.
  const IEffectSource* source = nullptr;

  // The node families authoring tools may add to an effect graph.
  static const Utilties::Nodes::NodeGraphConstraintAttribute& Constraint();

  void ExecuteActions(Battles::TurnPhase trigger, Battles::Battle& battle_, const IEffectSource* source_);
  // The battle scene's container while a walk runs, so that value nodes such as the cached
  // ones find the frame clock; none otherwise.
  Engine::DiContainer* Container() override;

 protected:
  // Runs every root whose phase is trigger, in node-list order, each chain to its end.
  virtual void ExecuteRoots(Battles::TurnPhase trigger);

 private:
  // What a node is to the walk: a possible root, a "Phase" root, both or neither.
  struct NodeRole {
    const Engine::Graph::Node* node = nullptr;
    const std::type_info* type = nullptr;
    Utilties::Nodes::IExecutableNode* executable = nullptr;
    EffectNodes::ActionTriggerNode* phaseRoot = nullptr;
  };
  // The cycle answer and the node roles, worked out again only when the nodes or their
  // connections change: graphs are walked in every phase of every turn. A copy starts empty,
  // as its nodes are others.
  struct ShapeCache {
    ShapeCache() = default;
    ShapeCache(const ShapeCache&) {}
    ShapeCache& operator=(const ShapeCache&) = delete;
    bool valid = false;
    bool hasCycle = false;
    std::vector<const void*> shape;
    std::vector<NodeRole> roles;
  };

  // True when an execution chain leads back into itself; such a graph is never walked.
  bool HasFlowCycle() const;
  // Brings the cache up to the graph as it is now; returns whether it has a cycle.
  bool RefreshShape();
  void TakeShape(std::vector<const void*>& out) const;
  // Passes the nodes, their types, their ports and each port's connections to visit in order;
  // stops and returns false as soon as visit does.
  template <class Visit>
  bool VisitShape(Visit&& visit) const {
    for (const auto& node : Nodes()) {
      if (!visit(node.get())) return false;
      if (!node) continue;
      if (!visit(&typeid(*node))) return false;
      for (const auto& port : node->Ports()) {
        if (!visit(port.get())) return false;
        for (const Engine::Graph::NodePort* linked : port->GetConnections())
          if (!visit(linked)) return false;
        if (!visit(nullptr)) return false;  // ends the port's connections
      }
    }
    return true;
  }
  static NodeRole RoleOf(Engine::Graph::Node& node);
  // The role of the node at index i, from the cache while the list still holds it there.
  NodeRole CachedRole(size_t i, Engine::Graph::Node& node) const;
  bool _cycleReported = false;
  ShapeCache _shapeCache;
};

}  // namespace Vardune::RuneCards
