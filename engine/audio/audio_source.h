#pragma once
// What the game holds: loaded clips, sources made from a template and a pool of idle sources.
//
//   auto clip = AudioClip::Load(backend, path);        // nothing on a bad file
//   AudioSourcePool pool(backend, settings, 5);
//   AudioSource& s = pool.Get(); s.SetClip(clip); s.Play(); ... pool.Release(s);
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace Engine::Audio {

class AudioMixerGroup;

// A clip loaded into the backend; unloaded when its last holder lets go.
class AudioClip {
 public:
  static std::shared_ptr<AudioClip> Load(IAudioBackend& backend, const std::string& path);
  AudioClip(IAudioBackend& backend, ClipInfo info, std::string name);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  ClipId Id() const { return _info.id; }
  double Length() const { return _info.length; }
  const std::string& Name() const { return _name; }

 private:
  IAudioBackend& _backend;
  ClipInfo _info;
  std::string _name;
};

// The settings every new source starts from.
struct AudioSourceTemplate {
  float volume = 1;
  float pitch = 1;
  bool loop = false;
};

class AudioSource {
 public:
  AudioSource(IAudioBackend& backend, const AudioSourceTemplate& settings);
  ~AudioSource();
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  // The source keeps the clip loaded while it holds it; null clears it and stops.
  void SetClip(std::shared_ptr<AudioClip> clip);
  const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
  void Play();
  void Stop();
  void Pause();
  bool IsPlaying() const;
  double Time() const;
  float Volume() const;
  void SetVolume(float volume);
  float Pitch() const;
  void SetPitch(float pitch);
  bool Loop() const;
  void SetLoop(bool loop);
  // The mixer group the source plays through; null for none.
  void SetOutputGroup(const AudioMixerGroup* group);
  const AudioMixerGroup* OutputGroup() const { return _group; }
  SourceId Id() const { return _id; }

 private:
  IAudioBackend& _backend;
  SourceId _id;
  std::shared_ptr<AudioClip> _clip;
  const AudioMixerGroup* _group = nullptr;
};

// Sources made from one template; idle ones wait on a stack.
class AudioSourcePool {
 public:
  AudioSourcePool(IAudioBackend& backend, AudioSourceTemplate settings, int initialSize);
  AudioSourcePool(const AudioSourcePool&) = delete;
  AudioSourcePool& operator=(const AudioSourcePool&) = delete;

  // A new source from the template, owned by the caller.
  std::unique_ptr<AudioSource> Create() const;
  // An idle source, or a new one when none waits.
  AudioSource& Get();
  // Back to the idle stack, stopped, without clip, at the template's volume and pitch, not
  // looping. A source already idle, or not made by this pool, is left alone.
  void Release(AudioSource& source);
  size_t IdleCount() const { return _idle.size(); }
  size_t Size() const { return _all.size(); }
  const AudioSourceTemplate& Template() const { return _settings; }

 private:
  IAudioBackend& _backend;
  AudioSourceTemplate _settings;
  std::vector<std::unique_ptr<AudioSource>> _all;
  std::vector<AudioSource*> _idle;
};

}  // namespace Engine::Audio
