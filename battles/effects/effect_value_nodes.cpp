/*
 * Computes the values that effect graphs read during a battle. The battle readers look up a side's
 * CharacterTurn through the walk's battle and return one entry from it, falling back to zero or
 * false when no walk is running. The rounding and math nodes work on their inputs alone and share
 * RoundingNode::Apply, so both round alike. Results are computed per request and not kept in the
 * nodes' fields.
 */
#include "battles/effects/effect_value_nodes.h"

#include <cmath>

#include "battles/engine/battle.h"
#include "narrative/nodes/value_conversion.h"

namespace Vardune::RuneCards::EffectNodes {

using Battles::CharacterDesignation;
using Battles::CharacterTurn;
using Battles::CurrentEvaluationTarget;
using Battles::Elements;
using Utilties::Nodes::DeclarePort;
using Utilties::Nodes::SingleInputAttribute;
using Utilties::Nodes::ValueOutputAttribute;

namespace {

// Gives null both outside a walk and when the battle has no record for the side, so callers need a
// single check.
CharacterTurn* OwnerRecord(const Utilties::Nodes::VarduneNode& node, CharacterDesignation owner) {
  Battles::Battle* battle = ActionNodes::WalkBattleOf(node);
  return battle ? battle->GetDesignatedCharacterTurnData(owner) : nullptr;
}

}  // namespace

void DidStrikeFirstInputNode::Describe(Engine::Data::FieldVisitor& v) {
  DeclarePort<ValueOutputAttribute>(v, "didStrikeFirst", didStrikeFirst);
}

// Compares the rune speeds of the side being evaluated and its opponent. Outside a walk, or with
// either record missing, the answer is false.
PortValue DidStrikeFirstInputNode::GetValue(const NodePort&) {
  Battles::Battle* battle = ActionNodes::WalkBattleOf(*this);
  if (!battle) return false;
  const CharacterTurn* self = battle->GetDesignatedCharacterTurnData(CharacterDesignation::SELF);
  const CharacterTurn* other = battle->GetDesignatedCharacterTurnData(CharacterDesignation::OPPONENT);
  if (!self || !other) return false;
  // Ties go to the user. At speeds 5 and 5 the user's evaluation gives true and the other side's
  // gives false, so the two sides never both claim the first strike.
  if (battle->CurrentEvaluator() == CurrentEvaluationTarget::USER) return self->runeSpeed >= other->runeSpeed;
  return self->runeSpeed > other->runeSpeed;
}

void EffectCalculatedStatInputNode::Describe(Engine::Data::FieldVisitor& v) {
  v.Field("owner", owner);
  v.Field("stat", stat);
  DeclarePort<ValueOutputAttribute>(v, "value", value);
}

// Reads the runeOutput part of the turn record, in contrast to EffectInputCharacterStatNode, which
// reads buffedEquipment.
PortValue EffectCalculatedStatInputNode::GetValue(const NodePort&) {
  const CharacterTurn* turn = OwnerRecord(*this, owner);
  if (!turn) return int32_t{0};
  const auto& out = turn->runeOutput;
  switch (stat) {
    case Stat::ATTACK: return out.attack.physical;
    case Stat::DEFENSE: return out.defense.physical;
    case Stat::FIRE_ATTACK: return out.attack.Item(Elements::FIRE);
    case Stat::FIRE_DEFENSE: return out.defense.Item(Elements::FIRE);
    case Stat::ICE_ATTACK: return out.attack.Item(Elements::ICE);
    case Stat::ICE_DEFENSE: return out.defense.Item(Elements::ICE);
    case Stat::POISON_ATTACK: return out.attack.Item(Elements::POISON);
    case Stat::POISON_DEFENSE: return out.defense.Item(Elements::POISON);
    case Stat::EARTH_ATTACK: return out.attack.Item(Elements::EARTH);
    case Stat::EARTH_DEFENSE: return out.defense.Item(Elements::EARTH);
  }
  // Reached for a stat value outside the enum.
  return int32_t{0};
}

void EffectCardSpeedInputNode::Describe(Engine::Data::FieldVisitor& v) {
  v.Field("owner", owner);
  DeclarePort<ValueOutputAttribute>(v, "speed", speed);
}

PortValue EffectCardSpeedInputNode::GetValue(const NodePort&) {
  const CharacterTurn* turn = OwnerRecord(*this, owner);
  // Zero stands for a missing record, so a graph cannot tell it from a real speed of 0.
  return turn ? turn->runeSpeed : int32_t{0};
}

void EffectInputCharacterStatNode::Describe(Engine::Data::FieldVisitor& v) {
  v.Field("owner", owner);
  v.Field("stat", stat);
  DeclarePort<ValueOutputAttribute>(v, "value", value);
}

PortValue EffectInputCharacterStatNode::GetValue(const NodePort&) {
  const CharacterTurn* turn = OwnerRecord(*this, owner);
  if (!turn) return int32_t{0};
  // The BASE_ choices come from buffedEquipment; health and levels come straight from the turn
  // record.
  const auto& gear = turn->buffedEquipment;
  switch (stat) {
    case Stat::BASE_ATTACK: return gear.attack.physical;
    case Stat::BASE_DEFENSE: return gear.defense.physical;
    case Stat::CURRENT_HEALTH: return turn->currentHealth;
    case Stat::MAX_HEALTH: return turn->maxHealth;
    case Stat::MIGHT_LEVEL: return turn->mightLevel;
    case Stat::RUSE_LEVEL: return turn->ruseLevel;
    case Stat::ARCANE_LEVEL: return turn->arcaneLevel;
    case Stat::BASE_FIRE_ATTACK: return gear.attack.Item(Elements::FIRE);
    case Stat::BASE_FIRE_DEFENSE: return gear.defense.Item(Elements::FIRE);
    case Stat::BASE_ICE_ATTACK: return gear.attack.Item(Elements::ICE);
    case Stat::BASE_ICE_DEFENSE: return gear.defense.Item(Elements::ICE);
    case Stat::BASE_POISON_ATTACK: return gear.attack.Item(Elements::POISON);
    case Stat::BASE_POISON_DEFENSE: return gear.defense.Item(Elements::POISON);
    case Stat::BASE_EARTH_ATTACK: return gear.attack.Item(Elements::EARTH);
    case Stat::BASE_EARTH_DEFENSE: return gear.defense.Item(Elements::EARTH);
    case Stat::START_HEALTH: return turn->startHealth;
    case Stat::EQUIPPED_WEIGHT: break;
  }
  return int32_t{0};
}

void EffectInputSpinnerMultiplierResultNode::Describe(Engine::Data::FieldVisitor& v) {
  v.Field("owner", owner);
  v.Field("spinner", spinner);
  DeclarePort<ValueOutputAttribute>(v, "result", result);
}

PortValue EffectInputSpinnerMultiplierResultNode::GetValue(const NodePort&) {
  const CharacterTurn* turn = OwnerRecord(*this, owner);
  // The fallback is 0, not a neutral 1, so a graph that multiplies by this result outside a walk
  // gets 0.
  if (!turn) return 0.0f;
  // A ring outside the three reads as stopped on NORMAL.
  return turn->spinnerMultiplierSet.Item(turn->spinnerResult.Item(spinner));
}

void EffectSpinnerRegionSizeInputNode::Describe(Engine::Data::FieldVisitor& v) {
  v.Field("owner", owner);
  v.Field("ring", ring);
  v.Field("region", region);
  DeclarePort<ValueOutputAttribute>(v, "value", value);
}

PortValue EffectSpinnerRegionSizeInputNode::GetValue(const NodePort&) {
  const CharacterTurn* turn = OwnerRecord(*this, owner);
  if (!turn) return 0.0f;
  // Two lookups in sequence: the ring within the set, then the region within that ring.
  return turn->spinnerRingSet.Item(ring).Item(region);
}

void IsPlayerInputNode::Describe(Engine::Data::FieldVisitor& v) { DeclarePort<ValueOutputAttribute>(v, "isPlayer", isPlayer); }

PortValue IsPlayerInputNode::GetValue(const NodePort&) {
  Battles::Battle* battle = ActionNodes::WalkBattleOf(*this);
  // The null test comes first, so outside a walk this gives false without touching the battle.
  return battle && battle->CurrentEvaluator() == CurrentEvaluationTarget::USER;
}

// Turns a float into an integer by the given mode. 2.5 gives 2 with FLOOR and 3 with CEIL; in the
// remaining case it goes to the half-to-even rounding and gives 2, while 3.5 gives 4.
int32_t RoundingNode::Apply(float value, Mode mode) {
  // Widening to double is exact, so it does not change which way a value rounds.
  double v = value;
  if (mode == Mode::FLOOR) v = std::floor(v);
  else if (mode == Mode::CEIL) v = std::ceil(v);
  // Halves to even; not-a-number and infinities give 0, finite values beyond the range saturate.
  return Utilties::Nodes::ValueConversion::RoundToInt(v);
}

void RoundingNode::Describe(Engine::Data::FieldVisitor& v) {
  DeclarePort<SingleInputAttribute>(v, "floatValue", floatValue);
  v.Field("mode", mode);
  DeclarePort<ValueOutputAttribute>(v, "intValue", intValue);
}

PortValue RoundingNode::GetValue(const NodePort&) { return Apply(GetInputValueOrDefault("floatValue", floatValue), mode); }

// Applies one operation to two floats; an operation outside the enum gives 0.
float MathOperationNode::Compute(float a, float b, Operation operation) {
  switch (operation) {
    case Operation::ADD: return a + b;
    case Operation::SUBTRACT: return a - b;
    case Operation::MULTIPLY: return a * b;
    case Operation::DIVIDE: {
      // Only 0 / 0 and similar undefined quotients become 0. A division such as 6 / 0 stays
      // infinite on the float port, and Apply turns it into 0 on the rounded one.
      const float q = a / b;
      return std::isnan(q) ? 0.0f : q;
    }
    // The remainder takes the sign of a: -7 and 3 give -1, not 2.
    case Operation::MODULO: return std::fmod(a, b);
    case Operation::EXP: return std::pow(a, b);
  }
  return 0.0f;
}

void MathOperationNode::Describe(Engine::Data::FieldVisitor& v) {
  DeclarePort<SingleInputAttribute>(v, "a", a);
  DeclarePort<SingleInputAttribute>(v, "b", b);
  v.Field("operation", operation);
  v.Field("roundingMode", roundingMode);
  DeclarePort<ValueOutputAttribute>(v, "floatResult", floatResult);
  DeclarePort<ValueOutputAttribute>(v, "roundedResult", roundedResult);
}

PortValue MathOperationNode::GetValue(const NodePort& port) {
  const bool asFloat = port.Name() == "floatResult";
  // An unknown port is answered before the inputs are read, so it does not set off any evaluation
  // upstream.
  if (!asFloat && port.Name() != "roundedResult") return int32_t{0};
  // The names must match the input ports declared in Describe; the fields are the defaults passed
  // with them.
  const float r = Compute(GetInputValueOrDefault("a", a), GetInputValueOrDefault("b", b), operation);
  if (asFloat) return r;
  return RoundingNode::Apply(r, roundingMode);
}

}  // namespace Vardune::RuneCards::EffectNodes
