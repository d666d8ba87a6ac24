#pragma once
// The audio manager's output on the engine's audio layer: sources made from the template, the
// mixer with its "Music" group (exposed as "MusicVolume") and clips loaded from sound files.
#include <map>
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_mixer.h"
#include "world/audio/audio_output.h"

namespace Vardune::Audio {

class EngineAudioOutput final : public IAudioOutput {
 public:
  // The mixer's groups; the manager routes both tracks through "Music".
  static Engine::Audio::AudioMixer::Settings DefaultMixer();

  // Keeps the backend alive while sources made here exist.
  EngineAudioOutput(std::shared_ptr<Engine::Audio::IAudioBackend> backend, const Engine::Audio::AudioMixer::Settings& mixer);

  std::unique_ptr<IAudioSource> CreateSource(const AudioSourceSettings& sourceTemplate) override;
  std::shared_ptr<PlayableClip> OpenClip(const Engine::AudioClip& asset) override;
  int FindMixerGroup(std::string_view name) override;
  bool SetMixerFloat(std::string_view parameter, float decibels) override;
  float MasterVolume() const override { return _backend.MasterVolume(); }
  void SetMasterVolume(float volume) override { _backend.SetMasterVolume(volume); }

 private:
  std::shared_ptr<Engine::Audio::IAudioBackend> _backendOwner;
  Engine::Audio::IAudioBackend& _backend;
  Engine::Audio::AudioMixer _mixer;
  std::map<int, const Engine::Audio::AudioMixerGroup*> _groups;  // the groups handed out by id
};

}  // namespace Vardune::Audio
