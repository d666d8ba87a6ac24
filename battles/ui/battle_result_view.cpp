/*
 * Keeps the end-of-battle window hidden and closed to taps until a result arrives, then fades it
 * in and turns one press into the exit from the battle. Inject has to come before DisplayResult,
 * because the fade runs on the injected tween manager. The press handler is connected in Awake,
 * but the panel group lets taps through to it only once the fade has completed.
 */
#include "battles/ui/battle_result_view.h"

#include "engine/ui/ui_tweens.h"

namespace Vardune::Battles::UI {

using namespace Engine;

void BattleResultView::Inject(Battle& battle, Vardune::UI::TapReceiver::InteractionContext* tapContext,
                              TweenManager& tweens, Audio::IAudioManager* audioManager,
                              Audio::AudioManifest* audioManifest) {
  _battle = &battle;
  _tapContext = tapContext;
  _tweens = &tweens;
  _audioManager = audioManager;
  _audioManifest = audioManifest;
}

void BattleResultView::Awake() {
  if (auto* canvas = _canvas.Get()) canvas->SetEnabled(false);
  if (auto* group = _panelGroup.Get()) {
    group->SetInteractable(false);
    group->SetBlocksTaps(false);
  }
  if (auto* button = _button.Get()) _pressSubscription = button->PointerClick.Subscribe([this] { OnPress(); });
}

void BattleResultView::DisplayResult(BattleResult result) {
  // IN_PROGRESS keeps these defaults: no sprite, an empty white message and no sound, though the
  // window still opens.
  std::shared_ptr<const Sprite> sprite;
  const char* message = "";
  Color tint = Color::White();
  const Audio::AudioClipReference* clip = nullptr;
  switch (result) {
    case BattleResult::PLAYER_VICTORY:
      sprite = _victoryWindowSprite;
      message = VICTORY_MESSAGE;
      tint = _victoryMessageTint;
      if (_audioManifest) clip = &_audioManifest->battleVictory;
      break;
    case BattleResult::PLAYER_DEFEAT:
      sprite = _defeatWindowSprite;
      message = DEFEAT_MESSAGE;
      tint = _defeatMessageTint;
      if (_audioManifest) clip = &_audioManifest->battleDefeat;
      break;
    case BattleResult::PLAYER_ESCAPE:
      sprite = _escapedWindowSprite;
      message = ESCAPE_MESSAGE;
      tint = _escapedMessageTint;
      if (_audioManifest) clip = &_audioManifest->battleEscaped;
      break;
    case BattleResult::IN_PROGRESS:
      break;
  }
  // A window without art keeps its plain panel colour.
  if (auto* image = _windowImage.Get(); image && sprite) image->SetSprite(sprite);
  if (auto* text = _messageText.Get()) {
    text->SetText(message);
    text->SetColor(tint);
  }
  if (clip && _audioManager) _audioManager->PlayOneShot(*clip, 1);

  if (auto* canvas = _canvas.Get()) canvas->SetEnabled(true);
  if (auto* group = _panelGroup.Get()) {
    // The fade ends after this method has returned, so the callback holds a component reference
    // and looks the group up again instead of trusting the raw pointer.
    ComponentRef<Engine::UI::PanelGroup> ref(group);
    Engine::UI::DOFade(*_tweens, *group, 1, _fadeInDuration).From(0).OnComplete([ref] {
      if (auto* g = ref.Get()) {
        g->SetInteractable(true);
        g->SetBlocksTaps(true);
      }
    });
  }
}

// With a tap context, its isDisabled flag alone decides, so a press is also dropped when something
// else has already locked the screen.
void BattleResultView::OnPress() {
  // Only the first tap leaves: it locks the whole screen.
  if (_tapContext ? _tapContext->isDisabled : _pressed) return;
  _pressed = true;
  // Locked before ExitBattle, so a press arriving during that call returns early.
  if (_tapContext) _tapContext->isDisabled = true;
  if (_battle) _battle->ExitBattle();
}

}  // namespace Vardune::Battles::UI
