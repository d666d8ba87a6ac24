/*
 * Fades a panel group between two alphas and switches its input and canvas to match. Each fade
 * first kills the one still running, then either jumps to its end or starts a tween, and both ways
 * finish in the same completion step. Awake must come before any fade, since it fetches the group
 * that they use unchecked.
 */
#include "screens/widgets/panel_fader.h"

#include "engine/core/scene_object.h"
#include "engine/ui/ui_tweens.h"

namespace Copperloom::Utilities::UI {

void PanelFader::Awake() {
  // Clears the handle when a tween is killed, so that it does not keep pointing at a dead fade.
  _tweenKilledCallback = [this] { _pendingTween = {}; };
  _group = &Object().GetOrAddComponent<Engine::UI::PanelGroup>();
  _canvas = GetComponent<Engine::UI::Canvas>();
  _group->SetAlpha(_alphaOnAwake);
  if (_canvas && _alphaOnAwake == 0) _canvas->SetEnabled(false);
}

void PanelFader::KillPending() {
  // Killed, not completed: the old fade's completion does not run.
  if (_pendingTween.IsActive()) _pendingTween.Kill();
  // Also clears a handle that was no longer active, for which no kill was made.
  _pendingTween = {};
}

void PanelFader::FadeIn(bool immediate) {
  KillPending();
  // Switched on before the alpha rises; FadeOutComplete may have left the canvas off, and the fade
  // would not be seen.
  if (_canvas && !_canvas->Enabled()) _canvas->SetEnabled(true);
  if (immediate || !_tweens) {
    _group->SetAlpha(_maxAlpha);
    FadeInComplete();
    return;
  }
  _pendingTween = Engine::UI::DOFade(*_tweens, *_group, _maxAlpha, _fadeDuration);
  _pendingTween.OnComplete([this] { FadeInComplete(); }).OnKill(_tweenKilledCallback);
}

void PanelFader::FadeOut(bool immediate) {
  KillPending();
  // Input goes off before the fade starts, so a panel on its way out takes no taps. It returns in
  // FadeInComplete, at the end of a fade in.
  _group->SetInteractable(false);
  _group->SetBlocksTaps(false);
  if (immediate || !_tweens) {
    _group->SetAlpha(_minAlpha);
    FadeOutComplete();
    return;
  }
  _pendingTween = Engine::UI::DOFade(*_tweens, *_group, _minAlpha, _fadeDuration);
  _pendingTween.OnComplete([this] { FadeOutComplete(); }).OnKill(_tweenKilledCallback);
}

void PanelFader::FadeInComplete() {
  _group->SetInteractable(true);
  _group->SetBlocksTaps(true);
}

void PanelFader::FadeOutComplete() {
  // With a _minAlpha of 0.3 the panel stays visible, so the canvas has to stay on.
  if (_group->Alpha() == 0 && _canvas && _canvas->Enabled()) _canvas->SetEnabled(false);
}

}  // namespace Copperloom::Utilities::UI
