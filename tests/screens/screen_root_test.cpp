/*
 * Opens screens one after another and checks when each is pending, active, hidden or unloaded, and
 * what the screen stack holds meanwhile. HoldingHandler stretches a change over half a second and
 * writes its calls to a log shared with the fixture, so the states in between can be seen. The
 * clock moves by a fixed step per frame, which makes the number of frames run part of what a test
 * asserts. The last test is about layout instead: how the reference resolution of a canvas scaler
 * is adapted to the shape of the screen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "screens/framework/screen_transition_handler.h"
#include "screens_fixture.h"

using namespace ScreensTest;
using Vardune::UI::ScreenTransitionHandler;
using Lines = std::vector<std::string>;

namespace {

// A transition that holds the change for a while: plays the previous screen's exit (unless
// told not to), waits, then brings the new screen forward.
class HoldingHandler : public ScreenTransitionHandler {
 public:
  // Has to be set before the first transition, since both handlers write through it.
  // RegisterHolding points it at the fixture's log.
  Lines* lines = nullptr;
  float hold = 0.5f;
  // When false, the previous screen is never told to leave and so stays loaded and active behind
  // the new one.
  bool exitPrevious = true;
  void Inject(TweenManager& tweens) { _tweens = &tweens; }
  // The order of the sequence carries the meaning: the previous screen leaves first, then the
  // wait, and front comes last, so the new screen stays behind for the whole hold.
  std::optional<Sequence> HandleTransitionIn(ScreenRoot& self, ScreenRoot* previous,
                                             std::function<void()> front) override {
    // Written when the handler is called, not when the sequence plays. That is why the tests find
    // the line right after Load, before another frame has run.
    lines->push_back("in:" + (previous ? previous->SceneName() : std::string("none")));
    Sequence s = _tweens->CreateSequence();
    if (previous && exitPrevious) s.Append(previous->TransitionOut(self.SceneName()));
    s.AppendInterval(hold);
    s.AppendCallback(front);
    return s;
  }
  std::optional<Sequence> HandleTransitionOut(const std::string& next, ScreenRoot&) override {
    lines->push_back("out:" + next);
    return std::nullopt;
  }

 private:
  TweenManager* _tweens = nullptr;
};

}  // namespace

class ScreenRootTest : public ScreensFixture {
 protected:
  Lines log;
  void SetUp() override {
    // Each frame now lasts 0.1 seconds, so the hold of 0.5 takes about five. Set before the game
    // root is started, because loading it already runs frames.
    runtime.GetClock().SetManualStep(0.1f);
    StartGameRoot();
  }
  // The handler is put in place while the scene is being built, ahead of injection, so it is there
  // when an automatic activation asks for it.
  void RegisterHolding(const std::string& name, bool exitPrevious = true, bool autoActivate = true) {
    RegisterScreen(name, [this, exitPrevious, autoActivate](Scene&, SceneObject& root, ScreenRoot& screen) {
      auto& h = root.AddComponent<HoldingHandler>();
      h.lines = &log;
      h.exitPrevious = exitPrevious;
      screen._transitionHandler = &h;
      screen._autoActivate = autoActivate;
    });
  }
  // Hidden means sorted behind and deaf to input. Whether the canvas is enabled is left out on
  // purpose of clarity: a pending screen in transition has it enabled, a waiting one does not, and
  // tests check that apart.
  static bool Hidden(ScreenRoot& s) {
    return s._rootCanvas->SortOrder() == -1 && !s._rootPanelGroup->Interactable() && !s._rootPanelGroup->BlocksTaps();
  }
};

TEST_F(ScreenRootTest, ANewScreenOpensBehindPlaysItsTransitionThenUnloadsThePreviousAndComesForward) {
  RegisterScreen("Overland");
  RegisterHolding("Location");
  Load("Overland");
  ScreenRoot* overland = RootOf("Overland");
  ASSERT_NE(overland, nullptr);
  // Injected and activated, but the sequence plays only at the tweening library's next update.
  EXPECT_EQ(overland->CurrentState(), ScreenRoot::State::PENDING);
  EXPECT_TRUE(overland->_rootCanvas->Enabled());
  EXPECT_TRUE(Hidden(*overland));
  Frame();
  EXPECT_EQ(overland->CurrentState(), ScreenRoot::State::ACTIVE);
  EXPECT_FALSE(Hidden(*overland));
  EXPECT_EQ(overland->_rootCanvas->SortOrder(), 0);
  EXPECT_EQ(Stack().screens, (std::vector<ScreenRoot*>{overland}));

  Load("Location");
  ScreenRoot* location = RootOf("Location");
  int completions = 0;
  // Subscribing after the load is early enough, because completion comes after the hold, which has
  // not begun to run down.
  auto sub = location->ScreenActivateComplete().Subscribe([&] { ++completions; });
  EXPECT_EQ(log, (Lines{"in:Overland"}));
  EXPECT_TRUE(Stack().screens.empty()) << "every screen was taken off for the change";
  Frame();
  // The previous screen's exit ran first and unloaded it; the new one still waits behind.
  EXPECT_EQ(Find("Overland"), nullptr);
  EXPECT_TRUE(location->_rootCanvas->Enabled());
  EXPECT_TRUE(Hidden(*location));
  EXPECT_EQ(location->CurrentState(), ScreenRoot::State::PENDING);
  // The hold is 0.5 seconds; the extra 0.1 gives the closing callback a frame to run in.
  Advance(0.6);
  EXPECT_EQ(location->CurrentState(), ScreenRoot::State::ACTIVE);
  EXPECT_FALSE(Hidden(*location));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Stack().screens, (std::vector<ScreenRoot*>{location}));
}

TEST_F(ScreenRootTest, PendingScreensAboveTheActiveOneAreUnloadedAndTheDeepestScreenIsThePrevious) {
  RegisterScreen("Overland");
  RegisterHolding("Location", /*exitPrevious=*/false);
  RegisterScreen("Waiting", [](Scene&, SceneObject&, ScreenRoot& s) { s._autoActivate = false; });
  RegisterHolding("Battle");

  Load("Overland");
  Frame();
  Load("Location");  // keeps the overland map loaded and active
  Advance(0.6);
  ScreenRoot* overland = RootOf("Overland");
  ScreenRoot* location = RootOf("Location");
  ASSERT_EQ(overland->CurrentState(), ScreenRoot::State::ACTIVE);
  ASSERT_EQ(location->CurrentState(), ScreenRoot::State::ACTIVE);
  // Opening Location took Overland off the stack, although it stayed loaded. The front of the
  // vector is the deepest place, so this gives Overland, then Location on top; without it Location
  // would be the deepest and the one replaced.
  Stack().screens.insert(Stack().screens.begin(), overland);

  // A screen that never activates on its own stays invisible.
  Load("Waiting");
  ScreenRoot* waiting = RootOf("Waiting");
  Advance(1);
  EXPECT_EQ(waiting->CurrentState(), ScreenRoot::State::PENDING);
  EXPECT_FALSE(waiting->_rootCanvas->Enabled());
  EXPECT_TRUE(Hidden(*waiting));

  // Stack, top first: [Battle, Waiting (pending), Location (active), Overland (active)].
  log.clear();
  Load("Battle");
  // Overland is named as the previous screen, not Location, which lies nearer the top.
  EXPECT_EQ(log, (Lines{"in:Overland"}));
  Frame();
  EXPECT_EQ(Find("Waiting"), nullptr) << "a pending screen above the active one is unloaded at once";
  EXPECT_EQ(Find("Overland"), nullptr) << "the deepest screen is the one replaced";
  EXPECT_NE(Find("Location"), nullptr) << "a screen passed over is dropped, not unloaded";
}

