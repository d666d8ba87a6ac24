#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "battles/spinners/spinner.h"

namespace {

using Vardune::Spinners::Spinner;
using Vardune::Spinners::SpinnerProbabilitySet;
using Vardune::Spinners::SpinnerRegion;
using Vardune::Spinners::SpinnerRing;
using R = SpinnerRegion;

Spinner::Settings SettingsWith(std::vector<SpinnerRegion> order, std::vector<SpinnerRing> rings = {
                                                                      SpinnerRing::ATTACK, SpinnerRing::DEFENSE,
                                                                      SpinnerRing::SPECIAL}) {
  Spinner::Settings s;
  for (auto r : order) s.regions.push_back({r, {}, {}, {}, 1.0f});
  s.rings = std::move(rings);
  s.rotationSpeed = 0.5f;
  return s;
}

struct RegionCase {
  std::vector<SpinnerRegion> order;
  SpinnerProbabilitySet shares;
  float value;
  SpinnerRegion expected;
};

TEST(Spinner, RegionsAtTheirBoundaries) {
  const SpinnerProbabilitySet s{0.5f, 0.2f, 0.3f};
  const std::vector<R> ncm{R::NORMAL, R::CRITICAL, R::MISS};
  const std::vector<R> cnm{R::CRITICAL, R::NORMAL, R::MISS};
  const RegionCase cases[] = {
      {ncm, s, 0.0f, R::NORMAL},
      {ncm, s, 0.49f, R::NORMAL},
      {ncm, s, 0.5f, R::CRITICAL},
      {ncm, s, 0.69f, R::CRITICAL},
      // 0.7 itself lands on either side of 0.5 + 0.2 in floats; just above it is a miss.
      {ncm, s, 0.71f, R::MISS},
      {ncm, s, 0.99f, R::MISS},
      {cnm, s, 0.1f, R::CRITICAL},
      {cnm, s, 0.2f, R::NORMAL},
      {cnm, s, 0.69f, R::NORMAL},
      // No special ability: the whole ring is a miss.
      {ncm, {0, 0, 1}, 0.0f, R::MISS},
      {ncm, {0, 0, 1}, 0.5f, R::MISS},
      // Shares summing to less than 1 leave a final arc that counts as a miss.
      {{R::NORMAL, R::CRITICAL}, {0.5f, 0.2f, 0.3f}, 0.8f, R::MISS},
      // A kind listed twice gets two arcs of its full share.
      {{R::CRITICAL, R::NORMAL, R::CRITICAL}, {0.5f, 0.2f, 0.3f}, 0.8f, R::CRITICAL},
      // Negative shares from bad settings still end in a result.
      {ncm, {-0.5f, -0.2f, 0.3f}, 0.5f, R::MISS},
      {{}, s, 0.1f, R::MISS},
  };
  for (const auto& c : cases) {
    auto settings = SettingsWith(c.order);
    Spinner spinner(settings);
    spinner.UpdateSpinnerRegions(c.shares, c.shares, c.shares);
    spinner.SetRingValue(0, c.value);
    EXPECT_EQ(spinner.GetResultForRing(0), c.expected) << "value " << c.value;
  }
}

TEST(Spinner, ResultMapsRingsToTheirKinds) {
  auto settings = SettingsWith({R::NORMAL, R::CRITICAL, R::MISS}, {SpinnerRing::ATTACK, SpinnerRing::DEFENSE});
  Spinner spinner(settings);
  spinner.UpdateSpinnerRegions({0.5f, 0.2f, 0.3f}, {0.1f, 0.1f, 0.8f}, {0, 0, 1});
  spinner.SetRingValue(0, 0.6f);  // critical on attack
  spinner.SetRingValue(1, 0.5f);  // miss on defense
  const auto result = spinner.GetResult();
  EXPECT_EQ(result.attackResult, R::CRITICAL);
  EXPECT_EQ(result.defenseResult, R::MISS);
  EXPECT_EQ(result.specialResult, R::NORMAL);  // no special ring

  // A kind on two rings takes the later ring's result.
  auto twice = SettingsWith({R::NORMAL, R::CRITICAL, R::MISS}, {SpinnerRing::ATTACK, SpinnerRing::ATTACK});
  Spinner s2(twice);
  s2.UpdateSpinnerRegions({0.5f, 0.2f, 0.3f}, {}, {});
  s2.SetRingValue(0, 0.1f);
  s2.SetRingValue(1, 0.9f);
  EXPECT_EQ(s2.GetResult().attackResult, R::MISS);
}

TEST(Spinner, HandTurnStopsRingByRing) {
  auto settings = SettingsWith({R::NORMAL});
  Spinner spinner(settings);
  EXPECT_FALSE(spinner.IsSpinning());
  int started = 0, completed = 0;
  auto a = spinner.SpinStarted.Subscribe([&] { ++started; });
  auto b = spinner.SpinCompleted.Subscribe([&] { ++completed; });
  std::vector<float> ring0;
  auto l = spinner.AddRingRotatedListener(0, [&](float v) { ring0.push_back(v); });

  spinner.StartSpinner();
  EXPECT_TRUE(spinner.IsSpinning());
  spinner.LateTick(0.5f);  // 0.25 revolutions at 0.5 per second
  spinner.LateTick(2.0f);  // +1.0 wraps back to 0.25
  ASSERT_EQ(ring0.size(), 2u);
  EXPECT_FLOAT_EQ(ring0[0], 0.25f);
  EXPECT_FLOAT_EQ(ring0[1], 0.25f);

  spinner.StopNextRing();
  spinner.LateTick(0.5f);  // ring 1 turns now, ring 0 stays
  EXPECT_FLOAT_EQ(spinner.GetRingValue(0), 0.25f);
  EXPECT_FLOAT_EQ(spinner.GetRingValue(1), 0.25f);
  spinner.StopNextRing();
  EXPECT_EQ(completed, 0);
  spinner.StopNextRing();
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(spinner.IsSpinning());
  spinner.StopNextRing();  // an extra tap raises nothing
  spinner.LateTick(1.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(ring0.size(), 2u);
}

TEST(Spinner, RingValuesStayInOneRevolution) {
  auto settings = SettingsWith({R::NORMAL});
  Spinner spinner(settings);
  float reported = -1;
  auto l = spinner.AddRingRotatedListener(0, [&](float v) { reported = v; });
  spinner.SetRingValue(0, 3.75f);
  EXPECT_FLOAT_EQ(spinner.GetRingValue(0), 0.75f);
  EXPECT_FLOAT_EQ(reported, 0.75f);

  const float inf = std::numeric_limits<float>::infinity();
  for (float bad : {-0.25f, inf, -inf, std::nanf("")}) {
    spinner.SetRingValue(0, bad);
    const float v = spinner.GetRingValue(0);
    EXPECT_TRUE(v >= 0.0f && v < 1.0f) << bad;
  }
  EXPECT_FLOAT_EQ((spinner.SetRingValue(0, -0.25f), spinner.GetRingValue(0)), 0.75f);

  // A negative hand speed turns backwards but stays within the ring.
  spinner.SetRotationSpeed(-3.0f);
  spinner.StartSpinner();
  spinner.LateTick(0.1f);
  EXPECT_NEAR(spinner.GetRingValue(0), 0.45f, 1e-5);
  l.Reset();
  spinner.SetRingValue(0, 0.5f);
  EXPECT_NEAR(reported, 0.45f, 1e-5);  // a removed listener hears nothing
}

TEST(Spinner, AutomaticTurnComesToRestAtTheDraw) {
  auto settings = SettingsWith({R::NORMAL});
  settings.minAutoRevolutions = 2;
  settings.autoRevolutionInterval = 1;
  settings.autoRotationSpeed = 2.0f;
  Spinner spinner(settings);
  const auto t0 = spinner.GetAutoTurn(0, 0.3f);
  const auto t2 = spinner.GetAutoTurn(2, 0.3f);
  EXPECT_FLOAT_EQ(t0.target, 2.3f);
  EXPECT_FLOAT_EQ(t0.duration, 1.15f);
  EXPECT_FLOAT_EQ(t2.target, 4.3f);
  EXPECT_GT(t2.duration, t0.duration);  // outer rings stop later
  spinner.SetRingValue(2, t2.target);
  EXPECT_NEAR(spinner.GetRingValue(2), 0.3f, 1e-5);

  // Zero, negative or endless speeds finish at once instead of never.
  for (float speed : {0.0f, -1.0f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
    settings.autoRotationSpeed = speed;
    const auto t = spinner.GetAutoTurn(1, 0.5f);
    EXPECT_TRUE(std::isfinite(t.duration) && t.duration >= 0.0f) << speed;
  }
}

TEST(Spinner, RegionUpdatesReachTheirRings) {
  auto settings = SettingsWith({R::NORMAL}, {SpinnerRing::SPECIAL, SpinnerRing::ATTACK, static_cast<SpinnerRing>(7)});
  Spinner spinner(settings);
  std::vector<SpinnerProbabilitySet> heard(3);
  std::vector<int> count(3);
  std::vector<Engine::Subscription> subs;
  for (int i = 0; i < 3; ++i)
    subs.push_back(spinner.AddRingRegionsUpdatedListener(i, [&, i](SpinnerProbabilitySet s) {
      heard[static_cast<size_t>(i)] = s;
      ++count[static_cast<size_t>(i)];
    }));
  const SpinnerProbabilitySet atk{0.5f, 0.5f, 0}, def{0.1f, 0.1f, 0.8f}, sp{0.2f, 0.2f, 0.6f};
  spinner.UpdateSpinnerRegions(atk, def, sp);
  EXPECT_EQ(heard[0], sp);
  EXPECT_EQ(heard[1], atk);
  EXPECT_EQ(count[2], 0);  // an unknown ring kind is left alone
  spinner.InvokeSpinnerRegionUpdate();
  EXPECT_EQ(count[0], 2);
  EXPECT_EQ(count[2], 1);
}

}  // namespace
