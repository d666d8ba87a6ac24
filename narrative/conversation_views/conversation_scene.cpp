/*
 * Builds the conversation screen in code. RegisterConversationScene stores a builder, and
 * BuildScene, when a load runs it, creates the object tree from the root canvas down. The helpers
 * before it add children and components to an object they are given and return references, which
 * are then wired into the views' fields; the template functions return a Prefab whose lambda fills
 * in one bubble, button or icon. Wiring comes after creation, so the views are added once the
 * parts they point to exist. Two installers at the end give the container the finished components
 * and the conversation engine's bindings.
 */
#include "narrative/conversation_views/conversation_scene.h"

#include <memory>
#include <optional>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/shape_switch.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "narrative/conversation_views/conversation_item_detail_display.h"
#include "narrative/conversation_views/conversation_notification_panel.h"
#include "narrative/conversation_views/conversation_rect_fixer.h"
#include "narrative/conversation_views/conversation_view.h"
#include "screens/framework/scene_building.h"
#include "screens/framework/screen_transition_handlers.h"
#include "screens/framework/tap_receiver.h"
#include "screens/location/character_status_display.h"
#include "screens/widgets/card_view_templates.h"
#include "screens/widgets/safe_area_fitters.h"

namespace Vardune::Conversations::UI {

namespace {

using namespace Engine;
using namespace Engine::UI;
using namespace Vardune::UI::Building;

// Tints of the panel frame that tell the speakers apart.
constexpr Color BUBBLE_COLOR{1, 1, 1, 0.95f};
// Used for the player's statements and for the prompt, so the reply choices look like part of the
// player's side of the talk.
constexpr Color PLAYER_BUBBLE_COLOR{0.80f, 1.00f, 0.86f, 0.95f};
// Shared by the narrator's statements and the results of attribute tests.
constexpr Color NARRATOR_BUBBLE_COLOR{0.70f, 0.70f, 0.74f, 0.90f};
constexpr Color TEXT_COLOR{0.95f, 0.93f, 0.88f, 1};
constexpr Color AWARD_COLOR{1.00f, 0.92f, 0.74f, 0.95f};
constexpr Color POSITIVE_TEXT_COLOR{0.80f, 1.00f, 0.80f, 1};
constexpr Color NEGATIVE_TEXT_COLOR{1.00f, 0.78f, 0.74f, 1};
constexpr Color BANNER_COLOR{1, 1, 1, 0.95f};
constexpr Color DIM_COLOR{0, 0, 0, 0.6f};
constexpr float MESSAGE_FONT_SIZE = 26;
// BuildScene derives both the panel's width and the column's left edge from this, so a change
// moves the two together.
constexpr float STATUS_PANEL_RIGHT = 236;  // where the player's panel ends, from the screen's left
// Places the column's lower edge in an upright window. The panel's own height is a separate number
// in BuildScene, so the two must be changed together.
constexpr float STATUS_PANEL_TOP = 216;    // and from the screen's bottom
constexpr float PORTRAIT_SIZE = 72;
constexpr float BADGE_SIZE = 44;
// One size for pressable item buttons and plain icons, which can stand in the same award bubble.
constexpr float ITEM_BUTTON_SIZE = 56;
constexpr Vector2 CARD_SIZE{340, 480};

// How an attribute check looks, shared by the prompt's badges and the test's result.
constexpr Color MIGHT_FILL{0.70f, 0.22f, 0.18f, 1};
constexpr Color RUSE_FILL{0.22f, 0.55f, 0.25f, 1};
constexpr Color ARCANE_FILL{0.30f, 0.35f, 0.80f, 1};
constexpr Color SKILL_FILL{0.75f, 0.62f, 0.20f, 1};

// A label is no raycast target, so a tap on the words goes to what lies behind them, such as the
// button they belong to. Wrapping is the default here; AttributeCheck turns it off for its range.
Text& AddLabel(SceneObject& o, float size) {
  Text& text = o.AddComponent<Text>();
  text.SetFontSize(size);
  text.SetColor(TEXT_COLOR);
  text.SetWrap(true);
  text.raycastTarget = false;
  return text;
}

// A square portrait, shown once its sprite has loaded.
Vardune::UI::AsyncImageLoader& AddPortrait(SceneObject& parent) {
  SceneObject& o = parent.CreateChild("Portrait");
  auto& image = o.AddComponent<Image>();
  image.preserveAspect = true;
  image.raycastTarget = false;
  Sized(o, PORTRAIT_SIZE, PORTRAIT_SIZE);
  // An image without a sprite draws as a plain rectangle, as Overlay's backdrop does, so an
  // enabled one would show a blank square until the picture arrives.
  image.SetEnabled(false);
  auto& loader = o.AddComponent<Vardune::UI::AsyncImageLoader>();
  loader._image = &image;
  return loader;
}

// A bubble: portrait beside a wrapped message on a solid panel.
Prefab StatementTemplate(const std::string& name, Color panel) {
  // The Prefab outlives this call, so the lambda holds its own copy of the colour.
  return Prefab{name, [panel](SceneObject& bubble) {
                  Framed(bubble.AddComponent<Image>(), Frames::PANEL, panel);
                  auto& row = bubble.AddComponent<HorizontalLayoutGroup>();
                  row.padding = {16, 16, 12, 12};
                  row.spacing = 14;
                  // Forced expansion would share spare width among the children; without it the
                  // portrait keeps its set size and the message takes what is left.
                  row.childForceExpandWidth = false;
                  row.childForceExpandHeight = false;

                  // The row places children in the order they are created, so the portrait must
                  // come before the message to stand on its left.
                  auto& portrait = AddPortrait(bubble);

                  SceneObject& messageObject = bubble.CreateChild("Message");
                  Text& message = AddLabel(messageObject, MESSAGE_FONT_SIZE);
                  FillRemainingWidth(messageObject);

                  auto& view = bubble.AddComponent<StatementView>();
                  view._messageText = &message;
                  view._speakerIconImage = &portrait;
                }};
}

// The attribute a check tests: a coloured badge with its icon, then the range it asks for.
struct AttributeCheckParts {
  Image& fill;
  Image& icon;
  Text& range;
};
// Adds two children to the row, the badge and then the range text, so a caller that wants them in
// front of its message must call this first. The struct returned holds references to components
// that belong to the new objects, not copies.
AttributeCheckParts AttributeCheck(SceneObject& row) {
  SceneObject& badge = row.CreateChild("AttributeCheck");
  Sized(badge, BADGE_SIZE, BADGE_SIZE);
  auto& fill = badge.AddComponent<Image>();
  fill.raycastTarget = false;
  // The icon is a child of the badge, so it draws over the coloured fill and stretches with it.
  auto& icon = Stretched(badge, "Icon").AddComponent<Image>();
  icon.raycastTarget = false;
  icon.preserveAspect = true;
  Text& range = AddLabel(row.CreateChild("Range"), MESSAGE_FONT_SIZE);
  // The range is short and must stay on one line, even when a long message makes the row tight.
  range.SetWrap(false);
  return {fill, icon, range};
}

// One reply choice: badge, range and message in a row on a button frame, with the button's own
// TapReceiver as its selectable. PromptView gets this as a template.
Prefab ResponseButtonTemplate() {
  return Prefab{"Response", [](SceneObject& button) {
                  Framed(button.AddComponent<Image>(), Frames::BUTTON);
                  auto& row = button.AddComponent<HorizontalLayoutGroup>();
                  row.padding = {18, 18, 10, 10};
                  row.spacing = 10;
                  row.childForceExpandWidth = false;
                  row.childForceExpandHeight = false;
                  auto& tap = button.AddComponent<Vardune::UI::TapReceiver>();

                  // The struct's members are references, so these names stand for the components
                  // themselves and &fill below is the address of the Image, not of a temporary.
                  auto [fill, icon, range] = AttributeCheck(button);

                  SceneObject& messageObject = button.CreateChild("Message");
                  Text& message = AddLabel(messageObject, MESSAGE_FONT_SIZE);
                  FillRemainingWidth(messageObject);

                  auto& response = button.AddComponent<PromptResponseButton>();
                  response._attributeFill = &fill;
                  response._attributeImage = &icon;
                  response._attributeRangeText = &range;
                  response._responseText = &message;
                  response._buttonSelectable = &tap;
                  // Comes after the wiring above, so the call finds the badge, icon and range
                  // already in their fields.
                  response.ClearAttributeCheckStats();
                }};
}

// Unlike the bubbles, the prompt is built once, straight into the column, and not as a template.
// It stacks a header with the player's portrait and name over a list of responses, which is left
// empty here.
PromptView& BuildPrompt(SceneObject& column) {
  SceneObject& prompt = column.CreateChild("Prompt");
  Framed(prompt.AddComponent<Image>(), Frames::PANEL, PLAYER_BUBBLE_COLOR);
  auto& stack = prompt.AddComponent<VerticalLayoutGroup>();
  stack.padding = {16, 16, 12, 12};
  stack.spacing = 8;
  stack.childForceExpandHeight = false;

  SceneObject& header = prompt.CreateChild("Header");
  auto& headerRow = header.AddComponent<HorizontalLayoutGroup>();
  headerRow.spacing = 14;
  headerRow.childForceExpandWidth = false;
  headerRow.childForceExpandHeight = false;
  auto& portrait = AddPortrait(header);
  SceneObject& nameObject = header.CreateChild("Name");
  // A fifth larger than the messages: 26 * 1.2 = 31.2.
  Text& name = AddLabel(nameObject, MESSAGE_FONT_SIZE * 1.2f);
  FillRemainingWidth(nameObject);

  SceneObject& responses = prompt.CreateChild("Responses");
  auto& list = responses.AddComponent<VerticalLayoutGroup>();
  list.spacing = 8;
  list.childForceExpandHeight = false;

  auto& view = prompt.AddComponent<PromptView>();
  view._playerNameText = &name;
  view._playerPortrait = &portrait;
  // The view gets a template and a parent instead of ready buttons, because the number of replies
  // is not known while the scene is built.
  view._responseButtonTemplate = ResponseButtonTemplate();
  view._responseButtonParent = &responses;
  view._mightFillColor = MIGHT_FILL;
  view._ruseFillColor = RUSE_FILL;
  view._arcaneFillColor = ARCANE_FILL;
  view._skillFillColor = SKILL_FILL;
  return view;
}

// A bubble laid out as a row: what the builder adds, then its message last.
HorizontalLayoutGroup& AwardRow(SceneObject& bubble, Color panel) {
  Framed(bubble.AddComponent<Image>(), Frames::PANEL, panel);
  auto& row = bubble.AddComponent<HorizontalLayoutGroup>();
  row.padding = {16, 16, 12, 12};
  row.spacing = 14;
  row.childForceExpandWidth = false;
  row.childForceExpandHeight = false;
  return row;
}

// Adds the text that takes the width left by the row's earlier children, so a builder calls it
// after adding those. AttributeTestTemplate puts a badge and a range first; the two award
// templates add nothing before it.
Text& RowMessage(SceneObject& bubble) {
  SceneObject& messageObject = bubble.CreateChild("Message");
  Text& message = AddLabel(messageObject, MESSAGE_FONT_SIZE);
  FillRemainingWidth(messageObject);
  return message;
}

// Uses the same AttributeCheck parts as a reply button, here in front of the message that tells
// the outcome.
Prefab AttributeTestTemplate() {
  return Prefab{"AttributeTest", [](SceneObject& bubble) {
                  AwardRow(bubble, NARRATOR_BUBBLE_COLOR);
                  auto [fill, icon, range] = AttributeCheck(bubble);
                  Text& message = RowMessage(bubble);

                  auto& view = bubble.AddComponent<AttributeTestView>();
                  view._message = &message;
                  view._attributeRangeText = &range;
                  view._attributeImage = &icon;
                  view._attributeFill = &fill;
                  view._mightFillColor = MIGHT_FILL;
                  view._ruseFillColor = RUSE_FILL;
                  view._arcaneFillColor = ARCANE_FILL;
                  view._skillFillColor = SKILL_FILL;
                }};
}

Prefab AttributeAwardTemplate() {
  return Prefab{"AttributeAward", [](SceneObject& bubble) {
                  AwardRow(bubble, AWARD_COLOR);
                  Text& message = RowMessage(bubble);
                  bubble.AddComponent<AttributeAwardView>()._message = &message;
                }};
}

// The small pressable icon of an awarded item, ally or card.
// Until (or without) its picture it shows the icon of its kind.
Prefab ItemButtonTemplate(const std::string& name, const char* kindIcon) {
  // The lambda keeps the pointer kindIcon, not a copy of its text, so the string must live as long
  // as the Prefab. The callers pass literals, which last for the whole run.
  return Prefab{name, [kindIcon](SceneObject& button) {
                  Sized(button, ITEM_BUTTON_SIZE, ITEM_BUTTON_SIZE);
                  // The raycast target is not switched off here, unlike in IconTemplate, because
                  // the TapReceiver needs a surface that can be hit.
                  auto& image = button.AddComponent<Image>();
                  image.SetSprite(Sprite::Named(kindIcon));
                  image.preserveAspect = true;
                  auto& tap = button.AddComponent<Vardune::UI::TapReceiver>();
                  auto& loader = button.AddComponent<Vardune::UI::AsyncImageLoader>();
                  // The loader draws into the same image that holds the kind icon, so a loaded
                  // picture replaces the icon instead of lying over it.
                  loader._image = &image;
                  auto& item = button.AddComponent<AwardItemButton>();
                  item._image = &loader;
                  item._tapReceiver = &tap;
                }};
}

// A plain icon that is not pressed.
Prefab IconTemplate(const std::string& name, const char* icon) {
  // As in ItemButtonTemplate, only the pointer is kept, so icon must be a string that outlives the
  // Prefab.
  return Prefab{name, [icon](SceneObject& o) {
                  Sized(o, ITEM_BUTTON_SIZE, ITEM_BUTTON_SIZE);
                  auto& image = o.AddComponent<Image>();
                  image.SetSprite(Sprite::Named(icon));
                  image.preserveAspect = true;
                  image.raycastTarget = false;
                }};
}

Prefab InventoryAwardTemplate() {
  return Prefab{"InventoryAward", [](SceneObject& bubble) {
                  AwardRow(bubble, AWARD_COLOR);
                  Text& message = RowMessage(bubble);
                  auto& view = bubble.AddComponent<InventoryAwardView>();
                  view._messageText = &message;
                  // Allies, consumables, equipment and rune cards get buttons with a TapReceiver
                  // and a loader for their own picture.
                  view._allyPickerButtonTemplate = ItemButtonTemplate("AllyButton", "Icon_Item_Ally");
                  view._consumablePickerButtonTemplate =
                      ItemButtonTemplate("ConsumableButton", "Icon_Item_Consumable");
                  view._equipmentPickerButtonTemplate = ItemButtonTemplate("EquipmentButton", "Icon_Item_Weapon");
                  view._runeCardPickerButtonTemplate = ItemButtonTemplate("RuneCardButton", "Icon_Item_RuneCard");
                  // Gold and key items get plain icons: they have no TapReceiver and keep the
                  // sprite named here.
                  view._goldRewardTemplate = IconTemplate("Gold", "Icon_Gold_Currency");
                  view._keyItemButtonTemplate = IconTemplate("KeyItem", "Icon_Item_KeyItem");
                }};
}

// The banner across the top of the screen; taps pass through it to the conversation.
ConversationNotificationPanel& BuildNotificationPanel(SceneObject& root) {
  SceneObject& banner = root.CreateChild("Notification");
  RectTransform& t = banner.Transform();
  // Anchored along the whole top edge with the pivot at the top middle, so a width delta of 0
  // means full width. At 64 high and 24 down, the banner covers the strip from 24 to 88 units
  // below the screen's top.
  t.anchorMin = {0, 1};
  t.anchorMax = {1, 1};
  t.pivot = {0.5f, 1};
  t.sizeDelta = {0, 64};
  t.anchoredPosition = {0, -24};
  auto& canvas = banner.AddComponent<Canvas>();
  auto& bg = Framed(banner.AddComponent<Image>(), Frames::PANEL, BANNER_COLOR);
  bg.raycastTarget = false;
  SceneObject& textObject = Stretched(banner, "Message");
  Text& text = AddLabel(textObject, MESSAGE_FONT_SIZE);
  text.SetAlignment(Engine::HorizontalAlignment::CENTER, Engine::VerticalAlignment::MIDDLE);
  auto& panel = banner.AddComponent<ConversationNotificationPanel>();
  panel._canvas = &canvas;
  panel._bgImage = &bg;
  // Both kinds of notice share one frame, so in this scene the text colour alone tells a positive
  // one from a negative one.
  panel._positiveBGSprite = panel._negativeBGSprite = Sprite::Named(Frames::PANEL);
  panel._messageText = &text;
  panel._positiveTextColor = POSITIVE_TEXT_COLOR;
  panel._negativeTextColor = NEGATIVE_TEXT_COLOR;
  return panel;
}

// A full-screen overlay: its own canvas, a panel group and a dimmed backdrop that takes taps.
SceneObject& Overlay(SceneObject& root, const std::string& name, Canvas*& canvas, PanelGroup*& group,
                     Vardune::UI::TapReceiver*& tap) {
  // The last three parameters are references to the caller's pointers: whatever they held is
  // overwritten, and they can be used once this returns. The caller adds its window or cards to
  // the returned object, and these draw over the dimming.
  SceneObject& overlay = Stretched(root, name);
  canvas = &overlay.AddComponent<Canvas>();
  group = &overlay.AddComponent<PanelGroup>();
  // Black at 0.6 lets 40% of the picture behind it through. The image also gives the TapReceiver
  // its surface, which covers the whole overlay.
  overlay.AddComponent<Image>().SetColor(DIM_COLOR);
  tap = &overlay.AddComponent<Vardune::UI::TapReceiver>();
  return overlay;
}

// With both anchors and the pivot in the middle, sizeDelta is the size itself and does not vary
// with the parent. A size of {560, 200} reaches 280 to each side of the parent's centre and 100 up
// and down.
SceneObject& Centered(SceneObject& parent, const std::string& name, Vector2 size) {
  SceneObject& o = parent.CreateChild(name);
  RectTransform& t = o.Transform();
  t.anchorMin = t.anchorMax = t.pivot = {0.5f, 0.5f};
  t.sizeDelta = size;
  t.anchoredPosition = {0, 0};
  return o;
}

QuestStatusPopup& BuildQuestPopup(SceneObject& root) {
  Canvas* canvas = nullptr;
  PanelGroup* group = nullptr;
  Vardune::UI::TapReceiver* tap = nullptr;
  SceneObject& overlay = Overlay(root, "QuestPopup", canvas, group, tap);
  SceneObject& window = Centered(overlay, "Window", {560, 200});
  auto& windowImage = Framed(window.AddComponent<Image>(), Frames::PANEL);
  // Lets a tap on the window through to the overlay behind it, so it counts the same as a tap
  // beside the window.
  windowImage.raycastTarget = false;
  SceneObject& nameObject = Stretched(window, "QuestName");
  // Only the left edge moves in: of the window's 560 units the name keeps 450 and is centred
  // within those.
  nameObject.Transform().SetOffsetMin({110, 0});  // right of the window's quest scroll
  Text& name = AddLabel(nameObject, MESSAGE_FONT_SIZE * 1.3f);
  name.SetAlignment(Engine::HorizontalAlignment::CENTER, Engine::VerticalAlignment::MIDDLE);
  auto& popup = overlay.AddComponent<QuestStatusPopup>();
  popup._canvas = canvas;
  popup._panelGroup = group;
  popup._bgButton = tap;
  popup._windowTransform = &window;
  popup._windowImage = &windowImage;
  // The scroll alone for a quest taken on, with its tick for one done.
  popup._questAcceptedSprite = Sprite::Named("Frame_Quest_Accepted");
  popup._questCompletedSprite = Sprite::Named("Frame_Quest_Completed");
  popup._questNameText = &name;
  return popup;
}

// The three card views have the same centre and size, so they would cover one another if shown
// together; the display holds a pointer to each.
ConversationItemDetailDisplay& BuildItemDetail(SceneObject& root) {
  Canvas* canvas = nullptr;
  PanelGroup* group = nullptr;
  Vardune::UI::TapReceiver* tap = nullptr;
  SceneObject& overlay = Overlay(root, "ItemDetail", canvas, group, tap);
  auto& playable = Vardune::UI::BuildPlayableCardView(Centered(overlay, "PlayableCard", CARD_SIZE));
  auto& equipment = Vardune::UI::BuildEquipmentCardView(Centered(overlay, "EquipmentCard", CARD_SIZE));
  auto& character = Vardune::UI::BuildCharacterCardView(Centered(overlay, "CharacterCard", CARD_SIZE));
  auto& detail = overlay.AddComponent<ConversationItemDetailDisplay>();
  detail._canvas = canvas;
  detail._panelGroup = group;
  detail._tapReceiver = tap;
  detail._playableCardView = &playable;
  detail._equipmentCardView = &equipment;
  detail._characterCardView = &character;
  return detail;
}

// Children of the root draw in the order they are created: backdrop, conversation, player panel,
// banner, quest popup, item detail. Moving one changes what it covers and which object gets a tap
// first.
void BuildScene(Scene& scene, const Installers::ConversationInstaller& installer) {
  SceneObject& root = scene.CreateRoot("Canvas");
  auto& canvas = root.AddComponent<Canvas>();
  auto& scaler = root.AddComponent<CanvasScaler>();
  auto& rootGroup = root.AddComponent<PanelGroup>();
  std::optional<Vector2> units = Engine::UI::CanvasUnitsOnScreen(scene, scaler);
  // Without a known size this is false and the side-by-side layout is used; a square window counts
  // as not upright either. It is decided once, while the scene is built.
  const bool upright = units && units->y > units->x;

  // The backdrop under everything; it decides when the screen shows.
  SceneObject& backdrop = Stretched(root, "Backdrop");
  auto& backdropImage = backdrop.AddComponent<Image>();
  backdropImage.raycastTarget = false;
  // The colour multiplies the picture, which therefore shows at half brightness behind the
  // bubbles.
  backdropImage.SetColor({0.5f, 0.5f, 0.5f, 1});
  backdropImage.cover = true;  // any window shape, cropped rather than squeezed
  auto& backdropLoader = backdrop.AddComponent<Vardune::UI::AsyncImageLoader>();
  backdropLoader._image = &backdropImage;
  auto& background = backdrop.AddComponent<ConversationBackgroundImage>();
  background._image = &backdropLoader;

  // The conversation area takes every tap and drag that no button takes.
  SceneObject& area = Stretched(root, "Conversation");
  area.AddComponent<PanelGroup>();
  auto& fader = area.AddComponent<Copperloom::Utilities::UI::PanelFader>();
  auto& catcher = area.AddComponent<Image>();
  // Fully transparent, yet still a raycast target: it gives the receiver on the same object
  // something to be hit on across the whole area.
  catcher.SetColor(Color::Clear());
  auto& receiver = area.AddComponent<ConversationInteractionReceiver>();

  SceneObject& viewport = area.CreateChild("ScrollArea");
  RectTransform& v = viewport.Transform();
  // Right of the player's panel, to the screen's edge: the column never runs under the panel,
  // and a narrow upright window still leaves the text room.
  v.anchorMin = {0, 0};
  v.anchorMax = {1, 1};
  v.sizeDelta = {0, 0};
  // The left edge is 236 + 16 = 252, so a parent 1280 wide leaves 1280 - 252 - 24 = 1004 for the
  // column. The upright case below replaces this with a left edge of 24 and a bottom edge of 216 +
  // 16 = 232.
  v.SetOffsetMin({STATUS_PANEL_RIGHT + 16, 0});
  v.SetOffsetMax({-24, 0});
  // An upright window is too narrow to share with the panel: the column takes the width above it.
  if (upright) v.SetOffsetMin({24, STATUS_PANEL_TOP + 16});
  // Clips bubbles scrolled past the viewport, which would otherwise draw over the player's panel
  // or the space around it.
  viewport.AddComponent<RectMask>();

  SceneObject& column = viewport.CreateChild("Column");
  RectTransform& c = column.Transform();
  // Anchored to the viewport's bottom with the pivot at the column's top, so anchoredPosition.y is
  // the height of the column's top above that bottom. ConversationScrollView computes its targets
  // in these terms, so anchors and pivot must stay as they are.
  c.anchorMin = {0, 0};
  c.anchorMax = {1, 0};
  c.pivot = {0.5f, 1};
  c.sizeDelta = {0, 0};
  // At 0 the whole column hangs below the viewport, out of sight until something scrolls it up.
  c.anchoredPosition = {0, 0};
  auto& columnLayout = column.AddComponent<VerticalLayoutGroup>();
  columnLayout.padding = {24, 24, 24, 24};
  columnLayout.spacing = 16;
  columnLayout.childForceExpandHeight = false;
  auto& fitter = column.AddComponent<ContentSizeFitter>();
  // The height follows the content, and ConversationScrollView reads it to find the bottom. The
  // width comes from the anchors.
  fitter.verticalFit = ContentSizeFitter::FitMode::PREFERRED_SIZE;
  auto& scroll = column.AddComponent<ConversationScrollView>();
  scroll._interactionReceiver = &receiver;

  // The conversation keeps out of a notch on the left; its scroll area reaches back under it.
  area.AddComponent<Vardune::UI::FitCanvasToSafeArea>();
  auto& rectFixer = area.AddComponent<ConversationRectFixer>();
  rectFixer._contentLayoutGroup = &columnLayout;
  // The fixer reads this object's left offset as the inset, so it must be the same object that
  // FitCanvasToSafeArea was added to.
  rectFixer._conversationCanvas = &area;
  // With an inset of 40 the area starts at 40 and the viewport's offset goes from 252 to 212,
  // which is still 252 from the screen's left. The column's left padding grows from 24 to 64.
  rectFixer._scrollView = &viewport;
  // The column stands beside the player panel, not at the screen's edge: it reaches back by the
  // inset only, or its bubbles would run into the panel.
  rectFixer._overlap = 0;

  // The prompt is a child of the column, so it scrolls with the messages and counts towards the
  // column's height.
  PromptView& prompt = BuildPrompt(column);

  // The player's gold and levels, left of the column.
  SceneObject& status = root.CreateChild("PlayerStatus");
  RectTransform& statusRect = status.Transform();
  statusRect.anchorMin = statusRect.anchorMax = statusRect.pivot = {0, 0};
  statusRect.anchoredPosition = {16, 16};
  // From its corner at {16, 16} the panel reaches 16 + 220 = 236 across and 16 + 200 = 216 up, the
  // two edges the scroll area is placed by.
  statusRect.sizeDelta = {STATUS_PANEL_RIGHT - 16, 200};
  auto& playerPanel = World::Locations::UI::BuildCharacterStatusDisplay(status);

  // Over the conversation, in drawing order.
  ConversationNotificationPanel& banner = BuildNotificationPanel(root);
  QuestStatusPopup& questPopup = BuildQuestPopup(root);
  ConversationItemDetailDisplay& itemDetail = BuildItemDetail(root);

  auto& view = area.AddComponent<ConversationView>();
  view._conversantStatementTemplate = StatementTemplate("ConversantStatement", BUBBLE_COLOR);
  view._playerStatementTemplate = StatementTemplate("PlayerStatement", PLAYER_BUBBLE_COLOR);
  view._narratorStatementTemplate = StatementTemplate("NarratorStatement", NARRATOR_BUBBLE_COLOR);
  view._inventoryStatementTemplate = InventoryAwardTemplate();
  view._attributeTestViewTemplate = AttributeTestTemplate();
  view._attributeAwardViewTemplate = AttributeAwardTemplate();
  view._promptView = &prompt;
  view._scrollableContentParent = &column;
  view._questStatusPopup = &questPopup;
  view._characterStats = &playerPanel;
  view._scrollView = &scroll;
  view._columnSizeFitter = &fitter;
  // The view is given the ConversationBackgroundImage, not the AsyncImageLoader that component
  // holds.
  view._bgImageLoader = &background;
  view._conversationCanvasFader = &fader;

  auto& transition = root.AddComponent<Vardune::UI::ConversationScreenTransitionHandler>();
  // Gives the handler access to Scrollout, the column's move out of view when the screen is left.
  transition._scrollView = &scroll;
  auto& screen = root.AddComponent<Vardune::UI::ScreenRoot>();
  screen._rootCanvas = &canvas;
  screen._rootPanelGroup = &rootGroup;
  screen._transitionHandler = &transition;
  screen._autoActivate = false;  // the backdrop activates it
  // Set here, apart from the other backdrop fields, because the screen root exists only now.
  // Without it the backdrop would have no screen to activate.
  background._screenRoot = &screen;

  // The lambda is kept after this function returns. The four captured names are themselves
  // references to components on scene objects, so they do not point at locals, but they hold only
  // while those objects exist.
  scene.AddInstaller([&receiver, &view, &banner, &itemDetail](DiContainer& container) {
    Vardune::UI::InteractionContextInstaller::InstallBindings(container);
    // Bound under its own type as well as its interface, so either request yields the same
    // receiver.
    container.Bind<ConversationInteractionReceiver>().FromInstance(Borrow(receiver));
    container.Bind<IConversationInteractionReceiver>().FromInstance(Borrow<IConversationInteractionReceiver>(receiver));
    // One view answers for three interfaces; these bindings all lead to the same object and so to
    // the same state.
    container.Bind<IConversationView>().FromInstance(Borrow<IConversationView>(view));
    container.Bind<IConversationWidgets>().FromInstance(Borrow<IConversationWidgets>(view));
    container.Bind<IWorldEffectViews>().FromInstance(Borrow<IWorldEffectViews>(view));
    container.Bind<IConversationNotificationPanel>().FromInstance(Borrow<IConversationNotificationPanel>(banner));
    container.Bind<ConversationItemDetailDisplay>().FromInstance(Borrow(itemDetail));
  });
  // Copies the installer, since the parameter is only a reference and the lambda is kept past this
  // call.
  scene.AddInstaller([installer](DiContainer& container) { installer.InstallBindings(container); });
}

}  // namespace

// Creates no objects itself. The installer is copied into the stored builder, so it is there for
// later loads whatever the caller does with its own.
void RegisterConversationScene(Engine::Runtime& runtime, const std::string& sceneName,
                               Installers::ConversationInstaller installer) {
  runtime.Scenes().Register(sceneName, [installer](Engine::Scene& scene) { BuildScene(scene, installer); });
}

}  // namespace Vardune::Conversations::UI
