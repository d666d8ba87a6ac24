/*
 * Lets a widget test run against a real battle while it builds only the scene objects it needs.
 * The asset loader and the sprite provider are bound for the whole project in SetUp. OpenScene
 * then starts the battle, registers a scene around the test's builder and loads it, with the
 * battle's objects bound by the scene's installer. The rig, the interpreter and the scene pointers
 * are shared state that is ready only after OpenScene, so Part must not be used before it.
 */
#pragma once
// A headless battle scene for the battle-screen widgets: the screens fixture's UI and tweens, a
// whole battle from the battle fixtures, a fake asset loader, an audio manager that records its
// one-shot sounds with their volumes, and a scene whose builder the test supplies.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle_test_support.h"
#include "battles/ai/ai_interpreter.h"
#include "battles/spinners/ui/spinner_ring_style.h"
#include "engine/assets/fake_asset_loader.h"
#include "screens/screens_fixture.h"
#include "screens/widgets/color_settings.h"
#include "screens/widgets_test_support.h"

namespace BattleUiTest {

using namespace Engine;
using namespace Engine::UI;

// Gives a container the shared pointer it wants for an object that something else owns. The
// deleter does nothing, so the pointer does not keep the object alive and must not be used after
// its owner has gone.
template <class T>
std::shared_ptr<T> Borrow(T& object) {
  return std::shared_ptr<T>(&object, [](T*) {});
}

class SoundRecorder : public ScreensTest::OneShotRecorder {
 public:
  // Entries are in the order of play, so a test can check sequence and loudness together.
  std::vector<std::pair<std::string, float>> sounds;  // run-time key and volume
  void PlayOneShot(const Vardune::Audio::AudioClipReference& clip, float volume) override {
    sounds.emplace_back(clip.RuntimeKey(), volume);
  }
};

// The three keys differ, so a recorded key tells which clip was played.
inline const Vardune::Audio::AudioClipReference CLIP_A(std::string(32, 'a'));
inline const Vardune::Audio::AudioClipReference CLIP_B(std::string(32, 'c'));
inline const Vardune::Audio::AudioClipReference CLIP_C(std::string(32, 'd'));

// Any key is a 40x20 sprite.
class AnySprite : public ISpriteProvider {
 public:
  std::shared_ptr<const Sprite> GetSprite(std::string_view key) override {
    auto s = std::make_shared<Sprite>();
    // The sprite carries the key it was asked for, so a test can tell from the name which one a
    // widget shows. A new sprite is made on each call, so pointers cannot be compared.
    s->name = std::string(key);
    s->rect = {0, 0, 40, 20};
    return s;
  }
};

class BattleWidgetsFixture : public ScreensTest::ScreensFixture {
 protected:
  std::shared_ptr<FakeAssetLoader> loader = std::make_shared<FakeAssetLoader>();
  std::shared_ptr<SoundRecorder> audio = std::make_shared<SoundRecorder>();
  std::shared_ptr<Vardune::UI::ColorSettings> colors = MakeColors();
  BattleTest::BattleRig rig;
  // Empty until OpenScene. It is declared after the rig, whose world and spinner settings it is
  // built from, and is therefore destroyed before them.
  std::unique_ptr<Vardune::Battles::AI::AIInterpreter> ai;
  Scene* scene = nullptr;
  SceneObject* root = nullptr;

  static std::shared_ptr<Vardune::UI::ColorSettings> MakeColors() {
    auto c = std::make_shared<Vardune::UI::ColorSettings>();
    c->buffTint = {0, 1, 0, 1};
    c->debuffTint = {1, 0, 0, 1};
    return c;
  }

  void SetUp() override {
    runtime.ProjectContext().Bind<IAssetLoader>().FromInstance(std::static_pointer_cast<IAssetLoader>(loader));
    runtime.ProjectContext().Bind<ISpriteProvider>().FromInstance(std::make_shared<AnySprite>());
  }

  // Starts the battle, then builds and loads a scene whose installer binds what the battle
  // scene binds for its widgets.
  void OpenScene(std::function<void(SceneObject&)> build, std::function<void(DiContainer&)> bind = {}) {
    // The battle has to be started first: the interpreter is built from the rig's world, and the
    // installer below dereferences rig.battle and rig.special when the scene loads.
    rig.Start();
    ai = std::make_unique<Vardune::Battles::AI::AIInterpreter>(rig.world, rig.spinnerSettings);
    // The builder and the extra bindings are captured by value, because the registration stays in
    // the runtime after this call has returned.
    runtime.Scenes().Register("BattleWidgets", [this, build, bind](Scene& s) {
      SceneObject& r = s.CreateRoot("Canvas");
      r.AddComponent<Canvas>();
      r.Transform().sizeDelta = {1280, 720};
      build(r);
      s.AddInstaller([this, bind](DiContainer& c) {
        c.Bind<Vardune::Battles::Battle>().FromInstance(Borrow(*rig.battle));
        c.Bind<Vardune::Battles::SpecialMode>().FromInstance(Borrow(*rig.special));
        c.Bind<Vardune::Battles::AI::AIInterpreter>().FromInstance(Borrow(*ai));
        c.Bind<Vardune::Spinners::Spinner::Settings>().FromInstance(Borrow(rig.spinnerSettings));
        Vardune::Spinners::UI::BindSpinnerRingStyle(c);
        c.Bind<Vardune::Audio::IAudioManager>().FromInstance(std::static_pointer_cast<Vardune::Audio::IAudioManager>(audio));
        c.Bind<Vardune::UI::ColorSettings>().FromInstance(colors);
        c.Bind<Vardune::IWorld>().FromInstance(std::static_pointer_cast<Vardune::IWorld>(Borrow(rig.world)));
        // The test's own bindings come after the common ones. An empty function is skipped, since
        // calling it would throw.
        if (bind) bind(c);
      });
    });
    scene = Load("BattleWidgets");
    // A failed assertion leaves only this method, not the test that called it, and root is then
    // not set.
    ASSERT_NE(scene, nullptr);
    root = scene->Roots().front().get();
  }

  template <class T>
  T& Part(const std::string& path) {
    // The object and the component are checked one after the other, so a failure tells a wrong
    // path from a missing component.
    SceneObject* o = root->Find(path);
    EXPECT_NE(o, nullptr) << path;
    T* c = o ? o->GetComponent<T>() : nullptr;
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }
};

}  // namespace BattleUiTest
