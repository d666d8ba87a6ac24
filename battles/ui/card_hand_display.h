#pragma once
// The two hands of the battle screen. The player's hand is a row of card buttons (and the
// escape button when the battle allows it) played by dragging a card onto the table; a tap
// opens the card's details. The opponent's hand is a row of face-down cards, one of which
// flips and flies to the table when the opponent plays.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "battles/engine/battle.h"
#include "battles/engine/card_table.h"
#include "battles/engine/special_mode.h"
#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/render/texture.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "screens/widgets/async_image_loader.h"
#include "screens/widgets/draggable_button.h"
#include "screens/widgets/panel_fader.h"
#include "world/audio/audio_manager.h"
#include "world/audio/audio_manifest.h"

namespace Vardune::Battles::UI {

// Where a tapped card's details open: the card and the pressed button's world position.
class ICardDetailPopup {
 public:
  virtual ~ICardDetailPopup() = default;
  virtual void ShowCardDetail(const RuneCards::IPlayableCard* card, Engine::Vector3 buttonWorldPos) = 0;
};

class CardButton final : public Engine::Component {
 public:
  using Callback = std::function<void(CardButton&)>;

  // Editor-set.
  Engine::ComponentRef<Vardune::UI::AsyncImageLoader> _image;
  Engine::ComponentRef<Engine::UI::Image> _frame;
  Engine::ComponentRef<Engine::UI::PanelGroup> _insufficientAttributeBadge;
  std::shared_ptr<const Engine::Sprite> _mightFrame, _arcaneFrame, _ruseFrame, _defaultFrame, _consumableFrame,
      _specialFrame;
  Engine::Color _specialTint{1, 0.8f, 0.3f, 1};

  void Inject(Battle& battle, Engine::TweenManager& tweens, Audio::IAudioManager* audioManager,
              Audio::AudioManifest* audioManifest);

  void Init(float size, Engine::Vector2 handPosition, Engine::Vector2 targetPosition, Callback onPlayed,
            Callback onDragStart, Callback onDragStopped, Callback onCardPressed);
  void SetRuneCard(const RuneCards::IPlayableCard* card);
  void SetSpriteDirect(std::shared_ptr<const Engine::Sprite> sprite, Engine::Color color);
  void KillAllTweens();
  Engine::Tween TweenTo(Engine::Vector2 position, float duration);
  Engine::Tween TweenFrom(Engine::Vector2 position, float duration);
  Engine::Tween FadeTo(float alpha, float duration);

  // The frame takes the pointer: without it the button cannot be touched.
  void SetPointerReception(bool on);
  bool PointerReception() const;
  void SetOpacity(float alpha);
  float Opacity() const;

  const RuneCards::IPlayableCard* Card() const { return _cardReference; }
  Engine::Vector2 HandPosition() const { return _handPosition; }
  Engine::Vector2 TargetPosition() const { return _targetPosition; }
  const std::shared_ptr<const Engine::Sprite>& ChosenFrame() const { return _chosenFrame; }
  Engine::UI::Text* Label() const { return _text; }

  void OnDragStart();
  void OnDragStop();
  void OnPressed();
  // Sends a dropped card back to its place, as a drag that ends nearer the hand does.
  void ReturnToHand();

 protected:
  void OnDestroy() override;

 private:
  void PlaySound(const Audio::AudioClipReference Audio::AudioManifest::*clip);
  void SetFrame(std::shared_ptr<const Engine::Sprite> sprite);
  void TintFrame(Engine::Color tint);

  Battle* _battle = nullptr;
  Engine::TweenManager* _tweens = nullptr;
  Audio::IAudioManager* _audioManager = nullptr;
  Audio::AudioManifest* _audioManifest = nullptr;
  Vardune::UI::DraggableButton* _button = nullptr;
  const RuneCards::IPlayableCard* _cardReference = nullptr;
  Engine::UI::Text* _text = nullptr;
  Engine::UI::PanelGroup* _panelGroup = nullptr;
  Callback _onPlayedCallback, _onDragStartCallback, _onDragStoppedCallback, _onCardPressedCallback;
  std::function<void()> _onReturnToHandCompleteCallback;
  bool _returningToHand = false;
  Engine::Vector2 _handPosition, _targetPosition;
  std::shared_ptr<const Engine::Sprite> _chosenFrame;
  // The template's own frame colour: a frame without art keeps it instead of white.
  std::optional<Engine::Color> _plainFrameColor;
  std::vector<Engine::Subscription> _subscriptions;
};

class CardHandDisplay final : public Engine::Component {
 public:
  static constexpr float DEAL_MOVE_TIME = 0.315f;
  static constexpr float DEAL_FADE_TIME = 0.2f;
  static constexpr float SWEEP_FADE_TIME = 0.2f;
  static constexpr float SWEEP_MOVE_TIME = 0.25f;

