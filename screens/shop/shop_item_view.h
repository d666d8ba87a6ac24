/*
 * Shows one shop item and opens the detail panel when tapped. ShopItemViewOf holds the shared
 * flow: Inject, then SetItem, which takes name, base value and image from hooks that a subclass
 * fills for its kind of item, and turns the value into a price. A tap hands the item and that
 * price to the panel; when a trade completes, a static event comes back to the subscribed rows,
 * which refresh themselves.
 */
#pragma once
// One row of a shop page: an item with its price, its affordability and (when selling) how many
// copies the player holds. Equal items share one row.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "screens/framework/tap_receiver.h"
#include "screens/shop/shop_detail_view.h"
#include "screens/widgets/async_image_loader.h"
#include "world/content/i_world.h"
#include "world/inventory/player_inventory.h"

namespace Vardune::Shops::UI {

// Not a template, so the price functions can be called without naming an item kind.
class ShopItemView : public Engine::Component {
 public:
  // The price of an item: the smallest whole number not below base x multiplier, in single
  // precision. Never below zero, so an item that does not resolve cannot pay the player to buy it.
  static int32_t AdjustedValue(int32_t baseValue, float valueMultiplier);
  static std::string ConstructValueString(int32_t value);
};

template <class T>
class ShopItemViewOf : public ShopItemView {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::Text> _titleText;
  Engine::ComponentRef<Engine::UI::Text> _priceText;
  Engine::ComponentRef<Engine::UI::Image> _bgImage;
  std::shared_ptr<const Engine::Sprite> _activeSprite;
  std::shared_ptr<const Engine::Sprite> _inactiveSprite;
  Engine::Color _validPurchaseTextColor = Engine::Color::White();
  Engine::Color _invalidPurchaseTextColor = {0.85f, 0.3f, 0.25f, 1};
  Engine::ComponentRef<Vardune::UI::AsyncImageLoader> _imageLoader;

  // Must come before SetItem: without a world Resolve finds nothing, and price and name fall back
  // to those of a missing item.
  void Inject(IWorld& world, PlayerInventory& inventory) {
    _world = &world;
    _inventory = &inventory;
  }

  // Mode, name and price are stored first because UpdateButtonUI and UpdateTitle read them.
  // UpdatedUI comes last, so a subclass can restyle the finished row. A further call refills the
  // row for another item but does not reactivate one hidden after a sale.
  void SetItem(const T& item, int32_t count, float valueMultiplier, Shop::Mode mode, ShopDetailView* detailView) {
    _itemReference = item;
    _instanceCount = count;
    _mode = mode;
    _detailView = detailView;
    _displayName = GetItemDisplayName(item);
    // A missing item has a base value of -1; at a rate of 1.2 that is -1.2, which becomes a price
    // of 0.
    _adjustedValue = AdjustedValue(GetBaseValue(item), valueMultiplier);
    if (auto* loader = _imageLoader.Get()) loader->SetImage(GetImage(item));
    UpdateButtonUI();
    UpdateTitle(_displayName, count);
    UpdatedUI(item, count, valueMultiplier);
  }

  void UpdateButtonUI() {
    if (auto* price = _priceText.Get()) price->SetText(ConstructValueString(_adjustedValue));
    // Stays true when selling, which costs the player no gold. When buying, a missing player
    // counts as unable to pay.
    bool affordable = true;
    if (_mode == Shop::Mode::BUY) {
      PlayerCharacter* player = _world ? _world->GetPlayerCharacter() : nullptr;
      affordable = player && player->Currency() >= _adjustedValue;
    }
    if (auto* bg = _bgImage.Get()) bg->SetSprite(affordable ? _activeSprite : _inactiveSprite);
    if (auto* price = _priceText.Get()) price->SetColor(affordable ? _validPurchaseTextColor : _invalidPurchaseTextColor);
  }

  void UpdateTitle(const std::string& displayName, int32_t instances) {
    auto* title = _titleText.Get();
    if (!title) return;
    // Three copies of "Dagger" read "Dagger (x3)"; a single copy, or any row when buying, shows
    // the bare name.
    if (_mode == Shop::Mode::SELL && instances >= 2) {
      title->SetText(displayName + " (x" + std::to_string(instances) + ")");
    } else {
      title->SetText(displayName);
    }
  }

  void OnPressed() {
    // Passes the row's own price, so the panel trades at the number shown here.
    if (_detailView) _detailView->DisplayItem(_itemReference, _adjustedValue);
  }

