// The battle screen's turn animator: a whole turn played on the screen, from the card's entry
// through the spinners to the strikes, the end of the battle and the result window.
#include "battles/ui_battle_screen_support.h"

#include <map>
#include <set>

using namespace BattleScreenTest;
using Engine::Vector2;

namespace {

// Puts recorders in place of the two health panels, so a test can read which strikes reached which
// side, and with what health, without depending on the real bars. Changes to params or values have
// to come before StartWithPanels, which starts the battle; the recorder pointers are null until
// then.
class TurnAnimatorTest : public BattleScreenFixture {
 protected:
  RecordingHealthPanel* playerPanel = nullptr;
  RecordingHealthPanel* opponentPanel = nullptr;

  void StartWithPanels() {
    StartBattle();
    // The recorders stand in for the health panels.
    playerPanel = &Root().CreateChild("PlayerRecorder").AddComponent<RecordingHealthPanel>();
    opponentPanel = &Root().CreateChild("OpponentRecorder").AddComponent<RecordingHealthPanel>();
    // The animator is pointed at the recorders once the battle runs but before a card is played,
    // so the strikes of the turn go to them.
    Animator()._playerStatusView = &playerPanel->Object();
    Animator()._opponentStatusView = &opponentPanel->Object();
    playerPanel->tweens = opponentPanel->tweens = &tweens;
    Advance(1.5);  // the hand is dealt
  }
  Vector2 ScreenCentre() const { return {640, 360}; }
  TurnResultStatView& Stat(const char* name) { return *Root().Find(std::string("Results/") + name)->GetComponent<TurnResultStatView>(); }
  // Runs frames until done() or the time runs out; false when it ran out.
  bool RunUntil(const std::function<bool()>& done, double seconds = 15) {
    // The limit counts the runtime's clock, which moves with the frames, not real time. The
    // condition is tested before the first frame and then once per frame, so one that already
    // holds costs no time, and a caller can use it to sample state as the frames go by.
    const double end = runtime.GetClock().Time() + seconds;
    while (!done()) {
      if (runtime.GetClock().Time() > end) return false;
      Frame();
    }
    return true;
  }
};

}  // namespace

TEST_F(TurnAnimatorTest, ATurnShowsTheCardsTurnsTheFasterSpinnerFirstAndEndsWithTheHandBack) {
  StartWithPanels();
  Battle& battle = TheBattle();
  BattleTurnAnimator& animator = Animator();
  int exitStarts = 0, exitEnds = 0, spinsDone = 0;
  auto a = animator.TurnAnimationExitSequenceStart.Subscribe([&] { ++exitStarts; });
  auto b = animator.TurnAnimationExitSequenceComplete.Subscribe([&] { ++exitEnds; });
  auto c = battle.BattleTurnSpinnersComplete.Subscribe([&](auto&, auto&) { ++spinsDone; });
  auto& table = Scene().Resolve<RuneCards::CardTable>();

  Play("Jab");  // speed 2 against the bandit's Swipe, also 2: the hero goes first
  ASSERT_TRUE(battle.IsTurnInProgress());
  Advance(0.8);
  EXPECT_TRUE(Played(manifest->cardRevealClip));
  EXPECT_TRUE(Root().Find("Table/PlayerCard")->GetComponent<Engine::UI::Canvas>()->Enabled());
  for (CardButton* button : Hand().CardButtons()) EXPECT_FLOAT_EQ(button->Opacity(), 0) << "hands hidden";

  // The value -1 marks a spinner that has not moved yet. The condition below runs once a frame and
  // keeps the first time at which a spinner's ring 0 leaves 0, so the two starts can be compared
  // afterwards.
  double playerMoved = -1, opponentMoved = -1;
  ASSERT_TRUE(RunUntil([&] {
    const double now = runtime.GetClock().Time();
    if (playerMoved < 0 && animator.PlayerSpinner().GetRingValue(0) != 0) playerMoved = now;
    if (opponentMoved < 0 && animator.OpponentSpinner().GetRingValue(0) != 0) opponentMoved = now;
    return spinsDone > 0;
  }));
  EXPECT_GT(playerMoved, 0);
  EXPECT_GT(opponentMoved, playerMoved) << "equal speeds: the player's spinner turns first";
  // Both times are absolute readings of the clock, so the bound of 2.2 + 1.5 - 0.1 = 3.6 s also
  // covers the time spent dealing the hand, not just the time since the card was played.
  EXPECT_GE(playerMoved, 2.2 + 1.5 - 0.1) << "the cards stay up for 1.5 s first";
  // The battle has already closed and recorded the turn when the spinners are done. The strikes
  // that follow play back a result that stands, so the checks on the record need not wait for
  // them.
  EXPECT_FALSE(battle.IsTurnInProgress());
  EXPECT_EQ(battle.Report().turnCount, 1);
  EXPECT_EQ(battle.GetPlayerCharacterTurnData().damageTakenHistory.size(), 1u);

  ASSERT_TRUE(RunUntil([&] { return exitEnds > 0; }));
  auto* message = Root().Find("Results/Message")->GetComponent<TurnMessagePanelDisplay>();
  EXPECT_EQ(message->_text->GetText(), "Bandit Strikes") << "the second striker is named last";
  ASSERT_EQ(opponentPanel->hits.size(), 1u);
  ASSERT_EQ(playerPanel->hits.size(), 1u);
  EXPECT_EQ(opponentPanel->hits[0].start, 40);
  EXPECT_LT(opponentPanel->hits[0].current, 40);
  EXPECT_TRUE(Played(manifest->physicalHitClip));
  EXPECT_EQ(exitStarts, 1);
  Advance(1.5);
  // The count is compared with the table's own hand and not with a fixed number. The buttons must
  // also take the pointer again, or the next turn could not be played.
  EXPECT_EQ(Hand().CardButtons().size(), table.Hand().size());
  for (CardButton* button : Hand().CardButtons()) {
    EXPECT_TRUE(button->PointerReception());
    EXPECT_FLOAT_EQ(button->Opacity(), 1);
  }
  EXPECT_EQ(animator._playerAutoSpinnerView->Transform().anchoredPosition, (Vector2{-300, 0})) << "back in its place";
  EXPECT_EQ(animator._opponentAutoSpinnerView->Transform().anchoredPosition, (Vector2{300, 0}));
  EXPECT_FALSE(Root().Find("Result")->GetComponent<Engine::UI::Canvas>()->Enabled());
}

