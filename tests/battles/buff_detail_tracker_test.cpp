/*
 * Checks the breakdown that explains a side's stats: which contributor gave how much and for how
 * many turns. The first test fills a tracker by hand from fixture records, and the second reads
 * the trackers a started battle keeps for both sides.
 */
#include <gtest/gtest.h>

#include "tests/battles/battle_test_support.h"

namespace {

using namespace BattleTest;
using Vardune::Battles::BattleBuffDetailTracker;
using Vardune::Battles::Elements;

TEST(BuffDetailTracker, BaseValuesNameTheirContributors) {
  BattleRig rig;
  rig.Start();
  Character& squire = *rig.world.Get<Character>(SQUIRE);  // might 5 against the hero's 3
  BattleBuffDetailTracker tracker;
  tracker.RegisterBaseAttributes(rig.Hero(), &squire);
  // This is a reference into the tracker, so the later registrations show through it without
  // fetching it again.
  const auto& might = tracker.GetMightStatBuffDetails();
  EXPECT_EQ(might.contributions, (std::vector<int32_t>{5}));
  EXPECT_EQ(might.contributors[0], "Squire");
  // A base value carries -1 where a buff would carry its remaining turns.
  EXPECT_EQ(might.turns, (std::vector<int32_t>{-1}));
  EXPECT_EQ(tracker.GetArcaneStatBuffDetails().contributors[0], "Hero");  // equal levels: the character
  // Disabling the ally adds entries instead of editing the old one: 5 from the squire, -5 to
  // cancel it, then the hero's own 3, for a total of 3.
  tracker.RegisterDisabledAllyAttributes(rig.Hero(), &squire);
  EXPECT_EQ(might.contributions, (std::vector<int32_t>{5, -5, 3}));
  EXPECT_EQ(might.contributors[1], "Squire disabled");
  EXPECT_EQ(might.totalBuffAmount, 3);
  // The ruse entry was the hero's to begin with, so there is nothing of the squire's to cancel.
  EXPECT_EQ(tracker.GetRuseStatBuffDetails().contributions.size(), 1u);  // hero's ruse is higher

  // Longsword 8 physical, 4 fire: nothing on the elements at 0; no weapon registers nothing.
  tracker.RegisterBaseAttack(rig.world.Get<Weapon>("b2000000000000000000000000000001"), false);
  tracker.RegisterBaseAttack(nullptr, false);
  EXPECT_EQ(tracker.GetAttackStatBuffDetails(Elements::PHYSICAL).contributions, (std::vector<int32_t>{8}));
  EXPECT_EQ(tracker.GetAttackStatBuffDetails(Elements::FIRE).contributors[0], "Longsword");
  EXPECT_TRUE(tracker.GetAttackStatBuffDetails(Elements::ICE).contributions.empty());
  // The cast makes a value that is none of the elements.
  tracker.RegisterDefenseBuff(static_cast<Elements>(9), 5, 1, std::nullopt);  // ignored

  // Clearing removes amounts and turns but keeps the display name and flags, as the last checks
  // show.
  tracker.Clear();
  for (Elements e : Vardune::Battles::ALL_ELEMENTS) {
    EXPECT_EQ(tracker.GetAttackStatBuffDetails(e).totalBuffAmount, 0);
    EXPECT_TRUE(tracker.GetDefenseStatBuffDetails(e).turns.empty());
  }
  EXPECT_EQ(tracker.GetDefenseStatBuffDetails(Elements::FIRE).displayName, "Fire Resistance");
  EXPECT_TRUE(tracker.GetDefenseStatBuffDetails(Elements::FIRE).isPercentage);
  EXPECT_FALSE(tracker.GetDefenseStatBuffDetails(Elements::PHYSICAL).isPercentage);
  EXPECT_FALSE(tracker.GetSpeedStatBuffDetails().displayTotalBuffAmount);
}

TEST(BuffDetailTracker, ThePreviewRebuildsBothTrackers) {
  BattleRig rig;
  // The ally has to be chosen before Start, because the trackers are already filled when it
  // returns.
  rig.loadout.ally = Character::AssetReference(SQUIRE);
  Battle& battle = rig.Start();
  EXPECT_EQ(battle.PlayerBuffDetailTracker().GetMightStatBuffDetails().contributors[0], "Squire");
  EXPECT_EQ(battle.OpponentBuffDetailTracker().GetDefenseStatBuffDetails(Elements::FIRE).contributions,
            (std::vector<int32_t>{-50}));
  battle.PreviewNextTurn();  // rebuilt from scratch, not added to
  // Were the preview to add to the old entries, there would be two here.
  EXPECT_EQ(battle.PlayerBuffDetailTracker().GetMightStatBuffDetails().contributions.size(), 1u);
}

}  // namespace
