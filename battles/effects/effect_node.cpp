/*
 * Connects effect nodes to the battle of the running walk: a node finds its RuneCardEffect graph,
 * and the graph holds the battle and the source.
 */
#include "battles/effects/effect_node.h"

namespace Vardune::RuneCards::EffectNodes {

void ActionTriggerNode::Describe(Engine::Data::FieldVisitor& v) {
  v.Field("phase", phase);
  Utilties::Nodes::DeclarePort<Utilties::Nodes::FlowOutputAttribute>(v, "action", action);
}

}  // namespace Vardune::RuneCards::EffectNodes

namespace Vardune::RuneCards::ActionNodes {

RuneCardEffect* EffectGraphOf(const Utilties::Nodes::VarduneNode& node) { return node.GraphAs<RuneCardEffect>(); }

Battles::Battle* WalkBattleOf(const Utilties::Nodes::VarduneNode& node) {
  RuneCardEffect* graph = EffectGraphOf(node);
  return graph ? graph->battle : nullptr;
}

void AddLastingEffect(const Utilties::Nodes::VarduneNode& node, std::shared_ptr<LastingEffects::LastingEffectBase> effect,
                      Battles::CharacterDesignation owner) {
  RuneCardEffect* graph = EffectGraphOf(node);
  // An effect may be null because NewLastingEffect returns none outside a walk.
  if (!effect || !graph || !graph->battle) return;
  // The source is set before the effect is moved away; afterwards the pointer may be empty.
  effect->SetSource(graph->source);
  graph->battle->AddLastingEffectToCharacter(std::move(effect), owner);
}

void AttemptEscapeNode::PerformAction() {
  Battles::Battle* battle = WalkBattleOf(*this);
  // A preview only shows the next turn; it must not mark an escape.
  if (!battle || battle->IsPreviewing()) return;
  // Only the mark is set here; the turn itself is not ended.
  if (Battles::CharacterTurn* self = battle->GetDesignatedCharacterTurnData(Battles::CharacterDesignation::SELF))
    self->didEscape = true;
}

}  // namespace Vardune::RuneCards::ActionNodes
