/*
 * Lets a test check which sounds were asked for without playing any. PlayOneShot stores the
 * run-time key of each clip it is given, and a test can compare that list with the keys of the
 * manifest's clips. The other calls do nothing, return fixed values or, for a pooled source, end
 * the process, so what is set here cannot be read back.
 */
#pragma once
// An audio manager that records the one-shot clips played, and a manifest whose clips are told
// apart by their GUIDs.
#include <memory>
#include <string>
#include <vector>

#include "world/audio/audio_manager.h"
#include "world/audio/audio_manifest.h"

namespace ScreensTest {

class OneShotRecorder : public Vardune::Audio::IAudioManager {
 public:
  std::vector<std::string> played;  // run-time keys, in order
  Vardune::Audio::AudioClipReference CurrentMusic() const override { return {}; }
  Vardune::Audio::AudioClipReference CurrentAmbientTrack() const override { return {}; }
  bool BackgroundMusicIsLocked() const override { return false; }
  void SetBackgroundMusicIsLocked(bool) override {}
  bool AmbientTrackIsLocked() const override { return false; }
  void SetAmbientTrackIsLocked(bool) override {}
  float SystemVolume() const override { return 1; }
  void SetSystemVolume(float) override {}
  bool GetMusicIsMuted() const override { return false; }
  void ToggleMusicIsMuted(bool) override {}
  void ChangeBackgroundMusic(const Vardune::Audio::AudioClipReference&, float, bool) override {}
  void ChangeAmbientTrack(const Vardune::Audio::AudioClipReference&, float, bool) override {}
  void PlayOneShot(const Vardune::Audio::AudioClipReference& clip, float volume) override {
    // A volume other than exactly 1 is stored as text that matches no clip's key, so comparing the
    // keys checks the volume too.
    played.push_back(volume == 1 ? clip.RuntimeKey() : "wrong volume");
  }
  void PlayOneShot(std::shared_ptr<Vardune::Audio::PlayableClip>, float) override {}
  // There is no source to refer to, so a caller that gets here stops at once.
  Vardune::Audio::IAudioSource& GetPooledSource() override { std::abort(); }
  void ReleasePooledSource(Vardune::Audio::IAudioSource&) override {}
};

// 32 characters is the length of a GUID written as text without dashes.
inline Vardune::Audio::AudioClipReference Clip(char digit) {
  return Vardune::Audio::AudioClipReference(std::string(32, digit));
}

inline std::shared_ptr<Vardune::Audio::AudioManifest> TestManifest() {
  auto m = std::make_shared<Vardune::Audio::AudioManifest>();
  m->tap = Clip('1');
  m->cancel = Clip('2');
  m->slideIn = Clip('3');
  m->slideOut = Clip('4');
  return m;
}

}  // namespace ScreensTest
