/*
 * Turns authored node settings into lasting effects. Describe lists a node's settings, some as
 * plain fields and some as input ports. PerformAction creates the matching effect, copies the
 * settings over, reads the ports, sets the turn count and hands the effect to AddLastingEffect for
 * the chosen owner. The final function registers the six node types by name.
 */
#include "battles/effects/lasting_stat_nodes.h"

#include "engine/data/type_registry.h"

namespace Vardune::RuneCards::ActionNodes {

using Utilties::Nodes::DeclarePort;
using Utilties::Nodes::TypedInputAttribute;

// The base class describes its own part first. Settings given through Field are fixed on the node,
// while those given through DeclarePort can also be supplied by an input.
void ApplyBaseStatOverride::Describe(Engine::Data::FieldVisitor& v) {
  ChainableActionNode::Describe(v);
  v.Field("owner", owner);
  v.Field("stat", stat);
  v.Field("element", element);
  DeclarePort<TypedInputAttribute>(v, "value", value);
  DeclarePort<TypedInputAttribute>(v, "turns", turns);
}

// All settings are copied before AddLastingEffect, so the effect is complete when it is handed
// over.
void ApplyBaseStatOverride::PerformAction() {
  auto effect = NewLastingEffect<BaseStatOverride>(*this);
  // With no effect to fill, the node ends here and adds nothing.
  if (!effect) return;
  effect->stat = stat;
  effect->element = element;
  // The name must be the one declared in Describe. The node's own field is passed as the fallback
  // for when the input gives no value.
  effect->value = GetInputValueOrDefault("value", value);
  effect->SetTurnsRemaining(GetInputValueOrDefault("turns", turns));
  AddLastingEffect(*this, effect, owner);
}

void ApplyEquipmentOverride::Describe(Engine::Data::FieldVisitor& v) {
  ChainableActionNode::Describe(v);
  v.Field("owner", owner);
  v.Field("slot", slot);
  // A plain field and not a port, so the stats can't come from an input; turns is the only port
  // declared here.
  v.Field("stats", stats);
  DeclarePort<TypedInputAttribute>(v, "turns", turns);
}

void ApplyEquipmentOverride::PerformAction() {
  auto effect = NewLastingEffect<EquipmentOverride>(*this);
  if (!effect) return;
  effect->slot = slot;
  effect->stats = stats;
  effect->SetTurnsRemaining(GetInputValueOrDefault("turns", turns));
  AddLastingEffect(*this, effect, owner);
}

}  // namespace Vardune::RuneCards::ActionNodes

