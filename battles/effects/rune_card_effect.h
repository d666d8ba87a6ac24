#pragma once
// What a rune card, a trait, an ally or the replacement of a failed card does during a turn: a
// node graph whose roots (root action nodes and "Phase" triggers) run in the phase they name.
// The walk sets the battle for its length and keeps the source until the next walk.
#include "battles/engine/turn_phase.h"
#include "narrative/nodes/constrained_node_graph.h"
#include "world/content/world_object.h"

namespace Vardune::Battles { class Battle; }

namespace Vardune::RuneCards {

class RuneCardEffect : public Engine::DataAssetOf<RuneCardEffect, Utilties::Nodes::ConstrainedNodeGraph> {
 public:
  using AssetReference = RuneCardEffectReference;

  // Set only while a walk runs.
  Battles::Battle* battle = nullptr;
  // Who the last walk ran for; the effects the nodes create name it.
  const IEffectSource* source = nullptr;

  // The node families authoring tools may add to an effect graph.
  static const Utilties::Nodes::NodeGraphConstraintAttribute& Constraint();

  void ExecuteActions(Battles::TurnPhase trigger, Battles::Battle& battle_, const IEffectSource* source_);

 protected:
  // Runs every root whose phase is trigger, in node-list order, each chain to its end.
  virtual void ExecuteRoots(Battles::TurnPhase trigger);

 private:
  // True when an execution chain leads back into itself; such a graph is never walked.
  bool HasFlowCycle() const;
  bool _cycleReported = false;
};

}  // namespace Vardune::RuneCards
