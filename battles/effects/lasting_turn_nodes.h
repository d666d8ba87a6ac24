#pragma once
// Effect action nodes that change the course of later turns: a disabled ally, the speed of a
// side's next cards, and cards forced into the player's next hand.
#include <vector>

#include "battles/effects/effect_node.h"
#include "battles/effects/lasting_turn_effects.h"

namespace Engine::Data { class TypeRegistry; }

namespace Vardune::RuneCards::ActionNodes {

// The effect's phase comes before the node's, so the count takes in the turn of creation.
class ApplyAllyDisabledEffect : public Engine::DataAssetOf<ApplyAllyDisabledEffect, RuneCardEffectChainableActionNode> {
 public:
  Battles::CharacterDesignation owner = Battles::CharacterDesignation::OPPONENT;
  int32_t turns = 1;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Disable Ally"; }
  Battles::TurnPhase GetPreferredTurnPhase() override { return Battles::TurnPhase::INIT_BASE; }

 protected:
  void PerformAction() override;
};

// Acts on the owner's next `turns` cards (the count takes in the turn of creation).
class BoostRuneSpeedNode : public Engine::DataAssetOf<BoostRuneSpeedNode, RuneCardEffectChainableActionNode> {
 public:
  Battles::CharacterDesignation owner = Battles::CharacterDesignation::SELF;
  BoostRuneSpeedEffect::Operator operation = BoostRuneSpeedEffect::Operator::ADD;
  int32_t operand = 0;
  int32_t turns = 1;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Boost Next Card Speed"; }
  Battles::TurnPhase GetPreferredTurnPhase() override { return Battles::TurnPhase::POST_STAT_CALC; }

 protected:
  void PerformAction() override;
};

}  // namespace Vardune::RuneCards::ActionNodes

namespace Vardune::RuneCards::EffectNodes {

// Only the player draws cards: aimed at the opponent, or without cards, it does nothing.
class ForceDrawnCardsNode
    : public Engine::DataAssetOf<ForceDrawnCardsNode, ActionNodes::RuneCardEffectChainableActionNode> {
 public:
  Battles::CharacterDesignation owner = Battles::CharacterDesignation::SELF;
  std::vector<RuneCard::AssetReference> cards;
  int32_t turns = 1;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Force Draw Cards"; }
  Battles::TurnPhase GetPreferredTurnPhase() override { return Battles::TurnPhase::POST_SPIN; }

 protected:
  void PerformAction() override;
};

}  // namespace Vardune::RuneCards::EffectNodes

namespace Vardune::RuneCards {
void RegisterLastingTurnNodeTypes(Engine::Data::TypeRegistry& registry);
}
