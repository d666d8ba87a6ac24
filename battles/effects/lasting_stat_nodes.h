/*
 * Holds the settings of action nodes that change a side's numbers over several turns, with the
 * turn phase in which each asks to run. When a node is the root of a chain,
 * RuneCardEffect::ExecuteRoots compares GetPreferredTurnPhase with the phase being walked and
 * executes the node on a match; the work itself is in PerformAction. Describe hands the settings
 * to a field visitor, and the defaults written here are what a new node starts from. The phases
 * differ so that a base number, its boost and the calculated result are dealt with in steps of
 * their own.
 */
#pragma once
// Effect action nodes that lay the lasting effects on a side's numbers: base stats, equipment,
// stat boosts, calculated stats and health. Each copies its settings into a new effect (a
// connected value node overrides a setting that has a port) and files it with its owner.
#include "battles/effects/effect_node.h"
#include "battles/effects/lasting_stat_effects.h"

namespace Engine::Data { class TypeRegistry; }

namespace Vardune::RuneCards::ActionNodes {

// The value is a plain number with no mark for "unset": a node left at its defaults already
// describes an override of SELF's ATTACK for PHYSICAL with 0, for 1 turn.
class ApplyBaseStatOverride : public Engine::DataAssetOf<ApplyBaseStatOverride, RuneCardEffectChainableActionNode> {
 public:
  Battles::CharacterDesignation owner = Battles::CharacterDesignation::SELF;
  BaseStatOverride::Stat stat = BaseStatOverride::Stat::ATTACK;
  Battles::Elements element = Battles::Elements::PHYSICAL;
  int32_t value = 0;
  int32_t turns = 1;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Override Base Stat"; }
  // Matched by equality, so as a root the node runs in the INIT_BASE walk and in no other.
  Battles::TurnPhase GetPreferredTurnPhase() override { return Battles::TurnPhase::INIT_BASE; }

 protected:
  void PerformAction() override;
};

// Where the base stat node carries one number, this one carries a complete BattleStat for the
// chosen slot.
class ApplyEquipmentOverride : public Engine::DataAssetOf<ApplyEquipmentOverride, RuneCardEffectChainableActionNode> {
 public:
  Battles::CharacterDesignation owner = Battles::CharacterDesignation::SELF;
  EquipmentOverride::Slot slot = EquipmentOverride::Slot::WEAPON;
  Battles::BattleStat stats;
  // Starts at 0, as in ApplyHealthEffect; the other nodes of this header start at 1.
  int32_t turns = 0;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Override Equipment"; }
  Battles::TurnPhase GetPreferredTurnPhase() override { return Battles::TurnPhase::INIT_SPINNERS; }

 protected:
  void PerformAction() override;
};

}  // namespace Vardune::RuneCards::ActionNodes

namespace Vardune::RuneCards::LastingEffects {

// A node, in spite of the ending of its name: the effect whose settings it carries is
// StatBoostEffect. With the defaults ADD and 0, a stat of 7 stays 7.
class ApplyStatBoostEffect
    : public Engine::DataAssetOf<ApplyStatBoostEffect, ActionNodes::RuneCardEffectChainableActionNode> {
 public:
  Battles::CharacterDesignation owner = Battles::CharacterDesignation::SELF;
  StatBoostEffect::Stat stat = StatBoostEffect::Stat::ATTACK;
  StatBoostEffect::Operator operation = StatBoostEffect::Operator::ADD;
  float operand = 0;
  // Goes with the float operand: 7 + 2.5 is 9.5, and this says how such a result becomes a whole
  // number.
  StatBoostEffect::RoundingMode roundingMode = StatBoostEffect::RoundingMode::ROUND;
  int32_t turns = 1;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Boost Base Stat"; }
  Battles::TurnPhase GetPreferredTurnPhase() override { return Battles::TurnPhase::INIT_SPINNERS; }

 protected:
  void PerformAction() override;
};

// Gives the outcome of a calculation outright, hence a value without operator or rounding. As a
// root it runs in STAT_CALC, ahead of ApplyCalculationBoost, which asks for POST_STAT_CALC.
class ReplaceCalculationEffectNode
    : public Engine::DataAssetOf<ReplaceCalculationEffectNode, ActionNodes::RuneCardEffectChainableActionNode> {
 public:
  Battles::CharacterDesignation owner = Battles::CharacterDesignation::SELF;
  ReplaceCalculationEffect::CalculationType calculation = ReplaceCalculationEffect::CalculationType::ATTACK;
  int32_t value = 0;
  int32_t turns = 1;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Override Stat Calculation"; }
  Battles::TurnPhase GetPreferredTurnPhase() override { return Battles::TurnPhase::STAT_CALC; }

 protected:
  void PerformAction() override;
};

// Differs from ApplyStatBoostEffect in working on the calculated figure and in naming an element.
// Its operator and rounding enums belong to CalculationBoostEffect, so they cannot be exchanged
// with those of StatBoostEffect.
class ApplyCalculationBoost
    : public Engine::DataAssetOf<ApplyCalculationBoost, ActionNodes::RuneCardEffectChainableActionNode> {
 public:
  Battles::CharacterDesignation owner = Battles::CharacterDesignation::SELF;
  CalculationBoostEffect::Type type = CalculationBoostEffect::Type::ATTACK;
  Battles::Elements element = Battles::Elements::PHYSICAL;
  CalculationBoostEffect::Operator operation = CalculationBoostEffect::Operator::ADD;
  CalculationBoostEffect::RoundingType roundingType = CalculationBoostEffect::RoundingType::ROUND;
  float operand = 0;
  int32_t turns = 1;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Boost Calculated Stat"; }
  Battles::TurnPhase GetPreferredTurnPhase() override { return Battles::TurnPhase::POST_STAT_CALC; }

 protected:
  void PerformAction() override;
};

}  // namespace Vardune::RuneCards::LastingEffects

namespace Vardune::RuneCards::EffectNodes {

class ApplyHealthEffect : public Engine::DataAssetOf<ApplyHealthEffect, ActionNodes::RuneCardEffectChainableActionNode> {
 public:
  // The numbers are paired with names in the EnumNames table at the end of this header; a change
  // here has to be made there too.
  enum class Mode : int32_t { BEFORE_TURN = 0, AFTER_TURN = 1 };

  Mode mode = Mode::BEFORE_TURN;
  Battles::CharacterDesignation owner = Battles::CharacterDesignation::SELF;
  // Signed, so the type allows a loss of health as well as a gain.
  int32_t healthBoost = 0;
  int32_t turns = 0;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Health Effect"; }
  // Before the damage exchange, or after it and before the pool is handed back.
  Battles::TurnPhase GetPreferredTurnPhase() override {
    // Read anew at each call, so changing mode moves the node to its other phase from the next
    // walk on.
    return mode == Mode::AFTER_TURN ? Battles::TurnPhase::POST_DAMAGE_CALC : Battles::TurnPhase::POST_SPIN;
  }

 protected:
  void PerformAction() override;
};

}  // namespace Vardune::RuneCards::EffectNodes

namespace Vardune::RuneCards {
void RegisterLastingStatNodeTypes(Engine::Data::TypeRegistry& registry);
}

// The array length is written out, so a third mode needs both an entry and a 3 here.
template <>
struct Engine::Data::EnumNames<Vardune::RuneCards::EffectNodes::ApplyHealthEffect::Mode> {
  static constexpr std::array<EnumName, 2> values{{{0, "BEFORE_TURN"}, {1, "AFTER_TURN"}}};
};
