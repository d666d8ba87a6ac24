#pragma once
// Lasting effects that change the course of a turn: a disabled ally, the speed of the next
// card, and cards forced into the player's next hand.
#include <memory>
#include <vector>

#include "battles/effects/lasting_effect_base.h"
#include "world/content/rune_card.h"

namespace Vardune::RuneCards::ActionNodes {

class AllyDisabledEffect : public LastingEffects::LastingEffectBase {
 public:
  Battles::TurnPhase Phase() const override { return Battles::TurnPhase::PRE_INIT; }
  void ApplyEffect(Battles::Battle& battle, const LastingEffects::DebugOutputCallback& debug) override;
  void PreviewEffect(Battles::Battle& battle, Battles::BattleBuffDetailTracker& tracker) override;
};

class BoostRuneSpeedEffect : public LastingEffects::LastingEffectBase {
 public:
  enum class Operator : int32_t { ADD = 0, OVERRIDE = 1 };

  Operator operation = Operator::ADD;
  int32_t operand = 0;

  Battles::TurnPhase Phase() const override { return Battles::TurnPhase::PRE_INIT; }
  void ApplyEffect(Battles::Battle& battle, const LastingEffects::DebugOutputCallback& debug) override;
  void PreviewEffect(Battles::Battle& battle, Battles::BattleBuffDetailTracker& tracker) override;

 private:
  // The speed before and after, or none without a record.
  std::optional<std::pair<int32_t, int32_t>> Change(Battles::Battle& battle) const;
};

}  // namespace Vardune::RuneCards::ActionNodes

namespace Vardune::RuneCards::EffectNodes {

class ForceDrawnCardsEffect : public LastingEffects::LastingEffectBase {
 public:
  // Shared with the node that made the effect.
  std::shared_ptr<const std::vector<RuneCard::AssetReference>> cards;

  Battles::TurnPhase Phase() const override { return _phase; }
  void SetPhase(Battles::TurnPhase phase) { _phase = phase; }
  // Appends the cards to the card table's forced cards; nothing without a card table.
  void ApplyEffect(Battles::Battle& battle, const LastingEffects::DebugOutputCallback& debug) override;
  void PreviewEffect(Battles::Battle&, Battles::BattleBuffDetailTracker&) override {}

 private:
  Battles::TurnPhase _phase = Battles::TurnPhase::POST_DAMAGE_CALC;
};

}  // namespace Vardune::RuneCards::EffectNodes

template <>
struct Engine::Data::EnumNames<Vardune::RuneCards::ActionNodes::BoostRuneSpeedEffect::Operator> {
  static constexpr std::array<EnumName, 2> values{{{0, "ADD"}, {1, "OVERRIDE"}}};
};
