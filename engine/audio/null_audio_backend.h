#pragma once
// Audio without a device: nothing is heard, but clips have their lengths and sources run their
// play-heads on the engine clock, so the game behaves as with sound.
#include <string>

#include "engine/audio/audio_backend.h"

namespace Engine::Audio {

class NullAudioBackend : public AudioBackendBase {
 public:
  // The length comes from the file's header (WAV or Ogg Vorbis).
  std::optional<ClipInfo> LoadClip(const std::string& path) override;
  // A clip of a known length with no file behind it.
  ClipInfo CreateClip(double lengthSeconds);
};

}  // namespace Engine::Audio
