// Starting a game: the world installer's bindings, the choice between a new and a saved game,
// and what the new-game and loaded-game starters ask of the hub.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/fake_asset_loader.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "navigation_test_support.h"
#include "world/installers/saved_object_adapters.h"
#include "world/installers/world_installer.h"
#include "world/save/auto_save.h"
#include "world/save/type_string_converters.h"
#include "world/navigation/game_starter.h"
#include "world/registry/debug_world.h"

namespace {

using namespace Vardune;
using GameState::Initialization::GameStarter;
using GameState::Initialization::StartLoadedGame;
using GameState::Initialization::StartNewGame;
using VarduneTest::Borrow;
using VarduneTest::Guid;
using VarduneTest::HubWorld;
using VarduneTest::Make;
using VarduneTest::Ref;
using World::Overland::MapObject;

// Saves go into "Saves" below the data folder, which the test below passes to the runtime as its
// persistent data path, so that a bare file name is enough to find them.
struct TempFolder : VarduneTest::TempDataFolder {
  void WriteSave(const std::string& name, const std::string& text) const {
    Engine::Files::WriteFileAtomically(Engine::Files::Join(Engine::Files::Join(path, "Saves"), name), text);
  }
};

// Each case builds its own runtime and container, lets the starter install its bindings and then
// asks the container which ones are there. Just one of the two starters may be bound, and a
// document must be bound exactly when the game is a loaded one.
TEST(GameStarter, ChoosesBetweenASavedAndANewGame) {
  TempFolder data;
  data.WriteSave("good.vdn", "[Player]\nName=Ann\n");
  data.WriteSave("broken.vdn", "no section here\n");
  struct Case {
    const char* name;
    bool documentHandedIn;
    std::string saveToLoad;
    bool loaded;
    // Only a save that is there and cannot be read calls for the error. A missing file, a refused
    // name and a blank name lead to a new game without that message.
    bool error;
  };
  // The path "../Saves/good.vdn" leads back to the readable file written above, so its row can
  // only pass if the name itself is refused. The two spaces in the last row show that a blank name
  // counts as none.
  const Case cases[] = {
      {"a save handed in by a menu", true, "", true, false},
      {"an editor-set save that reads", false, "good.vdn", true, false},
      {"an editor-set save that does not read", false, "broken.vdn", false, true},
      {"an editor-set save that is missing", false, "gone.vdn", false, false},
      {"a name reaching outside the saves folder", false, "../Saves/good.vdn", false, false},
      {"no save at all", false, "  ", false, false},
  };
  for (const Case& c : cases) {
    Engine::Runtime::Options options;
    options.appInfo.persistentDataPath = data.path;
    Engine::Runtime runtime(options);
    Engine::DiContainer root("game root", &runtime.ProjectContext());
    // The document has to be in the container before InstallBindings runs, since the choice is
    // made there. It is empty and no file name is set in that row, so being bound is enough to
    // select the loaded game.
    if (c.documentHandedIn) root.Bind<Engine::Config::Document>().FromInstance(std::make_shared<Engine::Config::Document>());
    GameStarter starter;
    starter._saveToLoad.fileName = c.saveToLoad;
    Engine::LogCapture log;
    starter.InstallBindings(root);
    EXPECT_EQ(root.HasBinding<StartLoadedGame>(), c.loaded) << c.name;
    EXPECT_EQ(root.HasBinding<StartNewGame>(), !c.loaded) << c.name;
    // In the first row this is the test's own document; in the second the starter must have bound
    // the one it read from the file.
    EXPECT_EQ(root.HasBinding<Engine::Config::Document>(), c.loaded) << c.name;
    EXPECT_EQ(log.Contains("Unable to load game, starting a new game."), c.error) << c.name;
  }
}

// The two rounds differ only in whether StartArgs is bound, which makes it an optional dependency:
// without it the player keeps the template's name and icon 800, with it they become "Ann" and icon
// 801. The location and the conversation must come out the same both times.
TEST(StartNewGame, NamesThePlayerOnlyWithStartArgumentsThenOpensTheIntro) {
  for (bool withArgs : {false, true}) {
    HubWorld game;
    auto player = Make<PlayerCharacter>({{"_name", std::string("Template")}, {"_iconAsset", Ref(Guid(800))}});
    game.world.player = player.get();
    auto& c = game.Container();
    if (withArgs)
      c.Bind<StartNewGame::StartArgs>().FromInstance(
          std::make_shared<StartNewGame::StartArgs>(StartNewGame::StartArgs{"Ann", AtlasedSpriteReference(Guid(801))}));
    c.Bind<StartNewGame>()
        .ToWithArguments<StartNewGame>(ConversationReference(Guid(700)), Location::AssetReference(Guid(1)),
                                       Character::AssetReference(Guid(60)))
        .AsSingle();
    // Resolving builds the starter, and no method is called on it afterwards. The name, icon and
    // map location are checked before Settle, so they must be set during construction; the
    // conversation is only checked once pending work has run.
    c.Resolve<StartNewGame>();
    EXPECT_EQ(player->Name(), withArgs ? "Ann" : "Template");
    EXPECT_EQ(player->IconAsset().AssetGUID(), withArgs ? Guid(801) : Guid(800));
    EXPECT_EQ(game.Hub().GetMapLocation().AssetGUID(), Guid(1));
    game.Settle();
    auto* params = game.Bound<Conversations::ConversationStartParams>();
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->conversation.AssetGUID(), Guid(700));
    EXPECT_EQ(params->conversant.AssetGUID(), Guid(60));
    EXPECT_FALSE(params->delayBeforeStarting);
    EXPECT_EQ(game.LastLoaded(), "Conversation");
  }
}

