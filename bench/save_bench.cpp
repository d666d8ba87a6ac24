// Writing and reading the save of a large game: 1,000 state variables, 100 quests and 200 owned
// items. Each direction should stay under 2 ms.
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "tests/world/save_test_support.h"

namespace {

using namespace SaveTest;

// A played test game grown to the benchmark's size. The quests vector owns the quest objects,
// while game.world.objects holds only plain pointers to them, so the two members have to live and
// die together.
struct LargeGame {
  SavedGame game;
  std::vector<std::unique_ptr<Quests::Quest>> quests;

  LargeGame() {
    // The switch is static and nothing here turns it back on, so it outlasts this object.
    Engine::Log::SetDefaultSinkEnabled(false);
    game.Play();
    for (int i = 0; i < 1000; ++i) game.state->GetStateVariable("story_flag_" + std::to_string(i)).value = i;
    for (int i = 0; i < 100; ++i) {
      auto quest = FromJson<Quests::Quest>({{"_questDisplayName", "Quest " + std::to_string(i)},
                                            {"_entries", {{{"name", "intro"}}, {{"name", "middle"}}, {{"name", "end"}}}},
                                            {"_tasks", {{{"name", "talk"}}, {{"name", "fetch"}}, {{"name", "return"}}}}},
                                           "Quest", Guid(1000 + i));
      // Leaves each quest in mixed states: "talk" complete, "fetch" unlocked, "return" and two of
      // the three entries untouched.
      quest->UnlockEntry("intro");
      quest->UnlockTask("talk");
      quest->UnlockTask("fetch");
      quest->SetTaskState("talk", Quests::QuestTask::State::COMPLETE);
      // The pointer has to be taken before the move below, which leaves quest null.
      game.world.objects[Guid(1000 + i)] = quest.get();
      game.world.quests.emplace_back(Guid(1000 + i));
      quests.push_back(std::move(quest));
    }
    // Cleared first, so that the list ends with exactly 200 entries whatever Play put there.
    game.inventory.weapons.clear();
    // The 200 entries share 40 guids: i = 0, 40, 80, 120 and 160 all give Guid(5000), so every
    // weapon is listed five times.
    for (int i = 0; i < 200; ++i) game.inventory.weapons.emplace_back(Guid(5000 + i % 40));
  }
};

void BM_WriteLargeSave(benchmark::State& state) {
  LargeGame large;
  WorldSerializer serializer(nullptr, large.game.converters, nullptr);
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = large.game.Save(serializer).ToText();
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteLargeSave)->Unit(benchmark::kMillisecond);

void BM_ReadLargeSave(benchmark::State& state) {
  LargeGame large;
  WorldSerializer writer(nullptr, large.game.converters, nullptr);
  // The text is written once, outside the loop, so only reading is timed.
  std::string text = large.game.Save(writer).ToText();
  for (auto _ : state) {
    auto read = Engine::Config::Document::Read(text);
    // The reader gets a pointer into read, which therefore has to outlive it; both last one round.
    WorldSerializer reader(&*read.document, large.game.converters, nullptr);
    large.game.Restore(reader);
    // The cast selects the overload that takes a data asset. The same quest objects are filled
    // again in every round.
    for (auto& quest : large.quests) reader.DeserializeWorldObject(static_cast<Engine::DataAsset*>(quest.get()));
    benchmark::DoNotOptimize(large.game.state.get());
  }
}
BENCHMARK(BM_ReadLargeSave)->Unit(benchmark::kMillisecond);

}  // namespace
