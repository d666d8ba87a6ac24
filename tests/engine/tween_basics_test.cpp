/*
 * Plays tweens of several value types through a TweenManager in explicit time steps, then compares
 * the values, the order of callbacks and what the handles report. A tween reads its value through
 * a getter lambda and writes it through a setter lambda, both bound by reference to locals of the
 * test. Those locals are often declared after the manager and so die before it, which works
 * because the manager's end runs no callbacks. Easing and animation curves are checked first, on
 * their own, as plain functions of time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"

using namespace Engine;

namespace {

// Drives the manager from a manual engine clock, as the headless frame loop does.
struct TweenClock {
  Clock clock{Clock::Mode::MANUAL, 0.1f};
  TweenManager tweens;
  TweenClock() { clock.BeginFrame(); }  // the first frame of a clock has no duration
  // Sets the step on each call, so a custom step does not carry over into a later call that relies
  // on the default. BeginFrame() has to come before DeltaTime() is read, or the tweens would get
  // the previous frame's duration.
  void Frames(int n, float step = 0.1f) {
    clock.SetManualStep(step);
    for (int i = 0; i < n; ++i) {
      clock.BeginFrame();
      tweens.Update(clock.DeltaTime());
    }
  }
};

}  // namespace

TEST(Ease, EveryKindStartsAtZeroAndEndsAtOneWithKnownMidpoints) {
  // Walks the enum by number up to IN_OUT_BOUNCE; a kind placed after that one would not be
  // visited.
  for (int i = 0; i <= static_cast<int>(Ease::IN_OUT_BOUNCE); ++i) {
    Ease e = static_cast<Ease>(i);
    EXPECT_NEAR(EvaluateEase(e, 0), 0, 1e-6) << EaseName(e);
    EXPECT_NEAR(EvaluateEase(e, 1), 1, 1e-6) << EaseName(e);
    EXPECT_EQ(EaseFromName(EaseName(e)), e);
  }
  struct Case { Ease ease; float t, expected; };
  // IN_OUT_QUAD at 0.25 is 2 * 0.25 * 0.25 = 0.125, and at 0.75 its mirror, 0.875. The back eases
  // leave the 0..1 range: IN_BACK dips to about -0.088 halfway, and OUT_BACK overshoots by the
  // same amount to 1.088.
  const Case cases[] = {
      {Ease::LINEAR, 0.3f, 0.3f},        {Ease::IN_QUAD, 0.5f, 0.25f},     {Ease::OUT_QUAD, 0.5f, 0.75f},
      {Ease::IN_OUT_QUAD, 0.25f, 0.125f}, {Ease::IN_OUT_QUAD, 0.75f, 0.875f}, {Ease::OUT_CUBIC, 0.5f, 0.875f},
      {Ease::IN_OUT_SINE, 0.5f, 0.5f},   {Ease::IN_OUT_EXPO, 0.5f, 0.5f},  {Ease::IN_BACK, 0.5f, -0.0876975f},
      {Ease::OUT_BACK, 0.5f, 1.0876975f},
  };
  for (const auto& c : cases) EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5) << EaseName(c.ease);
  EXPECT_EQ(EaseFromName("OutBack"), Ease::OUT_BACK);
  EXPECT_FALSE(EaseFromName("Wobbly").has_value());
  // NaN counts as the start of the ease; passed through, it would end up in the animated value.
  EXPECT_EQ(EvaluateEase(Ease::IN_QUAD, NAN), 0);
}

TEST(AnimationCurve, HermiteBetweenKeysHoldsOutsideAndSteps) {
  AnimationCurve linear({{1, 1, 1, 1}, {0, 0, 1, 1}});  // unsorted on purpose
  EXPECT_NEAR(linear.Evaluate(0.25f), 0.25f, 1e-6);
  EXPECT_EQ(linear.Evaluate(-3), 0);
  EXPECT_EQ(linear.Evaluate(7), 1);

  // Zero slopes at both keys give 3t^2 - 2t^3, so 0.25 maps to 0.1875 - 0.03125 = 0.15625.
  AnimationCurve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});  // smoothstep
  EXPECT_NEAR(flat.Evaluate(0.25f), 0.15625f, 1e-6);
  EXPECT_NEAR(flat.Evaluate(0.5f), 0.5f, 1e-6);

  // The infinite slope leaving the first key turns that segment into a step: the value stays 2
  // until the key at time 1 takes over with 5.
  AnimationCurve step({{0, 2, 0, INFINITY}, {1, 5, 0, 0}, {2, 5, 0, 0}});
  EXPECT_EQ(step.Evaluate(0.9f), 2);
  EXPECT_EQ(step.Evaluate(1.5f), 5);

  // The NaN time removes the one key there is, and a curve without keys evaluates to 0.
  EXPECT_EQ(AnimationCurve({{NAN, 1, 0, 0}}).Evaluate(0.5f), 0);  // bad keys are dropped
}

TEST(Tween, FloatTweenReadsStartWhenItStartsAndRunsCallbacksInOrder) {
  TweenClock c;
  float x = 0;
  std::vector<std::string> events;
  // Creating the tween does not call the getter yet; that waits for the first update, which is why
  // the change to x below still counts.
  Tween t = c.tweens.To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 1.0f)
                .SetEase(Ease::LINEAR)
                .OnStart([&] { events.push_back("start"); })
                .OnComplete([&] { events.push_back("complete"); })
                .OnKill([&] { events.push_back("kill"); });
  x = 5;  // moved after creation: the tween starts from here
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsStarted());
  // Half of the one second at linear speed, from 5 towards 10, gives 7.5. A start read at creation
  // would give 5.
  c.Frames(5);
  EXPECT_NEAR(x, 7.5f, 1e-4);
  c.Frames(5);
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsActive());
  // A tween that ends by itself runs its kill callback too, after the complete callback.
  EXPECT_EQ(events, (std::vector<std::string>{"start", "complete", "kill"}));
  EXPECT_EQ(c.tweens.ActiveCount(), 0u);
  // Further frames must not run the callbacks a second time.
  c.Frames(3);
  EXPECT_EQ(events.size(), 3u);
  t.Kill(true);  // a finished tween's handle ignores commands
  EXPECT_EQ(events.size(), 3u);
}

TEST(Tween, IntVectorAndColourKinds) {
  TweenClock c;
  int n = 0;
  Vector2 p{0, 0};
  Color col = Color::Black();
  c.tweens.To([&] { return n; }, [&](int v) { n = v; }, 10, 1.0f).SetEase(Ease::LINEAR);
  c.tweens.To([&] { return p; }, [&](Vector2 v) { p = v; }, Vector2{4, -8}, 1.0f).SetEase(Ease::LINEAR);
  c.tweens.To([&] { return col; }, [&](Color v) { col = v; }, Color::White(), 1.0f).SetEase(Ease::LINEAR);
  // 0.25 and 0.5 are exact in binary, so the int tween lands exactly on the ties 2.5 and 7.5 that
  // the rounding checks need.
  c.Frames(1, 0.25f);
  EXPECT_EQ(n, 2);  // 2.5 rounds to the even neighbour
  EXPECT_EQ(p, (Vector2{1, -2}));
  EXPECT_FLOAT_EQ(col.g, 0.25f);
  c.Frames(1, 0.5f);
  EXPECT_EQ(n, 8);  // 7.5 -> 8
}

TEST(Tween, FromAppliesAtOnceAndDelayHoldsTheStart) {
  TweenClock c;
  float x = 3;
  bool started = false;
  // From() writes -100 through the setter immediately, without waiting for the delay or an update.
  auto t = c.tweens.To([&] { return x; }, [&](float v) { x = v; }, 0.0f, 1.0f).From(-100.0f);
  t.SetEase(Ease::LINEAR).SetDelay(0.5f).OnStart([&] { started = true; });
  EXPECT_EQ(x, -100);
  // 0.4 seconds is still inside the 0.5 delay. The next step reaches 0.6, and the 0.1 left over
  // already moves the tween a tenth of the way, from -100 to -90.
  c.Frames(4);
  EXPECT_FALSE(started);
  EXPECT_EQ(x, -100);
  c.Frames(1, 0.2f);  // 0.1 past the delay
  EXPECT_TRUE(started);
  EXPECT_NEAR(x, -90, 1e-3);
}

TEST(Tween, LoopsRestartYoyoAndEndless) {
  struct Case { int loops; LoopType type; float time; float expected; bool complete; };
  // At 1.25 the second loop is a quarter done: RESTART gives 2.5, YOYO runs backwards and gives
  // 7.5. A finished YOYO rests at 0 after two loops and at 10 after three.
  const Case cases[] = {
      {2, LoopType::RESTART, 1.25f, 2.5f, false}, {2, LoopType::RESTART, 3.0f, 10, true},
      {2, LoopType::YOYO, 1.25f, 7.5f, false},    {2, LoopType::YOYO, 3.0f, 0, true},
      {3, LoopType::YOYO, 3.0f, 10, true},        {-1, LoopType::YOYO, 100.5f, 5, false},
      {-1, LoopType::RESTART, 100.25f, 2.5f, false},
  };
  for (const auto& k : cases) {
    TweenClock c;
    float x = 0;
    Tween t = c.tweens.To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 1.0f)
                  .SetEase(Ease::LINEAR)
                  .SetLoops(k.loops, k.type);
    c.tweens.Update(0);
    // One update covers the whole time, so several loop ends, up to a hundred, are crossed within
    // a single call.
    c.tweens.Update(k.time);
    EXPECT_NEAR(x, k.expected, 1e-3) << k.loops << " at " << k.time;
    EXPECT_EQ(t.IsComplete(), k.complete) << k.loops << " at " << k.time;
  }
}

TEST(Tween, CompleteOnEndlessLoopEndsTheCurrentLoop) {
  TweenClock c;
  float x = 0;
  bool completed = false;
  Tween t = c.tweens.To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 1.0f).SetLoops(-1);
  t.OnComplete([&] { completed = true; });
  c.Frames(3);
  // An endless tween has no last loop to jump to, so it stops at the end value, and the callback
  // has run by the time Complete() returns.
  t.Complete();
  EXPECT_EQ(x, 10);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(t.IsActive());
}

TEST(Tween, KillStopsWhereItIsKillCompleteJumpsToTheEnd) {
  for (bool complete : {false, true}) {
    TweenClock c;
    float x = 0;
    std::vector<std::string> events;
    Tween t = c.tweens.To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 1.0f)
                  .SetEase(Ease::LINEAR)
                  .OnComplete([&] { events.push_back("complete"); })
                  .OnKill([&] { events.push_back("kill"); });
    c.Frames(3);
    t.Kill(complete);
    EXPECT_FALSE(t.IsActive());
    // A plain kill leaves the tween inactive yet not complete, so IsActive() alone cannot tell the
    // two endings apart.
    EXPECT_EQ(t.IsComplete(), complete);
    EXPECT_NEAR(x, complete ? 10.0f : 3.0f, 1e-4);
    const std::vector<std::string> expected =
        complete ? std::vector<std::string>{"complete", "kill"} : std::vector<std::string>{"kill"};
    EXPECT_EQ(events, expected);
    c.Frames(3);
    EXPECT_NEAR(x, complete ? 10.0f : 3.0f, 1e-4);
  }
}

TEST(Tween, KillTargetEndsOnlyThatTargetsTweens) {
  TweenClock c;
  int a = 0, b = 0;
  float x = 0, y = 0;
  // The target is a tag matched by address; the ints a and b are never read or animated.
  Tween ta = c.tweens.To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f).SetTarget(&a);
  Tween ta2 = c.tweens.To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f).SetTarget(&a);
  Tween tb = c.tweens.To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f).SetTarget(&b);
  EXPECT_TRUE(c.tweens.IsTweening(&a));
  EXPECT_EQ(c.tweens.KillTarget(&a), 2);
  EXPECT_FALSE(c.tweens.IsTweening(&a));
  EXPECT_FALSE(ta.IsActive());
  EXPECT_FALSE(ta2.IsActive());
  EXPECT_TRUE(tb.IsActive());
  c.Frames(2);
  EXPECT_EQ(x, 0);
  EXPECT_GT(y, 0);
  EXPECT_EQ(c.tweens.KillTarget(nullptr), 0);
}

TEST(Tween, CallbacksMayKillAndCreateTweensDuringUpdate) {
  TweenClock c;
  float x = 0, y = 0, z = 0;
  Tween other = c.tweens.To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f);
  Tween spawned;
  // Declared before the tween is made because the callback captures the handle by reference; it is
  // assigned by the time an update runs the callback.
  Tween self;
  self = c.tweens.To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f).SetEase(Ease::LINEAR).OnUpdate([&] {
    // First true in the second frame, when x is 0.2. The IsValid() check keeps it to one spawn.
    if (x > 0.15f && !spawned.IsValid()) {
      other.Kill();
      self.Kill();  // a tween may end itself from its own callback
      spawned = c.tweens.To([&] { return z; }, [&](float v) { z = v; }, 1.0f, 1.0f).SetEase(Ease::LINEAR);
    }
  });
  c.Frames(2);
  EXPECT_FALSE(self.IsActive());
  EXPECT_FALSE(other.IsActive());
  EXPECT_EQ(z, 0);  // made inside a callback: starts at the next update
  c.Frames(1);
  EXPECT_NEAR(z, 0.1f, 1e-5);
}

TEST(Tween, HandlesOutliveTheirManagerSilently) {
  float x = 0;
  bool killed = false;
  Tween t;
  {
    TweenManager tweens;
    // The handle lives outside this block while the manager and its half-played tween go away at
    // the end of it.
    t = tweens.To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f).OnKill([&] { killed = true; });
    tweens.Update(0.5f);
  }
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(killed);  // the manager's end runs no callbacks
  t.Kill(true);
  t.Complete(true);
  // Setters on a dead handle can still be chained but drop what they are given; FAIL() would
  // report the callback if it ran.
  t.SetEase(Ease::IN_BACK).OnComplete([] { FAIL(); });
  EXPECT_FALSE(Tween().IsActive());
}

TEST(Tween, CallbackHoldingItsOwnHandleDoesNotLeak) {
  // Runs under the leak checker: a callback that keeps its own tween alive must be released.
  TweenManager tweens;
  float x = 0;
  // The callback copies this shared pointer, and the pointer holds the tween's handle, which can
  // form a ring. Unless the finished tween lets go of its callback, the count never reaches zero.
  auto t = std::make_shared<Tween>();
  *t = tweens.To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.1f).OnComplete([t] { (void)t->IsActive(); });
  tweens.Update(1);
  EXPECT_FALSE(t->IsActive());
}

TEST(Shake, EndsExactlyWhereItStartedAndStaysWithinStrength) {
  TweenClock c;
  Vector2 p{12.3f, -4.56f};
  float f = 0.7f;
  Tween sv = c.tweens.Shake([&] { return p; }, [&](Vector2 v) { p = v; }, 0.5f, Vector2{50, 20}, 20);
  c.tweens.Shake([&] { return f; }, [&](float v) { f = v; }, 0.4f, 1.0f, 50, 90, false, false);
  bool moved = false;
  for (int i = 0; i < 4; ++i) {
    c.Frames(1, 0.1f);
    moved = moved || p != Vector2{12.3f, -4.56f};
    // The limit applies per axis and is measured from the start value; the extra 0.001 allows for
    // float rounding.
    EXPECT_LE(std::fabs(p.x - 12.3f), 50.001f);
    EXPECT_LE(std::fabs(p.y + 4.56f), 20.001f);
    EXPECT_LE(std::fabs(f - 0.7f), 1.0001f);
  }
  EXPECT_TRUE(moved);
  c.Frames(2, 0.1f);
  EXPECT_FALSE(sv.IsActive());
  // Compared without tolerance: taking the last offset off again could leave a rounding error, so
  // the start value itself has to be written back.
  EXPECT_EQ(p, (Vector2{12.3f, -4.56f}));
  EXPECT_EQ(f, 0.7f);
}

TEST(Shake, SnappingRoundsOnTheWayButReturnsToTheExactStart) {
  TweenManager tweens(7);
  Vector3 s{1.25f, 1.25f, 1};
  tweens.Shake([&] { return s; }, [&](Vector3 v) { s = v; }, 1.0f, Vector3{3, 3, 3}, 10, 90, true);
  tweens.Update(0.33f);
  // The start, 1.25, is not a whole number, so this also shows that the setter ran.
  EXPECT_EQ(s.x, std::round(s.x));
  tweens.Update(1);
  EXPECT_EQ(s, (Vector3{1.25f, 1.25f, 1}));
}
