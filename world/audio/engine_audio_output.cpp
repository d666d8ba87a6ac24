/*
 * Puts the engine's sources, clips and mixer behind the audio manager's interfaces. Opened clips
 * are wrapped, then unwrapped again when a source receives them. Mixer groups cross the interface
 * as numbers: looking a group up by name records it in a map that the sources share, and a source
 * turns the number back into the group through that map.
 */
#include "world/audio/engine_audio_output.h"

#include "engine/audio/audio_source.h"

namespace Vardune::Audio {

namespace {

class EngineClip final : public PlayableClip {
 public:
  explicit EngineClip(std::shared_ptr<Engine::Audio::AudioClip> clip) : _clip(std::move(clip)) {}
  const std::string& Name() const override { return _clip->Name(); }
  const std::shared_ptr<Engine::Audio::AudioClip>& Clip() const { return _clip; }

 private:
  std::shared_ptr<Engine::Audio::AudioClip> _clip;
};

class EngineSource final : public IAudioSource {
 public:
  EngineSource(Engine::Audio::IAudioBackend& backend, const Engine::Audio::AudioSourceTemplate& settings,
               const std::map<int, const Engine::Audio::AudioMixerGroup*>& groups)
      : _source(backend, settings), _groups(groups) {}
  void SetClip(std::shared_ptr<PlayableClip> clip) override {
    _clip = std::move(clip);
    // A null clip, or one that another kind of output opened, yields null here, and the engine
    // source is then given no clip.
    auto* engineClip = dynamic_cast<EngineClip*>(_clip.get());
    _source.SetClip(engineClip ? engineClip->Clip() : nullptr);
  }
  const std::shared_ptr<PlayableClip>& Clip() const override { return _clip; }
  void Play() override { _source.Play(); }
  void Stop() override { _source.Stop(); }
  bool IsPlaying() const override { return _source.IsPlaying(); }
  float Volume() const override { return _source.Volume(); }
  void SetVolume(float volume) override { _source.SetVolume(volume); }
  float Pitch() const override { return _source.Pitch(); }
  void SetPitch(float pitch) override { _source.SetPitch(pitch); }
  bool Loop() const override { return _source.Loop(); }
  void SetLoop(bool loop) override { _source.SetLoop(loop); }
  void SetOutputGroup(int group) override {
    // An id that was never handed out, 0 included, is not in the map, so the source is routed to
    // no group.
    auto it = _groups.find(group);
    _source.SetOutputGroup(it == _groups.end() ? nullptr : it->second);
  }

 private:
  Engine::Audio::AudioSource _source;
  // Refers to the output's own map, so groups found after this source was made are visible too.
  // The output must outlive its sources.
  const std::map<int, const Engine::Audio::AudioMixerGroup*>& _groups;
  std::shared_ptr<PlayableClip> _clip;
};

}  // namespace

Engine::Audio::AudioMixer::Settings EngineAudioOutput::DefaultMixer() {
  Engine::Audio::AudioMixer::Settings s;
  // Lookups by name and volume changes must use these same two strings.
  s.groups.push_back({"Music", "MusicVolume"});
  return s;
}

// The backend must not be null, as it is dereferenced at once. The owner is declared before the
// reference and the mixer, so it is set first and released last.
EngineAudioOutput::EngineAudioOutput(std::shared_ptr<Engine::Audio::IAudioBackend> backend,
                                     const Engine::Audio::AudioMixer::Settings& mixer)
    : _backendOwner(std::move(backend)), _backend(*_backendOwner), _mixer(_backend, mixer) {}

std::unique_ptr<IAudioSource> EngineAudioOutput::CreateSource(const AudioSourceSettings& t) {
  return std::make_unique<EngineSource>(_backend, Engine::Audio::AudioSourceTemplate{t.volume, t.pitch, t.loop}, _groups);
}

std::shared_ptr<PlayableClip> EngineAudioOutput::OpenClip(const Engine::AudioClip& asset) {
  // The asset's path is used only when File() is empty.
  auto clip = Engine::Audio::AudioClip::Load(_backend, asset.File().empty() ? asset.path : asset.File());
  if (!clip) return nullptr;
  return std::make_shared<EngineClip>(std::move(clip));
}

int EngineAudioOutput::FindMixerGroup(std::string_view name) {
  auto groups = _mixer.FindMatchingGroups(name);
  if (groups.empty()) return 0;
  // Must come before a source is given this id. Asking for the same name again just rewrites the
  // same entry.
  _groups[groups.front()->Id()] = groups.front();
  return groups.front()->Id();
}

bool EngineAudioOutput::SetMixerFloat(std::string_view parameter, float decibels) { return _mixer.SetFloat(parameter, decibels); }

}  // namespace Vardune::Audio
