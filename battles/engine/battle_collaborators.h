#pragma once
// What the battle asks of the opponent's behaviour and of the battle screen. The behaviour
// interpreter and the turn animator implement these; tests script them.
#include <functional>

namespace Vardune { class RuneCard; }
namespace Vardune::Battles { class Battle; }

namespace Vardune::Battles::AI {

class IAIInterpreter {
 public:
  virtual ~IAIInterpreter() = default;
  virtual void HandleBattleStarted(Battle& battle) = 0;
  // The opponent's card for the coming turn; none plays no card.
  virtual RuneCard* GetNextCard(Battle& battle) = 0;
  virtual bool GetHasSpecialAbility(Battle& battle) = 0;
  // After the damage of every turn: the opponent's special meter.
  virtual void HandleTurnResults(Battle& battle) = 0;
  virtual void HandleTurnCompleted(Battle& battle) = 0;
};

}  // namespace Vardune::Battles::AI

namespace Vardune::Battles::UI {

// The battle screen's presenter. ResolveSpinners writes both sides' spinner results into the
// turn records and then calls completeTurn, on a later frame or at once.
class IBattleTurnAnimator {
 public:
  virtual ~IBattleTurnAnimator() = default;
  virtual void ResolveSpinners(std::function<void()> completeTurn, RuneCard* playerRune, RuneCard* opponentRune) = 0;
  virtual void DoIntro() = 0;
};

}  // namespace Vardune::Battles::UI
