/*
 * Declares the panel that carries out a trade and two listeners that show its effect on the
 * player's gold. The panel knows neither listener: it raises static events, and the gold counter
 * and the relay subscribe on their own. Inject comes first, then the mode, then the item to
 * display, since the button's state depends on both the world and the mode. Injected objects are
 * held as raw pointers and must outlive the components.
 */
#pragma once
// The shop's detail and transaction panel, the gold counter that follows the trades, and the
// relay that animates the player panel's gold after each trade.
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/render/texture.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "narrative/conversations/award_views.h"
#include "screens/framework/tap_receiver.h"
#include "screens/widgets/card_views.h"
#include "screens/widgets/panel_fader.h"
#include "screens/widgets/rest_shake.h"
#include "world/audio/audio_manager.h"
#include "world/audio/audio_manifest.h"
#include "world/content/character.h"
#include "world/content/i_world.h"
#include "world/content/shop.h"
#include "world/inventory/player_inventory.h"

namespace Vardune::Shops::UI {

// Any item a shop lists, kept with its kind so the inventory files it in the right list.
using ShopItemReference = std::variant<Consumables::Consumable::AssetReference, RuneCard::AssetReference,
                                       Weapon::AssetReference, Armor::AssetReference>;

// A closed panel keeps its last item and price. An item may be displayed over an open one, as each
// display replaces item, price and button state together.
class ShopDetailView final : public Engine::Component {
 public:
  static constexpr std::string_view BUY_BUTTON_TEXT = "Buy: {0}<sprite name=\"Icon_Gold_Currency\" tint>";
  static constexpr std::string_view SELL_BUTTON_TEXT = "Sell: {0}<sprite name=\"Icon_Gold_Currency\" tint>";

  // Shared by every shop object; rows and counters subscribe while they live.
  static inline Engine::Event<> TransactionCompleted;
  // Static as well, so a refusal in one panel shakes every subscribed counter. Subscribers must
  // let go when destroyed, because the event outlives them.
  static inline Engine::Event<> TransactionRejected;

  // Editor-set.
  Engine::ComponentRef<Engine::UI::Canvas> _canvas;
  // These references may be left unset: each use tests for null and skips that part.
  Engine::ComponentRef<Engine::UI::PanelGroup> _panelGroup;
  Engine::ComponentRef<Vardune::UI::TapReceiver> _closeButton;
  Engine::ComponentRef<Vardune::UI::TapReceiver> _transactionButton;
  Engine::ComponentRef<Engine::UI::Text> _transactionButtonText;
  Engine::Color _validTransactionTextColor = Engine::Color::White();
  Engine::Color _invalidTransactionTextColor = {0.6f, 0.6f, 0.6f, 1};
  Engine::ComponentRef<Engine::UI::Image> _transactionButtonBG;
  std::shared_ptr<const Engine::Sprite> _activeTransactionSprite;
  std::shared_ptr<const Engine::Sprite> _inactiveTransactionSprite;
  Engine::SceneObject* _transactionButtonTransform = nullptr;
  Engine::ComponentRef<Copperloom::Utilities::UI::PanelFader> _fader;
  Engine::ComponentRef<Engine::UI::Canvas> _cardCardCanvas;
  Engine::ComponentRef<Vardune::UI::PlayableCardView> _cardCard;
  Engine::ComponentRef<Engine::UI::Canvas> _equipmentCardCanvas;
  Engine::ComponentRef<Vardune::UI::EquipmentCardView> _equipmentCard;

  // The two audio pointers may be null, which mutes the panel; world, inventory and tweens are
  // references and must be given.
  void Inject(IWorld& world, PlayerInventory& inventory, Engine::TweenManager& tweens,
              Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest);

  Shop::Mode CurrentMode() const { return _currentMode; }
  void SetCurrentMode(Shop::Mode mode) { _currentMode = mode; }

  // Wraps any of the four reference kinds in the variant, so a row can pass its own typed
  // reference.
  template <class T>
  void DisplayItem(const T& item, int32_t value) {
    DisplayItemReference(ShopItemReference(item), value);
  }
  void DisplayItemReference(const ShopItemReference& item, int32_t value);
  void SetEnabled(bool enabled);
  void OnTransactPressed();
  void RejectTransaction();
  void OnClosePressed();

  bool ButtonIsActive() const { return _buttonIsActive; }
  int32_t CurrentPrice() const { return _currentPrice; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Play(const Audio::AudioClipReference& clip);

  IWorld* _world = nullptr;
  PlayerInventory* _inventory = nullptr;
  Engine::TweenManager* _tweens = nullptr;
  Audio::IAudioManager* _audioManager = nullptr;
  Audio::AudioManifest* _audioManifest = nullptr;
  // Empty until the first display; a press before that counts as a refusal.
  std::optional<ShopItemReference> _currentItem;
  int32_t _currentPrice = 0;
  // The verdict of the last display, which OnTransactPressed goes by.
  bool _buttonIsActive = false;
  Shop::Mode _currentMode = Shop::Mode::BUY;
  Vardune::UI::RestShake _refusalShake;
  Engine::SubscriptionSet _buttons;
};

// The shop's own gold counter: counts to the player's gold after each trade, shakes on a refusal.
class AvailableFundsView final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::Text> _fundsText;
  float _animDuration = 0.5f;

  void Inject(PlayerCharacter& player, Engine::TweenManager& tweens);
  void SetAvailableFunds(int32_t funds);
  void UpdateFunds();
  void DoShake();
  // During a count this is the number on its way, not yet the player's gold.
  int32_t ShownFunds() const { return _currentFunds; }
  bool IsCounting() const { return _currentTween.IsActive(); }

 protected:
  void OnDestroy() override;

 private:
  PlayerCharacter* _player = nullptr;
  Engine::TweenManager* _tweens = nullptr;
  Engine::Tween _currentTween;
  // Goes up by one with each count, letting a kill callback tell whether its own tween is still
  // the current one.
  int _tweenGeneration = 0;
  // Starts at -1 so that a first amount of 0 differs from it and is written out.
  int32_t _currentFunds = -1;
  Vardune::UI::RestShake _refusalShake;
  Engine::SubscriptionSet _events;
};

// Animates the player panel's gold after each trade.
class UpdateGoldOnPurchase final : public Engine::Component {
 public:
  // Editor-set; when unset, the conversation's own player panel.
  Locations::UI::ICharacterStatusDisplay* _characterDisplay = nullptr;

  void Inject(Conversations::UI::IConversationWidgets* widgets) { _widgets = widgets; }

 protected:
  void Start() override;
  void OnDestroy() override { _completed = {}; }

 private:
  Conversations::UI::IConversationWidgets* _widgets = nullptr;
  // Replaced by an empty subscription on destruction, since the callback uses this object.
  Engine::Subscription _completed;
};

}  // namespace Vardune::Shops::UI
