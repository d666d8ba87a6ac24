/*
 * Builds the menu's object tree in code and connects its components. BuildScene lays out the
 * backdrop, the panels and the dialog, keeping the controls in locals; once they all exist it adds
 * the three menu components and fills their fields, since those refer to one another across
 * panels. Portraits and save rows are not built there but stored as prefab functions for the menus
 * to run. Anchors are shares of the parent from 0 to 1, with y rising upwards, while sizes are in
 * canvas units.
 */
#include "screens/menu/main_menu_scene.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/shape_switch.h"
#include "engine/ui/text.h"
#include "screens/framework/scene_building.h"
#include "screens/menu/main_menu.h"
#include "screens/widgets/authored_image.h"

namespace Vardune::MainMenu {

namespace {

using namespace Engine;
using namespace Engine::UI;
using namespace Vardune::UI::Building;

constexpr Color BACKGROUND_COLOR = Palette::BACKGROUND;
constexpr Color FIELD_COLOR = Palette::FIELD;
constexpr Color TEXT_COLOR = Palette::TEXT;
constexpr Color HINT_COLOR = Palette::HINT;
constexpr Color HIGHLIGHT_COLOR = Palette::HIGHLIGHT;
constexpr Color DIM_COLOR = Palette::DIM;
// Lifts the dialog's own canvas above the menu's, which is left at its default order.
constexpr int DIALOG_SORT_ORDER = 10;

// Makes a button for use inside a layout group: Sized supplies the LayoutElement that asks for 320
// x 64, and BuildDialog later fetches that same element to narrow its two buttons.
Button& MakeButton(SceneObject& parent, std::string name, std::string text) {
  SceneObject& o = parent.CreateChild(std::move(name));
  Framed(o.AddComponent<Image>(), Frames::BUTTON);
  Sized(o, 320, 64);
  Label(Stretched(o, "Label"), std::move(text), 28);
  return o.AddComponent<Button>();
}

// Like MakeButton, but placed by anchors instead of a layout, and with a TapReceiver in place of
// Button. min and max are the lower-left and upper-right corners as shares of the parent.
Vardune::UI::TapReceiver& MakeTapButton(SceneObject& parent, std::string name, std::string text, Vector2 min,
                                        Vector2 max) {
  SceneObject& o = Anchored(parent, std::move(name), min, max);
  Framed(o.AddComponent<Image>(), Frames::BUTTON);
  Label(Stretched(o, "Label"), std::move(text), 26);
  return o.AddComponent<Vardune::UI::TapReceiver>();
}

// The panels' back button in the top-left corner, a button's size in any window shape (at
// 1280 x 720 the shares it was drawn with).
Vardune::UI::TapReceiver& BackButton(SceneObject& parent) {
  // Both anchors on one corner leave no stretch, so sizeDelta below is the full size and the
  // position is measured from that corner.
  auto& tap = MakeTapButton(parent, "Back", "Back", {0, 1}, {0, 1});
  RectTransform& t = tap.Object().Transform();
  t.pivot = {0, 1};
  // At 1280 x 720 this is 2% in from the left and 3% down; the size below is 12% of the width
  // (153.6) and 10% of the height (72).
  t.anchoredPosition = {25.6f, -21.6f};
  t.sizeDelta = {153.6f, 72};
  return tap;
}

// Stacks children at their own sizes: with forced expansion on, leftover space would be shared out
// and pull them apart. The group is returned so that a caller can change a setting, as the save
// row does with its alignment.
VerticalLayoutGroup& Column(SceneObject& o, float spacing) {
  auto& column = o.AddComponent<VerticalLayoutGroup>();
  column.spacing = spacing;
  column.childAlignment = TextAnchor::MIDDLE_CENTER;
  column.childForceExpandWidth = false;
  column.childForceExpandHeight = false;
  return column;
}

// A panel the size of the screen that fades and slides as one.
SceneObject& Panel(SceneObject& root, std::string name, PanelFader*& fader, float alphaOnAwake) {
  SceneObject& panel = Stretched(root, std::move(name));
  auto& group = panel.AddComponent<PanelGroup>();
  // A panel that starts hidden must not catch the taps meant for the one under it.
  group.SetInteractable(alphaOnAwake > 0);
  group.SetBlocksTaps(alphaOnAwake > 0);
  // The fader goes back through the reference parameter, because the return value is already the
  // panel; BuildScene needs it later for the menu's _fader.
  fader = &panel.AddComponent<PanelFader>();
  fader->_alphaOnAwake = alphaOnAwake;
  return panel;
}

// The function inside runs for each portrait made, so its locals are new each time; the pointers
// stored at the end stay good because they refer to components on the new object.
Prefab PortraitButtonTemplate() {
  return Prefab{"Portrait", [](SceneObject& o) {
                  auto& plain = Framed(o.AddComponent<Image>(), Frames::SLOT);
                  SceneObject& frame = Stretched(o, "Highlight");
                  // The chosen portrait is ringed in Lantern.
                  auto& highlighted = Framed(frame.AddComponent<Image>(), Frames::PORTRAIT, HIGHLIGHT_COLOR);
                  // Neither the ring nor the picture may take taps, or they would cover the
                  // receiver on the root object.
                  highlighted.raycastTarget = false;
                  SceneObject& picture = Anchored(o, "Picture", {0.08f, 0.08f}, {0.92f, 0.92f});
                  auto& image = picture.AddComponent<Image>();
                  image.preserveAspect = true;
                  image.raycastTarget = false;
                  auto& loader = picture.AddComponent<Vardune::UI::AsyncImageLoader>();
                  loader._image = &image;
                  auto& tap = o.AddComponent<Vardune::UI::TapReceiver>();
                  auto& button = o.AddComponent<PortraitButton>();
                  button._unhighlightedFrame = &plain;
                  button._highlightedFrame = &highlighted;
                  button._button = &tap;
                  button._image = &loader;
                }};
}

Prefab LoadGameButtonTemplate(const Engine::AssetReference& defaultPlayerImage) {
  // Captured by value, since the prefab is kept and run after this call's argument may be gone.
  return Prefab{"SaveRow", [defaultPlayerImage](SceneObject& o) {
                  Framed(o.AddComponent<Image>(), Frames::PANEL);
                  auto& e = o.AddComponent<LayoutElement>();
                  // Minimum and preferred height are both 96, so a long list scrolls instead of
                  // squeezing its rows.
                  e.minHeight = e.preferredHeight = 96;
                  e.flexibleWidth = 1;
                  auto& row = o.AddComponent<HorizontalLayoutGroup>();
                  row.padding = {12, 12, 8, 8};
                  row.spacing = 14;
                  row.childAlignment = TextAnchor::MIDDLE_LEFT;
                  row.childForceExpandWidth = false;
                  row.childForceExpandHeight = false;
                  auto& rowTap = o.AddComponent<Vardune::UI::TapReceiver>();

                  SceneObject& tickBox = o.CreateChild("DeleteToggle");
                  Framed(tickBox.AddComponent<Image>(), Frames::SLOT);
                  Sized(tickBox, 44, 44);
                  auto& tickTap = tickBox.AddComponent<Vardune::UI::TapReceiver>();
                  SceneObject& tickMark = Anchored(tickBox, "Tick", {0.2f, 0.2f}, {0.8f, 0.8f});
                  auto& tick = tickMark.AddComponent<Image>();
                  tick.SetColor(HIGHLIGHT_COLOR);
                  tick.raycastTarget = false;

                  auto picture = [](SceneObject& parent, std::string name) -> Vardune::UI::AsyncImageLoader& {
                    SceneObject& p = parent.CreateChild(std::move(name));
                    Sized(p, 72, 72);
                    auto& image = p.AddComponent<Image>();
                    image.preserveAspect = true;
                    image.raycastTarget = false;
                    auto& loader = p.AddComponent<Vardune::UI::AsyncImageLoader>();
                    loader._image = &image;
                    return loader;
                  };
                  auto& player = picture(o, "PlayerImage");
                  // No white square while nothing has loaded.
                  player._nullRefBehavior = Vardune::UI::AsyncImageLoader::NullReferenceBehavior::DISABLE_IMAGE;

                  SceneObject& details = o.CreateChild("Details");
                  // Column centres its children, so the alignment is set again to keep the text
                  // lines at the left.
                  Column(details, 2).childAlignment = TextAnchor::MIDDLE_LEFT;
                  auto& de = details.AddComponent<LayoutElement>();
                  // The details take the width left over, which pushes the figures and the ally
                  // picture to the right edge.
                  de.flexibleWidth = 1;
                  auto line = [](SceneObject& parent, std::string name, float size) -> Text& {
                    SceneObject& l = parent.CreateChild(std::move(name));
                    Text& t = Label(l, "", size);
                    t.SetAlignment(HorizontalAlignment::LEFT, VerticalAlignment::MIDDLE);
                    return t;
                  };
                  Text& name = line(details, "PlayerName", 26);
                  Text& location = line(details, "Location", 20);
                  Text& stamp = line(details, "TimeStamp", 18);
                  auto stat = [](SceneObject& parent, std::string objectName) -> Text& {
                    SceneObject& s = parent.CreateChild(std::move(objectName));
                    Sized(s, 56, 72).minWidth = 40;  // squeezed first in a narrow window
                    return Label(s, "", 22);
                  };
                  Text& might = stat(o, "Might");
                  Text& arcane = stat(o, "Arcane");
                  Text& ruse = stat(o, "Ruse");
                  // An outer slot and an inner picture: LoadGameButton gets both, so it can hide
                  // the whole slot or only change the picture.
                  SceneObject& allyRoot = o.CreateChild("Ally");
                  Sized(allyRoot, 72, 72);
                  auto& ally = picture(allyRoot, "AllyImage");

                  // Only on a damaged row whose save has a backup that reads.
                  SceneObject& restore = o.CreateChild("RestoreBackup");
                  Framed(restore.AddComponent<Image>(), Frames::BUTTON);
                  Sized(restore, 200, 56);
                  Label(Stretched(restore, "Label"), "Restore backup", 22);
                  auto& restoreTap = restore.AddComponent<Vardune::UI::TapReceiver>();
                  // Hidden from the start, so a row shows no restore button unless LoadGameButton
                  // activates it through _restoreRoot.
                  restore.SetActive(false);

                  auto& button = o.AddComponent<LoadGameButton>();
                  button._playerNameText = &name;
                  button._locationText = &location;
                  button._timestampText = &stamp;
                  button._mightText = &might;
                  button._arcaneText = &arcane;
                  button._ruseText = &ruse;
                  button._allyRoot = &allyRoot;
                  button._allyImage = &ally;
                  button._playerImage = &player;
                  button._defaultPlayerImage = defaultPlayerImage;
                  button._deleteToggleButton = &tickTap;
                  button._deleteToggleCheckImage = &tick;
                  button._button = &rowTap;
                  button._restoreRoot = &restore;
                  button._restoreButton = &restoreTap;
                }};
}

// Builds the box on a canvas of its own. The background fills the screen behind it and has a
// receiver, so taps beside the box end up at the dialog and not at the panel below.
DeleteConfirmationDialog& BuildDialog(SceneObject& root) {
  SceneObject& o = Stretched(root, "DeleteConfirmation");
  auto& canvas = o.AddComponent<Canvas>();
  canvas.SetSortOrder(DIALOG_SORT_ORDER);
  auto& group = o.AddComponent<PanelGroup>();
  SceneObject& bg = Stretched(o, "Background");
  bg.AddComponent<Image>().SetColor(DIM_COLOR);
  auto& bgTap = bg.AddComponent<Vardune::UI::TapReceiver>();

  // A dialog's shape in any window (at 1280 x 720 the share of the screen it was drawn with).
  SceneObject& box = o.CreateChild("Box");
  // 40% of 1280 by 30% of 720, held as a fixed size.
  box.Transform().sizeDelta = {512, 216};
  Framed(box.AddComponent<Image>(), Frames::PANEL);
  Label(Anchored(box, "Question", {0.05f, 0.5f}, {0.95f, 0.95f}), "Delete the selected saves?", 28);
  SceneObject& buttons = Anchored(box, "Buttons", {0.05f, 0.08f}, {0.95f, 0.45f});
  auto& row = buttons.AddComponent<HorizontalLayoutGroup>();
  row.spacing = 20;
  row.childAlignment = TextAnchor::MIDDLE_CENTER;
  row.childForceExpandWidth = false;
  row.childForceExpandHeight = false;
  Button& del = MakeButton(buttons, "Delete", "Delete");
  Button& cancel = MakeButton(buttons, "Cancel", "Cancel");
  // MakeButton's 320 is too wide here: the row spans 90% of 512, about 461 units, and two buttons
  // with the gap of 20 would need 660. At 200 each they need 420.
  for (Button* b : {&del, &cancel}) {
    auto* e = b->Object().GetComponent<LayoutElement>();
    e->minWidth = e->preferredWidth = 200;
  }

  auto& dialog = o.AddComponent<DeleteConfirmationDialog>();
  dialog._bgTapReceiver = &bgTap;
  dialog._deleteButton = &del;
  dialog._cancelButton = &cancel;
  dialog._canvas = &canvas;
  dialog._panelGroup = &group;
  dialog._shakeTrans = &box;
  dialog._shakeStrength = 12;  // in canvas units
  return dialog;
}

void BuildScene(Scene& scene, const MainMenuValues& values) {
  SceneObject& root = scene.CreateRoot("Canvas");
  root.AddComponent<Canvas>();
  root.AddComponent<CanvasScaler>();
  SceneObject& backdropObject = Stretched(root, "Backdrop");
  auto& backdrop = backdropObject.AddComponent<Image>();
  backdrop.SetColor(BACKGROUND_COLOR);
  backdrop.raycastTarget = false;
  // The picture covers the screen at any shape, cropped rather than squeezed.
  SceneObject& artObject = Stretched(backdropObject, "Art");
  auto& art = artObject.AddComponent<Image>();
  art.raycastTarget = false;
  art.cover = true;
  auto& artLoader = artObject.AddComponent<Vardune::UI::AsyncImageLoader>();
  artLoader._image = &art;
  auto& titleArt = artObject.AddComponent<Vardune::UI::AuthoredImage>();
  titleArt._picture = values._titleArt;
  titleArt._loader = &artLoader;

  // Title panel.
  PanelFader* titleFader = nullptr;
  // The only panel that starts at alpha 1 and so takes taps; the two others start at 0, and Panel
  // leaves them inert until they are shown.
  SceneObject& title = Panel(root, "Title", titleFader, 1);
  Label(Anchored(title, "Name", {0, 0.7f}, {1, 0.9f}), "Vardune", 72);
  SceneObject& titleButtons = Anchored(title, "Buttons", {0.3f, 0.15f}, {0.7f, 0.65f});
  // Three buttons of 64 with two gaps of 20 need 232 units; the area is half the screen's height,
  // 360 at 720.
  Column(titleButtons, 20);
  Button& continueButton = MakeButton(titleButtons, "Continue", "Continue");
  Button& newGameButton = MakeButton(titleButtons, "NewGame", "New game");
  Button& loadButton = MakeButton(titleButtons, "Load", "Load");
  auto& cont = continueButton.Object().AddComponent<ContinueButton>();
  cont._button = &continueButton;
  // Finds the label MakeButton put under the button, the one Text in that subtree.
  cont._label = continueButton.Object().GetComponentInChildren<Text>();

  // New-game panel.
  PanelFader* newFader = nullptr;
  SceneObject& newGame = Panel(root, "NewGame", newFader, 0);
  Label(Anchored(newGame, "Heading", {0, 0.82f}, {1, 0.95f}), "New game", 48);
  auto& newBack = BackButton(newGame);
  SceneObject& fieldObject = Anchored(newGame, "Name", {0.3f, 0.68f}, {0.7f, 0.78f});
  fieldObject.AddComponent<Image>().SetColor(FIELD_COLOR);
  auto& field = fieldObject.AddComponent<InputField>();
  field.textComponent = &Label(Anchored(fieldObject, "Text", {0.03f, 0}, {0.97f, 1}), "", 30);
  field.placeholder = &Label(Anchored(fieldObject, "Placeholder", {0.03f, 0}, {0.97f, 1}),
                             values._namePlaceholder.empty() ? "Your name" : values._namePlaceholder, 30, HINT_COLOR);
  field.characterLimit = 24;
  SceneObject& grid = Anchored(newGame, "Portraits", {0.15f, 0.22f}, {0.85f, 0.64f});
  auto& gridLayout = grid.AddComponent<GridLayoutGroup>();
  // At 1280 wide the grid is 896 units across, room for six cells and their gaps (800) but not
  // seven (936). In height, 302.4 units at 720 take two rows (256).
  gridLayout.cellSize = {120, 120};
  gridLayout.spacing = {16, 16};
  gridLayout.childAlignment = TextAnchor::MIDDLE_CENTER;
  // Narrower when upright, so the portraits stand in even rows (two by two) rather than 3 and 1.
  auto& gridShape = grid.AddComponent<ShapeSwitch>();
  // Repeats the anchors the grid was created with, so the two must be changed together if the wide
  // layout moves.
  gridShape.wide = RectPlacement{{0.15f, 0.22f}, {0.85f, 0.64f}};
  // Half the parent's width: on a canvas 720 units wide that is 360, which holds two cells (256)
  // but not three (392).
  gridShape.upright = RectPlacement{{0.25f, 0.22f}, {0.75f, 0.64f}};
  SceneObject& readyRow = Anchored(newGame, "ReadyRow", {0.3f, 0.05f}, {0.7f, 0.18f});
  Column(readyRow, 0);
  Button& ready = MakeButton(readyRow, "Ready", "Ready");

  // Load panel.
  PanelFader* loadFader = nullptr;
  SceneObject& load = Panel(root, "Load", loadFader, 0);
  Label(Anchored(load, "Heading", {0, 0.87f}, {1, 0.97f}), "Load game", 48);
  auto& loadBack = BackButton(load);
  SceneObject& listBack = Anchored(load, "List", {0.1f, 0.15f}, {0.9f, 0.85f});
  // An upright window gives the rows nearly all its width.
  auto& listShape = listBack.AddComponent<ShapeSwitch>();
  listShape.wide = RectPlacement{{0.1f, 0.15f}, {0.9f, 0.85f}};
  listShape.upright = RectPlacement{{0.03f, 0.15f}, {0.97f, 0.85f}};
  Framed(listBack.AddComponent<Image>(), Frames::PANEL);
  // Rows go into the scroll's content, not into the framed box around it; LoadGameMenu receives
  // this object as its parent for new rows.
  SceneObject& content = MakeVerticalScroll(listBack, "Rows").content;
  auto& rows = content.AddComponent<VerticalLayoutGroup>();
  rows.padding = {12, 12, 12, 12};
  rows.spacing = 10;
  rows.childForceExpandHeight = false;
  SceneObject& deleteRow = Anchored(load, "DeleteRow", {0.3f, 0.02f}, {0.7f, 0.13f});
  Column(deleteRow, 0);
  Button& deleteButton = MakeButton(deleteRow, "Delete", "Delete");

  DeleteConfirmationDialog& dialog = BuildDialog(root);

  // Added only now, when the objects they refer to exist. Each sits on its own panel's root, next
  // to the fader it is given.
  auto& main = title.AddComponent<MainMenuController>();
  auto& newMenu = newGame.AddComponent<NewGameMenu>();
  auto& loadMenu = load.AddComponent<LoadGameMenu>();
  main._newGameButton = &newGameButton;
  main._loadGameButton = &loadButton;
  main._fader = titleFader;
  main._continueButton = &cont;
  main._music = values._music;
  main._loadMenu = &loadMenu;
  main._newGameMenu = &newMenu;

  newMenu._fader = newFader;
  newMenu._mainMenu = &main;
  newMenu._backButton = &newBack;
  newMenu._nameField = &field;
  newMenu._portraitGridParent = &grid;
  newMenu._portraitButtonTemplate = PortraitButtonTemplate();
  newMenu._readyButton = &ready;
  newMenu._atlassedPortraitOptions = values._atlassedPortraitOptions;

  loadMenu._fader = loadFader;
  loadMenu._contentParent = &content;
  loadMenu._buttonTemplate = LoadGameButtonTemplate(values._defaultPlayerImage);
  loadMenu._backButton = &loadBack;
  loadMenu._mainMenu = &main;
  loadMenu._deleteButton = &deleteButton;
  loadMenu._deleteConfirmation = &dialog;
}

}  // namespace

// The builder keeps its own copy of values, because the scene can be loaded long after this call
// returns, and more than once.
void RegisterMainMenuScene(Engine::Runtime& runtime, const std::string& sceneName, MainMenuValues values) {
  runtime.Scenes().Register(sceneName, [values](Engine::Scene& scene) { BuildScene(scene, values); });
}

}  // namespace Vardune::MainMenu
