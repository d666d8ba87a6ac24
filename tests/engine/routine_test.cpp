#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

using namespace Engine;

namespace {
struct Host {};
}  // namespace

TEST(Routine, FirstStepRunsAtOnceAndWaitsResumeOnLaterFrames) {
  Runtime rt;
  std::vector<std::string> steps;
  bool flag = false;
  auto r = [&]() -> Routine {
    steps.push_back("start");
    co_await NextFrame{};
    steps.push_back("next");
    co_await Seconds{0.05};
    steps.push_back("seconds");
    co_await Until{[&] { return flag; }};
    steps.push_back("until");
  };
  Host host;
  rt.Frame();
  RoutineHandle h = rt.Routines().Start(r(), &host);
  EXPECT_EQ(steps, std::vector<std::string>{"start"});
  rt.Frame();
  EXPECT_EQ(steps.size(), 2u);
  rt.Frame();  // 1/60 s elapsed: still waiting
  EXPECT_EQ(steps.size(), 2u);
  rt.RunFrames(3);
  EXPECT_EQ(steps.size(), 3u);
  rt.RunFrames(2);
  EXPECT_EQ(steps.size(), 3u);
  flag = true;
  rt.Frame();
  EXPECT_EQ(steps.back(), "until");
  EXPECT_TRUE(h.IsDone());
  EXPECT_EQ(rt.Routines().Count(), 0u);
}

TEST(Routine, StoppingOwnerEndsItsRoutinesOnly) {
  Runtime rt;
  Host a, b;
  int ticksA = 0, ticksB = 0;
  auto loop = [](int* t) -> Routine {
    for (;;) {
      ++*t;
      co_await NextFrame{};
    }
  };
  rt.Routines().Start(loop(&ticksA), &a);
  rt.Routines().Start(loop(&ticksB), &b);
  rt.Frame();
  rt.Routines().StopAll(&a);
  rt.RunFrames(2);
  EXPECT_EQ(ticksA, 2);
  EXPECT_EQ(ticksB, 4);
}

TEST(Routine, RoutineMayStopItselfAndAwaitAnother) {
  Runtime rt;
  Host h;
  std::vector<int> seen;
  RoutineHandle self;
  auto child = [&]() -> Routine {
    seen.push_back(1);
    co_await NextFrame{};
    seen.push_back(2);
  };
  auto parent = [&]() -> Routine {
    co_await child();
    seen.push_back(3);
    rt.Routines().Stop(self);
    co_await NextFrame{};
    seen.push_back(99);
  };
  self = rt.Routines().Start(parent(), &h);
  rt.RunFrames(5);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(rt.Routines().Count(), 0u);
}

TEST(Routine, ExceptionEndsTheRoutineNotTheFrame) {
  Runtime rt;
  LogCapture capture;
  Host h;
  auto bad = []() -> Routine {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  };
  rt.Routines().Start(bad(), &h);
  rt.RunFrames(2);
  EXPECT_TRUE(capture.Contains("boom"));
  EXPECT_EQ(rt.Routines().Count(), 0u);
}
