// Turns per second of a seeded battle between two full decks: both sides play cards with
// effect graphs that lay lasting effects, and every turn ends with the preview of the next.
#include <benchmark/benchmark.h>

#include <string>

// The fixtures sit beside the bundled content in the source tree.
#define VARDUNE_FIXTURES                                                             \
  (std::string(VARDUNE_DEFAULT_CONTENT).substr(0, std::string(VARDUNE_DEFAULT_CONTENT).rfind('/')) + \
   "/tests/fixtures")
#include "tests/battles/battle_test_support.h"

namespace {

using namespace BattleTest;

struct BenchBattle {
  BattleRig rig{2024};
  TestEffect effect;
  RecordingInventory inventory;
  RuneCards::CardTableDeckSettings deck{12, {RuneCard::AssetReference(STRIKE), RuneCard::AssetReference(QUICK_JAB)}};
  std::unique_ptr<RuneCards::CardTable> table;

  BenchBattle() {
    rig.world.Add("e0000000000000000000000000000009", effect);
    for (const char* c : {STRIKE, QUICK_JAB, HEAVY_BLOW, MAUL, STORM})
      SetEffect(*rig.Card(c), "_effect", "e0000000000000000000000000000009");
    effect.roots[TurnPhase::PRE_INIT].push_back([](Battle& b, const RuneCards::IEffectSource*) {
      b.AddLastingEffectToCharacter(HealEffect(TurnPhase::POST_SPIN, 1, 2), Battles::CharacterDesignation::SELF);
    });
    rig.loadout.runeCardDeck.clear();  // filled to twelve from the default cards
    rig.ai.fallback = nullptr;
    for (int i = 0; i < 4; ++i)
      for (const char* c : {MAUL, STRIKE, QUICK_JAB}) rig.ai.cards.push_back(rig.Card(c));
    rig.Hero().SetMaxHealth(1000000);
    const VarduneTest::FieldValues values{{"_maxHealth", 1000000}};
    VarduneTest::FieldSetter setter(values);
    rig.Bandit().Describe(setter);
    rig.Start();
    table = std::make_unique<RuneCards::CardTable>(rig.world, *rig.battle, inventory, deck, rig.settings, nullptr,
                                                   rig.random);
  }
  void Turn() {
    if (rig.ai.cards.empty())
      for (const char* c : {MAUL, STRIKE, QUICK_JAB}) rig.ai.cards.push_back(rig.Card(c));
    for (auto* card : table->Hand())
      if (!card->IsConsumable()) {
        table->PlayCard(card);
        return;
      }
    table->PlayCard(table->Hand()[0]);
  }
};

void BM_BattleTurn(benchmark::State& state) {
  auto battle = std::make_unique<BenchBattle>();
  for (auto _ : state) {
    if (battle->rig.battle->CurrentResult() != Battles::BattleResult::IN_PROGRESS) {
      state.PauseTiming();
      battle = std::make_unique<BenchBattle>();
      state.ResumeTiming();
    }
    battle->Turn();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["turns_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BattleTurn)->Unit(benchmark::kMicrosecond);

}  // namespace
