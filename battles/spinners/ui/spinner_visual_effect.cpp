/*
 * Loads one spinner effect at a time and plays it as a video in a picture, with an optional sound
 * and alpha fades. PreloadEffect drops the previous effect and starts an asynchronous load;
 * OnEffectLoaded then sets the path, looping and mask values, and starts a play that was asked for
 * too early. LateUpdate copies new video pixels into the texture the picture shows. ReleaseEffect
 * is the shared way back to idle for a new preload, an auto-releasing stop and destruction. Inject
 * must come before PreloadEffect, which otherwise loads nothing.
 */
#include "battles/spinners/ui/spinner_visual_effect.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/app_info.h"
#include "engine/core/files.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tweens.h"
#include "engine/video/video_player.h"
#include "world/audio/audio_manager.h"

namespace Vardune::Spinners::UI {

namespace {
// Used when a play had to wait for the load: the fade time passed to the early PlayLoadedEffect
// call is not kept.
constexpr float PLAY_AFTER_LOAD_FADE_IN = 0.125f;
constexpr float FADE_OUT_TIME = 0.15f;
}  // namespace

void SpinnerVisualEffectPlayer::Inject(Engine::IAssetLoader& loader, Engine::TweenManager& tweens,
                                       Engine::AppInfo& appInfo, Audio::IAudioManager* audioManager) {
  _loader = &loader;
  _tweens = &tweens;
  _streamingFolder = appInfo.contentPath;
  _audioManager = audioManager;
}

void SpinnerVisualEffectPlayer::Initialize() {
  // A preload may arrive before Start. Running the body again would overwrite the effect values
  // already written to _material with the authored ones and hide a picture that may be playing.
  if (_initialized) return;
  _initialized = true;
  _material = _effectMaterial;
  _luminancePowId = Engine::Video::Material::PropertyToId(LUMINANCE_POW_KEYWORD);
  _maskInnerRadiusId = Engine::Video::Material::PropertyToId(MASK_INNER_RAD_KEYWORD);
  _maskOuterRadiusId = Engine::Video::Material::PropertyToId(MASK_OUTER_RAD_KEYWORD);
  _maskFalloffId = Engine::Video::Material::PropertyToId(MASK_FALLOFF_KEYWORD);
  if (auto* image = _effectRenderer.Get()) {
    image->SetEnabled(false);
    image->SetColor(Engine::Color{1, 1, 1, 0});
  }
  if (auto* video = _videoPlayer.Get()) {
    // A missing video file shows nothing rather than an empty frame.
    _videoError = video->Error.Subscribe([this](Engine::Video::VideoPlayer&, const std::string&) {
      _isPlaying = false;
      if (auto* image = _effectRenderer.Get()) image->SetEnabled(false);
    });
  }
}

void SpinnerVisualEffectPlayer::PreloadEffect(const SpinnerVisualEffect::AssetReference& reference) {
  Initialize();
  // Comes before the validity check, so preloading an invalid reference still clears the previous
  // effect.
  ReleaseEffect();
  if (!_loader || !reference.RuntimeKeyIsValid()) return;
  _loadHandle = _loader->LoadAssetAsync<SpinnerVisualEffect>(reference);
  _loadHandle.Completed([this](Engine::AssetHandle<SpinnerVisualEffect> done) { OnEffectLoaded(done); });
}

void SpinnerVisualEffectPlayer::OnEffectLoaded(Engine::AssetHandle<SpinnerVisualEffect> handle) {
  SpinnerVisualEffect* effect = handle.Result();
  if (!effect) {
    // A failed load leaves the player idle; a play asked for meanwhile is dropped with it.
    _playOnLoadCompleteQueued = false;
    return;
  }
  // Both steps come before the play: PlayLoadedEffect would only queue again while _currentEffect
  // is null, and the video needs its path first.
  _currentEffect = effect;
  ConfigureEffect(*effect);
  if (_playOnLoadCompleteQueued) PlayLoadedEffect(PLAY_AFTER_LOAD_FADE_IN);
}

void SpinnerVisualEffectPlayer::ConfigureEffect(const SpinnerVisualEffect& effect) {
  if (auto* image = _effectRenderer.Get()) image->Transform().localScale = {effect.scale, effect.scale, effect.scale};
  _material.SetFloat(_luminancePowId, effect.luminanceAlphaPower);
  _material.SetFloat(_maskInnerRadiusId, effect.maskInnerRadius);
  _material.SetFloat(_maskOuterRadiusId, effect.maskOuterRadius);
  _material.SetFloat(_maskFalloffId, effect.maskFalloff);
  if (auto* video = _videoPlayer.Get()) {
    video->SetPath(Engine::Files::Join(_streamingFolder, effect.videoClipPath));
    video->SetLooping(effect.loop);
    video->Prepare();
  }
}

void SpinnerVisualEffectPlayer::PlayLoadedEffect(float fadeInTime) {
  Initialize();
  if (!_currentEffect) {
    _playOnLoadCompleteQueued = true;
    return;
  }
  _playOnLoadCompleteQueued = false;
  // A fade-out still running would stop this play when it ends.
  _fadeTween.Kill();
  if (_audioManager && _currentEffect->audioClip.RuntimeKeyIsValid())
    _audioManager->PlayOneShot(_currentEffect->audioClip, 1);

  auto* image = _effectRenderer.Get();
  int width = 1, height = 1;
  if (image) {
    const Engine::Rect& r = image->Transform().rect;
    width = std::max(1, static_cast<int>(std::lround(r.width)));
    height = std::max(1, static_cast<int>(std::lround(r.height)));
  }
  // An effect stopped without release (the special glow) plays again into the same texture.
  if (!_renderTexture || _renderTexture->width != width || _renderTexture->height != height) {
    _renderTexture = std::make_shared<Engine::Video::RenderTexture>(width, height);
    _shownTexture = std::make_shared<Engine::Texture>("spinner effect", width, height);
  }
  // The buffer's current version counts as already shown, so LateUpdate copies nothing left from
  // an earlier play and waits for the version to change.
  _shownVersion = _renderTexture->version;
  if (auto* video = _videoPlayer.Get()) {
    video->SetTargetTexture(_renderTexture);
    video->Play();
  }
  _isPlaying = true;
  if (image) {
    image->SetTexture(_shownTexture);
    image->SetEnabled(true);
    image->color.a = 0;
    if (_tweens) {
      _fadeTween = Engine::UI::DOFade(*_tweens, *image, 1, fadeInTime);
      _fadeTween.SetTarget(this);
    } else {
      image->color.a = 1;
    }
  }
}

// _isPlaying turns false before the fade-out, so IsPlaying is false during those 0.15 seconds and
// a second stop is ignored. The video itself is stopped in finish, which runs at once when there
// is no picture or tween manager.
void SpinnerVisualEffectPlayer::StopCurrentEffect(bool autoRelease) {
  if (!_isPlaying) return;
  _isPlaying = false;
  _fadeTween.Kill();
  auto finish = [this, autoRelease] {
    if (auto* video = _videoPlayer.Get()) video->Stop();
    if (auto* image = _effectRenderer.Get()) image->SetEnabled(false);
    if (autoRelease) ReleaseEffect();
  };
  auto* image = _effectRenderer.Get();
  if (!image || !_tweens) {
    finish();
    return;
  }
  // The flag is captured by value and checked first because finish reaches this player through a
  // raw pointer, and the tween could complete after the player is destroyed.
  auto gone = DestroyedFlag();
  _fadeTween = Engine::UI::DOFade(*_tweens, *image, 0, FADE_OUT_TIME);
  _fadeTween.SetTarget(this).OnComplete([gone, finish] {
    if (!*gone) finish();
  });
}

// Works with nothing loaded too, as PreloadEffect calls it first each time. The picture lets go of
// its texture before the shared textures are dropped, and _currentEffect is cleared before the
// handle its asset came from is released.
void SpinnerVisualEffectPlayer::ReleaseEffect() {
  _fadeTween.Kill();
  _isPlaying = false;
  if (auto* video = _videoPlayer.Get()) {
    if (video->IsPlaying() || video->IsPrepared()) video->Stop();
    video->SetPath({});
    video->SetTargetTexture(nullptr);
  }
  _currentEffect = nullptr;
  if (_renderTexture) {
    if (auto* image = _effectRenderer.Get()) {
      image->SetTexture(nullptr);
      image->SetEnabled(false);
    }
    _renderTexture.reset();
    _shownTexture.reset();
  }
  if (_loadHandle.IsValid()) _loadHandle.Release();
  _loadHandle = {};
}

void SpinnerVisualEffectPlayer::LateUpdate() {
  if (!_renderTexture || !_shownTexture || _renderTexture->version == _shownVersion) return;
  auto& out = _shownTexture->Pixels();
  // Taking the smaller size keeps the copy inside both buffers. A 320 by 320 target has 102400
  // pixels of four bytes, so at most 409600 bytes are copied.
  size_t bytes = std::min(_renderTexture->pixels.size(), out.size() * sizeof(uint32_t));
  std::memcpy(out.data(), _renderTexture->pixels.data(), bytes);
  _shownTexture->MarkChanged();
  _shownVersion = _renderTexture->version;
}

void SpinnerVisualEffectPlayer::OnDestroy() {
  ReleaseEffect();
  _videoError.Reset();
  _material = Engine::Video::Material();
}

SpinnerVisualEffectPlayer& BuildSpinnerVisualEffectPlayer(Engine::SceneObject& parent, const std::string& name) {
  Engine::SceneObject& effect = parent.CreateChild(name);
  effect.Transform().Stretch();
  auto& picture = effect.AddComponent<Engine::UI::RawImage>();
  picture.raycastTarget = false;
  auto& video = effect.AddComponent<Engine::Video::VideoPlayer>();
  auto& player = effect.AddComponent<SpinnerVisualEffectPlayer>();
  player._videoPlayer = &video;
  player._effectRenderer = &picture;
  return player;
}

}  // namespace Vardune::Spinners::UI
