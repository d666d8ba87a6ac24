/*
 * Loads whole screens under a clock stepped by hand and checks, at chosen moments, where the
 * moving parts stand, which scenes are still loaded and which screen is in front. TransitionsTest
 * registers small scenes whose roots carry the real transition handlers, and single tests add more
 * before loading them. Load brings a scene up, Frame and Advance move time, and then positions,
 * states and sort orders are read, where 0 is in front and -1 is waiting behind. FadeToBlackTest
 * adds the fade scene and a volume recorder to that setup. The last test stands apart and checks
 * the game's own scene registration.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/game_boot.h"
#include "game/game_values.h"
#include "screens/framework/fade_to_black_scene.h"
#include "screens/framework/fade_to_black_transition.h"
#include "screens/framework/tap_receiver.h"
#include "screens/framework/screen_transition_handlers.h"
#include "screens_fixture.h"
#include "world/audio/audio_manager.h"

using namespace ScreensTest;
using namespace Vardune::UI;
using Lines = std::vector<std::string>;

namespace {

// Places an element that rests at x 100, y 50 and is 200 wide and 80 high. The tests expect its
// hidden position to be its own size along the direction, counted from zero and not from the
// resting place: y 80 for UP, y -80 for DOWN, x -200 for LEFT, x 200 for RIGHT.
SlideInOutElement& Slide(SceneObject& parent, const std::string& name, SlideInOutElement::Direction d) {
  SceneObject& o = Place(parent.CreateChild(name), 100, 50, 200, 80);
  auto& e = o.AddComponent<SlideInOutElement>();
  e._direction = d;
  return e;
}

// The conversation's column: records that it scrolled out, over 0.3 s.
class FakeScrollout : public Component, public IConversationScrollout {
 public:
  Lines* lines = nullptr;
  TweenManager* tweens = nullptr;
  Sequence Scrollout() override {
    lines->push_back("scrollout");
    // The interval moves nothing. Its 0.3 s are the time the departing conversation holds the next
    // screen back.
    Sequence s = tweens->CreateSequence();
    s.AppendInterval(0.3f);
    return s;
  }
};

}  // namespace

// Registers one location and two overlays with their handlers. The build callbacks run when a
// scene is loaded, so each load gets fresh objects, and a pointer taken from an earlier load of
// the same name must not be used again.
class TransitionsTest : public ScreensFixture {
 protected:
  Lines lines;
  void SetUp() override {
    // Each frame is worth exactly 0.05 s, whatever the real time, and the waits in the tests are
    // counted in such steps. It is set before the game root starts so that the first frame already
    // obeys it.
    runtime.GetClock().SetManualStep(0.05f);
    StartGameRoot();
    RegisterScreen("Location", [](Scene&, SceneObject& root, ScreenRoot& screen) {
      auto& h = root.AddComponent<LocationScreenTransitionHandler>();
      h._slideElements = {&Slide(root, "MenuBar", SlideInOutElement::Direction::UP)};
      h._playerStatusElement = &Slide(root, "Status", SlideInOutElement::Direction::LEFT);
      screen._transitionHandler = &h;
    });
    // Both overlays are built alike. The panel fills the 1280 by 720 screen, so below the screen
    // means y -720 and fully risen means y 0.
    for (const char* overlay : {"Party", "RunePicker"}) {
      RegisterScreen(overlay, [](Scene&, SceneObject& root, ScreenRoot& screen) {
        auto& h = root.AddComponent<MenuTransitionController>();
        h._rootTrans = &Place(root.CreateChild("Panel"), 0, 0, 1280, 720);
        screen._transitionHandler = &h;
      });
    }
  }
  SceneObject& Part(const std::string& scene, const std::string& name) {
    return *Find(scene)->Roots().front()->Find(name);
  }
  float X(const std::string& scene, const std::string& name) { return Part(scene, name).Transform().anchoredPosition.x; }
  float Y(const std::string& scene, const std::string& name) { return Part(scene, name).Transform().anchoredPosition.y; }
};

TEST_F(TransitionsTest, TheFirstLocationSlidesEveryEdgeInAsItComesForward) {
  Load("Location");
  EXPECT_FLOAT_EQ(Y("Location", "MenuBar"), 80) << "out of view from the start";
  EXPECT_FLOAT_EQ(X("Location", "Status"), -200);
  Frame();
  ScreenRoot* location = RootOf("Location");
  EXPECT_EQ(location->_rootCanvas->SortOrder(), 0) << "in front at once";
  // One frame of 0.05 s has passed, so both elements are under way: the bar from 80 down to 50,
  // the status from -200 up to 100. The screen stays PENDING until they arrive.
  EXPECT_GT(Y("Location", "MenuBar"), 50);
  EXPECT_LT(X("Location", "Status"), 100);
  EXPECT_EQ(location->CurrentState(), ScreenRoot::State::PENDING);
  Advance(0.2);
  EXPECT_FLOAT_EQ(Y("Location", "MenuBar"), 50);
  EXPECT_FLOAT_EQ(X("Location", "Status"), 100);
  EXPECT_EQ(location->CurrentState(), ScreenRoot::State::ACTIVE);
}

TEST_F(TransitionsTest, OverlaysRiseOverTheLocationReplaceEachOtherAtOnceAndSlideAwayOnTheWayBack) {
  Load("Location");
  Advance(0.5);
  Load("Party");
  EXPECT_EQ(RootOf("Party")->_rootCanvas->SortOrder(), 0) << "an overlay takes input from its first frame";
  EXPECT_FLOAT_EQ(Y("Party", "Panel"), -720);
  Advance(0.2);
  EXPECT_NE(Find("Location"), nullptr) << "the location stays visible under the rising overlay";
  EXPECT_FLOAT_EQ(Y("Location", "MenuBar"), 50) << "leaving for the party screen plays no slide-outs";
  // This makes 0.3 s, the end of the rise. Only now is the location unloaded, because until then
  // it can be seen around the panel.
  Advance(0.1);
  EXPECT_EQ(Find("Location"), nullptr);
  EXPECT_FLOAT_EQ(Y("Party", "Panel"), 0);
  EXPECT_EQ(RootOf("Party")->CurrentState(), ScreenRoot::State::ACTIVE);

  // Party to picker: no animation, the party screen goes at once, the picker is on the stack once.
  Load("RunePicker");
  Frame();
  EXPECT_EQ(Find("Party"), nullptr);
  EXPECT_FLOAT_EQ(Y("RunePicker", "Panel"), 0);
  EXPECT_EQ(Stack().screens, (std::vector<ScreenRoot*>{RootOf("RunePicker")}));
  Load("Party");
  Frame();
  EXPECT_EQ(Find("RunePicker"), nullptr);
  EXPECT_FLOAT_EQ(Y("Party", "Panel"), 0);

  // Back to the location: the overlay slides down, then the location comes forward without slides.
  Load("Location");
  // Fetched anew, since the earlier location was unloaded when the party screen had risen. Coming
  // back from an overlay, its bar stands at 50 from the start instead of at the hidden 80.
  ScreenRoot* location = RootOf("Location");
  EXPECT_FLOAT_EQ(Y("Location", "MenuBar"), 50);
  Advance(0.15);
  EXPECT_LT(Y("Party", "Panel"), 0);
  // The location is loaded but waits behind while the overlay is still on its way down; it takes
  // the front when the 0.3 s are over.
  EXPECT_EQ(location->_rootCanvas->SortOrder(), -1);
  Advance(0.15);
  EXPECT_EQ(Find("Party"), nullptr);
  EXPECT_EQ(location->_rootCanvas->SortOrder(), 0);
  EXPECT_EQ(location->CurrentState(), ScreenRoot::State::ACTIVE);
  EXPECT_FLOAT_EQ(Y("Location", "MenuBar"), 50);
  EXPECT_FLOAT_EQ(X("Location", "Status"), 100);
}

// Left during its rise, an overlay has not yet unloaded the screen below it: whatever comes next
// must take that screen over, or it stays loaded and drawn over every later screen.
TEST_F(TransitionsTest, AnOverlayLeftDuringItsRiseHandsTheScreenBelowToTheNextScreen) {
  // The two cases differ in kind: a location makes the overlay slide away, another overlay
  // replaces it at once. Either way two older screens have to go, the party and the location under
  // it.
  for (const char* next : {"Location", "RunePicker"}) {
    SCOPED_TRACE(next);
    Load("Location");
    Advance(0.5);
    Load("Party");
    Advance(0.1);
    ASSERT_EQ(RootOf("Party")->CurrentState(), ScreenRoot::State::PENDING) << "still rising";
    Scene* replacement = Load(next);
    Advance(1);
    // The whole list is compared by pointer, because a search by name could not tell the old
    // location from a newly loaded one in the first case.
    std::vector<Scene*> loaded = runtime.Scenes().LoadedScenes();
    EXPECT_EQ(loaded, (std::vector<Scene*>{Find("GameRoot"), replacement})) << "neither the party nor the screen below it";
    ScreenRoot* root = replacement->Roots().front()->GetComponent<ScreenRoot>();
    EXPECT_EQ(Stack().screens, std::vector<ScreenRoot*>{root});
    EXPECT_EQ(root->CurrentState(), ScreenRoot::State::ACTIVE);
    EXPECT_EQ(root->_rootCanvas->SortOrder(), 0);
    // Back to a clean game for the next case.
    runtime.Scenes().Unload(*replacement);
    Frame();
  }
}

TEST_F(TransitionsTest, TheOverlandMapAfterAConversationSlidesItsExploreButtonInOnlyOnceInFront) {
  RegisterScreen("Conversation", [this](Scene&, SceneObject& root, ScreenRoot& screen) {
    auto& h = root.AddComponent<ConversationScreenTransitionHandler>();
    auto& column = root.AddComponent<FakeScrollout>();
    column.lines = &lines;
    column.tweens = &tweens;
    h._scrollView = &column;
    screen._transitionHandler = &h;
  });
  RegisterScreen("Overland", [](Scene&, SceneObject& root, ScreenRoot& screen) {
    auto& h = root.AddComponent<OverlandScreenTransitionHandler>();
    h._exploreButtonElement = &Slide(root, "Explore", SlideInOutElement::Direction::RIGHT);
    screen._transitionHandler = &h;
  });
  Load("Conversation");
  Frame();
  ASSERT_EQ(RootOf("Conversation")->CurrentState(), ScreenRoot::State::ACTIVE) << "the first screen just comes forward";

  Load("Overland");
  // Exactly one entry also shows that the conversation did not scroll when it came up as the first
  // screen.
  EXPECT_EQ(lines, (Lines{"scrollout"}));
  EXPECT_FLOAT_EQ(X("Overland", "Explore"), 200) << "out of view from the moment its slide is built";
  Advance(0.25);
  EXPECT_NE(Find("Conversation"), nullptr);
  EXPECT_EQ(RootOf("Overland")->_rootCanvas->SortOrder(), -1);
  Advance(0.1);
  EXPECT_EQ(Find("Conversation"), nullptr);
  EXPECT_EQ(RootOf("Overland")->_rootCanvas->SortOrder(), 0);
  EXPECT_LT(X("Overland", "Explore"), 200) << "sliding in from the right after the front";
  EXPECT_GT(X("Overland", "Explore"), 100);
  Advance(0.2);
  EXPECT_FLOAT_EQ(X("Overland", "Explore"), 100);
  EXPECT_EQ(RootOf("Overland")->CurrentState(), ScreenRoot::State::ACTIVE);
}

TEST_F(TransitionsTest, ABattleBecomesActiveOnlyWhenItsSlidesAndTheirDelaysHavePlayed) {
  RegisterScreen("Battle", [](Scene&, SceneObject& root, ScreenRoot& screen) {
    auto& h = root.AddComponent<BattleScreenTransitionHandler>();
    auto& bar = Slide(root, "Bar", SlideInOutElement::Direction::DOWN);
    // The three times add up to 0.6 s and start only when the battle is in front. The location
    // needs 0.2 s to leave, so the bar moves from 0.3 s to 0.5 s after the load and the battle
    // becomes active at 0.8 s. The checks below are placed between these moments, not on them.
    bar._preDelayIn = 0.1f;
    bar._durationIn = 0.2f;
    bar._postDelayIn = 0.3f;
    h._slideElements = {&bar};
    screen._transitionHandler = &h;
  });
  Load("Location");
  Advance(0.5);
  Load("Battle");
  ScreenRoot* battle = RootOf("Battle");
  Frame();
  Advance(0.1);  // 0.15 s: the location's bar is still sliding out
  EXPECT_NE(Find("Location"), nullptr);
  EXPECT_EQ(battle->_rootCanvas->SortOrder(), -1);
  Advance(0.1);  // 0.25 s: the location left at 0.2 s and the battle is in front, in its pre-delay
  EXPECT_EQ(Find("Location"), nullptr);
  EXPECT_EQ(battle->_rootCanvas->SortOrder(), 0);
  EXPECT_FLOAT_EQ(Y("Battle", "Bar"), -80);
  Advance(0.2);  // 0.45 s: moving
  EXPECT_GT(Y("Battle", "Bar"), -80);
  EXPECT_LT(Y("Battle", "Bar"), 50);
  Advance(0.1);  // 0.55 s: in place, the post-delay still running
  EXPECT_FLOAT_EQ(Y("Battle", "Bar"), 50);
  // 0.75 s: the bar has long been in place, but 0.05 s of its post-delay are left, and that keeps
  // the screen PENDING.
  Advance(0.2);
  EXPECT_EQ(battle->CurrentState(), ScreenRoot::State::PENDING);
  Advance(0.1);  // 0.85 s: 0.6 s after coming forward
  EXPECT_EQ(battle->CurrentState(), ScreenRoot::State::ACTIVE);
}

namespace {
// An audio manager in which only the system volume works. It starts at 0.8 rather than 1, so a
// fade that ends at full volume can be told from one that puts the old value back.
class RecordingVolume : public Vardune::Audio::IAudioManager {
 public:
  float volume = 0.8f;
  Vardune::Audio::AudioClipReference CurrentMusic() const override { return {}; }
  Vardune::Audio::AudioClipReference CurrentAmbientTrack() const override { return {}; }
  bool BackgroundMusicIsLocked() const override { return false; }
  void SetBackgroundMusicIsLocked(bool) override {}
  bool AmbientTrackIsLocked() const override { return false; }
  void SetAmbientTrackIsLocked(bool) override {}
  float SystemVolume() const override { return volume; }
  void SetSystemVolume(float v) override { volume = v; }
  bool GetMusicIsMuted() const override { return false; }
  void ToggleMusicIsMuted(bool) override {}
  void ChangeBackgroundMusic(const Vardune::Audio::AudioClipReference&, float, bool) override {}
  void ChangeAmbientTrack(const Vardune::Audio::AudioClipReference&, float, bool) override {}
  void PlayOneShot(const Vardune::Audio::AudioClipReference&, float) override {}
  void PlayOneShot(std::shared_ptr<Vardune::Audio::PlayableClip>, float) override {}
  // A reference has to be returned and there is no source to return, so a call ends the test
  // program. The fades are expected to work through the system volume alone.
  Vardune::Audio::IAudioSource& GetPooledSource() override { std::abort(); }
  void ReleasePooledSource(Vardune::Audio::IAudioSource&) override {}
};
}  // namespace

class FadeToBlackTest : public TransitionsTest {
 protected:
  std::shared_ptr<RecordingVolume> audio = std::make_shared<RecordingVolume>();
  // Fade binds this record into the fade scene's container while loading it, so callbacks and
  // times have to be filled in before that call.
  std::shared_ptr<FadeToBlackTransition::Args> args = std::make_shared<FadeToBlackTransition::Args>();

  void SetUp() override {
    TransitionsTest::SetUp();
    runtime.ProjectContext().Bind<Vardune::Audio::IAudioManager>().FromInstance(audio);
    RegisterFadeToBlackScene(runtime, "FadeToBlack");
  }
  // As the fade node opens it: additively, with its own record.
  Scene* Fade() {
    auto op = runtime.Scenes().Load("FadeToBlack", LoadSceneMode::ADDITIVE,
                                    [this](DiContainer& c) { c.Bind<FadeToBlackTransition::Args>().FromInstance(args); });
    while (!op->isDone) Frame();
    return op->scene;
  }
  static PanelGroup& Black(Scene& fade) { return *fade.Roots().front()->Find("Black")->GetComponent<PanelGroup>(); }
};

TEST_F(FadeToBlackTest, ReportsEachStepRestoresFullVolumeAndUnloadsItself) {
  args->onFadeOutStart = [this] { lines.push_back("out-start"); };
  args->onFadeOutComplete = [this] { lines.push_back("out-complete"); };
  args->onFadeInStart = [this] { lines.push_back("in-start"); };
  args->onFadeInComplete = [this] { lines.push_back("in-complete"); };
  Scene* fade = Fade();
  PanelGroup& panel = Black(*fade);
  EXPECT_GT(fade->Roots().front()->GetComponent<Canvas>()->SortOrder(), 0) << "over every screen";
  EXPECT_FLOAT_EQ(panel.Alpha(), 0);
  // Loading may already have used up frames, so the two waits below are measured from here and
  // shortened by the time spent since.
  double start = runtime.GetClock().Time();
  Frame();
  EXPECT_EQ(lines, (Lines{"out-start"}));
  Advance(0.125 - (runtime.GetClock().Time() - start));
  EXPECT_GT(panel.Alpha(), 0.2f) << "part way to black";
  EXPECT_LT(panel.Alpha(), 1);
  EXPECT_GT(audio->volume, 0);
  // 0.8 times 0.8 is 0.64. With the picture more than 0.2 of the way to black, a sound that fades
  // in step has lost more than a fifth of its starting 0.8.
  EXPECT_LT(audio->volume, 0.8f * 0.8f) << "the sound fades with the picture";
  Advance(0.25 - (runtime.GetClock().Time() - start));
  EXPECT_FLOAT_EQ(panel.Alpha(), 1);
  EXPECT_FLOAT_EQ(audio->volume, 0);
  EXPECT_EQ(lines, (Lines{"out-start", "out-complete"}));
  Advance(2.9);
  EXPECT_EQ(lines, (Lines{"out-start", "out-complete"})) << "still black";
  Advance(0.2);  // 3.35 s
  EXPECT_EQ(lines, (Lines{"out-start", "out-complete", "in-start"}));
  EXPECT_LT(panel.Alpha(), 1);
  EXPECT_NE(Find("FadeToBlack"), nullptr);
  Advance(0.2);
  EXPECT_FLOAT_EQ(audio->volume, 1) << "full volume, not the 0.8 it had";
  EXPECT_EQ(lines, (Lines{"out-start", "out-complete", "in-start", "in-complete"}));
  EXPECT_EQ(Find("FadeToBlack"), nullptr);
}

// The story moves on behind the black: the screen it opens there is the one the player gets back,
// in front, taking taps, and heard as before when the fade leaves the sound alone.
TEST_F(FadeToBlackTest, TheScreenOpenedWhileBlackIsLiveWhenThePictureReturns) {
  int taps = 0;
  // The subscription is made inside the build callback, which runs only when the scene loads
  // behind the black. It is kept out here so that it outlasts that callback and still counts the
  // last tap.
  Engine::Subscription clicked;
  RegisterScreen("Harbour", [&](Scene&, SceneObject& root, ScreenRoot&) {
    SceneObject& button = Place(root.CreateChild("Button"), 0, 0, 1280, 720);
    button.AddComponent<Image>();
    clicked = button.AddComponent<Vardune::UI::TapReceiver>().PointerClick.Subscribe([&taps] { ++taps; });
  });
  Load("Location");
  Advance(0.5);
  // Fading out, staying black and fading in take 0.2, 1 and 0.2 s, 1.4 s together. The checks
  // after 0.6 s therefore fall into the black, and those after a further 1 s come when the fade is
  // over.
  args->fadeTime = 0.2f;
  args->blackoutDuration = 1;
  args->fadeAudio = false;
  // Loaded additively, so the fade scene stays. Nothing here unloads the location; the new
  // screen's own transition has to do that.
  args->onFadeOutComplete = [this] { runtime.Scenes().Load("Harbour", LoadSceneMode::ADDITIVE); };
  Fade();
  Advance(0.6);
  ScreenRoot* harbour = RootOf("Harbour");
  ASSERT_NE(harbour, nullptr) << "opened behind the black";
  EXPECT_EQ(Find("Location"), nullptr);
  EXPECT_EQ(harbour->CurrentState(), ScreenRoot::State::ACTIVE);
  Tap({640, 360});
  EXPECT_EQ(taps, 0) << "the black takes the taps";
  Advance(1);
  EXPECT_EQ(Find("FadeToBlack"), nullptr);
  EXPECT_FLOAT_EQ(audio->volume, 0.8f) << "the sound was not faded";
  EXPECT_EQ(Stack().screens, std::vector<ScreenRoot*>{harbour});
  EXPECT_EQ(harbour->_rootCanvas->SortOrder(), 0);
  Tap({640, 360});
  EXPECT_EQ(taps, 1);
}

TEST(GameScenes, TheGameRegistersTheFadeToBlackItsSceneDirectoryNames) {
  // Uses a runtime of its own instead of the fixture, because the registration under test is the
  // game's and not the one made in SetUp. The content path is set before RegisterGame so that the
  // registration can find the game's content.
  Runtime runtime;
  EngineServices services{runtime};
  runtime.GetAppInfo().contentPath = std::string(VARDUNE_SOURCE_DIR) + "/content";
  Vardune::Boot::RegisterGame(runtime);
  const std::string& fade =
      runtime.ProjectContext().Resolve<Vardune::Boot::GameValues>().sceneDirectory._sceneDirectory.fadeToBlackScene;
  ASSERT_FALSE(fade.empty());
  EXPECT_TRUE(runtime.Scenes().IsRegistered(fade)) << fade;
}
