/*
 * Runs small text scripts against a live menu scene and checks the return code, the error text and
 * the effects on the UI. The fixture registers two scenes, loads the menu, and gives the runner a
 * screenshot callback that only records paths. Script lines act on the same runtime the tests
 * inspect, so a tap can load a scene that a later line expects. State carries over between runs
 * within one test, which makes the order of scripts matter.
 */
#include <gtest/gtest.h>

#include "engine/platform/script_runner.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "fixtures_ui/ui_fixture.h"

using namespace UiTest;
using Engine::Platform::ScriptRunner;

namespace {

// Keeps the click subscription as long as the button lives.
struct Holder : Component {
  Subscription subscription;
};

// A menu scene: a Play button that loads "Game" and writes on a label, a draggable card, a field.
void BuildMenu(Scene& scene) {
  SceneObject& canvas = scene.CreateRoot("Canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& label = Place(canvas.CreateChild("Label"), 0, 600, 400, 50);
  auto& text = label.AddComponent<Text>();
  text.SetText("Ready");
  SceneObject& play = Place(canvas.CreateChild("Play"), 100, 100, 200, 80);
  play.AddComponent<Image>();
  auto& button = play.AddComponent<Button>();
  // The handler holds text and scene by reference, so both must outlive the subscription. The load
  // is additive, which keeps Menu loaded and its paths valid for the script lines after the tap.
  play.AddComponent<Holder>().subscription = button.OnClick.Subscribe([&text, &scene] {
    text.SetText("Clicked");
    scene.GetRuntime().Scenes().Load("Game", LoadSceneMode::ADDITIVE);
  });
  // Bare of components: the drag test uses it only as the place where the pointer ends.
  Place(canvas.CreateChild("Target"), 900, 100, 50, 50);
  SceneObject& field = Place(canvas.CreateChild("Name"), 400, 300, 300, 50);
  field.AddComponent<Image>();
  field.AddComponent<InputField>();
}

}  // namespace

class PlatformScriptTest : public UiFixture {
 protected:
  std::vector<std::string> shots;
  // The path is recorded before the result is decided, so a refused shot is listed too. Only
  // "fail.png" reports failure, which lets a test reach the runner's error without touching the
  // disk.
  ScriptRunner runner{runtime, ui, [this](const std::string& p) {
                        shots.push_back(p);
                        return p != "fail.png";
                      }};
  void SetUp() override {
    runtime.Scenes().Register("Menu", BuildMenu);
    runtime.Scenes().Register("Game", [](Scene& s) { s.CreateRoot("World"); });
    runtime.Scenes().Load("Menu", LoadSceneMode::ADDITIVE);
  }
};

TEST_F(PlatformScriptTest, TapsTypingAndExpectationsRunThroughTheRealUi) {
  // The tap on Name has to come before the typing, as type fails without a focused field. The
  // argument of type runs to the end of the line, space included: "Aria Vale" less one character
  // leaves "Aria Val". Name has no Text of its own, so expect-text reads the input field there.
  const char* script =
      "# a comment, then a blank line\n"
      "\n"
      "frames 2\n"
      "expect-text Menu/Canvas/Label Ready\n"
      "tap Menu/Canvas/Play\n"
      "expect-text Menu/Canvas/Label Clicked\n"
      "frames 2\n"
      "expect-scene Game\n"
      "tap Menu/Canvas/Name\n"
      "type Aria Vale\n"
      "key backspace\n"
      "expect-text Menu/Canvas/Name Aria Val\n"
      "screenshot shot.png\n";
  EXPECT_EQ(runner.Run(script), 0) << runner.Error();
  EXPECT_EQ(shots, (std::vector<std::string>{"shot.png"}));
}

TEST_F(PlatformScriptTest, ADragMovesThePointerAcrossFrames) {
  runtime.RunFrames(2);
  std::vector<std::string> log;
  SceneObject* play = runtime.Scenes().FindLoaded("Menu")->Find("Canvas/Play");
  play->AddComponent<DragProbe>(&log, "play");
  EXPECT_EQ(runner.Run("drag Menu/Canvas/Play Menu/Canvas/Target\n"), 0) << runner.Error();
  // An assertion rather than an expectation, because log[1] and log.back() are read next. Four
  // entries mean at least one event between begin and end.
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log.front(), "play:down");
  EXPECT_EQ(log[1], "play:begin");
  EXPECT_EQ(log.back(), "play:end");
}

