/*
 * Keeps the special meter across turns. ProcessSpinnerResultsForTurn ends an active special mode
 * and adds the points won on the special ring; ActivateSpecialMode spends 100 points to switch the
 * mode on. Both announce a new total through SpecialModePointsChanged, and a switch-on also raises
 * SpecialModeActivated, on which SpecialModeAttributeBoost uses its consumable. Infinite mode
 * starts the meter at 100 and puts it back there on each processed turn.
 */
#include "battles/engine/special_mode.h"

#include <algorithm>

#include "battles/engine/battle_report.h"
#include "battles/engine/character_turn.h"
#include "world/content/i_world.h"
#include "world/inventory/loadout.h"

namespace Vardune::Battles {

SpecialMode::SpecialMode(IWorld& world, Spinners::Spinner::Settings& spinnerSettings,
                         Copperloom::Utilities::IDeveloperConsole* console, StartBattleParams& battleStartParams)
    : _character(world.GetPlayerCharacter()), _console(console), _spinnerSettings(spinnerSettings) {
  if (_console)
    _awardCommand = _console->RegisterCommand(AWARD_POINTS_COMMAND, std::nullopt,
                                              [this](int numPoints) { AwardSpecialPointsCommand(numPoints); });
  // Set before the points, which depend on it: infinite mode starts at 100 whatever the
  // character's maximum is.
  _infiniteSpecialMode = battleStartParams.infiniteSpecialMode;
  _specialModePoints = _infiniteSpecialMode ? POINTS_REQUIRED_TO_ENTER
                                            : ClampPoints(battleStartParams.startingSpecialPoints, MaximumSpecialModePoints());
  const Inventory::Loadout* loadout = _character ? _character->Loadout() : nullptr;
  _hasSpecialEffect = loadout && loadout->specialCard.RuntimeKeyIsValid();
}

void SpecialMode::Inject(Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest) {
  _audioManager = audioManager;
  _audioManifest = audioManifest;
}

void SpecialMode::PlayClip(const Audio::AudioClipReference Audio::AudioManifest::*clip) {
  if (_audioManager && _audioManifest) _audioManager->PlayOneShot(_audioManifest->*clip, 1);
}

// Each turn the character may hold counts 100 points, so 3 turns give 300. The product is taken in
// 64 bits, so a huge turn count stops at INT32_MAX instead of overflowing.
int32_t SpecialMode::MaximumSpecialModePoints() const {
  if (!_character) return 0;
  const int64_t max = static_cast<int64_t>(_character->MaxGodModeTurns()) * 100;
  return static_cast<int32_t>(std::clamp<int64_t>(max, 0, INT32_MAX));
}

// Takes a 64-bit sum so that callers can add without overflow: 280 + 50 with a maximum of 300
// gives 300. A negative maximum counts as 0, because std::clamp needs its bounds in order.
int32_t SpecialMode::ClampPoints(int64_t points, int32_t max) {
  return static_cast<int32_t>(std::clamp<int64_t>(points, 0, std::max(max, 0)));
}

void SpecialMode::ProcessSpinnerResultsForTurn(const CharacterTurn& turn) {
  if (!_hasSpecialEffect) return;
  // Cleared before the infinite branch returns, so in both modes an activation lasts only until
  // the next processed turn.
  _specialModeIsActive = false;
  if (_infiniteSpecialMode) {
    _specialModePoints = POINTS_REQUIRED_TO_ENTER;
    SpecialModePointsChanged.Raise();
    return;
  }
  int32_t award = 0;
  switch (turn.spinnerResult.specialResult) {
    case Spinners::SpinnerRegion::CRITICAL: award = _spinnerSettings.criticalSpecialRegionAward; break;
    case Spinners::SpinnerRegion::NORMAL: award = _spinnerSettings.normalSpecialRegionAward; break;
    default: break;
  }
  const int32_t points = ClampPoints(static_cast<int64_t>(_specialModePoints) + award, MaximumSpecialModePoints());
  if (points == _specialModePoints) return;
  _specialModePoints = points;
  if (points >= POINTS_REQUIRED_TO_ENTER) PlayClip(&Audio::AudioManifest::unlockSpecialMode);
  SpecialModePointsChanged.Raise();
}

bool SpecialMode::ActivateSpecialMode() {
  if (_specialModePoints < POINTS_REQUIRED_TO_ENTER || !_hasSpecialEffect) return false;
  if (_specialModeIsActive || _turnUnderWay) return false;
  PlayClip(&Audio::AudioManifest::enterSpecialMode);
  _specialModeIsActive = true;
  // Flag and points are both settled before the events, so a handler finds the mode active and the
  // cost paid: 250 points read as 150.
  _specialModePoints -= POINTS_REQUIRED_TO_ENTER;
  SpecialModePointsChanged.Raise();
  SpecialModeActivated.Raise();
  return true;
}

void SpecialMode::AwardSpecialPointsCommand(int32_t numPoints) {
  // A negative numPoints lowers the meter, at the least to 0.
  const int32_t points = ClampPoints(static_cast<int64_t>(_specialModePoints) + numPoints, MaximumSpecialModePoints());
  _specialModeIsActive = false;
  if (points == _specialModePoints) return;
  _specialModePoints = points;
  SpecialModePointsChanged.Raise();
}

void SpecialMode::Dispose() {
  if (_console && _awardCommand.IsValid()) _console->UnregisterCommand(_awardCommand);
  // Forgets the handle so that a second call does not unregister the same command again.
  _awardCommand = {};
}

SpecialModeAttributeBoost::SpecialModeAttributeBoost(Battle& battle, Battle::Settings& battleSettings,
                                                     SpecialMode& specialMode)
    : _battle(battle), _battleSettings(battleSettings), _specialMode(specialMode) {
  _subscription = _specialMode.SpecialModeActivated.Subscribe([this] {
    const auto& ref = _battleSettings.specialModeAttributeBoost;
    IWorld* world = _battle.World();
    // The reference is read at each activation; without a world, a valid key or a loaded
    // consumable, special mode simply runs without the boost.
    if (!world || !ref.RuntimeKeyIsValid()) return;
    if (auto* boost = world->GetWorldObject<Consumables::Consumable>(ref, true)) _battle.UseConsumable(*boost);
  });
}

}  // namespace Vardune::Battles
