#include <gtest/gtest.h>

#include "tests/battles/battle_test_support.h"

namespace {

using namespace BattleTest;
using Vardune::Battles::BattleResult;

struct Outcome {
  BattleResult result;
  int turns;
  int heroHealth, banditHealth;
};

// Plays the first card of the hand every turn until a side falls, with spinners turned from
// the seed as the battle screen turns them.
Outcome Play(uint64_t seed, bool heroUnarmed) {
  BattleRig rig(seed);
  if (heroUnarmed) rig.loadout.weapon = {};
  rig.Start();
  RecordingInventory inventory;
  RuneCards::CardTableDeckSettings deck{5, {RuneCard::AssetReference(STRIKE)}};
  RuneCards::CardTable table(rig.world, *rig.battle, inventory, deck, rig.settings, nullptr, rig.random);
  for (int i = 0; i < 200 && rig.battle->CurrentResult() == BattleResult::IN_PROGRESS; ++i) {
    if (table.Hand().empty()) break;
    table.PlayCard(table.Hand()[0]);
  }
  return {rig.battle->CurrentResult(), rig.battle->Report().turnCount, rig.Hero().CurrentHealth(),
          rig.Bandit().CurrentHealth()};
}

TEST(WholeBattle, SeededBattleToVictory) {
  const Outcome win = Play(11, false);
  EXPECT_EQ(win.result, BattleResult::PLAYER_VICTORY);
  EXPECT_EQ(win.turns, 3);
  EXPECT_EQ(win.heroHealth, 46);
  EXPECT_EQ(win.banditHealth, 0);
  const Outcome again = Play(11, false);
  EXPECT_EQ(again.turns, win.turns);
  EXPECT_EQ(again.heroHealth, win.heroHealth);
}

TEST(WholeBattle, SeededBattleToDefeat) {
  const Outcome loss = Play(11, true);  // an empty weapon slot deals nothing
  EXPECT_EQ(loss.result, BattleResult::PLAYER_DEFEAT);
  EXPECT_EQ(loss.turns, 10);
  EXPECT_EQ(loss.heroHealth, 0);
  EXPECT_EQ(loss.banditHealth, 40);
}

}  // namespace