// A save's answers about where the player was; records the restore order.
class FakeSerializer : public VarduneTest::StubSerializer {
 public:
  std::optional<MapObject::AssetReference> place, parent;
  bool inOverland = false;
  std::vector<std::string> restored;
  std::vector<std::string> problems;
  void NoteReadProblem(std::string problem) override { problems.push_back(std::move(problem)); }
  const std::vector<std::string>& ReadProblems() const override { return problems; }
  // Declaring these four overloads hides the base class's others of the same name, so the
  // using-declaration below brings them back into view.
  bool DeserializeWorldObject(SaveLoad::ISavedAudio*) override { return Note("audio"); }
  bool DeserializeWorldObject(SaveLoad::ISavedExplorationCooldown*) override { return Note("cooldown"); }
  bool DeserializeWorldObject(SaveLoad::ISavedBattleReportCache*) override { return Note("report"); }
  bool DeserializeWorldObject(SaveLoad::ISavedConversationQueue*) override { return Note("queue"); }
  using VarduneTest::StubSerializer::DeserializeWorldObject;
  SaveLoad::SavePointLocation GetSavePointLocation() override { return {place, parent}; }
  bool GetWasInOverland() override { return inOverland; }

 private:
  bool Note(const char* what) {
    restored.push_back(what);
    return false;
  }
};

