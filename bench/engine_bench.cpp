/*
 * Times three engine paths: fetching a single binding, instantiating a type through a chain of
 * constructor arguments, and running frames with 1,000 waiting routines. The L types list their
 * arguments in Dependencies, which is how the container learns what to resolve. Their constructors
 * do nothing, so the time is mostly the container's.
 */
#include <benchmark/benchmark.h>

#include "engine/core/runtime.h"
#include "engine/di/container.h"

using namespace Engine;

namespace {
struct L0 {};
struct L1 {
  using Dependencies = Deps<L0&>;
  explicit L1(L0&) {}
};
struct L2 {
  using Dependencies = Deps<L1&>;
  explicit L2(L1&) {}
};
struct L3 {
  using Dependencies = Deps<L2&>;
  explicit L3(L2&) {}
};
struct L4 {
  using Dependencies = Deps<L3&, L0&>;
  L4(L3&, L0&) {}
};
}  // namespace

static void ResolveBoundSingle(benchmark::State& state) {
  DiContainer parent("project");
  DiContainer c("scene", &parent);
  c.Bind<L0>().AsSingle();
  // Resolved once beforehand, so creating the instance is not part of the timing.
  c.Resolve<L0>();
  for (auto _ : state) benchmark::DoNotOptimize(&c.Resolve<L0>());
}
BENCHMARK(ResolveBoundSingle);

static void ResolveFiveDeepTransientChain(benchmark::State& state) {
  DiContainer c("scene");
  c.Bind<L0>().AsSingle();
  c.Bind<L1>().AsTransient();
  c.Bind<L2>().AsTransient();
  c.Bind<L3>().AsTransient();
  for (auto _ : state) benchmark::DoNotOptimize(c.Instantiate<L4>());
}
BENCHMARK(ResolveFiveDeepTransientChain);

static void RoutineResume(benchmark::State& state) {
  Runtime rt;
  int host = 0;
  auto loop = []() -> Routine {
    for (;;) co_await NextFrame{};
  };
  for (int i = 0; i < 1000; ++i) rt.Routines().Start(loop(), &host);
  for (auto _ : state) rt.Frame();
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(RoutineResume);
