// The world registry: load order, private copies, shared content loaded once, failed loads,
// typed lookups and what disposal gives back.
#include <gtest/gtest.h>

#include "engine/assets/fake_asset_loader.h"
#include "world/registry/debug_world.h"
#include "navigation_test_support.h"

namespace {

using namespace Vardune;
using Engine::FakeAssetLoader;
using VarduneTest::Guid;
using VarduneTest::Make;
using VarduneTest::Ref;
using World::Overland::MapObject;
using World::Overland::Road;

// Records what the registry asks it to restore, in order.
class RecordingSerializer : public VarduneTest::StubSerializer {
 public:
  std::vector<std::string> restored;
  bool DeserializeWorldObject(Engine::DataAsset* object) override {
    restored.push_back(dynamic_cast<PlayerCharacter*>(object) ? "player" : object->Name());
    return false;
  }
  bool DeserializeWorldObject(GameState::GlobalStateDirectory*) override {
    restored.push_back("state");
    return false;
  }
  using VarduneTest::StubSerializer::DeserializeWorldObject;
};

struct RegistryFixture : ::testing::Test {
  FakeAssetLoader loader;
  RecordingSerializer serializer;
  GameState::GlobalStateDirectory state{{}};
  PlayerCharacterCopy player{std::make_unique<PlayerCharacter>()};
  std::vector<std::unique_ptr<Episode::AssetReference>> refs;

  void AddEpisode(int n, const VarduneTest::FieldValues& values) {
    loader.Add(Engine::AssetReference(Guid(n)), Make<Episode>(values, "Episode" + std::to_string(n)));
  }
  template <class T>
  void AddAsset(int n, const VarduneTest::FieldValues& values = {}) {
    loader.Add(Engine::AssetReference(Guid(n)), Make<T>(values, "A" + std::to_string(n)));
  }
  std::unique_ptr<DebugWorld> Build(std::vector<int> episodes, std::vector<Episode*> direct = {}) {
    std::vector<Episode::AssetReference*> list;
    for (int n : episodes) {
      refs.push_back(std::make_unique<Episode::AssetReference>(Guid(n)));
      list.push_back(refs.back().get());
    }
    return std::make_unique<DebugWorld>(direct, list, player, state, serializer, loader);
  }
};

TEST_F(RegistryFixture, LoadsSharedContentOnceInCompletionOrderAndWaitsForEveryLoad) {
  loader.SetDefaultMode(FakeAssetLoader::Mode::LATER);
  AddEpisode(1, {{"weapons", std::vector<Ref>{Ref(Guid(10))}}, {"locations", std::vector<Ref>{Ref(Guid(20))}}});
  AddEpisode(2, {{"weapons", std::vector<Ref>{Ref(Guid(11)), Ref(Guid(10))}}, {"roads", std::vector<Ref>{Ref(Guid(30))}}});
  AddAsset<Weapon>(10);
  AddAsset<Weapon>(11);
  AddAsset<Location>(20);
  AddAsset<Road>(30);

  // Episode 1 is named twice (as test content and among the episodes): it loads once.
  auto world = Build({1, 1, 2});
  EXPECT_FALSE(world->IsLoaded());
  EXPECT_EQ(loader.Loads(), (std::vector<std::string>{Guid(1), Guid(2)}));
  loader.ProcessCompletions();  // episodes arrive; their content is asked for
  EXPECT_FALSE(world->IsLoaded());
  loader.ProcessCompletions();
  EXPECT_TRUE(world->IsLoaded());
  EXPECT_EQ(loader.Loads().size(), 6u);  // two episodes and four objects, the shared weapon once

  auto* weapons = world->GetAllReferencesOfType<Weapon::AssetReference>();
  ASSERT_NE(weapons, nullptr);
  ASSERT_EQ(weapons->size(), 2u);
  EXPECT_EQ((*weapons)[0].AssetGUID(), Guid(10));
  EXPECT_EQ((*weapons)[1].AssetGUID(), Guid(11));
  EXPECT_EQ(world->Episodes().size(), 2u);
  // Restores: global state, then the player, both during construction; then objects by kind
  // (locations before weapons, roads before weapons) as they arrive.
  EXPECT_EQ(serializer.restored, (std::vector<std::string>{"state", "player", "A20", "A10", "A30", "A11"}));
}

TEST_F(RegistryFixture, CopiesStatefulKindsAndSetsOwnReferences) {
  AddEpisode(1, {{"locations", std::vector<Ref>{Ref(Guid(20))}}, {"roads", std::vector<Ref>{Ref(Guid(30))}}});
  AddAsset<Location>(20, {{"_charactersAtStart", std::vector<Ref>{Ref(Guid(40))}}});
  AddAsset<Road>(30);
  auto world = Build({1});
  ASSERT_TRUE(world->IsLoaded());

  auto* location = world->GetWorldObject<Location>(Location::AssetReference(Guid(20)), false);
  ASSERT_NE(location, nullptr);
  Engine::AssetHandle<Location> asset = loader.LoadAssetAsync<Location>(Engine::AssetReference(Guid(20)));
  EXPECT_NE(location, asset.Result());  // the private copy
  location->SetCharacters({});
  EXPECT_EQ(asset.Result()->Characters().size(), 1u);  // the loaded asset is untouched
  EXPECT_EQ(location->OwnReference().AssetGUID(), Guid(20));
  asset.Release();

  Engine::AssetHandle<Road> road = loader.LoadAssetAsync<Road>(Engine::AssetReference(Guid(30)));
  EXPECT_EQ(world->GetWorldObject<Road>(Road::AssetReference(Guid(30), "ford"), false), road.Result());
  road.Release();
}

TEST_F(RegistryFixture, LoadedRuneCardsPlayAtSpeedOneAtLeast) {
  AddEpisode(1, {{"runeCards", std::vector<Ref>{Ref(Guid(50)), Ref(Guid(51)), Ref(Guid(52))}}});
  AddAsset<RuneCard>(50, {{"_speed", 0}});
  AddAsset<RuneCard>(51, {{"_speed", -4}});
  AddAsset<RuneCard>(52, {{"_speed", 3}});
  auto world = Build({1});
  ASSERT_TRUE(world->IsLoaded());
  for (auto [n, speed] : {std::pair{50, 1}, {51, 1}, {52, 3}}) {
    auto* card = world->GetWorldObject<RuneCard>(RuneCard::AssetReference(Guid(n)), false);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Speed(), speed) << n;
  }
}

