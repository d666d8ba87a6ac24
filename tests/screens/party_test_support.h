/*
 * Builds a small game without a window and gives tests the means to drive it. A test passes
 * StartGame a callback that registers the real scenes it needs; StartGame then fills the world,
 * registers empty scenes for the remaining names, and binds the fixture's objects into the root
 * scene's container. From there the screens resolve the same world, inventory and sound recorder
 * that the test holds, so a test can change a loadout before opening a screen and read the results
 * back afterwards. Time moves only when a test runs frames, through Frame, Advance or Click.
 */
#pragma once
// A headless game for the party screen and the item pickers: a game root with the navigation
// hub, a small world (player, an ally, gear, cards and consumables), the player's inventory,
// and the overlay scenes registered as the game registers them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/services/engine_services.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "screens/framework/screen_root.h"
#include "screens/framework/tap_receiver.h"
#include "world/content/character_attribute_interpreter.h"
#include "world/inventory/player_inventory.h"
#include "world/navigation/world_controller.h"
#include "world/navigation_test_support.h"
#include "world/world_test_support.h"

namespace PartyTest {

using namespace Vardune;
using VarduneTest::Make;
using VarduneTest::Ref;
using WeaponRef = Weapon::AssetReference;
using ArmorRef = Armor::AssetReference;
using CardRef = RuneCard::AssetReference;
using ConsumableRef = Consumables::Consumable::AssetReference;
using AllyRef = Character::AssetReference;

inline std::string G(int n) { return VarduneTest::Guid(n); }

// Nothing saved: a new game's inventory.
class NoRestore : public SaveLoad::IInventoryRestorer {
 public:
  // Returning false reports that nothing was restored, so the loadouts start from the player's
  // default gear and cards.
  bool DeserializeWorldObject(PlayerInventory&) override { return false; }
  Inventory::Loadout DeserializedLoadout(int32_t index) override { return Inventory::Loadout(index); }
};

// The order of the members matters, because they are constructed from top to bottom and destroyed
// in reverse. The data folder must exist before the runtime that is given its path, and the
// runtime before the UI, the services, the configuration and the reloader. StartGame has to run
// before the helpers further down, since it creates the inventory and the root they dereference.
class PartyGame : public ::testing::Test {
 protected:
  // GUIDs of the world's records.
  const std::string sword = G(1), axe = G(2), staff = G(3), plate = G(4), cloak = G(5), strike = G(6), flame = G(7),
                    tide = G(8), bolt = G(9), special = G(10), special2 = G(11), potion = G(12), elixir = G(13),
                    brin = G(14), mira = G(15);

  VarduneTest::TempDataFolder data;
  Engine::Runtime runtime{VarduneTest::WithDataFolder(data.path)};
  Engine::UI::UiSystem& ui = Engine::UI::UiSystem::Install(runtime);
  Engine::EngineServices services{runtime};
  VarduneTest::FakeWorld world;
  VarduneTest::RecordingAudio audio;
  Audio::AudioManifest manifest;
  Conversations::PostBattleConversationQueue queue;
  Config::ConfigService config{runtime.GetAppInfo()};
  SaveLoad::GameReloader reloader{runtime.Scenes(), "GameRoot", config, runtime.GetAppInfo()};
  NoRestore restorer;
  PlayerInventory::Settings settings{3, 3, 3, 8, {}};
  // Owns the records; the world is only given references to them.
  std::vector<std::unique_ptr<Engine::DataAsset>> records;
  std::unique_ptr<PlayerCharacter> player;
  std::unique_ptr<PlayerInventory> inventory;
  Engine::Scene* root = nullptr;
  std::vector<std::string> loaded;
  // Declared after the list its handler appends to, so it is destroyed first.
  Engine::Subscription onLoaded;

  template <class T>
  T& Add(const std::string& guid, const VarduneTest::FieldValues& values, const std::string& name) {
    auto record = Make<T>(values, name);
    // The reference stays valid after the move below, because moving the unique_ptr hands over
    // ownership without relocating the record.
    T& ref = *record;
    world.Add(guid, ref);
    records.push_back(std::move(record));
    return ref;
  }

