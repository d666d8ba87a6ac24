/*
 * Collects frame times in seconds, reduces them to a few percentiles and prints those as one line.
 * Add stores one sample per frame, Summarise ranks copies of the samples, and FormatStatsLine
 * turns the frame times into milliseconds. The two clock functions stand apart and read the system
 * clocks.
 */
#include "engine/platform/frame_stats.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Engine::Platform {

void FrameStats::Add(double seconds, bool drawn) {
  // A negative, infinite or NaN time is stored as 0 rather than dropped, so the frame still
  // counts.
  _samples.push_back(std::isfinite(seconds) && seconds > 0 ? seconds : 0.0);
  if (drawn) ++_drawn;
}

void FrameStats::Reset() {
  _samples.clear();
  _drawn = 0;
}

double FrameStats::Percentile(std::vector<double> samples, double q) {
  if (samples.empty()) return 0;
  q = std::clamp(q, 0.0, 1.0);
  // Nearest rank: the smallest sample with at least q of all samples at or below it.
  size_t rank = static_cast<size_t>(std::ceil(q * static_cast<double>(samples.size())));
  // With 10 samples, q = 0.95 gives rank 10 and index 9, the largest; q = 0 gives rank 0, which is
  // held at index 0.
  size_t index = rank == 0 ? 0 : rank - 1;
  // nth_element reorders the vector, hence the by-value parameter: the caller's samples keep their
  // order.
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index), samples.end());
  return samples[index];
}

FrameSummary FrameStats::Summarise() const {
  FrameSummary s;
  s.frames = static_cast<int>(_samples.size());
  s.drawn = _drawn;
  if (_samples.empty()) return s;
  s.median = Percentile(_samples, 0.5);
  s.p95 = Percentile(_samples, 0.95);
  s.p99 = Percentile(_samples, 0.99);
  s.longest = *std::max_element(_samples.begin(), _samples.end());
  return s;
}

std::string FormatStatsLine(const std::string& label, const FrameSummary& s, const StartupTimes& startup,
                            double cpuPercent) {
  // A line longer than 511 characters is cut short; snprintf still terminates it.
  char buf[512];
  std::snprintf(buf, sizeof buf,
                "stats %s frames=%d drawn=%d median_ms=%.3f p95_ms=%.3f p99_ms=%.3f longest_ms=%.3f "
                "first_frame_s=%.4f settled_s=%.4f first_frame_at=%.4f settled_at=%.4f cpu_percent=%.2f",
                label.empty() ? "-" : label.c_str(), s.frames, s.drawn, s.median * 1e3, s.p95 * 1e3, s.p99 * 1e3,
                s.longest * 1e3, startup.firstFrame, startup.settled, startup.firstFrameAt, startup.settledAt,
                cpuPercent);
  return buf;
}

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace Engine::Platform
