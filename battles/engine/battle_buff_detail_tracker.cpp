/*
 * Builds the per-stat breakdown of one battle side as lists of signed contributions with a running
 * total. The Register methods here end in RegisterBuff, which appends one entry to a stat, so a
 * correction is added as a further entry and earlier ones stay as they are. Attack and defense
 * stats sit in arrays indexed by the element's numeric value. Entries pile up until Clear, so
 * registering the same base values twice without it doubles the totals.
 */
#include "battles/engine/battle_buff_detail_tracker.h"

#include "world/content/character.h"
#include "world/content/equipment.h"

namespace Vardune::Battles {

// The position in each array is the element's value, so these labels must keep the order of
// Elements.
BattleBuffDetailTracker::BattleBuffDetailTracker()
    : _mightStat("Might", false),
      _ruseStat("Ruse", false),
      _arcaneStat("Arcane", false),
      _attackStats{Stat("Physical Attack", false), Stat("Fire Attack", false), Stat("Ice Attack", false),
                   Stat("Earth Attack", false), Stat("Poison Attack", false)},
      _defenseStats{Stat("Physical Defense", false), Stat("Fire Resistance", true), Stat("Ice Resistance", true),
                    Stat("Earth Resistance", true), Stat("Poison Resistance", true)},
      _speedStat("Speed", false, false),
      _healthStat("Health", false),
      _allyDisabledStat("Ally Disabled", false) {}

// Throws std::out_of_range for an element outside the array, whereas RegisterAttackBuff ignores
// one.
const BattleBuffDetailTracker::Stat& BattleBuffDetailTracker::GetAttackStatBuffDetails(Elements element) const {
  return _attackStats.at(static_cast<size_t>(element));
}

const BattleBuffDetailTracker::Stat& BattleBuffDetailTracker::GetDefenseStatBuffDetails(Elements element) const {
  return _defenseStats.at(static_cast<size_t>(element));
}

void BattleBuffDetailTracker::RegisterBuff(Stat& stat, int32_t statContribution, int32_t turnsRemaining,
                                           const std::optional<std::string>& source) {
  // Wraps like the 32-bit sum it stands for instead of overflowing.
  stat.totalBuffAmount = static_cast<int32_t>(static_cast<uint32_t>(stat.totalBuffAmount) +
                                              static_cast<uint32_t>(statContribution));
  // The three lists grow together: index i in each describes the same contribution. A zero amount
  // is still recorded, which is how an ally-disabled entry carries its turns and source.
  stat.turns.push_back(turnsRemaining);
  stat.contributors.push_back(source);
  stat.contributions.push_back(statContribution);
}

void BattleBuffDetailTracker::RegisterAttackBuff(Elements element, int32_t c, int32_t turns,
                                                 const std::optional<std::string>& source) {
  if (InRange(element)) RegisterBuff(_attackStats[static_cast<size_t>(element)], c, turns, source);
}

void BattleBuffDetailTracker::RegisterDefenseBuff(Elements element, int32_t c, int32_t turns,
                                                  const std::optional<std::string>& source) {
  if (InRange(element)) RegisterBuff(_defenseStats[static_cast<size_t>(element)], c, turns, source);
}

// Empties amounts and entries but keeps names and display flags, which are set only in the
// constructor.
void BattleBuffDetailTracker::Clear() {
  auto clear = [](Stat& s) {
    s.totalBuffAmount = 0;
    s.turns.clear();
    s.contributors.clear();
    s.contributions.clear();
  };
  clear(_mightStat);
  clear(_ruseStat);
  clear(_arcaneStat);
  for (Stat& s : _attackStats) clear(s);
  for (Stat& s : _defenseStats) clear(s);
  clear(_speedStat);
  clear(_healthStat);
  clear(_allyDisabledStat);
}

namespace {
using Level = BuffableStat<int32_t> (ICharacter::*)() const;
// Might, arcane, ruse: the local stats arrays below must list their stats in this same order.
constexpr Level LEVELS[3] = {&ICharacter::MightLevel, &ICharacter::ArcaneLevel, &ICharacter::RuseLevel};
}  // namespace

void BattleBuffDetailTracker::RegisterBaseAttributes(const ICharacter& character, const ICharacter* ally) {
  Stat* stats[3] = {&_mightStat, &_arcaneStat, &_ruseStat};
  for (int i = 0; i < 3; ++i) {
    const int32_t own = (character.*LEVELS[i])().baseValue;
    const ICharacter* contributor = &character;
    // Only the higher base value counts, not the sum, and a tie stays with the character. With 10
    // against the ally's 14, one entry of 14 is registered under the ally's name.
    if (ally && (ally->*LEVELS[i])().baseValue > own) contributor = ally;
    RegisterBuff(*stats[i], (contributor->*LEVELS[i])().baseValue, -1, contributor->Name());
  }
}

void BattleBuffDetailTracker::RegisterDisabledAllyAttributes(const ICharacter& character, const ICharacter* ally) {
  if (!ally) return;
  Stat* stats[3] = {&_mightStat, &_arcaneStat, &_ruseStat};
  for (int i = 0; i < 3; ++i) {
    const int32_t own = (character.*LEVELS[i])().baseValue;
    const int32_t theirs = (ally->*LEVELS[i])().baseValue;
    if (own >= theirs) continue;
    // Cancels the ally's base entry and puts the character's own value back: after a base of 14
    // from the ally, -14 and +10 leave 10. Where the ally was not higher, it contributed nothing,
    // so nothing is undone.
    RegisterBuff(*stats[i], -theirs, -1, ally->Name() + " disabled");
    RegisterBuff(*stats[i], own, -1, character.Name());
  }
}

void BattleBuffDetailTracker::RegisterBaseAttack(const Weapon* weapon, bool isAlly) {
  if (!weapon) return;
  const BattleStat attack = weapon->Attack();
  const std::string name = weapon->DisplayName() + (isAlly ? " (Ally)" : "");
  // Elements with a zero value are left out, so the breakdown lists only what the weapon really
  // adds.
  for (Elements e : ALL_ELEMENTS)
    if (attack.Item(e) != 0) RegisterBuff(_attackStats[static_cast<size_t>(e)], attack.Item(e), -1, name);
}

void BattleBuffDetailTracker::RegisterBaseDefense(const Armor* armor, bool isAlly) {
  if (!armor) return;
  const BattleStat defense = armor->Defense();
  const std::string name = armor->DisplayName() + (isAlly ? " (Ally)" : "");
  for (Elements e : ALL_ELEMENTS)
    if (defense.Item(e) != 0) RegisterBuff(_defenseStats[static_cast<size_t>(e)], defense.Item(e), -1, name);
}

}  // namespace Vardune::Battles
