#pragma once
// The engine clock: time since start, last frame's duration and the frame counter.
// Headless runs and tests use the manual mode and advance it by hand.
#include <chrono>
#include <cstdint>

namespace Engine {

class Clock {
 public:
  enum class Mode { REAL, MANUAL };

  explicit Clock(Mode mode = Mode::MANUAL, float manualStep = 1.0f / 60.0f);

  double Time() const { return _time; }
  float DeltaTime() const { return _deltaTime; }
  int64_t FrameCount() const { return _frameCount; }
  Mode GetMode() const { return _mode; }

  // Starts a new frame: real mode measures the elapsed time (capped so a stall does not
  // leap animations), manual mode adds the fixed step.
  void BeginFrame();
  // Manual mode only: the step the next BeginFrame adds.
  void SetManualStep(float seconds) { _manualStep = seconds; }
  float ManualStep() const { return _manualStep; }

 private:
  Mode _mode;
  float _manualStep;
  double _time = 0;
  float _deltaTime = 0;
  int64_t _frameCount = 0;
  std::chrono::steady_clock::time_point _last;
  bool _started = false;
};

}  // namespace Engine
