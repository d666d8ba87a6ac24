// The world registry's load: the bundled demo episode, and a generated content set of 10,000
// records that the content database has already indexed (goal: under 1 ms per 1,000 records).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/content_asset_loader.h"
#include "engine/assets/content_database.h"
#include "engine/core/log.h"
#include "engine/data/type_registry.h"
#include "world/content/content_types.h"
#include "world/registry/debug_world.h"

namespace {

using namespace Vardune;

// Restores nothing: the cost measured is the registry's own.
class NoSave final : public SaveLoad::IWorldSerializer {
 public:
  Engine::Config::Document SerializeWorld(IWorld&, const SaveLoad::ISavedPlace&, GameState::IStateProvider&,
                                          SaveLoad::ISavedInventory&, Engine::DiContainer&, SaveLoad::ISavedAudio&,
                                          const SaveLoad::ISavedExplorationCooldown&) override {
    // An empty document is enough, as the benchmark never looks at a save.
    return {};
  }
  bool DeserializeWorldObject(Engine::DataAsset*) override { return false; }
  bool DeserializeWorldObject(SaveLoad::ISavedInventory*) override { return false; }
  bool DeserializeWorldObject(GameState::GlobalStateDirectory*) override { return false; }
  bool DeserializeWorldObject(SaveLoad::ISavedBattleReportCache*) override { return false; }
  bool DeserializeWorldObject(SaveLoad::ISavedConversationQueue*) override { return false; }
  bool DeserializeWorldObject(SaveLoad::ISavedAudio*) override { return false; }
  bool DeserializeWorldObject(SaveLoad::ISavedExplorationCooldown*) override { return false; }
  // The return type demands a value, so a new loadout made from the index alone is handed back.
  Inventory::Loadout DeserializedLoadout(int32_t index) override { return Inventory::Loadout(index); }
  SaveLoad::SavePointLocation GetSavePointLocation() override { return {}; }
  bool GetWasInOverland() override { return false; }
};

// Makes a 32-character guid: the four letters and digits of the prefix and n as 28 hex digits
// padded with zeros, so Guid(255) ends in "00ff". The buffer has one more place for the
// terminator. Different values of n give different guids.
std::string Guid(int n) {
  char text[33];
  std::snprintf(text, sizeof text, "be0c%028x", n);
  return text;
}

// The type registry and the database built on it, with the guids of the episodes to load. The
// registry is declared first, so it is constructed before the database and destroyed after it.
struct Content {
  Engine::Data::TypeRegistry types;
  std::unique_ptr<Engine::ContentDatabase> database;
  std::vector<std::string> episodes;
  size_t records = 0;

