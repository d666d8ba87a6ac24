/*
 * Declares four effects that adjust a side's spinner before it is used. All act in INIT_SPINNERS
 * and inherit count and source from LastingEffectBase. Their maker fills the public fields before
 * filing them; ApplyEffect and PreviewEffect then change the holder's turn record.
 */
#pragma once
// Lasting effects on a side's spinner: region multipliers, region shares, whole rings and
// rotation speed. None of them is listed by the buff tracker.
#include "battles/effects/lasting_effect_base.h"

namespace Vardune::RuneCards::LastingEffects {

// Changes what a region is worth, not how large it is. It names no ring, because the multipliers
// are kept per region.
class SpinnerMultiplierOverrideEffect : public LastingEffectBase {
 public:
  // Numbered the other way round from the other operators.
  enum class Type : int32_t { MULTIPLY = 0, ADD = 1 };

  Spinners::SpinnerRegion region = Spinners::SpinnerRegion::NORMAL;
  // Left at these defaults the effect would multiply by 0, so its maker has to set the operand.
  Type type = Type::MULTIPLY;
  float operand = 0;

  Battles::TurnPhase Phase() const override { return Battles::TurnPhase::INIT_SPINNERS; }
  void ApplyEffect(Battles::Battle& battle, const DebugOutputCallback& debug) override;
  void PreviewEffect(Battles::Battle& battle, Battles::BattleBuffDetailTracker& tracker) override;

 private:
  bool Change(Battles::Battle& battle) const;
};

// Changes the share of one region on one ring; the other rings keep theirs.
class SpinnerRegionBoostEffect : public LastingEffectBase {
 public:
  enum class Type : int32_t { ADD = 0, MULTIPLY = 1 };

  Spinners::SpinnerRing ring = Spinners::SpinnerRing::ATTACK;
  Spinners::SpinnerRegion region = Spinners::SpinnerRegion::NORMAL;
  // ADD with 0 changes no share, so these defaults are neutral.
  Type operation = Type::ADD;
  float operand = 0;

  Battles::TurnPhase Phase() const override { return Battles::TurnPhase::INIT_SPINNERS; }
  void ApplyEffect(Battles::Battle& battle, const DebugOutputCallback& debug) override;
  void PreviewEffect(Battles::Battle& battle, Battles::BattleBuffDetailTracker& tracker) override;

 private:
  // The readout line, empty when the operation is unknown.
  std::string Change(Battles::Battle& battle) const;
};

class SpinnerRegionOverrideEffect : public LastingEffectBase {
 public:
  Spinners::SpinnerRing ring = Spinners::SpinnerRing::ATTACK;
  // Stored on the ring as given, without the Validate step that a boost runs.
  Spinners::SpinnerProbabilitySet regions;

  Battles::TurnPhase Phase() const override { return Battles::TurnPhase::INIT_SPINNERS; }
  void ApplyEffect(Battles::Battle& battle, const DebugOutputCallback& debug) override;
  void PreviewEffect(Battles::Battle& battle, Battles::BattleBuffDetailTracker& tracker) override;
};

class SpinnerSpeedEffect : public LastingEffectBase {
 public:
  enum class Type : int32_t { ADD = 0, MULTIPLY = 1 };

  // Multiplying by 1 keeps the speed, so an effect with untouched fields is neutral.
  Type operation = Type::MULTIPLY;
  float operand = 1.0f;

  Battles::TurnPhase Phase() const override { return Battles::TurnPhase::INIT_SPINNERS; }
  void ApplyEffect(Battles::Battle& battle, const DebugOutputCallback& debug) override;
  void PreviewEffect(Battles::Battle& battle, Battles::BattleBuffDetailTracker& tracker) override;

 private:
  // True when the speed was changed, which tells ApplyEffect whether there is anything to report.
  bool Change(Battles::Battle& battle) const;
};

}  // namespace Vardune::RuneCards::LastingEffects

// The rows must follow this enumeration's own order, with MULTIPLY at 0; copying a table from
// below would swap the words in the readout.
template <>
struct Engine::Data::EnumNames<Vardune::RuneCards::LastingEffects::SpinnerMultiplierOverrideEffect::Type> {
  static constexpr std::array<EnumName, 2> values{{{0, "MULTIPLY"}, {1, "ADD"}}};
};
template <>
struct Engine::Data::EnumNames<Vardune::RuneCards::LastingEffects::SpinnerRegionBoostEffect::Type> {
  static constexpr std::array<EnumName, 2> values{{{0, "ADD"}, {1, "MULTIPLY"}}};
};
// A separate table although it equals the one above, because the lookup goes by enumeration type.
template <>
struct Engine::Data::EnumNames<Vardune::RuneCards::LastingEffects::SpinnerSpeedEffect::Type> {
  static constexpr std::array<EnumName, 2> values{{{0, "ADD"}, {1, "MULTIPLY"}}};
};
