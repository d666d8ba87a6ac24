#pragma once
// The base of the full-screen detail pop-ups: hidden and deaf until Show fills it from a value,
// then it fades in after a short pause, closes on a tap anywhere on it, and fades out. It takes
// taps only once fully faded in; until then they reach what lies below.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tweens.h"
#include "screens/framework/tap_receiver.h"
#include "world/audio/audio_manager.h"
#include "world/audio/audio_manifest.h"

namespace Vardune::Battles::UI {

template <class T>
class DetailDisplay : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::Canvas> _canvas;
  Engine::ComponentRef<Engine::UI::PanelGroup> _panelGroup;
  Engine::ComponentRef<Vardune::UI::TapReceiver> _tapReceiver;
  float _fadeTime = 0.2f;

  void Inject(Engine::TweenManager& tweens, Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest) {
    _tweens = &tweens;
    _audioManager = audioManager;
    _audioManifest = audioManifest;
  }

  void Show(const T& obj) {
    UpdateDisplayDetails(obj);
    DoFadeIn();
    if (_audioManifest) Play(_audioManifest->tap);
  }

  void Hide() {
    DoFadeOut();
    if (_audioManifest) Play(_audioManifest->cancel);
  }

 protected:
  void Awake() override {
    if (auto* canvas = _canvas.Get()) canvas->SetEnabled(false);
    if (auto* group = _panelGroup.Get()) {
      group->SetBlocksTaps(false);
      group->SetInteractable(false);
      group->SetAlpha(0);
    }
    // A fade may outlive the pop-up when its group sits on another object.
    auto gone = DestroyedFlag();
    _fadeInCompleteCallback = [this, gone] {
      if (!*gone) OnFadeInComplete();
    };
    _fadeOutCompleteCallback = [this, gone] {
      if (!*gone) OnFadeOutComplete();
    };
    if (auto* tap = _tapReceiver.Get())
      _tapClicked = tap->PointerClick.Subscribe([this] { OnTapReceiverClicked(); });
  }
  void OnDestroy() override { _tapClicked = {}; }

  virtual void UpdateDisplayDetails(const T& obj) = 0;
  virtual void OnTapReceiverClicked() { Hide(); }
  virtual void OnFadeOutComplete() {
    if (auto* canvas = _canvas.Get()) canvas->SetEnabled(false);
    if (auto* group = _panelGroup.Get()) {
      group->SetInteractable(false);
      group->SetBlocksTaps(false);
    }
  }

  void DoFadeIn() {
    Object().SetAsLastSibling();
    if (auto* canvas = _canvas.Get()) canvas->SetEnabled(true);
    auto* group = _panelGroup.Get();
    if (!group || !_tweens) {
      OnFadeInComplete();
      return;
    }
    Engine::Sequence s = _tweens->CreateSequence();
    s.AppendInterval(0.1f).Append(Engine::UI::DOFade(*_tweens, *group, 1, _fadeTime));
    s.OnComplete(_fadeInCompleteCallback);
  }

  void DoFadeOut() {
    auto* group = _panelGroup.Get();
    if (!group || !_tweens) {
      OnFadeOutComplete();
      return;
    }
    Engine::UI::DOFade(*_tweens, *group, 0, _fadeTime).OnComplete(_fadeOutCompleteCallback);
  }

  void OnFadeInComplete() {
    if (auto* group = _panelGroup.Get()) {
      group->SetInteractable(true);
      group->SetBlocksTaps(true);
    }
  }

  Audio::IAudioManager* _audioManager = nullptr;
  Audio::AudioManifest* _audioManifest = nullptr;

 private:
  void Play(const Audio::AudioClipReference& clip) {
    if (_audioManager) _audioManager->PlayOneShot(clip, 1);
  }

  Engine::TweenManager* _tweens = nullptr;
  std::function<void()> _fadeInCompleteCallback;
  std::function<void()> _fadeOutCompleteCallback;
  Engine::Subscription _tapClicked;
};

}  // namespace Vardune::Battles::UI
