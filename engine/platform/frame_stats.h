#pragma once
// Frame-time figures for automation: each frame's working time (everything but the sleep between
// frames), summarised as count, median, 95th and 99th percentile and longest. Percentiles are by
// nearest rank, so every figure is a frame that really happened.
#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Platform {

struct FrameSummary {
  int frames = 0;  // frames run
  int drawn = 0;   // of those, frames that drew and presented a picture
  double median = 0, p95 = 0, p99 = 0, longest = 0;  // seconds, over the frames run
};

class FrameStats {
 public:
  void Add(double seconds, bool drawn);
  FrameSummary Summarise() const;
  void Reset();

  // The value below which the fraction q (0..1) of samples lie, by nearest rank; 0 when empty.
  static double Percentile(std::vector<double> samples, double q);

 private:
  std::vector<double> _samples;
  int _drawn = 0;
};

// Start-up as a stats line tells it: seconds from launch to the first picture and to the first
// screen complete (settled), and the monotonic clock's time of each (0 before it), so a launcher
// can measure from its own start.
struct StartupTimes {
  double firstFrame = 0, settled = 0;
  double firstFrameAt = 0, settledAt = 0;
};

// One line of key=value figures, the unit in each key's name.
std::string FormatStatsLine(const std::string& label, const FrameSummary& s, const StartupTimes& startup,
                            double cpuPercent);

// This process's CPU time (all threads) and a steady wall clock, in seconds.
double ProcessCpuSeconds();
double WallSeconds();

}  // namespace Engine::Platform
