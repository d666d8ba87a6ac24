/*
 * Applies and previews lasting effects by editing the owning side's CharacterTurn record. Most
 * classes funnel both paths through one Change method, which writes the new number and returns the
 * old one, so that a preview computes with the same arithmetic as the real turn. ApplyEffect then
 * emits a debug line, while PreviewEffect registers the difference between new and old with the
 * tracker. Equipment and stat boosts write to buffedEquipment or the level fields, calculation
 * effects write to runeOutput, and healing writes to currentHealth. An effect that finds no turn
 * record, or whose selector matches nothing, leaves the record as it was.
 */
#include "battles/effects/lasting_stat_effects.h"

#include <algorithm>

#include "battles/engine/battle.h"
#include "battles/engine/battle_buff_detail_tracker.h"

namespace Vardune::RuneCards::ActionNodes {

using Battles::Elements;

// Replaces a single element's number and leaves the other elements of the set alone. The old value
// must be read before SetItem, since the preview has no other way to learn it.
std::optional<int32_t> BaseStatOverride::Change(Battles::CharacterTurn& turn) const {
  Battles::BattleStat* target = nullptr;
  if (stat == Stat::ATTACK) target = &turn.buffedEquipment.attack;
  else if (stat == Stat::DEFENSE) target = &turn.buffedEquipment.defense;
  if (!target) return std::nullopt;
  const int32_t before = target->Item(element);
  target->SetItem(element, value);
  return before;
}

void BaseStatOverride::ApplyEffect(Battles::Battle& battle, const LastingEffects::DebugOutputCallback& debug) {
  Battles::CharacterTurn* turn = SelfRecord(battle);
  // This tests whether Change found a target, not the number it returned: an old value of 0 still
  // counts as a change and is logged.
  if (!turn || !Change(*turn)) return;
  Emit(debug, SourceName() + " set base " + LastingEffects::EnumText(element) + " " + LastingEffects::EnumText(stat) +
                  " to " + std::to_string(value));
}

// Edits the record it is given, just as ApplyEffect does, so an effect previewed later on the same
// record starts from the new number. With fire attack at 12 and value 20 the tracker gets +8; with
// value 5 it gets -7.
void BaseStatOverride::PreviewEffect(Battles::Battle& battle, Battles::BattleBuffDetailTracker& tracker) {
  Battles::CharacterTurn* turn = SelfRecord(battle);
  if (!turn) return;
  const auto before = Change(*turn);
  if (!before) return;
  if (stat == Stat::ATTACK)
    tracker.RegisterAttackBuff(element, value - *before, TurnsShown(), TrackerSourceName());
  else
    tracker.RegisterDefenseBuff(element, value - *before, TurnsShown(), TrackerSourceName());
}

// The result points into the turn record, so writing through it changes the turn and it must not
// outlive that record. A slot outside the two enumerators gives null, which both callers treat as
// nothing to do.
Battles::BattleStat* EquipmentOverride::Target(Battles::CharacterTurn& turn) const {
  if (slot == Slot::WEAPON) return &turn.buffedEquipment.attack;
  if (slot == Slot::ARMOR) return &turn.buffedEquipment.defense;
  return nullptr;
}

// Overwrites the whole stat set, so a boost already added to the same set is lost, while one
// applied afterwards builds on the new stats. StatBoostEffect reports the same phase, so the order
// within that phase affects the result.
void EquipmentOverride::ApplyEffect(Battles::Battle& battle, const LastingEffects::DebugOutputCallback& debug) {
  Battles::CharacterTurn* turn = SelfRecord(battle);
  Battles::BattleStat* target = turn ? Target(*turn) : nullptr;
  if (!target) return;
  *target = stats;
  // Target has already ruled out other slots, so anything that isn't WEAPON here is ARMOR.
  const std::string what = slot == Slot::WEAPON ? "ATTACK" : "DEFENSE";
  for (Elements e : Battles::ALL_ELEMENTS)
    Emit(debug, SourceName() + " set base " + LastingEffects::EnumText(e) + " " + what + " to " +
                    std::to_string(stats.Item(e)));
}

void EquipmentOverride::PreviewEffect(Battles::Battle& battle, Battles::BattleBuffDetailTracker& tracker) {
  Battles::CharacterTurn* turn = SelfRecord(battle);
  Battles::BattleStat* target = turn ? Target(*turn) : nullptr;
  if (!target) return;
  // Must be a copy taken before the assignment. A reference would see the new stats and make every
  // contribution 0.
  const Battles::BattleStat before = *target;
  *target = stats;
  for (Elements e : Battles::ALL_ELEMENTS) {
    // Elements whose number doesn't change are registered too, with a contribution of 0.
    const int32_t contribution = stats.Item(e) - before.Item(e);
    if (slot == Slot::WEAPON) tracker.RegisterAttackBuff(e, contribution, TurnsShown(), TrackerSourceName());
    else tracker.RegisterDefenseBuff(e, contribution, TurnsShown(), TrackerSourceName());
  }
}

}  // namespace Vardune::RuneCards::ActionNodes

