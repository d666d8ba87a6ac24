/*
 * Checks the spinner's rings, the video effect played over it, and the special-mode meters, button
 * and glow. The spinner tests write a small clip to a temporary folder and register it as an
 * effect with a fake asset loader, which lets a test hold back or fail a load. Effects go through
 * preload, play, stop and an optional release, and the tests probe what happens when these
 * overlap. The meter tests award points through the battle rig and let time pass before they read
 * the fill, the glow and the state of special mode.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "battles/engine/special_mode.h"
#include "battles/spinners/ui/spinner_view.h"
#include "battles/ui/special_mode_bar.h"
#include "engine/video/video_player.h"
#include "support/test_video.h"
#include "ui_widgets_fixture.h"

using namespace BattleUiTest;
using ScreensTest::Place;
using Vardune::Battles::CharacterDesignation;
using Vardune::Battles::UI::SpecialModeBar;
using Vardune::Spinners::Spinner;
using Vardune::Spinners::SpinnerProbabilitySet;
using Vardune::Spinners::UI::SpinnerView;
using Vardune::Spinners::UI::SpinnerVisualEffect;
using Vardune::Spinners::UI::SpinnerVisualEffectPlayer;

namespace {

// GLOW loads once an effect has been added under its key; BROKEN is set to fail in the spinner
// tests' SetUp.
const SpinnerVisualEffect::AssetReference GLOW("e1000000000000000000000000000001");
const SpinnerVisualEffect::AssetReference BROKEN("e1000000000000000000000000000002");

}  // namespace

class SpinnerViewsTest : public BattleWidgetsFixture {
 protected:
  std::filesystem::path folder;
  SpinnerView* view = nullptr;

  void SetUp() override {
    // Runs first because the lines below use the fixture's loader and runtime.
    BattleWidgetsFixture::SetUp();
    // The process id keeps test processes that run side by side out of each other's folder, which
    // TearDown deletes.
    folder = std::filesystem::temp_directory_path() / ("vardune_spinner_fx_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "fx");
    // Writes five blue frames. Without the clip the video checks mean nothing, so a failed write
    // ends the set-up.
    ASSERT_TRUE(TestSupport::WriteTestVideo((folder / "fx/glow.avi").string(), 32, 24, 10,
                                            std::vector<TestSupport::Rgb>(5, {0, 0, 255})));
    // The effect names its clip relative to the content folder, so this has to point at the folder
    // that holds fx.
    runtime.GetAppInfo().contentPath = folder.string();
    auto effect = std::make_unique<SpinnerVisualEffect>();
    effect->videoClipPath = "fx/glow.avi";
    effect->audioClip = CLIP_A;
    effect->scale = 1.5f;
    effect->maskFalloff = 0.6f;
    loader->Add(GLOW, std::move(effect));
    // The failure arrives only when the test calls ProcessCompletions, which leaves room to ask
    // for a play first.
    loader->SetMode(BROKEN, FakeAssetLoader::Mode::FAIL_LATER);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  void OpenSpinner() {
    OpenScene([this](SceneObject& r) { view = &Vardune::Spinners::UI::BuildSpinnerView(r, "PlayerSpinner"); });
    Frame();
  }
  // Usable only after OpenSpinner, since view is null before it.
  SpinnerVisualEffectPlayer& Effect() { return *view->effectPlayer.Get(); }
  RawImage& Picture() { return *Effect().Object().GetComponent<RawImage>(); }
};

TEST_F(SpinnerViewsTest, BindingDrawsEveryRingAtOnceAndTheRingsFollowTheModelUntilTheViewGoes) {
  OpenSpinner();
  Spinner spinner(rig.spinnerSettings);
  // Each triple is one ring's shares and adds up to 1, as 0.7 + 0.1 + 0.2 does. They are set
  // before the view is bound, so binding itself must draw them without waiting for a change.
  spinner.UpdateSpinnerRegions({0.5f, 0.25f, 0.25f}, {0.7f, 0.1f, 0.2f}, {0.3f, 0.1f, 0.6f});
  ASSERT_EQ(view->_rings.size(), 3u);

  // The turn animator finds the view through its interface on the view's object.
  auto* asTurnView = view->Object().GetComponent<Vardune::Battles::UI::ITurnSpinnerView>();
  // The interface lookup has to lead to this same view, or the binding below would not reach the
  // rings under test.
  ASSERT_EQ(asTurnView, view);
  // Before a card's regions arrive the rings are empty and carry no labels.
  for (size_t ring = 0; ring < 3; ++ring)
    for (size_t region = 0; region < 3; ++region)
      EXPECT_FALSE(view->_rings[ring]->_regionLabelTexts[region]->Enabled()) << "ring " << ring << " region " << region;
  asTurnView->BindToSpinner(spinner);
  // Regions are normal, critical, miss in the settings' order.
  const float expected[3][3] = {{0.5f, 0.25f, 0.25f}, {0.7f, 0.1f, 0.2f}, {0.3f, 0.1f, 0.6f}};
  for (size_t ring = 0; ring < 3; ++ring)
    for (size_t region = 0; region < 3; ++region) {
      EXPECT_NEAR(view->_rings[ring]->_regions[region]->FillAmount(), expected[ring][region], 1e-5)
          << "ring " << ring << " region " << region;
      EXPECT_TRUE(view->_rings[ring]->_regionLabelTexts[region]->Enabled()) << "ring " << ring << " region " << region;
    }
  // A region that loses its share loses its label with it.
  spinner.UpdateSpinnerRegions({1, 0, 0}, {0.7f, 0.1f, 0.2f}, {0.3f, 0.1f, 0.6f});
  EXPECT_TRUE(view->_rings[0]->_regionLabelTexts[0]->Enabled());
  EXPECT_FALSE(view->_rings[0]->_regionLabelTexts[1]->Enabled());
  EXPECT_FALSE(view->_rings[0]->_regionLabelTexts[2]->Enabled());

  // A ring value is a share of a full turn: 0.25 of 360 degrees is 90. Ring 0 must not move with
  // ring 1.
  spinner.SetRingValue(1, 0.25f);
  EXPECT_FLOAT_EQ(view->_rings[1]->Object().Transform().localRotation, 90);
  EXPECT_FLOAT_EQ(view->_rings[0]->Object().Transform().localRotation, 0);

  // A destroyed view leaves the model's listeners behind it empty.
  runtime.Destroy(view->Object());
  Frame();
  // No expectation follows: these calls pass by not reaching into the destroyed view.
  spinner.SetRingValue(1, 0.5f);
  spinner.UpdateSpinnerRegions({1, 0, 0}, {1, 0, 0}, {1, 0, 0});
}

TEST_F(SpinnerViewsTest, APlayAskedForWhileLoadingStartsWhenTheEffectArrives) {
  // Has to be set before the preload; the load then stays open until ProcessCompletions.
  loader->SetMode(GLOW, FakeAssetLoader::Mode::LATER);
  OpenSpinner();
  EXPECT_FALSE(Picture().Enabled()) << "hidden until an effect plays";

  Effect().PreloadEffect(GLOW);
  // With nothing loaded yet the request is only remembered, so neither the picture nor the sound
  // may start.
  Effect().PlayLoadedEffect(0.5f);
  EXPECT_FALSE(Effect().IsPlaying());
  EXPECT_TRUE(Effect().PlayOnLoadCompleteQueued());
  EXPECT_TRUE(audio->sounds.empty());

  loader->ProcessCompletions();
  ASSERT_TRUE(Effect().IsPlaying());
  EXPECT_FALSE(Effect().PlayOnLoadCompleteQueued());
  EXPECT_TRUE(Picture().Enabled());
  // Exactly one sound, at volume 1, and only once the effect has arrived: the list was still empty
  // when the play was asked for.
  EXPECT_EQ(audio->sounds, (std::vector<std::pair<std::string, float>>{{CLIP_A.RuntimeKey(), 1.0f}}));
  // Configured from the effect: scale, material values and the video under the content folder.
  EXPECT_FLOAT_EQ(Picture().Object().Transform().localScale.y, 1.5f);
  EXPECT_FLOAT_EQ(Effect().EffectMaterial().GetFloat(SpinnerVisualEffectPlayer::MASK_FALLOFF_KEYWORD), 0.6f);
  // SetUp gives the effect a falloff but no inner radius, so 0.3 is a default value and not input
  // from this test.
  EXPECT_FLOAT_EQ(Effect().EffectMaterial().GetFloat(SpinnerVisualEffectPlayer::MASK_INNER_RAD_KEYWORD), 0.3f);
  auto& video = *Effect().Object().GetComponent<Video::VideoPlayer>();
  EXPECT_EQ(video.Path(), (folder / "fx/glow.avi").string());

  // The queued play fades in over 0.125 s, not the time first asked for.
  Advance(0.125);
  Frame();
  // Full alpha after 0.125 s tells the two times apart: a fade over the requested 0.5 s would
  // still be under way.
  EXPECT_FLOAT_EQ(Picture().color.a, 1);
  EXPECT_TRUE(video.IsPlaying());
  ASSERT_NE(Picture().GetTexture(), nullptr);
  // The texture takes its width from the picture's rectangle and not from the clip.
  EXPECT_EQ(Picture().GetTexture()->Width(), static_cast<int>(Picture().Object().Transform().rect.width));
}

TEST_F(SpinnerViewsTest, StoppingFadesOutAndReleasesOnlyWhenAsked) {
  OpenSpinner();
  Effect().StopCurrentEffect(true);  // nothing plays: nothing happens
  EXPECT_TRUE(loader->Releases().empty());

  Effect().PreloadEffect(GLOW);
  // The loader is in its normal mode here, so the play starts without a call to
  // ProcessCompletions.
  Effect().PlayLoadedEffect(0);
  Frame();
  ASSERT_TRUE(Effect().IsPlaying());
  // Passing false keeps the effect loaded. The playing state ends at once, while the picture stays
  // enabled until the fade is over.
  Effect().StopCurrentEffect(false);
  EXPECT_FALSE(Effect().IsPlaying());
  EXPECT_TRUE(Picture().Enabled()) << "fading out";
  Advance(0.2);
  EXPECT_FALSE(Picture().Enabled());
  EXPECT_NE(Effect().CurrentEffect(), nullptr) << "kept for the next play";
  EXPECT_TRUE(loader->Releases().empty());

  // Played again without a new load; a stop with release lets the effect go.
  Effect().PlayLoadedEffect(0);
  EXPECT_TRUE(Effect().IsPlaying());
  Frame();
  Effect().StopCurrentEffect(true);
  // The release is looked for after the fade, when the effect, its loader reference and the
  // texture must all be gone. The key appears once, although the effect was played twice.
  Advance(0.2);
  EXPECT_EQ(Effect().CurrentEffect(), nullptr);
  EXPECT_EQ(loader->Releases(), (std::vector<std::string>{GLOW.RuntimeKey()}));
  EXPECT_EQ(Picture().GetTexture(), nullptr);
}

TEST_F(SpinnerViewsTest, APlayDuringTheFadeOutIsNotStoppedWhenTheFadeEnds) {
  OpenSpinner();
  Effect().PreloadEffect(GLOW);
  Effect().PlayLoadedEffect(0);
  Frame();
  // Asks for a release too, so a fade that ended as planned would also unload the effect.
  Effect().StopCurrentEffect(true);
  Frame();
  Effect().PlayLoadedEffect(0);
  // Longer than the 0.2 s that suffices for a fade-out in the test above, so the end of the old
  // fade would have struck by now if the new play had not cancelled it.
  Advance(0.3);
  EXPECT_TRUE(Effect().IsPlaying());
  EXPECT_TRUE(Picture().Enabled());
  EXPECT_NE(Effect().CurrentEffect(), nullptr);
}

TEST_F(SpinnerViewsTest, AFailedLoadLeavesThePlayerIdle) {
  OpenSpinner();
  Effect().PreloadEffect(BROKEN);
  // This request is queued behind a load that will fail; the failure has to clear the queue as
  // well, or the player would go on waiting.
  Effect().PlayLoadedEffect(0.5f);
  loader->ProcessCompletions();
  Frame();
  EXPECT_FALSE(Effect().IsPlaying());
  EXPECT_FALSE(Effect().PlayOnLoadCompleteQueued());
  EXPECT_FALSE(Picture().Enabled());
  EXPECT_TRUE(audio->sounds.empty());
}

// Sets up both characters' meters and the special button in one scene, so that a test can also see
// that points for one side leave the other's meter alone.
class SpecialModeBarTest : public BattleWidgetsFixture {
 protected:
  SpecialModeBar* player = nullptr;
  SpecialModeBar* opponent = nullptr;
  Vardune::Battles::UI::SpecialModeButton* button = nullptr;

  // The turn limit is written to the hero before the scene is built. It sets the scale of the
  // player's meter at 100 points a turn, so a limit of 2 is full at 200 points.
  void Open(int maxGodModeTurns) {
    const VarduneTest::FieldValues values{{"_maxGodModeTurns", maxGodModeTurns}};
    VarduneTest::FieldSetter setter(values);
    rig.Hero().Describe(setter);
    OpenScene([this](SceneObject& r) {
      player = &Vardune::Battles::UI::BuildSpecialModeBar(r, "PlayerMeter", CharacterDesignation::SELF);
      opponent = &Vardune::Battles::UI::BuildSpecialModeBar(r, "OpponentMeter", CharacterDesignation::OPPONENT);
      button = &Vardune::Battles::UI::BuildSpecialModeButton(r, "SpecialButton");
      Place(player->Object(), 0, 0, 400, 20);
      Place(opponent->Object(), 0, 40, 400, 20);
      // Covers x 0 to 200 and y 100 to 160; the tests tap its centre at (100, 130).
      Place(button->Object(), 0, 100, 200, 60);
    });
    Frame();
  }
  float Fill(SpecialModeBar& bar) { return bar._fillBar->GetFill(); }
};

TEST_F(SpecialModeBarTest, ThePlayersMeterFillsAgainstItsSpecialTurnsAndGlowsFromAHundred) {
  Open(2);
  EXPECT_FLOAT_EQ(Fill(*player), 0);
  // With two turns the fill is points / 200: 150 gives 0.75 and 90 gives 0.45. The glow depends on
  // reaching 100 points and not on a full bar, and the drop from 150 to 90 checks that it goes out
  // again.
  struct Case {
    int points;
    float fill;
    bool glowing;
  } cases[] = {{150, 0.75f, true}, {90, 0.45f, false}, {200, 1.0f, true}};
  int current = 0;
  for (const Case& c : cases) {
    // The command adds to the current points, so the loop passes differences: 150, then -60, then
    // 110.
    rig.special->AwardSpecialPointsCommand(c.points - current);
    current = c.points;
    // The bar moves to its new fill over time, so it is read after a pause.
    Advance(0.3);
    EXPECT_NEAR(Fill(*player), c.fill, 1e-4) << c.points;
    EXPECT_EQ(player->IsGlowing(), c.glowing) << c.points;
    EXPECT_EQ(player->_specialAvailableGraphic->Enabled(), c.glowing) << c.points;
  }
  // The glow pulses: its alpha moves between the pulse bounds.
  float lowest = 1, highest = 0;
  // Samples enough frames to catch both ends of the pulse. The alpha must dip below 0.6 and rise
  // above 0.9, but not fall under 0.5 beyond rounding.
  for (int i = 0; i < 200; ++i) {
    Frame();
    float a = player->_specialAvailableGraphic->color.a;
    lowest = std::min(lowest, a);
    highest = std::max(highest, a);
  }
  EXPECT_LT(lowest, 0.6f);
  EXPECT_GT(highest, 0.9f);
  EXPECT_GE(lowest, 0.5f - 1e-4);
}

TEST_F(SpecialModeBarTest, TheOpponentsMeterIsFullAtAHundredPoints) {
  BattleTest::SetEffect(rig.Bandit(), "_specialAbility", BattleTest::STORM);
  // The argument changes only the hero. That the opponent's meter is full at 100 shows in 50
  // points filling half of it.
  Open(1);
  // The interpreter awards the opponent's special ring after each turn.
  auto& turn = rig.battle->GetAICharacterTurnData();
  turn.spinnerResult.specialResult = Vardune::Spinners::SpinnerRegion::CRITICAL;  // 50 points
  ai->HandleTurnResults(*rig.battle);
  Advance(0.3);
  EXPECT_NEAR(Fill(*opponent), 0.5f, 1e-4);
  EXPECT_FALSE(opponent->IsGlowing());
  // The result is still set on the turn, so the same 50 points are awarded again: 50 + 50 = 100
  // fills the bar and starts the glow.
  ai->HandleTurnResults(*rig.battle);
  Advance(0.3);
  EXPECT_NEAR(Fill(*opponent), 1.0f, 1e-4);
  EXPECT_TRUE(opponent->IsGlowing());
  EXPECT_FLOAT_EQ(Fill(*player), 0) << "the player's meter keeps to the player's points";
}

TEST_F(SpecialModeBarTest, TheButtonSwitchesSpecialModeOnOnlyWhenTheMeterAllows) {
  Open(1);
  // Tapped with no points yet, so the button must leave special mode off.
  Tap({100, 130});
  EXPECT_FALSE(rig.special->IsActive()) << "refused below a hundred points";
  // Exactly 100 points, the lowest amount at which the switch is allowed.
  rig.special->AwardSpecialPointsCommand(100);
  Tap({100, 130});
  EXPECT_TRUE(rig.special->IsActive());
}

TEST_F(SpecialModeBarTest, TheGlowPlaysWhileSpecialModeLastsAndStaysLoadedForTheNextTime) {
  SpinnerVisualEffectPlayer* glow = nullptr;
  Vardune::Battles::UI::BattleTurnAnimator* animator = nullptr;
  auto effect = std::make_unique<SpinnerVisualEffect>();
  // No clip is written for this path. The test follows the play state and the loaded effect, not
  // the picture.
  effect->videoClipPath = "fx/missing.avi";
  loader->Add(GLOW, std::move(effect));
  // Sets the same one-turn limit as Open(1), which is not used here because this scene needs a
  // spinner and an animator instead of the meters.
  const VarduneTest::FieldValues values{{"_maxGodModeTurns", 1}};
  VarduneTest::FieldSetter setter(values);
  rig.Hero().Describe(setter);
  OpenScene(
      [&](SceneObject& r) {
        animator = &r.CreateChild("Animator").AddComponent<Vardune::Battles::UI::BattleTurnAnimator>();
        SceneObject& spinner = Vardune::Spinners::UI::BuildSpinnerView(r, "PlayerSpinner").Object();
        auto& special = Vardune::Battles::UI::BuildPlayerSpecialEffectPlayer(spinner, "SpecialGlow");
        // The effect and the animator are assigned while the scene is being built, before the
        // component first runs, because that is when it preloads the effect.
        special._effect = GLOW;
        special._turnAnimator = animator;
        glow = special._spinnerPlayer.Get();
      },
      [this](DiContainer& c) {
        c.Bind<Vardune::Battles::StartBattleParams>().FromInstance(Borrow(rig.params));
        // Transient, so each request for a spinner gets an instance of its own.
        c.Bind<Spinner>().AsTransient();
      });
  Frame();
  ASSERT_NE(glow->CurrentEffect(), nullptr) << "preloaded when first run";
  EXPECT_FALSE(glow->IsPlaying());

  rig.special->AwardSpecialPointsCommand(100);
  ASSERT_TRUE(rig.special->HasSpecialEffect());
  ASSERT_TRUE(rig.special->ActivateSpecialMode());
  EXPECT_TRUE(glow->IsPlaying());

  // The start of the turn's exit sequence ends the glow, not the end of special mode itself.
  animator->TurnAnimationExitSequenceStart.Raise();
  EXPECT_FALSE(glow->IsPlaying());
  // Lets the fade-out finish, since a release would only show up after it.
  Advance(0.2);
  EXPECT_NE(glow->CurrentEffect(), nullptr) << "kept for the next activation";
  EXPECT_TRUE(loader->Releases().empty());
  animator->TurnAnimationExitSequenceStart.Raise();  // no longer listened to
  EXPECT_FALSE(glow->IsPlaying());
}
