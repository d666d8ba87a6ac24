#pragma once
// The home button of the world screens and the dialog it opens, which asks whether to leave the
// running game for the main menu. Leaving drops the game without saving: the last auto-save
// stays the save on disk.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_events.h"
#include "screens/framework/tap_receiver.h"
#include "world/audio/audio_manager.h"
#include "world/audio/audio_manifest.h"
#include "world/navigation/scene_directory.h"

namespace Vardune::UI {

class QuitGameDialog final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::Canvas> _canvas;
  Engine::ComponentRef<Engine::UI::PanelGroup> _panelGroup;
  Engine::SceneObject* _windowRectTrans = nullptr;
  Engine::ComponentRef<TapReceiver> _yesButton;
  Engine::ComponentRef<TapReceiver> _noButton;
  Engine::ComponentRef<TapReceiver> _bgButton;  // the dimmed area around the window
  float _inOutDuration = 0.2f;
  float _shakeDuration = 0.5f;
  float _shakeStrength = 0.2f;
  int _shakeVibrato = 20;

  // Without a scene directory or scene loading, "yes" only plays and locks.
  void Inject(GameState::SceneDirectory* sceneDirectory, TapReceiver::InteractionContext* context,
              Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest, Engine::TweenManager* tweens,
              Engine::SceneManager* scenes);

  void Show();
  void ToggleCanvas(bool enabled);
  void OnYesPressed();
  void OnNoPressed();
  void OnBGPressed();

  // The show, hide or shake now playing (or the last one played).
  const Engine::Sequence& CurrentSequence() const { return _currentSequence; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // The sequences replace each other; one that is cut short ends where it was going, so the
  // window never stays half scaled or off centre.
  void Replace(Engine::Sequence next);

  GameState::SceneDirectory* _sceneDirectory = nullptr;
  TapReceiver::InteractionContext* _context = nullptr;
  Audio::IAudioManager* _audioManager = nullptr;
  Audio::AudioManifest* _audioManifest = nullptr;
  Engine::TweenManager* _tweens = nullptr;
  Engine::SceneManager* _scenes = nullptr;
  Engine::Sequence _currentSequence;
  Engine::Subscription _yesPressed, _noPressed, _bgPressed;
};

}  // namespace Vardune::UI

namespace Vardune::MainMenu {

class HomeButton final : public Engine::Component, public Engine::UI::IPointerClickHandler {
 public:
  // Editor-set.
  Engine::ComponentRef<Vardune::UI::QuitGameDialog> _dialog;

  void Inject(Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest);
  void OnPointerClick(Engine::UI::PointerEventData& eventData) override;

 private:
  Audio::IAudioManager* _audioManager = nullptr;
  Audio::AudioManifest* _audioManifest = nullptr;
};

}  // namespace Vardune::MainMenu
