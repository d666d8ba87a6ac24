/*
 * Runs the tutorial player in a headless runtime, from the request to open it until its scene is
 * gone. A start record in the game root scene carries the tutorial and the completion callback;
 * the additively loaded player scene reads it, shows pages and reports the end after a closing
 * fade. Tests click buttons by raising their tap events and move time on by running frames. A fake
 * loader can deliver assets at once, a frame later or not at all, and its open handles show what
 * was not released.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/fake_asset_loader.h"
#include "engine/assets/sprite_sheet.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/services/engine_services.h"
#include "engine/ui/ui_system.h"
#include "narrative/tutorials/open_tutorial_node.h"
#include "narrative/tutorials/tutorial.h"
#include "narrative/tutorials/tutorial_controller.h"
#include "narrative/tutorials/tutorial_player_scene.h"
#include "support/test_video.h"
#include "world/installers/world_installer.h"

using namespace Vardune;
using namespace Vardune::Tutorials;
using Engine::FakeAssetLoader;

namespace {

// Pads the number with 'a' to 32 characters, so Guid(10) is thirty letters followed by "10".
// Different numbers give different keys.
std::string Guid(int n) {
  std::string digits = std::to_string(n);
  return std::string(32 - digits.size(), 'a') + digits;
}

// Tutorial, pages and pictures share one loader, so the tests give pages and pictures other
// numbers than this one.
const TutorialReference TUTORIAL(Guid(1));

// Every sprite is 40x20.
class Sprites final : public Engine::ISpriteProvider {
 public:
  std::shared_ptr<const Engine::Sprite> GetSprite(std::string_view key) override {
    auto s = std::make_shared<Engine::Sprite>();
    // The sprite is named after the key it was asked for, which lets the tests tell from the
    // screen which picture is shown.
    s->name = std::string(key);
    s->rect = {0, 0, 40, 20};
    return s;
  }
};

// A short clip of one flat red colour, 32x24.
bool WriteRedClip(const std::string& path) {
  return TestSupport::WriteTestVideo(path, 32, 24, 10, std::vector<TestSupport::Rgb>(5, {255, 0, 0}));
}

// A node whose continuation is counted instead of running a conversation.
class CountingOpenTutorialNode final : public Nodes::OpenTutorialNode {
 public:
  int progressed = 0;
  void ProgressToNextNode() override { ++progressed; }
};

}  // namespace

// A headless game root that shares the start record and a routine host, and the player scene
// added over it; assets come from a fake loader.
class TutorialPlayerTest : public ::testing::Test {
 protected:
  Engine::Runtime runtime;
  Engine::UI::UiSystem& ui = Engine::UI::UiSystem::Install(runtime);
  Engine::EngineServices services{runtime};
  std::shared_ptr<FakeAssetLoader> loader = std::make_shared<FakeAssetLoader>();
  std::shared_ptr<GameState::SceneDirectory> directory = std::make_shared<GameState::SceneDirectory>();
  std::filesystem::path folder;
  // Borrowed from the container of the game root scene, as is the host below, so both are valid
  // only until the scenes are unloaded.
  TutorialStartArgs* args = nullptr;
  Utilties::RoutineHost* host = nullptr;

  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folder.
    folder = std::filesystem::temp_directory_path() / ("vardune_tutorial_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Video pages name their files relative to this path, so "clip.avi" is looked up in the
    // temporary folder.
    runtime.GetAppInfo().contentPath = folder.string();
    runtime.ProjectContext().Bind<Engine::IAssetLoader>().FromInstance(std::static_pointer_cast<Engine::IAssetLoader>(loader));
    runtime.ProjectContext().Bind<Engine::ISpriteProvider>().FromInstance(std::make_shared<Sprites>());
    // Delayed loads finish in this step. A load in LATER mode therefore stays open after the click
    // that started it and completes in the next frame.
    runtime.AddFrameStep(Engine::FrameStage::LOADS, [this] { loader->ProcessCompletions(); });
    directory->gameRootScene = "GameRoot";
    directory->tutorialPlayerScene = "TutorialPlayer";
    runtime.Scenes().Register("GameRoot", [this](Engine::Scene& s) {
      Engine::SceneObject& root = s.CreateRoot("Root");
      // The installer runs during the scene load and uses root by reference to place the routine
      // host on it.
      s.AddInstaller([this, &root](Engine::DiContainer& c) {
        c.Bind<GameState::SceneDirectory>().FromInstance(directory);
        Installers::TutorialStartArgsInstaller::InstallBindings(c);
        Utilties::Installers::RoutineHostInstaller::InstallBindings(c, root);
      });
    });
    RegisterTutorialPlayerScene(runtime, "TutorialPlayer");
    auto op = runtime.Scenes().Load("GameRoot", Engine::LoadSceneMode::SINGLE);
    // The limit on frames turns a load that never finishes into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 5 && !op->isDone; ++i) runtime.Frame();
    ASSERT_TRUE(op->succeeded);
    args = &op->scene->Container().Resolve<TutorialStartArgs>();
    host = &op->scene->Container().Resolve<Utilties::RoutineHost>();
  }
  void TearDown() override {
    // Scenes go first, so that no video player still uses a file when the folder is deleted.
    runtime.Scenes().UnloadAll();
    std::filesystem::remove_all(folder);
  }

  // Registers two assets: the page and the sprite it refers to. The sprite's key is made of the
  // guid and the name, so the name must be spelt the same in the reference, the rect and the
  // loader. AddImagePage(10, 20) gives a page at Guid(10) that shows "Pic20" of Guid(20).
  void AddImagePage(int page, int picture) {
    auto p = std::make_unique<ImagePage>();
    p->imageReference = SpriteReference(Guid(picture), "Pic" + std::to_string(picture));
    loader->Add(Engine::AssetReference(Guid(page)), std::move(p));
    auto rect = std::make_unique<Engine::SpriteRect>();
    rect->SetName("Pic" + std::to_string(picture));
    loader->Add(Engine::AssetReference(Guid(picture), "Pic" + std::to_string(picture)), std::move(rect));
  }
  void AddVideoPage(int page, const std::string& file) {
    auto p = std::make_unique<VideoPage>();
    p->videoPath = file;
    loader->Add(Engine::AssetReference(Guid(page)), std::move(p));
  }
  // Page numbers are not checked against the loader, so a test can list a page that does not
  // exist.
  void AddTutorial(const std::vector<int>& pages) {
    auto t = std::make_unique<Tutorial>();
    for (int page : pages) t->pages.emplace_back(Guid(page));
    loader->Add(TUTORIAL, std::move(t));
  }

  // Opens the player the way every opener does and runs until its scene is up.
  TutorialController* Open(TutorialReference tutorial, std::function<void()> callback = {}) {
    // The record has to be filled before the load, because the player takes its tutorial and
    // callback from there. The result is null if no player appears within five frames, so callers
    // assert it before going on.
    args->tutorialToShow = std::move(tutorial);
    args->tutorialCompleteCallback = std::move(callback);
    runtime.Scenes().Load("TutorialPlayer", Engine::LoadSceneMode::ADDITIVE);
    for (int i = 0; i < 5 && !Player(); ++i) runtime.Frame();
    return Player();
  }
  Engine::Scene* PlayerScene() { return runtime.Scenes().FindLoaded("TutorialPlayer"); }
  // Returns null while the scene or its canvas is not there, which makes it usable as the
  // condition of the wait in Open.
  TutorialController* Player() {
    Engine::Scene* scene = PlayerScene();
    Engine::SceneObject* root = scene ? scene->Find("Canvas") : nullptr;
    return root ? root->GetComponent<TutorialController>() : nullptr;
  }
  // The path is relative to the canvas. The player scene must be loaded and the object must carry
  // the component, as both are dereferenced.
  template <class T>
  T& Part(const std::string& path) {
    Engine::SceneObject* o = PlayerScene()->Find("Canvas/" + path);
    EXPECT_NE(o, nullptr) << path;
    return *o->GetComponent<T>();
  }
  // Raises the event on the button itself without testing what is visible, so even the hidden back
  // button can be clicked.
  void Click(const std::string& button) { Part<UI::TapReceiver>("TutorialPanel/" + button).PointerClick.Raise(); }
  std::string Label() { return Part<Engine::UI::Text>("TutorialPanel/PageText").GetText(); }
  bool BackShown() { return PlayerScene()->Find("Canvas/TutorialPanel/BackButton")->ActiveSelf(); }
  // An image that is switched off counts as no picture, even if it still holds a sprite.
  std::string Picture() {
    auto& image = Part<Engine::UI::Image>("TutorialPanel/Page/Picture");
    return image.GetSprite() && image.Enabled() ? image.GetSprite()->name : "";
  }
  void Advance(double seconds) {
    // The small margin keeps rounding in the summed frame times from costing one extra frame. Time
    // moves in whole frames, so the clock may end slightly past the requested moment.
    double end = runtime.GetClock().Time() + seconds - 1e-6;
    while (runtime.GetClock().Time() < end) runtime.Frame();
  }
};

TEST_F(TutorialPlayerTest, PagesStepForwardAndBackThenTheEndIsReportedOnceAndThePlayerUnloads) {
  AddImagePage(10, 20);
  AddImagePage(11, 21);
  AddImagePage(12, 22);
  AddTutorial({10, 11, 12});
  int ends = 0;
  TutorialController* player = Open(TUTORIAL, [&] { ++ends; });
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(Label(), "1/3");
  EXPECT_FALSE(BackShown());
  EXPECT_EQ(Picture(), Guid(20) + "[Pic20]");
  // The area takes the shape of the sprite: 40 / 20 = 2.
  EXPECT_FLOAT_EQ(Part<Engine::UI::AspectRatioFitter>("TutorialPanel/Page").AspectRatio(), 2);
  Advance(0.3);
  EXPECT_FLOAT_EQ(Part<Engine::UI::PanelGroup>("TutorialPanel").Alpha(), 1) << "the page area fades in";
  EXPECT_FLOAT_EQ(Part<Engine::UI::Image>("Blackout").color.a, 0.85f) << "the dimmer fades to its own opacity";

  Click("BackButton");
  EXPECT_EQ(player->CurrentPage(), 0) << "back on the first page does nothing";

  // Forward while a picture loads is refused; the label already names the new page.
  loader->SetMode(Engine::AssetReference(Guid(21), "Pic21"), FakeAssetLoader::Mode::LATER);
  Click("ForwardButton");
  Click("ForwardButton");
  EXPECT_EQ(Label(), "2/3");
  EXPECT_TRUE(BackShown());
  EXPECT_EQ(Picture(), Guid(20) + "[Pic20]");
  runtime.Frame();
  EXPECT_EQ(Picture(), Guid(21) + "[Pic21]");
  EXPECT_EQ(loader->ReferenceCount(Engine::AssetReference(Guid(20), "Pic20")), 0) << "one picture held at a time";
  // Page 2 is shown again further down by going back from page 3, and there its picture is
  // expected without a frame in between.
  loader->SetMode(Engine::AssetReference(Guid(21), "Pic21"), FakeAssetLoader::Mode::AT_ONCE);

  Click("ForwardButton");
  Click("BackButton");
  EXPECT_EQ(Label(), "2/3");
  EXPECT_EQ(Picture(), Guid(21) + "[Pic21]");
  // The first of these clicks shows page 3 and the second goes past the last page, which starts
  // the closing fade. The click after the check comes during that fade and must not report the end
  // a second time.
  Click("ForwardButton");
  Click("ForwardButton");
  EXPECT_EQ(ends, 0) << "the end waits for the closing fade";
  Click("ForwardButton");
  Advance(0.2);
  EXPECT_EQ(ends, 1);
  runtime.Frame();
  EXPECT_EQ(PlayerScene(), nullptr);
  // No open handle may remain for the tutorial, its pages or its pictures once the scene is gone.
  EXPECT_EQ(loader->OpenHandleCount(), 0);
  Advance(0.5);
  EXPECT_EQ(ends, 1);
}

TEST_F(TutorialPlayerTest, AFailedPictureOrAPageThatCannotBeFoundKeepsThePreviousPictureAndPagingGoesOn) {
  AddImagePage(10, 20);
  AddImagePage(11, 21);
  AddTutorial({10, 11, 99});  // page 99 is no asset
  loader->SetMode(Engine::AssetReference(Guid(21), "Pic21"), FakeAssetLoader::Mode::FAIL);
  TutorialController* player = Open(TUTORIAL);
  ASSERT_NE(player, nullptr);
  // Page 2 exists but its picture fails, and page 3 cannot be found at all. In both cases the
  // label moves on, Pic20 stays, and the loading state ends. If it did not end, the next click
  // would be refused.
  for (const char* label : {"2/3", "3/3"}) {
    Click("ForwardButton");
    EXPECT_EQ(Label(), label);
    EXPECT_EQ(Picture(), Guid(20) + "[Pic20]");
    EXPECT_FALSE(player->IsLoading());
  }
  Click("BackButton");
  EXPECT_EQ(Label(), "2/3");
}

TEST_F(TutorialPlayerTest, AMissingVideoRaisesItsErrorAndThePlayerGoesOn) {
  AddVideoPage(10, "videos/missing.avi");
  AddImagePage(11, 21);
  AddTutorial({10, 11});
  Engine::LogCapture log;
  TutorialController* player = Open(TUTORIAL);
  ASSERT_NE(player, nullptr);
  int errors = 0;
  auto& video = Part<Engine::Video::VideoPlayer>("TutorialPanel/Page");
  // The subscription starts after Open has returned, so it counts only errors raised in the two
  // frames below.
  Engine::Subscription counted = video.Error.Subscribe([&](Engine::Video::VideoPlayer&, const std::string&) { ++errors; });
  runtime.RunFrames(2);
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(log.Contains("missing.avi"));
  // The error has to end the loading state too, or the player would refuse to leave this page.
  EXPECT_FALSE(player->IsLoading());
  EXPECT_FALSE(Part<Engine::UI::RawImage>("TutorialPanel/Page/Video").Enabled());
  Click("ForwardButton");
  EXPECT_EQ(Label(), "2/2");
  EXPECT_EQ(Picture(), Guid(21) + "[Pic21]");
}

TEST_F(TutorialPlayerTest, AVideoPageShowsItsFramesAndAPictureAfterItStopsAndReleasesTheVideo) {
  ASSERT_TRUE(WriteRedClip((folder / "clip.avi").string()));
  AddVideoPage(10, "clip.avi");
  AddImagePage(11, 21);
  AddTutorial({10, 11});
  TutorialController* player = Open(TUTORIAL);
  ASSERT_NE(player, nullptr);
  runtime.RunFrames(3);
  auto& video = Part<Engine::Video::VideoPlayer>("TutorialPanel/Page");
  auto& screen = Part<Engine::UI::RawImage>("TutorialPanel/Page/Video");
  ASSERT_FALSE(player->IsLoading());
  EXPECT_TRUE(video.IsPlaying());
  EXPECT_TRUE(video.IsLooping());
  ASSERT_NE(video.TargetTexture(), nullptr);
  EXPECT_TRUE(screen.Enabled());
  ASSERT_NE(screen.GetTexture(), nullptr);
  EXPECT_EQ(screen.GetTexture()->Width(), 32);
  EXPECT_EQ(screen.GetTexture()->Height(), 24);
  // Index 32 * 12 + 16 = 400 is row 12, column 16, the middle of the 32x24 frame.
  uint32_t pixel = screen.GetTexture()->Pixels()[32 * 12 + 16];
  // Red sits in the lowest byte. The limits are looser than 255 and 0 to allow for colour shifts
  // when the clip is encoded and decoded.
  EXPECT_GT(pixel & 0xFF, 180u) << "the frame shows red";
  EXPECT_LT((pixel >> 16) & 0xFF, 80u);
  EXPECT_FLOAT_EQ(Part<Engine::UI::AspectRatioFitter>("TutorialPanel/Page").AspectRatio(), 32.0f / 24.0f);

  Click("ForwardButton");
  // Leaving the page must stop playback and clear the texture on both the player and the screen
  // object; otherwise the last frame would stay over the picture or be kept alive.
  EXPECT_EQ(Picture(), Guid(21) + "[Pic21]");
  EXPECT_FALSE(video.IsPlaying());
  EXPECT_EQ(video.TargetTexture(), nullptr);
  EXPECT_FALSE(screen.Enabled());
  EXPECT_EQ(screen.GetTexture(), nullptr);
}

TEST_F(TutorialPlayerTest, APlayerWithNothingToShowUnloadsAndStillLetsItsOpenerGoOn) {
  struct Case {
    const char* what;
    TutorialReference tutorial;
    bool fails;
  };
  for (const Case& c : {Case{"no tutorial", TutorialReference(), false},
                        Case{"not a key", TutorialReference("nope"), false},
                        Case{"failed load", TUTORIAL, true}}) {
    SCOPED_TRACE(c.what);
    AddTutorial({});
    // The failure arrives in a later frame, so the player is already up and waiting when it learns
    // that there is nothing to show.
    loader->SetMode(TUTORIAL, c.fails ? FakeAssetLoader::Mode::FAIL_LATER : FakeAssetLoader::Mode::AT_ONCE);
    int ends = 0;
    args->tutorialToShow = c.tutorial;
    args->tutorialCompleteCallback = [&] { ++ends; };
    // The scene is loaded directly because Open waits for a player to appear, while here it may
    // come and go within the four frames. The callback must still run once, or whoever opened the
    // tutorial would wait forever.
    runtime.Scenes().Load("TutorialPlayer", Engine::LoadSceneMode::ADDITIVE);
    runtime.RunFrames(4);
    EXPECT_EQ(PlayerScene(), nullptr);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(loader->OpenHandleCount(), 0);
  }
}

TEST_F(TutorialPlayerTest, TheEndGoesToTheOpenerOfThisPlayerEvenWhenTheRecordWasOverwritten) {
  AddImagePage(10, 20);
  AddTutorial({10});
  int first = 0, second = 0;
  ASSERT_NE(Open(TUTORIAL, [&] { ++first; }), nullptr);
  // This replaces the callback in the shared record while the first player is open. The end must
  // still reach the callback that was there when this player opened, so first becomes 1 and second
  // stays 0.
  args->tutorialCompleteCallback = [&] { ++second; };
  Click("ForwardButton");
  Advance(0.3);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

// The open-tutorial node's delayed open, on the manual clock, per progress mode.
TEST_F(TutorialPlayerTest, TheNodeOpensTheTutorialAfterItsDelayAndContinuesOnceAsItsModeSays) {
  using Mode = Nodes::OpenTutorialNode::NodeProgressMode;
  // The numbers are the expected progress counts after the handler returns, once the player is up
  // and after it has closed. ON_TUTORIAL_START, for example, goes 0, 1, 1.
  struct Case {
    Mode mode;
    int atOnce, atOpen, atEnd;
  };
  AddImagePage(10, 20);
  AddTutorial({10});
  for (const Case& c : {Case{Mode::IMMEDIATE, 1, 1, 1}, Case{Mode::ON_TUTORIAL_START, 0, 1, 1},
                        Case{Mode::ON_TUTORIAL_END, 0, 0, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // Clears what the previous round left, so the tutorial found later was set by this node. The
    // callback is filled with a dummy on purpose: the modes that do not wait for the end must
    // empty it, which is checked after opening.
    args->tutorialToShow = {};
    args->tutorialCompleteCallback = [] {};
    CountingOpenTutorialNode node;
    node.tutorial = TUTORIAL;
    node.delayBeforeOpening = 2;
    node.progressMode = c.mode;
    Nodes::OpenTutorialNodeHandler handler(args, host, directory.get(), &runtime.Scenes());
    handler.HandleEventNode(node);
    EXPECT_EQ(node.progressed, c.atOnce);
    // The delay is 2 seconds, so 1.9 falls just short of it and the further 0.2 passes it. The two
    // frames after that give the scene time to load.
    Advance(1.9);
    EXPECT_EQ(PlayerScene(), nullptr) << "not before the delay";
    EXPECT_EQ(node.progressed, c.atOnce);
    Advance(0.2);
    runtime.RunFrames(2);
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(args->tutorialToShow, TUTORIAL);
    EXPECT_EQ(static_cast<bool>(args->tutorialCompleteCallback), c.mode == Mode::ON_TUTORIAL_END);
    EXPECT_EQ(node.progressed, c.atOpen);
    // The tutorial has a single page, so one click forward already closes it.
    Click("ForwardButton");
    EXPECT_EQ(node.progressed, c.atOpen) << "the closing fade comes first";
    Advance(0.2);
    runtime.RunFrames(1);
    EXPECT_EQ(PlayerScene(), nullptr);
    EXPECT_EQ(node.progressed, c.atEnd);
  }
}

TEST_F(TutorialPlayerTest, AConversationThatEndedWhileTheTutorialShowedIsNotContinued) {
  AddImagePage(10, 20);
  AddTutorial({10});
  Nodes::OpenTutorialNodeHandler handler(args, host, directory.get(), &runtime.Scenes());
  {
    // The node is destroyed at the end of this block, before the player is up, while the handler
    // lives on. The tutorial still has to open, so the pending work may not depend on the node.
    auto node = std::make_unique<CountingOpenTutorialNode>();
    node->tutorial = TUTORIAL;
    handler.HandleEventNode(*node);
  }
  runtime.RunFrames(3);
  ASSERT_NE(Player(), nullptr);
  Click("ForwardButton");
  Advance(0.3);  // the stale continuation must not reach the freed node (the sanitizer would say)
  EXPECT_EQ(PlayerScene(), nullptr);
}
