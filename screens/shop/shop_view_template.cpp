// The shop's layout in code: plain coloured panels and text, so it works without any art.
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "screens/framework/scene_building.h"
#include "screens/widgets/card_view_templates.h"
#include "screens/shop/shop_view.h"

namespace Vardune::Shops::UI {

namespace {

using namespace Engine;
using namespace Engine::UI;
using Vardune::UI::AsyncImageLoader;
using Vardune::UI::EquipmentCardView;
using Vardune::UI::PlayableCardView;
using Vardune::UI::TapReceiver;

using namespace Vardune::UI::Building;

constexpr Color BACKGROUND_COLOR{0.07f, 0.08f, 0.11f, 0.97f};
constexpr Color BAR_COLOR{0.12f, 0.13f, 0.18f, 1};
// Shared by row prices and the detail panel's transaction button, so a trade that cannot go
// through looks the same in both.
constexpr Color INVALID_TEXT_COLOR{0.85f, 0.30f, 0.25f, 1};
// The bar starts at x = 20 and so ends at 280. Its background ends at 300 and the pages start at
// 332.8; widening the bar means moving PAGES_LEFT as well.
constexpr float TAB_BAR_WIDTH = 260;
constexpr float PAGES_LEFT = 332.8f;  // a quarter of 1280 and a little, clear of the tabs

// The text starts empty; whichever component is given the label fills it in.
Text& AlignedLabel(SceneObject& o, float size, HorizontalAlignment h) {
  Text& label = Label(o, "", size);
  label.SetAlignment(h, VerticalAlignment::MIDDLE);
  return label;
}

// Panels catch taps by default and so shield what lies under them. Pass false for decoration that
// should let taps through.
Image& Fill(SceneObject& o, Color color, bool catchesTaps = true) {
  Image& image = o.AddComponent<Image>();
  image.SetColor(color);
  image.raycastTarget = catchesTaps;
  return image;
}

// Pass label when the caption must change later. Equal min and max anchors give the button no size
// of its own, so the caller then has to set sizeDelta, as the back button does.
TapReceiver& TapButton(SceneObject& parent, std::string name, std::string text, Vector2 min, Vector2 max,
                       Text** label = nullptr) {
  SceneObject& o = Anchored(parent, std::move(name), min, max);
  Framed(o.AddComponent<Image>(), Frames::BUTTON);
  Text& caption = Label(Stretched(o, "Label"), std::move(text), 26);
  if (label) *label = &caption;
  return o.AddComponent<TapReceiver>();
}

// Takes no taps: it only hints that there is more to scroll to, and UpdateArrows switches it on
// and off.
Image& Arrow(SceneObject& o, const char* icon) {
  Image& image = Fill(o, Color::White(), false);
  image.SetSprite(Sprite::Named(icon));
  image.preserveAspect = true;
  return image;
}

Prefab TabTemplate() {
  // The lambda is a recipe that runs for each instantiated tab, so the pointers it stores belong
  // to that tab's own objects.
  return Prefab{"ShopTab", [](SceneObject& o) {
                  Image& image = Framed(o.AddComponent<Image>(), Frames::PANEL);
                  auto& size = o.AddComponent<LayoutElement>();
                  // With forced expansion off in the column, tabs keep this height: four shown
                  // tabs with gaps of 10 take 4 * 64 + 3 * 10 = 286.
                  size.minHeight = size.preferredHeight = 64;
                  Text& text = Label(Stretched(o, "Title"), "", 26);
                  auto& tap = o.AddComponent<TapReceiver>();
                  auto& tab = o.AddComponent<ShopTab>();
                  tab._text = &text;
                  tab._button = &tap;
                  tab._image = &image;
                  // The same frame the image was given above, so a new tab already has its
                  // unselected look before SetSelected is first called.
                  tab._unselectedSprite = Sprite::Named(Frames::PANEL);
                  tab._selectedSprite = Sprite::Named(Frames::BUTTON);
                  tab._unselectedTextColor = Palette::TEXT;
                  tab._selectedTextColor = Palette::HIGHLIGHT;
                }};
}

Prefab PageTemplate() {
  return Prefab{"ShopPage", [](SceneObject& o) {
                  // All pages fill the same parent and lie on top of each other;
                  // ShopPageView::SetActive decides which one is seen and takes taps.
                  o.Transform().Stretch();
                  auto& canvas = o.AddComponent<Canvas>();
                  auto& group = o.AddComponent<PanelGroup>();
                  // Leaves a strip of 6% at the top and bottom, where the two arrows, each 5%
                  // high, fit without covering rows.
                  SceneObject& area = Anchored(o, "ScrollArea", {0, 0.06f}, {1, 0.94f});
                  Fill(area, BAR_COLOR);
                  auto [scroll, content] = MakeVerticalScroll(area, "Rows");
                  auto& rows = content.AddComponent<VerticalLayoutGroup>();
                  // Padding and spacing count towards the content height: three rows of 72 need 3
                  // * 72 + 2 * 8 + 24 = 256.
                  rows.padding = {12, 12, 12, 12};
                  rows.spacing = 8;
                  rows.childForceExpandHeight = false;
                  Image& up = Arrow(Anchored(o, "UpArrow", {0.45f, 0.95f}, {0.55f, 1}), "Icon_Arrow_Up");
                  Image& down = Arrow(Anchored(o, "DownArrow", {0.45f, 0}, {0.55f, 0.05f}), "Icon_Arrow_Down");
                  auto& page = o.AddComponent<ShopPageView>();
                  // ShopPageView::Awake subscribes through _scrollArea, so these references must
                  // be in place by the time it runs.
                  page._canvas = &canvas;
                  page._panelGroup = &group;
                  page._contentParent = &content;
                  page._scrollAreaTransform = &area;
                  page._scrollArea = &scroll;
                  page._upArrow = &up;
                  page._downArrow = &down;
                }};
}

// A row's common parts: background, picture, title and price.
template <class TRow>
TRow& BuildRow(SceneObject& o) {
  // Everything is built on the row's own object and its children, then wired into the TRow
  // component added at the end. Title and price stay empty until SetContents calls SetItem.
  Image& bg = Framed(o.AddComponent<Image>(), Frames::PANEL);
  auto& size = o.AddComponent<LayoutElement>();
  size.minHeight = size.preferredHeight = 72;
  SceneObject& picture = Anchored(o, "Picture", {0.01f, 0.1f}, {0.08f, 0.9f});
  Image& pictureImage = picture.AddComponent<Image>();
  pictureImage.preserveAspect = true;
  // The picture lets taps pass, so that it does not block the receiver on the row itself.
  pictureImage.raycastTarget = false;
  // Starts disabled, and the loader is set to disable the image for a null reference, so a row
  // without a picture shows no blank square.
  pictureImage.SetEnabled(false);
  auto& loader = picture.AddComponent<AsyncImageLoader>();
  loader._image = &pictureImage;
  loader._nullRefBehavior = AsyncImageLoader::NullReferenceBehavior::DISABLE_IMAGE;
  Text& title = AlignedLabel(Anchored(o, "Title", {0.10f, 0}, {0.75f, 1}), 26, HorizontalAlignment::LEFT);
  Text& price = AlignedLabel(Anchored(o, "Price", {0.75f, 0}, {0.98f, 1}), 26, HorizontalAlignment::RIGHT);
  o.AddComponent<TapReceiver>();
  auto& row = o.AddComponent<TRow>();
  row._titleText = &title;
  row._priceText = &price;
  row._bgImage = &bg;
  row._imageLoader = &loader;
  row._validPurchaseTextColor = Palette::TEXT;
  row._invalidPurchaseTextColor = INVALID_TEXT_COLOR;
  return row;
}

// TRow must be the same type that InitShopUI passes for this category. SetContents looks the
// component up by that type and skips SetItem when it is not found, which would leave the row
// blank.
template <class TRow>
Prefab RowTemplate(std::string name) {
  return Prefab{std::move(name), [](SceneObject& o) { BuildRow<TRow>(o); }};
}

Prefab RuneCardRowTemplate() {
  return Prefab{"ShopRuneCard", [](SceneObject& o) {
                  // The frame sits under the row's other parts.
                  SceneObject& frameObject = Anchored(o, "Frame", {0, 0}, {0.005f, 1});
                  // A thin strip along the left edge: it ends at 0.5% of the width, before the
                  // picture begins at 1%.
                  Image& frame = Fill(frameObject, Palette::HIGHLIGHT, false);
                  auto& row = BuildRow<ShopRuneCardView>(o);
                  row._frame = &frame;
                }};
}

// Builds the trade panel over the whole shop, hidden at first, and returns its view so that
// BuildShop can hand it to ShopView.
ShopDetailView& BuildDetail(SceneObject& root) {
  SceneObject& panel = Stretched(root, "Detail");
  auto& canvas = panel.AddComponent<Canvas>();
  auto& group = panel.AddComponent<PanelGroup>();
  auto& fader = panel.AddComponent<Copperloom::Utilities::UI::PanelFader>();
  fader._alphaOnAwake = 0;
  // The panel covers the screen even while transparent. Were it to block taps from the start, the
  // tabs and rows beneath would not respond.
  group.SetInteractable(false);
  group.SetBlocksTaps(false);
  Fill(panel, Palette::DIM);
  // A card's shape in any window (at 1280 x 720 the share of the screen it was drawn with).
  SceneObject& box = panel.CreateChild("Box");
  // 512 of 1280 is 40% of the width and 604.8 of 720 is 84% of the height. The size is fixed, so
  // the box keeps its proportions when the window changes.
  box.Transform().sizeDelta = {512, 604.8f};
  Framed(box.AddComponent<Image>(), Frames::PANEL);

  SceneObject& cardSlot = Anchored(box, "Card", {0.15f, 0.22f}, {0.85f, 0.96f});
  auto& cardCanvas = cardSlot.AddComponent<Canvas>();
  PlayableCardView& card = Vardune::UI::BuildPlayableCardView(cardSlot);
  // Occupies exactly the same area as the card slot. Each has its own canvas, so one can be shown
  // without the other.
  SceneObject& equipmentSlot = Anchored(box, "Equipment", {0.15f, 0.22f}, {0.85f, 0.96f});
  auto& equipmentCanvas = equipmentSlot.AddComponent<Canvas>();
  EquipmentCardView& equipment = Vardune::UI::BuildEquipmentCardView(equipmentSlot);

  // TapButton fills this in. The caption is created empty and is handed to the detail view below.
  Text* transactionText = nullptr;
  // The two buttons share the strip under the card: Close spans 5% to 48% of the box and this one
  // 52% to 95%.
  auto& transact = TapButton(box, "Transaction", "", {0.52f, 0.04f}, {0.95f, 0.17f}, &transactionText);
  auto& close = TapButton(box, "Close", "Close", {0.05f, 0.04f}, {0.48f, 0.17f});

  auto& detail = panel.AddComponent<ShopDetailView>();
  detail._canvas = &canvas;
  detail._panelGroup = &group;
  detail._closeButton = &close;
  detail._transactionButton = &transact;
  detail._transactionButtonText = transactionText;
  detail._validTransactionTextColor = Palette::TEXT;
  detail._invalidTransactionTextColor = INVALID_TEXT_COLOR;
  // This is the image TapButton put on the button's object; the two sprites below are the looks it
  // can switch between.
  detail._transactionButtonBG = transact.Object().GetComponent<Image>();
  detail._activeTransactionSprite = Sprite::Named(Frames::BUTTON);
  detail._inactiveTransactionSprite = Sprite::Named(Frames::PANEL);
  detail._transactionButtonTransform = &transact.Object();
  detail._fader = &fader;
  detail._cardCardCanvas = &cardCanvas;
  detail._cardCard = &card;
  detail._equipmentCardCanvas = &equipmentCanvas;
  detail._equipmentCard = &equipment;
  return detail;
}

void BuildShop(SceneObject& root) {
  root.Transform().Stretch();
  // The root covers the whole window, so the background reaches the screen edges while the
  // controls go under SafeArea.
  root.AddComponent<Canvas>();
  root.AddComponent<PanelGroup>();
  // Takes every tap the shop's own buttons do not, so nothing under it reacts.
  Fill(root, BACKGROUND_COLOR);

  SceneObject& safeArea = Stretched(root, "SafeArea");
  // ShopView::Awake searches the children for this component and hooks its updates to keep the bar
  // background aligned.
  safeArea.AddComponent<Vardune::UI::FitCanvasToSafeArea>();
  // Both horizontal anchors are 0, so the offsets are plain distances from the left edge: -50 to
  // 300, a strip 350 wide. UpdateOrientation later moves the left offset and keeps the right one.
  SceneObject& fixer = Anchored(safeArea, "TabBarBackground", {0, 0}, {0, 1});
  RectTransform& f = fixer.Transform();
  f.pivot = {0, 0.5f};
  f.SetOffsetMin({-50, 0});
  f.SetOffsetMax({TAB_BAR_WIDTH + 40, 0});
  Fill(fixer, BAR_COLOR, false);

  SceneObject& tabBar = safeArea.CreateChild("Tabs");
  RectTransform& t = tabBar.Transform();
  // Equal x anchors let TabBarWidth read 260 straight from sizeDelta, before any layout has run.
  // Stretching the bar horizontally would make that depend on a finished layout.
  t.anchorMin = {0, 0.1f};
  t.anchorMax = {0, 0.82f};
  t.pivot = {0, 0.5f};
  t.sizeDelta = {TAB_BAR_WIDTH, 0};
  // The x of 20 is the resting place that the entry slide reads and returns to.
  t.anchoredPosition = {20, 0};
  auto& column = tabBar.AddComponent<VerticalLayoutGroup>();
  column.spacing = 10;
  column.childForceExpandHeight = false;

  // Anchored to the top left corner with a pivot to match, so it covers x from 12.8 to 243.2 and
  // ends 100.8 below the top edge.
  auto& back = TapButton(safeArea, "Back", "Leave", {0, 1}, {0, 1});
  RectTransform& b = back.Object().Transform();
  b.pivot = {0, 1};
  b.anchoredPosition = {12.8f, -21.6f};
  b.sizeDelta = {230.4f, 79.2f};
  SceneObject& funds = Anchored(safeArea, "Funds", {0.78f, 0.87f}, {0.98f, 0.97f});
  auto& fundsView = funds.AddComponent<AvailableFundsView>();
  fundsView._fundsText = &AlignedLabel(funds, 30, HorizontalAlignment::RIGHT);
  // Right of the tabs however narrow the window.
  SceneObject& pages = Anchored(safeArea, "Pages", {0, 0.04f}, {0.98f, 0.85f});
  // Replaces the left edge given by the anchors with a fixed distance, while the right edge still
  // follows the window at 98%.
  pages.Transform().SetOffsetMin({PAGES_LEFT, 0});

  // Created after SafeArea and directly under the root, so the panel lies over the tabs and pages
  // and its dimming covers the full window.
  ShopDetailView& detail = BuildDetail(root);
  root.AddComponent<UpdateGoldOnPurchase>();

  auto& view = root.AddComponent<ShopView>();
  view._backButton = &back;
  view._rectFixer = &fixer;
  // These are recipes, not objects: tabs and pages are created in ShopView::Awake, rows when the
  // goods are filled in. _conversationView is left unset, so the view searches for it.
  view._shopTabTemplate = TabTemplate();
  view._shopTabParent = &tabBar;
  view._shopTabEntryEase = Ease::OUT_CUBIC;
  view._shopPageTemplate = PageTemplate();
  view._shopPageParent = &pages;
  view._consumableViewTemplate = RowTemplate<ShopConsumableView>("ShopConsumable");
  view._runeCardViewTemplate = RuneCardRowTemplate();
  view._weaponViewTemplate = RowTemplate<ShopWeaponView>("ShopWeapon");
  view._armorViewTemplate = RowTemplate<ShopArmorView>("ShopArmor");
  view._detailView = &detail;
}

}  // namespace

// Nothing is built here; BuildShop runs anew for each instantiated shop, so no two shops share
// objects.
Engine::Prefab ShopViewTemplate() { return Prefab{"Shop", BuildShop}; }

}  // namespace Vardune::Shops::UI
