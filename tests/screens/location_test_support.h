/*
 * Wires a player, a game state, a loader and the cooldown into the hub's containers before a test
 * opens its first screen. A test then registers its records, opens a place through the hub and
 * gets back the newest scene of that name, whose first root is where the lookup helpers start. The
 * clock moves as frames are run, so opening, waiting and tapping all pump the runtime. The screens
 * work on the very records a test registered, so those must stay alive while a screen uses them.
 */
#pragma once
// A headless game root with the real navigation hub for the location and exploration screens:
// a small world, recording audio, a fake asset loader whose sprites the test controls, and the
// two screen scenes registered as the game registers them. Other screens load empty.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/fake_asset_loader.h"
#include "engine/assets/sprite_sheet.h"
#include "engine/services/engine_services.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "screens/exploration/exploration_scene.h"
#include "screens/framework/screen_root.h"
#include "screens/framework/tap_receiver.h"
#include "screens/widgets/color_settings.h"
#include "screens/location/location_scene.h"
#include "world/content/character_attribute_interpreter.h"
#include "world/inventory/loadout.h"
#include "world/navigation/exploration_cooldown.h"
#include "world/navigation_test_support.h"

namespace LocationTest {

using namespace Vardune;
using VarduneTest::Guid;
using VarduneTest::Make;
using VarduneTest::Ref;

// Every sprite key resolves to a small sprite.
class Sprites : public Engine::ISpriteProvider {
 public:
  // The key becomes the sprite's name, so a test can tell which key a picture was asked for by.
  std::shared_ptr<const Engine::Sprite> GetSprite(std::string_view key) override {
    auto s = std::make_shared<Engine::Sprite>();
    s->name = std::string(key);
    s->rect = {0, 0, 64, 64};
    return s;
  }
};

// Sprite references the loader serves; FAILING_SPRITE never loads.
inline const Engine::AssetReference SPRITE(Guid(800), "Picture");
// A second sprite that loads, for panels showing two pictures at once.
inline const Engine::AssetReference OTHER_SPRITE(Guid(801), "Other");
inline const Engine::AssetReference FAILING_SPRITE(Guid(802), "Lost");

// The hub is declared first because the UI system and the services are built from its runtime;
// being destroyed in reverse order, they also go before it.
class LocationGame : public ::testing::Test {
 protected:
  VarduneTest::HubWorld hub;
  Engine::UI::UiSystem& ui = Engine::UI::UiSystem::Install(hub.runtime);
  Engine::EngineServices services{hub.runtime};
  std::shared_ptr<Engine::FakeAssetLoader> loader = std::make_shared<Engine::FakeAssetLoader>();
  GameState::GlobalStateDirectory state{{}};
  std::unique_ptr<PlayerCharacter> player =
      Make<PlayerCharacter>({{"_name", std::string("Ann")}, {"_might", 3}, {"_arcane", 2}, {"_ruse", 4}});
  Inventory::Loadout loadout{0};
  World::Exploration::ExplorationCooldown::Settings cooldownSettings;
  std::shared_ptr<UI::ColorSettings> colors = std::make_shared<UI::ColorSettings>();

  LocationGame() {
    hub.world.player = player.get();
    hub.world.state = &state;
    hub.manifest.tap = Audio::AudioClipReference(Guid(990));
    // The player holds a pointer to the fixture's loadout, so an ally that a test sets there later
    // still reaches the player.
    player->SetLoadout(&loadout);
    // Pure green, which the attribute text writes as #00FF00.
    colors->buffTint = {0, 1, 0, 1};
    for (const auto* sprite : {&SPRITE, &OTHER_SPRITE}) {
      auto rect = std::make_unique<Engine::SpriteRect>();
      // The asset is named after the sub-object that the reference asks for, "Picture" or "Other".
      rect->SetName(sprite->SubObjectName());
      loader->Add(*sprite, std::move(rect));
    }
    loader->SetMode(FAILING_SPRITE, Engine::FakeAssetLoader::Mode::FAIL);
    Engine::DiContainer& project = hub.runtime.ProjectContext();
    // The container gets the interface, while the fixture keeps the same object under its full
    // type so that tests can set modes and read releases.
    project.Bind<Engine::IAssetLoader>().FromInstance(std::static_pointer_cast<Engine::IAssetLoader>(loader));
    project.Bind<Engine::ISpriteProvider>().FromInstance(std::make_shared<Sprites>());
    Engine::DiContainer& root = hub.Container();
    root.Bind<UI::ScreenRoot::Stack>().AsSingle();
    root.Bind<World::Exploration::ExplorationCooldown::Settings>().FromInstance(VarduneTest::Borrow(cooldownSettings));
    root.Bind<World::Exploration::ExplorationCooldown>().AsSingle();
    root.Bind<CharacterAttributeInterpreter>().AsSingle();
    root.Bind<UI::ColorSettings>().FromInstance(colors);
    World::Locations::UI::RegisterLocationScene(hub.runtime, "Location");
    World::Exploration::UI::RegisterExplorationScene(hub.runtime, "Exploration");
  }

