/*
 * Turns node settings into lasting effects that steer later turns. On execution a node obtains an
 * effect object, fills it from its fields or connected inputs, sets the number of turns and files
 * it with AddLastingEffect. The port names declared in Describe must equal those asked for in
 * PerformAction, as that string is the link between them.
 */
#include "battles/effects/lasting_turn_nodes.h"

#include "engine/data/type_registry.h"

namespace Vardune::RuneCards::ActionNodes {

using Utilties::Nodes::DeclarePort;
using Utilties::Nodes::TypedInputAttribute;

namespace {
// With turns 1 the result is 2: one count goes to the turn of creation, whose PRE_INIT has passed,
// and one is left for the next turn. INT32_MAX stays as it is, since adding 1 would overflow.
int32_t CountingTheTurnOfCreation(int32_t turns) { return turns == INT32_MAX ? turns : turns + 1; }
}  // namespace

void ApplyAllyDisabledEffect::Describe(Engine::Data::FieldVisitor& v) {
  ChainableActionNode::Describe(v);
  v.Field("owner", owner);
  DeclarePort<TypedInputAttribute>(v, "turns", turns);
}

void ApplyAllyDisabledEffect::PerformAction() {
  auto effect = NewLastingEffect<AllyDisabledEffect>(*this);
  if (!effect) return;
  effect->SetTurnsRemaining(CountingTheTurnOfCreation(GetInputValueOrDefault("turns", turns)));
  AddLastingEffect(*this, effect, owner);
}

void BoostRuneSpeedNode::Describe(Engine::Data::FieldVisitor& v) {
  ChainableActionNode::Describe(v);
  v.Field("owner", owner);
  v.Field("operation", operation);
  DeclarePort<TypedInputAttribute>(v, "operand", operand);
  DeclarePort<TypedInputAttribute>(v, "turns", turns);
}

void BoostRuneSpeedNode::PerformAction() {
  auto effect = NewLastingEffect<BoostRuneSpeedEffect>(*this);
  if (!effect) return;
  effect->operation = operation;
  effect->operand = GetInputValueOrDefault("operand", operand);
  effect->SetTurnsRemaining(CountingTheTurnOfCreation(GetInputValueOrDefault("turns", turns)));
  AddLastingEffect(*this, effect, owner);
}

}  // namespace Vardune::RuneCards::ActionNodes

namespace Vardune::RuneCards::EffectNodes {

using ActionNodes::AddLastingEffect;
using ActionNodes::WalkBattleOf;
using Utilties::Nodes::DeclarePort;
using Utilties::Nodes::TypedInputAttribute;

void ForceDrawnCardsNode::Describe(Engine::Data::FieldVisitor& v) {
  ChainableActionNode::Describe(v);
  v.Field("owner", owner);
  // A plain field without a port, so the list comes from the node itself.
  v.Field("cards", cards);
  DeclarePort<TypedInputAttribute>(v, "turns", turns);
}

void ForceDrawnCardsNode::PerformAction() {
  Battles::Battle* battle = WalkBattleOf(*this);
  if (!battle || cards.empty()) return;
  const bool playerEvaluated = battle->CurrentEvaluator() == Battles::CurrentEvaluationTarget::USER;
  // True for SELF while USER is evaluated, and for OPPONENT while the other side is. SELF during
  // the opponent's evaluation compares true with false, and the node stops.
  const bool aimedAtPlayer = (owner == Battles::CharacterDesignation::SELF) == playerEvaluated;
  if (!aimedAtPlayer) return;
  auto effect = battle->GetLastingEffectInstance<ForceDrawnCardsEffect>();
  effect->SetPhase(Battles::TurnPhase::POST_DAMAGE_CALC);
  // Copies the list, so later edits of the node do not reach an effect already filed.
  effect->cards = std::make_shared<const std::vector<RuneCard::AssetReference>>(cards);
  // No extra turn is added here: the node asks for POST_SPIN, and the effect's POST_DAMAGE_CALC is
  // still to come in the same turn.
  effect->SetTurnsRemaining(GetInputValueOrDefault("turns", turns));
  AddLastingEffect(*this, effect, owner);
}

}  // namespace Vardune::RuneCards::EffectNodes

namespace Vardune::RuneCards {

void RegisterLastingTurnNodeTypes(Engine::Data::TypeRegistry& registry) {
  registry.Register<ActionNodes::ApplyAllyDisabledEffect>("ApplyAllyDisabledEffect");
  registry.Register<ActionNodes::BoostRuneSpeedNode>("BoostRuneSpeedNode");
  registry.Register<EffectNodes::ForceDrawnCardsNode>("ForceDrawnCardsNode");
}

}  // namespace Vardune::RuneCards
