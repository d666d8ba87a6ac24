/*
 * Turns clicks on the journal, party and close buttons into calls on the world controller. A click
 * that navigates goes through the same steps in each: leave if the screen's shared context is
 * locked, play a sound, lock the context, then make the call. The helpers at the top accept null,
 * so a missing context or audio manager drops that one step and nothing else.
 */
#include "screens/hud/navigation_buttons.h"

namespace Vardune::GameState::UI {

namespace {

using Context = Vardune::UI::TapReceiver::InteractionContext;

bool IsLocked(const Context* context) { return context && context->isDisabled; }

void Lock(Context* context) {
  if (context) context->isDisabled = true;
}

void Play(Audio::IAudioManager* audio, const Audio::AudioClipReference& clip) {
  if (audio) audio->PlayOneShot(clip, 1.0f);
}

}  // namespace

void OpenJournalButton::Inject(WorldController* world, Context* context, Audio::IAudioManager* audioManager,
                               Audio::AudioManifest* audioManifest) {
  _world = world;
  _context = context;
  _audioManager = audioManager;
  _audioManifest = audioManifest;
}

void OpenJournalButton::OnPointerClick(Engine::UI::PointerEventData&) {
  if (IsLocked(_context) || !_world) return;
  if (_audioManifest) Play(_audioManager, _audioManifest->tabChanged);
  // Locked before the call, so a further click on any button that shares this context is turned
  // away whatever the switch does in the meantime.
  Lock(_context);
  _world->OpenJournal();
}

void OpenPartyButton::Inject(WorldController* world, Context* context, Audio::IAudioManager* audioManager,
                             Audio::AudioManifest* audioManifest, Engine::TweenManager* tweens) {
  _world = world;
  _context = context;
  _audioManager = audioManager;
  _audioManifest = audioManifest;
  _tweens = tweens;
}

void OpenPartyButton::OnPointerClick(Engine::UI::PointerEventData&) {
  if (IsLocked(_context)) return;
  // A refusal returns before the lock is taken, so it can be repeated and the other buttons keep
  // working. It also comes before the _world test, so the button shakes even without a controller.
  if (_disableMenuAccess) {
    if (_audioManifest) Play(_audioManager, _audioManifest->invalidAction);
    Shake();
    return;
  }
  if (!_world) return;
  if (_audioManifest) Play(_audioManager, _audioManifest->tabChanged);
  Lock(_context);
  _world->OpenParty(-1, 0.0f);
}

void OpenPartyButton::Shake() {
  if (_tweens && _shakeTransform) _shake.Play(*_tweens, *_shakeTransform, _shakeDuration, _shakeStrength, _shakeVibrato);
}

void CloseOverlayButton::Inject(WorldController* world, Context* context, Audio::IAudioManager* audioManager,
                                Audio::AudioManifest* audioManifest) {
  _world = world;
  _context = context;
  _audioManager = audioManager;
  _audioManifest = audioManifest;
}

void CloseOverlayButton::OnPointerClick(Engine::UI::PointerEventData&) {
  if (IsLocked(_context) || !_world) return;
  if (_audioManifest) Play(_audioManager, _audioManifest->cancel);
  Lock(_context);
  _world->CloseOverlay();
}

}  // namespace Vardune::GameState::UI