  template <class T>
  void Register(const std::string& guid, T& record) {
    // Records that are not referenceable have no such setter. The compile-time test drops the line
    // for them, so one helper serves both kinds.
    if constexpr (std::is_base_of_v<IReferenceable, T>) record.SetOwnReference(Engine::AssetReference(guid));
    hub.world.Add(guid, record);
  }

  // Opens a location the way the hub does, and lets the screen come in.
  Engine::Scene* OpenLocation(Location& location, Location* parent = nullptr) {
    hub.Hub().OpenLocation(&location, parent, true);
    return Settle("Location");
  }
  Engine::Scene* OpenExploration(World::Overland::Road* road, World::Overland::RoadNode* node) {
    hub.Hub().OpenExploration(road, node, true);
    return Settle("Exploration");
  }
  // Runs the hub until the scene is there, then half a second more for it to come in. A function
  // that returns a value cannot use a fatal assertion, so a missing scene is reported and null is
  // returned for the caller to check.
  Engine::Scene* Settle(const std::string& sceneName) {
    hub.Settle(4);
    Engine::Scene* scene = Newest(sceneName);
    EXPECT_NE(scene, nullptr) << sceneName << " is not loaded";
    Advance(0.5);
    return scene;
  }

  // The last loaded scene of that name: the one coming in while an older one leaves.
  Engine::Scene* Newest(const std::string& sceneName) {
    // The search does not stop at the first match: each later one overwrites it, and the last in
    // load order remains.
    Engine::Scene* found = nullptr;
    for (Engine::Scene* s : hub.runtime.Scenes().LoadedScenes())
      if (s->Name() == sceneName) found = s;
    return found;
  }

  void Advance(double seconds) {
    // Time moves in whole frames, so the clock may end slightly past the target. The microsecond
    // taken off keeps rounding in the summed frame times from costing an extra frame; zero seconds
    // runs none.
    double end = hub.runtime.GetClock().Time() + seconds - 1e-6;
    while (hub.runtime.GetClock().Time() < end) hub.runtime.Frame();
  }
  // Press and release fall in separate frames, so the UI sees one and then the other. On return
  // the tap has been handled, but a scene change it started may still be running.
  void Tap(const Engine::SceneObject& o) {
    Engine::Vector2 p = Engine::UI::WorldCenter(o);
    ui.PointerDown(p);
    hub.runtime.Frame();
    ui.PointerUp(p);
    hub.runtime.Frame();
  }

  // The path starts below the scene's first root: "Name/LocationTitle" is the child LocationTitle
  // of its child Name.
  static Engine::SceneObject& Find(Engine::Scene& scene, const std::string& path) {
    Engine::SceneObject* o = scene.Roots().front()->Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // An object without a text component yields a marker, so the comparison fails with a readable
  // message instead of a crash.
  static std::string TextOf(Engine::Scene& scene, const std::string& path) {
    auto* text = Find(scene, path).GetComponent<Engine::UI::Text>();
    return text ? text->GetText() : std::string("(no text)");
  }
  static UI::ScreenRoot& Screen(Engine::Scene& scene) { return *scene.Roots().front()->GetComponent<UI::ScreenRoot>(); }
  UI::TapReceiver::InteractionContext& Context(Engine::Scene& scene) {
    return scene.Container().Resolve<UI::TapReceiver::InteractionContext>();
  }
  // The form in which the recording audio notes a one-shot: the prefix, then the guid of the clip,
  // here the tap sound's.
  std::string Tapped() const { return "oneshot:" + hub.manifest.tap.AssetGUID(); }
  // The one-shot sounds played so far (the hub's music changes left out).
  std::vector<std::string> OneShots() const {
    // Searching backwards from position 0 can match nowhere but at the start, so this is a prefix
    // test. Order and repeats are kept, which lets tests count the taps heard.
    std::vector<std::string> out;
    for (const auto& r : hub.audio.requests)
      if (r.rfind("oneshot:", 0) == 0) out.push_back(r);
    return out;
  }
};

}  // namespace LocationTest
