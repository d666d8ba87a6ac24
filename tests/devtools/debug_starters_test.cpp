/*
 * Tests the debug grid of overland locations and the debug battle starter against a small registry
 * whose loaded flag the test controls. AddLocation builds a location from JSON fields and enters
 * it in both the registry's lookup table and its ordered list. The grid is a component and the
 * starter runs its routine on a host object, so both move on only when the runtime runs frames.
 */
#include "devtools/starters/debug_starters.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/data/json_reader.h"
#include "engine/ui/text.h"
#include "world/state/state_variable.h"

using Vardune::Location;
using Vardune::Tests::DebugBattleStarter;
using Vardune::World::Overland::Debug::DebugOverlandGrid;
using Vardune::World::Overland::Debug::DebugOverlandLocationButton;

namespace {

// A registry that says when it has loaded and lists its locations in load order.
class ListedWorld : public Vardune::IWorld {
 public:
  bool loaded = false;
  std::vector<Location::AssetReference> locations;
  // The pointers are not owned; the fixture's list of locations keeps the objects alive.
  std::map<std::string, Engine::DataAsset*> objects;
  Vardune::GameState::IStateProvider* state = nullptr;

  bool IsLoaded() const override { return loaded; }
  Vardune::PlayerCharacter* GetPlayerCharacter() override { return nullptr; }
  bool CheckGuidIsValid(const std::string& guid) const override { return objects.count(guid) != 0; }
  // A GUID that was not added gives null, and the flag makes no difference here.
  Engine::DataAsset* GetWorldObject(const Engine::AssetReference& r, bool) override {
    auto it = objects.find(r.AssetGUID());
    return it == objects.end() ? nullptr : it->second;
  }
  // The caller gets an untyped pointer and has to cast it back to a vector of location references,
  // the only type answered; any other type gives null.
  const void* GetAllReferencesOfType(std::type_index type) const override {
    return type == std::type_index(typeid(Location::AssetReference)) ? &locations : nullptr;
  }
  Vardune::GameState::IStateProvider* GetStateProvider() override { return state; }
  using Vardune::IWorld::GetWorldObject;
};

// Pads the number with zeros to 32 characters: 12 becomes thirty zeros and "12". Different numbers
// give different GUIDs.
std::string Guid(int n) {
  std::string digits = std::to_string(n);
  return std::string(32 - digits.size(), '0') + digits;
}

// Reads the fields with the game's own JSON reader, so a mistake in a test's fields fails through
// the problem list. OnEnable is called by hand, and only after the fields have been filled in.
std::unique_ptr<Location> MakeLocation(const std::string& name, nlohmann::json fields) {
  auto location = std::make_unique<Location>();
  std::vector<Engine::Data::ContentProblem> problems;
  Engine::Data::ReadContext context{"test", &problems, nullptr};
  fields["_displayName"] = name;
  Engine::Data::ReadFields(fields, *location, "", context);
  EXPECT_TRUE(problems.empty());
  location->OnEnable();
  return location;
}

}  // namespace

class DebugStartersTest : public ::testing::Test {
 protected:
  Engine::Runtime runtime;
  ListedWorld world;
  // The value 1 makes a plain lock on this variable closed and an inverse lock open. The directory
  // below stores its address, so the variable is declared first.
  Vardune::GameState::StateVariable lockedVariable{"Locked", 1};
  Vardune::GameState::GlobalStateDirectory state{{&lockedVariable}};
  std::vector<std::unique_ptr<Location>> owned;

  void AddLocation(int n, const std::string& name, nlohmann::json fields = nlohmann::json::object()) {
    // The pointer taken from the new entry stays valid as the vector grows, since only the
    // unique_ptr moves and not the location.
    owned.push_back(MakeLocation(name, std::move(fields)));
    world.objects[Guid(n)] = owned.back().get();
    world.locations.emplace_back(Guid(n));
  }
};

TEST_F(DebugStartersTest, TheGridWaitsForTheWorldAndListsOnlyReachableTopLevelPlaces) {
  // The locks below name a state variable, so the registry needs a state provider before the grid
  // looks at them.
  world.state = &state;
  AddLocation(1, "Market");  // listed before its parent: still a sub-location
  AddLocation(2, "Harbour", {{"_subLocations", {Guid(1)}}});
  AddLocation(3, "Cliffs", {{"_lockVariable", {{"id", "Locked"}}}});
  AddLocation(4, "Cove", {{"_lockVariable", {{"id", "Locked"}}}, {"_inverseLock", true}});
  AddLocation(5, "Shore");

  Engine::Scene& scene = runtime.Scenes().CreateScene("Grid");
  scene.Container().Bind<Vardune::IWorld>().FromInstance(std::shared_ptr<Vardune::IWorld>(&world, [](auto*) {}));
  Engine::SceneObject& root = scene.CreateRoot("Grid");
  auto& grid = scene.Container().InstantiateComponent<DebugOverlandGrid>(root);
  // Each button carries its text on the same object, where the check further down reads it. The
  // template is set before the first frame, so the grid has it when it begins to list.
  grid._buttonTemplate = Engine::Prefab{"Button", [](Engine::SceneObject& o) {
                                          auto& button = o.AddComponent<DebugOverlandLocationButton>();
                                          button._text = &o.AddComponent<Engine::UI::Text>();
                                        }};
  runtime.Frame();
  EXPECT_EQ(root.ChildCount(), 0u) << "nothing is listed before the registry has loaded";

  world.loaded = true;
  runtime.RunFrames(2);
  std::vector<std::string> shown;
  for (size_t i = 0; i < root.ChildCount(); ++i)
    shown.push_back(root.Child(i).GetComponent<Engine::UI::Text>()->GetText());
  // Market drops out as a sub-location of Harbour and Cliffs because of its lock. Cove has the
  // same lock inverted and stays, and the rest keep the order in which they were added.
  EXPECT_EQ(shown, (std::vector<std::string>{"Harbour", "Cove", "Shore"}));
}

TEST_F(DebugStartersTest, TheBattleStarterLoadsTheBattleInItsFirstStepWhenTheWorldIsAlreadyLoaded) {
  Engine::LogCapture log;
  runtime.Scenes().Register("Battle", [](Engine::Scene&) {});
  Engine::Scene& test = runtime.Scenes().CreateScene("DebugBattle");
  // A few frames pass first so that the frame counter is no longer at its start; a logged default
  // of 0 would then be noticed.
  runtime.RunFrames(3);

  world.loaded = true;
  Vardune::GameState::SceneDirectory directory;
  directory.battleScene = "Battle";
  auto& host = test.CreateRoot("Host").AddComponent<Vardune::Utilties::RoutineHost>();
  int64_t frame = runtime.GetClock().FrameCount();
  // With the world already loaded, the message and the request for the scene come from the
  // constructor itself, before another frame runs. The next frame carries out the load.
  DebugBattleStarter::StartBattleWhenLoaded start(world, directory, host, runtime.Scenes(), runtime.GetClock());
  EXPECT_TRUE(log.Contains("Finished Loading after " + std::to_string(frame) + " frames")) << "the current frame";
  EXPECT_TRUE(runtime.Scenes().HasPendingLoads()) << "the load starts in the routine's first step";
  runtime.Frame();
  EXPECT_NE(runtime.Scenes().FindLoaded("Battle"), nullptr);
}
