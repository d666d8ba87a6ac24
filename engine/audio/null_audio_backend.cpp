/*
 * Registers clips by length alone: LoadClip reads the length from the file and hands it to
 * CreateClip, which adds the clip through the base class.
 */
#include "engine/audio/null_audio_backend.h"

#include "engine/audio/clip_length.h"
#include "engine/core/log.h"

namespace Engine::Audio {

std::optional<ClipInfo> NullAudioBackend::LoadClip(const std::string& path) {
  auto length = ReadClipLength(path);
  if (!length) {
    Log::Warning("Audio clip could not be read: " + path);
    return std::nullopt;
  }
  return CreateClip(*length);
}

ClipInfo NullAudioBackend::CreateClip(double lengthSeconds) {
  ClipId id = AddClip(lengthSeconds);
  return {id, ClipLength(id)};
}

}  // namespace Engine::Audio
