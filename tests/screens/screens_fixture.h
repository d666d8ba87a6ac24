#pragma once
// A headless game: the UI on a 1280x720 screen, the engine services (tweens), a game root that
// binds the screen stack and the scene names, and screen scenes registered by name and opened
// additively the way the navigation hub opens them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/services/engine_services.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"
#include "screens/framework/screen_root.h"
#include "world/navigation/scene_directory.h"

namespace ScreensTest {

using namespace Engine;
using namespace Engine::UI;
using Vardune::UI::ScreenRoot;

inline SceneObject& Place(SceneObject& o, float x, float y, float w, float h) {
  RectTransform& t = o.Transform();
  t.anchorMin = t.anchorMax = {0, 0};
  t.pivot = {0, 0};
  t.anchoredPosition = {x, y};
  t.sizeDelta = {w, h};
  return o;
}

class ScreensFixture : public ::testing::Test {
 protected:
  Runtime runtime;
  UiSystem& ui = UiSystem::Install(runtime);
  EngineServices services{runtime};
  TweenManager& tweens = services.Tweens();
  std::shared_ptr<Vardune::GameState::SceneDirectory> directory = MakeDirectory();

  static std::shared_ptr<Vardune::GameState::SceneDirectory> MakeDirectory() {
    auto d = std::make_shared<Vardune::GameState::SceneDirectory>();
    d->gameRootScene = "GameRoot";
    d->battleScene = "Battle";
    d->conversationScene = "Conversation";
    d->locationScene = "Location";
    d->overlandScene = "Overland";
    d->journalScene = "Journal";
    d->partyScene = "Party";
    d->runePickerScene = "RunePicker";
    d->fadeToBlackScene = "FadeToBlack";
    return d;
  }

  // Builds the game root (screen stack and scene names) and makes it live.
  void StartGameRoot() {
    runtime.Scenes().Register("GameRoot", [this](Scene& s) {
      s.CreateRoot("Root");
      s.AddInstaller([this](DiContainer& c) {
        c.Bind<ScreenRoot::Stack>().AsSingle().NonLazy();
        c.Bind<Vardune::GameState::SceneDirectory>().FromInstance(directory);
      });
    });
    Load("GameRoot", LoadSceneMode::SINGLE);
  }

  // A screen: a full-screen root canvas with a panel group and a screen root; build adds the
  // rest before injection (it may also change the root's editor values).
  void RegisterScreen(const std::string& name, std::function<void(Scene&, SceneObject&, ScreenRoot&)> build = {}) {
    runtime.Scenes().Register(name, [build](Scene& s) {
      SceneObject& root = s.CreateRoot("Canvas");
      auto& canvas = root.AddComponent<Canvas>();
      auto& group = root.AddComponent<PanelGroup>();
      auto& screen = root.AddComponent<ScreenRoot>();
      screen._rootCanvas = &canvas;
      screen._rootPanelGroup = &group;
      if (build) build(s, root, screen);
    });
  }

  // Loads a scene and runs frames until its load step has passed; returns it.
  Scene* Load(const std::string& name, LoadSceneMode mode = LoadSceneMode::ADDITIVE) {
    auto op = runtime.Scenes().Load(name, mode);
    for (int i = 0; i < 5 && !op->isDone; ++i) runtime.Frame();
    return op->scene;
  }
  Scene* Find(const std::string& name) { return runtime.Scenes().FindLoaded(name); }
  ScreenRoot* RootOf(const std::string& name) {
    Scene* s = Find(name);
    return s ? s->Roots().front()->GetComponent<ScreenRoot>() : nullptr;
  }
  ScreenRoot::Stack& Stack() { return runtime.Scenes().BaseScene()->Container().Resolve<ScreenRoot::Stack>(); }
  void Frame(int n = 1) { runtime.RunFrames(n); }
  // Frames until the clock has moved on by about seconds.
  void Advance(double seconds) {
    double end = runtime.GetClock().Time() + seconds - 1e-6;
    while (runtime.GetClock().Time() < end) runtime.Frame();
  }
  void Tap(Vector2 p) {
    ui.PointerDown(p);
    Frame();
    ui.PointerUp(p);
    Frame();
  }
};

}  // namespace ScreensTest