  virtual void OnTransactionCompleted() {
    // Runs after every trade, whichever item changed hands, because any change of gold can alter
    // what is affordable.
    UpdateButtonUI();
    if (_mode != Shop::Mode::SELL || !_inventory) return;
    // Counted afresh, since the event does not say which item was sold. Going from 2 to 1 drops
    // the suffix, and from 1 to 0 hides the row.
    _instanceCount = _inventory->GetItemInstancesInInventory(_itemReference);
    UpdateTitle(_displayName, _instanceCount);
    if (_instanceCount <= 0) Object().SetActive(false);
  }

  const T& ItemReference() const { return _itemReference; }
  int32_t Price() const { return _adjustedValue; }
  int32_t InstanceCount() const { return _instanceCount; }

 protected:
  virtual Engine::AssetReference GetImage(const T& item) = 0;
  virtual int32_t GetBaseValue(const T& item) = 0;
  virtual std::string GetItemDisplayName(const T& item) = 0;
  virtual void UpdatedUI(const T&, int32_t, float) {}

  template <class Record>
  Record* Resolve(const T& item) {
    return _world ? _world->GetWorldObject<Record>(item, true) : nullptr;
  }

  void Awake() override {
    _button = Object().GetComponent<Vardune::UI::TapReceiver>();
    if (_button) _subscriptions += _button->PointerClick.Subscribe([this] { OnPressed(); });
    _subscriptions += ShopDetailView::TransactionCompleted.Subscribe([this] { OnTransactionCompleted(); });
  }
  // The completed event is static and outlives the row, so a subscription left behind would call
  // into a destroyed object.
  void OnDestroy() override { _subscriptions.Clear(); }

  IWorld* _world = nullptr;
  PlayerInventory* _inventory = nullptr;

 private:
  T _itemReference;
  int32_t _instanceCount = 0;
  int32_t _adjustedValue = 0;
  Shop::Mode _mode = Shop::Mode::BUY;
  Vardune::UI::TapReceiver* _button = nullptr;
  ShopDetailView* _detailView = nullptr;
  std::string _displayName;
  Engine::SubscriptionSet _subscriptions;
};

class ShopConsumableView final : public ShopItemViewOf<Consumables::Consumable::AssetReference> {
 protected:
  Engine::AssetReference GetImage(const Consumables::Consumable::AssetReference& item) override;
  int32_t GetBaseValue(const Consumables::Consumable::AssetReference& item) override;
  std::string GetItemDisplayName(const Consumables::Consumable::AssetReference& item) override;
};

class ShopRuneCardView final : public ShopItemViewOf<RuneCard::AssetReference> {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::Image> _frame;
  // ChooseFrame returns a reference to one of its arguments, so pass it sprites that live on, such
  // as these fields, and not temporaries.
  std::shared_ptr<const Engine::Sprite> _mightFrame, _arcaneFrame, _ruseFrame;

  // The frame of the attribute the card asks most of; ties fall to arcane over ruse, then ruse.
  static const std::shared_ptr<const Engine::Sprite>& ChooseFrame(const RuneCard& card,
                                                                  const std::shared_ptr<const Engine::Sprite>& might,
                                                                  const std::shared_ptr<const Engine::Sprite>& arcane,
                                                                  const std::shared_ptr<const Engine::Sprite>& ruse);

 protected:
  Engine::AssetReference GetImage(const RuneCard::AssetReference& item) override;
  int32_t GetBaseValue(const RuneCard::AssetReference& item) override;
  std::string GetItemDisplayName(const RuneCard::AssetReference& item) override;
  void UpdatedUI(const RuneCard::AssetReference& item, int32_t count, float valueMultiplier) override;
};

template <class TRef, class TRecord>
class ShopEquipmentView : public ShopItemViewOf<TRef> {
 protected:
  Engine::AssetReference GetImage(const TRef& item) override {
    // The base class depends on TRef, so this-> is needed for the name to be found, and the
    // template keyword for the angle bracket to open an argument list.
    TRecord* record = this->template Resolve<TRecord>(item);
    return record ? Engine::AssetReference(record->IconAsset()) : Engine::AssetReference{};
  }
  int32_t GetBaseValue(const TRef& item) override {
    TRecord* record = this->template Resolve<TRecord>(item);
    return record ? record->value : -1;
  }
  std::string GetItemDisplayName(const TRef& item) override {
    TRecord* record = this->template Resolve<TRecord>(item);
    return record ? record->DisplayName() : std::string();
  }
};

// Only the reference and record types differ; a record type used here must offer IconAsset, value
// and DisplayName.
class ShopWeaponView final : public ShopEquipmentView<Weapon::AssetReference, Weapon> {};
class ShopArmorView final : public ShopEquipmentView<Armor::AssetReference, Armor> {};

}  // namespace Vardune::Shops::UI
