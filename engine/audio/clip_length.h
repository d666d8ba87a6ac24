#pragma once
// Reads a sound file's playing time from its header without decoding it: PCM WAV and Ogg Vorbis.
#include <optional>
#include <string>

namespace Engine::Audio {

// Seconds, or nothing when the file is missing or not a WAV/Ogg Vorbis file it understands.
std::optional<double> ReadClipLength(const std::string& path);

}  // namespace Engine::Audio
