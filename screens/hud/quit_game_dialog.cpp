/*
 * Shows, hides and shakes the quit dialog, and opens it from the home button. HomeButton calls
 * Show; taps on yes, no and the background come back through the subscriptions made in Start.
 * Showing, hiding and shaking each build a sequence and hand it to Replace, which keeps one of
 * them current. Yes takes the screen's shared lock before it loads the main menu scene. Without a
 * tween manager the dialog still opens and closes, just without animation.
 */
#include "screens/hud/quit_game_dialog.h"

#include "engine/ui/ui_tweens.h"

namespace Vardune::UI {

namespace {

void Play(Audio::IAudioManager* audio, const Audio::AudioClipReference& clip) {
  if (audio) audio->PlayOneShot(clip, 1.0f);
}

}  // namespace

void QuitGameDialog::Inject(GameState::SceneDirectory* sceneDirectory, TapReceiver::InteractionContext* context,
                            Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest,
                            Engine::TweenManager* tweens, Engine::SceneManager* scenes) {
  _sceneDirectory = sceneDirectory;
  _context = context;
  _audioManager = audioManager;
  _audioManifest = audioManifest;
  _tweens = tweens;
  _scenes = scenes;
}

void QuitGameDialog::Start() {
  ToggleCanvas(false);
  if (auto* b = _yesButton.Get()) _yesPressed = b->PointerClick.Subscribe([this] { OnYesPressed(); });
  if (auto* b = _noButton.Get()) _noPressed = b->PointerClick.Subscribe([this] { OnNoPressed(); });
  if (auto* b = _bgButton.Get()) _bgPressed = b->PointerClick.Subscribe([this] { OnBGPressed(); });
}

void QuitGameDialog::OnDestroy() {
  _yesPressed.Reset();
  _noPressed.Reset();
  _bgPressed.Reset();
  // The hide sequence has a callback that holds this, so the current sequence must not outlive the
  // dialog.
  _currentSequence.Kill();
}

void QuitGameDialog::ToggleCanvas(bool enabled) {
  if (auto* g = _panelGroup.Get()) {
    g->SetInteractable(enabled);
    g->SetBlocksTaps(enabled);
  }
  if (auto* c = _canvas.Get()) c->SetEnabled(enabled);
}

// Stores the new sequence before it ends the old one, so _currentSequence already names the new
// one while the old is being finished off.
void QuitGameDialog::Replace(Engine::Sequence next) {
  Engine::Sequence previous = _currentSequence;
  _currentSequence = next;
  previous.Kill(true);
}

void QuitGameDialog::Show() {
  ToggleCanvas(true);
  Object().SetAsLastSibling();
  if (!_tweens) return;
  Engine::Sequence s = _tweens->CreateSequence();
  if (_windowRectTrans)
    s.Append(Engine::UI::DOScale(*_tweens, *_windowRectTrans, {1, 1, 1}, _inOutDuration).From({0, 0, 0}));
  if (auto* g = _panelGroup.Get()) s.Join(Engine::UI::DOFade(*_tweens, *g, 1, _inOutDuration).From(0));
  Replace(s);
}

void QuitGameDialog::OnYesPressed() {
  if (_context && _context->isDisabled) return;
  if (_audioManifest) Play(_audioManager, _audioManifest->confirm);
  if (_context) _context->isDisabled = true;
  if (_scenes && _sceneDirectory)
    _scenes->Load(_sceneDirectory->mainMenuScene, Engine::LoadSceneMode::SINGLE);
}

void QuitGameDialog::OnNoPressed() {
  if (_audioManifest) Play(_audioManager, _audioManifest->cancel);
  if (!_tweens) {
    ToggleCanvas(false);
    return;
  }
  Engine::Sequence s = _tweens->CreateSequence();
  if (_windowRectTrans) s.Append(Engine::UI::DOScale(*_tweens, *_windowRectTrans, {0, 0, 0}, _inOutDuration));
  if (auto* g = _panelGroup.Get()) s.Join(Engine::UI::DOFade(*_tweens, *g, 0, _inOutDuration));
  // Last in the sequence, so the canvas stays enabled until the shrink and the fade have run;
  // disabling it sooner would hide them.
  s.AppendCallback([this] { ToggleCanvas(false); });
  Replace(s);
}

void QuitGameDialog::OnBGPressed() {
  // A background tap is ignored while a show, hide or shake is running, so repeated taps neither
  // stack shakes nor cut an animation short.
  if (_currentSequence.IsActive() && !_currentSequence.IsComplete()) return;
  if (_audioManifest) Play(_audioManager, _audioManifest->invalidAction);
  if (!_tweens || !_windowRectTrans) return;
  Engine::SceneObject* target = _windowRectTrans;
  // The shake reads and writes the window on later frames, so both functions test this flag before
  // they touch it.
  std::shared_ptr<const bool> gone = target->DestroyedFlag();
  Engine::Tween shake = _tweens->Shake<Engine::Vector2>(
      [target, gone] { return *gone ? Engine::Vector2{} : target->Transform().anchoredPosition; },
      [target, gone](Engine::Vector2 p) {
        if (!*gone) target->Transform().anchoredPosition = p;
      },
      _shakeDuration, Engine::Vector2{_shakeStrength, _shakeStrength}, _shakeVibrato, 90, false, true);
  shake.SetTarget(target);
  Engine::Sequence s = _tweens->CreateSequence();
  s.Append(shake);
  Replace(s);
}

}  // namespace Vardune::UI

namespace Vardune::MainMenu {

void HomeButton::Inject(Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest) {
  _audioManager = audioManager;
  _audioManifest = audioManifest;
}

// Opening the dialog leaves the screen's lock alone, so after a "no" the other buttons still work;
// it is "yes" that locks.
void HomeButton::OnPointerClick(Engine::UI::PointerEventData&) {
  if (auto* dialog = _dialog.Get()) dialog->Show();
  if (_audioManifest && _audioManager) _audioManager->PlayOneShot(_audioManifest->tabChanged, 1.0f);
}

}  // namespace Vardune::MainMenu
