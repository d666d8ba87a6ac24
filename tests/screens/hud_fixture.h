#pragma once
// A headless game root with the real navigation hub over a test world, for screens that move the
// player: the audio manager records what it is asked, the screen scenes the hub opens are
// registered empty (unless a test registers its own) and every load is recorded by name.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "screens_fixture.h"
#include "screens/framework/tap_receiver.h"
#include "world/navigation_test_support.h"

namespace ScreensTest {

// Recording audio whose music can be muted.
class MutableAudio : public VarduneTest::RecordingAudio {
 public:
  bool muted = false;
  bool GetMusicIsMuted() const override { return muted; }
  void ToggleMusicIsMuted(bool m) override {
    muted = m;
    requests.push_back(m ? "mute" : "unmute");
  }
};

class HudFixture : public ScreensFixture {
 protected:
  VarduneTest::LoadingWorld world;
  MutableAudio audio;
  Vardune::Conversations::PostBattleConversationQueue queue;
  Vardune::Config::ConfigService config{runtime.GetAppInfo()};
  Vardune::SaveLoad::GameReloader reloader{runtime.Scenes(), "GameRoot", config, runtime.GetAppInfo()};
  Vardune::Audio::AudioManifest manifest = MakeManifest();
  std::vector<std::string> loaded;
  Engine::Subscription onLoaded;

  // One-shot requests as the recording audio writes them.
  static std::string Shot(const Vardune::Audio::AudioClipReference& clip) { return "oneshot:" + clip.AssetGUID(); }

  static Vardune::Audio::AudioManifest MakeManifest() {
    Vardune::Audio::AudioManifest m;
    using Clip = Vardune::Audio::AudioClipReference;
    m.tap = Clip(VarduneTest::Guid(9001));
    m.confirm = Clip(VarduneTest::Guid(9002));
    m.cancel = Clip(VarduneTest::Guid(9003));
    m.tabChanged = Clip(VarduneTest::Guid(9004));
    m.invalidAction = Clip(VarduneTest::Guid(9005));
    return m;
  }

  HudFixture() {
    directory->explorationScene = "Exploration";
    directory->mainMenuScene = "MainMenu";
    for (const char* name : {"Battle", "Conversation", "Location", "Exploration", "Overland", "MainMenu", "Journal",
                             "Party", "RunePicker"})
      runtime.Scenes().Register(name, [](Scene&) {});
    onLoaded = runtime.Scenes().SceneLoaded.Subscribe([this](Scene& s) { loaded.push_back(s.Name()); });
  }

  // The game root with the hub; more adds the test's own bindings (world services a screen reads).
  void StartWorldRoot(std::function<void(DiContainer&)> more = {}) {
    runtime.Scenes().Register("GameRoot", [this, more](Scene& s) {
      s.CreateRoot("Root");
      s.AddInstaller([this, more](DiContainer& c) {
        using VarduneTest::Borrow;
        c.Bind<ScreenRoot::Stack>().AsSingle().NonLazy();
        c.Bind<Vardune::GameState::SceneDirectory>().FromInstance(directory);
        c.Bind<Vardune::IWorld>().FromInstance(Borrow<Vardune::IWorld>(world));
        c.Bind<Vardune::Audio::IAudioManager>().FromInstance(Borrow<Vardune::Audio::IAudioManager>(audio));
        c.Bind<Vardune::Audio::AudioManifest>().FromInstance(Borrow(manifest));
        c.Bind<Vardune::SaveLoad::GameReloader>().FromInstance(Borrow(reloader));
        c.Bind<Vardune::Conversations::PostBattleConversationQueue>().FromInstance(Borrow(queue));
        c.Bind<Vardune::WorldController>().AsSingle();
        if (more) more(c);
      });
    });
    Load("GameRoot", LoadSceneMode::SINGLE);
  }
  DiContainer& RootContainer() { return runtime.Scenes().BaseScene()->Container(); }
  Vardune::WorldController& Hub() { return RootContainer().Resolve<Vardune::WorldController>(); }
  template <class T>
  T* Bound() {
    return RootContainer().TryResolve<T>();
  }
  // The screen's own interaction context.
  Vardune::UI::TapReceiver::InteractionContext& ContextOf(const std::string& scene) {
    return Find(scene)->Container().Resolve<Vardune::UI::TapReceiver::InteractionContext>();
  }
  void TapObject(const std::string& path) {
    ui.LayoutNow();
    SceneObject* o = nullptr;
    for (Scene* s : runtime.Scenes().LoadedScenes()) {
      auto slash = path.find('/');
      if (s->Name() == path.substr(0, slash)) o = s->Find(path.substr(slash + 1));
    }
    ASSERT_NE(o, nullptr) << path;
    Tap(WorldCenter(*o));
  }
  int Count(const std::vector<std::string>& list, const std::string& item) const {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
  }
};

}  // namespace ScreensTest
