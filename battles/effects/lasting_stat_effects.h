/*
 * Defines effects that stay on a side for some turns and change its turn record when their phase
 * comes. Every class pairs ApplyEffect, which changes the battle and writes debug text, with
 * PreviewEffect, which reports to a buff tracker, and names its phase through Phase. The public
 * fields are plain settings that a creator fills in before the effect is handed over. The two
 * IsElemental queries let a caller ask what an effect touches without running it. The tables at
 * the end give the nested enums their text names.
 */
#pragma once
// Lasting effects on the numbers of a turn record: base stats, equipment, stat boosts,
// calculated stats and health.
#include "battles/effects/lasting_effect_base.h"

namespace Vardune::RuneCards::ActionNodes {

// Sets one element of attack or defense to a fixed number, whatever it was before.
class BaseStatOverride : public LastingEffects::LastingEffectBase {
 public:
  // The numbers are repeated in the EnumNames table below, so a member added or renumbered here
  // must be changed there as well.
  enum class Stat : int32_t { ATTACK = 0, DEFENSE = 1 };

  Stat stat = Stat::ATTACK;
  Battles::Elements element = Battles::Elements::PHYSICAL;
  int32_t value = 0;

  Battles::TurnPhase Phase() const override { return Battles::TurnPhase::INIT_BASE; }
  void ApplyEffect(Battles::Battle& battle, const LastingEffects::DebugOutputCallback& debug) override;
  void PreviewEffect(Battles::Battle& battle, Battles::BattleBuffDetailTracker& tracker) override;
  // Compares with the chosen element directly, so PHYSICAL matches too. StatBoostEffect differs:
  // it answers true only for elements 1 to 4.
  bool IsElementalAttackEffect(Battles::Elements e) const override { return stat == Stat::ATTACK && e == element; }
  bool IsElementalDefenseEffect(Battles::Elements e) const override { return stat == Stat::DEFENSE && e == element; }

 private:
  // The value before the change, or none when the stat addresses nothing.
  std::optional<int32_t> Change(Battles::CharacterTurn& turn) const;
};

// Replaces a complete stat set, so elements left at zero in stats also overwrite what the turn
// had.
class EquipmentOverride : public LastingEffects::LastingEffectBase {
 public:
  enum class Slot : int32_t { WEAPON = 0, ARMOR = 1 };

  Slot slot = Slot::WEAPON;
  Battles::BattleStat stats;

  Battles::TurnPhase Phase() const override { return Battles::TurnPhase::INIT_SPINNERS; }
  void ApplyEffect(Battles::Battle& battle, const LastingEffects::DebugOutputCallback& debug) override;
  void PreviewEffect(Battles::Battle& battle, Battles::BattleBuffDetailTracker& tracker) override;
  // Judged by the new stats alone: an override that sets fire to 0 isn't a fire effect, even if it
  // removes fire attack from the turn.
  bool IsElementalAttackEffect(Battles::Elements e) const override { return slot == Slot::WEAPON && stats.Item(e) > 0; }
  bool IsElementalDefenseEffect(Battles::Elements e) const override { return slot == Slot::ARMOR && stats.Item(e) > 0; }

 private:
  // Null when slot is neither member.
  Battles::BattleStat* Target(Battles::CharacterTurn& turn) const;
};

}  // namespace Vardune::RuneCards::ActionNodes

namespace Vardune::RuneCards::LastingEffects {

// Adds to or multiplies one number of the turn: an attack or defense element, or the might, ruse
// or arcane level.
class StatBoostEffect : public LastingEffectBase {
 public:
  // From 6 on the members come in attack and defense pairs, and the IsElemental queries compute
  // them as 2 x element + 4 and + 5. Reordering them, or inserting one in between, breaks those
  // queries even though the code still compiles. The number 2 belongs to no member.
  enum class Stat : int32_t {
    ATTACK = 0,
    DEFENSE = 1,
    MIGHT = 3,
    RUSE = 4,
    ARCANE = 5,
    FIRE_ATTACK = 6,
    FIRE_DEFENSE = 7,
    ICE_ATTACK = 8,
    ICE_DEFENSE = 9,
    EARTH_ATTACK = 10,
    EARTH_DEFENSE = 11,
    POISON_ATTACK = 12,
    POISON_DEFENSE = 13,
  };
  enum class Operator : int32_t { ADD = 0, MULTIPLY = 1 };
  // Passed to RoundByMode as a plain integer, so the numbers matter and not just the names.
  enum class RoundingMode : int32_t { ROUND = 0, FLOOR = 1, CEIL = 2 };

