/*
 * Exercises the special mode meter through a whole battle rig: how points start, grow and are
 * spent, which clips they play and how a boost graph reacts. A test writes parameters, loadout and
 * field values into the rig and then calls Build, which starts the battle with them. Spinner
 * results come from made-up turns or real ones, and the counters and the event list show which
 * notifications followed and in what order.
 */
#include <gtest/gtest.h>

#include "screens/widgets_test_support.h"
#include "tests/battles/battle_test_support.h"

namespace {

using namespace BattleTest;
using Vardune::Battles::SpecialMode;

// Build subscribes handlers that capture this object, so a rig must stay where it was built and
// not be copied or moved afterwards.
struct SpecialRig {
  BattleRig rig;
  int changed = 0, activated = 0;
  std::vector<std::string> events;
  Engine::Subscription a, b;
  SpecialMode& Build() {
    // Start runs before the subscriptions, so setting the starting points is not counted in
    // changed or events.
    rig.Start();
    a = rig.special->SpecialModePointsChanged.Subscribe([this] { ++changed; events.push_back("points"); });
    b = rig.special->SpecialModeActivated.Subscribe([this] { ++activated; events.push_back("activated"); });
    return *rig.special;
  }
  CharacterTurn turn;
  const CharacterTurn& TurnWithSpecial(SpinnerRegion r) {
    // One turn record is reused, so the returned reference shows whatever region the latest call
    // wrote.
    turn.spinnerResult.specialResult = r;
    return turn;
  }
};

TEST(SpecialMode, StartingPointsAreClampedToTheMeter) {
  struct Case {
    int maxTurns, start;
    bool infinite;
    int expected;
  };
  // One activation is worth 100 points. Two turns give a maximum of 200, so 250 is cut to 200; -5
  // is raised to 0 and 70 fits as it is. Infinite mode begins with a full 100 although the start
  // asked for is 0.
  for (const Case c : {Case{2, 250, false, 200}, Case{2, -5, false, 0}, Case{1, 70, false, 70}, Case{1, 0, true, 100}}) {
    SpecialRig s;
    const VarduneTest::FieldValues values{{"_maxGodModeTurns", c.maxTurns}};
    VarduneTest::FieldSetter setter(values);
    s.rig.Hero().Describe(setter);
    s.rig.params.startingSpecialPoints = c.start;
    s.rig.params.infiniteSpecialMode = c.infinite;
    EXPECT_EQ(s.Build().CurrentSpecialModePoints(), c.expected) << c.start;
  }
}

TEST(SpecialMode, SpinnerAwardsFillTheMeter) {
  SpecialRig s;
  s.rig.params.startingSpecialPoints = 40;
  SpecialMode& mode = s.Build();
  mode.ProcessSpinnerResultsForTurn(s.TurnWithSpecial(SpinnerRegion::MISS));
  EXPECT_EQ(mode.CurrentSpecialModePoints(), 40);
  EXPECT_EQ(s.changed, 0);
  mode.ProcessSpinnerResultsForTurn(s.TurnWithSpecial(SpinnerRegion::NORMAL));
  // A normal result is worth 20 points, 40 + 20, and a critical one 50, which makes the 110 below.
  EXPECT_EQ(mode.CurrentSpecialModePoints(), 60);
  mode.ProcessSpinnerResultsForTurn(s.TurnWithSpecial(SpinnerRegion::CRITICAL));
  EXPECT_EQ(mode.CurrentSpecialModePoints(), 100);  // 110 held at the maximum of one activation
  EXPECT_TRUE(mode.IsAvailable());
  // The miss and this last award leave the meter as it was, so just the moves to 60 and to 100 are
  // counted.
  mode.ProcessSpinnerResultsForTurn(s.TurnWithSpecial(SpinnerRegion::NORMAL));
  EXPECT_EQ(s.changed, 2);  // at the maximum nothing changes and nothing is raised

  // Without a special card the meter never moves.
  SpecialRig none;
  none.rig.loadout.specialCard = {};
  SpecialMode& m2 = none.Build();
  EXPECT_FALSE(m2.HasSpecialEffect());
  m2.ProcessSpinnerResultsForTurn(none.TurnWithSpecial(SpinnerRegion::CRITICAL));
  EXPECT_EQ(m2.CurrentSpecialModePoints(), 0);
  m2.AwardSpecialPointsCommand(100);
  EXPECT_FALSE(m2.ActivateSpecialMode());
}

TEST(SpecialMode, ActivationSpendsPointsOnceAndNotDuringATurn) {
  SpecialRig s;
  const VarduneTest::FieldValues values{{"_maxGodModeTurns", 2}};
  VarduneTest::FieldSetter setter(values);
  s.rig.Hero().Describe(setter);
  s.rig.params.startingSpecialPoints = 200;
  s.rig.animator->forcedPlayer = AllNormal();
  s.rig.animator->forcedOpponent = AllNormal();
  SpecialMode& mode = s.Build();
  Battle& battle = *s.rig.battle;

  EXPECT_TRUE(mode.ActivateSpecialMode());
  EXPECT_EQ(s.events, (std::vector<std::string>{"points", "activated"}));
  EXPECT_EQ(mode.CurrentSpecialModePoints(), 100);
  // The 100 points left would pay for another activation, so the refusal comes from the mode being
  // active.
  EXPECT_FALSE(mode.ActivateSpecialMode());  // already on for this turn
  EXPECT_EQ(mode.CurrentSpecialModePoints(), 100);

  // Special mode skips the attribute test: Storm asks for might 50 and never fails.
  battle.StartTurn(s.rig.Card(STORM));
  EXPECT_FALSE(battle.GetPlayerCharacterTurnData().cardFailed);
  EXPECT_TRUE(battle.Report().playerUsedSpecialAbility);
  EXPECT_FALSE(mode.IsActive());  // one turn only

  s.rig.animator->holdTurn = true;
  battle.StartTurn(s.rig.Card(STRIKE));
  EXPECT_FALSE(mode.ActivateSpecialMode());  // not while a turn is under way
  s.rig.animator->held();
  EXPECT_TRUE(mode.ActivateSpecialMode());  // the second activation of a meter of 200
  EXPECT_EQ(mode.CurrentSpecialModePoints(), 0);
  EXPECT_EQ(s.activated, 2);
}

TEST(SpecialMode, UnlockAndEntryPlayTheirClips) {
  SpecialRig s;
  const VarduneTest::FieldValues values{{"_maxGodModeTurns", 2}};
  VarduneTest::FieldSetter setter(values);
  s.rig.Hero().Describe(setter);
  // 90 with a maximum of 200 leaves room for each award to count: 110, 130, then 140. With a
  // maximum of 100 the second normal result would change nothing and could not ring.
  s.rig.params.startingSpecialPoints = 90;
  ScreensTest::OneShotRecorder audio;
  Vardune::Audio::AudioManifest manifest;
  manifest.unlockSpecialMode = ScreensTest::Clip('5');
  manifest.enterSpecialMode = ScreensTest::Clip('6');
  SpecialMode& mode = s.Build();
  mode.Inject(&audio, &manifest);
  // The recorder lists a clip as 32 repeats of the character it was made from.
  const std::string unlock(32, '5'), enter(32, '6');

  mode.ProcessSpinnerResultsForTurn(s.TurnWithSpecial(SpinnerRegion::NORMAL));  // 90 + 20
  EXPECT_EQ(audio.played, std::vector<std::string>{unlock});
  mode.ProcessSpinnerResultsForTurn(s.TurnWithSpecial(SpinnerRegion::MISS));  // unchanged: silent
  mode.ProcessSpinnerResultsForTurn(s.TurnWithSpecial(SpinnerRegion::NORMAL));  // already unlocked, still rings
  mode.AwardSpecialPointsCommand(10);  // the console's award is silent
  EXPECT_EQ(audio.played, (std::vector<std::string>{unlock, unlock}));
  ASSERT_TRUE(mode.ActivateSpecialMode());
  EXPECT_FALSE(mode.ActivateSpecialMode());  // a refused activation plays nothing
  EXPECT_EQ(audio.played, (std::vector<std::string>{unlock, unlock, enter}));
}

TEST(SpecialMode, InfiniteModeRefillsEveryTurn) {
  SpecialRig s;
  s.rig.params.infiniteSpecialMode = true;
  SpecialMode& mode = s.Build();
  EXPECT_TRUE(mode.ActivateSpecialMode());
  EXPECT_EQ(mode.CurrentSpecialModePoints(), 0);
  // Activation itself raised a points event; dropping it leaves just the events of the two turns
  // below.
  s.changed = 0;
  // A miss awards no points, so the return to 100 is the work of infinite mode alone.
  for (int i = 0; i < 2; ++i) mode.ProcessSpinnerResultsForTurn(s.TurnWithSpecial(SpinnerRegion::MISS));
  EXPECT_EQ(mode.CurrentSpecialModePoints(), 100);
  EXPECT_EQ(s.changed, 2);
}

TEST(SpecialMode, ActivationAppliesTheAttributeBoostThroughItsGraph) {
  SpecialRig s;
  s.rig.params.startingSpecialPoints = 100;
  s.rig.settings.specialModeAttributeBoost = Consumables::Consumable::AssetReference(POTION);
  Consumables::Consumable& boostGraph = s.rig.Potion();
  auto& use = boostGraph.AddNode<Consumables::Nodes::ExecutionTrigger>();
  auto& might = boostGraph.AddNode<Consumables::Nodes::AttributeBuffNode>();
  might.buff = 2;
  // Without this link the trigger would run and the might node would not be reached.
  ASSERT_TRUE(use.GetOutputPort("next")->Connect(*might.GetInputPort("caller")));
  SpecialMode& mode = s.Build();
  // The boost takes the battle and the mode it reacts to, so it can be made only after Build.
  Vardune::Battles::SpecialModeAttributeBoost boost(*s.rig.battle, s.rig.settings, mode);
  int evaluated = 0;
  auto sub = s.rig.battle->BattleConsumableEvaluated.Subscribe([&] { ++evaluated; });
  CharacterTurn& player = s.rig.battle->GetPlayerCharacterTurnData();
  const int32_t before = player.mightLevel;
  ASSERT_TRUE(mode.ActivateSpecialMode());
  EXPECT_EQ(player.mightLevel, before + 2) << "the next turn's preview counts the boost";
  EXPECT_EQ(evaluated, 1);
  boost.Dispose();
  mode.AwardSpecialPointsCommand(100);
  mode.ActivateSpecialMode();
  EXPECT_EQ(player.lastingEffects.size(), 1u) << "no boost once disposed";
}

}  // namespace
