/*
 * Drives coroutine routines through a Runtime whose frames the tests step by hand. Start runs a
 * routine up to its first wait and ties it to an owner; later frames resume it when that wait is
 * over. The tests then end routines in different ways, by finishing, stopping, throwing or losing
 * the host, and check with Count that the scheduler has let go of them.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

using namespace Engine;

namespace {
// Has no content: its address is what ties a routine to its owner in Start and StopAll.
struct Host {};
}  // namespace

TEST(Routine, FirstStepRunsAtOnceAndWaitsResumeOnLaterFrames) {
  Runtime rt;
  std::vector<std::string> steps;
  bool flag = false;
  // A coroutine lambda reaches its captures through the lambda object, which the routine does not
  // copy, so r has to stay alive until the routine has ended.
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
  // Together with the frame above that makes 4/60 s, about 0.067, past the 0.05 asked for. Three
  // frames would land right on the limit, where rounding decides.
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

// Each loop counts once inside Start and once per frame. A gets 1 + 1 before it is stopped; B gets
// 1 + 1 + 2.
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
  // Filled in only when Start returns, after the first step has run. The child's NextFrame puts
  // the Stop(self) call into a later frame, when the handle is set.
  RoutineHandle self;
  auto child = [&]() -> Routine {
    seen.push_back(1);
    co_await NextFrame{};
    seen.push_back(2);
  };
  auto parent = [&]() -> Routine {
    co_await child();
    seen.push_back(3);
    // Stop is called from inside the running routine, so the code goes on to the next co_await and
    // is not resumed from there.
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

namespace {
class Waiter : public Component {
 public:
  int checks = 0;
  void Begin() {
    // The lambda captures nothing and takes self as a parameter: the lambda object is gone after
    // this statement, while parameters are copied into the coroutine's own frame.
    StartRoutine([](Waiter* self) -> Routine {
      int* checks = &self->checks;
      Runtime* rt = self->GetRuntime();
      // The condition destroys its host, then still reads its own captures.
      co_await Until{[self, checks, rt] {
        rt->Destroy(self->Object());
        ++*checks;
        return false;
      }};
    }(this));
  }
};
}  // namespace

// The condition returns false, so the wait itself never finishes; only the loss of the host can
// end this routine. Both the condition's captures and the component's counter must last until the
// condition returns.
TEST(Routine, WaitConditionThatDestroysItsHost) {
  Runtime rt;
  Scene& s = rt.Scenes().CreateScene("s");
  Waiter& w = s.CreateRoot("o").AddComponent<Waiter>();
  w.Begin();
  rt.RunFrames(2);
  EXPECT_EQ(rt.Routines().Count(), 0u);
  EXPECT_EQ(s.Find("o"), nullptr);
}

// Both routines have the same owner, so the second shows that a throw ends one routine and not all
// of its owner's. It waits before it counts, hence 3 ticks for 3 frames.
TEST(Routine, ThrowingWaitConditionEndsOnlyItsRoutine) {
  Runtime rt;
  LogCapture capture;
  Host h;
  int ticks = 0;
  rt.Routines().Start([]() -> Routine { co_await Until{[]() -> bool { throw std::runtime_error("bad wait"); }}; }(), &h);
  rt.Routines().Start([](int* t) -> Routine {
    for (;;) {
      co_await NextFrame{};
      ++*t;
    }
  }(&ticks), &h);
  rt.RunFrames(3);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(rt.Routines().Count(), 1u);
  EXPECT_TRUE(capture.Contains("bad wait"));
}

TEST(Routine, RoutineThatDestroysItsHostStartsNoMore) {
  class Self : public Component {
   public:
    int childSteps = 0;
    void Begin() {
      StartRoutine([](Self* self) -> Routine {
        self->GetRuntime()->Destroy(self->Object());
        co_await [](int* steps) -> Routine {
          for (;;) {
            ++*steps;
            co_await NextFrame{};
          }
        }(&self->childSteps);
      }(this));
    }
  };
  Runtime rt;
  Scene& s = rt.Scenes().CreateScene("s");
  Self& host = s.CreateRoot("o").AddComponent<Self>();
  host.Begin();
  // Checked before a frame has run: the host went in the routine's first step, so the awaited
  // child must not take even its own first step.
  EXPECT_EQ(host.childSteps, 0);
  EXPECT_EQ(rt.Routines().Count(), 0u);
  rt.RunFrames(2);
}
