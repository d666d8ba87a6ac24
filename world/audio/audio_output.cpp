/*
 * Backs the output that plays nothing: its sources remember what they are told and its clips carry
 * only a name, so callers run the same code as with real sound.
 */
#include "world/audio/audio_output.h"

namespace Vardune::Audio {

namespace {
class NamedClip final : public PlayableClip {
 public:
  explicit NamedClip(std::string name) : _name(std::move(name)) {}
  const std::string& Name() const override { return _name; }

 private:
  std::string _name;
};

class SilentSource final : public IAudioSource {
 public:
  explicit SilentSource(const AudioSourceSettings& s) : _volume(s.volume), _pitch(s.pitch), _loop(s.loop) {}
  void SetClip(std::shared_ptr<PlayableClip> clip) override { _clip = std::move(clip); }
  const std::shared_ptr<PlayableClip>& Clip() const override { return _clip; }
  void Play() override {}
  void Stop() override {}
  // False even right after Play, so code that waits for a sound to end finds it ended at once.
  bool IsPlaying() const override { return false; }
  float Volume() const override { return _volume; }
  void SetVolume(float volume) override { _volume = volume; }
  float Pitch() const override { return _pitch; }
  void SetPitch(float pitch) override { _pitch = pitch; }
  bool Loop() const override { return _loop; }
  void SetLoop(bool loop) override { _loop = loop; }
  void SetOutputGroup(int) override {}

 private:
  std::shared_ptr<PlayableClip> _clip;
  float _volume, _pitch;
  bool _loop;
};
}  // namespace

std::unique_ptr<IAudioSource> NullAudioOutput::CreateSource(const AudioSourceSettings& sourceTemplate) {
  return std::make_unique<SilentSource>(sourceTemplate);
}

std::shared_ptr<PlayableClip> NullAudioOutput::OpenClip(const Engine::AudioClip& asset) {
  // No file is opened, so this never returns null, even for a path that does not exist; the path
  // itself serves as the clip's name.
  return std::make_shared<NamedClip>(asset.path);
}

}  // namespace Vardune::Audio