namespace Vardune::RuneCards::LastingEffects {

using Battles::Elements;

namespace {
// Stat boost members by element: attack is 2 x element + 4, defense 2 x element + 5.
struct StatAddress {
  // ATTACK and DEFENSE select a stat set and need the element; the other three kinds select a
  // level field, and their element is a filler that Change and PreviewEffect don't read.
  enum Kind { ATTACK, DEFENSE, MIGHT, RUSE, ARCANE } kind;
  Elements element;
};
std::optional<StatAddress> AddressOf(StatBoostEffect::Stat stat) {
  using S = StatBoostEffect::Stat;
  switch (stat) {
    case S::ATTACK: return StatAddress{StatAddress::ATTACK, Elements::PHYSICAL};
    case S::DEFENSE: return StatAddress{StatAddress::DEFENSE, Elements::PHYSICAL};
    case S::MIGHT: return StatAddress{StatAddress::MIGHT, Elements::PHYSICAL};
    case S::RUSE: return StatAddress{StatAddress::RUSE, Elements::PHYSICAL};
    case S::ARCANE: return StatAddress{StatAddress::ARCANE, Elements::PHYSICAL};
    case S::FIRE_ATTACK: return StatAddress{StatAddress::ATTACK, Elements::FIRE};
    case S::FIRE_DEFENSE: return StatAddress{StatAddress::DEFENSE, Elements::FIRE};
    case S::ICE_ATTACK: return StatAddress{StatAddress::ATTACK, Elements::ICE};
    case S::ICE_DEFENSE: return StatAddress{StatAddress::DEFENSE, Elements::ICE};
    case S::EARTH_ATTACK: return StatAddress{StatAddress::ATTACK, Elements::EARTH};
    case S::EARTH_DEFENSE: return StatAddress{StatAddress::DEFENSE, Elements::EARTH};
    case S::POISON_ATTACK: return StatAddress{StatAddress::ATTACK, Elements::POISON};
    case S::POISON_DEFENSE: return StatAddress{StatAddress::DEFENSE, Elements::POISON};
  }
  // Reached for a number without an enumerator, such as 2; callers then leave the turn untouched.
  return std::nullopt;
}

// Limits the formulas below to elements 1 to 4. Without it, element 0 would give 4 and 5, which
// are RUSE and ARCANE, and those boosts would be reported as elemental.
bool IsElement(Elements e) { return static_cast<int>(e) >= 1 && static_cast<int>(e) <= 4; }
}  // namespace

// Computes in float, rounds back to an integer and writes the result at once. For example, 10 with
// MULTIPLY 1.25 is 12.5, which FLOOR stores as 12 and CEIL as 13. An operation other than ADD or
// MULTIPLY gives 0. This method sets no lower bound of its own, unlike CalculationBoostEffect.
std::optional<std::pair<int32_t*, int32_t>> StatBoostEffect::Change(Battles::CharacterTurn& turn) const {
  const auto address = AddressOf(stat);
  if (!address) return std::nullopt;
  int32_t scratch = 0;
  // Gives the pointer a valid start; each of the five kinds below either redirects it to a level
  // field or returns early.
  int32_t* field = &scratch;
  switch (address->kind) {
    case StatAddress::MIGHT: field = &turn.mightLevel; break;
    case StatAddress::RUSE: field = &turn.ruseLevel; break;
    case StatAddress::ARCANE: field = &turn.arcaneLevel; break;
    case StatAddress::ATTACK:
    case StatAddress::DEFENSE: {
      Battles::BattleStat& set =
          address->kind == StatAddress::ATTACK ? turn.buffedEquipment.attack : turn.buffedEquipment.defense;
      const int32_t before = set.Item(address->element);
      float v = static_cast<float>(before);
      v = operation == Operator::ADD ? v + operand : operation == Operator::MULTIPLY ? v * operand : 0.0f;
      set.SetItem(address->element, RoundByMode(v, static_cast<int>(roundingMode)));
      // Element stats are reached through Item and SetItem, so there is no field pointer to
      // return. Null here still means success; failure is the empty optional.
      return std::make_pair(static_cast<int32_t*>(nullptr), before);
    }
  }
  const int32_t before = *field;
  float v = static_cast<float>(before);
  v = operation == Operator::ADD ? v + operand : operation == Operator::MULTIPLY ? v * operand : 0.0f;
  *field = RoundByMode(v, static_cast<int>(roundingMode));
  return std::make_pair(field, before);
}

void StatBoostEffect::ApplyEffect(Battles::Battle& battle, const DebugOutputCallback& debug) {
  Battles::CharacterTurn* turn = SelfRecord(battle);
  if (!turn || !Change(*turn)) return;
  Emit(debug, SourceName() + " " + EnumText(operation) + " " + EnumText(stat) + " " + FloatText(operand));
}

void StatBoostEffect::PreviewEffect(Battles::Battle& battle, Battles::BattleBuffDetailTracker& tracker) {
  Battles::CharacterTurn* turn = SelfRecord(battle);
  if (!turn) return;
  const auto changed = Change(*turn);
  if (!changed) return;
  // Change succeeded, and it does so only when AddressOf finds an entry, so this dereference
  // always has a value.
  const auto address = *AddressOf(stat);
  const int32_t before = changed->second;
  // The new number is read back from the record, so the tracker receives the rounded difference
  // and not the raw operand: 10 raised to 13 is listed as +3.
  switch (address.kind) {
    case StatAddress::ATTACK:
      tracker.RegisterAttackBuff(address.element, turn->buffedEquipment.attack.Item(address.element) - before,
                                 TurnsShown(), TrackerSourceName());
      break;
    case StatAddress::DEFENSE:
      tracker.RegisterDefenseBuff(address.element, turn->buffedEquipment.defense.Item(address.element) - before,
                                  TurnsShown(), TrackerSourceName());
      break;
    case StatAddress::MIGHT: tracker.RegisterMightBuff(turn->mightLevel - before, TurnsShown(), TrackerSourceName()); break;
    case StatAddress::RUSE: tracker.RegisterRuseBuff(turn->ruseLevel - before, TurnsShown(), TrackerSourceName()); break;
    case StatAddress::ARCANE:
      tracker.RegisterArcaneBuff(turn->arcaneLevel - before, TurnsShown(), TrackerSourceName());
      break;
  }
}

// FIRE_ATTACK is 6 = 2 x 1 + 4, so it matches element 1 only. Plain ATTACK is 0 and matches no
// element.
bool StatBoostEffect::IsElementalAttackEffect(Elements e) const {
  return IsElement(e) && static_cast<int>(stat) == 2 * static_cast<int>(e) + 4;
}

bool StatBoostEffect::IsElementalDefenseEffect(Elements e) const {
  return IsElement(e) && static_cast<int>(stat) == 2 * static_cast<int>(e) + 5;
}

// The first member is true for attack and false for defense. A table is needed because this enum
// is numbered differently from StatBoostEffect::Stat: poison comes before earth here.
std::optional<std::pair<bool, Elements>> ReplaceCalculationEffect::Address(CalculationType calculation) {
  using C = CalculationType;
  switch (calculation) {
    case C::ATTACK: return std::make_pair(true, Elements::PHYSICAL);
    case C::DEFENSE: return std::make_pair(false, Elements::PHYSICAL);
    case C::FIRE_ATTACK: return std::make_pair(true, Elements::FIRE);
    case C::FIRE_DEFENSE: return std::make_pair(false, Elements::FIRE);
    case C::ICE_ATTACK: return std::make_pair(true, Elements::ICE);
    case C::ICE_DEFENSE: return std::make_pair(false, Elements::ICE);
    case C::POISON_ATTACK: return std::make_pair(true, Elements::POISON);
    case C::POISON_DEFENSE: return std::make_pair(false, Elements::POISON);
    case C::EARTH_ATTACK: return std::make_pair(true, Elements::EARTH);
    case C::EARTH_DEFENSE: return std::make_pair(false, Elements::EARTH);
  }
  return std::nullopt;
}

// Stores result as it stands, without a clamp; the lower bound of 0 is set in OnEffectCreated.
std::optional<int32_t> ReplaceCalculationEffect::Change(Battles::CharacterTurn& turn) const {
  const auto address = Address(calculation);
  if (!address) return std::nullopt;
  Battles::BattleStat& set = address->first ? turn.runeOutput.attack : turn.runeOutput.defense;
  const int32_t before = set.Item(address->second);
  set.SetItem(address->second, result);
  return before;
}

void ReplaceCalculationEffect::ApplyEffect(Battles::Battle& battle, const DebugOutputCallback& debug) {
  Battles::CharacterTurn* turn = SelfRecord(battle);
  if (!turn || !Change(*turn)) return;
  Emit(debug, SourceName() + " set " + EnumText(calculation) + " to " + std::to_string(result));
}

void ReplaceCalculationEffect::PreviewEffect(Battles::Battle& battle, Battles::BattleBuffDetailTracker& tracker) {
  Battles::CharacterTurn* turn = SelfRecord(battle);
  if (!turn) return;
  const auto before = Change(*turn);
  if (!before) return;
  const auto address = *Address(calculation);
  if (address.first)
    tracker.RegisterAttackBuff(address.second, result - *before, TurnsShown(), TrackerSourceName());
  else
    tracker.RegisterDefenseBuff(address.second, result - *before, TurnsShown(), TrackerSourceName());
}

// Address also maps the plain ATTACK and DEFENSE members, to PHYSICAL; IsElement keeps those from
// counting as elemental.
bool ReplaceCalculationEffect::IsElementalAttackEffect(Elements e) const {
  const auto address = Address(calculation);
  return IsElement(e) && address && address->first && address->second == e;
}

bool ReplaceCalculationEffect::IsElementalDefenseEffect(Elements e) const {
  const auto address = Address(calculation);
  return IsElement(e) && address && !address->first && address->second == e;
}

// Works on the calculated output, not on the equipment stats that StatBoostEffect changes.
std::optional<int32_t> CalculationBoostEffect::Change(Battles::CharacterTurn& turn) const {
  Battles::BattleStat* set = type == Type::ATTACK    ? &turn.runeOutput.attack
                             : type == Type::DEFENSE ? &turn.runeOutput.defense
                                                     : nullptr;
  if (!set) return std::nullopt;
  const int32_t before = set->Item(element);
  const float v = static_cast<float>(before);
  // Stays 0 when the operation or the rounding type is not a known member, so such an effect
  // writes 0 instead of keeping the old number.
  int32_t after = 0;
  if (operation == Operator::ADD || operation == Operator::MULTIPLY) {
    const float changed = operation == Operator::ADD ? v + operand : v * operand;
    if (roundingType == RoundingType::ROUND || roundingType == RoundingType::FLOOR ||
        roundingType == RoundingType::CEIL)
      after = RoundByMode(changed, static_cast<int>(roundingType));
  }
  // The output can't go below zero: 7 with ADD -10 gives -3 and is stored as 0.
  set->SetItem(element, std::max(after, 0));
  return before;
}

void CalculationBoostEffect::ApplyEffect(Battles::Battle& battle, const DebugOutputCallback& debug) {
  Battles::CharacterTurn* turn = SelfRecord(battle);
  if (!turn || !Change(*turn)) return;
  Emit(debug, SourceName() + " " + EnumText(operation) + " " + EnumText(element) + " " + EnumText(type) + " " +
                  FloatText1To2(operand));
}

void CalculationBoostEffect::PreviewEffect(Battles::Battle& battle, Battles::BattleBuffDetailTracker& tracker) {
  Battles::CharacterTurn* turn = SelfRecord(battle);
  if (!turn) return;
  const auto before = Change(*turn);
  if (!before) return;
  // Reading the stored number back includes the clamp. In the case of 7 with ADD -10 the tracker
  // is told -7, the real loss, and not -10.
  if (type == Type::ATTACK)
    tracker.RegisterAttackBuff(element, turn->runeOutput.attack.Item(element) - *before, TurnsShown(),
                               TrackerSourceName());
  else
    tracker.RegisterDefenseBuff(element, turn->runeOutput.defense.Item(element) - *before, TurnsShown(),
                                TrackerSourceName());
}

}  // namespace Vardune::RuneCards::LastingEffects

namespace Vardune::RuneCards::EffectNodes {

void HealthEffect::ApplyEffect(Battles::Battle& battle, const LastingEffects::DebugOutputCallback& debug) {
  Battles::CharacterTurn* turn = SelfRecord(battle);
  if (!turn) return;
  // Widened to 64 bits before adding, so a large boost can't overflow the 32-bit sum.
  const int64_t healed = static_cast<int64_t>(turn->currentHealth) + healthBoost;
  // With 90 of 100 health, a boost of 25 gives 115 and is cut to 100; a negative boost stops at 0.
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires.
  turn->currentHealth = static_cast<int32_t>(std::clamp<int64_t>(healed, 0, std::max(turn->maxHealth, 0)));
  // Reports the requested boost, which can be more than the health gained.
  Emit(debug, SourceName() + " added " + std::to_string(healthBoost) + " health");
}

// Needs no turn record and does no clamping, so a boost of 25 is listed as 25 even where
// ApplyEffect would add only 10.
void HealthEffect::PreviewEffect(Battles::Battle&, Battles::BattleBuffDetailTracker& tracker) {
  tracker.RegisterHealthBuff(healthBoost, TurnsShown(), TrackerSourceName());
}

}  // namespace Vardune::RuneCards::EffectNodes
