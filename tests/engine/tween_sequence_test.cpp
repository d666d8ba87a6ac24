/*
 * Builds sequences out of tweens, callbacks, pauses and other sequences, plays them in small fixed
 * steps and checks when each part ran and where the values ended. Once appended, a step is driven
 * by its sequence instead of by the manager directly, though a handle kept from before can still
 * be queried. Steps are added before the sequence starts; later additions are refused. Most tests
 * share the Stage helper, whose clock stamps the callbacks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"

using namespace Engine;

namespace {

// A small stage: named float values, linear tweens of them and a log of what happened when.
struct Stage {
  TweenManager tweens;
  float time = 0;
  std::vector<std::string> log;
  // Move() takes an index into this array without checking it, so it must be 0 to 3.
  float values[4] = {0, 0, 0, 0};

  // The lambdas keep a pointer to the Stage, so it must stay where it is for as long as the tween
  // can play.
  TweenOf<float> Move(int i, float to, float duration) {
    auto t = tweens.To([this, i] { return values[i]; }, [this, i](float v) { values[i] = v; }, to, duration);
    t.SetEase(Ease::LINEAR);
    return t;
  }
  // Reads the time when the callback fires, not when Mark() is called, and logs hundredths of a
  // second. Adding 0.5 rounds to nearest, so a summed 0.2499999 still gives 25 and not 24.
  std::function<void()> Mark(std::string name) {
    return [this, name] { log.push_back(name + "@" + std::to_string(static_cast<int>(time * 100 + 0.5f))); };
  }
  void Run(float until, float step = 0.05f) {
    // "until" is a point on the stage's clock, not a length. The small margin stops rounding in
    // the summed time from adding one step too many.
    while (time < until - 1e-4f) {
      // Time moves before the update, so a mark carries the end of its step: what begins at 0 is
      // logged as 5.
      time += step;
      tweens.Update(step);
    }
  }
};

}  // namespace

TEST(Sequence, AppendJoinInsertIntervalAndCallbacksLandAtTheirTimes) {
  Stage s;
  Sequence seq = s.tweens.CreateSequence();
  seq.Append(s.Move(0, 1, 1.0f).OnStart(s.Mark("a")))       // 0..1
      .Join(s.Move(1, 1, 0.5f).OnStart(s.Mark("b")))        // 0..0.5
      .AppendCallback(s.Mark("cb"))                          // 1
      .Join(s.Move(2, 1, 1.0f).OnStart(s.Mark("c")))        // joined to the callback: 1..2
      .Insert(0.25f, s.Move(3, 1, 0.25f).OnStart(s.Mark("d")).OnComplete(s.Mark("d-end")))
      .AppendInterval(0.5f)
      .AppendCallback(s.Mark("end"));
  seq.OnComplete(s.Mark("seq"));
  // The joined step c ends at 2, later than the callback it was joined to, so the pause runs from
  // 2 to 2.5.
  EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
  s.Run(3);
  EXPECT_EQ(s.log, (std::vector<std::string>{"a@5", "b@5", "d@25", "d-end@50", "cb@100", "c@100", "end@250",
                                             "seq@250"}));
  EXPECT_FALSE(seq.IsActive());
  EXPECT_TRUE(seq.IsComplete());
}

TEST(Sequence, StepReadsItsStartValueWhenReached) {
  Stage s;
  Sequence seq = s.tweens.CreateSequence();
  seq.Append(s.Move(0, 10, 1.0f)).Append(s.Move(0, 20, 1.0f));
  // The second step picks up at 10, where the first one ended, and is halfway to 20. Had it read
  // its start when it was created, it would go from 0 and show 10 here.
  s.Run(1.5f);
  EXPECT_NEAR(s.values[0], 15, 1e-3);
  s.Run(2.5f);
  EXPECT_FLOAT_EQ(s.values[0], 20);
}

TEST(Sequence, NestedSequencesAndDelaysShiftTheirSteps) {
  Stage s;
  Sequence inner = s.tweens.CreateSequence();
  inner.AppendInterval(0.25f).Append(s.Move(1, 1, 0.25f).OnComplete(s.Mark("inner-move")));
  Sequence outer = s.tweens.CreateSequence();
  outer.Append(s.Move(0, 1, 0.5f).SetDelay(0.25f).OnStart(s.Mark("delayed")))  // 0.25..0.75
      .Append(inner)                                                           // 0.75..1.25
      .AppendCallback(s.Mark("outer-end"));
  // The delay counts towards the length: 0.25 + 0.5 for the first step, then 0.5 for the inner
  // sequence.
  EXPECT_FLOAT_EQ(outer.Duration(), 1.25f);
  EXPECT_EQ(s.tweens.ActiveCount(), 1u);  // the steps belong to the sequence
  s.Run(2);
  EXPECT_EQ(s.log, (std::vector<std::string>{"delayed@25", "inner-move@125", "outer-end@125"}));
}

TEST(Sequence, CompleteJumpsToTheEndWithOrWithoutStepCallbacks) {
  struct Case { bool withCallbacks; std::vector<std::string> expected; };
  const Case cases[] = {
      {false, {"seq-complete", "seq-kill"}},
      {true, {"b-start", "b-complete", "cb", "seq-complete", "seq-kill"}},
  };
  for (const auto& k : cases) {
    Stage s;
    std::vector<std::string> events;
    auto note = [&](std::string e) { return [&events, e] { events.push_back(e); }; };
    Sequence seq = s.tweens.CreateSequence();
    seq.Append(s.Move(0, 1, 1.0f))
        .Append(s.Move(1, 5, 1.0f).OnStart(note("b-start")).OnComplete(note("b-complete")))
        .AppendCallback(note("cb"));
    seq.OnComplete(note("seq-complete")).OnKill(note("seq-kill"));
    // Stops halfway through the first step, so the second step and the callback have not been
    // reached when Complete() is called.
    s.Run(0.5f);
    seq.Complete(k.withCallbacks);
    // The flag governs the callbacks of the steps; the sequence's own run either way, and the
    // values reach their ends in both cases.
    EXPECT_EQ(events, k.expected) << k.withCallbacks;
    EXPECT_FLOAT_EQ(s.values[0], 1);
    EXPECT_FLOAT_EQ(s.values[1], 5);
    EXPECT_FALSE(seq.IsActive());
  }
}

TEST(Sequence, KillEndsTheWholeTreeAndKillCompleteRunsEveryStep) {
  for (bool complete : {false, true}) {
    Stage s;
    int callbacks = 0, nestedKills = 0;
    // The handle is kept so that the step can be queried after the sequence has taken it over.
    Tween step = s.Move(0, 1, 1.0f).OnKill([&] { ++nestedKills; });
    Sequence seq = s.tweens.CreateSequence();
    seq.Append(step).AppendCallback([&] { ++callbacks; });
    s.Run(0.5f);
    seq.Kill(complete);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(step.IsActive());
    EXPECT_EQ(nestedKills, 1);
    // Kill(true) runs the callback that had not been reached, which Complete() does only when
    // asked to.
    EXPECT_EQ(callbacks, complete ? 1 : 0);
    EXPECT_FLOAT_EQ(s.values[0], complete ? 1.0f : 0.5f);
  }
}

TEST(Sequence, KillTargetRemovesANestedStepButTheSequencePlaysOn) {
  Stage s;
  int destroyed = 0;
  bool ended = false;
  Sequence seq = s.tweens.CreateSequence();
  seq.Append(s.Move(0, 1, 1.0f).SetTarget(&destroyed)).Join(s.Move(1, 1, 1.0f));
  seq.OnComplete([&] { ended = true; });
  s.Run(0.5f);
  EXPECT_TRUE(s.tweens.IsTweening(&destroyed));
  // The search by target goes into sequences as well, and the count is of the steps ended, not of
  // the sequence around them.
  EXPECT_EQ(s.tweens.KillTarget(&destroyed), 1);
  EXPECT_FALSE(s.tweens.IsTweening(&destroyed));
  s.Run(1.5f);
  EXPECT_FLOAT_EQ(s.values[0], 0.5f);  // the destroyed object's setter never ran again
  EXPECT_FLOAT_EQ(s.values[1], 1);
  EXPECT_TRUE(ended);
}

TEST(Sequence, LoopsReplayStepsAndCallbacks) {
  // A pulse: up then down, forever; every loop fires its callbacks again.
  Stage s;
  int peaks = 0;
  Sequence pulse = s.tweens.CreateSequence();
  pulse.Append(s.Move(0, 1, 0.5f)).AppendCallback([&] { ++peaks; }).Append(s.Move(0, 0, 0.5f));
  pulse.SetLoops(-1);
  // A loop lasts one second, with its peak at half. By 2.25 the peaks at 0.5 and 1.5 have passed,
  // and the third rise is halfway up.
  s.Run(2.25f);
  EXPECT_EQ(peaks, 2);
  EXPECT_NEAR(s.values[0], 0.5f, 1e-3);
  EXPECT_TRUE(pulse.IsActive());

  Stage y;
  Sequence yoyo = y.tweens.CreateSequence();
  yoyo.Append(y.Move(0, 1, 0.5f)).Append(y.Move(1, 1, 0.5f));
  yoyo.SetLoops(2, LoopType::YOYO);
  y.Run(1.25f);  // going back: the second step retraces first
  EXPECT_NEAR(y.values[1], 0.5f, 1e-3);
  EXPECT_FLOAT_EQ(y.values[0], 1);
  // The two loops end at 2 seconds, so both values are back at their starts.
  y.Run(2.5f);
  EXPECT_FLOAT_EQ(y.values[0], 0);
  EXPECT_FLOAT_EQ(y.values[1], 0);
  EXPECT_TRUE(yoyo.IsComplete());
}

TEST(Sequence, EmptyOrCallbackOnlySequenceFinishesAtTheNextUpdate) {
  Stage s;
  int fired = 0;
  Sequence empty = s.tweens.CreateSequence();
  Sequence front = s.tweens.CreateSequence();
  front.AppendCallback([&] { ++fired; });
  EXPECT_TRUE(empty.IsActive());
  // A step of zero length is enough: the callback sits at time 0, and an empty sequence has
  // nothing to wait for.
  s.tweens.Update(0);
  EXPECT_TRUE(empty.IsComplete());
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(front.IsActive());
}

TEST(Sequence, RefusesStepsThatCannotBeTaken) {
  Stage s;
  LogCapture capture;
  Tween playing = s.Move(0, 1, 1.0f);
  // One update gets the tween going, which is what makes the sequence refuse it below.
  s.tweens.Update(0.1f);
  Sequence a = s.tweens.CreateSequence();
  a.Append(playing);  // already playing on its own
  Sequence b = s.tweens.CreateSequence();
  b.Append(a);
  a.Append(b);  // a is inside b now: no cycles
  b.Append(b);
  EXPECT_FLOAT_EQ(a.Duration(), 0);
  // One warning for the playing tween, one for the cycle and one for appending b to itself;
  // b.Append(a) is accepted.
  EXPECT_EQ(capture.Texts(LogLevel::WARNING).size(), 3u);
  s.tweens.Update(0.1f);
  // Being refused by a sequence leaves the tween running on its own.
  EXPECT_TRUE(playing.IsActive());
  b.Append(s.Move(1, 1, 1.0f));  // b has started
  EXPECT_FLOAT_EQ(b.Duration(), 0);
}

TEST(Sequence, CompleteFromItsOwnCallbackIsDeferredSafely) {
  Stage s;
  Sequence seq;
  int after = 0;
  seq = s.tweens.CreateSequence();
  // The callback sits at time 0 and asks for completion while the sequence is in the middle of its
  // own update.
  seq.AppendCallback([&] { seq.Complete(true); })
      .Append(s.Move(0, 1, 1.0f))
      .AppendCallback([&] { ++after; });
  s.tweens.Update(0.1f);
  // The request is carried out before Update() returns: the move is at its end and the last
  // callback has run once.
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FLOAT_EQ(s.values[0], 1);
  EXPECT_EQ(after, 1);
}

TEST(Sequence, ReturnedSequencesAppendIntoACaller) {
  // A screen returns its exit as a sequence; the caller appends it and then its own step.
  Stage s;
  // Returns a handle by value; the sequence itself belongs to the manager and outlives the local
  // variable.
  auto exitOf = [&](int i) {
    Sequence exit = s.tweens.CreateSequence();
    exit.Append(s.Move(i, -1, 0.2f)).AppendCallback(s.Mark("unload" + std::to_string(i)));
    return exit;
  };
  Sequence change = s.tweens.CreateSequence();
  // The first exit takes 0 to 0.2. The second is joined to the callback at 0.2 and so runs from
  // there to 0.4, not alongside the first.
  change.Append(exitOf(0)).AppendCallback(s.Mark("front")).Join(exitOf(1));
  s.Run(1);
  EXPECT_EQ(s.log, (std::vector<std::string>{"unload0@20", "front@20", "unload1@40"}));
}

TEST(Sequence, SetterThatDestroysItsTargetEndsTheStepSafely) {
  // An object destroyed while its own tween sets it: the engine kills the target's tweens from
  // inside the setter.
  Stage s;
  int object = 0;
  int sets = 0;
  Sequence seq = s.tweens.CreateSequence();
  seq.Append(s.tweens.To([] { return 0.0f; }, [&](float) {
                ++sets;
                s.tweens.KillTarget(&object);
              }, 1.0f, 1.0f).SetTarget(&object))
      .Append(s.Move(0, 1, 0.5f));
  // Long enough for the full length of both steps, 1.5 seconds, so the second one finishes even if
  // the first keeps its slot.
  s.Run(2);
  EXPECT_EQ(sets, 1);
  EXPECT_FLOAT_EQ(s.values[0], 1);
  EXPECT_TRUE(seq.IsComplete());
}
