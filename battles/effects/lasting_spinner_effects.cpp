/*
 * Changes the spinner values on the record of the side that holds the effect. Applying and
 * previewing make the same change, so a preview shows what the turn will use; the difference is
 * that applying also emits a readout line. The changes act on what the record holds at that
 * moment, so the order in which effects run matters.
 */
#include "battles/effects/lasting_spinner_effects.h"

#include "battles/engine/battle.h"

namespace Vardune::RuneCards::LastingEffects {

using Spinners::SpinnerRegion;

// Gives false, with the record untouched, when there is no record or the type is unknown;
// ApplyEffect then stays silent. With a multiplier of 1.5 and an operand of 0.5, ADD stores 2 and
// MULTIPLY 0.75.
bool SpinnerMultiplierOverrideEffect::Change(Battles::Battle& battle) const {
  Battles::CharacterTurn* turn = SelfRecord(battle);
  if (!turn || (type != Type::ADD && type != Type::MULTIPLY)) return false;
  const float m = turn->spinnerMultiplierSet.Item(region);
  turn->spinnerMultiplierSet.SetItem(region, type == Type::ADD ? m + operand : m * operand);
  return true;
}

void SpinnerMultiplierOverrideEffect::ApplyEffect(Battles::Battle& battle, const DebugOutputCallback& debug) {
  if (!Change(battle)) return;
  Emit(debug, SourceName() + " " + EnumText(region) + " " + EnumText(type) + " " + FloatText(operand));
}

void SpinnerMultiplierOverrideEffect::PreviewEffect(Battles::Battle& battle, Battles::BattleBuffDetailTracker&) {
  Change(battle);
}

std::string SpinnerRegionBoostEffect::Change(Battles::Battle& battle) const {
  Battles::CharacterTurn* turn = SelfRecord(battle);
  if (!turn) return {};
  // A local copy, so the record sees the new shares only through SetItem, after they have been
  // validated.
  Spinners::SpinnerProbabilitySet p = turn->spinnerRingSet.Item(ring);
  float* share = region == SpinnerRegion::NORMAL     ? &p.normal
                 : region == SpinnerRegion::CRITICAL ? &p.critical
                 : region == SpinnerRegion::MISS     ? &p.miss
                                                     : nullptr;
  float s = share ? *share : 0.0f;
  std::string line;
  // An unknown operation leaves the share as it was and the line empty.
  if (operation == Type::MULTIPLY) {
    s *= operand;
    line = SourceName() + " multiplied " + EnumText(ring) + " " + EnumText(region) + " by " + FloatTextMax2(operand);
  } else if (operation == Type::ADD) {
    s += operand;
    line = SourceName() + " added " + FloatTextMax2(operand) + " to " + EnumText(ring) + " " + EnumText(region);
  }
  // Has to come before Validate, so that miss is derived from the new share and not the old one.
  if (share) *share = s;
  // Miss is always derived again from the other two.
  p.Validate();
  turn->spinnerRingSet.SetItem(ring, p);
  return line;
}

void SpinnerRegionBoostEffect::ApplyEffect(Battles::Battle& battle, const DebugOutputCallback& debug) {
  const std::string line = Change(battle);
  // A known operation puts fixed words into the line, so it is not empty even without a source
  // name.
  if (!line.empty()) Emit(debug, line);
}

void SpinnerRegionBoostEffect::PreviewEffect(Battles::Battle& battle, Battles::BattleBuffDetailTracker&) {
  Change(battle);
}

void SpinnerRegionOverrideEffect::ApplyEffect(Battles::Battle& battle, const DebugOutputCallback& debug) {
  Battles::CharacterTurn* turn = SelfRecord(battle);
  if (!turn) return;
  // Replaces the whole ring: boosts applied earlier to it are lost, while later ones build on
  // these shares.
  turn->spinnerRingSet.SetItem(ring, regions);
  Emit(debug, SourceName() + " set " + EnumText(ring) + " spinner to N:" + FloatText(regions.normal) +
                  ", C:" + FloatText(regions.critical) + ", M:" + FloatText(regions.miss));
}

void SpinnerRegionOverrideEffect::PreviewEffect(Battles::Battle& battle, Battles::BattleBuffDetailTracker&) {
  if (Battles::CharacterTurn* turn = SelfRecord(battle)) turn->spinnerRingSet.SetItem(ring, regions);
}

bool SpinnerSpeedEffect::Change(Battles::Battle& battle) const {
  Battles::CharacterTurn* turn = SelfRecord(battle);
  if (!turn) return false;
  // From a speed of 2 and an operand of 1.5, MULTIPLY gives 3 and ADD 3.5.
  if (operation == Type::MULTIPLY) turn->spinnerRotationSpeed *= operand;
  else if (operation == Type::ADD) turn->spinnerRotationSpeed += operand;
  else return false;
  return true;
}

void SpinnerSpeedEffect::ApplyEffect(Battles::Battle& battle, const DebugOutputCallback& debug) {
  if (!Change(battle)) return;
  // Change has already turned away unknown operations, so the other branch can only be ADD.
  if (operation == Type::MULTIPLY)
    Emit(debug, SourceName() + " multiplied spinner speed by " + FloatTextMax2(operand));
  else
    Emit(debug, SourceName() + " added " + FloatTextMax2(operand) + " to spinner speed.");
}

void SpinnerSpeedEffect::PreviewEffect(Battles::Battle& battle, Battles::BattleBuffDetailTracker&) { Change(battle); }

}  // namespace Vardune::RuneCards::LastingEffects