// Each ring's chip appears, with its region's sound, when that ring stops; the chip names the
// region the ring really stopped on, and the chips go when the turn is over.
TEST_F(TurnAnimatorTest, EachRingShowsWhereItStoppedWithItsSoundAsItStops) {
  using Spinners::SpinnerRegion;
  // Each region gets a sound of its own, so hearing a clip identifies the region; the text is what
  // the chip must read. The sounds go into values before the battle starts.
  const std::map<SpinnerRegion, std::pair<std::string, Vardune::Audio::AudioClipReference>> looks{
      {SpinnerRegion::NORMAL, {"x1", Sound(40)}}, {SpinnerRegion::CRITICAL, {"x2", Sound(41)}},
      {SpinnerRegion::MISS, {"MISS", Sound(42)}}};
  for (const auto& [region, look] : looks) values._spinnerResultLooks.push_back({region, {}, look.second});
  StartWithPanels();
  BattleTurnAnimator& animator = Animator();
  animator.SeedAutoSpins(5);
  auto display = [&](const char* side) { return Root().Find(std::string("Table/") + side + "/Result")->GetComponent<SpinnerResultDisplay>(); };
  auto shown = [&](const char* side, int ring) { return display(side)->_chips[static_cast<size_t>(ring)].root->ActiveSelf(); };
  int spinsDone = 0, exitEnds = 0;
  auto done = TheBattle().BattleTurnSpinnersComplete.Subscribe([&](auto&, auto&) { ++spinsDone; });
  auto ended = animator.TurnAnimationExitSequenceComplete.Subscribe([&] { ++exitEnds; });

  Play("Jab");
  Advance(0.5);
  for (const char* side : {"PlayerSpinner", "OpponentSpinner"})
    for (int ring = 0; ring < 3; ++ring) EXPECT_FALSE(shown(side, ring)) << side << ring << " before the spin";
  ASSERT_TRUE(RunUntil([&] { return shown("PlayerSpinner", 0); }));
  EXPECT_FALSE(shown("PlayerSpinner", 1)) << "the rings stop one after the other";
  ASSERT_TRUE(RunUntil([&] { return spinsDone > 0; }));

  std::set<SpinnerRegion> seen;
  for (auto [side, spinner] : {std::pair{"PlayerSpinner", &animator.PlayerSpinner()}, {"OpponentSpinner", &animator.OpponentSpinner()}}) {
    for (int ring = 0; ring < 3; ++ring) {
      const SpinnerRegion region = spinner->GetResultForRing(ring);
      seen.insert(region);
      ASSERT_TRUE(shown(side, ring)) << side << ring;
      EXPECT_EQ(display(side)->_chips[static_cast<size_t>(ring)].label->GetText(), looks.at(region).first) << side << ring;
      EXPECT_TRUE(Played(looks.at(region).second)) << side << ring;
    }
    EXPECT_EQ(spinner->GetResultForRing(2), SpinnerRegion::MISS) << "no special ability: the special ring misses";
  }
  // Both special rings miss, so MISS is in the set already and a second kind must come from the
  // four other rings. A seed that gave nothing but misses would leave the x1 and x2 looks
  // unchecked.
  EXPECT_GT(seen.size(), 1u) << "the seed should give more than one kind of result";
  ASSERT_TRUE(RunUntil([&] { return exitEnds > 0; }));
  for (int ring = 0; ring < 3; ++ring) EXPECT_FALSE(shown("PlayerSpinner", ring)) << "gone when the hand comes back";
}

