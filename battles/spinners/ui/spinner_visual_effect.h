#pragma once
// A short video played over a spinner (a card's effect, or the special-mode glow), and the
// component that loads, plays and stops one effect at a time over a spinner view.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/asset_loader.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/render/texture.h"
#include "engine/tween/tween.h"
#include "engine/video/material.h"
#include "engine/video/render_texture.h"
#include "world/content/audio_clip_reference.h"
#include "world/content/world_object.h"

namespace Engine {
struct AppInfo;
class TweenManager;
namespace UI { class RawImage; }
namespace Video { class VideoPlayer; }
}  // namespace Engine
namespace Vardune::Audio { class IAudioManager; }

namespace Vardune::Spinners::UI {

class SpinnerVisualEffect : public Engine::DataAssetOf<SpinnerVisualEffect> {
 public:
  using AssetReference = TypedReference<SpinnerVisualEffect>;

  std::string videoClipPath;  // relative to the read-only application folder
  Audio::AudioClipReference audioClip;
  float scale = 1;
  bool loop = false;
  float luminanceAlphaPower = 1;
  float maskInnerRadius = 0.3f;
  float maskOuterRadius = 0.45f;
  float maskFalloff = 0.75f;

  void Describe(Engine::Data::FieldVisitor& v) override {
    v.Field("videoClipPath", videoClipPath);
    v.Field("audioClip", audioClip);
    v.Field("scale", scale);
    v.Field("loop", loop);
    v.Field("luminanceAlphaPower", luminanceAlphaPower);
    v.Field("maskInnerRadius", maskInnerRadius);
    v.Field("maskOuterRadius", maskOuterRadius);
    v.Field("maskFalloff", maskFalloff);
  }
};

class SpinnerVisualEffectPlayer final : public Engine::Component {
 public:
  static constexpr const char* LUMINANCE_POW_KEYWORD = "_LuminancePow";
  static constexpr const char* MASK_INNER_RAD_KEYWORD = "_MaskInnerRadius";
  static constexpr const char* MASK_OUTER_RAD_KEYWORD = "_MaskOuterRadius";
  static constexpr const char* MASK_FALLOFF_KEYWORD = "_MaskFalloff";

  // Editor-set.
  Engine::ComponentRef<Engine::Video::VideoPlayer> _videoPlayer;
  Engine::ComponentRef<Engine::UI::RawImage> _effectRenderer;
  Engine::Video::Material _effectMaterial;  // as authored; the player works on its own copy

  // The audio manager is optional: without one effects play silently.
  void Inject(Engine::IAssetLoader& loader, Engine::TweenManager& tweens, Engine::AppInfo& appInfo,
              Audio::IAudioManager* audioManager);

  void PreloadEffect(const SpinnerVisualEffect::AssetReference& reference);
  // Without a loaded effect the play is remembered and starts when the load succeeds.
  void PlayLoadedEffect(float fadeInTime);
  void StopCurrentEffect(bool autoRelease);
  void ReleaseEffect();
  bool IsPlaying() const { return _isPlaying; }

  const SpinnerVisualEffect* CurrentEffect() const { return _currentEffect; }
  bool PlayOnLoadCompleteQueued() const { return _playOnLoadCompleteQueued; }
  // The private copy the effect's values go to.
  const Engine::Video::Material& EffectMaterial() const { return _material; }

 protected:
  void Start() override { Initialize(); }
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  // Runs once, from Start or from the first call that needs it, whichever comes first.
  void Initialize();
  void OnEffectLoaded(Engine::AssetHandle<SpinnerVisualEffect> handle);
  void ConfigureEffect(const SpinnerVisualEffect& effect);

  Engine::IAssetLoader* _loader = nullptr;
  Engine::TweenManager* _tweens = nullptr;
  Audio::IAudioManager* _audioManager = nullptr;
  std::string _streamingFolder;
  bool _initialized = false;

  Engine::Video::Material _material;
  uint32_t _luminancePowId = 0, _maskInnerRadiusId = 0, _maskOuterRadiusId = 0, _maskFalloffId = 0;
  // The video writes its own pixel buffer; the image shows a texture copied from it each frame.
  std::shared_ptr<Engine::Video::RenderTexture> _renderTexture;
  std::shared_ptr<Engine::Texture> _shownTexture;
  uint64_t _shownVersion = 0;

  const SpinnerVisualEffect* _currentEffect = nullptr;
  Engine::AssetHandle<SpinnerVisualEffect> _loadHandle;
  bool _playOnLoadCompleteQueued = false;
  bool _isPlaying = false;
  Engine::Tween _fadeTween;
  Engine::Subscription _videoError;
};

// A player with its own video and full-size picture, stretched over parent.
SpinnerVisualEffectPlayer& BuildSpinnerVisualEffectPlayer(Engine::SceneObject& parent, const std::string& name);

}  // namespace Vardune::Spinners::UI
