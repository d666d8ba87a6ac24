/*
 * Keeps a text log of backend calls while NullAudioBackend still does the work. Most overrides
 * note the call first and then forward it, so whatever is logged during the forwarded call comes
 * after it. LoadClip and CreateSource forward first because their lines need the result. Update
 * logs no line for itself, only for sources that ended in the step.
 */
#include "engine/audio/recording_audio_backend.h"

#include <algorithm>
#include <sstream>

namespace Engine::Audio {
namespace {
// Default stream formatting keeps the log short: 0.5 gives "0.5" and 1.0 gives "1", where
// std::to_string would give "1.000000".
std::string Num(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}
std::string Id(int id) { return std::to_string(id); }
}  // namespace

// Matches a whole entry, so "play 3" does not find "play 30".
bool RecordingAudioBackend::Called(const std::string& call) const {
  return std::find(_calls.begin(), _calls.end(), call) != _calls.end();
}

std::optional<ClipInfo> RecordingAudioBackend::LoadClip(const std::string& path) {
  // The qualified name bypasses virtual dispatch; a plain LoadClip call would recurse into this
  // override.
  auto info = NullAudioBackend::LoadClip(path);
  Note("load " + path + (info ? " -> " + Id(info->id) : " failed"));
  return info;
}
void RecordingAudioBackend::UnloadClip(ClipId clip) {
  Note("unload " + Id(clip));
  NullAudioBackend::UnloadClip(clip);
}
SourceId RecordingAudioBackend::CreateSource() {
  // The id to log exists only once the base has made the source.
  SourceId id = NullAudioBackend::CreateSource();
  Note("create " + Id(id));
  return id;
}
void RecordingAudioBackend::DestroySource(SourceId source) {
  Note("destroy " + Id(source));
  NullAudioBackend::DestroySource(source);
}
void RecordingAudioBackend::SetClip(SourceId source, ClipId clip) {
  Note("clip " + Id(source) + " " + Id(clip));
  NullAudioBackend::SetClip(source, clip);
}
void RecordingAudioBackend::Play(SourceId source) {
  Note("play " + Id(source));
  NullAudioBackend::Play(source);
}
void RecordingAudioBackend::Stop(SourceId source) {
  Note("stop " + Id(source));
  NullAudioBackend::Stop(source);
}
void RecordingAudioBackend::Pause(SourceId source) {
  Note("pause " + Id(source));
  NullAudioBackend::Pause(source);
}
// Logged as passed in, even when the value repeats the current one.
void RecordingAudioBackend::SetVolume(SourceId source, float volume) {
  Note("volume " + Id(source) + " " + Num(volume));
  NullAudioBackend::SetVolume(source, volume);
}
void RecordingAudioBackend::SetPitch(SourceId source, float pitch) {
  Note("pitch " + Id(source) + " " + Num(pitch));
  NullAudioBackend::SetPitch(source, pitch);
}
void RecordingAudioBackend::SetLoop(SourceId source, bool loop) {
  Note("loop " + Id(source) + (loop ? " on" : " off"));
  NullAudioBackend::SetLoop(source, loop);
}
void RecordingAudioBackend::SetGroup(SourceId source, GroupId group) {
  Note("group " + Id(source) + " " + Id(group));
  NullAudioBackend::SetGroup(source, group);
}
void RecordingAudioBackend::SetGroupVolumeDb(GroupId group, float decibels) {
  Note("group-db " + Id(group) + " " + Num(decibels));
  NullAudioBackend::SetGroupVolumeDb(group, decibels);
}
void RecordingAudioBackend::SetMasterVolume(float volume) {
  Note("master " + Num(volume));
  NullAudioBackend::SetMasterVolume(volume);
}
void RecordingAudioBackend::Update(double deltaSeconds) {
  // Sources that finish during the step are logged as ends, not as stop calls.
  std::vector<SourceId> before = PlayingSources();
  NullAudioBackend::Update(deltaSeconds);
  // A source in the earlier snapshot that no longer plays finished in this step: if 3 was playing
  // and its clip ran out, "end 3" is added.
  for (SourceId id : before)
    if (!IsPlaying(id)) Note("end " + Id(id));
}

}  // namespace Engine::Audio