  // Player: might 2, arcane 3, ruse 3. Brin the ally: might 5, health 20. Gear and cards by name.
  void MakeWorld() {
    // The player names gear and cards by GUID before those records exist. They are added to the
    // world further down, and all of them must be there before StartGame creates the inventory.
    player = Make<PlayerCharacter>({{"_name", std::string("Ada")},
                                    {"_maxHealth", 30},
                                    {"_might", 2},
                                    {"_arcane", 3},
                                    {"_ruse", 3},
                                    {"_weapon", Ref{sword}},
                                    {"_armor", Ref{plate}},
                                    {"_defaultSpecialCard", Ref{special}},
                                    {"_cards", std::vector<Ref>{{strike}, {flame}, {tide}, {strike}, {bolt}}},
                                    {"_items", std::vector<Ref>{{potion}}}},
                                   "Player");
    world.player = player.get();
    Add<Character>(brin, {{"_name", std::string("Brin")}, {"_maxHealth", 20}, {"_might", 5}, {"_arcane", 1}, {"_ruse", 1}},
                   "Brin");
    Add<Character>(mira, {{"_name", std::string("Mira")}, {"_maxHealth", 15}, {"_might", 1}, {"_arcane", 2}, {"_ruse", 6}},
                   "Mira");
    Add<Weapon>(sword, {{"_displayName", std::string("Sword")}, {"_attribute", 0}, {"_threshold", 1}, {"_attack.physical", 4}},
                "Sword");
    Add<Weapon>(axe, {{"_displayName", std::string("Axe")}, {"_attribute", 0}, {"_threshold", 4}, {"_attack.physical", 7}},
                "Axe");
    Add<Weapon>(staff, {{"_displayName", std::string("Staff")}, {"_attribute", 3}, {"_threshold", 9}, {"_attack.fire", 5}},
                "Staff");
    Add<Armor>(plate,
               {{"_displayName", std::string("Plate")}, {"_attribute", 0}, {"_threshold", 1}, {"_defense.physical", 3},
                {"_defense.fire", 10}},
               "Plate");
    Add<Armor>(cloak, {{"_displayName", std::string("Cloak")}, {"_attribute", 2}, {"_threshold", 3}, {"_defense.ice", 5}},
               "Cloak");
    // The three numbers are the card's minimum might, arcane and ruse, in that order.
    auto card = [this](const std::string& guid, const std::string& name, int might, int arcane, int ruse, bool isSpecial) {
      Add<RuneCard>(guid,
                    {{"_displayName", name}, {"_minimumMight", might}, {"_minimumArcane", arcane}, {"_minimumRuse", ruse},
                     {"_isSpecialAbility", isSpecial}},
                    name);
    };
    card(strike, "Strike", 3, 1, 1, false);
    card(flame, "Flame", 1, 4, 1, false);
    card(tide, "Tide", 1, 1, 5, false);
    card(bolt, "Bolt", 2, 2, 1, false);
    card(special, "Rally", 1, 1, 1, true);
    // Surge, like the axe, staff, cloak and elixir, is not among the player's defaults, so it is
    // in the world without being equipped.
    card(special2, "Surge", 2, 1, 1, true);
    Add<Consumables::Consumable>(potion, {{"_displayName", std::string("Potion")}}, "Potion");
    Add<Consumables::Consumable>(elixir, {{"_displayName", std::string("Elixir")}}, "Elixir");
  }

