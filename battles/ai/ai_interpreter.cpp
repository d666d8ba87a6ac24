/*
 * Finds the opponent's Brain through the world and hands itself to it, so that graph nodes can
 * reach the battle and the taunt queue. Each entry point that runs the graph stores _battle first,
 * because the brain reads it back through GetInputSource. Special points are earned in
 * HandleTurnResults and spent in GetNextCard, and both raise SpecialModePointsChanged.
 */
#include "battles/ai/ai_interpreter.h"

#include <algorithm>

#include "battles/ai/brain.h"
#include "battles/engine/battle.h"
#include "engine/core/log.h"
#include "world/content/i_world.h"

namespace Vardune::Battles::AI {

Brain* AIInterpreter::OpponentBrain(Battle& battle) {
  Character* opponent = battle.Opponent();
  const BrainReference* reference = opponent ? &opponent->GetBrain() : nullptr;
  Brain* brain = reference && reference->RuntimeKeyIsValid() ? _world.GetWorldObject<Brain>(*reference, true) : nullptr;
  if (!brain && !_missingBrainLogged) {
    // Content fault: the opponent then plays no card rather than stopping the battle.
    Engine::Log::Warning("AIInterpreter: " + (opponent ? opponent->Name() : std::string("the opponent")) +
                         " has no behaviour graph; it plays no card");
    _missingBrainLogged = true;
  }
  return brain;
}

void AIInterpreter::HandleBattleStarted(Battle& battle) {
  _battle = &battle;
  _missingBrainLogged = false;
  if (Brain* brain = OpponentBrain(battle)) {
    brain->Init();
    brain->ExecuteBattleStartedTrigger(*this);
  }
}

RuneCard* AIInterpreter::GetNextCard(Battle& battle) {
  _battle = &battle;
  Character* opponent = battle.Opponent();
  if (!opponent) return nullptr;
  RuneCard::AssetReference reference;
  // A full meter bypasses the graph: the Resolve Card triggers do not run for this card, so
  // counters they would change stay as they are. The meter is emptied before the event, so
  // listeners read 0.
  if (_specialModePoints >= MAX_SPECIAL_MODE_POINTS) {
    reference = opponent->SpecialAbility();
    _specialModePoints = 0;
    SpecialModePointsChanged.Raise();
  } else if (Brain* brain = OpponentBrain(battle)) {
    reference = brain->GetNextCard(*this);
  }
  if (!reference.RuntimeKeyIsValid()) return nullptr;
  return _world.GetWorldObject<RuneCard>(reference, true);
}

void AIInterpreter::HandleTurnResults(Battle& battle) {
  if (!GetHasSpecialAbility(battle)) return;
  int32_t award = 0;
  switch (battle.GetAICharacterTurnData().spinnerResult.specialResult) {
    case Spinners::SpinnerRegion::CRITICAL: award = _spinnerSettings.criticalSpecialRegionAward; break;
    case Spinners::SpinnerRegion::NORMAL: award = _spinnerSettings.normalSpecialRegionAward; break;
    default: break;
  }
  // Added in 64 bits so that a large award cannot overflow before the clamp. With 90 points and an
  // award of 25, 115 becomes 100; a further award then changes nothing and raises no event.
  const int64_t sum = static_cast<int64_t>(_specialModePoints) + award;
  const int32_t points = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, MAX_SPECIAL_MODE_POINTS));
  if (points == _specialModePoints) return;
  _specialModePoints = points;
  SpecialModePointsChanged.Raise();
}

void AIInterpreter::HandleTurnCompleted(Battle& battle) {
  _battle = &battle;
  if (Brain* brain = OpponentBrain(battle)) brain->ExecuteTurnCompletedTrigger(*this);
}

bool AIInterpreter::GetHasSpecialAbility(Battle& battle) {
  Character* opponent = battle.Opponent();
  return opponent && opponent->SpecialAbility().RuntimeKeyIsValid();
}

void AIInterpreter::DisplayTaunt(const std::string& message) {
  // Stored before the event, so the text can also be read later through QueuedTaunt. A second
  // taunt replaces one not yet cleared.
  _queuedTaunt = message;
  TauntQueued.Raise(_queuedTaunt);
}

}  // namespace Vardune::Battles::AI
