/*
 * Builds the picker screens and registers each builder under its scene name. RegisterPickerScenes
 * pairs a list type with a detail panel type and a card builder, and BuildPicker turns each such
 * set into the same layout: a scrolling column of two grids, a panel for the item in use, and a
 * full-cover panel for a tapped item. BuildPanel makes both panels, told apart by their
 * BehaviorType. The list component comes last because it is given pointers to the parts made
 * before it.
 */
#include "screens/pickers/picker_scenes.h"

#include <functional>
#include <string>

#include "engine/ui/shape_switch.h"
#include "screens/party/overlay_layout.h"
#include "screens/pickers/picker_list.h"
#include "screens/widgets/card_view_templates.h"

namespace Vardune::Inventory::UI {

namespace {

using namespace Engine;
using namespace Engine::UI;
using namespace OverlayLayout;
using Vardune::UI::AsyncImageLoader;
using Vardune::UI::TapReceiver;
using Copperloom::Utilities::UI::PanelFader;
using Vardune::UI::Building::Framed;
namespace Frames = Vardune::UI::Building::Frames;

constexpr Vector2 CELL{112, 150};
constexpr float FONT = 22;
constexpr Color DIM_COLOR{0, 0, 0, 0.7f};

// The loader draws into the Image made here, and the caller keeps the loader, not the image. The
// picture gives up taps so that they reach the button it lies on.
AsyncImageLoader& Picture(SceneObject& o) {
  auto& image = o.AddComponent<Image>();
  image.preserveAspect = true;
  image.raycastTarget = false;
  auto& loader = o.AddComponent<AsyncImageLoader>();
  loader._image = &image;
  loader._nullRefBehavior = AsyncImageLoader::NullReferenceBehavior::USE_NULL_SPRITE;
  return loader;
}

// Places o by the canvas's shape: anchors for a wide window, and for an upright one.
void Turns(SceneObject& o, RectPlacement wide, RectPlacement upright) {
  // At each call the wide placement repeats the anchors the object was created with, so change the
  // two together.
  auto& shape = o.AddComponent<ShapeSwitch>();
  shape.wide = wide;
  shape.upright = upright;
}

Prefab BadgeTemplate() {
  return Prefab{"CountBadge", [](SceneObject& o) {
                  RectTransform& t = o.Transform();
                  // Anchors and pivot all at the top right corner pin the badge there, and with
                  // equal anchors sizeDelta is the whole size: 40 by 40, reaching inward.
                  t.anchorMin = t.anchorMax = {1, 1};
                  t.pivot = {1, 1};
                  t.sizeDelta = {40, 40};
                  Fill(o, HIGHLIGHT_COLOR);
                  Text& count = Label(Stretched(o, "Count"), "", 22);
                  count.SetColor({0.1f, 0.1f, 0.1f, 1});
                  o.AddComponent<CountBadge>()._text = &count;
                }};
}

// A list button: the item's picture, on its attribute's frame for rune cards.
Prefab ButtonTemplate(bool runeCards) {
  // runeCards is captured by value because the function outlives this call. The name takes the
  // strip from 0.02 to 0.2 of the height and the picture starts at 0.22, so they do not overlap.
  return Prefab{"Item", [runeCards](SceneObject& o) {
                  auto& frame = Framed(o.AddComponent<Image>(), Frames::SLOT);
                  AsyncImageLoader& picture = Picture(Anchored(o, "Picture", {0.08f, 0.22f}, {0.92f, 0.92f}));
                  Text& name = Label(Anchored(o, "Name", {0.04f, 0.02f}, {0.96f, 0.2f}), "", 16);
                  if (runeCards) {
                    auto& button = o.AddComponent<RuneCardPickerButton>();
                    button._image = &picture;
                    button._frame = &frame;
                    button._mightBG = Sprite::Named(Frames::SLOT_MIGHT);
                    button._arcaneBG = Sprite::Named(Frames::SLOT_ARCANE);
                    button._ruseBG = Sprite::Named(Frames::SLOT_RUSE);
                    button._countBadgeTemplate = BadgeTemplate();
                    button._nameText = &name;
                  } else {
                    auto& button = o.AddComponent<SimplePickerButton>();
                    button._image = &picture;
                    button._countBadgeTemplate = BadgeTemplate();
                    button._nameText = &name;
                  }
                }};
}

// This and the two builders below give BuildPanel one call shape, while each fills the field its
// own panel type has. The panel type and the builder given to BuildPicker must therefore match.
void BuildPlayableCard(SceneObject& box, CardDetailPanel& panel) {
  panel._cardViewProxy = &Vardune::UI::BuildPlayableCardView(box);
}

void BuildCharacterCard(SceneObject& box, CharacterDetailPanel& panel) {
  panel._cardView = &Vardune::UI::BuildCharacterCardView(box);
}

void BuildEquipmentCard(SceneObject& box, EquipmentDetailPanel& panel) {
  panel._cardView = &Vardune::UI::BuildEquipmentCardView(box);
}

// A panel: card box and button. The EQUIP panel covers the picker and closes on a tap beside
// the card; the CLEAR panel sits beside the lists.
template <class TPanel, class BuildCard>
TPanel& BuildPanel(SceneObject& parent, std::string name, PickerDetailsPanel::BehaviorType type, Vector2 min, Vector2 max,
                   const std::string& buttonLabel, BuildCard buildCard) {
  bool equip = type == PickerDetailsPanel::BehaviorType::EQUIP;
  SceneObject& o = Anchored(parent, std::move(name), min, max);
  // Both kinds start fully transparent and closed to taps; otherwise the unopened EQUIP panel,
  // which covers the picker, would take the taps meant for the lists.
  auto& group = o.AddComponent<PanelGroup>();
  group.SetInteractable(false);
  group.SetBlocksTaps(false);
  auto& fader = o.AddComponent<PanelFader>();
  fader._alphaOnAwake = 0;
  // Stays null for a CLEAR panel, which has no backdrop to tap and so cannot be closed that way.
  TapReceiver* background = nullptr;
  if (equip) {
    SceneObject& dim = Stretched(o, "Background");
    dim.AddComponent<Image>().SetColor(DIM_COLOR);
    background = &dim.AddComponent<TapReceiver>();
  } else {
    Framed(o.AddComponent<Image>(), Frames::PANEL).raycastTarget = false;
    Label(Anchored(o, "Heading", {0, 0.9f}, {1, 1}), "Current", FONT);
  }
  SceneObject& box = equip ? Anchored(o, "Card", {0.35f, 0.18f}, {0.65f, 0.92f}) : Anchored(o, "Card", {0.1f, 0.16f}, {0.9f, 0.88f});
  // The card's frame takes its own taps, so a tap on it does not close the panel.
  SceneObject& buttonObject =
      equip ? Anchored(o, "EquipButton", {0.42f, 0.05f}, {0.58f, 0.15f}) : Anchored(o, "ClearButton", {0.2f, 0.02f}, {0.8f, 0.13f});
  // A CLEAR panel needs no switch for its insides, since their anchors are fractions of a panel
  // that BuildPicker itself moves. For an EQUIP panel of 1080 by 1920, the upright card is 756
  // wide and about 998 high; the wide anchors would give 324 by about 1421.
  if (equip) {
    // Over a whole upright window the card keeps a card's shape rather than a third of the width.
    Turns(box, {{0.35f, 0.18f}, {0.65f, 0.92f}}, {{0.15f, 0.26f}, {0.85f, 0.78f}});
    Turns(buttonObject, {{0.42f, 0.05f}, {0.58f, 0.15f}}, {{0.3f, 0.14f}, {0.7f, 0.21f}});
  }
  Framed(buttonObject.AddComponent<Image>(), Frames::BUTTON);
  auto& buttonTap = buttonObject.AddComponent<TapReceiver>();
  Text& buttonText = Label(Stretched(buttonObject, "Label"), buttonLabel, FONT);

  auto& panel = o.AddComponent<TPanel>();
  panel._fader = &fader;
  panel._panelTapReceiver = background;
  // One field serves both kinds: on a CLEAR panel this is the Remove button.
  panel._equipButtonTapReceiver = &buttonTap;
  panel._type = type;
  panel._buttonText = &buttonText;
  // Runs after the panel component exists because the builder stores the card view in it.
  buildCard(box, panel);
  return panel;
}

SceneObject& Section(SceneObject& parent, std::string name) {
  SceneObject& grid = parent.CreateChild(std::move(name));
  auto& layout = grid.AddComponent<GridLayoutGroup>();
  layout.cellSize = CELL;
  layout.spacing = {12, 12};
  layout.padding = {8, 8, 4, 8};
  return grid;
}

SceneObject& Header(SceneObject& parent, std::string name, std::string text) {
  SceneObject& o = parent.CreateChild(std::move(name));
  Sized(o, -1, 36);
  Label(o, std::move(text), 24, HorizontalAlignment::LEFT);
  return o;
}

// TPanel and buildCard serve both panels, so the item in use and the tapped one appear on the same
// kind of card. configure holds settings that one picker alone needs.
template <class TList, class TPanel, class BuildCard>
void BuildPicker(Scene& scene, const std::string& title, bool runeButtons, BuildCard buildCard,
                 const std::function<void(TList&)>& configure = {}) {
  // The picker's own close button takes the player back to the party screen.
  Overlay overlay = BuildOverlay(scene, title);
  SceneObject& closeObject = Anchored(overlay.closeCorner, "Close", {0.45f, 0.12f}, {0.95f, 0.88f});
  Framed(closeObject.AddComponent<Image>(), Frames::BUTTON);
  Label(Stretched(closeObject, "Label"), "Back", 24);
  auto& close = closeObject.AddComponent<TapReceiver>();

  SceneObject& lists = Anchored(overlay.body, "Lists", {0, 0}, {0.64f, 1});
  ScrollView* scroll = nullptr;
  SceneObject& content = VerticalScroll(lists, "ScrollArea", scroll);
  Column(content, 6).padding = {8, 8, 8, 8};
  // Creation order is the order down the column, so each header must come just before its grid.
  SceneObject& inUseHeader = Header(content, "InUseHeader", "In use");
  SceneObject& inUse = Section(content, "InUse");
  SceneObject& availableHeader = Header(content, "AvailableHeader", "Available");
  SceneObject& available = Section(content, "Available");

  TPanel& current = BuildPanel<TPanel>(overlay.body, "CurrentPanel", PickerDetailsPanel::BehaviorType::CLEAR, {0.67f, 0},
                                       {1, 1}, "Remove", buildCard);
  // Upright, the lists take the top and the item in use stands under them at a card's width.
  Turns(lists, {{0, 0}, {0.64f, 1}}, {{0, 0.53f}, {1, 1}});
  // Wide, 0.64 to 0.67 leaves a gap of 0.03 between lists and panel; upright, 0.51 to 0.53 leaves
  // 0.02. Move both edges together.
  Turns(current.Object(), {{0.67f, 0}, {1, 1}}, {{0.2f, 0}, {0.8f, 0.51f}});
  TPanel& details = BuildPanel<TPanel>(overlay.panel, "DetailsPanel", PickerDetailsPanel::BehaviorType::EQUIP, {0, 0}, {1, 1},
                                       "Equip", buildCard);

  auto& list = overlay.root.AddComponent<TList>();
  list._availableHeader = &availableHeader;
  list._inUseHeader = &inUseHeader;
  list._availableAssetsContentParent = &available;
  // The list calls these items unavailable; on screen they are the "In use" section.
  list._unavailableAssetsContentParent = &inUse;
  list._buttonTemplate = ButtonTemplate(runeButtons);
  list._closeButton = &close;
  list._detailsPanel = &details;
  list._currentPanel = &current;
  // An empty std::function would throw if called, hence the test. It runs last so that it can
  // override any field set above.
  if (configure) configure(list);
}

void Register(Runtime& runtime, const std::string& name, std::function<void(Scene&)> build) {
  if (name.empty()) return;
  runtime.Scenes().Register(name, std::move(build));
}

}  // namespace

// The builders capture nothing, so they do not need the directory when they run later.
void RegisterPickerScenes(Engine::Runtime& runtime, const GameState::SceneDirectory& directory) {
  Register(runtime, directory.runePickerScene, [](Scene& s) {
    BuildPicker<RuneCardPickerList, CardDetailPanel>(s, "Rune cards", true, BuildPlayableCard);
  });
  // Same list type as the rune picker; apart from the title, only the flag set through configure
  // differs.
  Register(runtime, directory.specialPickerScene, [](Scene& s) {
    BuildPicker<RuneCardPickerList, CardDetailPanel>(s, "Special card", true, BuildPlayableCard,
                                                    [](RuneCardPickerList& l) { l._isSpecialList = true; });
  });
  // Consumables use the playable card view like rune cards, but their buttons have no attribute
  // frames, hence false.
  Register(runtime, directory.consumablePickerScene, [](Scene& s) {
    BuildPicker<ConsumablePickerList, CardDetailPanel>(s, "Consumables", false, BuildPlayableCard);
  });
  Register(runtime, directory.weaponPickerScene, [](Scene& s) {
    BuildPicker<WeaponPickerList, EquipmentDetailPanel>(s, "Weapons", false, BuildEquipmentCard);
  });
  Register(runtime, directory.armorPickerScene, [](Scene& s) {
    BuildPicker<ArmorPickerList, EquipmentDetailPanel>(s, "Armor", false, BuildEquipmentCard);
  });
  Register(runtime, directory.allyPickerScene, [](Scene& s) {
    BuildPicker<AllyPickerList, CharacterDetailPanel>(s, "Allies", false, BuildCharacterCard);
  });
}

}  // namespace Vardune::Inventory::UI
