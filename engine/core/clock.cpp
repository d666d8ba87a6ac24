/*
 * Advances time once per BeginFrame; the first frame lasts zero in both modes, so manual steps of
 * 0.5 give times 0, 0.5, 1.
 */
#include "engine/core/clock.h"

#include <algorithm>

namespace Engine {

Clock::Clock(Mode mode, float manualStep) : _mode(mode), _manualStep(manualStep) {}

void Clock::BeginFrame() {
  if (_mode == Mode::MANUAL) {
    _deltaTime = _frameCount == 0 ? 0.0f : _manualStep;
  } else {
    auto now = std::chrono::steady_clock::now();
    if (!_started) {
      _started = true;
      _deltaTime = 0;
    } else {
      _deltaTime = std::min(0.1f, std::chrono::duration<float>(now - _last).count());
    }
    // Takes the real time, so what the cap cut off is not made up later.
    _last = now;
  }
  _time += _deltaTime;
  ++_frameCount;
}

}  // namespace Engine
