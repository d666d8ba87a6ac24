// The battle report: written when the player leaves a battle, kept by the cache, saved and
// read back.
#include <gtest/gtest.h>

#include "battles/effects/lasting_stat_effects.h"
#include "battles/lasting_test_support.h"
#include "engine/config/document.h"

using namespace EffectTest;
using Vardune::Battles::BattleReport;
using Vardune::Battles::BattleResult;
using Vardune::RuneCards::LastingEffects::ReplaceCalculationEffect;

namespace {
// A card whose attack this turn is replaced by a crushing 100.
RuneCard& Crush(BattleRig& rig, const char* name) {
  return rig.Card(name, 2, TurnPhase::STAT_CALC, [](Battle& b) {
    auto e = b.GetLastingEffectInstance<ReplaceCalculationEffect>();
    // The calculation keeps its default kind. A hit of 100 exceeds both the player's 30 health and
    // the bandit's 40, even with an ally of 5 added.
    e->result = 100;
    // The card files this in STAT_CALC, the phase of the calculation it replaces, so one turn is
    // enough.
    e->SetTurnsRemaining(1);
    // SELF is the side that plays the card, so the same helper wins for the player and, in the
    // opponent's hand, defeats the player.
    b.AddLastingEffectToCharacter(e, Vardune::Battles::CharacterDesignation::SELF);
  });
}
}  // namespace

TEST(BattleReportTest, EachResultIsReportedWhenThePlayerLeaves) {
  struct Case {
    const char* name;
    BattleResult expected;
    // Victory takes 2 because a plain card is played before the crushing one.
    int turns;
  } cases[] = {{"victory", BattleResult::PLAYER_VICTORY, 2},
               {"defeat", BattleResult::PLAYER_DEFEAT, 1},
               {"escape", BattleResult::PLAYER_ESCAPE, 1}};
  for (const Case& c : cases) {
    BattleRig rig;
    auto ally = Make<Character>({{"_name", std::string("Squire")}, {"_maxHealth", 5}});
    rig.world.Add(Guid(801), *ally);
    // Equipped before Start, so the battle begins with the ally and the report can name it.
    rig.opponent->SetEquippedAlly(Character::AssetReference(Guid(801)));
    RuneCard& crush = Crush(rig, "Crush");
    RuneCard& flee = rig.Card("Flee", 2, TurnPhase::POST_SPIN, [](Battle& b) {
      // Sets the flag on the record of the side playing the card, here the player's.
      b.GetDesignatedCharacterTurnData(Vardune::Battles::CharacterDesignation::SELF)->didEscape = true;
    });
    rig.Start();
    // A std::string, so that the comparisons below look at the text and not at the addresses of
    // two literals.
    const std::string name = c.name;
    if (name == "victory") {
      rig.Play();
      rig.Play(crush);
    } else if (name == "defeat") {
      // The scripted opponent hands out its card afresh each turn, so it can still be changed
      // after Start. The card is owned through a pointer in rig.cards, so its address holds.
      rig.ai.card = &Crush(rig, "Doom");
      rig.Play();
    } else {
      rig.Play(flee);
    }
    ASSERT_EQ(rig.battle.CurrentResult(), c.expected) << c.name;
    EXPECT_FALSE(rig.reports.GetMostRecentReport().isValid) << "nothing is reported before the player leaves";
    // This call puts the report into the cache; the end of the battle alone leaves it invalid, as
    // checked just before.
    rig.battle.ExitBattle();
    const BattleReport report = rig.reports.GetMostRecentReport();
    EXPECT_TRUE(report.isValid);
    EXPECT_EQ(report.result, c.expected) << c.name;
    EXPECT_EQ(report.turnCount, c.turns) << c.name;
    EXPECT_EQ(report.opponent.AssetGUID(), Guid(800));
    EXPECT_EQ(report.opponentAlly.AssetGUID(), Guid(801));
    // The player was given no ally, so the reference in the report has no key.
    EXPECT_FALSE(report.playerAlly.RuntimeKeyIsValid());
    EXPECT_FALSE(report.playerUsedSpecialAbility);
  }
}

TEST(BattleReportTest, ABattleLeftWithoutExitKeepsThePreviousReport) {
  BattleRig rig;
  BattleReport earlier;
  earlier.isValid = true;
  earlier.turnCount = 4;
  // Registered before the battle starts, so that a report written by the battle would replace it
  // and show up below.
  rig.reports.RegisterReport(earlier);
  RuneCard& crush = Crush(rig, "Crush");
  rig.Start();
  rig.Play(crush);
  rig.Play(crush);
  ASSERT_EQ(rig.battle.CurrentResult(), BattleResult::PLAYER_VICTORY);
  // The scene goes away here without ExitBattle.
  EXPECT_EQ(rig.reports.GetMostRecentReport().turnCount, 4);
  // The earlier report never had its result set, so the default here tells it apart from the
  // victory just won.
  EXPECT_EQ(rig.reports.GetMostRecentReport().result, BattleResult::IN_PROGRESS);
}

