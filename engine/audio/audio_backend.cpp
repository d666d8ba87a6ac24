/*
 * Keeps the device-independent state of clips, sources and volumes, and tells a device backend
 * about changes through the On... hooks. A source is playing, paused or stopped; Play, Pause and
 * Stop move it between these, and Update advances the play-heads and stops sources that reach the
 * end of their clip. Calls with an unknown source id do nothing or return a neutral value. Volumes
 * are cleaned up when set, and EffectiveGain combines them on demand.
 */
#include "engine/audio/audio_backend.h"

#include <algorithm>
#include <cmath>

namespace Engine::Audio {

// 0 dB gives 1, -20 dB gives 0.1, and anything above 20 dB is capped at a gain of 10.
float DecibelsToGain(float decibels) {
  if (!(decibels > -80.0f)) return 0.0f;  // also catches NaN
  return std::pow(10.0f, std::min(decibels, 20.0f) / 20.0f);
}

ClipId AudioBackendBase::AddClip(double length) {
  ClipId id = _nextClip++;
  // Length 0 stands for an unknown length; Update ends such a clip on its first step.
  _clips[id] = std::isfinite(length) && length > 0 ? length : 0.0;
  return id;
}

void AudioBackendBase::UnloadClip(ClipId clip) {
  // Erasing first makes a second unload of the same id a no-op that calls no hook. Sources let go
  // of the clip before OnClipUnloaded, so a device backend gets its OnStop calls while it still
  // has the clip.
  if (!_clips.erase(clip)) return;
  for (auto& [id, s] : _sources)
    if (s.clip == clip) SetClip(id, NO_CLIP);
  OnClipUnloaded(clip);
}

double AudioBackendBase::ClipLength(ClipId clip) const {
  auto it = _clips.find(clip);
  return it == _clips.end() ? 0.0 : it->second;
}

SourceId AudioBackendBase::CreateSource() {
  SourceId id = _nextSource++;
  _sources[id] = SourceState{};
  return id;
}

void AudioBackendBase::DestroySource(SourceId source) {
  if (!Find(source)) return;
  // Stopping before the erase lets OnStop still look the source up; by the time OnSourceDestroyed
  // runs, it is gone.
  Stop(source);
  _sources.erase(source);
  OnSourceDestroyed(source);
}

AudioBackendBase::SourceState* AudioBackendBase::Find(SourceId source) {
  auto it = _sources.find(source);
  return it == _sources.end() ? nullptr : &it->second;
}
const AudioBackendBase::SourceState* AudioBackendBase::FindSource(SourceId source) const {
  auto it = _sources.find(source);
  return it == _sources.end() ? nullptr : &it->second;
}

std::vector<SourceId> AudioBackendBase::PlayingSources() const {
  std::vector<SourceId> out;
  for (auto& [id, s] : _sources)
    if (s.playing) out.push_back(id);
  return out;
}

void AudioBackendBase::SetClip(SourceId source, ClipId clip) {
  SourceState* s = Find(source);
  if (!s) return;
  if (clip != NO_CLIP && !_clips.count(clip)) clip = NO_CLIP;
  // A paused source is stopped too. Otherwise the next Play would count as a resume, though the
  // clip has changed.
  if (s->playing || s->paused) Stop(source);
  s->clip = clip;
  s->time = 0;
}

ClipId AudioBackendBase::Clip(SourceId source) const {
  const SourceState* s = FindSource(source);
  return s ? s->clip : NO_CLIP;
}

void AudioBackendBase::Play(SourceId source) {
  SourceState* s = Find(source);
  if (!s || s->clip == NO_CLIP) return;
  // Only a paused source resumes. Play on one that is already playing starts it over from 0 and
  // passes resumed as false.
  bool resumed = s->paused;
  if (!resumed) s->time = 0;
  s->playing = true;
  s->paused = false;
  OnPlay(source, resumed);
}

void AudioBackendBase::Stop(SourceId source) {
  SourceState* s = Find(source);
  // A source that is already stopped returns here, so OnStop runs once per stop.
  if (!s || (!s->playing && !s->paused)) return;
  s->playing = false;
  s->paused = false;
  s->time = 0;
  OnStop(source);
}

void AudioBackendBase::Pause(SourceId source) {
  SourceState* s = Find(source);
  if (!s || !s->playing) return;
  s->playing = false;
  s->paused = true;
  OnPause(source);
}

bool AudioBackendBase::IsPlaying(SourceId source) const {
  const SourceState* s = FindSource(source);
  return s && s->playing;
}
double AudioBackendBase::Time(SourceId source) const {
  const SourceState* s = FindSource(source);
  return s ? s->time : 0.0;
}

void AudioBackendBase::SetVolume(SourceId source, float volume) {
  if (SourceState* s = Find(source)) {
    // The finite test is needed because clamp would let NaN through.
    s->volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    OnGainChanged();
  }
}
float AudioBackendBase::Volume(SourceId source) const {
  const SourceState* s = FindSource(source);
  return s ? s->volume : 0.0f;
}
void AudioBackendBase::SetPitch(SourceId source, float pitch) {
  if (SourceState* s = Find(source)) s->pitch = pitch;
}
float AudioBackendBase::Pitch(SourceId source) const {
  const SourceState* s = FindSource(source);
  return s ? s->pitch : 1.0f;
}
void AudioBackendBase::SetLoop(SourceId source, bool loop) {
  if (SourceState* s = Find(source)) s->loop = loop;
}
bool AudioBackendBase::Loop(SourceId source) const {
  const SourceState* s = FindSource(source);
  return s && s->loop;
}
void AudioBackendBase::SetGroup(SourceId source, GroupId group) {
  if (SourceState* s = Find(source)) {
    s->group = group;
    OnGainChanged();
  }
}
GroupId AudioBackendBase::Group(SourceId source) const {
  const SourceState* s = FindSource(source);
  return s ? s->group : NO_GROUP;
}

void AudioBackendBase::SetGroupVolumeDb(GroupId group, float decibels) {
  // NO_GROUP has no volume of its own; EffectiveGain gives its sources a group factor of 1.
  if (group == NO_GROUP) return;
  _groupDb[group] = std::isfinite(decibels) ? std::clamp(decibels, -80.0f, 20.0f) : -80.0f;
  OnGainChanged();
}
float AudioBackendBase::GroupVolumeDb(GroupId group) const {
  auto it = _groupDb.find(group);
  // A group whose volume was never set plays at 0 dB, a gain of 1.
  return it == _groupDb.end() ? 0.0f : it->second;
}
void AudioBackendBase::SetMasterVolume(float volume) {
  _master = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  OnGainChanged();
}
float AudioBackendBase::MasterVolume() const { return _master; }

float AudioBackendBase::EffectiveGain(SourceId source) const {
  const SourceState* s = FindSource(source);
  if (!s) return 0.0f;
  float group = s->group == NO_GROUP ? 1.0f : DecibelsToGain(GroupVolumeDb(s->group));
  // Volume 0.5 in a group at -20 dB with master 0.5 gives 0.5 * 0.1 * 0.5 = 0.025. The clamp means
  // a group boost can make up for a low volume but never lift the result above 1.
  return std::clamp(s->volume * group * _master, 0.0f, 1.0f);
}

void AudioBackendBase::Update(double deltaSeconds) {
  // Written as a negated comparison so that NaN is rejected along with zero and negative steps.
  if (!(deltaSeconds > 0) || !std::isfinite(deltaSeconds)) return;
  for (auto& [id, s] : _sources) {
    if (!s.playing) continue;
    double length = ClipLength(s.clip);
    s.time += deltaSeconds;
    if (s.time < length) continue;
    if (s.loop && length > 0) {
      // The overshoot carries into the next round: with length 2, a head at 1.9 plus a step of 0.3
      // goes to 0.2. No hook runs on the wrap.
      s.time = std::fmod(s.time, length);
    } else {
      // A clip of unknown length ends on the frame after it started.
      s.playing = false;
      s.time = 0;
      // Called while iterating _sources, so an OnStop override must not destroy this source.
      OnStop(id);
    }
  }
}

}  // namespace Engine::Audio
