#pragma once
// Where each displayed stat of one battle side comes from: base values, buffs and lasting
// effects, each with its amount, its source's name and the turns it still lasts. It only
// records; the battle computes nothing from it.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "battles/engine/battle_stat.h"

namespace Vardune {
class ICharacter;
class Character;
class Weapon;
class Armor;
}  // namespace Vardune

namespace Vardune::Battles {

class BattleBuffDetailTracker {
 public:
  class Stat {
   public:
    std::string displayName;
    bool displayTotalBuffAmount = true;
    int32_t totalBuffAmount = 0;
    std::vector<int32_t> turns;                           // -1 for a lasting base value
    std::vector<std::optional<std::string>> contributors; // none without a source
    std::vector<int32_t> contributions;
    bool isPercentage = false;

    Stat() = default;
    Stat(std::string name, bool percentage, bool showTotal = true)
        : displayName(std::move(name)), displayTotalBuffAmount(showTotal), isPercentage(percentage) {}
  };

  BattleBuffDetailTracker();

  const Stat& GetMightStatBuffDetails() const { return _mightStat; }
  const Stat& GetRuseStatBuffDetails() const { return _ruseStat; }
  const Stat& GetArcaneStatBuffDetails() const { return _arcaneStat; }
  const Stat& GetAttackStatBuffDetails(Elements element) const;
  const Stat& GetDefenseStatBuffDetails(Elements element) const;
  const Stat& GetSpeedStatBuffDetails() const { return _speedStat; }
  const Stat& GetHealthStatBuffDetails() const { return _healthStat; }
  const Stat& GetAllyDisabledStatBuffDetails() const { return _allyDisabledStat; }

  static void RegisterBuff(Stat& stat, int32_t statContribution, int32_t turnsRemaining,
                           const std::optional<std::string>& source);
  void RegisterMightBuff(int32_t c, int32_t turns, const std::optional<std::string>& source) { RegisterBuff(_mightStat, c, turns, source); }
  void RegisterRuseBuff(int32_t c, int32_t turns, const std::optional<std::string>& source) { RegisterBuff(_ruseStat, c, turns, source); }
  void RegisterArcaneBuff(int32_t c, int32_t turns, const std::optional<std::string>& source) { RegisterBuff(_arcaneStat, c, turns, source); }
  void RegisterSpeedBuff(int32_t c, int32_t turns, const std::optional<std::string>& source) { RegisterBuff(_speedStat, c, turns, source); }
  void RegisterHealthBuff(int32_t c, int32_t turns, const std::optional<std::string>& source) { RegisterBuff(_healthStat, c, turns, source); }
  // An element outside the five registers nothing.
  void RegisterAttackBuff(Elements element, int32_t c, int32_t turns, const std::optional<std::string>& source);
  void RegisterDefenseBuff(Elements element, int32_t c, int32_t turns, const std::optional<std::string>& source);
  void RegisterAllyDisabledBuff(int32_t turns, const std::optional<std::string>& source) {
    RegisterBuff(_allyDisabledStat, 0, turns, source);
  }

  void Clear();

  void RegisterBaseAttributes(const ICharacter& character, const ICharacter* ally);
  void RegisterDisabledAllyAttributes(const ICharacter& character, const ICharacter* ally);
  // An empty slot registers nothing.
  void RegisterBaseAttack(const Weapon* weapon, bool isAlly);
  void RegisterBaseDefense(const Armor* armor, bool isAlly);
  // Speed has no base contribution; the card's speed is shown apart.
  void RegisterBaseSpeed() {}

 private:
  static bool InRange(Elements e) { return static_cast<int32_t>(e) >= 0 && static_cast<int32_t>(e) < 5; }

  Stat _mightStat;
  Stat _ruseStat;
  Stat _arcaneStat;
  std::array<Stat, 5> _attackStats;
  std::array<Stat, 5> _defenseStats;
  Stat _speedStat;
  Stat _healthStat;
  Stat _allyDisabledStat;
};

}  // namespace Vardune::Battles