TEST_F(TurnAnimatorTest, AFingerHeldOnTheScreenKeepsThePlayedCardsUp) {
  StartWithPanels();
  Play("Jab");
  Advance(1);
  ui.PointerDown(ScreenCentre());
  Advance(3);
  // By now 4 s have passed since the card was played, well beyond the 1.5 s the cards stay up by
  // themselves, so a ring still at 0 shows that the held finger keeps the spin from starting.
  EXPECT_EQ(Animator().PlayerSpinner().GetRingValue(0), 0) << "no spinner turns while the cards are held";
  ui.PointerUp(ScreenCentre());
  ASSERT_TRUE(RunUntil([&] { return !TheBattle().IsTurnInProgress(); }));
}

TEST_F(TurnAnimatorTest, InSpecialModeThePlayersRingsStopOnTapsBeforeTheOpponentTurns) {
  params->startingSpecialPoints = 100;
  StartWithPanels();
  ASSERT_TRUE(Scene().Resolve<Battles::SpecialMode>().ActivateSpecialMode());
  Advance(1);
  Play("Fury");
  Advance(3.5);
  Spinners::Spinner& player = Animator().PlayerSpinner();
  Spinners::Spinner& opponent = Animator().OpponentSpinner();
  ASSERT_TRUE(player.IsSpinning());
  auto* chips = Root().Find("Table/PlayerSpinner/Result")->GetComponent<SpinnerResultDisplay>();
  for (int ring = 0; ring < 3; ++ring) {
    // A tap stops the ring now turning and hands over to the next, so the index follows the loop.
    // The 0.3 s before the tap, with the chip still hidden, shows that the ring does not stop by
    // itself.
    EXPECT_EQ(player.SpinningRingIndex(), ring);
    EXPECT_EQ(opponent.GetRingValue(0), 0) << "the opponent waits for the player's last ring";
    Advance(0.3);
    EXPECT_FALSE(chips->_chips[static_cast<size_t>(ring)].root->ActiveSelf());
    Tap(ScreenCentre());
    EXPECT_TRUE(chips->_chips[static_cast<size_t>(ring)].root->ActiveSelf()) << "the ring stopped by the tap shows";
  }
  EXPECT_FALSE(player.IsSpinning());
  // The last tap ends the player's spin but not the turn, since the opponent still has to spin;
  // that must fit within the next 3 s.
  EXPECT_TRUE(TheBattle().IsTurnInProgress());
  ASSERT_TRUE(RunUntil([&] { return !TheBattle().IsTurnInProgress(); }, 3));
  EXPECT_NE(opponent.GetRingValue(0), 0);
}

TEST_F(TurnAnimatorTest, ATapDuringAStrikeJumpsToItsEndAndStillShowsTheHit) {
  StartWithPanels();
  TurnResultStatView& attack = Stat("PlayerAttack");
  Play("Jab");
  // A stat view growing past its normal scale of 1 is the sign that the strike has begun. At this
  // moment the hit has not been shown yet, which leaves something for the tap to skip.
  ASSERT_TRUE(RunUntil([&] { return attack.Transform().localScale.x > 1.01f; }));
  EXPECT_TRUE(opponentPanel->hits.empty()) << "the strike has only begun";
  Tap(ScreenCentre());
  ASSERT_EQ(opponentPanel->hits.size(), 1u) << "the skipped strike still shows its hit";
  // The skip brings the scale to exactly 1 and the position to its default, so a strike cut short
  // leaves nothing displaced for the next one.
  EXPECT_EQ(attack.Transform().localScale.x, 1);
  EXPECT_EQ(attack.Transform().anchoredPosition, attack.DefaultAnchorPos());
  EXPECT_FALSE(Played(manifest->physicalHitClip)) << "a skipped strike is silent";
}