TEST_F(RegistryFixture, TypedLookupsAndMissingObjects) {
  AddEpisode(1, {{"locations", std::vector<Ref>{Ref(Guid(20))}}, {"roads", std::vector<Ref>{Ref(Guid(30))}}});
  AddAsset<Location>(20);
  AddAsset<Road>(30);
  auto world = Build({1});

  EXPECT_EQ(world->GetWorldObject<Location>(Road::AssetReference(Guid(30)), true), nullptr);
  EXPECT_NE(world->GetWorldObject<MapObject>(Location::AssetReference(Guid(20)), false), nullptr);
  EXPECT_EQ(world->GetAllReferencesOfType<MapObject::AssetReference>(), nullptr);
  EXPECT_EQ(world->GetWorldObject(Engine::AssetReference(Guid(99)), true), nullptr);
  EXPECT_EQ(world->GetWorldObject(Engine::AssetReference(), true), nullptr);
  EXPECT_TRUE(world->CheckGuidIsValid(Guid(20)));
  EXPECT_FALSE(world->CheckGuidIsValid(Guid(1)));  // episodes are never registered
}

TEST_F(RegistryFixture, FailedLoadsLeaveTheObjectMissingAndAreGivenBack) {
  AddEpisode(1, {{"weapons", std::vector<Ref>{Ref(Guid(10)), Ref(Guid(11))}}});
  AddEpisode(2, {{"weapons", std::vector<Ref>{Ref(Guid(11))}}});
  AddAsset<Weapon>(10);
  AddAsset<Armor>(11);  // listed as a weapon but is armour: a failed load for this kind
  loader.SetMode(Engine::AssetReference(Guid(3)), FakeAssetLoader::Mode::FAIL_LATER);

  auto world = Build({1, 3, 2});
  loader.ProcessCompletions();
  EXPECT_TRUE(world->IsLoaded());
  EXPECT_EQ(world->GetAllReferencesOfType<Weapon::AssetReference>()->size(), 1u);
  EXPECT_EQ(world->GetWorldObject(Engine::AssetReference(Guid(11)), false), nullptr);
  // The pending GUID keeps episode 2 from retrying it; only the kept weapon's handle stays open.
  EXPECT_EQ(std::count(loader.Loads().begin(), loader.Loads().end(), Guid(11)), 1);
  EXPECT_EQ(loader.OpenHandleCount(), 0);  // weapons are copied, so no handle is held
}

