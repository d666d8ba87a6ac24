/*
 * Turns nodes of an effect graph into the lasting spinner effects. Describe names a node's
 * settings and declares its input ports; PerformAction asks for a new effect, copies the settings
 * over, reads the ports and files the effect for the owner. Filing comes last, so the battle
 * receives an effect that is completely filled in. The function at the end makes the node types
 * known to the registry.
 */
#include "battles/effects/lasting_spinner_nodes.h"

#include "engine/data/type_registry.h"

namespace Vardune::RuneCards::LastingEffects {

using ActionNodes::AddLastingEffect;
using ActionNodes::NewLastingEffect;
using Utilties::Nodes::DeclarePort;
using Utilties::Nodes::TypedInputAttribute;

void ApplySpinnerMultiplierOverrideEffect::Describe(Engine::Data::FieldVisitor& v) {
  ChainableActionNode::Describe(v);
  v.Field("owner", owner);
  v.Field("region", region);
  // "type" names the node's own type in graph files, so the field is read under this key.
  v.Field("overrideType", type);
  // The port names have to match the strings that PerformAction passes to GetInputValueOrDefault;
  // the field serves as the default.
  DeclarePort<TypedInputAttribute>(v, "operand", operand);
  DeclarePort<TypedInputAttribute>(v, "turns", turns);
}

void ApplySpinnerMultiplierOverrideEffect::PerformAction() {
  auto effect = NewLastingEffect<SpinnerMultiplierOverrideEffect>(*this);
  // Without an effect there is nothing to fill or file, so the action ends before any input is
  // read.
  if (!effect) return;
  effect->region = region;
  effect->type = type;
  effect->operand = GetInputValueOrDefault("operand", operand);
  effect->SetTurnsRemaining(GetInputValueOrDefault("turns", turns));
  AddLastingEffect(*this, effect, owner);
}

void ApplySpinnerRegionBoost::Describe(Engine::Data::FieldVisitor& v) {
  ChainableActionNode::Describe(v);
  v.Field("owner", owner);
  v.Field("ring", ring);
  v.Field("region", region);
  v.Field("operation", operation);
  DeclarePort<TypedInputAttribute>(v, "operand", operand);
  DeclarePort<TypedInputAttribute>(v, "turns", turns);
}

// Ring, region and operation are fixed settings of the node, while operand and turns may come from
// other nodes at the moment the action runs.
void ApplySpinnerRegionBoost::PerformAction() {
  auto effect = NewLastingEffect<SpinnerRegionBoostEffect>(*this);
  if (!effect) return;
  effect->ring = ring;
  effect->region = region;
  effect->operation = operation;
  effect->operand = GetInputValueOrDefault("operand", operand);
  effect->SetTurnsRemaining(GetInputValueOrDefault("turns", turns));
  AddLastingEffect(*this, effect, owner);
}

void ApplySpinnerRegionOverrideEffect::Describe(Engine::Data::FieldVisitor& v) {
  ChainableActionNode::Describe(v);
  v.Field("owner", owner);
  v.Field("ring", ring);
  // A plain field and no port: the shares are set in the node, and turns is the one value the
  // graph can compute.
  v.Field("regions", regions);
  DeclarePort<TypedInputAttribute>(v, "turns", turns);
}

void ApplySpinnerRegionOverrideEffect::PerformAction() {
  auto effect = NewLastingEffect<SpinnerRegionOverrideEffect>(*this);
  if (!effect) return;
  // Copied into the effect, which therefore does not need the node again when it acts.
  effect->regions = regions;
  effect->ring = ring;
  effect->SetTurnsRemaining(GetInputValueOrDefault("turns", turns));
  AddLastingEffect(*this, effect, owner);
}

void ApplySpinnerSpeedBoost::Describe(Engine::Data::FieldVisitor& v) {
  ChainableActionNode::Describe(v);
  v.Field("owner", owner);
  v.Field("operation", operation);
  DeclarePort<TypedInputAttribute>(v, "operand", operand);
  DeclarePort<TypedInputAttribute>(v, "turns", turns);
}

void ApplySpinnerSpeedBoost::PerformAction() {
  auto effect = NewLastingEffect<SpinnerSpeedEffect>(*this);
  if (!effect) return;
  effect->operation = operation;
  // Evaluated here once, so the effect keeps the same operand for all its turns.
  effect->operand = GetInputValueOrDefault("operand", operand);
  effect->SetTurnsRemaining(GetInputValueOrDefault("turns", turns));
  AddLastingEffect(*this, effect, owner);
}

}  // namespace Vardune::RuneCards::LastingEffects

namespace Vardune::RuneCards {

// The names are written out as text, so renaming a class does not change the name it is registered
// under. A new node type in this file needs its own line here.
void RegisterLastingSpinnerNodeTypes(Engine::Data::TypeRegistry& registry) {
  registry.Register<LastingEffects::ApplySpinnerMultiplierOverrideEffect>("ApplySpinnerMultiplierOverrideEffect");
  registry.Register<LastingEffects::ApplySpinnerRegionBoost>("ApplySpinnerRegionBoost");
  registry.Register<LastingEffects::ApplySpinnerRegionOverrideEffect>("ApplySpinnerRegionOverrideEffect");
  registry.Register<LastingEffects::ApplySpinnerSpeedBoost>("ApplySpinnerSpeedBoost");
}

}  // namespace Vardune::RuneCards
