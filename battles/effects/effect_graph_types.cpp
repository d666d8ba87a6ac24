/*
 * Fills a type registry with what an effect graph can contain: the graph itself, the base classes
 * of its nodes and the concrete nodes.
 */
#include "battles/effects/effect_graph_types.h"

#include "battles/effects/effect_node.h"
#include "battles/effects/effect_value_nodes.h"
#include "battles/effects/rune_card_effect.h"
#include "engine/data/type_registry.h"

namespace Vardune::RuneCards {

// Each string repeats the class name given as the template argument. A new node class needs its
// own line here.
void RegisterEffectGraphTypes(Engine::Data::TypeRegistry& registry) {
  using namespace EffectNodes;
  using namespace ActionNodes;
  registry.Register<RuneCardEffect>("RuneCardEffect");

  // Base classes go in through RegisterKind, apart from the concrete types registered with
  // Register.
  registry.RegisterKind<EffectNode>("EffectNode");
  registry.RegisterKind<EffectInputNode>("EffectInputNode");
  registry.RegisterKind<RuneCardEffectSingleActionNode>("RuneCardEffectSingleActionNode");
  registry.RegisterKind<RuneCardEffectChainableActionNode>("RuneCardEffectChainableActionNode");

  // Concrete nodes come from both namespaces opened above; AttemptEscapeNode is the one action
  // node among them.
  registry.Register<ActionTriggerNode>("ActionTriggerNode");
  registry.Register<AttemptEscapeNode>("AttemptEscapeNode");
  registry.Register<DidStrikeFirstInputNode>("DidStrikeFirstInputNode");
  registry.Register<EffectCalculatedStatInputNode>("EffectCalculatedStatInputNode");
  registry.Register<EffectCardSpeedInputNode>("EffectCardSpeedInputNode");
  registry.Register<EffectInputCharacterStatNode>("EffectInputCharacterStatNode");
  registry.Register<EffectInputSpinnerMultiplierResultNode>("EffectInputSpinnerMultiplierResultNode");
  registry.Register<EffectSpinnerRegionSizeInputNode>("EffectSpinnerRegionSizeInputNode");
  registry.Register<IsPlayerInputNode>("IsPlayerInputNode");
  registry.Register<MathOperationNode>("MathOperationNode");
  registry.Register<RoundingNode>("RoundingNode");
}

}  // namespace Vardune::RuneCards
