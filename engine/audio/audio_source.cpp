/*
 * Wraps backend ids in owning objects: an AudioClip unloads its clip and an AudioSource destroys
 * its source when they go, so the backend must outlive both. AudioSource forwards its calls to the
 * backend under its id. AudioSourcePool lends out sources and takes them back for reuse, while
 * AudioMixer maps group names and exposed parameters to the backend's group ids.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_mixer.h"

namespace Engine::Audio {

std::shared_ptr<AudioClip> AudioClip::Load(IAudioBackend& backend, const std::string& path) {
  auto info = backend.LoadClip(path);
  // A failed load gives null and creates no AudioClip, so there is nothing to unload later.
  if (!info) return nullptr;
  return std::make_shared<AudioClip>(backend, *info, path);
}

AudioClip::AudioClip(IAudioBackend& backend, ClipInfo info, std::string name)
    : _backend(backend), _info(info), _name(std::move(name)) {}

AudioClip::~AudioClip() { _backend.UnloadClip(_info.id); }

AudioSource::AudioSource(IAudioBackend& backend, const AudioSourceTemplate& settings)
    : _backend(backend), _id(backend.CreateSource()) {
  _backend.SetVolume(_id, settings.volume);
  _backend.SetPitch(_id, settings.pitch);
  _backend.SetLoop(_id, settings.loop);
}

AudioSource::~AudioSource() { _backend.DestroySource(_id); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  _backend.SetClip(_id, clip ? clip->Id() : NO_CLIP);
  // Replaced last: if this drops the last owner of the old clip, its destructor unloads it after
  // the source has already let go of it.
  _clip = std::move(clip);
}
void AudioSource::Play() { _backend.Play(_id); }
void AudioSource::Stop() { _backend.Stop(_id); }
void AudioSource::Pause() { _backend.Pause(_id); }
bool AudioSource::IsPlaying() const { return _backend.IsPlaying(_id); }
double AudioSource::Time() const { return _backend.Time(_id); }
float AudioSource::Volume() const { return _backend.Volume(_id); }
void AudioSource::SetVolume(float volume) { _backend.SetVolume(_id, volume); }
float AudioSource::Pitch() const { return _backend.Pitch(_id); }
void AudioSource::SetPitch(float pitch) { _backend.SetPitch(_id, pitch); }
bool AudioSource::Loop() const { return _backend.Loop(_id); }
void AudioSource::SetLoop(bool loop) { _backend.SetLoop(_id, loop); }
void AudioSource::SetOutputGroup(const AudioMixerGroup* group) {
  // The group is not owned, so it must stay alive while the source refers to it. Null puts the
  // source back under the master volume alone.
  _group = group;
  _backend.SetGroup(_id, group ? group->Id() : NO_GROUP);
}

AudioSourcePool::AudioSourcePool(IAudioBackend& backend, AudioSourceTemplate settings, int initialSize)
    : _backend(backend), _settings(settings) {
  for (int i = 0; i < initialSize; ++i) {
    _all.push_back(Create());
    _idle.push_back(_all.back().get());
  }
}

std::unique_ptr<AudioSource> AudioSourcePool::Create() const { return std::make_unique<AudioSource>(_backend, _settings); }

AudioSource& AudioSourcePool::Get() {
  if (!_idle.empty()) {
    // The source released last is handed out first. With none idle, the pool grows by one, without
    // an upper limit.
    AudioSource* s = _idle.back();
    _idle.pop_back();
    return *s;
  }
  _all.push_back(Create());
  return *_all.back();
}

void AudioSourcePool::Release(AudioSource& source) {
  // A second release is ignored; listing a source twice would let Get hand it to two callers at
  // once. Sources from elsewhere are ignored as well.
  if (std::find(_idle.begin(), _idle.end(), &source) != _idle.end()) return;
  bool ours = std::any_of(_all.begin(), _all.end(), [&](auto& s) { return s.get() == &source; });
  if (!ours) return;
  _idle.push_back(&source);
  source.Stop();
  // Clearing the clip also drops the pool's hold on it, so an idle source does not keep a sound
  // loaded.
  source.SetClip(nullptr);
  source.SetVolume(_settings.volume);
  source.SetPitch(_settings.pitch);
  source.SetLoop(false);
}

AudioMixer::AudioMixer(IAudioBackend& backend, const Settings& settings) : _backend(backend) {
  // Ids start at 1 because 0 is NO_GROUP; the first two groups declared get 1 and 2.
  GroupId next = 1;
  for (auto& g : settings.groups)
    _groups.push_back({std::make_unique<AudioMixerGroup>(g.name, next++), g.exposedVolumeParameter});
}

std::vector<const AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view name) const {
  std::vector<const AudioMixerGroup*> out;
  for (auto& e : _groups)
    if (e.group->Name() == name) out.push_back(e.group.get());
  return out;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
  bool found = false;
  for (auto& e : _groups)
    if (!e.parameter.empty() && e.parameter == parameter) {
      _backend.SetGroupVolumeDb(e.group->Id(), decibels);
      found = true;
    }
  return found;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
  for (auto& e : _groups)
    if (!e.parameter.empty() && e.parameter == parameter) return _backend.GroupVolumeDb(e.group->Id());
  return std::nullopt;
}

}  // namespace Engine::Audio
