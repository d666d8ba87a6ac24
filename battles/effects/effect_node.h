#pragma once
// The node bases of effect graphs: value nodes (EffectNode, EffectInputNode), the action-node
// bases whose subclasses change the battle, the "Phase" root, and the escape action. Action
// nodes reach the running walk through their graph as a RuneCardEffect.
#include <memory>
#include <string>

#include "battles/effects/lasting_effect_base.h"
#include "battles/effects/rune_card_effect.h"
#include "battles/engine/battle.h"
#include "battles/engine/turn_phase.h"
#include "narrative/nodes/vardune_node.h"

namespace Vardune::RuneCards::EffectNodes {

using Utilties::Nodes::ExecutionFlowPort;

class EffectNode : public Utilties::Nodes::VarduneNode {};

class EffectInputNode : public EffectNode {};

// Runs its chain in the phase it names; the graph's walk starts it, nothing flows into it.
class ActionTriggerNode : public Engine::DataAssetOf<ActionTriggerNode, EffectNode> {
 public:
  Battles::TurnPhase phase = Battles::TurnPhase::PRE_INIT;
  ExecutionFlowPort action;

  void Describe(Engine::Data::FieldVisitor& v) override;
  Engine::Graph::PortValue GetValue(const Engine::Graph::NodePort&) override { return {}; }
  std::string GetDefaultNodeName() const override { return "Phase"; }
  // Nothing when action is unconnected or leads to a node that is not executable.
  void Execute() { ContinueOnPort("action"); }
};

}  // namespace Vardune::RuneCards::EffectNodes

namespace Vardune::RuneCards::ActionNodes {

using Utilties::Nodes::ExecutionFlowPort;

class RuneCardEffectSingleActionNode : public Utilties::Nodes::SingleActionNode<ExecutionFlowPort> {};

class RuneCardEffectChainableActionNode : public Utilties::Nodes::ChainableActionNode<ExecutionFlowPort> {};

// The node's graph as an effect graph, or none.
RuneCardEffect* EffectGraphOf(const Utilties::Nodes::VarduneNode& node);
// The battle of the walk now running the node's graph, or none.
Battles::Battle* WalkBattleOf(const Utilties::Nodes::VarduneNode& node);

// The steps an effect action node shares: a new effect from the walk's battle (none outside a
// walk), then, once the node has copied its settings in, the walk's source named on it and
// the effect filed with the owner.
template <class T>
std::shared_ptr<T> NewLastingEffect(const Utilties::Nodes::VarduneNode& node) {
  Battles::Battle* battle = WalkBattleOf(node);
  return battle ? battle->GetLastingEffectInstance<T>() : nullptr;
}
void AddLastingEffect(const Utilties::Nodes::VarduneNode& node, std::shared_ptr<LastingEffects::LastingEffectBase> effect,
                      Battles::CharacterDesignation owner);

// Marks the side being evaluated as escaping; the battle acts on the player's mark only.
class AttemptEscapeNode : public Engine::DataAssetOf<AttemptEscapeNode, RuneCardEffectChainableActionNode> {
 public:
  std::string GetDefaultNodeName() const override { return "Escape"; }
  Battles::TurnPhase GetPreferredTurnPhase() override { return Battles::TurnPhase::POST_SPIN; }

 protected:
  void PerformAction() override;
};

}  // namespace Vardune::RuneCards::ActionNodes