namespace Vardune::RuneCards::LastingEffects {

using ActionNodes::AddLastingEffect;
using ActionNodes::NewLastingEffect;
using Utilties::Nodes::DeclarePort;
using Utilties::Nodes::TypedInputAttribute;

void ApplyStatBoostEffect::Describe(Engine::Data::FieldVisitor& v) {
  ChainableActionNode::Describe(v);
  v.Field("owner", owner);
  v.Field("stat", stat);
  v.Field("operation", operation);
  DeclarePort<TypedInputAttribute>(v, "operand", operand);
  v.Field("roundingMode", roundingMode);
  DeclarePort<TypedInputAttribute>(v, "turns", turns);
}

void ApplyStatBoostEffect::PerformAction() {
  auto effect = NewLastingEffect<StatBoostEffect>(*this);
  if (!effect) return;
  effect->stat = stat;
  effect->operation = operation;
  effect->roundingMode = roundingMode;
  // The operand and the turn count can come from inputs, while stat, operation and rounding mode
  // are always the node's own.
  effect->operand = GetInputValueOrDefault("operand", operand);
  effect->SetTurnsRemaining(GetInputValueOrDefault("turns", turns));
  AddLastingEffect(*this, effect, owner);
}

// The class name ends in Node because ReplaceCalculationEffect, in this same namespace, is the
// effect it creates.
void ReplaceCalculationEffectNode::Describe(Engine::Data::FieldVisitor& v) {
  ChainableActionNode::Describe(v);
  v.Field("owner", owner);
  v.Field("calculation", calculation);
  DeclarePort<TypedInputAttribute>(v, "value", value);
  DeclarePort<TypedInputAttribute>(v, "turns", turns);
}

void ReplaceCalculationEffectNode::PerformAction() {
  auto effect = NewLastingEffect<ReplaceCalculationEffect>(*this);
  if (!effect) return;
  effect->calculation = calculation;
  // The port is called "value" but fills the effect's result. A negative input is copied as it is;
  // the effect's OnEffectCreated does the clamping.
  effect->result = GetInputValueOrDefault("value", value);
  effect->SetTurnsRemaining(GetInputValueOrDefault("turns", turns));
  AddLastingEffect(*this, effect, owner);
}

void ApplyCalculationBoost::Describe(Engine::Data::FieldVisitor& v) {
  ChainableActionNode::Describe(v);
  v.Field("owner", owner);
  // "type" names the node's own type in graph files, so the field is read under this key.
  v.Field("boostType", type);
  v.Field("element", element);
  v.Field("operation", operation);
  v.Field("roundingType", roundingType);
  DeclarePort<TypedInputAttribute>(v, "operand", operand);
  DeclarePort<TypedInputAttribute>(v, "turns", turns);
}

// The effect's field is still called type; only the described key differs. Changing "boostType"
// therefore affects Describe alone, not this copy.
void ApplyCalculationBoost::PerformAction() {
  auto effect = NewLastingEffect<CalculationBoostEffect>(*this);
  if (!effect) return;
  effect->operand = GetInputValueOrDefault("operand", operand);
  effect->SetTurnsRemaining(GetInputValueOrDefault("turns", turns));
  effect->type = type;
  effect->element = element;
  effect->operation = operation;
  effect->roundingType = roundingType;
  AddLastingEffect(*this, effect, owner);
}

}  // namespace Vardune::RuneCards::LastingEffects

namespace Vardune::RuneCards::EffectNodes {

using ActionNodes::AddLastingEffect;
using ActionNodes::NewLastingEffect;
using Utilties::Nodes::DeclarePort;
using Utilties::Nodes::TypedInputAttribute;

void ApplyHealthEffect::Describe(Engine::Data::FieldVisitor& v) {
  ChainableActionNode::Describe(v);
  // Not copied to the effect by PerformAction, which passes on a phase instead.
  v.Field("mode", mode);
  v.Field("owner", owner);
  DeclarePort<TypedInputAttribute>(v, "healthBoost", healthBoost);
  DeclarePort<TypedInputAttribute>(v, "turns", turns);
}

void ApplyHealthEffect::PerformAction() {
  auto effect = NewLastingEffect<HealthEffect>(*this);
  if (!effect) return;
  effect->healthBoost = GetInputValueOrDefault("healthBoost", healthBoost);
  effect->SetTurnsRemaining(GetInputValueOrDefault("turns", turns));
  // HealthEffect has no fixed phase, so the node passes its preferred one. Leaving this out would
  // keep the effect at its default, PRE_INIT.
  effect->SetPhase(GetPreferredTurnPhase());
  AddLastingEffect(*this, effect, owner);
}

}  // namespace Vardune::RuneCards::EffectNodes

namespace Vardune::RuneCards {

// The names are string literals, separate from the C++ class names, so renaming a class doesn't
// change its registered name. They carry no namespace, although the types come from three. A new
// node type in this file needs its own line here.
void RegisterLastingStatNodeTypes(Engine::Data::TypeRegistry& registry) {
  registry.Register<ActionNodes::ApplyBaseStatOverride>("ApplyBaseStatOverride");
  registry.Register<ActionNodes::ApplyEquipmentOverride>("ApplyEquipmentOverride");
  registry.Register<LastingEffects::ApplyStatBoostEffect>("ApplyStatBoostEffect");
  registry.Register<LastingEffects::ReplaceCalculationEffectNode>("ReplaceCalculationEffectNode");
  registry.Register<LastingEffects::ApplyCalculationBoost>("ApplyCalculationBoost");
  registry.Register<EffectNodes::ApplyHealthEffect>("ApplyHealthEffect");
}

}  // namespace Vardune::RuneCards
