/*
 * Runs one shop visit from opening to closing. OpenShop starts an asynchronous load,
 * OnShopLoadComplete keeps a copy of the result, InitShopUI fills the pages and slides the tab bar
 * in, and the first shown tab is then pressed. CloseShop slides the bar out, brings the
 * conversation back, runs the caller's callback and destroys the view. _shopTabs and _shopPages
 * are parallel lists: the same index means the same category. Inject has to come before Awake,
 * because Awake builds the tabs and pages through the container.
 */
#include "screens/shop/shop_view.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_tweens.h"

namespace Vardune::Shops::UI {

// ---- Tabs ----

void ShopTab::Init(const std::string& title, std::function<void(ShopTab&)> onPressed) {
  if (auto* text = _text.Get()) text->SetText(title);
  _onPressed = std::move(onPressed);
  // The handler holds a raw this; OnDestroy drops the subscription so that no tap reaches a
  // destroyed tab.
  if (auto* button = _button.Get()) _click = button->PointerClick.Subscribe([this] { OnPointerClick(); });
}

void ShopTab::SetSelected(bool selected) {
  _selected = selected;
  if (auto* image = _image.Get()) image->SetSprite(selected ? _selectedSprite : _unselectedSprite);
  if (auto* text = _text.Get()) text->SetColor(selected ? _selectedTextColor : _unselectedTextColor);
}

void ShopTab::OnPointerClick() {
  if (_onPressed) _onPressed(*this);
}

// ---- Pages ----

void ShopPageView::Awake() {
  if (auto* scroll = _scrollArea.Get())
    _scrolled = scroll->ValueChanged.Subscribe([this](Engine::Vector2) { UpdateArrows(); });
}

// The buffers are static, so each fill wipes what the previous page left. _itemBuffer and
// _itemCountBuffer run in parallel, and the table maps a key to its position in both: goods A, B,
// A end as items A, B with counts 2, 1. Capacity is an upper bound, since repeats and filtered
// items take no slot.
void ShopPageView::InitBuffers(size_t capacity) {
  _itemBuffer.clear();
  _itemCountBuffer.clear();
  _itemIndexTable.clear();
  _itemBuffer.reserve(capacity);
  _itemCountBuffer.reserve(capacity);
}

// Switches the page through its canvas and panel group and leaves the object itself active, so its
// rows stay built while another tab is selected.
void ShopPageView::SetActive(bool active) {
  _active = active;
  if (auto* canvas = _canvas.Get()) canvas->SetEnabled(active);
  if (auto* group = _panelGroup.Get()) {
    group->SetInteractable(active);
    group->SetBlocksTaps(active);
  }
  UpdateArrows();
}

void ShopPageView::UpdateArrows() {
  auto* up = _upArrow.Get();
  auto* down = _downArrow.Get();
  auto* scroll = _scrollArea.Get();
  // A missing reference counts as fitting, which is also what makes scroll non-null after the
  // early return. An area 600 high with 500 of content shows no arrows; with 900 of content the
  // scroll position decides.
  bool fits = !scroll || !_scrollAreaTransform || !_contentParent ||
              _scrollAreaTransform->Transform().rect.height > _contentParent->Transform().rect.height;
  if (fits) {
    if (up) up->SetEnabled(false);
    if (down) down->SetEnabled(false);
    return;
  }
  // Position 1 is the top and 0 the bottom. The 0.05 margins make near-ends count as ends: 0.97
  // hides the up arrow, 0.5 shows both, 0.03 hides the down arrow.
  float v = std::clamp(scroll->VerticalNormalizedPosition(), 0.0f, 1.0f);
  if (up) up->SetEnabled(v < 0.95f);
  if (down) down->SetEnabled(v > 0.05f);
}

// ---- Shop view ----

void ShopView::Inject(IWorld& world, PlayerInventory& inventory, Engine::DiContainer& container,
                      Engine::IAssetLoader* loader, Engine::TweenManager& tweens, NonSellableItems* nonSellableItems,
                      Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest) {
  // These are kept as non-owning pointers, so the services must outlive the view. Loader,
  // non-sellable list, audio manager and manifest may be null, and each is tested before use.
  _world = &world;
  _inventory = &inventory;
  _container = &container;
  _loader = loader;
  _tweens = &tweens;
  _nonSellableItems = nonSellableItems;
  _audioManager = audioManager;
  _audioManifest = audioManifest;
}

void ShopView::Awake() {
  if (auto* back = _backButton.Get()) _back = back->PointerClick.Subscribe([this] { CloseShop(); });
  if (_container && _shopTabParent && _shopTabTemplate) {
    for (int i = 0; i < TAB_COUNT; ++i) {
      Engine::SceneObject& tabObject = _container->InstantiatePrefab(_shopTabTemplate, *_shopTabParent);
      auto* tab = tabObject.GetComponent<ShopTab>();
      // A tab and its page are stored together or not at all, which keeps the two lists the same
      // length for the shared indexing elsewhere.
      ShopPageView* page = nullptr;
      if (_shopPageParent && _shopPageTemplate)
        page = _container->InstantiatePrefab(_shopPageTemplate, *_shopPageParent).GetComponent<ShopPageView>();
      if (!tab || !page) continue;
      tab->Init(TAB_TITLES[static_cast<size_t>(i)], [this](ShopTab& pressed) { OnShopTabPressed(pressed); });
      _shopTabs.push_back(tab);
      _shopPages.push_back(page);
    }
  }
  // The bar stays hidden until InitShopUI has goods to show.
  if (_shopTabParent) _shopTabParent->SetActive(false);
  _safeArea = Object().GetComponentInChildren<Vardune::UI::FitCanvasToSafeArea>(true);
  if (_safeArea) _safeArea->FitUpdated = [this] { UpdateOrientation(); };
}

void ShopView::Start() { UpdateOrientation(); }

void ShopView::OnDestroy() {
  _back = {};
  // The callback captures this, so it has to be cleared, but the safe area sits below this object
  // and may already have been destroyed.
  if (_safeArea && !_safeArea->IsDestroyed()) _safeArea->FitUpdated = nullptr;
  _loadOp.Release();
}

// Pushes the bar background's left edge out past the safe area's inset: an inset of 44 gives -94,
// none gives -50. The value is set outright, not added to, so repeated calls do not drift.
void ShopView::UpdateOrientation() {
  if (!_rectFixer || !_safeArea) return;
  Engine::RectTransform& fixer = _rectFixer->Transform();
  float margin = _safeArea->Object().Transform().OffsetMin().x;
  fixer.SetOffsetMin({-50 - margin, fixer.OffsetMin().y});
}

void ShopView::PlayOneShot(const Audio::AudioClipReference& clip) {
  if (_audioManager) _audioManager->PlayOneShot(clip, 1);
}

// Looks in the set reference, then up the parents, then through the scene's roots, and caches the
// result. OpenShop triggers the first lookup before the view is moved, while the parent chain can
// still lead to the conversation.
Conversations::UI::ConversationView* ShopView::Conversation() {
  if (auto* view = _conversationView.Get()) return view;
  Conversations::UI::ConversationView* found = Object().GetComponentInParent<Conversations::UI::ConversationView>();
  // The conversation screen may place the shop beside its faded area rather than inside it.
  if (!found && GetScene()) {
    for (const auto& root : GetScene()->Roots()) {
      found = root->GetComponentInChildren<Conversations::UI::ConversationView>(true);
      if (found) break;
    }
  }
  _conversationView = found;
  return found;
}

// Callers check _shopTabParent first; it is dereferenced here without a test.
float ShopView::TabBarWidth() const {
  const Engine::RectTransform& t = _shopTabParent->Transform();
  // A bar of fixed width is known before the first layout pass.
  return t.anchorMin.x == t.anchorMax.x ? t.sizeDelta.x : t.rect.width;
}

void ShopView::StandClearOfConversation() {
  Conversations::UI::ConversationView* conversation = Conversation();
  if (!conversation) return;
  Engine::SceneObject& area = conversation->Object();
  bool inside = false;
  // Only an ancestor counts as being inside; a shop placed beside the conversation's object keeps
  // its parent.
  for (Engine::SceneObject* o = Object().Parent(); o && !inside; o = o->Parent()) inside = o == &area;
  if (!inside) return;
  Engine::SceneObject* top = &area;
  while (top->Parent()) top = top->Parent();
  Object().SetParent(*top);
  Object().SetAsLastSibling();
}

void ShopView::OpenShop(const Shop::AssetReference& shop, Shop::Mode mode, std::function<void()> onCloseCallback) {
  StandClearOfConversation();
  // Stored before anything can fail, so that an early CloseShop still reports back to the caller.
  _onCloseCallback = std::move(onCloseCallback);
  _currentMode = mode;
  if (auto* detail = _detailView.Get()) detail->SetCurrentMode(mode);
  if (!shop.RuntimeKeyIsValid() || !_loader) {
    CloseShop();
    return;
  }
  // The load may complete after this view is destroyed. The flag is captured by itself and read
  // before this is touched.
  auto gone = DestroyedFlag();
  _loadOp = _loader->LoadAssetAsync<Shop>(shop);
  _loadOp.Completed([this, gone](Engine::AssetHandle<Shop> handle) {
    if (!*gone) OnShopLoadComplete(handle);
  });
}

void ShopView::OnShopLoadComplete(Engine::AssetHandle<Shop> handle) {
  _loadOp = handle;
  // The view owns its own copy of the shop, and a failed load leaves null, which closes the
  // screen.
  _currentShop = handle.Succeeded() ? handle.CopyResult() : nullptr;
  if (!_currentShop) {
    CloseShop();
    return;
  }
  InitShopUI();
}

template <class T>
std::vector<T> ShopView::Resolvable(const std::vector<T>& goods) const {
  // Order and repeats are preserved, because SetContents counts repeats to get each row's
  // quantity.
  std::vector<T> out;
  out.reserve(goods.size());
  for (const T& entry : goods)
    if (_world->GetWorldObject(entry, true)) out.push_back(entry);
  return out;
}

void ShopView::InitShopUI() {
  if (!_currentShop || !_container) return;
  if (auto* conversation = Conversation()) conversation->ToggleConversationCanvas(false);
  if (!_shopTabParent) return;
  _shopTabParent->SetActive(true);

  const Shop& shop = *_currentShop;
  bool selling = _currentMode == Shop::Mode::SELL;
  // Selling lists the player's inventory at trade-in rates; buying lists the shop's stock at
  // purchase rates. The non-sellable filter applies to selling alone.
  const Shop::PriceMultiplierGroup& rates = selling ? shop.tradeInRates : shop.purchaseRates;
  const std::unordered_set<std::string>* nonSellable =
      selling && _nonSellableItems ? &_nonSellableItems->keys : nullptr;
  ShopDetailView* detail = _detailView.Get();
  // Fills one category. rowKind is a null pointer passed just for its type, which picks the row
  // component. Indices 0 to 3 must follow the order of TAB_TITLES.
  auto fill = [&](size_t index, float rate, const auto& goods, const Engine::Prefab& rowTemplate, auto* rowKind) {
    if (index >= _shopPages.size()) return;
    using Row = std::remove_pointer_t<decltype(rowKind)>;
    const auto list = Resolvable(goods);
    ShopPageView& page = *_shopPages[index];
    // The rate goes in first because SetContents hands it to each row as the row is created.
    page.SetValueMultiplier(rate);
    page.SetContents<Row>(list, rowTemplate, _currentMode, detail, *_container, nonSellable);
    page.SetActive(false);
    _shopTabs[index]->Object().SetActive(!list.empty());
  };
  if (selling) {
    fill(0, rates.consumable, _inventory->allConsumables, _consumableViewTemplate, static_cast<ShopConsumableView*>(nullptr));
    fill(1, rates.runeCard, _inventory->allRuneCards, _runeCardViewTemplate, static_cast<ShopRuneCardView*>(nullptr));
    fill(2, rates.weapon, _inventory->allWeapons, _weaponViewTemplate, static_cast<ShopWeaponView*>(nullptr));
    fill(3, rates.armor, _inventory->allArmor, _armorViewTemplate, static_cast<ShopArmorView*>(nullptr));
  } else {
    fill(0, rates.consumable, shop.consumables, _consumableViewTemplate, static_cast<ShopConsumableView*>(nullptr));
    fill(1, rates.runeCard, shop.runeCards, _runeCardViewTemplate, static_cast<ShopRuneCardView*>(nullptr));
    fill(2, rates.weapon, shop.weapons, _weaponViewTemplate, static_cast<ShopWeaponView*>(nullptr));
    fill(3, rates.armor, shop.armor, _armorViewTemplate, static_cast<ShopArmorView*>(nullptr));
  }

  auto gone = DestroyedFlag();
  // Usually runs when the slide ends, by which time the view may be gone or closing. With no tab
  // shown, nothing is selected.
  auto pressFirstShownTab = [this, gone] {
    if (*gone || _closing) return;
    for (ShopTab* tab : _shopTabs) {
      if (tab->Object().ActiveSelf()) {
        OnShopTabPressed(*tab);
        return;
      }
    }
  };
  if (!_tweens) {
    pressFirstShownTab();
    return;
  }
  // The laid-out position is where the slide ends. With x at 20 and a bar 260 wide it starts at 20
  // - 520 = -500.
  float x = _shopTabParent->Transform().anchoredPosition.x;
  Engine::UI::DOAnchorPosX(*_tweens, *_shopTabParent, x, TAB_BAR_SLIDE_DURATION)
      .From(x - 2 * TabBarWidth())
      .SetEase(_shopTabEntryEase)
      .OnComplete(pressFirstShownTab);
}

void ShopView::OnShopTabPressed(ShopTab& tab) {
  // Visits every pair, so the previously selected tab and page are switched off in the same pass.
  for (size_t i = 0; i < _shopTabs.size(); ++i) {
    bool pressed = _shopTabs[i] == &tab;
    _shopTabs[i]->SetSelected(pressed);
    _shopPages[i]->SetActive(pressed);
  }
}

void ShopView::CloseShop() {
  // The back button stays live while the bar slides out; one close is enough.
  if (_closing) return;
  // Also keeps a pending entry slide from selecting a tab during the close.
  _closing = true;
  _loadOp.Release();
  if (_audioManifest) PlayOneShot(_audioManifest->cancel);
  auto gone = DestroyedFlag();
  auto finish = [this, gone] {
    if (*gone) return;
    if (auto* conversation = Conversation()) conversation->ToggleConversationCanvas(true);
    // Moved into a local because the callback may destroy this view, and the member function
    // object with it, while it is still running.
    std::function<void()> callback = std::move(_onCloseCallback);
    _onCloseCallback = nullptr;
    if (callback) callback();
    // The callback may have taken the whole screen down with it.
    if (!*gone && GetRuntime()) GetRuntime()->Destroy(Object());
  };
  // With nothing to animate, the callback and the destruction happen inside this call, so callers
  // should return straight after CloseShop.
  if (!_tweens || !_shopTabParent) {
    finish();
    return;
  }
  float x = _shopTabParent->Transform().anchoredPosition.x;
  // Stops an entry slide still in progress, so two tweens do not drive the same position. Closing
  // at x = -200 then continues from there to -720.
  if (_tweens) _tweens->KillTarget(_shopTabParent);
  Engine::UI::DOAnchorPosX(*_tweens, *_shopTabParent, x - 2 * TabBarWidth(), TAB_BAR_SLIDE_DURATION)
      .OnComplete(finish);
}

// ---- Factory ----

IShopView* ShopViewFactory::Create(Engine::DiContainer& container, Engine::SceneObject& parent) const {
  // Gives null when no template is set, so callers need to check the result.
  if (!shopViewTemplate) return nullptr;
  return container.InstantiatePrefab(shopViewTemplate, parent).GetComponent<ShopView>();
}

void RegisterShopView(Engine::DiContainer& project) {
  auto factory = std::make_shared<ShopViewFactory>();
  // One factory and its template are shared; each Create call instantiates a separate view.
  factory->shopViewTemplate = ShopViewTemplate();
  project.Bind<ShopViewFactory>().FromInstance(factory);
}

}  // namespace Vardune::Shops::UI