TEST_F(RegistryFixture, NoEpisodesIsLoadedAtOnceAndDisposalGivesEverythingBack) {
  auto empty = Build({});
  EXPECT_TRUE(empty->IsLoaded());
  EXPECT_NE(empty->GetPlayerCharacter(), nullptr);
  empty.reset();

  player.character = std::make_unique<PlayerCharacter>();
  AddEpisode(1, {{"runeCards", std::vector<Ref>{Ref(Guid(50))}}, {"armor", std::vector<Ref>{Ref(Guid(51))}}, {"quests", std::vector<Ref>{Ref(Guid(52))}}});
  AddAsset<RuneCard>(50);
  AddAsset<Armor>(51);
  loader.SetMode(Engine::AssetReference(Guid(52)), FakeAssetLoader::Mode::LATER);
  loader.Add(Engine::AssetReference(Guid(52)), Make<Quests::Quest>({}, "Q"));
  auto world = Build({1});
  EXPECT_FALSE(world->IsLoaded());
  EXPECT_EQ(loader.OpenHandleCount(), 2);  // the rune card, kept as loaded, and the quest in flight
  world->Dispose();
  EXPECT_EQ(loader.OpenHandleCount(), 1);
  EXPECT_EQ(world->GetPlayerCharacter(), nullptr);
  world.reset();
  loader.ProcessCompletions();  // the load in flight completes into nothing and is given back
  EXPECT_EQ(loader.OpenHandleCount(), 0);
}

TEST_F(RegistryFixture, EpisodesHandedInAreLoadedFirst) {
  auto direct = Make<Episode>({{"keyItems", std::vector<Ref>{Ref(Guid(60))}}});
  AddAsset<Inventory::KeyItem>(60);
  auto world = Build({}, {direct.get()});
  EXPECT_TRUE(world->IsLoaded());
  EXPECT_EQ(world->Episodes().size(), 1u);
  EXPECT_EQ(world->GetAllReferencesOfType<Inventory::KeyItem::AssetReference>()->size(), 1u);
}

// Episodes list no graphs: a character's behaviour graph and a card's effect come with them,
// once each, and the world waits for them; a graph that fails to load stays missing.
TEST_F(RegistryFixture, LoadsTheGraphsThatCharactersAndCardsName) {
  loader.SetDefaultMode(FakeAssetLoader::Mode::LATER);
  AddEpisode(1, {{"characters", std::vector<Ref>{Ref(Guid(40))}},
                 {"runeCards", std::vector<Ref>{Ref(Guid(50)), Ref(Guid(51))}}});
  AddAsset<Character>(40, {{"_brain", Ref(Guid(70))}, {"_effectAsAlly", Ref(Guid(71))}});
  AddAsset<RuneCard>(50, {{"_effect", Ref(Guid(72))}});
  AddAsset<RuneCard>(51, {{"_effect", Ref(Guid(72))}});
  // Stand-ins for the graphs: the registry keeps whatever asset the reference names.
  AddAsset<Weapon>(70);
  AddAsset<Weapon>(72);
  loader.SetMode(Engine::AssetReference(Guid(71)), FakeAssetLoader::Mode::FAIL_LATER);

  auto world = Build({1});
  loader.ProcessCompletions();  // the episode
  loader.ProcessCompletions();  // its character and cards, which ask for their graphs
  EXPECT_FALSE(world->IsLoaded());
  loader.ProcessCompletions();
  EXPECT_TRUE(world->IsLoaded());

  EXPECT_NE(world->GetWorldObject(Engine::AssetReference(Guid(70)), false), nullptr);
  EXPECT_NE(world->GetWorldObject(Engine::AssetReference(Guid(72)), false), nullptr);
  EXPECT_EQ(world->GetWorldObject(Engine::AssetReference(Guid(71)), false), nullptr);
  EXPECT_EQ(std::count(loader.Loads().begin(), loader.Loads().end(), Guid(72)), 1);
  world->Dispose();
  EXPECT_EQ(loader.OpenHandleCount(), 0);
}

}  // namespace
