/*
 * Runs the buying and selling of one shop item and the gold displays that react to it.
 * DisplayItemReference stores the item and price, decides whether the trade is allowed and opens
 * the panel; OnTransactPressed then trades or refuses on that stored state. The outcome goes out
 * through two static events: the gold counter counts on after a trade and shakes on a refusal, and
 * the relay animates the player panel. Inventory and gold change before the completed event is
 * raised, so listeners read the new amounts.
 */
#include "screens/shop/shop_detail_view.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/scene_object.h"
#include "engine/text/placeholder.h"
#include "engine/tween/tween.h"

namespace Vardune::Shops::UI {

namespace {

// Every shake of a refusal, on the button and on the gold counter.
void ShakeRefusal(Vardune::UI::RestShake& shake, Engine::TweenManager& tweens, Engine::SceneObject& target) {
  shake.Play(tweens, target, 0.2f, 20, 20);
}

}  // namespace

// ---- Detail panel ----

void ShopDetailView::Inject(IWorld& world, PlayerInventory& inventory, Engine::TweenManager& tweens,
                            Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest) {
  _world = &world;
  _inventory = &inventory;
  _tweens = &tweens;
  _audioManager = audioManager;
  _audioManifest = audioManifest;
}

void ShopDetailView::Start() {
  // Closes the panel, so an item displayed before Start would be hidden again.
  SetEnabled(false);
  if (auto* close = _closeButton.Get()) _buttons += close->PointerClick.Subscribe([this] { OnClosePressed(); });
  if (auto* transact = _transactionButton.Get())
    _buttons += transact->PointerClick.Subscribe([this] { OnTransactPressed(); });
}

void ShopDetailView::OnDestroy() { _buttons.Clear(); }

void ShopDetailView::Play(const Audio::AudioClipReference& clip) {
  // Without an audio manager the panel is silent; callers test the manifest themselves because the
  // clip is taken from it.
  if (_audioManager) _audioManager->PlayOneShot(clip, 1);
}

void ShopDetailView::SetEnabled(bool enabled) {
  if (auto* canvas = _canvas.Get()) canvas->SetEnabled(enabled);
  if (auto* group = _panelGroup.Get()) {
    group->SetInteractable(enabled);
    group->SetBlocksTaps(enabled);
  }
  auto* fader = _fader.Get();
  if (!enabled) {
    if (fader) fader->FadeOut(false);
    return;
  }
  Object().SetAsLastSibling();
  if (fader) fader->FadeIn(false);
}

// Set the mode first: the label and the button's state are worked out here and do not follow a
// later mode change. A sale is always allowed, while a purchase needs a player with gold of at
// least value: at price 40, 40 gold is enough and 39 is not.
void ShopDetailView::DisplayItemReference(const ShopItemReference& item, int32_t value) {
  _currentItem = item;
  _currentPrice = value;
  bool selling = _currentMode == Shop::Mode::SELL;
  if (auto* text = _transactionButtonText.Get()) text->SetText(Engine::FillPlaceholder(selling ? SELL_BUTTON_TEXT : BUY_BUTTON_TEXT, value));
  PlayerCharacter* player = _world ? _world->GetPlayerCharacter() : nullptr;
  _buttonIsActive = selling || (player && player->Currency() >= value);
  if (auto* bg = _transactionButtonBG.Get())
    bg->SetSprite(_buttonIsActive ? _activeTransactionSprite : _inactiveTransactionSprite);
  if (auto* text = _transactionButtonText.Get())
    text->SetColor(_buttonIsActive ? _validTransactionTextColor : _invalidTransactionTextColor);

  // The alternatives are different types, so the lambda states one common return type for all of
  // them; the result is a reference into item, not a copy.
  const Engine::AssetReference& reference = std::visit([](const auto& r) -> const Engine::AssetReference& { return r; }, item);
  Engine::DataAsset* resolved = _world ? _world->GetWorldObject(reference, true) : nullptr;
  bool isCard = std::holds_alternative<Consumables::Consumable::AssetReference>(item) ||
                std::holds_alternative<RuneCard::AssetReference>(item);
  if (auto* canvas = _cardCardCanvas.Get()) canvas->SetEnabled(isCard);
  if (auto* canvas = _equipmentCardCanvas.Get()) canvas->SetEnabled(!isCard);
  if (isCard) {
    // A failed lookup or a record of another type reaches SetCard as null, since dynamic_cast
    // yields null for both.
    if (auto* card = _cardCard.Get()) card->SetCard(dynamic_cast<const RuneCards::IPlayableCard*>(resolved));
  } else if (auto* card = _equipmentCard.Get()) {
    card->SetCard(dynamic_cast<const Equipment*>(resolved));
  }
  SetEnabled(true);
  if (_audioManifest) Play(_audioManifest->tap);
}

void ShopDetailView::OnTransactPressed() {
  // The item is missing only before the first display; the price test was made there too and lives
  // on in _buttonIsActive.
  if (!_buttonIsActive || !_currentItem) {
    RejectTransaction();
    if (_audioManifest) Play(_audioManifest->invalidAction);
    return;
  }
  PlayerCharacter* player = _world ? _world->GetPlayerCharacter() : nullptr;
  if (_inventory && player) {
    if (_currentMode == Shop::Mode::SELL) {
      std::visit([this](const auto& r) { _inventory->RemoveItemFromInventory(r, false); }, *_currentItem);
      // Prices and gold both come from files: a sale tops out at the most gold there can be.
      int64_t funds = int64_t{player->Currency()} + _currentPrice;
      // The sum needs 64 bits: 2147483600 gold plus a price of 100 is 2147483700, past int32_t,
      // and is stored as 2147483647.
      player->SetCurrency(static_cast<int32_t>(std::min<int64_t>(funds, std::numeric_limits<int32_t>::max())));
      if (_audioManifest) Play(_audioManifest->goldAdded);
    } else {
      std::visit([this](const auto& r) { _inventory->AddItemToInventory(r); }, *_currentItem);
      player->SetCurrency(player->Currency() - _currentPrice);
      if (_audioManifest) Play(_audioManifest->goldRemoved);
    }
  }
  SetEnabled(false);
  TransactionCompleted.Raise();
}

void ShopDetailView::RejectTransaction() {
  if (_tweens && _transactionButtonTransform) ShakeRefusal(_refusalShake, *_tweens, *_transactionButtonTransform);
  TransactionRejected.Raise();
}

void ShopDetailView::OnClosePressed() {
  SetEnabled(false);
  if (_audioManifest) Play(_audioManifest->cancel);
}

// ---- Gold counter ----

void AvailableFundsView::Inject(PlayerCharacter& player, Engine::TweenManager& tweens) {
  _player = &player;
  _tweens = &tweens;
  SetAvailableFunds(_player->Currency());
  _events += ShopDetailView::TransactionCompleted.Subscribe([this] { UpdateFunds(); });
  _events += ShopDetailView::TransactionRejected.Subscribe([this] { DoShake(); });
}

void AvailableFundsView::OnDestroy() {
  _events.Clear();
  _currentTween.Kill();
}

void AvailableFundsView::SetAvailableFunds(int32_t funds) {
  // Equal amounts are skipped, so steps of the count that land on the same whole number do not
  // rebuild the text.
  if (funds == _currentFunds) return;
  _currentFunds = funds;
  if (auto* text = _fundsText.Get()) text->SetText(std::to_string(funds) + "<sprite name=\"Icon_Gold_Currency\" tint>");
}

void AvailableFundsView::UpdateFunds() {
  if (!_player || !_tweens) return;
  // The count goes on from what is shown, not from where the last count was heading.
  if (_currentTween.IsActive()) _currentTween.Kill(false);
  // The setter and the kill callback hold this flag by value and test it before touching members,
  // because either could be called after the component is gone.
  auto gone = DestroyedFlag();
  Engine::Tween tween = _tweens->To<int>([this] { return _currentFunds; },
                                        [this, gone](int v) {
                                          if (!*gone) SetAvailableFunds(v);
                                        },
                                        _player->Currency(), _animDuration);
  tween.SetTarget(this);
  // A kill reported late by an older tween carries an older number and so leaves the newer
  // _currentTween alone.
  int generation = ++_tweenGeneration;
  tween.OnKill([this, gone, generation] {
    if (!*gone && generation == _tweenGeneration) _currentTween = {};
  });
  _currentTween = tween;
}

void AvailableFundsView::DoShake() {
  if (_tweens) ShakeRefusal(_refusalShake, *_tweens, Object());
}

// ---- Player panel relay ----

void UpdateGoldOnPurchase::Start() {
  _completed = ShopDetailView::TransactionCompleted.Subscribe([this] {
    // Looked up at each trade rather than in Start, so a player panel that appears later is found.
    Locations::UI::ICharacterStatusDisplay* display = _characterDisplay;
    if (!display && _widgets) display = _widgets->PlayerPanel();
    if (display) display->DoGoldUpdateAnim();
  });
}

}  // namespace Vardune::Shops::UI