  Content() {
    // The engine's types and the game's are both registered before the database is made from them.
    Engine::RegisterEngineAssetTypes(types);
    RegisterContentTypes(types);
    database = std::make_unique<Engine::ContentDatabase>(types);
  }
};

// One episode naming every record; the kinds in the proportions of a real episode.
std::unique_ptr<Content> Generated(int count) {
  auto content = std::make_unique<Content>();
  // Each pair holds the type name written into a record and the episode's field that lists records
  // of that type.
  const char* kinds[][2] = {{"Weapon", "weapons"},     {"Armor", "armor"},        {"RuneCard", "runeCards"},
                            {"Character", "characters"}, {"Location", "locations"}, {"Quest", "quests"},
                            {"JournalEntry", "journalEntries"}, {"KeyItem", "keyItems"}, {"Consumable", "consumables"}};
  std::map<std::string, std::string> lists;
  for (int i = 0; i < count; ++i) {
    // The nine kinds take turns, so their counts differ by at most one: 1,000 records give 112
    // weapons and 111 of every other kind.
    const char* const* kind = kinds[i % std::size(kinds)];
    // The offset keeps the records clear of Guid(1), which is the episode's own.
    std::string guid = Guid(i + 100);
    content->database->AddAssetText("gen/" + guid + ".json", std::string("{\"guid\": \"") + guid + "\", \"type\": \"" +
                                                                 kind[0] + "\", \"name\": \"Record " + std::to_string(i) + "\"}");
    std::string& list = lists[kind[1]];
    // The first guid of a list opens with a bare quote and later ones with a comma before it,
    // which gives "a", "b" with no stray comma at either end.
    list += (list.empty() ? "\"" : ", \"") + guid + "\"";
  }
  std::string episode = "{\"guid\": \"" + Guid(1) + "\", \"type\": \"Episode\", \"name\": \"Generated\"";
  for (auto& [field, list] : lists) episode += ", \"" + field + "\": [" + list + "]";
  episode += "}";
  content->database->AddAssetText("gen/episode.json", episode);
  // Runs after the last text is added, because the episode refers to records by guid and they all
  // have to be there to be found.
  content->database->ResolveReferences();
  content->episodes = {Guid(1)};
  // Counts the records without the episode that names them, whereas Demo counts every asset in its
  // database.
  content->records = static_cast<size_t>(count);
  return content;
}

std::unique_ptr<Content> Demo() {
  auto content = std::make_unique<Content>();
  content->database->LoadDirectory(VARDUNE_DEFAULT_CONTENT);
  // Finds the episodes by their type, so the benchmark need not know any guid of the bundled
  // content.
  for (Engine::DataAsset* asset : content->database->Assets())
    if (dynamic_cast<Episode*>(asset)) content->episodes.push_back(asset->SourceReference().AssetGUID());
  content->records = content->database->AssetCount();
  return content;
}

void LoadWorld(benchmark::State& state, Content& content) {
  Engine::LogCapture quiet;
  NoSave serializer;
  // This vector owns the references and list holds plain pointers to them. Each reference has its
  // own allocation, so the pointers stay valid when the vector grows.
  std::vector<std::unique_ptr<Episode::AssetReference>> references;
  std::vector<Episode::AssetReference*> list;
  for (const std::string& guid : content.episodes) {
    references.push_back(std::make_unique<Episode::AssetReference>(guid));
    list.push_back(references.back().get());
  }
  // What a game start waits for is the load; the game's end (disposal, freeing the copies) is
  // not timed.
  struct Game {
    Engine::ContentAssetLoader loader;
    GameState::GlobalStateDirectory globalState{{}};
    PlayerCharacterCopy player{std::make_unique<PlayerCharacter>()};
    explicit Game(Engine::ContentDatabase& database) : loader(database) {}
  };
  for (auto _ : state) {
    // A new loader and new game state for each round, so no round begins with what an earlier one
    // had loaded. Making them is part of the timed work.
    auto game = std::make_unique<Game>(*content.database);
    // The list of ready episodes is empty, so all episodes come in as references through the
    // loader. The loop below processes the loader's completions by hand until the world reports
    // that it is loaded; without those calls nothing here would move the load on.
    auto world = std::make_unique<DebugWorld>(std::vector<Episode*>{}, list, game->player, game->globalState,
                                              serializer, game->loader);
    while (!world->IsLoaded()) game->loader.ProcessCompletions();
    benchmark::DoNotOptimize(world->GetAllReferencesOfType<Weapon::AssetReference>());
    state.PauseTiming();
    // The world was given the player, the state and the loader of game, so it is disposed and
    // freed before them.
    world->Dispose();
    world.reset();
    game.reset();
    state.ResumeTiming();
  }
  state.counters["records"] = static_cast<double>(content.records);
  // Counts records over all rounds, which lets the library report records per second.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(content.records));
}

void BM_RegistryLoadDemoContent(benchmark::State& state) {
  // Static because the library may call this function several times while it settles on a number
  // of rounds; the content is read from disk only on the first call.
  static auto content = Demo();
  LoadWorld(state, *content);
}
BENCHMARK(BM_RegistryLoadDemoContent)->Unit(benchmark::kMicrosecond);

// Two sizes, to show the load grows linearly with the records.
void BM_RegistryLoadGenerated(benchmark::State& state) {
  // Keeps one content set for each size, so repeated calls with the same argument do not generate
  // it again.
  static std::map<int, std::unique_ptr<Content>> contents;
  int count = static_cast<int>(state.range(0));
  // Indexing the map puts in a null pointer for a new size, which the next line takes as the sign
  // to generate it.
  std::unique_ptr<Content>& content = contents[count];
  if (!content) content = Generated(count);
  LoadWorld(state, *content);
}
BENCHMARK(BM_RegistryLoadGenerated)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