TEST(BattleReportTest, SavedReportReadsBackWithAllSevenValues) {
  BattleReport report;
  report.isValid = true;
  report.playerAlly = Character::AssetReference(Guid(11));
  // Carries a sub-object name as well as a Guid; both have to survive the text form.
  report.opponent = Character::AssetReference(Guid(12), "boss");
  report.opponentAlly = Character::AssetReference(Guid(13));
  report.result = BattleResult::PLAYER_ESCAPE;
  report.turnCount = 9;
  report.playerUsedSpecialAbility = true;

  Engine::Config::Document doc;
  report.WriteToSave(doc.GetSection("BattleReportCache"));
  // Goes through text and back, so the values are read from the written form and not from the
  // section still in memory.
  const auto reread = Engine::Config::Document::Read(doc.ToText());
  ASSERT_TRUE(reread);
  // Null if the section did not survive the text, hence the assertion before it is dereferenced.
  // It points into reread, which lives to the end of the test.
  const Engine::Config::Section* section = reread.document->FindSection("BattleReportCache");
  ASSERT_NE(section, nullptr);
  const BattleReport back = BattleReport::FromSave(*section);
  EXPECT_TRUE(back.isValid);
  EXPECT_EQ(back.playerAlly.AssetGUID(), Guid(11));
  EXPECT_EQ(back.opponent.AssetGUID(), Guid(12));
  EXPECT_EQ(back.opponent.SubObjectName(), "boss");
  EXPECT_EQ(back.opponentAlly.AssetGUID(), Guid(13));
  EXPECT_EQ(back.result, BattleResult::PLAYER_ESCAPE);
  EXPECT_EQ(back.turnCount, 9);
  EXPECT_TRUE(back.playerUsedSpecialAbility);
}

TEST(BattleReportTest, EmptyOrPartialSectionsReadAsDefaults) {
  // A section with no keys at all has to give the same values as a report that was never filled
  // in.
  Engine::Config::Section empty("BattleReportCache");
  const BattleReport none = BattleReport::FromSave(empty);
  EXPECT_FALSE(none.isValid);
  EXPECT_EQ(none.result, BattleResult::IN_PROGRESS);
  EXPECT_EQ(none.turnCount, 0);
  EXPECT_FALSE(none.opponent.RuntimeKeyIsValid());

  Engine::Config::Section partial("BattleReportCache");
  partial["isValid"].SetValue(true);
  // Text that is no number. Only turnCount falls back to 0; the valid flag and the result beside
  // it are still read.
  partial["turnCount"].SetRawValue("lots");
  // The result is stored as a number, and 1 reads back as PLAYER_VICTORY.
  partial["result"].SetValue(int32_t{1});
  const BattleReport some = BattleReport::FromSave(partial);
  EXPECT_TRUE(some.isValid);
  EXPECT_EQ(some.result, BattleResult::PLAYER_VICTORY);
  EXPECT_EQ(some.turnCount, 0);
  EXPECT_FALSE(some.playerUsedSpecialAbility);
  EXPECT_FALSE(some.playerAlly.RuntimeKeyIsValid());
}

TEST(BattleReportTest, CacheHandsOutCopies) {
  Vardune::Battles::BattleReportCache cache;
  EXPECT_FALSE(cache.GetMostRecentReport().isValid);
  BattleReport r;
  r.isValid = true;
  r.turnCount = 2;
  cache.RegisterReport(r);
  // Changes the caller's report after it was registered; the cache must still hold 2.
  r.turnCount = 99;
  BattleReport copy = cache.GetMostRecentReport();
  // The same in the other direction: a report handed out can be changed without touching the
  // stored one.
  copy.turnCount = 50;
  EXPECT_EQ(cache.GetMostRecentReport().turnCount, 2);
}

TEST(BattleReportTest, CacheSavesAndRestoresThroughTheSerializersRecord) {
  Vardune::Battles::BattleReportCache cache;
  BattleReport r;
  r.isValid = true;
  r.opponent = Character::AssetReference(Guid(5));
  r.result = BattleResult::PLAYER_DEFEAT;
  r.turnCount = 3;
  cache.RegisterReport(r);
  Vardune::Battles::BattleReportCache restored;
  // Passes the saved form straight from one cache to a second, empty one, without a document in
  // between.
  restored.RestoreSavedReport(cache.GetSavedReport());
  const BattleReport back = restored.GetMostRecentReport();
  EXPECT_TRUE(back.isValid);
  EXPECT_EQ(back.opponent.AssetGUID(), Guid(5));
  EXPECT_EQ(back.result, BattleResult::PLAYER_DEFEAT);
  EXPECT_EQ(back.turnCount, 3);
}
