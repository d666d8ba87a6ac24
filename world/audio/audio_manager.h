#pragma once
// The game's one audio service: background music and an ambient track, each changed with a short
// cross-fade and each with a lock; muting through the mixer; the master volume; and one-shot
// sounds on a pool of sources, each clip loaded asynchronously.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/asset_loader.h"
#include "engine/assets/audio_clip.h"
#include "engine/di/container.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_manager.h"
#include "world/audio/audio_output.h"
#include "world/content/audio_clip_reference.h"
#include "world/save/saved_objects.h"

namespace Vardune::Audio {

// The tracks, their locks and the track changes come from the part the save reads and restores;
// an empty reference is no track.
class IAudioManager : public SaveLoad::ISavedAudio {
 public:
  virtual float SystemVolume() const = 0;
  virtual void SetSystemVolume(float volume) = 0;
  virtual bool GetMusicIsMuted() const = 0;
  virtual void ToggleMusicIsMuted(bool muted) = 0;
  virtual void PlayOneShot(const AudioClipReference& clip, float volume) = 0;
  virtual void PlayOneShot(std::shared_ptr<PlayableClip> clip, float volume) = 0;
  virtual IAudioSource& GetPooledSource() = 0;
  virtual void ReleasePooledSource(IAudioSource& source) = 0;
};

class AudioManager final : public IAudioManager, public Engine::ILateTickable, public Engine::IDisposable {
 public:
  struct Settings {
    AudioSourceSettings sourceTemplate;
    int32_t initialPoolSize = 5;
    float crossFadeDuration = 0.125f;
    Engine::Ease fadeOutEase = Engine::Ease::OUT_QUAD;
    Engine::Ease fadeInEase = Engine::Ease::IN_QUAD;
    void Describe(Engine::Data::FieldVisitor& v);
  };

  struct PendingOp {
    enum class NextOp { PLAY = 0, RELEASE = 1 };
    NextOp next = NextOp::PLAY;
    Engine::AssetHandle<Engine::AudioClip> handle;
    IAudioSource* pooledSource = nullptr;
  };

  // Shared, so that sources, tweens and handles still have their owners when the manager ends.
  using Dependencies = Engine::Deps<Settings&, std::shared_ptr<IAudioOutput>, std::shared_ptr<Engine::TweenManager>,
                                    std::shared_ptr<Engine::IAssetLoader>>;
  AudioManager(Settings& settings, std::shared_ptr<IAudioOutput> output, std::shared_ptr<Engine::TweenManager> tweens,
               std::shared_ptr<Engine::IAssetLoader> loader);
  ~AudioManager() override;
  AudioManager(const AudioManager&) = delete;
  AudioManager& operator=(const AudioManager&) = delete;

  AudioClipReference CurrentMusic() const override { return _music.current.value_or(AudioClipReference()); }
  AudioClipReference CurrentAmbientTrack() const override { return _ambient.current.value_or(AudioClipReference()); }
  bool BackgroundMusicIsLocked() const override { return _music.locked; }
  void SetBackgroundMusicIsLocked(bool locked) override { _music.locked = locked; }
  bool AmbientTrackIsLocked() const override { return _ambient.locked; }
  void SetAmbientTrackIsLocked(bool locked) override { _ambient.locked = locked; }
  float SystemVolume() const override { return _output.MasterVolume(); }
  void SetSystemVolume(float volume) override { _output.SetMasterVolume(volume); }
  bool GetMusicIsMuted() const override { return _musicIsMuted; }
  void ToggleMusicIsMuted(bool muted) override;
  void ChangeBackgroundMusic(const AudioClipReference& clip, float volume, bool restartIfSameTrack) override {
    ChangeTrack(_music, clip, volume, restartIfSameTrack);
  }
  void ChangeAmbientTrack(const AudioClipReference& clip, float volume, bool restartIfSameTrack) override {
    ChangeTrack(_ambient, clip, volume, restartIfSameTrack);
  }
  void PlayOneShot(const AudioClipReference& clip, float volume) override;
  void PlayOneShot(std::shared_ptr<PlayableClip> clip, float volume) override;
  IAudioSource& GetPooledSource() override;
  void ReleasePooledSource(IAudioSource& source) override;

  void LateTick() override;
  void Dispose() override;

  IAudioSource& MusicSource() { return *_music.source; }
  IAudioSource& AmbientSource() { return *_ambient.source; }
  size_t IdleSourceCount() const { return _pooledSources.size(); }
  size_t PendingOpCount() const { return _pendingOps.size(); }

 private:
  // One looping track: music or ambience.
  struct Channel {
    std::unique_ptr<IAudioSource> source;
    Engine::Sequence crossFadeSequence;
    Engine::AssetHandle<Engine::AudioClip> currentHandle;
    std::optional<AudioClipReference> current;
    bool locked = false;
    // The latest request; a load that completes for an older one is dropped, so the track
    // asked for last is the one that plays.
    uint64_t request = 0;
    std::map<uint64_t, Engine::AssetHandle<Engine::AudioClip>> loading;
    // The loaded clip a cross-fade is about to put on, until it does.
    Engine::AssetHandle<Engine::AudioClip> incoming;
  };

  void ChangeTrack(Channel& channel, const AudioClipReference& clip, float volume, bool restartIfSameTrack);
  void OnTrackLoaded(Channel& channel, uint64_t request, Engine::AssetHandle<Engine::AudioClip> handle,
                     const AudioClipReference& clip, float volume);
  Engine::Tween Fade(Channel& channel, float volume, Engine::Ease ease);
  // Ends the running cross-fade where it is, giving back the clip it was about to put on.
  void KillCrossFade(Channel& channel);
  void StopTrack(Channel& channel);
  std::unique_ptr<IAudioSource> MakeSource();

  Settings _settings;
  std::shared_ptr<IAudioOutput> _outputOwner;
  std::shared_ptr<Engine::TweenManager> _tweensOwner;
  std::shared_ptr<Engine::IAssetLoader> _loaderOwner;
  IAudioOutput& _output;
  Engine::TweenManager& _tweens;
  Engine::IAssetLoader& _loader;
  std::vector<PendingOp> _pendingOps;
  std::vector<std::unique_ptr<IAudioSource>> _ownedSources;
  std::vector<IAudioSource*> _pooledSources;
  Channel _music;
  Channel _ambient;
  bool _musicIsMuted = false;
  int _musicGroup = 0;
  float _defaultVolume = 1;
  float _defaultPitch = 1;
  bool _disposed = false;
};

// Music and ambience locks belong to a game: the game root binds this, and when its context ends
// the locks are cleared so the next game (or the main menu) can change tracks again.
class GameAudioLocks final : public Engine::IDisposable {
 public:
  using Dependencies = Engine::Deps<IAudioManager&>;
  explicit GameAudioLocks(IAudioManager& audio) : _audio(audio) {}
  void Dispose() override {
    _audio.SetBackgroundMusicIsLocked(false);
    _audio.SetAmbientTrackIsLocked(false);
  }

 private:
  IAudioManager& _audio;
};

}  // namespace Vardune::Audio