// Each case lands where a player can go on: the saved place when it still resolves, else the
// nearest saved place that does, else the episode's start location (here the harbour).
TEST(StartLoadedGame, ReopensTheSavedPlaceOrTheNearestThatResolves) {
  auto harbour = Make<Location>({}, "Harbour");
  auto market = Make<Location>({{"_forcedConversation", Ref(Guid(700))}}, "Market");
  auto road = Make<World::Overland::Road>({}, "Road");
  // One named node is enough for both road rows: "Ford" resolves to it, while "Weir" names a node
  // that the road lacks although the road itself is found.
  road->nodes.resize(1);
  road->nodes[0].SetName("Ford");
  auto gate = Make<World::Overland::Portal>({}, "Gate");
  auto quay = Make<Location>({}, "Quay");
  // The market, GUID 2, is not listed here. It can be opened inside the harbour, but it is no
  // place to stand on the map, which the last row relies on.
  auto map = Make<World::Overland::Map>(
      {{"locations", std::vector<Ref>{Ref(Guid(1)), Ref(Guid(5))}}, {"roads", std::vector<Ref>{Ref(Guid(3))}},
       {"portals", std::vector<Ref>{Ref(Guid(4))}}},
      "Map");
  harbour->SetOwnReference(Location::AssetReference(Guid(1)));
  market->SetOwnReference(Location::AssetReference(Guid(2)));
  struct Case {
    const char* name;
    bool inOverland;
    std::optional<MapObject::AssetReference> place, parent;
    const char* scene;
    Location* location;
    Location* parentLocation;
    // The runtime key is the bare GUID, followed by the node's name in brackets for a part of an
    // object, as in the road row's "[Ford]".
    std::string mapLocation;
    // True for the rows where the saved place cannot be used as it stands: the starter must then
    // note a read problem as well as choose another place.
    bool repaired;
  };
  using P = MapObject::AssetReference;
  // GUIDs 98 and 99 are never added to the world. So place 99 with parent 5 falls back one step,
  // to the quay's spot on the map, while place 2 with parent 98 has no usable parent and ends at
  // the start location, GUID 1.
  const Case cases[] = {
      {"inside a location", false, P(Guid(1)), {}, "Location", harbour.get(), nullptr, Guid(1), false},
      {"inside a sub-location", false, P(Guid(2)), P(Guid(1)), "Location", market.get(), harbour.get(), Guid(1), false},
      {"on the map at a location", true, P(Guid(1)), {}, "Overland", nullptr, nullptr, Guid(1), false},
      {"on the map at a road node", true, P(Guid(3), "Ford"), {}, "Overland", nullptr, nullptr, Guid(3) + "[Ford]", false},
      {"on the map at a portal", true, P(Guid(4)), {}, "Overland", nullptr, nullptr, Guid(4), false},
      {"no saved place", false, std::nullopt, std::nullopt, "Overland", nullptr, nullptr, Guid(1), true},
      {"a sub-location whose parent is gone", false, P(Guid(2)), P(Guid(98)), "Overland", nullptr, nullptr, Guid(1), true},
      {"a location that is gone, inside one that is not", false, P(Guid(99)), P(Guid(5)), "Overland", nullptr, nullptr,
       Guid(5), true},
      {"a location that is gone", false, P(Guid(99)), {}, "Overland", nullptr, nullptr, Guid(1), true},
      {"a map place that is gone", true, P(Guid(99)), {}, "Overland", nullptr, nullptr, Guid(1), true},
      {"a road node that is gone", true, P(Guid(3), "Weir"), {}, "Overland", nullptr, nullptr, Guid(1), true},
      {"a place on no map", true, P(Guid(2)), {}, "Overland", nullptr, nullptr, Guid(1), true},
  };
  for (const Case& c : cases) {
    HubWorld game;
    game.world.Add(Guid(1), *harbour);
    game.world.Add(Guid(2), *market);
    game.world.Add(Guid(3), *road);
    game.world.Add(Guid(4), *gate);
    game.world.Add(Guid(5), *quay);
    game.world.Add(Guid(9), *map);
    game.world.maps = {World::Overland::Map::AssetReference(Guid(9))};
    game.world.loaded = false;  // the place is decided once the content is there
    FakeSerializer serializer;
    serializer.inOverland = c.inOverland;
    serializer.place = c.place;
    serializer.parent = c.parent;
    auto& root = game.Container();
    World::Exploration::ExplorationCooldown::Settings settings;
    root.Bind<World::Exploration::ExplorationCooldown::Settings>().FromInstance(Borrow(settings));
    root.Bind<World::Exploration::ExplorationCooldown>().AsSingle();
    root.Bind<Battles::BattleReportCache>().AsSingle();
    root.Bind<SaveLoad::ISavedBattleReportCache>().To<Installer::SavedBattleReportCache>().AsSingle();
    root.Bind<SaveLoad::ISavedConversationQueue>().To<Installer::SavedConversationQueue>().AsSingle();
    root.Bind<SaveLoad::IWorldSerializer>().FromInstance(Borrow<SaveLoad::IWorldSerializer>(serializer));
    root.Bind<StartLoadedGame>().ToWithArguments<StartLoadedGame>(Location::AssetReference(Guid(1))).AsSingle();
    root.Resolve<StartLoadedGame>();
    // With the content not loaded yet, settling must not open a scene. The count is taken after
    // the starter exists, so only scenes opened from then on matter; the flag is then set and the
    // second Settle does the real work.
    size_t before = game.loaded.size();
    game.Settle();
    EXPECT_EQ(game.loaded.size(), before) << c.name;
    game.world.loaded = true;
    game.Settle();
    EXPECT_EQ(serializer.restored, (std::vector<std::string>{"audio", "cooldown", "report", "queue"})) << c.name;
    EXPECT_EQ(game.LastLoaded(), c.scene) << c.name;  // the forced conversation is skipped
    EXPECT_EQ(game.Hub().GetMapLocation().RuntimeKey(), c.mapLocation) << c.name;
    // In the rows that end on the map the args may be absent or hold null pointers; both count as
    // no location.
    auto* args = game.Bound<Locations::LocationDisplayArgs>();
    EXPECT_EQ(args ? args->location : nullptr, c.location) << c.name;
    EXPECT_EQ(args ? args->parentLocation : nullptr, c.parentLocation) << c.name;
    EXPECT_EQ(!serializer.problems.empty(), c.repaired) << c.name;
  }
}