  // Editor-set.
  std::shared_ptr<const Engine::Sprite> _escapeIcon;
  Engine::Color _escapeIconTint{0, 0, 0, 1};
  RuneCard::AssetReference _escapeCard;
  Engine::Prefab _cardButtonTemplate;
  float _cardSpacing = 10;
  Engine::ComponentRef<Copperloom::Utilities::UI::PanelFader> _dropTarget;
  Engine::SceneObject* _drawOrigin = nullptr;
  Engine::SceneObject* _discardTarget = nullptr;

  void Inject(Battle::Settings& settings, StartBattleParams& battleParams, RuneCards::CardTable& cardTable,
              ICardDetailPopup* cardDetailDisplay, Audio::IAudioManager* audioManager,
              Audio::AudioManifest* audioManifest, SpecialMode& specialMode, IWorld& world,
              Engine::DiContainer& container, Engine::TweenManager& tweens);

  void RevealHand();
  void HideAllCards();

  void OnCardPressed(CardButton& button);
  void OnCardDragStart(CardButton& button);
  void OnDraggedCardReturnedToHand(CardButton& button);
  void OnDraggedCardPlayed(CardButton& button);

  const std::vector<CardButton*>& CardButtons() const { return _cardButtons; }
  int EscapeButtonIndex() const { return _escapeButtonIndex; }

 protected:
  void OnDestroy() override { _specialSubscription.Reset(); }

 private:
  void SpawnCardButtons(int count, bool escape, Engine::DiContainer& container);
  void OnSpecialModeActivated();
  void StartSequence();
  float HandHeight() const;
  static Engine::Vector2 AnchoredOf(const Engine::SceneObject* o);
  // Turns taps back on for the buttons that hold a card of the hand.
  void EnableDealtButtons();

  std::vector<CardButton*> _cardButtons;
  // Per button: it shows a card that can be played now. Empty slots of a short hand and an
  // escape button without its card stay hidden and untouchable.
  std::vector<bool> _dealt;
  int _escapeButtonIndex = -1;
  RuneCards::CardTable* _cardTable = nullptr;
  ICardDetailPopup* _cardDetailDisplay = nullptr;
  Audio::IAudioManager* _audioManager = nullptr;
  Audio::AudioManifest* _audioManifest = nullptr;
  SpecialMode* _specialMode = nullptr;
  IWorld* _world = nullptr;
  Engine::TweenManager* _tweens = nullptr;
  Engine::Sequence _activeTweenSequence;
  Engine::Subscription _specialSubscription;
};

class MockCardButton final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::Image> _frame;
  std::shared_ptr<const Engine::Sprite> _backface, _normalFrame, _mightFrame, _arcaneFrame, _ruseFrame, _specialFrame;
  Engine::Color _specialTint{1, 0.8f, 0.3f, 1};

  void Init();
  void UpdateFrame(const RuneCard* card);
  void SetBackfaceVisisble(bool visible);

  Engine::RectTransform& RectTrans() const { return Transform(); }
  Engine::UI::PanelGroup* PanelGroup() const { return _panelGroup; }
  Vardune::UI::AsyncImageLoader* Image() const { return _image; }
  Engine::Vector2 HandPos() const { return _handPos; }
  void SetHandPos(Engine::Vector2 p) { _handPos = p; }

 private:
  void Tint(Engine::Color tint);

  Engine::UI::PanelGroup* _panelGroup = nullptr;
  Vardune::UI::AsyncImageLoader* _image = nullptr;
  Engine::Vector2 _handPos;
  std::optional<Engine::Color> _plainFrameColor;
};

class MockCardHandDisplay final : public Engine::Component {
 public:
  static constexpr float FLIP_TIME = 0.1f;
  static constexpr float PLAY_MOVE_TIME = 0.4f;

  // Editor-set.
  Engine::Prefab _buttonTemplate;
  float _cardSpacing = 10;
  Engine::SceneObject* _dropTarget = nullptr;
  Engine::SceneObject* _drawOrigin = nullptr;
  Engine::SceneObject* _discardTarget = nullptr;

  void Inject(Battle::Settings& settings, Audio::AudioManifest* audioManifest, Engine::TweenManager& tweens,
              Engine::Random& random);

  void RevealHand();
  void HideAllCards();
  // The opponent's card flipping over on one face-down card and flying to the table; the
  // caller plays it.
  Engine::Sequence GetPlayCardSequence(const RuneCard* card);

  const std::vector<MockCardButton*>& Buttons() const { return _buttons; }

 private:
  void SpawnCardButtons(int count);

  std::vector<MockCardButton*> _buttons;
  Engine::TweenManager* _tweens = nullptr;
  Engine::Random* _random = nullptr;
  Engine::Sequence _activeTweenSequence;
};

}  // namespace Vardune::Battles::UI
