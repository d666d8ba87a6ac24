#pragma once
// The shop a conversation opens over itself: a bar of four tabs (consumables, rune cards,
// weapons, armor) sliding in, one page of rows per tab, and the detail panel that trades.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/assets/asset_loader.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/di/container.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "narrative/conversation_views/conversation_view.h"
#include "narrative/conversations/scene_nodes.h"
#include "screens/framework/tap_receiver.h"
#include "screens/shop/shop_detail_view.h"
#include "screens/shop/shop_item_view.h"
#include "screens/widgets/safe_area_fitters.h"
#include "world/installers/world_installer.h"

namespace Vardune::Shops::UI {

class ShopTab final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::Text> _text;
  Engine::ComponentRef<Vardune::UI::TapReceiver> _button;
  Engine::ComponentRef<Engine::UI::Image> _image;
  std::shared_ptr<const Engine::Sprite> _unselectedSprite;
  std::shared_ptr<const Engine::Sprite> _selectedSprite;
  Engine::Color _unselectedTextColor = Engine::Color::White();
  Engine::Color _selectedTextColor = Engine::Color::White();

  void Init(const std::string& title, std::function<void(ShopTab&)> onPressed);
  void SetSelected(bool selected);
  void OnPointerClick();
  bool IsSelected() const { return _selected; }

 protected:
  void OnDestroy() override { _click = {}; }

 private:
  std::function<void(ShopTab&)> _onPressed;
  Engine::Subscription _click;
  bool _selected = false;
};

class ShopPageView final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::Canvas> _canvas;
  Engine::ComponentRef<Engine::UI::PanelGroup> _panelGroup;
  Engine::SceneObject* _contentParent = nullptr;
  Engine::SceneObject* _scrollAreaTransform = nullptr;
  Engine::ComponentRef<Engine::UI::ScrollView> _scrollArea;
  Engine::ComponentRef<Engine::UI::Image> _upArrow;
  Engine::ComponentRef<Engine::UI::Image> _downArrow;

  float ValueMultiplier() const { return _valueMultiplier; }
  void SetValueMultiplier(float multiplier) { _valueMultiplier = multiplier; }

  // One row per distinct item in order of first appearance; the items whose keys are in
  // nonSellable (when given) are left out.
  template <class TRow, class T>
  void SetContents(const std::vector<T>& list, const Engine::Prefab& rowTemplate, Shop::Mode mode,
                   ShopDetailView* detailView, Engine::DiContainer& container,
                   const std::unordered_set<std::string>* nonSellable);
  void SetActive(bool active);
  void UpdateArrows();
  static void InitBuffers(size_t capacity);

  const std::vector<Engine::SceneObject*>& Rows() const { return _rows; }
  bool IsPageActive() const { return _active; }

 protected:
  void Awake() override;
  void OnDestroy() override { _scrolled = {}; }

 private:
  // Shared by every page: refilled by each SetContents.
  static inline std::vector<ShopItemReference> _itemBuffer;
  static inline std::vector<int32_t> _itemCountBuffer;
  static inline std::unordered_map<std::string, size_t> _itemIndexTable;

  float _valueMultiplier = 1;
  bool _active = false;
  std::vector<Engine::SceneObject*> _rows;
  Engine::Subscription _scrolled;
};

class ShopView final : public Engine::Component, public IShopView {
 public:
  static constexpr int TAB_COUNT = 4;
  static constexpr float TAB_BAR_SLIDE_DURATION = 0.25f;
  static constexpr std::array<const char*, TAB_COUNT> TAB_TITLES{"Consumables", "Rune Cards", "Weapons", "Armor"};

  // Editor-set.
  Engine::ComponentRef<Vardune::UI::TapReceiver> _backButton;
  Engine::SceneObject* _rectFixer = nullptr;
  Engine::Prefab _shopTabTemplate;
  Engine::SceneObject* _shopTabParent = nullptr;
  Engine::Ease _shopTabEntryEase = Engine::Ease::OUT_CUBIC;
  Engine::Prefab _shopPageTemplate;
  Engine::SceneObject* _shopPageParent = nullptr;
  Engine::Prefab _consumableViewTemplate;
  Engine::Prefab _runeCardViewTemplate;
  Engine::Prefab _weaponViewTemplate;
  Engine::Prefab _armorViewTemplate;
  Engine::ComponentRef<ShopDetailView> _detailView;
  // When unset, the conversation view the shop was created under.
  Engine::ComponentRef<Conversations::UI::ConversationView> _conversationView;

