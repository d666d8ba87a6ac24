#pragma once
// Plays the opponent: runs its behaviour graph when the battle starts, for every turn's card
// and after every turn, keeps its special meter (its special-ability card is played once the
// meter is full) and passes the graph's taunts on to the battle screen.
#include <string>

#include "battles/engine/battle_collaborators.h"
#include "battles/spinners/spinner.h"
#include "engine/core/event.h"
#include "engine/di/deps.h"

namespace Vardune { class IWorld; }

namespace Vardune::Battles::AI {

class Brain;

class AIInterpreter : public IAIInterpreter {
 public:
  static constexpr int32_t MAX_SPECIAL_MODE_POINTS = 100;

  using Dependencies = Engine::Deps<IWorld&, Spinners::Spinner::Settings&>;
  AIInterpreter(IWorld& world, Spinners::Spinner::Settings& spinnerSettings)
      : _world(world), _spinnerSettings(spinnerSettings) {}

  const std::string& QueuedTaunt() const { return _queuedTaunt; }
  // The battle screen takes the taunt it will show.
  void ClearQueuedTaunt() { _queuedTaunt.clear(); }
  int32_t SpecialModePoints() const { return _specialModePoints; }
  int32_t MaxSpecialModePoints() const { return MAX_SPECIAL_MODE_POINTS; }
  bool SpecialModeAvailable() const { return _specialModePoints >= MAX_SPECIAL_MODE_POINTS; }

  void HandleBattleStarted(Battle& battle) override;
  RuneCard* GetNextCard(Battle& battle) override;
  void HandleTurnResults(Battle& battle) override;
  void HandleTurnCompleted(Battle& battle) override;
  bool GetHasSpecialAbility(Battle& battle) override;
  Battle* GetInputSource() const { return _battle; }
  void DisplayTaunt(const std::string& message);

  Engine::Event<const std::string&> TauntQueued;
  Engine::Event<> SpecialModePointsChanged;

 private:
  // The opponent's behaviour graph, or none (logged once per battle).
  Brain* OpponentBrain(Battle& battle);

  IWorld& _world;
  Battle* _battle = nullptr;
  Spinners::Spinner::Settings& _spinnerSettings;
  std::string _queuedTaunt;
  int32_t _specialModePoints = 0;
  bool _missingBrainLogged = false;
};

}  // namespace Vardune::Battles::AI
