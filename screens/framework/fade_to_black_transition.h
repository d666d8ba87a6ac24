#pragma once
// The little scene that fades the picture (and optionally the sound) to black, holds it, fades
// back and unloads itself, reporting each step through the callbacks of its Args.
#include <functional>

#include "engine/core/component.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "world/audio/audio_manager.h"

namespace Vardune::UI {

class FadeToBlackTransition final : public Engine::Component {
 public:
  struct Args {
    float fadeTime = 0.25f;
    float blackoutDuration = 3;
    bool fadeAudio = true;
    // The fade-out is the fade to black, the fade-in the return of the picture.
    std::function<void()> onFadeOutStart;
    std::function<void()> onFadeOutComplete;
    std::function<void()> onFadeInStart;
    std::function<void()> onFadeInComplete;
  };

  // Editor-set: the full-screen black panel.
  Engine::ComponentRef<Engine::UI::PanelGroup> _panelGroup;

  // Starts the whole fade at once.
  void Inject(Args& args, Audio::IAudioManager& audio, Engine::TweenManager& tweens);
  void UnloadScene();

 private:
  Engine::Tween FadeVolume(float to, float duration);

  Audio::IAudioManager* _audio = nullptr;
  Engine::TweenManager* _tweens = nullptr;
};

}  // namespace Vardune::UI
