/*
 * Builds the party overlay in code: a scrolling column that holds the detail panel, templates for
 * the party rows and deck slots, and the components that drive them. Each helper creates its
 * objects first and then puts their addresses into a view's fields, and BuildScene joins the views
 * under the detail display, the parties view and the controller. One ScrollView is shared by the
 * character blocks, the deck rows, the detail display and the controller, so it has to exist
 * before them. RegisterPartyScene only stores the build function under a name.
 */
#include "screens/party/party_scene.h"

#include "engine/ui/shape_switch.h"

#include "screens/hud/hud_builders.h"
#include "screens/party/overlay_layout.h"
#include "screens/party/parties_panel.h"

namespace Vardune::Inventory::UI {

namespace {

using namespace Engine;
using namespace Engine::UI;
using namespace OverlayLayout;
using Vardune::UI::AsyncImageLoader;
using Vardune::UI::TapReceiver;
using Vardune::UI::Building::Framed;
namespace Frames = Vardune::UI::Building::Frames;

// The side of the square pictures in the party rows and in the detail blocks alike.
constexpr float PORTRAIT = 88;
// SLOT_WIDTH is also both sides of the square weapon and armor slots.
constexpr float SLOT_WIDTH = 72, SLOT_HEIGHT = 100;
constexpr float FONT = 22;

// The loader is given the Image on its own object. White leaves the sprite's colours as they are,
// and with raycastTarget off the picture takes no part in hit tests.
AsyncImageLoader& Picture(SceneObject& parent, std::string name, float side) {
  SceneObject& o = parent.CreateChild(std::move(name));
  Sized(o, side, side);
  auto& image = o.AddComponent<Image>();
  image.preserveAspect = true;
  image.raycastTarget = false;
  image.SetColor({1, 1, 1, 1});
  auto& loader = o.AddComponent<AsyncImageLoader>();
  loader._image = &image;
  return loader;
}

// Starts without text: the callers wire the label into a view's fields instead of giving it words
// here.
Text& Line(SceneObject& parent, std::string name, float width, float height, float size = FONT) {
  SceneObject& o = parent.CreateChild(std::move(name));
  Sized(o, width, height);
  return Label(o, "", size);
}

// A filled slot is edged in its card's attribute colour, or the consumables' sea glass.
void SetSlotLooks(PartyCardButton& button) {
  // _defaultSprite is left out on purpose of the wiring: PartyCardButton takes it from the
  // background on its first SetCard.
  button._activeConsumableBGSprite = Sprite::Named(Frames::SLOT_CONSUMABLE);
  button._mightBGSprite = Sprite::Named(Frames::SLOT_MIGHT);
  button._arcaneBGSprite = Sprite::Named(Frames::SLOT_ARCANE);
  button._ruseBGSprite = Sprite::Named(Frames::SLOT_RUSE);
}

// One deck slot: the card's picture on its attribute's background.
void BuildSlot(SceneObject& o) {
  Sized(o, SLOT_WIDTH, SLOT_HEIGHT);
  auto& bg = Framed(o.AddComponent<Image>(), Frames::SLOT);
  // This sprite becomes the look of an empty slot, because SetCard remembers it before it sets
  // another.
  bg.SetSprite(Sprite::Named(Frames::SLOT));
  // The 0.08 margins leave 0.84 of each side, about 60 by 84 in a 72 by 100 slot, so the
  // background's coloured edge stays visible around the picture.
  SceneObject& pictureObject = Anchored(o, "Card", {0.08f, 0.08f}, {0.92f, 0.92f});
  auto& picture = pictureObject.AddComponent<Image>();
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  auto& loader = pictureObject.AddComponent<AsyncImageLoader>();
  loader._image = &picture;
  // The box is 0.92 of the slot's width, about 66, so longer names have to wrap.
  Text& name = Label(Anchored(o, "Name", {0.04f, 0.02f}, {0.96f, 0.3f}), "", 13);
  name.SetWrap(true);
  auto& button = o.AddComponent<PartyCardButton>();
  button._bgImage = &bg;
  button._image = &loader;
  button._nameText = &name;
  SetSlotLooks(button);
}

// A prefab is a name with a build function, so each slot made from it gets objects of its own. The
// special card's slot calls BuildSlot directly.
Prefab SlotTemplate() { return Prefab{"Slot", BuildSlot}; }

// The lambda captures nothing, so the template can still be run after this function and BuildScene
// have returned.
Prefab RowTemplate() {
  return Prefab{"Party", [](SceneObject& o) {
                  auto& frame = Framed(o.AddComponent<Image>(), Frames::PANEL);
                  Sized(o, -1, 120);
                  // Sized has to come first: the LayoutElement it leaves on the object is used
                  // here without a null check.
                  o.GetComponent<LayoutElement>()->flexibleWidth = 1;
                  auto& row = Row(o, 18);
                  row.padding = {16, 16, 12, 12};

                  // A narrow window squeezes the row's parts towards these widths.
                  SceneObject& titleObject = o.CreateChild("Title");
                  Sized(titleObject, 180, 96).minWidth = 120;
                  Text& title = Label(titleObject, "", 28, HorizontalAlignment::LEFT);

                  Text& might = Line(o, "Might", 80, 96);
                  Text& arcane = Line(o, "Arcane", 80, 96);
                  Text& ruse = Line(o, "Ruse", 80, 96);
                  for (Text* t : {&might, &arcane, &ruse}) t->Object().GetComponent<LayoutElement>()->minWidth = 52;
                  AsyncImageLoader& player = Picture(o, "PlayerImage", PORTRAIT);
                  AsyncImageLoader& ally = Picture(o, "AllyImage", PORTRAIT);
                  // The title, attributes and pictures can give way from 180 + 3 x 80 + 2 x 88 =
                  // 596 to 120 + 3 x 52 + 2 x 64 = 404, not counting spacing and padding.
                  for (AsyncImageLoader* p : {&player, &ally}) p->Object().GetComponent<LayoutElement>()->minWidth = 64;

                  // Takes up the width that is left over, which pushes the toggle to the far end
                  // of the row.
                  SceneObject& spacer = o.CreateChild("Spacer");
                  spacer.AddComponent<LayoutElement>().flexibleWidth = 1;

                  SceneObject& toggleObject = o.CreateChild("ActiveToggle");
                  Sized(toggleObject, 64, 64);
                  Framed(toggleObject.AddComponent<Image>(), Frames::SLOT);
                  auto& toggle = toggleObject.AddComponent<TapReceiver>();
                  auto& tick = Fill(Anchored(toggleObject, "Tick", {0.2f, 0.2f}, {0.8f, 0.8f}), HIGHLIGHT_COLOR);

                  auto& view = o.AddComponent<PartyListElementView>();
                  view._elementTitleText = &title;
                  view._mightAttributeText = &might;
                  view._arcaneAttributeText = &arcane;
                  view._ruseAttributeText = &ruse;
                  view._frameImage = &frame;
                  view._playerImage = &player;
                  view._allyImage = &ally;
                  // The open party's row is lit like a button.
                  view._selectedFrameSprite = Sprite::Named(Frames::BUTTON);
                  // The same frame the row is built with, so a new row already looks unselected.
                  view._unselectedFrameSprite = Sprite::Named(Frames::PANEL);
                  view._toggleButton = &toggle;
                  view._toggleImage = &tick;
                }};
}

// The player's or the ally's block: portrait, name, health and attributes; the player's also
// shows weapon and armor with their values by element.
PartyPlayerDetailView& BuildCharacterBlock(SceneObject& parent, std::string name, bool isAlly, ScrollView* scroll) {
  SceneObject& block = parent.CreateChild(std::move(name));
  Framed(block.AddComponent<Image>(), Frames::PANEL).raycastTarget = false;
  auto& column = Column(block, 6);
  column.padding = {12, 12, 10, 10};
  block.AddComponent<LayoutElement>().flexibleWidth = 1;

  SceneObject& top = block.CreateChild("Top");
  Row(top, 12);
  SceneObject& portraitObject = top.CreateChild("Portrait");
  Sized(portraitObject, PORTRAIT, PORTRAIT);
  Framed(portraitObject.AddComponent<Image>(), Frames::SLOT);
  auto& characterTap = portraitObject.AddComponent<TapReceiver>();
  // The block's tap handlers don't disable the interaction context themselves, as the deck slots'
  // handler does, so it is left to the receiver.
  characterTap.disableContextOnClick = true;
  // Stays null for the player; DisplayCharacter uses it only in the ally's block, to show the plus
  // sign while no ally is set.
  SceneObject* defaultImage = nullptr;
  if (isAlly) {
    defaultImage = &Stretched(portraitObject, "NoAlly");
    Label(*defaultImage, "+", 48);
  }
  SceneObject& pictureObject = Stretched(portraitObject, "Picture");
  auto& picture = pictureObject.AddComponent<Image>();
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  auto& pictureLoader = pictureObject.AddComponent<AsyncImageLoader>();
  pictureLoader._image = &picture;
  // DisplayCharacter hands this loader an empty reference when there is no character, so it needs
  // a rule for that case. The deck slots don't set one, because SetCard clears their picture
  // itself.
  pictureLoader._nullRefBehavior = AsyncImageLoader::NullReferenceBehavior::USE_NULL_SPRITE;
  Framed(Stretched(portraitObject, "Ring").AddComponent<Image>(), Frames::PORTRAIT).raycastTarget = false;

  SceneObject& namesObject = top.CreateChild("Names");
  Column(namesObject, 4);
  namesObject.AddComponent<LayoutElement>().flexibleWidth = 1;
  Text& header = Line(namesObject, "Name", -1, 36, 26);
  header.SetAlignment(HorizontalAlignment::LEFT, VerticalAlignment::MIDDLE);
  Text& health = Line(namesObject, "Health", -1, 30);
  health.SetAlignment(HorizontalAlignment::LEFT, VerticalAlignment::MIDDLE);

  SceneObject& attributes = block.CreateChild("Attributes");
  Row(attributes, 12);
  Text& might = Line(attributes, "Might", 70, 60);
  Text& arcane = Line(attributes, "Arcane", 70, 60);
  Text& ruse = Line(attributes, "Ruse", 70, 60);

  auto& view = block.AddComponent<PartyPlayerDetailView>();
  // PartyPlayerDetailView::Awake chooses its taps by this flag, so it has to be in place by then.
  view._isAlly = isAlly;
  view._characterImage = &pictureLoader;
  view._defaultCharacterImage = defaultImage;
  view._headerText = &header;
  view._healthText = &health;
  view._mightText = &might;
  view._arcaneText = &arcane;
  view._ruseText = &ruse;
  view._scrollArea = scroll;
  // The ally's block ends here. Its weapon, armor and element fields stay unwired, and the view
  // doesn't touch them while _isAlly is set.
  if (isAlly) {
    view._characterButton = &characterTap;
    return view;
  }
  // The player's portrait opens nothing.
  portraitObject.GetComponent<TapReceiver>()->SetEnabled(false);

  SceneObject& gear = block.CreateChild("Gear");
  Row(gear, 12);
  // A slot yields two things the view needs: the loader is returned and the tap receiver comes
  // back through the reference parameter.
  auto gearSlot = [&gear](std::string slotName, TapReceiver*& tap) -> AsyncImageLoader& {
    SceneObject& slot = gear.CreateChild(std::move(slotName));
    Sized(slot, SLOT_WIDTH, SLOT_WIDTH);
    Framed(slot.AddComponent<Image>(), Frames::SLOT);
    tap = &slot.AddComponent<TapReceiver>();
    tap->disableContextOnClick = true;
    SceneObject& icon = Anchored(slot, "Icon", {0.1f, 0.1f}, {0.9f, 0.9f});
    auto& image = icon.AddComponent<Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    auto& loader = icon.AddComponent<AsyncImageLoader>();
    loader._image = &image;
    loader._nullRefBehavior = AsyncImageLoader::NullReferenceBehavior::USE_NULL_SPRITE;
    return loader;
  };
  // Plain pointers are needed in between, since the view's ComponentRef fields can't bind to a
  // TapReceiver*& parameter.
  TapReceiver* weaponTap = nullptr;
  TapReceiver* armorTap = nullptr;
  view._weaponImage = &gearSlot("Weapon", weaponTap);
  view._armorImage = &gearSlot("Armor", armorTap);
  view._weaponSlotButton = weaponTap;
  view._armorSlotButton = armorTap;

  SceneObject& stats = gear.CreateChild("Stats");
  Column(stats, 2);
  stats.AddComponent<LayoutElement>().flexibleWidth = 1;
  // The strings only name the objects. What counts is the position: BuildStatLine writes the value
  // of ALL_ELEMENTS[i] into texts[i]. The list has five names, so an array with more elements
  // would read past its end.
  auto statLine = [&stats](std::string lineName, auto& texts) {
    SceneObject& line = stats.CreateChild(std::move(lineName));
    Row(line, 6);
    const char* names[] = {"Physical", "Fire", "Ice", "Earth", "Poison"};
    for (size_t i = 0; i < texts.size(); ++i) texts[i] = &Line(line, names[i], 64, 30, 18);
  };
  statLine("Attack", view._attackElementsText);
  statLine("Defense", view._defenseElementsText);
  return view;
}

// The row starts empty. PartyDeckList::UpdateList later creates the slots from the template as
// children of this object, where the row's layout places them.
PartyDeckList& BuildDeckRow(SceneObject& parent, std::string name, PartyDeckList::Type type, ScrollView* scroll) {
  SceneObject& row = parent.CreateChild(std::move(name));
  auto& layout = Row(row, 8);
  layout.padding = {4, 4, 4, 4};
  auto& deck = row.AddComponent<PartyDeckList>();
  deck._type = type;
  deck._cardTemplate = SlotTemplate();
  deck._scrollArea = scroll;
  return deck;
}

void BuildScene(Scene& scene) {
  Overlay overlay = BuildOverlay(scene, "Party");
  Vardune::UI::Hud::BuildCloseOverlayButton(overlay.closeCorner);

  // VerticalScroll fills this in, so the call has to come before the blocks and rows that store
  // the pointer.
  ScrollView* scroll = nullptr;
  SceneObject& content = VerticalScroll(overlay.body, "ScrollArea", scroll);
  auto& rows = Column(content, 10);
  rows.padding = {8, 8, 8, 8};

  // The detail panel; the list moves it under the row that opens it.
  SceneObject& detailObject = content.CreateChild("PartyDetail");
  // The panel is a window onto Body. Its height in the column comes from this element, while Body
  // takes its own preferred height from the fitter below, so the two can differ and the mask cuts
  // off what doesn't fit.
  auto& detailSize = detailObject.AddComponent<LayoutElement>();
  detailObject.AddComponent<RectMask>();
  SceneObject& detailBody = detailObject.CreateChild("Body");
  RectTransform& b = detailBody.Transform();
  // Anchored to the full width of the top edge with the pivot there too, so Body grows downwards
  // as its content gets taller. A sizeDelta of 0 across keeps it as wide as the panel.
  b.anchorMin = {0, 1};
  b.anchorMax = {1, 1};
  b.pivot = {0.5f, 1};
  b.sizeDelta = {0, 0};
  auto& bodyLayout = Column(detailBody, 10);
  bodyLayout.padding = {12, 12, 8, 12};
  detailBody.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PREFERRED_SIZE;

  // Side by side in a wide window, the ally under the player in an upright one.
  SceneObject& characters = detailBody.CreateChild("Characters");
  auto& charactersLayout = characters.AddComponent<LinearLayoutGroup>();
  charactersLayout.spacing = 12;
  charactersLayout.childAlignment = TextAnchor::MIDDLE_LEFT;
  charactersLayout.childForceExpandWidth = false;
  charactersLayout.childForceExpandHeight = true;
  // The direction of the layout is set only in this callback. The captured reference names the
  // component itself, not a local of BuildScene, so it stays usable after the function returns.
  overlay.body.AddComponent<ShapeSwitch>().ShapeChanged = [&charactersLayout](bool upright) {
    charactersLayout.vertical = upright;
  };
  PartyPlayerDetailView& player = BuildCharacterBlock(characters, "Player", false, scroll);
  // Both blocks come from the same helper; the flag gives this one a tappable portrait and no
  // gear.
  PartyPlayerDetailView& ally = BuildCharacterBlock(characters, "Ally", true, scroll);

  Label(detailBody.CreateChild("RuneCardsHeading"), "Rune cards", FONT, HorizontalAlignment::LEFT);
  // Find looks the heading up by the name given just above, and the result is dereferenced
  // unchecked, so the two strings have to stay equal.
  Sized(*detailBody.Find("RuneCardsHeading"), -1, 30);
  PartyDeckList& runeCards = BuildDeckRow(detailBody, "RuneCards", PartyDeckList::Type::RUNE_CARD, scroll);
  SceneObject& warningObject = detailBody.CreateChild("InvalidDeckWarning");
  Sized(warningObject, -1, 30);
  // The {0} is left in the text here; the label goes to the detail display as
  // _invalidDeckWarningText.
  Text& warning = Label(warningObject, "A party needs at least {0} rune cards to fight.", FONT, HorizontalAlignment::LEFT);
  warning.SetColor(WARNING_COLOR);

  SceneObject& lower = detailBody.CreateChild("ConsumablesAndSpecial");
  Row(lower, 24);
  SceneObject& consumableColumn = lower.CreateChild("ConsumableColumn");
  Column(consumableColumn, 4);
  Label(consumableColumn.CreateChild("Heading"), "Consumables", FONT, HorizontalAlignment::LEFT);
  Sized(*consumableColumn.Find("Heading"), 240, 30);
  PartyDeckList& consumables =
      BuildDeckRow(consumableColumn, "Consumables", PartyDeckList::Type::CONSUMABLE, scroll);
  SceneObject& specialColumn = lower.CreateChild("SpecialColumn");
  Column(specialColumn, 4);
  Label(specialColumn.CreateChild("Heading"), "Special", FONT, HorizontalAlignment::LEFT);
  Sized(*specialColumn.Find("Heading"), 120, 30);
  SceneObject& specialObject = specialColumn.CreateChild("SpecialCard");
  // There is a single special card, so its slot is built in place and not through a PartyDeckList,
  // which would open a deck picker on a tap.
  BuildSlot(specialObject);

  auto& detail = detailObject.AddComponent<LoadoutDetailDisplay>();
  detail._layoutElement = &detailSize;
  detail._layoutSource = &bodyLayout;
  detail._playerView = &player;
  detail._allyView = &ally;
  detail._runeCardDeckView = &runeCards;
  detail._consumableDeckView = &consumables;
  detail._scrollArea = scroll;
  detail._invalidDeckWarningText = &warning;
  // Relies on BuildSlot having put the button on this very object.
  detail._specialAbilityButton = specialObject.GetComponent<PartyCardButton>();
  // Hidden last, once the panel is complete and wired, since no party is open at the start.
  detailObject.SetActive(false);

  // The rows' parent is this same content object, which makes them siblings of the detail panel,
  // so the panel can be placed between them.
  auto& view = content.AddComponent<PartiesView>();
  view._elementViewTemplate = RowTemplate();
  view._detailView = &detail;
  view._elementParent = &content;

  auto& controller = overlay.root.AddComponent<PartiesPanelController>();
  controller._view = &view;
  controller._scrollArea = scroll;
}

}  // namespace

// Nothing is built at registration. The lambda captures nothing and gets the scene to fill as its
// argument, so it can be kept and run for each load.
void RegisterPartyScene(Engine::Runtime& runtime, const std::string& sceneName) {
  runtime.Scenes().Register(sceneName, [](Engine::Scene& scene) { BuildScene(scene); });
}

}  // namespace Vardune::Inventory::UI
