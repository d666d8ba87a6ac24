/*
 * Plays looping music and ambience on one channel each, and short sounds on a pool of sources. A
 * track request loads its clip, and when that load completes the channel fades the old track out,
 * swaps clips and fades the new one in; a counter on the channel lets the latest request win.
 * One-shots wait in a list that LateTick works through, so it must be called regularly for loaded
 * sounds to start and for sources to return to the pool. Dispose gives back the asset handles
 * still held.
 */
#include "world/audio/audio_manager.h"

#include <algorithm>

namespace Vardune::Audio {

namespace {
const char* const MUSIC_GROUP = "Music";
const char* const MUSIC_VOLUME_PARAMETER = "MusicVolume";
constexpr float MUTED_DECIBELS = -80.0f;
}  // namespace

void AudioManager::Settings::Describe(Engine::Data::FieldVisitor& v) {
  v.Field("sourceTemplate", sourceTemplate);
  v.Field("initialPoolSize", initialPoolSize);
  v.Field("crossFadeDuration", crossFadeDuration);
}

AudioManager::AudioManager(Settings& settings, std::shared_ptr<IAudioOutput> output,
                           std::shared_ptr<Engine::TweenManager> tweens, std::shared_ptr<Engine::IAssetLoader> loader)
    : _settings(settings),
      _outputOwner(std::move(output)),
      _tweensOwner(std::move(tweens)),
      _loaderOwner(std::move(loader)),
      _output(*_outputOwner),
      _tweens(*_tweensOwner),
      _loader(*_loaderOwner) {
  int32_t poolSize = std::clamp(_settings.initialPoolSize, 0, 1000);
  _pooledSources.reserve(static_cast<size_t>(poolSize) * 2);
  for (int32_t i = 0; i < poolSize; ++i) _pooledSources.push_back(MakeSource().release());
  // The pool's raw pointers are owned here.
  for (IAudioSource* s : _pooledSources) _ownedSources.emplace_back(s);
  _musicGroup = _output.FindMixerGroup(MUSIC_GROUP);
  _music.source = _output.CreateSource(_settings.sourceTemplate);
  _music.source->SetLoop(true);
  _music.source->SetOutputGroup(_musicGroup);
  // Ambience goes through the music group too, so muting the music silences it.
  _ambient.source = _output.CreateSource(_settings.sourceTemplate);
  _ambient.source->SetLoop(true);
  _ambient.source->SetOutputGroup(_musicGroup);
  _pendingOps.reserve(static_cast<size_t>(poolSize) * 2);
  // Read from a source fresh from the template, before a fade changes it. ReleasePooledSource uses
  // these values to undo what the last sound set.
  _defaultVolume = _music.source->Volume();
  _defaultPitch = _music.source->Pitch();
}

AudioManager::~AudioManager() { Dispose(); }

std::unique_ptr<IAudioSource> AudioManager::MakeSource() { return _output.CreateSource(_settings.sourceTemplate); }

void AudioManager::ToggleMusicIsMuted(bool muted) {
  _musicIsMuted = muted;
  _output.SetMixerFloat(MUSIC_VOLUME_PARAMETER, muted ? MUTED_DECIBELS : 0.0f);
}

// Takes half the cross-fade time, since a change of track is two fades in a row: a duration of 2
// seconds gives 1 out and 1 in.
Engine::Tween AudioManager::Fade(Channel& channel, float volume, Engine::Ease ease) {
  IAudioSource* source = channel.source.get();
  Engine::Tween t = _tweens.To<float>([source] { return source->Volume(); }, [source](float v) { source->SetVolume(v); },
                                      volume, _settings.crossFadeDuration * 0.5f);
  t.SetEase(ease).SetTarget(source);
  return t;
}

void AudioManager::KillCrossFade(Channel& channel) {
  if (channel.crossFadeSequence.IsActive()) channel.crossFadeSequence.Kill();
  // "incoming" is a loaded clip whose swap has not happened yet. The swap callback clears it when
  // the channel takes the handle over, so this releases only a handle that would otherwise be left
  // without an owner.
  if (channel.incoming.IsValid()) channel.incoming.Release();
  channel.incoming = {};
}

void AudioManager::StopTrack(Channel& channel) {
  channel.source->Stop();
  // The clip leaves the source before its handle is released, so the source does not hold a clip
  // whose asset has been given back.
  channel.source->SetClip(nullptr);
  channel.current.reset();
  if (channel.currentHandle.IsValid()) channel.currentHandle.Release();
}

void AudioManager::ChangeTrack(Channel& channel, const AudioClipReference& clip, float volume, bool restartIfSameTrack) {
  if (channel.locked || _disposed) return;
  if (clip.RuntimeKeyIsValid()) {
    if (!restartIfSameTrack && channel.current && channel.current->RuntimeKey() == clip.RuntimeKey()) {
      ++channel.request;  // a load still in flight for another track is no longer wanted
      // A cross-fade may be fading this track out for another: this request is the later one.
      bool leaving = channel.crossFadeSequence.IsActive();
      KillCrossFade(channel);
      // Already at the wanted volume and not on its way out: nothing to do, and the track plays on
      // without a break.
      if (!leaving && channel.source->Volume() == volume) return;
      channel.crossFadeSequence = _tweens.CreateSequence();
      channel.crossFadeSequence.Append(Fade(channel, volume, _settings.fadeInEase));
      return;
    }
    uint64_t request = ++channel.request;
    auto handle = _loader.LoadAssetAsync<Engine::AudioClip>(Engine::AssetReference(clip.AssetGUID()));
    // Stored before the callback is attached, so that OnTrackLoaded finds the entry to erase even
    // if it is called at once. Dispose releases the loads still listed here.
    channel.loading[request] = handle;
    Channel* ch = &channel;
    handle.Completed([this, ch, request, clip, volume](Engine::AssetHandle<Engine::AudioClip> done) {
      OnTrackLoaded(*ch, request, std::move(done), clip, volume);
    });
    return;
  }
  // A reference without a valid key asks for silence. Raising the counter makes a load in flight
  // come too late to start a track after the fade-out.
  ++channel.request;
  KillCrossFade(channel);
  if (!channel.source->IsPlaying()) return;
  Channel* ch = &channel;
  channel.crossFadeSequence = _tweens.CreateSequence();
  channel.crossFadeSequence.Append(Fade(channel, 0.0f, _settings.fadeOutEase)).AppendCallback([this, ch] { StopTrack(*ch); });
}

void AudioManager::OnTrackLoaded(Channel& channel, uint64_t request, Engine::AssetHandle<Engine::AudioClip> handle,
                                 const AudioClipReference& clip, float volume) {
  channel.loading.erase(request);
  std::shared_ptr<PlayableClip> playable;
  if (handle.Succeeded() && handle.Result()) playable = _output.OpenClip(*handle.Result());
  // A failed load, or one overtaken by a later request, changes nothing and is given back.
  if (request != channel.request || !playable) {
    handle.Release();
    return;
  }
  // The earlier cross-fade is replaced so that its steps cannot put an older track on after this one.
  KillCrossFade(channel);
  channel.incoming = handle;
  Channel* ch = &channel;
  channel.crossFadeSequence = _tweens.CreateSequence();
  if (channel.source->IsPlaying())
    channel.crossFadeSequence.Append(Fade(channel, 0.0f, _settings.fadeOutEase)).AppendCallback([this, ch] { StopTrack(*ch); });
  // Runs once the fade-out has ended, or without one if nothing was playing. The handle moves from
  // "incoming" to "currentHandle" here, and only now does "current" name the new track.
  channel.crossFadeSequence.AppendCallback([this, ch, playable, handle, clip]() mutable {
    if (ch->currentHandle.IsValid()) ch->currentHandle.Release();
    ch->source->SetClip(playable);
    ch->source->Play();
    ch->currentHandle = handle;
    ch->incoming = {};
    ch->current = clip;
  });
  channel.crossFadeSequence.Append(Fade(channel, volume, _settings.fadeInEase));
}

void AudioManager::PlayOneShot(const AudioClipReference& clip, float volume) {
  if (clip.AssetGUID().empty() || _disposed) return;
  auto handle = _loader.LoadAssetAsync<Engine::AudioClip>(Engine::AssetReference(clip.AssetGUID()));
  // The source is taken now, although the clip may still be loading, and stays out of the pool
  // until LateTick returns it.
  IAudioSource& source = GetPooledSource();
  source.SetVolume(volume);
  _pendingOps.push_back(PendingOp{PendingOp::NextOp::PLAY, handle, &source});
}

void AudioManager::PlayOneShot(std::shared_ptr<PlayableClip> clip, float volume) {
  if (_disposed) return;
  IAudioSource& source = GetPooledSource();
  source.SetVolume(volume);
  source.SetClip(std::move(clip));
  source.Play();
  _pendingOps.push_back(PendingOp{PendingOp::NextOp::RELEASE, {}, &source});
}

IAudioSource& AudioManager::GetPooledSource() {
  if (!_pooledSources.empty()) {
    IAudioSource* s = _pooledSources.back();
    _pooledSources.pop_back();
    return *s;
  }
  // With the pool empty a new source is made, so the sound is not dropped. The vector holds owning
  // pointers, so growing it leaves references to earlier sources valid.
  _ownedSources.push_back(MakeSource());
  return *_ownedSources.back();
}

void AudioManager::ReleasePooledSource(IAudioSource& source) {
  // A source listed twice could be handed to two sounds at once.
  if (std::find(_pooledSources.begin(), _pooledSources.end(), &source) != _pooledSources.end()) return;
  _pooledSources.push_back(&source);
  if (source.IsPlaying()) source.Stop();
  source.SetClip(nullptr);
  source.SetVolume(_defaultVolume);
  source.SetPitch(_defaultPitch);
  source.SetLoop(false);
}

void AudioManager::LateTick() {
  // Goes backwards because entries are erased on the way: the ones that shift down have been
  // visited already.
  for (size_t i = _pendingOps.size(); i-- > 0;) {
    PendingOp& op = _pendingOps[i];
    if (op.next == PendingOp::NextOp::RELEASE) {
      if (op.pooledSource->IsPlaying()) continue;
      // "op" refers into the vector, so its contents are moved out before the erase and used
      // afterwards.
      PendingOp done = std::move(op);
      _pendingOps.erase(_pendingOps.begin() + static_cast<std::ptrdiff_t>(i));
      ReleasePooledSource(*done.pooledSource);
      if (done.handle.IsValid()) done.handle.Release();
      continue;
    }
    if (!op.handle.IsValid()) {
      // No load to wait for: the source goes back to the pool rather than being lost.
      IAudioSource* source = op.pooledSource;
      _pendingOps.erase(_pendingOps.begin() + static_cast<std::ptrdiff_t>(i));
      ReleasePooledSource(*source);
      continue;
    }
    if (!op.handle.IsDone()) continue;
    std::shared_ptr<PlayableClip> playable;
    if (op.handle.Succeeded() && op.handle.Result()) playable = _output.OpenClip(*op.handle.Result());
    if (playable) {
      op.pooledSource->SetClip(std::move(playable));
      op.pooledSource->Play();
      op.next = PendingOp::NextOp::RELEASE;
    } else {
      PendingOp failed = std::move(op);
      _pendingOps.erase(_pendingOps.begin() + static_cast<std::ptrdiff_t>(i));
      ReleasePooledSource(*failed.pooledSource);
      failed.handle.Release();
    }
  }
}

void AudioManager::Dispose() {
  // The destructor calls this too, so a second call must do nothing.
  if (_disposed) return;
  _disposed = true;
  for (Channel* ch : {&_music, &_ambient}) {
    KillCrossFade(*ch);
    for (auto& [request, h] : ch->loading) h.Release();
    ch->loading.clear();
    if (ch->currentHandle.IsValid()) ch->currentHandle.Release();
    // Callbacks of loads that finish later now count as overtaken.
    ++ch->request;
  }
  for (PendingOp& op : _pendingOps)
    if (op.handle.IsValid()) op.handle.Release();
  _pendingOps.clear();
}

}  // namespace Vardune::Audio