TEST_F(ScreenRootTest, ActivatingBeforeInjectionActivatesAtInjection) {
  RegisterScreen("Conversation", [](Scene&, SceneObject&, ScreenRoot& s) {
    // With automatic activation off, the early call to Activate is what must account for the
    // screen ending up active.
    s._autoActivate = false;
    s.Activate();  // no stack yet
  });
  Load("Conversation");
  Frame();
  EXPECT_EQ(RootOf("Conversation")->CurrentState(), ScreenRoot::State::ACTIVE);
}

TEST_F(ScreenRootTest, SquareScreensFollowTheScreenShapeAndWideOnesKeepTheReferenceResolution) {
  // Below the limit the height becomes 1920 times width over height: 2048 by 1536 gives 1920 * 4 /
  // 3 = 2560. The limit itself, 2048 / 1408 or about 1.4545, still counts as square, while 1441 /
  // 990, about 1.4556, is just past it and keeps 1080.
  struct Case {
    int width, height;
    Vector2 expected;
  } cases[] = {
      {2048, 1536, {1920, 2560}},
      {2048, 1408, {1920, 1920 * (2048.0f / 1408.0f)}},  // exactly the limit
      {1441, 990, {1920, 1080}},
      {1920, 1080, {1920, 1080}},
  };
  RegisterScreen("Journal", [](Scene&, SceneObject& root, ScreenRoot&) {
    auto& scaler = root.AddComponent<CanvasScaler>();
    scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::MATCH_WIDTH_OR_HEIGHT;
    scaler.SetReferenceResolution({1920, 1080});
  });
  for (const Case& c : cases) {
    // The size is set before the load, so each new copy of the screen meets the shape it is to
    // adapt to.
    ui.GetScreen().SetSize(c.width, c.height);
    Load("Journal");
    Frame();  // the previous copy unloads
    auto* scaler = Find("Journal")->Roots().front()->GetComponent<CanvasScaler>();
    EXPECT_EQ(scaler->ReferenceResolution(), c.expected) << c.width << "x" << c.height;
  }
  // A scaler matching the short side already follows the shape: its reference stays as drawn.
  RegisterScreen("Party", [](Scene&, SceneObject& root, ScreenRoot&) {
    root.AddComponent<CanvasScaler>().SetReferenceResolution({1920, 1080});
  });
  // The same shape turned 1080 into 2560 for the Journal above; here the reference must not move.
  ui.GetScreen().SetSize(2048, 1536);
  Load("Party");
  Frame();
  EXPECT_EQ(Find("Party")->Roots().front()->GetComponent<CanvasScaler>()->ReferenceResolution(), Vector2(1920, 1080));
}
