/*
 * Picks the SDL backend when it opens and the null one otherwise, so callers get a backend either
 * way, and hooks its Update into the frame loop.
 */
#include "engine/audio/audio_setup.h"

#include "engine/audio/null_audio_backend.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/core/runtime.h"

namespace Engine::Audio {

std::unique_ptr<IAudioBackend> OpenAudioBackend() {
  if (auto sdl = SdlAudioBackend::Open()) return sdl;
  return std::make_unique<NullAudioBackend>();
}

void AddAudioFrameStep(Runtime& runtime, IAudioBackend& backend) {
  Clock& clock = runtime.GetClock();
  // DeltaTime is read inside the step, so each frame passes its own duration.
  runtime.AddFrameStep(FrameStage::LATE_UPDATE, [&clock, &backend] { backend.Update(clock.DeltaTime()); });
}

}  // namespace Engine::Audio
