/*
 * Checks the event, random and log helpers by their visible effects. The event tests change
 * subscriptions or destroy the event while it is being raised, which handlers are allowed to do.
 * The random test relies on two generators with one seed drawing in step.
 */
#include <gtest/gtest.h>

#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

using namespace Engine;

TEST(Event, SubscriptionEndsWithItsOwner) {
  Event<int> e;
  int sum = 0;
  {
    Subscription s = e.Subscribe([&](int v) { sum += v; });
    e.Raise(2);
  }
  e.Raise(5);
  EXPECT_EQ(sum, 2);
  EXPECT_FALSE(e.HasSubscribers());
}

TEST(Event, HandlerMayUnsubscribeAnotherDuringRaise) {
  Event<> e;
  int calls = 0;
  Subscription second;
  // The first handler runs before the second and removes it, so only one call is counted.
  Subscription first = e.Subscribe([&] { ++calls; second.Reset(); });
  second = e.Subscribe([&] { ++calls; });
  e.Raise();
  EXPECT_EQ(calls, 1);
}

TEST(Event, SubscriptionOutlivingEventIsHarmless) {
  Subscription s;
  {
    Event<> e;
    s = e.Subscribe([] {});
  }
  s.Reset();
  EXPECT_FALSE(s.Active());
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
  Random a(42), b(42);
  for (int i = 0; i < 1000; ++i) {
    int v = a.Range(-3, 4);
    EXPECT_EQ(v, b.Range(-3, 4));
    EXPECT_GE(v, -3);
    EXPECT_LT(v, 4);
    float f = a.Range(0.5f, 1.5f);
    // The result is dropped, but b must make the same draw as a, or the next integers would
    // differ.
    b.Range(0.5f, 1.5f);
    EXPECT_GE(f, 0.5f);
    EXPECT_LE(f, 1.5f);
  }
  // An empty or reversed range gives back its lower bound.
  EXPECT_EQ(a.Range(5, 5), 5);
  EXPECT_EQ(a.Range(5, 1), 5);
}

TEST(Log, CaptureSeesLinesByLevel) {
  LogCapture capture;
  Log::Info("hello");
  Log::Error("broken");
  EXPECT_TRUE(capture.Contains("broken"));
  EXPECT_EQ(capture.Texts(LogLevel::INFO).size(), 1u);
  EXPECT_TRUE(capture.HasErrors());
}

TEST(Event, HandlerMayDestroyTheEventsOwner) {
  struct Owner {
    Event<int> changed;
  };
  auto owner = std::make_unique<Owner>();
  int later = 0;
  // The event is destroyed inside its own Raise, which must then stop without calling the second
  // handler.
  Subscription first = owner->changed.Subscribe([&](int) { owner.reset(); });
  Subscription second = owner->changed.Subscribe([&](int) { ++later; });
  owner->changed.Raise(1);
  EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(later, 0) << "a dead event calls no one";
  first.Reset();
  EXPECT_FALSE(second.Active());
}

TEST(Event, HandlerAddedDuringRaiseWaitsForTheNext) {
  Event<> e;
  int added = 0;
  std::vector<Subscription> subs;
  subs.push_back(e.Subscribe([&] { subs.push_back(e.Subscribe([&] { ++added; })); }));
  e.Raise();
  EXPECT_EQ(added, 0);
  // This raise also subscribes another handler, which has to wait in turn, so added is 1 and not
  // 2.
  e.Raise();
  EXPECT_EQ(added, 1);
}