  Stat stat = Stat::ATTACK;
  Operator operation = Operator::ADD;
  // Zero is neutral for ADD, but with MULTIPLY it turns the stat into 0.
  float operand = 0;
  RoundingMode roundingMode = RoundingMode::ROUND;

  Battles::TurnPhase Phase() const override { return Battles::TurnPhase::INIT_SPINNERS; }
  void ApplyEffect(Battles::Battle& battle, const DebugOutputCallback& debug) override;
  void PreviewEffect(Battles::Battle& battle, Battles::BattleBuffDetailTracker& tracker) override;
  bool IsElementalAttackEffect(Battles::Elements e) const override;
  bool IsElementalDefenseEffect(Battles::Elements e) const override;

 private:
  // The changed field and the value it had, or none for a stat outside the table.
  std::optional<std::pair<int32_t*, int32_t>> Change(Battles::CharacterTurn& turn) const;
};

// Sets one calculated attack or defense number to a fixed result.
class ReplaceCalculationEffect : public LastingEffectBase {
 public:
  // Not interchangeable with StatBoostEffect::Stat: there 6 is FIRE_ATTACK, here it is
  // ICE_DEFENSE. Go through Address to get the side and element instead of casting between the
  // two.
  enum class CalculationType : int32_t {
    ATTACK = 0,
    DEFENSE = 1,
    FIRE_ATTACK = 3,
    FIRE_DEFENSE = 4,
    ICE_ATTACK = 5,
    ICE_DEFENSE = 6,
    POISON_ATTACK = 7,
    POISON_DEFENSE = 8,
    EARTH_ATTACK = 9,
    EARTH_DEFENSE = 10,
  };

  CalculationType calculation = CalculationType::ATTACK;
  int32_t result = 0;

  Battles::TurnPhase Phase() const override { return Battles::TurnPhase::STAT_CALC; }
  // Raises a negative result to 0. Change doesn't repeat this check, so result has to be set
  // before this hook runs to be covered by it.
  void OnEffectCreated() override {
    if (result < 0) result = 0;
  }
  void ApplyEffect(Battles::Battle& battle, const DebugOutputCallback& debug) override;
  void PreviewEffect(Battles::Battle& battle, Battles::BattleBuffDetailTracker& tracker) override;
  bool IsElementalAttackEffect(Battles::Elements e) const override;
  bool IsElementalDefenseEffect(Battles::Elements e) const override;

  // Whether the member addresses attack, and its element; none for no member.
  static std::optional<std::pair<bool, Battles::Elements>> Address(CalculationType calculation);

 private:
  // Returns the number that was replaced, or none when calculation maps to no element; the preview
  // subtracts it from result.
  std::optional<int32_t> Change(Battles::CharacterTurn& turn) const;
};

// Adds to or multiplies one calculated number, in the same runeOutput sets that
// ReplaceCalculationEffect writes, but in a phase of its own.
class CalculationBoostEffect : public LastingEffectBase {
 public:
  enum class Type : int32_t { ATTACK = 0, DEFENSE = 1 };
  enum class Operator : int32_t { ADD = 0, MULTIPLY = 1 };
  // Has the same numbering as StatBoostEffect::RoundingMode, since both are cast to int for
  // RoundByMode.
  enum class RoundingType : int32_t { ROUND = 0, FLOOR = 1, CEIL = 2 };

  Type type = Type::ATTACK;
  Battles::Elements element = Battles::Elements::PHYSICAL;
  Operator operation = Operator::ADD;
  float operand = 0;
  RoundingType roundingType = RoundingType::ROUND;

  Battles::TurnPhase Phase() const override { return Battles::TurnPhase::POST_STAT_CALC; }
  void ApplyEffect(Battles::Battle& battle, const DebugOutputCallback& debug) override;
  void PreviewEffect(Battles::Battle& battle, Battles::BattleBuffDetailTracker& tracker) override;
  bool IsElementalAttackEffect(Battles::Elements e) const override { return type == Type::ATTACK && e == element; }
  bool IsElementalDefenseEffect(Battles::Elements e) const override { return type == Type::DEFENSE && e == element; }

 private:
  // Returns the number before the boost, or none when type is neither attack nor defense. The
  // stored number is at least 0.
  std::optional<int32_t> Change(Battles::CharacterTurn& turn) const;
};

}  // namespace Vardune::RuneCards::LastingEffects

namespace Vardune::RuneCards::EffectNodes {

// Adds to current health within the limits of 0 and the maximum; a negative boost takes health
// away.
class HealthEffect : public LastingEffects::LastingEffectBase {
 public:
  int32_t healthBoost = 0;