TEST_F(TurnAnimatorTest, AFirstStrikeThatWinsSkipsTheSecondAndOnlyTheFirstTapOnTheWindowLeaves) {
  params->opponentCharacter = Character::AssetReference(WEAKLING);
  StartWithPanels();
  Play("Lunge");  // speed 3: the hero strikes first and 9 damage fells the weakling
  auto* result = Root().Find("Result")->GetComponent<BattleResultView>();
  ASSERT_TRUE(RunUntil([&] { return result->_canvas->Enabled(); }));
  EXPECT_EQ(TheBattle().CurrentResult(), BattleResult::PLAYER_VICTORY);
  EXPECT_EQ(result->_messageText->GetText(), "VICTORY");
  EXPECT_TRUE(Played(manifest->battleVictory));
  EXPECT_EQ(opponentPanel->hits.size(), 1u);
  EXPECT_TRUE(playerPanel->hits.empty()) << "the fallen opponent's strike is not shown";
  Advance(0.5);
  Tap(ScreenCentre());
  // The first tap leaves the battle and must find a valid report stored. The second lands on the
  // same spot and must not leave twice, so the count stays at 1.
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(reports.GetMostRecentReport().isValid);
  Tap(ScreenCentre());
  EXPECT_EQ(exits, 1) << "later taps do nothing";
}

TEST_F(TurnAnimatorTest, EscapingShowsTheWindowRightAfterTheSpinners) {
  params->allowEscape = true;
  StartWithPanels();
  // The escape is played like a card, by dragging its button to its target. The index refers to
  // the same list of buttons, and allowEscape is set before the battle starts.
  CardButton& escape = *Hand().CardButtons()[static_cast<size_t>(Hand().EscapeButtonIndex())];
  Drag(escape, escape.TargetPosition());
  auto* result = Root().Find("Result")->GetComponent<BattleResultView>();
  ASSERT_TRUE(RunUntil([&] { return result->_canvas->Enabled(); }));
  EXPECT_EQ(result->_messageText->GetText(), "ESCAPED");
  EXPECT_TRUE(Played(manifest->battleEscaped));
  // Three more seconds give a late strike time to appear; a check made as the window opens would
  // miss one.
  Advance(3);
  EXPECT_TRUE(opponentPanel->hits.empty());
  EXPECT_TRUE(playerPanel->hits.empty());
}

TEST_F(TurnAnimatorTest, AFailedCardSlidesTheFailureBannerInWithItsSound) {
  StartWithPanels();
  Play("Crush");  // needs might 9
  auto* banner = Root().Find("CardFailure")->GetComponent<Engine::UI::Canvas>();
  // The two checks bracket the banner's entry: 1.2 s after the card it is still hidden and silent,
  // and by 1.8 s both picture and sound must have come.
  Advance(1.2);
  EXPECT_FALSE(banner->Enabled());
  EXPECT_FALSE(Played(manifest->cardFailedClip));
  Advance(0.6);
  EXPECT_TRUE(banner->Enabled());
  EXPECT_TRUE(Played(manifest->cardFailedClip));
}