  // Registers the scenes under test (and empty ones for the rest), then the game root.
  void StartGame(const std::function<void(Engine::Runtime&, const GameState::SceneDirectory&)>& registerScenes) {
    // A fixed 0.05 seconds per frame makes animation timing independent of the machine: half a
    // second is ten frames.
    runtime.GetClock().SetManualStep(0.05f);
    MakeWorld();
    // Each clip gets its own digit, so a recorded request shows which sound was played.
    manifest.tap = ScreensClip('1');
    manifest.cancel = ScreensClip('2');
    manifest.slideIn = ScreensClip('3');
    manifest.slideOut = ScreensClip('4');
    manifest.confirm = ScreensClip('5');
    GameState::SceneDirectory scenes = VarduneTest::TestScenes();
    // The test's scenes come first, so the loop below finds them registered and adds empty
    // builders only for the other names.
    registerScenes(runtime, scenes);
    for (const std::string* name : {&scenes.locationScene, &scenes.overlandScene, &scenes.partyScene,
                                    &scenes.runePickerScene, &scenes.specialPickerScene, &scenes.consumablePickerScene,
                                    &scenes.weaponPickerScene, &scenes.armorPickerScene, &scenes.allyPickerScene})
      if (!runtime.Scenes().IsRegistered(*name)) runtime.Scenes().Register(*name, [](Engine::Scene&) {});
    onLoaded = runtime.Scenes().SceneLoaded.Subscribe([this](Engine::Scene& s) { loaded.push_back(s.Name()); });

    // Needs the finished player and world, so it comes after MakeWorld.
    inventory = std::make_unique<PlayerInventory>(*player, restorer, settings, world, nullptr);
    root = &runtime.Scenes().CreateScene("GameRoot", Engine::LoadSceneMode::SINGLE);
    Engine::DiContainer& c = root->Container();
    using VarduneTest::Borrow;
    c.Bind<UI::ScreenRoot::Stack>().AsSingle();
    // The directory is a local variable here, so the container receives its own copy. The objects
    // bound through Borrow are members of the fixture.
    c.Bind<GameState::SceneDirectory>().FromInstance(std::make_shared<GameState::SceneDirectory>(scenes));
    c.Bind<IWorld>().FromInstance(Borrow<IWorld>(world));
    c.Bind<Audio::IAudioManager>().FromInstance(Borrow<Audio::IAudioManager>(audio));
    c.Bind<Audio::AudioManifest>().FromInstance(Borrow(manifest));
    c.Bind<SaveLoad::GameReloader>().FromInstance(Borrow(reloader));
    c.Bind<Conversations::PostBattleConversationQueue>().FromInstance(Borrow(queue));
    c.Bind<WorldController>().AsSingle();
    // The very object LoadoutAt edits, which is why a test's changes show up on the screen.
    c.Bind<PlayerInventory>().FromInstance(Borrow(*inventory));
    c.Bind<PlayerInventory::Settings>().FromInstance(std::make_shared<PlayerInventory::Settings>(settings));
    c.Bind<CharacterAttributeInterpreter>().AsSingle();
  }

  static Audio::AudioClipReference ScreensClip(char digit) { return Audio::AudioClipReference(std::string(32, digit)); }
  static std::string OneShot(char digit) { return "oneshot:" + std::string(32, digit); }
  std::vector<std::string> OneShots() const {
    // Keeps the order of the requests and drops those that do not start with the one-shot prefix.
    std::vector<std::string> out;
    for (const auto& r : audio.requests)
      if (r.rfind("oneshot:", 0) == 0) out.push_back(r);
    return out;
  }

  WorldController& Hub() { return root->Container().Resolve<WorldController>(); }
  Inventory::Loadout& LoadoutAt(int i) { return *inventory->GetLoadout(i); }
  // Gives null while nothing of that type is bound, so a test can check that a record was left.
  template <class T>
  T* Bound() { return root->Container().TryResolve<T>(); }
  Engine::Scene* Find(const std::string& name) { return runtime.Scenes().FindLoaded(name); }
  std::string LastLoaded() const { return loaded.empty() ? std::string() : loaded.back(); }

  void Frame(int n = 1) { runtime.RunFrames(n); }
  // Frames until the clock has moved on by about seconds.
  void Advance(double seconds) {
    // The small margin absorbs rounding: without it, a clock that lands just short of the end
    // would run one extra frame.
    double end = runtime.GetClock().Time() + seconds - 1e-6;
    while (runtime.GetClock().Time() < end) runtime.Frame();
  }
  // A press and release on the object's centre, after laying the screen out.
  void Click(const Engine::SceneObject& o) {
    // The object's centre is only right once pending layout changes are applied.
    ui.LayoutNow();
    Engine::Vector2 p = Engine::UI::WorldCenter(o);
    ui.PointerDown(p);
    // Press and release fall in separate frames, so one click moves the clock on by two steps, 0.1
    // seconds.
    Frame();
    ui.PointerUp(p);
    Frame();
  }
  static std::string TextOf(const Engine::SceneObject* o) {
    auto* t = o ? o->GetComponent<Engine::UI::Text>() : nullptr;
    // A missing object or component reads differently from an empty text, so a wrong path cannot
    // pass for an empty label.
    return t ? t->GetText() : "<no text>";
  }
  UI::TapReceiver::InteractionContext& ContextOf(Engine::Scene& scene) {
    // Resolved through the given scene's container, so a test asks about the lock of that
    // particular screen.
    return scene.Container().Resolve<UI::TapReceiver::InteractionContext>();
  }
};

}  // namespace PartyTest