  Battles::TurnPhase Phase() const override { return _phase; }
  // The one effect here whose phase is chosen per instance. ApplyHealthEffect sets it before
  // adding the effect; without that call the effect reports PRE_INIT.
  void SetPhase(Battles::TurnPhase phase) { _phase = phase; }
  void ApplyEffect(Battles::Battle& battle, const LastingEffects::DebugOutputCallback& debug) override;
  // Changes nothing on the record: the preview only lists the heal.
  void PreviewEffect(Battles::Battle& battle, Battles::BattleBuffDetailTracker& tracker) override;

 private:
  Battles::TurnPhase _phase = Battles::TurnPhase::PRE_INIT;
};

}  // namespace Vardune::RuneCards::EffectNodes

// These specializations stand at global scope, after the Vardune namespaces close, because a
// specialization of an Engine::Data template must be declared in a namespace that encloses it.
template <>
struct Engine::Data::EnumNames<Vardune::RuneCards::ActionNodes::BaseStatOverride::Stat> {
  static constexpr std::array<EnumName, 2> values{{{0, "ATTACK"}, {1, "DEFENSE"}}};
};
template <>
struct Engine::Data::EnumNames<Vardune::RuneCards::ActionNodes::EquipmentOverride::Slot> {
  static constexpr std::array<EnumName, 2> values{{{0, "WEAPON"}, {1, "ARMOR"}}};
};
template <>
struct Engine::Data::EnumNames<Vardune::RuneCards::LastingEffects::StatBoostEffect::Stat> {
  // The array size is written by hand and must match the rows: too many rows fail to compile,
  // while too few leave blank entries at the end. The number 2 has no row, as in the enum, so a
  // row's index is not its value.
  static constexpr std::array<EnumName, 13> values{{{0, "ATTACK"},
                                                    {1, "DEFENSE"},
                                                    {3, "MIGHT"},
                                                    {4, "RUSE"},
                                                    {5, "ARCANE"},
                                                    {6, "FIRE_ATTACK"},
                                                    {7, "FIRE_DEFENSE"},
                                                    {8, "ICE_ATTACK"},
                                                    {9, "ICE_DEFENSE"},
                                                    {10, "EARTH_ATTACK"},
                                                    {11, "EARTH_DEFENSE"},
                                                    {12, "POISON_ATTACK"},
                                                    {13, "POISON_DEFENSE"}}};
};
template <>
struct Engine::Data::EnumNames<Vardune::RuneCards::LastingEffects::StatBoostEffect::Operator> {
  static constexpr std::array<EnumName, 2> values{{{0, "ADD"}, {1, "MULTIPLY"}}};
};
template <>
struct Engine::Data::EnumNames<Vardune::RuneCards::LastingEffects::StatBoostEffect::RoundingMode> {
  static constexpr std::array<EnumName, 3> values{{{0, "ROUND"}, {1, "FLOOR"}, {2, "CEIL"}}};
};
template <>
struct Engine::Data::EnumNames<Vardune::RuneCards::LastingEffects::ReplaceCalculationEffect::CalculationType> {
  // Poison comes before earth, as in CalculationType. Copying rows from the Stat table above would
  // attach the wrong names.
  static constexpr std::array<EnumName, 10> values{{{0, "ATTACK"},
                                                    {1, "DEFENSE"},
                                                    {3, "FIRE_ATTACK"},
                                                    {4, "FIRE_DEFENSE"},
                                                    {5, "ICE_ATTACK"},
                                                    {6, "ICE_DEFENSE"},
                                                    {7, "POISON_ATTACK"},
                                                    {8, "POISON_DEFENSE"},
                                                    {9, "EARTH_ATTACK"},
                                                    {10, "EARTH_DEFENSE"}}};
};
template <>
struct Engine::Data::EnumNames<Vardune::RuneCards::LastingEffects::CalculationBoostEffect::Type> {
  static constexpr std::array<EnumName, 2> values{{{0, "ATTACK"}, {1, "DEFENSE"}}};
};
template <>
struct Engine::Data::EnumNames<Vardune::RuneCards::LastingEffects::CalculationBoostEffect::Operator> {
  static constexpr std::array<EnumName, 2> values{{{0, "ADD"}, {1, "MULTIPLY"}}};
};
template <>
struct Engine::Data::EnumNames<Vardune::RuneCards::LastingEffects::CalculationBoostEffect::RoundingType> {
  // The names and numbers match the RoundingMode table, but each enum type needs its own
  // specialization.
  static constexpr std::array<EnumName, 3> values{{{0, "ROUND"}, {1, "FLOOR"}, {2, "CEIL"}}};
};
