#pragma once
// What the audio manager needs of the audio device: sources made from a template, clips opened
// from sound assets, mixer groups with exposed volumes and the master volume. A thin adapter
// puts the engine's audio layer behind it; tests use a recording twin.
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/audio_clip.h"
#include "engine/data/describe.h"

namespace Vardune::Audio {

// The settings every new source starts from (the editor's source template).
struct AudioSourceSettings {
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  void Describe(Engine::Data::FieldVisitor& v) {
    v.Field("volume", volume);
    v.Field("pitch", pitch);
    v.Field("loop", loop);
  }
};

// A clip ready to play; kept loaded while anyone holds it.
class PlayableClip {
 public:
  virtual ~PlayableClip() = default;
  virtual const std::string& Name() const = 0;
};

class IAudioSource {
 public:
  virtual ~IAudioSource() = default;
  // Null clears the clip and stops the source.
  virtual void SetClip(std::shared_ptr<PlayableClip> clip) = 0;
  virtual const std::shared_ptr<PlayableClip>& Clip() const = 0;
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual bool IsPlaying() const = 0;
  virtual float Volume() const = 0;
  virtual void SetVolume(float volume) = 0;
  virtual float Pitch() const = 0;
  virtual void SetPitch(float pitch) = 0;
  virtual bool Loop() const = 0;
  virtual void SetLoop(bool loop) = 0;
  // The mixer group the source plays through; 0 for none.
  virtual void SetOutputGroup(int group) = 0;
};

class IAudioOutput {
 public:
  virtual ~IAudioOutput() = default;
  // The audio-source factory: a new source made from the template.
  virtual std::unique_ptr<IAudioSource> CreateSource(const AudioSourceSettings& sourceTemplate) = 0;
  // Null when the asset's file cannot be played.
  virtual std::shared_ptr<PlayableClip> OpenClip(const Engine::AudioClip& asset) = 0;
  // The first mixer group of that name, or 0.
  virtual int FindMixerGroup(std::string_view name) = 0;
  // Sets an exposed mixer parameter in decibels; false when no group exposes it.
  virtual bool SetMixerFloat(std::string_view parameter, float decibels) = 0;
  virtual float MasterVolume() const = 0;
  virtual void SetMasterVolume(float volume) = 0;
};

// Plays nothing: sources keep their settings and never report playing.
class NullAudioOutput final : public IAudioOutput {
 public:
  std::unique_ptr<IAudioSource> CreateSource(const AudioSourceSettings& sourceTemplate) override;
  std::shared_ptr<PlayableClip> OpenClip(const Engine::AudioClip& asset) override;
  int FindMixerGroup(std::string_view) override { return 1; }
  bool SetMixerFloat(std::string_view, float) override { return true; }
  float MasterVolume() const override { return _master; }
  void SetMasterVolume(float volume) override { _master = volume; }

 private:
  float _master = 1;
};

}  // namespace Vardune::Audio