TEST(WorldInstaller, BindsAGameRootThatStartsAndLoadsTheWorld) {
  VarduneTest::TempDataFolder data;
  Engine::Runtime runtime(VarduneTest::WithDataFolder(data.path));
  Engine::FakeAssetLoader loader;
  VarduneTest::RecordingAudio audio;
  Audio::AudioManifest manifest;
  auto& project = runtime.ProjectContext();
  // The game root finds these services through its parent, the project context. They are locals of
  // the test, so the loader and the audio can still be examined after the root is gone.
  project.Bind<Engine::IAssetLoader>().FromInstance(Borrow<Engine::IAssetLoader>(loader));
  project.Bind<Audio::IAudioManager>().FromInstance(Borrow<Audio::IAudioManager>(audio));
  project.Bind<Audio::AudioManifest>().FromInstance(Borrow(manifest));
  project.Bind<SaveLoad::ISavedAudio>().FromInstance(Borrow<SaveLoad::ISavedAudio>(audio));
  project.Bind<GameState::SceneDirectory>().FromInstance(std::make_shared<GameState::SceneDirectory>(VarduneTest::TestScenes()));
  Config::ConfigServiceInstaller::InstallBindings(project);
  SaveLoad::Converters::TypeStringConverterInstaller::InstallBindings(project);
  // The episode lists one weapon, and the single weapon reference expected below comes from that
  // list. The installer is given only the episode, so the weapon must be reached through it.
  loader.Add(Engine::AssetReference(Guid(1)), Make<Episode>({{"weapons", std::vector<Ref>{Ref(Guid(10))}}}));
  loader.Add(Engine::AssetReference(Guid(10)), Make<Weapon>({}));

  Installer::WorldInstaller installer;
  installer._testContent = Episode::AssetReference(Guid(1));
  installer._episodes = {Episode::AssetReference(Guid(1))};
  installer.defaultStateVariable = {{"Opened", 3}, {"Zero", 0}};
  auto player = Make<PlayerCharacter>({{"_name", std::string("Template")}});
  {
    Engine::DiContainer root("game root", &project);
    installer.BindWithPlayerCharacter(*player, root);
    Inventory::Installers::InventorySystemInstaller inventory;
    inventory._playerInventorySettings.numLoadouts = 2;
    inventory.InstallBindings(root);
    EXPECT_FALSE(root.HasBinding<SaveLoad::AutoSave>());  // no file name: no auto-save
    root.Start();
    IWorld& world = root.Resolve<IWorld>();
    EXPECT_TRUE(world.IsLoaded());
    EXPECT_EQ(world.GetAllReferencesOfType<Weapon::AssetReference>()->size(), 1u);
    PlayerCharacter& bound = root.Resolve<PlayerCharacter>();
    EXPECT_EQ(&bound, world.GetPlayerCharacter());
    EXPECT_NE(&bound, player.get());  // a copy of the template
    auto& state = root.Resolve<GameState::GlobalStateDirectory>();
    ASSERT_EQ(state.Variables().size(), 1u);  // the zero default is not bound and still reads 0
    EXPECT_EQ(state.GetStateVariable("Opened").value, 3);
    EXPECT_EQ(state.GetStateVariable("Zero").value, 0);
    // Two resolves must give two objects, so that one asker's transient variables do not show up
    // in another's.
    EXPECT_NE(&root.Resolve<GameState::TransientStateDirectory>(), &root.Resolve<GameState::TransientStateDirectory>());
    // Both locks are set so that Dispose has something to undo; the audio object belongs to the
    // test and lives on after the root.
    audio.SetBackgroundMusicIsLocked(true);
    audio.SetAmbientTrackIsLocked(true);
    root.Dispose();
  }
  EXPECT_FALSE(audio.BackgroundMusicIsLocked());  // the game's locks end with it
  EXPECT_FALSE(audio.AmbientTrackIsLocked());
  // Zero open handles means the assets loaded for the episode were given back when the root ended.
  EXPECT_EQ(loader.OpenHandleCount(), 0);
}

}  // namespace
