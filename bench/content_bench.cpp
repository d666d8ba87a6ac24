// Parse and index of many small content assets; the goal is at least 30 MB/s.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/content_database.h"

namespace {

// Used as a named part inside a Place, and registered as a type of its own as well.
struct Stop : Engine::DataAssetOf<Stop> {
  std::string label;
  void Describe(Engine::Data::FieldVisitor& v) override { v.Field("label", label); }
};

struct Place : Engine::DataAssetOf<Place> {
  std::string _displayName;
  float zoomLevel = 1;
  int32_t value = 0;
  bool _inverseLock = false;
  Engine::Color tint;
  Engine::Vector2 mapPosition;
  std::vector<Engine::AssetReferenceOf<Place>> exits;
  std::vector<Stop> stops;
  void Describe(Engine::Data::FieldVisitor& v) override {
    v.Field("_displayName", _displayName);
    v.Field("zoomLevel", zoomLevel);
    v.Field("value", value);
    v.Field("_inverseLock", _inverseLock);
    v.Field("tint", tint);
    v.Field("mapPosition", mapPosition);
    v.Field("exits", exits);
    v.Field("stops", stops);
  }
};

// Pads the number to 32 hex digits; the 33rd char is the terminator. Guid(9) ends in a, since the
// count starts at one.
std::string Guid(int i) {
  char text[33];
  std::snprintf(text, sizeof text, "%032x", i + 1);
  return text;
}

// Exits wrap round with the modulo, so each one names an asset in the set: of 10,000, number 9999
// leads to 0 and 6. Number 1234 sits at map position [34, 12].
std::vector<std::string> MakeAssets(int count) {
  std::vector<std::string> texts;
  texts.reserve(count);
  for (int i = 0; i < count; ++i) {
    texts.push_back("{\n  \"guid\": \"" + Guid(i) + "\",\n  \"type\": \"Place\",\n  \"name\": \"Place " +
                    std::to_string(i) + "\",\n  \"_displayName\": \"A place of some renown, number " +
                    std::to_string(i) + "\",\n  \"zoomLevel\": 1.5,\n  \"value\": " + std::to_string(i * 3) +
                    ",\n  \"_inverseLock\": false,\n  \"tint\": {\"r\": 1, \"g\": 0.5, \"b\": 0.25, \"a\": 1},\n"
                    "  \"mapPosition\": [" + std::to_string(i % 100) + ", " + std::to_string(i / 100) +
                    "],\n  \"exits\": [\"" + Guid((i + 1) % count) + "\", \"" + Guid((i + 7) % count) +
                    "\"],\n  \"stops\": [{\"name\": \"gate\", \"label\": \"Gate\"}, {\"name\": \"well\", \"label\": "
                    "\"Well\"}]\n}\n");
  }
  return texts;
}

void ParseAndIndex(benchmark::State& state) {
  const int count = 10000;
  std::vector<std::string> texts = MakeAssets(count);
  std::vector<std::string> paths;
  int64_t bytes = 0;
  for (int i = 0; i < count; ++i) {
    paths.push_back("places/p" + std::to_string(i) + ".json");
    // Only the asset texts count towards the throughput, not the paths.
    bytes += static_cast<int64_t>(texts[i].size());
  }
  Engine::Data::TypeRegistry types;
  types.Register<Place>("Place");
  types.Register<Stop>("Stop");
  for (auto _ : state) {
    auto db = std::make_unique<Engine::ContentDatabase>(types);
    for (int i = 0; i < count; ++i) db->AddAssetText(paths[i], texts[i]);
    // Runs after all texts are added, because most exits point to assets that come later in the
    // list.
    db->ResolveReferences();
    // Stops the run if any asset was dropped or reported, so a speed is not given for a partial
    // load.
    if (!db->Problems().empty() || db->AssetCount() != static_cast<size_t>(count)) {
      state.SkipWithError("content did not load cleanly");
      break;
    }
    // The key is an asset's GUID followed by a part's name in brackets, here the well inside the
    // middle Place. The lookup shows that parts were indexed too.
    benchmark::DoNotOptimize(db->FindByKey(Guid(count / 2) + "[well]"));
    // Tearing the database down is not part of loading.
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["assets"] = count;
}
BENCHMARK(ParseAndIndex)->Unit(benchmark::kMillisecond);

}  // namespace
