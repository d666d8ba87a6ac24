/*
 * Pins the arithmetic of frame timing statistics: which sample a percentile picks, what a summary
 * counts between resets, and how a summary prints as one line. Times go in as seconds and stay
 * seconds in the summary; only the printed line shows milliseconds.
 */
#include <gtest/gtest.h>

#include "engine/platform/frame_stats.h"

using Engine::Platform::FormatStatsLine;
using Engine::Platform::FrameStats;

TEST(FrameStatsTest, PercentilesAreNearestRankSamples) {
  std::vector<double> hundred;
  for (int i = 100; i >= 1; --i) hundred.push_back(i);  // unsorted on purpose
  EXPECT_EQ(FrameStats::Percentile(hundred, 0.5), 50);
  EXPECT_EQ(FrameStats::Percentile(hundred, 0.95), 95);
  EXPECT_EQ(FrameStats::Percentile(hundred, 0.99), 99);
  EXPECT_EQ(FrameStats::Percentile(hundred, 1.0), 100);
  EXPECT_EQ(FrameStats::Percentile(hundred, 0.0), 1);
  // Few samples: the 95th percentile of ten is the longest, never an interpolated value.
  std::vector<double> ten{1, 1, 1, 1, 1, 1, 1, 1, 1, 9};
  EXPECT_EQ(FrameStats::Percentile(ten, 0.95), 9);
  EXPECT_EQ(FrameStats::Percentile(ten, 0.5), 1);
  EXPECT_EQ(FrameStats::Percentile({7}, 0.99), 7);
  EXPECT_EQ(FrameStats::Percentile({}, 0.5), 0);
}

TEST(FrameStatsTest, ASummaryCoversTheFramesSinceTheLastReset) {
  FrameStats stats;
  EXPECT_EQ(stats.Summarise().frames, 0);
  EXPECT_EQ(stats.Summarise().longest, 0);
  for (int i = 1; i <= 20; ++i) stats.Add(i / 1000.0, i % 2 == 0);
  stats.Add(-1, false);  // a clock that went back counts as an empty frame, not a negative one
  auto s = stats.Summarise();
  EXPECT_EQ(s.frames, 21);
  EXPECT_EQ(s.drawn, 10);
  // The -1 is held as 0, so the sorted samples are 0, 0.001 … 0.020. Rank 0.5 * 21 = 10.5 rounds
  // up to the 11th, 0.010; 0.95 * 21 = 19.95 rounds up to the 20th, 0.019.
  EXPECT_DOUBLE_EQ(s.median, 0.010);
  EXPECT_DOUBLE_EQ(s.p95, 0.019);
  EXPECT_DOUBLE_EQ(s.longest, 0.020);
  stats.Reset();
  stats.Add(0.004, true);
  s = stats.Summarise();
  EXPECT_EQ(s.frames, 1);
  EXPECT_DOUBLE_EQ(s.p99, 0.004);

  // The four startup values print in the order given, still in seconds.
  EXPECT_EQ(FormatStatsLine("battle", s, {0.2, 0.25, 12.5, 12.55}, 0.5),
            "stats battle frames=1 drawn=1 median_ms=4.000 p95_ms=4.000 p99_ms=4.000 longest_ms=4.000 "
            "first_frame_s=0.2000 settled_s=0.2500 first_frame_at=12.5000 settled_at=12.5500 cpu_percent=0.50");
}
