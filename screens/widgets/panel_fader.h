#pragma once
// A panel that fades in and out; it takes input only when fully faded in, and its canvas (when
// it has one) is switched off once it is fully transparent.
#include <functional>

#include "engine/core/component.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"

namespace Copperloom::Utilities::UI {

class PanelFader final : public Engine::Component {
 public:
  // Editor-set.
  float _fadeDuration = 0.25f;
  float _minAlpha = 0;
  float _maxAlpha = 1;
  float _alphaOnAwake = 1;

  void Inject(Engine::TweenManager& tweens) { _tweens = &tweens; }
  void FadeIn(bool immediate);
  void FadeOut(bool immediate);

 protected:
  void Awake() override;

 private:
  void KillPending();
  void FadeInComplete();
  void FadeOutComplete();

  Engine::Tween _pendingTween;
  std::function<void()> _tweenKilledCallback;
  Engine::UI::PanelGroup* _group = nullptr;
  Engine::UI::Canvas* _canvas = nullptr;
  Engine::TweenManager* _tweens = nullptr;
};

}  // namespace Copperloom::Utilities::UI
