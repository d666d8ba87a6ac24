/*
 * Injection builds the whole fade as one sequence and lets it run: darken, hold, brighten, then
 * unload the scene. The callbacks are placed between those steps, so their order follows from the
 * order of the appends. With the default arguments it lasts 0.25 + 3 + 0.25 = 3.5 seconds.
 */
#include "screens/framework/fade_to_black_transition.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_tweens.h"

namespace Vardune::UI {

namespace {
// Calling an empty std::function throws, so unset callbacks are left out.
void AppendIfSet(Engine::Sequence& s, const std::function<void()>& callback) {
  if (callback) s.AppendCallback(callback);
}
}  // namespace

Engine::Tween FadeToBlackTransition::FadeVolume(float to, float duration) {
  Audio::IAudioManager* audio = _audio;
  auto t = _tweens->To<float>([audio] { return audio->SystemVolume(); }, [audio](float v) { audio->SetSystemVolume(v); },
                              to, duration);
  t.SetTarget(this);
  return t;
}

void FadeToBlackTransition::Inject(Args& args, Audio::IAudioManager& audio, Engine::TweenManager& tweens) {
  _audio = &audio;
  _tweens = &tweens;
  Engine::UI::PanelGroup* panel = _panelGroup.Get();

  Engine::Sequence s = tweens.CreateSequence();
  s.SetTarget(this);
  AppendIfSet(s, args.onFadeOutStart);
  if (panel) {
    panel->SetAlpha(0);
    s.Append(Engine::UI::DOFade(tweens, *panel, 1, args.fadeTime));
  } else {
    // Without a panel, an interval of equal length keeps the sound and callbacks on the same
    // timing.
    s.AppendInterval(args.fadeTime);
  }
  // Join runs alongside the step appended last, so it must come directly after the fade, before
  // the next callback.
  if (args.fadeAudio) s.Join(FadeVolume(0, args.fadeTime));
  AppendIfSet(s, args.onFadeOutComplete);
  s.AppendInterval(args.blackoutDuration);
  AppendIfSet(s, args.onFadeInStart);
  if (panel) {
    s.Append(Engine::UI::DOFade(tweens, *panel, 0, args.fadeTime));
  } else {
    s.AppendInterval(args.fadeTime);
  }
  // Back to full volume, not to the volume it had before.
  if (args.fadeAudio) s.Join(FadeVolume(1, args.fadeTime));
  AppendIfSet(s, args.onFadeInComplete);
  Engine::ComponentRef<FadeToBlackTransition> self(this);
  s.OnComplete([self] {
    if (auto* f = self.Get()) f->UnloadScene();
  });
}

void FadeToBlackTransition::UnloadScene() {
  if (auto* runtime = GetRuntime()) runtime->Scenes().UnloadSceneOf(Object());
}

}  // namespace Vardune::UI
