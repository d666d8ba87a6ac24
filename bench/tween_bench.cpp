// One frame's update of 10,000 concurrent tweens, plain and inside sequences.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/tween/tween_manager.h"

namespace {

void BM_Update10000Tweens(benchmark::State& state) {
  Engine::TweenManager tweens;
  std::vector<float> values(10000, 0.0f);
  for (size_t i = 0; i < values.size(); ++i) {
    // The getter and setter keep this address, so the vector must not grow or be moved while the
    // tweens run.
    float* v = &values[i];
    tweens.To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f)
        .SetEase(Engine::Ease::IN_OUT_QUAD)
        .SetLoops(-1, Engine::LoopType::YOYO);
  }
  for (auto _ : state) {
    // A fixed step keeps the work independent of the machine's speed; 60 rounds make up one second
    // of tween time.
    tweens.Update(1.0f / 60.0f);
    benchmark::DoNotOptimize(values.data());
  }
}
BENCHMARK(BM_Update10000Tweens)->Unit(benchmark::kMicrosecond);

void BM_Update10000TweensInSequences(benchmark::State& state) {
  Engine::TweenManager tweens;
  std::vector<Engine::Vector2> values(10000);
  // Steps of four make 2,500 sequences of four 0.25 second tweens each. The inner loop stays in
  // range only because 10,000 divides by four.
  for (size_t i = 0; i < values.size(); i += 4) {
    Engine::Sequence s = tweens.CreateSequence();
    for (size_t k = i; k < i + 4; ++k) {
      Engine::Vector2* v = &values[k];
      s.Append(tweens.To([v] { return *v; }, [v](Engine::Vector2 x) { *v = x; }, Engine::Vector2{1, 2}, 0.25f));
    }
    s.SetLoops(-1);
  }
  for (auto _ : state) {
    tweens.Update(1.0f / 60.0f);
    benchmark::DoNotOptimize(values.data());
  }
}
BENCHMARK(BM_Update10000TweensInSequences)->Unit(benchmark::kMicrosecond);

}  // namespace