TEST_F(TurnAnimatorTest, AStrikeThatDealsNothingShakesTheAttackerAndSoundsTheBlock) {
  StartWithPanels();
  BattleTurnAnimator& animator = Animator();
  Battles::CharacterTurn::DamageReport none;
  // The sequence is built directly, without a card or a turn. Old and new health are both 30 and
  // the report is empty, yet the panel must still be told of the strike, with a total of 0.
  Engine::Sequence s = animator.BuildAttackSequence(none, 30, 30, &playerPanel->Object(), Stat("OpponentAttack"),
                                                    Stat("PlayerDefense"));
  Advance(0.5);
  EXPECT_TRUE(Played(manifest->missOrBlockClip));
  EXPECT_FALSE(Played(manifest->physicalHitClip));
  ASSERT_EQ(playerPanel->hits.size(), 1u);
  EXPECT_EQ(playerPanel->hits[0].total, 0);
  EXPECT_NE(Stat("OpponentAttack").Transform().localScale.x, 1.25f) << "the attacker's scale shakes";
  Advance(2);
  EXPECT_FALSE(s.IsActive());

  // The largest element picks the clip: ice 2 against earth 5 gives earth. On a tie fire goes
  // before poison, and ice before poison, as the rows with 3 and 3 and with 4 and 4 show. Without
  // elemental damage the answer is null, not some default clip.
  struct Case {
    int fire, ice, earth, poison;
    const Vardune::Audio::AudioClipReference* clip;
  } cases[] = {{3, 0, 0, 3, &manifest->fireHitClip},
               {0, 2, 5, 0, &manifest->earthHitClip},
               {0, 0, 0, 1, &manifest->poisonHitClip},
               {0, 4, 0, 4, &manifest->iceHitClip},
               {0, 0, 0, 0, nullptr}};
  for (const Case& c : cases) {
    Battles::CharacterTurn::DamageReport report;
    report.elemental.fire = c.fire;
    report.elemental.ice = c.ice;
    report.elemental.earth = c.earth;
    report.elemental.poison = c.poison;
    EXPECT_EQ(animator.ResolveAudioClipForElementalDamage(report), c.clip) << c.fire << c.ice << c.earth << c.poison;
  }
}

TEST_F(TurnAnimatorTest, TheBattleMusicIsTheNodesElseTheOpponentsElseTheDefaultAndTheAmbientStops) {
  const auto node = Sound(100), own = Sound(101);
  struct Case {
    bool nodeMusic, opponentMusic;
    Vardune::Audio::AudioClipReference expected;
  } cases[] = {{true, true, node}, {false, true, own}, {false, false, manifest->defaultBattleMusic}};
  for (const Case& c : cases) {
    params->music = c.nodeMusic ? node : Vardune::Audio::AudioClipReference();
    // The bandit's override is written in each case, also when the case has none, because the same
    // character lives on through the loop and would keep the music of the case before.
    const VarduneTest::FieldValues values{
        {"_battleMusicOverride", VarduneTest::Ref(c.opponentMusic ? own.AssetGUID() : std::string())}};
    VarduneTest::FieldSetter setter(values);
    Get<Character>(BANDIT)->Describe(setter);
    // Clearing the recorders before the battle loads leaves just this case's entries, so the
    // comparisons below also fail if a track is started twice.
    audio.music.clear();
    audio.ambient.clear();
    if (Find("Battle")) runtime.Scenes().Unload(*Find("Battle"));
    Frame(2);
    // The first pass has no GameRoot and starts everything; on later passes the root is still
    // there, so the battle scene alone is loaded again.
    if (!Find("GameRoot")) {
      StartBattle();
    } else {
      ASSERT_NE(Load("Battle"), nullptr);
      Frame();
    }
    EXPECT_EQ(audio.music, std::vector<std::string>{c.expected.RuntimeKey()}) << c.nodeMusic << c.opponentMusic;
    EXPECT_EQ(audio.ambient, std::vector<std::string>{""}) << "the ambient track is switched off";
  }
}

TEST_F(TurnAnimatorTest, AnOpponentNotInTheWorldShowsTheEscapeWindowOnceAndLeaves) {
  params->opponentCharacter = Character::AssetReference("ffffffffffffffffffffffffffffff02");
  StartBattle();
  auto* result = Root().Find("Result")->GetComponent<BattleResultView>();
  ASSERT_TRUE(RunUntil([&] { return result->_canvas->Enabled(); }, 3));
  EXPECT_EQ(result->_messageText->GetText(), "ESCAPED");
  for (CardButton* b : Hand().CardButtons()) {
    EXPECT_FALSE(b->PointerReception());
    EXPECT_FLOAT_EQ(b->Opacity(), 0) << "no hand to play";
  }
  Advance(2);
  // The entries are counted because the window must open just once: in the two seconds that have
  // passed, a second opening would have sounded the clip again.
  int shown = 0;
  for (auto& p : audio.played) shown += p == manifest->battleEscaped.RuntimeKey();
  EXPECT_EQ(shown, 1);
  Tap(ScreenCentre());
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(reports.GetMostRecentReport().result, BattleResult::PLAYER_ESCAPE);
}
