/*
 * Runs an effect graph for one turn phase of a battle. ExecuteActions lends the battle to the
 * graph, and ExecuteRoots starts the chains whose root asks for that phase, once RefreshShape has
 * found no loop among the execution chains. The cycle answer and the casts made for each node sit
 * in a cache that is compared with the live graph before each walk, so code that changes nodes or
 * connections need not clear it.
 */
#include "battles/effects/rune_card_effect.h"

#include <typeindex>
#include <vector>

#include "battles/effects/effect_node.h"
#include "battles/engine/battle.h"
#include "engine/core/log.h"
#include "narrative/nodes/flow_nodes.h"
#include "narrative/nodes/vardune_node.h"

namespace Vardune::RuneCards {

using Utilties::Nodes::ExecutionFlowPort;
using Utilties::Nodes::IExecutableNode;

const Utilties::Nodes::NodeGraphConstraintAttribute& RuneCardEffect::Constraint() {
  using namespace Utilties::Nodes;
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid.
  static const NodeGraphConstraintAttribute constraint({
      typeid(EffectNodes::EffectNode), typeid(ActionNodes::RuneCardEffectChainableActionNode),
      typeid(ActionNodes::RuneCardEffectSingleActionNode), typeid(PlaceholderNode), typeid(MathNode),
      typeid(LogicNode),
  });
  return constraint;
}

void RuneCardEffect::ExecuteActions(Battles::TurnPhase trigger, Battles::Battle& battle_, const IEffectSource* source_) {
  battle = &battle_;
  source = source_;
  // Virtual, so a derived graph can change how roots are found while battle and source are still
  // set here first.
  ExecuteRoots(trigger);
  battle = nullptr;
}

Engine::DiContainer* RuneCardEffect::Container() { return battle ? battle->Container() : nullptr; }

void RuneCardEffect::ExecuteRoots(Battles::TurnPhase trigger) {
  if (RefreshShape()) {
    if (!_cycleReported) Engine::Log::Error("Effect graph " + Name() + ": its execution chains form a cycle; it does nothing");
    _cycleReported = true;
    return;
  }
  // The length is re-read each step: a chain may change the node list.
  for (size_t i = 0; i < Nodes().size(); ++i) {
    Engine::Graph::Node* node = Nodes()[i].get();
    if (!node) continue;
    // Held by value: a cache rebuild during the chain cannot pull it away.
    const NodeRole role = CachedRole(i, *node);
    if (role.executable && role.executable->GetPreferredTurnPhase() == trigger && role.executable->GetIsRootCaller())
      role.executable->Execute();
    // The chain may have removed the node; IndexOf only compares addresses.
    const bool stillThere = (i < Nodes().size() && Nodes()[i].get() == node) || IndexOf(*node) >= 0;
    // Guards the next line: phaseRoot would point at a destroyed node if the chain had removed it.
    if (!stillThere) continue;
    if (role.phaseRoot && role.phaseRoot->phase == trigger) role.phaseRoot->Execute();
  }
}

RuneCardEffect::NodeRole RuneCardEffect::RoleOf(Engine::Graph::Node& node) {
  return {&node, &typeid(node), dynamic_cast<IExecutableNode*>(&node), dynamic_cast<EffectNodes::ActionTriggerNode*>(&node)};
}

RuneCardEffect::NodeRole RuneCardEffect::CachedRole(size_t i, Engine::Graph::Node& node) const {
  const auto& roles = _shapeCache.roles;
  // The same address and type give the same casts, so a role only needs that check.
  if (i < roles.size() && roles[i].node == &node && roles[i].type == &typeid(node)) return roles[i];
  return RoleOf(node);
}

void RuneCardEffect::TakeShape(std::vector<const void*>& out) const {
  out.clear();
  VisitShape([&out](const void* item) {
    out.push_back(item);
    return true;
  });
}

bool RuneCardEffect::RefreshShape() {
  ShapeCache& cache = _shapeCache;
  if (cache.valid) {
    // Compared in place: the shape is only written out again when it changed.
    size_t at = 0;
    const bool same = VisitShape([&](const void* item) { return at < cache.shape.size() && cache.shape[at++] == item; });
    // The count matters when the end was cut off: an old shape a, b, c against a, b matches twice,
    // but at is then 2 and not 3.
    if (same && at == cache.shape.size()) return cache.hasCycle;
  }
  TakeShape(cache.shape);
  cache.valid = true;
  cache.hasCycle = HasFlowCycle();
  cache.roles.clear();
  // An empty slot gets an empty role, which keeps roles[i] in step with Nodes()[i].
  for (const auto& node : Nodes()) cache.roles.push_back(node ? RoleOf(*node) : NodeRole{});
  return cache.hasCycle;
}

namespace {
// An execution connection: either end is a flow port.
bool IsFlowLink(const Engine::Graph::NodePort& out, const Engine::Graph::NodePort& in) {
  const std::type_index flow(typeid(ExecutionFlowPort));
  return out.ValueType() == flow || in.ValueType() == flow;
}
}  // namespace

bool RuneCardEffect::HasFlowCycle() const {
  const auto& nodes = Nodes();
  // ON_PATH marks nodes on the chain being followed; meeting one again closes a loop. DONE nodes
  // are fully explored, so chains that merge are no cycle: with links 1 to 2, 1 to 3, 2 to 4 and 3
  // to 4, the second arrival at 4 finds DONE.
  enum : char { UNSEEN, ON_PATH, DONE };
  std::vector<char> state(nodes.size(), UNSEEN);
  // Depth first without recursion, so long chains cannot overflow the stack.
  struct Frame {
    size_t node;
    size_t port = 0;
    size_t link = 0;
  };
  // Each unseen node serves as a start, since parts of the graph need not be connected to one
  // another.
  for (size_t start = 0; start < nodes.size(); ++start) {
    if (state[start] != UNSEEN || !nodes[start]) continue;
    std::vector<Frame> stack{{start}};
    state[start] = ON_PATH;
    while (!stack.empty()) {
      // This reference must not be used after the push_back below, which may move the stack's
      // storage.
      Frame& f = stack.back();
      const auto& ports = nodes[f.node]->Ports();
      if (f.port >= ports.size()) {
        state[f.node] = DONE;
        stack.pop_back();
        continue;
      }
      const Engine::Graph::NodePort& port = *ports[f.port];
      if (!port.IsOutput() || f.link >= port.ConnectionCount()) {
        ++f.port;
        f.link = 0;
        continue;
      }
      // The link is advanced before descending, so the frame resumes at its next connection.
      const Engine::Graph::NodePort* target = port.GetConnection(f.link++);
      if (!target || !IsFlowLink(port, *target)) continue;
      const int next = IndexOf(target->GetNode());
      // A target that is not in this graph's node list cannot be followed.
      if (next < 0) continue;
      if (state[static_cast<size_t>(next)] == ON_PATH) return true;
      if (state[static_cast<size_t>(next)] == UNSEEN) {
        state[static_cast<size_t>(next)] = ON_PATH;
        stack.push_back({static_cast<size_t>(next)});
      }
    }
  }
  return false;
}

}  // namespace Vardune::RuneCards