TEST_F(PlatformScriptTest, APathPicksAmongSiblingsOfOneNameByNumber) {
  runtime.RunFrames(2);
  SceneObject* canvas = runtime.Scenes().FindLoaded("Menu")->Find("Canvas");
  // Rows are numbered from 1 in the order they were created, and a bare name means the first.
  for (const char* text : {"first", "second"}) canvas->CreateChild("Row").AddComponent<Text>().SetText(text);
  EXPECT_EQ(runner.Run("expect-text Menu/Canvas/Row first\n"
                       "expect-text Menu/Canvas/Row#1 first\n"
                       "expect-text Menu/Canvas/Row#2 second\n"),
            0)
      << runner.Error();
  // One past the last, below the first, not a number, and a missing parent: each is reported as a
  // missing object, with the path as it was written.
  for (const char* path : {"Menu/Canvas/Row#3", "Menu/Canvas/Row#0", "Menu/Canvas/Row#x", "Menu/Canvas#2/Row"}) {
    EXPECT_EQ(runner.Run(std::string("expect-text ") + path + " first\n"), 1) << path;
    EXPECT_EQ(runner.Error(), std::string("script:1: expect-text ") + path + " first: no object " + path);
  }
}

TEST_F(PlatformScriptTest, TheFirstFailingLineStopsTheRunAndIsReported) {
  struct Case {
    const char* script;
    const char* error;
  };
  // All cases share one runner and one scene, so a case must not upset the next: none taps Play or
  // Name, which keeps Game unloaded and the focus empty. Line numbers start again at 1 for each
  // run. "2x" shows that a number with trailing characters is refused, and "stats menu" fails
  // because no hooks are set here.
  const Case cases[] = {
      {"frames 2\nexpect-text Menu/Canvas/Label Nope\nframes 1\n",
       "script:2: expect-text Menu/Canvas/Label Nope: the text is \"Ready\""},
      {"frames 1\nexpect-scene Game\n", "script:2: expect-scene Game: scene not loaded"},
      {"frames -3\n", "script:1: frames -3: frames takes a count from 0 to 1000000"},
      {"frames 2x\n", "script:1: frames 2x: frames takes a count from 0 to 1000000"},
      {"frames 1\ntap Menu/Canvas/Missing\n", "script:2: tap Menu/Canvas/Missing: no object Menu/Canvas/Missing"},
      {"tap Nowhere/Canvas\n", "script:1: tap Nowhere/Canvas: no loaded scene Nowhere"},
      {"frames 1\ntap Menu\n", "script:2: tap Menu: a path is scene/root/...: Menu"},
      {"frames 1\ntype hello\n", "script:2: type hello: no input field has the focus"},
      {"screenshot fail.png\n", "script:1: screenshot fail.png: cannot save the screenshot"},
      {"jump around\n", "script:1: jump around: unknown command"},
      {"idle -1\n", "script:1: idle -1: idle takes seconds from 0 to 3600"},
      {"idle soon\n", "script:1: idle soon: idle takes seconds from 0 to 3600"},
      {"stats\n", "script:1: stats: stats takes one label"},
      {"stats menu\n", "script:1: stats menu: cannot write the stats"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(runner.Run(c.script), 1) << c.script;
    EXPECT_EQ(runner.Error(), c.error);
  }
  EXPECT_EQ(runner.RunFile("/nonexistent/script.txt"), 1);
}

TEST_F(PlatformScriptTest, HooksRunTheFramesIdleTimeAndStatsOfAWindow) {
  int frames = 0;
  std::vector<double> idles;
  std::vector<std::string> labels;
  // The hooks come in the order frame, idle, stats. The frame hook has to call runtime.Frame()
  // itself, since it takes the place of the runner's own stepping.
  runner.SetHooks({[&] {
                     ++frames;
                     runtime.Frame();
                   },
                   [&](double s) { idles.push_back(s); },
                   [&](const std::string& label) {
                     labels.push_back(label);
                     return label != "refused";
                   }});
  EXPECT_EQ(runner.Run("frames 3\ntap Menu/Canvas/Play\nidle 0.5\nstats menu\n"), 0) << runner.Error();
  EXPECT_EQ(frames, 5);  // three, and the press and release of the tap
  EXPECT_EQ(idles, (std::vector<double>{0.5}));
  EXPECT_EQ(runner.Run("stats refused\n"), 1);
  // Both labels are listed because the hook stores the label before it refuses.
  EXPECT_EQ(labels, (std::vector<std::string>{"menu", "refused"}));
}

TEST_F(PlatformScriptTest, IdleWithoutAWindowRunsTheManualClockForThatLong) {
  runtime.RunFrames(1);
  // Read after the first frame, so that frame's time is not counted in the second that idle adds.
  double before = runtime.GetClock().Time();
  EXPECT_EQ(runner.Run("idle 1\n"), 0) << runner.Error();
  EXPECT_NEAR(runtime.GetClock().Time() - before, 1.0, 1.0 / 30);
}
