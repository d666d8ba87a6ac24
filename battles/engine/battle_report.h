#pragma once
// What travels into a battle scene, and the report the battle leaves behind.
#include <functional>

#include "world/content/character.h"

namespace Vardune::Battles {

class Battle;

enum class BattleResult : int32_t { IN_PROGRESS = 0, PLAYER_VICTORY = 1, PLAYER_DEFEAT = 2, PLAYER_ESCAPE = 3 };

class StartBattleParams {
 public:
  Character::AssetReference opponentCharacter;
  Audio::AudioClipReference music;
  bool allowEscape = false;
  bool infiniteSpecialMode = false;
  int32_t startingSpecialPoints = 0;
  std::function<void(Battle&)> battleStarted;
  std::function<void(Battle&)> battleCompleted;
};

struct BattleReport {
  bool isValid = false;
  Character::AssetReference playerAlly;
  Character::AssetReference opponent;
  Character::AssetReference opponentAlly;
  BattleResult result = BattleResult::IN_PROGRESS;
  int32_t turnCount = 0;
  bool playerUsedSpecialAbility = false;
};

// Outlives battle scenes; keeps only the most recent report.
class BattleReportCache {
 public:
  void RegisterReport(const BattleReport& report) { _lastReport = report; }
  BattleReport GetMostRecentReport() const { return _lastReport; }

 private:
  BattleReport _lastReport;
};

}  // namespace Vardune::Battles
