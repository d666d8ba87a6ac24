#include <gtest/gtest.h>

#include "tests/battles/battle_test_support.h"

namespace {

using namespace BattleTest;
using Vardune::Battles::BattleStat;
using Vardune::Battles::Elements;

struct DamageCase {
  Elements element;
  int attack;
  int defense;
  int expected;
};

TEST(BattleDamage, ByElementTable) {
  BattleRig rig;
  Battle& battle = rig.Start();
  const DamageCase cases[] = {
      {Elements::FIRE, 10, 25, 8},      // R(2.5) = 2 blocked
      {Elements::FIRE, 10, -50, 15},    // R(-5) = -5 blocked
      {Elements::FIRE, 10, 100, 0},     // fully blocked
      {Elements::FIRE, 10, -100, 20},   // doubled
      {Elements::ICE, 7, 50, 3},        // R(3.5) = 4 blocked
      {Elements::EARTH, 5, 50, 3},      // R(2.5) = 2 blocked
      {Elements::POISON, 3, 0, 3},
      {Elements::POISON, 0, -100, 0},
      // The float product of 0.14 and 75 is exactly 10.5 (to even: 10); in doubles it is just
      // above 10.5 and would round to 11.
      {Elements::FIRE, 75, 14, 65},
      // 0.15f x 190 is just above 28.5 in floats (29), exactly 28.5 in doubles (28).
      {Elements::ICE, 190, 15, 161},
      {Elements::PHYSICAL, 3, 5, 0},    // flat, never below 0
      {Elements::PHYSICAL, 9, 2, 7},
      {Elements::PHYSICAL, 9, 0, 9},
  };
  for (const auto& c : cases) {
    CharacterTurn::RuneOutput attacker, defender;
    attacker.attack.SetItem(c.element, c.attack);
    defender.defense.SetItem(c.element, c.defense);
    const auto report = battle.CalculateDamage(attacker, defender);
    EXPECT_EQ(report.elemental.Item(c.element), c.expected)
        << "element " << static_cast<int>(c.element) << " attack " << c.attack << " defense " << c.defense;
    EXPECT_EQ(report.Total(), c.expected);
  }
}

TEST(BattleDamage, SharedPoolDrainsTheAllyFirst) {
  struct Case {
    int damage;
    bool allyDisabled;
    int hero, squire, pool;
  };
  // Pool 50: hero 40 of 40, squire 10 of 20.
  const Case cases[] = {
      {15, false, 35, 0, 35},
      {5, false, 40, 5, 45},
      {60, false, 0, 0, -10},
      {15, true, 25, 10, 25},  // a disabled ally keeps its health; the pool is the hero alone
  };
  for (const auto& c : cases) {
    BattleRig rig;
    rig.Start();
    Character& squire = *rig.world.Get<Character>(SQUIRE);
    PlayerCharacter& hero = rig.Hero();
    hero.SetMaxHealth(40);
    hero.SetCurrentHealth(40);
    squire.SetCurrentHealth(10);
    CharacterTurn turn;
    turn.allyDisabled = c.allyDisabled;
    turn.currentHealth = c.allyDisabled ? 40 : 50;
    turn.damageTaken.elemental.physical = c.damage;
    Battle::DistributeDamageToCharacterAndAlly(hero, &squire, turn);
    EXPECT_EQ(turn.currentHealth, c.pool) << c.damage;
    EXPECT_EQ(hero.CurrentHealth(), c.hero) << c.damage;
    EXPECT_EQ(squire.CurrentHealth(), c.squire) << c.damage;
  }
}

}  // namespace
