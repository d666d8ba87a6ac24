#pragma once
// Choosing the audio backend at start and advancing it with the frame.
#include <memory>

#include "engine/audio/audio_backend.h"

namespace Engine {
class Runtime;
}

namespace Engine::Audio {

// The SDL2_mixer backend, or the null backend (with one information line) when no device opens.
std::unique_ptr<IAudioBackend> OpenAudioBackend();

// Adds the late-update step that moves every source's play-head by the frame's duration.
// The backend must outlive the runtime's frames.
void AddAudioFrameStep(Runtime& runtime, IAudioBackend& backend);

}  // namespace Engine::Audio