  void Inject(IWorld& world, PlayerInventory& inventory, Engine::DiContainer& container, Engine::IAssetLoader* loader,
              Engine::TweenManager& tweens, NonSellableItems* nonSellableItems, Audio::IAudioManager* audioManager,
              Audio::AudioManifest* audioManifest);

  void OpenShop(const Shop::AssetReference& shop, Shop::Mode mode, std::function<void()> onCloseCallback) override;
  void CloseShop();
  void OnShopLoadComplete(Engine::AssetHandle<Shop> handle);
  void InitShopUI();
  void OnShopTabPressed(ShopTab& tab);
  void UpdateOrientation();

  const std::vector<ShopTab*>& Tabs() const { return _shopTabs; }
  const std::vector<ShopPageView*>& Pages() const { return _shopPages; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Conversations::UI::ConversationView* Conversation();
  // A shop made inside the conversation's own area would fade out with it: it moves up to the
  // screen's root, over everything.
  void StandClearOfConversation();
  float TabBarWidth() const;
  void PlayOneShot(const Audio::AudioClipReference& clip);

  // Goods that do not resolve have no name, picture or price: they are not offered.
  template <class T>
  std::vector<T> Resolvable(const std::vector<T>& goods) const;

  IWorld* _world = nullptr;
  PlayerInventory* _inventory = nullptr;
  Engine::DiContainer* _container = nullptr;
  Engine::IAssetLoader* _loader = nullptr;
  Engine::TweenManager* _tweens = nullptr;
  NonSellableItems* _nonSellableItems = nullptr;
  Audio::IAudioManager* _audioManager = nullptr;
  Audio::AudioManifest* _audioManifest = nullptr;

  Engine::AssetHandle<Shop> _loadOp;
  std::vector<ShopTab*> _shopTabs;
  std::vector<ShopPageView*> _shopPages;
  std::unique_ptr<Shop> _currentShop;
  Shop::Mode _currentMode = Shop::Mode::BUY;
  std::function<void()> _onCloseCallback;
  Vardune::UI::FitCanvasToSafeArea* _safeArea = nullptr;
  Engine::Subscription _back;
  bool _closing = false;
};

template <class TRow, class T>
void ShopPageView::SetContents(const std::vector<T>& list, const Engine::Prefab& rowTemplate, Shop::Mode mode,
                               ShopDetailView* detailView, Engine::DiContainer& container,
                               const std::unordered_set<std::string>* nonSellable) {
  InitBuffers(list.size());
  for (const T& entry : list) {
    std::string key = entry.RuntimeKey();
    if (nonSellable && nonSellable->count(key)) continue;
    auto found = _itemIndexTable.find(key);
    if (found != _itemIndexTable.end()) {
      ++_itemCountBuffer[found->second];
      continue;
    }
    _itemIndexTable.emplace(std::move(key), _itemBuffer.size());
    _itemBuffer.emplace_back(entry);
    _itemCountBuffer.push_back(1);
  }
  if (!_contentParent || !rowTemplate) return;
  for (size_t i = 0; i < _itemBuffer.size(); ++i) {
    Engine::SceneObject& o = container.InstantiatePrefab(rowTemplate, *_contentParent);
    _rows.push_back(&o);
    if (auto* row = o.GetComponent<TRow>())
      row->SetItem(std::get<T>(_itemBuffer[i]), _itemCountBuffer[i], _valueMultiplier, mode, detailView);
  }
}

// The shop screen's layout, built in code; the conversation screen makes one per open-shop node.
Engine::Prefab ShopViewTemplate();

// What the conversation screen resolves to make its shop views.
struct ShopViewFactory {
  Engine::Prefab shopViewTemplate;
  // A new shop view injected through container under parent (the conversation view's object).
  IShopView* Create(Engine::DiContainer& container, Engine::SceneObject& parent) const;
};

// Binds the shop view factory in the project context, for every conversation screen.
void RegisterShopView(Engine::DiContainer& project);

}  // namespace Vardune::Shops::UI
