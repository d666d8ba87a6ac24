/*
 * Declares four action nodes that change one side's spinner for a number of turns. Each node is a
 * data asset: its public fields hold the authored settings, Describe shows them to a visitor, and
 * PerformAction carries out the action. Three of the nodes borrow their operation enum from the
 * matching effect class, so a node's setting and the effect's share one type. All four name
 * INIT_SPINNERS as their preferred phase.
 */
#pragma once
// Effect action nodes that lay the lasting effects on a side's spinner: region multipliers,
// region shares, whole rings and rotation speed.
#include "battles/effects/effect_node.h"
#include "battles/effects/lasting_spinner_effects.h"

namespace Engine::Data { class TypeRegistry; }

namespace Vardune::RuneCards::LastingEffects {

class ApplySpinnerMultiplierOverrideEffect
    : public Engine::DataAssetOf<ApplySpinnerMultiplierOverrideEffect, ActionNodes::RuneCardEffectChainableActionNode> {
 public:
  Battles::CharacterDesignation owner = Battles::CharacterDesignation::SELF;
  Spinners::SpinnerRegion region = Spinners::SpinnerRegion::NORMAL;
  SpinnerMultiplierOverrideEffect::Type type = SpinnerMultiplierOverrideEffect::Type::ADD;
  // Read together with type: under the default ADD, 1.0 is an amount and not a neutral factor.
  float operand = 1.0f;
  int32_t turns = 1;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Override Spinner Multiplier"; }
  Battles::TurnPhase GetPreferredTurnPhase() override { return Battles::TurnPhase::INIT_SPINNERS; }

 protected:
  void PerformAction() override;
};

// Addresses one region within one ring, so both ring and region have to be set; the multiplier
// node above selects by region alone.
class ApplySpinnerRegionBoost
    : public Engine::DataAssetOf<ApplySpinnerRegionBoost, ActionNodes::RuneCardEffectChainableActionNode> {
 public:
  Battles::CharacterDesignation owner = Battles::CharacterDesignation::SELF;
  Spinners::SpinnerRing ring = Spinners::SpinnerRing::ATTACK;
  Spinners::SpinnerRegion region = Spinners::SpinnerRegion::NORMAL;
  SpinnerRegionBoostEffect::Type operation = SpinnerRegionBoostEffect::Type::ADD;
  // Zero is neutral for the default ADD.
  float operand = 0;
  int32_t turns = 1;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Boost Spinner Region"; }
  Battles::TurnPhase GetPreferredTurnPhase() override { return Battles::TurnPhase::INIT_SPINNERS; }

 protected:
  void PerformAction() override;
};

class ApplySpinnerRegionOverrideEffect
    : public Engine::DataAssetOf<ApplySpinnerRegionOverrideEffect, ActionNodes::RuneCardEffectChainableActionNode> {
 public:
  Battles::CharacterDesignation owner = Battles::CharacterDesignation::SELF;
  Spinners::SpinnerRing ring = Spinners::SpinnerRing::ATTACK;
  // Holds a whole set for the ring instead of one region and an operand, which is why this node
  // has no operation field.
  Spinners::SpinnerProbabilitySet regions;
  int32_t turns = 1;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Override Spinner Regions"; }
  Battles::TurnPhase GetPreferredTurnPhase() override { return Battles::TurnPhase::INIT_SPINNERS; }

 protected:
  void PerformAction() override;
};

class ApplySpinnerSpeedBoost
    : public Engine::DataAssetOf<ApplySpinnerSpeedBoost, ActionNodes::RuneCardEffectChainableActionNode> {
 public:
  Battles::CharacterDesignation owner = Battles::CharacterDesignation::SELF;
  SpinnerSpeedEffect::Type operation = SpinnerSpeedEffect::Type::MULTIPLY;
  // One is the neutral factor for the default MULTIPLY; choose the number again whenever operation
  // changes.
  float operand = 1.0f;
  int32_t turns = 1;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Spinner Speed Boost"; }
  Battles::TurnPhase GetPreferredTurnPhase() override { return Battles::TurnPhase::INIT_SPINNERS; }

 protected:
  void PerformAction() override;
};

}  // namespace Vardune::RuneCards::LastingEffects

namespace Vardune::RuneCards {
// The forward declaration of TypeRegistry is enough for a reference parameter, so including this
// header doesn't pull in the registry.
void RegisterLastingSpinnerNodeTypes(Engine::Data::TypeRegistry& registry);
}
