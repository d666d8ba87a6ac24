/*
 * Carries out lasting effects on a side's turn record or on the card table. For the ally and speed
 * effects, ApplyEffect changes the record and reports through the debug callback, while
 * PreviewEffect makes the same change and registers it with a tracker. Both speed paths go through
 * Change, so their arithmetic cannot drift apart.
 */
#include "battles/effects/lasting_turn_effects.h"

#include "battles/engine/battle.h"
#include "battles/engine/card_table.h"

namespace Vardune::RuneCards::ActionNodes {

void AllyDisabledEffect::ApplyEffect(Battles::Battle& battle, const LastingEffects::DebugOutputCallback& debug) {
  if (Battles::CharacterTurn* turn = SelfRecord(battle)) turn->allyDisabled = true;
  Emit(debug, SourceName() + " disabled ally.");
}

void AllyDisabledEffect::PreviewEffect(Battles::Battle& battle, Battles::BattleBuffDetailTracker& tracker) {
  if (Battles::CharacterTurn* turn = SelfRecord(battle)) turn->allyDisabled = true;
  tracker.RegisterAllyDisabledBuff(TurnsShown(), TrackerSourceName());
}

std::optional<std::pair<int32_t, int32_t>> BoostRuneSpeedEffect::Change(Battles::Battle& battle) const {
  Battles::CharacterTurn* turn = SelfRecord(battle);
  if (!turn) return std::nullopt;
  const int32_t before = turn->runeSpeed;
  // Widened to 64 bits so that the sum cannot overflow before the clamp: 3 + -5 gives -2 and ends
  // as 0, INT32_MAX + 10 ends as INT32_MAX.
  int64_t speed = before;
  if (operation == Operator::OVERRIDE) speed = operand;
  else if (operation == Operator::ADD) speed = static_cast<int64_t>(before) + operand;
  speed = std::clamp<int64_t>(speed, 0, INT32_MAX);
  turn->runeSpeed = static_cast<int32_t>(speed);
  return std::make_pair(before, turn->runeSpeed);
}

void BoostRuneSpeedEffect::ApplyEffect(Battles::Battle& battle, const LastingEffects::DebugOutputCallback& debug) {
  const auto change = Change(battle);
  if (change) Emit(debug, SourceName() + " changed speed to " + std::to_string(change->second));
}

void BoostRuneSpeedEffect::PreviewEffect(Battles::Battle& battle, Battles::BattleBuffDetailTracker& tracker) {
  const auto change = Change(battle);
  if (!change) return;
  // An ADD registers its full operand even where the clamp cut it short: -5 on a speed of 3
  // registers -5, not -3. An OVERRIDE from 3 to 8 registers the difference, 5.
  const int32_t contribution = operation == Operator::ADD ? operand : change->second - change->first;
  tracker.RegisterSpeedBuff(contribution, TurnsShown(), TrackerSourceName());
}

}  // namespace Vardune::RuneCards::ActionNodes

namespace Vardune::RuneCards::EffectNodes {

void ForceDrawnCardsEffect::ApplyEffect(Battles::Battle& battle, const LastingEffects::DebugOutputCallback&) {
  Engine::DiContainer* container = battle.Container();
  CardTable* table = container ? container->TryResolve<CardTable>() : nullptr;
  if (!table || !cards) return;
  auto& forced = table->ForcedCards();
  // Appended, so cards from several effects pile up in the order the effects ran.
  forced.insert(forced.end(), cards->begin(), cards->end());
}

}  // namespace Vardune::RuneCards::EffectNodes
