/*
 * Deals, drags and sweeps away the cards of both hands. On the player's side each button turns a
 * drag into either a play or a return, and reports it through callbacks to the hand, which asks
 * the card table whether the play counts and then updates the other buttons. The hand keeps one
 * flag per button for whether it may be used, and restores input from those flags after a drag.
 * The opponent's side takes no input: it lays out face-down cards and builds the sequence that
 * flips one onto the table. Buttons must be spawned before a hand is revealed.
 */
#include "battles/ui/card_hand_display.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_tweens.h"
#include "world/content/i_world.h"
#include "world/utilities/extensions.h"

namespace Vardune::Battles::UI {

using namespace Engine;

namespace {
// A frame without art (no sprite, none named) shows its plain colour, tinted the same way.
Color FrameColor(const Engine::UI::Image& frame, Color plain, Color tint) {
  // With art the tint is used as it is; without art each channel is multiplied, so a plain 0.5
  // under a tint of 0.8 gives 0.4.
  if (frame.GetSprite() || !frame.SpriteName().empty()) return tint;
  return {plain.r * tint.r, plain.g * tint.g, plain.b * tint.b, plain.a * tint.a};
}

// Enough for comparing which of two points is nearer, since squares keep the order of the
// distances and no square root is needed.
float SquaredDistance(Vector2 a, Vector2 b) {
  const Vector2 d = a - b;
  return d.x * d.x + d.y * d.y;
}
}  // namespace

// ---- CardButton ----

void CardButton::Inject(Battle& battle, TweenManager& tweens, Audio::IAudioManager* audioManager,
                        Audio::AudioManifest* audioManifest) {
  _battle = &battle;
  _tweens = &tweens;
  _audioManager = audioManager;
  _audioManifest = audioManifest;
}

void CardButton::Init(float size, Vector2 handPosition, Vector2 targetPosition, Callback onPlayed,
                      Callback onDragStart, Callback onDragStopped, Callback onCardPressed) {
  _onPlayedCallback = std::move(onPlayed);
  _onDragStartCallback = std::move(onDragStart);
  _onDragStoppedCallback = std::move(onDragStopped);
  _onCardPressedCallback = std::move(onCardPressed);
  // The return tween can finish after this button is destroyed, so its callback checks the flag
  // before it touches any member. The hand hears that a drag stopped only from here, once the card
  // is back in place, not when the finger lifts.
  auto flag = DestroyedFlag();
  _onReturnToHandCompleteCallback = [this, flag] {
    if (!*flag && _onDragStoppedCallback) _onDragStoppedCallback(*this);
  };
  _handPosition = handPosition;
  _targetPosition = targetPosition;
  RectTransform& t = Transform();
  t.sizeDelta = {size, size};
  t.anchoredPosition = handPosition;

  _button = &Object().GetOrAddComponent<Vardune::UI::DraggableButton>();
  _panelGroup = &Object().GetOrAddComponent<Engine::UI::PanelGroup>();
  _text = Object().GetComponentInChildren<Engine::UI::Text>(true);
  // Dropping the old subscriptions first keeps a repeated Init from handling each drag twice. The
  // handlers capture a bare this, which is why OnDestroy clears them too.
  _subscriptions.clear();
  _subscriptions.push_back(_button->OnDragStart.Subscribe([this] { OnDragStart(); }));
  _subscriptions.push_back(_button->OnDragStop.Subscribe([this] { OnDragStop(); }));
  _subscriptions.push_back(_button->OnPressed.Subscribe([this] { OnPressed(); }));
}

void CardButton::OnDestroy() { _subscriptions.clear(); }

void CardButton::PlaySound(const Audio::AudioClipReference Audio::AudioManifest::*clip) {
  if (_audioManager && _audioManifest) _audioManager->PlayOneShot(_audioManifest->*clip, 1);
}

void CardButton::SetFrame(std::shared_ptr<const Sprite> sprite) {
  _chosenFrame = sprite;
  // A frame without art keeps the template's plain panel.
  if (auto* frame = _frame.Get(); frame && sprite) frame->SetSprite(std::move(sprite));
}

// The frame's own colour is stored on the first call and each later tint starts from it.
// Multiplying the current colour instead would darken an artless frame with every call: 0.8 twice
// would give 0.64.
void CardButton::TintFrame(Color tint) {
  auto* frame = _frame.Get();
  if (!frame) return;
  if (!_plainFrameColor) _plainFrameColor = frame->GetColor();
  frame->SetColor(FrameColor(*frame, *_plainFrameColor, tint));
}

// Shows a card, or an empty slot when card is null. The name label and the picture stand in for
// each other: a card with a valid image key hides its name while the picture loads, and any other
// card shows the name and releases the old picture.
void CardButton::SetRuneCard(const RuneCards::IPlayableCard* card) {
  auto* picture = _image.Get();
  if (card && card->Image().RuntimeKeyIsValid()) {
    if (_text) {
      _text->SetText(card->DisplayName());
      _text->Object().SetActive(false);
    }
    if (picture) {
      picture->SetVisible(false);
      // The picture shows once it is there; a picture that fails to load leaves the name.
      Engine::ComponentRef<Vardune::UI::AsyncImageLoader> loader(picture);
      Engine::UI::Text* label = _text;
      // The label is a plain pointer, so the failure callback relies on the button's destroyed
      // flag before using it, while the success callback goes through a component reference.
      auto flag = DestroyedFlag();
      picture->SetImage(
          card->Image(),
          [loader] {
            if (auto* l = loader.Get()) l->SetVisible(true);
          },
          [label, flag] {
            if (!*flag && label) label->Object().SetActive(true);
          });
    }
  } else {
    if (_text) {
      _text->SetText(card ? card->DisplayName() : std::string());
      _text->Object().SetActive(true);
    }
    if (picture) {
      picture->ReleaseImage();
      picture->SetVisible(false);
    }
  }

  _cardReference = card;
  const auto* rune = dynamic_cast<const RuneCard*>(card);
  if (!card) {
    SetFrame(_defaultFrame);
  } else if (rune && rune->IsSpecialAbility()) {
    SetFrame(_specialFrame);
  } else if (rune) {
    // Might needs a strict lead over both others; a tie for the lead goes to arcane over might,
    // and to ruse over either. Levels 3, 3, 1 (might, arcane, ruse) give arcane, 3, 1, 3 give
    // ruse, and 2, 2, 2 fall through to the default frame.
    const int32_t m = rune->MinimumMightLevel(), a = rune->MinimumArcaneLevel(), r = rune->MinimumRuseLevel();
    if (m > a && m > r) SetFrame(_mightFrame);
    else if (a > r) SetFrame(_arcaneFrame);
    else if (m == a && a == r) SetFrame(_defaultFrame);
    else SetFrame(_ruseFrame);
  } else if (card->IsConsumable()) {
    SetFrame(_consumableFrame);
  } else {
    SetFrame(_defaultFrame);
  }

  // The tint comes after SetFrame because FrameColor looks at the sprite the frame has by then.
  // Usability is judged once, against the player's turn data at this moment, so a later change in
  // attributes shows only when the card is set again.
  auto* badge = _insufficientAttributeBadge.Get();
  if (card && card->IsConsumable()) {
    if (badge) badge->SetAlpha(0);
    TintFrame(Color::White());
  } else if (rune) {
    const bool special = rune->IsSpecialAbility();
    TintFrame(special ? _specialTint : Color::White());
    const bool unusable = !special && _battle && !RuneCard::GetIsUsable(*rune, _battle->GetPlayerCharacterTurnData());
    if (badge) badge->SetAlpha(unusable ? 1 : 0);
  }
}

// Used after SetRuneCard, whose branch for a card without art hides the picture and turns the
// label on; this reverses both. The pending load is cancelled before the sprite is set, so the
// direct sprite is not left competing with it.
void CardButton::SetSpriteDirect(std::shared_ptr<const Sprite> sprite, Color color) {
  if (auto* picture = _image.Get()) {
    picture->CancelLoad();
    if (auto* image = picture->ImageComponent()) {
      image->SetSprite(std::move(sprite));
      image->SetColor(color);
    }
    picture->SetVisible(true);
  }
  if (_text) _text->Object().SetActive(false);
}

// Fades run on the panel group and moves on the object, so stopping a card completely takes both
// targets. ReturnToHand kills only the object's tweens and leaves a fade alone.
void CardButton::KillAllTweens() {
  if (_panelGroup) _tweens->KillTarget(_panelGroup);
  _tweens->KillTarget(&Object());
}

Tween CardButton::TweenTo(Vector2 position, float duration) {
  return Engine::UI::DOAnchorPos(*_tweens, Object(), position, duration);
}

// The argument is the starting point; the destination is always this button's place in the hand.
Tween CardButton::TweenFrom(Vector2 position, float duration) {
  return Engine::UI::DOAnchorPos(*_tweens, Object(), _handPosition, duration).From(position);
}

Tween CardButton::FadeTo(float alpha, float duration) {
  return Engine::UI::DOFade(*_tweens, *_panelGroup, alpha, duration);
}

// Input is switched through the frame's raycast target, so a button without a frame ignores this
// call and reports no reception.
void CardButton::SetPointerReception(bool on) {
  if (auto* frame = _frame.Get()) frame->raycastTarget = on;
}

bool CardButton::PointerReception() const {
  auto* frame = _frame.Get();
  return frame && frame->raycastTarget;
}

void CardButton::SetOpacity(float alpha) {
  if (_panelGroup) _panelGroup->SetAlpha(alpha);
}

float CardButton::Opacity() const { return _panelGroup ? _panelGroup->Alpha() : 1; }

void CardButton::OnDragStart() {
  // A card still being dealt stops where the finger took it.
  KillAllTweens();
  _returningToHand = false;
  // Killing the deal may have stopped the fade halfway, so the card is made fully opaque here.
  SetOpacity(1);
  if (_onDragStartCallback) _onDragStartCallback(*this);
  PlaySound(&Audio::AudioManifest::tap);
}

// The nearer of hand and table decides, and an exact tie counts as a play. With the hand at (0, 0)
// and the table at (0, 400), a drop at (0, 199) returns and one at (0, 200) is played.
void CardButton::OnDragStop() {
  const Vector2 at = Transform().anchoredPosition;
  const float toHand = SquaredDistance(at, _handPosition);
  const float toTable = SquaredDistance(at, _targetPosition);
  if (toHand < toTable) {
    ReturnToHand();
    return;
  }
  // The flag is cleared and the move to the table started before the callback, because a refused
  // play calls ReturnToHand from inside it. That sets the flag and replaces the move; in the
  // reverse order the card would head for the table after being refused.
  _returningToHand = false;
  TweenTo(_targetPosition, 0.25f);
  if (_onPlayedCallback) _onPlayedCallback(*this);
  // The hand may have refused the play and sent the card back.
  if (!_returningToHand) PlaySound(&Audio::AudioManifest::cardPlayedClip);
}

void CardButton::ReturnToHand() {
  _returningToHand = true;
  _tweens->KillTarget(&Object());
  TweenTo(_handPosition, 0.25f).OnComplete(_onReturnToHandCompleteCallback);
  PlaySound(&Audio::AudioManifest::cancel);
}

void CardButton::OnPressed() {
  if (_onCardPressedCallback) _onCardPressedCallback(*this);
}

// ---- CardHandDisplay ----

void CardHandDisplay::Inject(Battle::Settings& settings, StartBattleParams& battleParams,
                             RuneCards::CardTable& cardTable, ICardDetailPopup* cardDetailDisplay,
                             Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest,
                             SpecialMode& specialMode, IWorld& world, DiContainer& container, TweenManager& tweens) {
  // The members are set before the buttons are spawned, because spawning reads the world and the
  // card table, and the reveal needs the tweens. Hiding comes before revealing since the deal
  // fades to 1 from the current opacity: a card already opaque would show before its turn.
  _cardTable = &cardTable;
  _cardDetailDisplay = cardDetailDisplay;
  _audioManager = audioManager;
  _audioManifest = audioManifest;
  _specialMode = &specialMode;
  _world = &world;
  _tweens = &tweens;
  SpawnCardButtons(std::max(settings.cardHandSize, 0), battleParams.allowEscape, container);
  HideAllCards();
  RevealHand();
  _specialSubscription = specialMode.SpecialModeActivated.Subscribe([this] { OnSpecialModeActivated(); });
}

float CardHandDisplay::HandHeight() const {
  const RectTransform& t = Transform();
  // Before the first layout only a fixed-height display knows its height.
  return t.anchorMin.y == t.anchorMax.y ? t.sizeDelta.y : t.rect.height;
}

Vector2 CardHandDisplay::AnchoredOf(const SceneObject* o) { return o ? o->Transform().anchoredPosition : Vector2{}; }

void CardHandDisplay::SpawnCardButtons(int count, bool escape, DiContainer& container) {
  _cardButtons.clear();
  _dealt.clear();
  if (!_cardButtonTemplate) {
    Log::Error("Card hand: no card button template");
    return;
  }
  const int slots = count + (escape ? 1 : 0);
  // A hand narrower than its row of cards (a small window) makes its cards smaller.
  float h = HandHeight();
  // With a width of 600, five slots including escape and a spacing of 20, the size is at most 600
  // / 5 - 20 = 100. The escape card is then centred at -50 - (4 * 120 + 20) = -550, so its left
  // edge lies exactly at -600 and the wider gap still fits.
  const RectTransform& own = Transform();
  if (own.anchorMin.x == own.anchorMax.x && own.sizeDelta.x > 0 && slots > 0)
    h = std::min(h, own.sizeDelta.x / static_cast<float>(slots) - _cardSpacing);
  const Vector2 target = _dropTarget ? _dropTarget->Transform().anchoredPosition : Vector2{};
  for (int j = 0; j < slots; ++j) {
    SceneObject& o = container.InstantiatePrefab(_cardButtonTemplate, Object());
    auto* button = o.GetComponent<CardButton>();
    if (!button) {
      Log::Error("Card hand: the card button template has no card button");
      return;
    }
    // The first card sits at the right and the row grows to the left; escape keeps a wider gap.
    const bool isEscape = escape && j == count;
    const float step = static_cast<float>(j) * (h + _cardSpacing) + (isEscape ? _cardSpacing : 0);
    const Vector2 handPosition{-0.5f * h - step, 0.5f * h};
    button->Init(h, handPosition, target, [this](CardButton& b) { OnDraggedCardPlayed(b); },
                 [this](CardButton& b) { OnCardDragStart(b); }, [this](CardButton& b) { OnDraggedCardReturnedToHand(b); },
                 [this](CardButton& b) { OnCardPressed(b); });
    // The two lists grow together, since an index into one is used for the other everywhere.
    _cardButtons.push_back(button);
    _dealt.push_back(false);
  }
  // -1 matches no button, so without an escape card RevealHand treats each button as a slot of the
  // hand.
  _escapeButtonIndex = -1;
  if (!escape) return;
  _escapeButtonIndex = count;
  CardButton& escapeButton = *_cardButtons[static_cast<size_t>(count)];
  RuneCard* card = _escapeCard.RuntimeKeyIsValid() ? _world->GetWorldObject<RuneCard>(_escapeCard, true) : nullptr;
  if (!card) Log::Warning("Card hand: the escape card is not in the world; the escape button plays nothing");
  _cardTable->SetEscapeCard(card);
  escapeButton.SetRuneCard(card);
  // Without art of either kind the button keeps the card's name.
  if ((!card || !card->Image().RuntimeKeyIsValid()) && _escapeIcon)
    escapeButton.SetSpriteDirect(_escapeIcon, _escapeIconTint);
}

// Deals and the special-mode sweep share this one sequence, so starting either ends the other
// before both can move the same buttons.
void CardHandDisplay::StartSequence() {
  if (_activeTweenSequence.IsActive()) _activeTweenSequence.Kill();
  _activeTweenSequence = _tweens->CreateSequence();
}

// Deals the cards one after another: each move is appended and its fade joined to it, with the
// deal sound just before. With three cards in hand and five slots, the last two slots get no card
// and stay hidden. The escape button keeps the card it was given at spawning.
void CardHandDisplay::RevealHand() {
  StartSequence();
  const auto& hand = _cardTable->Hand();
  const Vector2 origin = AnchoredOf(_drawOrigin);
  for (size_t i = 0; i < _cardButtons.size(); ++i) {
    CardButton& button = *_cardButtons[i];
    if (static_cast<int>(i) != _escapeButtonIndex) button.SetRuneCard(i < hand.size() ? hand[i] : nullptr);
    // A slot past a short hand, or an escape button whose card is not there, plays nothing:
    // dropping it would only sweep the hand away.
    _dealt[i] = button.Card() != nullptr;
    // Input is on from the start of the deal, so a card can be grabbed before it arrives.
    button.SetPointerReception(_dealt[i]);
    if (!_dealt[i]) {
      // The sweep after a played rune card runs outside the active sequence, so StartSequence has
      // not stopped it for this button.
      button.KillAllTweens();
      button.SetOpacity(0);
      continue;
    }
    _activeTweenSequence.AppendCallback([this] {
      if (_audioManager && _audioManifest) _audioManager->PlayOneShot(_audioManifest->dealCardClip, 1);
    });
    _activeTweenSequence.Append(button.TweenFrom(origin, DEAL_MOVE_TIME));
    _activeTweenSequence.Join(button.FadeTo(1, DEAL_FADE_TIME));
  }
}

void CardHandDisplay::HideAllCards() {
  // A deal still under way would fade the cards back in.
  if (_activeTweenSequence.IsActive()) _activeTweenSequence.Kill();
  for (size_t i = 0; i < _cardButtons.size(); ++i) {
    _dealt[i] = false;
    _cardButtons[i]->SetOpacity(0);
    _cardButtons[i]->SetPointerReception(false);
  }
}

// Restores input from the flags rather than from the buttons, whose own reception is switched off
// during a drag.
void CardHandDisplay::EnableDealtButtons() {
  for (size_t i = 0; i < _cardButtons.size(); ++i) _cardButtons[i]->SetPointerReception(_dealt[i]);
}

void CardHandDisplay::OnCardPressed(CardButton& button) {
  if (_cardDetailDisplay) _cardDetailDisplay->ShowCardDetail(button.Card(), button.Transform().Position());
}

// Only the dragged card keeps its input, so a second card cannot be picked up until this drag has
// been played or has fully returned.
void CardHandDisplay::OnCardDragStart(CardButton& button) {
  for (CardButton* other : _cardButtons)
    if (other != &button) other->SetPointerReception(false);
  if (auto* target = _dropTarget.Get()) target->FadeIn(false);
}

void CardHandDisplay::OnDraggedCardReturnedToHand(CardButton&) {
  EnableDealtButtons();
  if (auto* target = _dropTarget.Get()) target->FadeOut(false);
}

// Called from the button's OnDragStop. The table has the last word: a refusal changes no flag, a
// consumable uses up its own slot, and any other card ends the whole hand, the escape button
// included.
void CardHandDisplay::OnDraggedCardPlayed(CardButton& button) {
  if (auto* target = _dropTarget.Get()) target->FadeOut(false);
  const RuneCards::IPlayableCard* card = button.Card();
  if (!_cardTable->PlayCard(const_cast<RuneCards::IPlayableCard*>(card))) {
    // Refused (the battle takes no play now, or the card is gone): the hand stays as it was.
    button.ReturnToHand();
    return;
  }
  // The flag must be cleared before EnableDealtButtons runs below, or the consumable just used
  // would take input again while invisible.
  const auto index = static_cast<size_t>(std::find(_cardButtons.begin(), _cardButtons.end(), &button) - _cardButtons.begin());
  if (index < _dealt.size()) _dealt[index] = false;
  if (card->IsConsumable()) {
    button.SetOpacity(0);
    button.SetPointerReception(false);
    // The player may still play a rune card this turn.
    EnableDealtButtons();
    return;
  }
  // The played card is not swept: it goes on to the table with the move that OnDragStop started.
  std::fill(_dealt.begin(), _dealt.end(), false);
  button.SetPointerReception(false);
  const Vector2 discard = AnchoredOf(_discardTarget);
  for (CardButton* other : _cardButtons) {
    if (other == &button) continue;
    other->SetPointerReception(false);
    other->FadeTo(0, SWEEP_FADE_TIME);
    other->TweenTo(discard, SWEEP_MOVE_TIME);
  }
}

// Sweeps all the cards away together, then deals the special card into the first button, the
// rightmost one. The other flags stay false, so only that card can be used afterwards.
void CardHandDisplay::OnSpecialModeActivated() {
  StartSequence();
  std::fill(_dealt.begin(), _dealt.end(), false);
  const Vector2 discard = AnchoredOf(_discardTarget);
  for (CardButton* button : _cardButtons) {
    button->KillAllTweens();
    button->SetPointerReception(false);
    _activeTweenSequence.Join(button->FadeTo(0, SWEEP_FADE_TIME));
    _activeTweenSequence.Join(button->TweenTo(discard, SWEEP_MOVE_TIME));
  }
  if (_cardButtons.empty()) return;
  CardButton* first = _cardButtons.front();
  RuneCards::CardTable* table = _cardTable;
  // The special card is read when the sweep has ended, not when the sequence is built, so the old
  // card keeps its face on the way out.
  _activeTweenSequence.AppendCallback([first, table] { first->SetRuneCard(table->SpecialCard()); });
  _activeTweenSequence.Append(first->TweenFrom(AnchoredOf(_drawOrigin), SWEEP_MOVE_TIME));
  _activeTweenSequence.Join(first->FadeTo(1, DEAL_FADE_TIME));
  // Unlike in RevealHand, input comes on only after the card has arrived, and stays off if the
  // table has no special card.
  _activeTweenSequence.AppendCallback([this, first] {
    _dealt.front() = first->Card() != nullptr;
    first->SetPointerReception(_dealt.front());
  });
}

// ---- MockCardButton ----

void MockCardButton::Init() {
  _panelGroup = &Object().GetOrAddComponent<Engine::UI::PanelGroup>();
  _image = Object().GetComponent<Vardune::UI::AsyncImageLoader>();
}

// Ties fall as in CardButton::SetRuneCard: levels 3, 3, 1 give arcane and 3, 1, 3 give ruse. A
// null card gets the normal frame. The tint follows the sprite because FrameColor depends on
// whether the frame has art.
void MockCardButton::UpdateFrame(const RuneCard* card) {
  auto* frame = _frame.Get();
  if (!frame) return;
  std::shared_ptr<const Sprite> sprite = _normalFrame;
  Color tint = Color::White();
  if (card && card->IsSpecialAbility()) {
    sprite = _specialFrame;
    tint = _specialTint;
  } else if (card) {
    const int32_t m = card->MinimumMightLevel(), a = card->MinimumArcaneLevel(), r = card->MinimumRuseLevel();
    if (m == a && a == r) sprite = _normalFrame;
    else if (m > a) sprite = m > r ? _mightFrame : _ruseFrame;
    else sprite = a > r ? _arcaneFrame : _ruseFrame;
  }
  if (sprite) frame->SetSprite(sprite);
  Tint(tint);
}

void MockCardButton::Tint(Color tint) {
  auto* frame = _frame.Get();
  if (!frame) return;
  if (!_plainFrameColor) _plainFrameColor = frame->GetColor();
  frame->SetColor(FrameColor(*frame, *_plainFrameColor, tint));
}

// Passing false only brings the picture back; the front frame has to come from UpdateFrame.
void MockCardButton::SetBackfaceVisisble(bool visible) {
  if (visible) {
    if (auto* frame = _frame.Get(); frame && _backface) frame->SetSprite(_backface);
    Tint(Color::White());
  }
  if (_image) _image->SetVisible(!visible);
}

// ---- MockCardHandDisplay ----

void MockCardHandDisplay::Inject(Battle::Settings& settings, Audio::AudioManifest*, TweenManager& tweens,
                                 Random& random) {
  _tweens = &tweens;
  _random = &random;
  SpawnCardButtons(std::max(settings.cardHandSize, 0));
  RevealHand();
}

void MockCardHandDisplay::SpawnCardButtons(int count) {
  _buttons.clear();
  if (!_buttonTemplate) {
    Log::Error("Opponent's hand: no card template");
    return;
  }
  // Mirrors the player's row: it starts at the left and grows to the right, below the anchor. With
  // a height of 100 and a spacing of 10, the third card sits at (270, -50).
  const RectTransform& t = Transform();
  const float h = t.anchorMin.y == t.anchorMax.y ? t.sizeDelta.y : t.rect.height;
  for (int j = 0; j < count; ++j) {
    // Face-down cards need nothing from the container.
    SceneObject& o = Instantiate(_buttonTemplate, Object());
    auto* button = o.GetComponent<MockCardButton>();
    if (!button) {
      Log::Error("Opponent's hand: the card template has no face-down card");
      return;
    }
    button->Init();
    button->SetHandPos({0.5f * h + static_cast<float>(j) * (h + _cardSpacing), -0.5f * h});
    _buttons.push_back(button);
  }
}

void MockCardHandDisplay::RevealHand() {
  if (_activeTweenSequence.IsActive()) _activeTweenSequence.Kill();
  _activeTweenSequence = _tweens->CreateSequence();
  const Vector2 origin = _drawOrigin ? _drawOrigin->Transform().anchoredPosition : Vector2{};
  for (MockCardButton* button : _buttons) {
    button->SetBackfaceVisisble(true);
    // A card's scale is changed while it is flipped, so a flip cut short could leave it narrowed;
    // each deal starts from full scale.
    button->Transform().localScale = Vector3::One();
    _activeTweenSequence.Append(Engine::UI::DOAnchorPos(*_tweens, button->Object(), button->HandPos(), 0.315f).From(origin));
    _activeTweenSequence.Join(Engine::UI::DOFade(*_tweens, *button->PanelGroup(), 1, 0.1f).From(0));
  }
}

void MockCardHandDisplay::HideAllCards() {
  for (MockCardButton* button : _buttons) {
    if (auto* image = button->Image()) image->SetVisible(false);
    button->PanelGroup()->SetAlpha(0);
  }
}

// Builds the opponent's play for the caller to run, or an empty sequence when there are no cards.
// The hand is face down, so any button can stand for the played card. The card must outlive the
// sequence, since the callback reads it halfway through the flip.
Sequence MockCardHandDisplay::GetPlayCardSequence(const RuneCard* card) {
  Sequence s = _tweens->CreateSequence();
  if (_buttons.empty()) return s;
  MockCardButton* button = *Copperloom::Utilities::Extensions::GetRandom(_buttons, *_random);
  // The load starts while the sequence is being built, which gives the picture the first half of
  // the flip to arrive.
  if (auto* image = button->Image(); image && card) image->SetImage(card->Image());
  SceneObject& o = button->Object();
  s.Append(Engine::UI::DOScale(*_tweens, o, Vector3{0, 1, 1}, FLIP_TIME));
  // The face is swapped while the card has no width, so the change itself is not seen.
  s.AppendCallback([button, card] {
    button->UpdateFrame(card);
    if (auto* image = button->Image()) image->SetVisible(true);
  });
  s.Append(Engine::UI::DOScale(*_tweens, o, Vector3::One(), FLIP_TIME));
  const Vector2 table = _dropTarget ? _dropTarget->Transform().anchoredPosition : Vector2{};
  // Inserted at 0, the move to the table runs alongside the flip instead of after it.
  s.Insert(0, Engine::UI::DOAnchorPos(*_tweens, o, table, PLAY_MOVE_TIME));
  // Taken once the flip and the move are both in, so the other cards reach the discard just as
  // these end. If they last 0.6 seconds, the sweep starts at 0.35, the fades end at 0.55 and the
  // moves at 0.6. The total has to be at least 0.25 for the start not to be negative.
  const float d = s.Duration();
  const Vector2 discard = _discardTarget ? _discardTarget->Transform().anchoredPosition : Vector2{};
  for (MockCardButton* other : _buttons) {
    if (other == button) continue;
    s.Insert(d - 0.25f, Engine::UI::DOAnchorPos(*_tweens, other->Object(), discard, 0.25f));
    s.Insert(d - 0.25f, Engine::UI::DOFade(*_tweens, *other->PanelGroup(), 0, 0.2f));
  }
  return s;
}

}  // namespace Vardune::Battles::UI
