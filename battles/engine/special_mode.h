#pragma once
// The player's special meter: filled by the special ring of the player's spinner; at 100
// points special mode can be switched on for one turn (the special card, no attribute test, an
// attribute boost, rings stopped by hand).
#include <cstdint>

#include "battles/engine/battle.h"
#include "battles/spinners/spinner.h"
#include "engine/core/event.h"
#include "engine/di/container.h"
#include "world/audio/audio_manager.h"
#include "world/audio/audio_manifest.h"
#include "world/console/developer_console.h"

namespace Vardune {
class IWorld;
class PlayerCharacter;
}  // namespace Vardune

namespace Vardune::Battles {

class SpecialMode : public Engine::IDisposable {
 public:
  static constexpr int32_t POINTS_REQUIRED_TO_ENTER = 100;
  static constexpr const char* AWARD_POINTS_COMMAND = "award-special-points";

  using Dependencies = Engine::Deps<IWorld&, Spinners::Spinner::Settings&, Copperloom::Utilities::IDeveloperConsole*,
                                    StartBattleParams&>;
  SpecialMode(IWorld& world, Spinners::Spinner::Settings& spinnerSettings,
              Copperloom::Utilities::IDeveloperConsole* console, StartBattleParams& battleStartParams);
  // The unlock and entry clips; without either the meter works silently.
  void Inject(Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest);

  bool InfiniteSpecialMode() const { return _infiniteSpecialMode; }
  void SetInfiniteSpecialMode(bool value) { _infiniteSpecialMode = value; }
  bool HasSpecialEffect() const { return _hasSpecialEffect; }
  void SetHasSpecialEffect(bool value) { _hasSpecialEffect = value; }
  int32_t CurrentSpecialModePoints() const { return _specialModePoints; }
  int32_t MaximumSpecialModePoints() const;
  bool IsAvailable() const { return _specialModePoints >= POINTS_REQUIRED_TO_ENTER; }
  bool IsActive() const { return _specialModeIsActive; }

  void ProcessSpinnerResultsForTurn(const CharacterTurn& turn);
  // Refused (false, nothing changed) below 100 points, without a special card, while already
  // active, or while a turn is under way.
  bool ActivateSpecialMode();
  void AwardSpecialPointsCommand(int32_t numPoints);
  // The battle marks the stretch between StartTurn and CompleteTurn.
  void SetTurnUnderWay(bool underWay) { _turnUnderWay = underWay; }
  void Dispose() override;

  Engine::Event<> SpecialModePointsChanged;
  Engine::Event<> SpecialModeActivated;

 private:
  static int32_t ClampPoints(int64_t points, int32_t max);

  PlayerCharacter* _character = nullptr;
  bool _specialModeIsActive = false;
  int32_t _specialModePoints = 0;
  Copperloom::Utilities::IDeveloperConsole* _console = nullptr;
  Spinners::Spinner::Settings& _spinnerSettings;
  bool _infiniteSpecialMode = false;
  bool _hasSpecialEffect = false;
  bool _turnUnderWay = false;
  Copperloom::Utilities::ConsoleRegistration _awardCommand;
  Audio::IAudioManager* _audioManager = nullptr;
  Audio::AudioManifest* _audioManifest = nullptr;
  void PlayClip(const Audio::AudioClipReference Audio::AudioManifest::*clip);
};

// Applies the battle's attribute-boost consumable whenever special mode is switched on.
class SpecialModeAttributeBoost : public Engine::IDisposable {
 public:
  using Dependencies = Engine::Deps<Battle&, Battle::Settings&, SpecialMode&>;
  SpecialModeAttributeBoost(Battle& battle, Battle::Settings& battleSettings, SpecialMode& specialMode);
  void Dispose() override { _subscription.Reset(); }

 private:
  Battle& _battle;
  Battle::Settings& _battleSettings;
  SpecialMode& _specialMode;
  Engine::Subscription _subscription;
};

}  // namespace Vardune::Battles
