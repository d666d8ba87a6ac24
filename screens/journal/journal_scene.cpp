/*
 * Builds the journal overlay from code and registers it with the runtime, which runs BuildScene
 * for a load. BuildScene lays out the menu bar, a column of tabs and a page area, then hands the
 * finished parts to JournalDisplay and the screen components on the root. The template functions
 * return prefabs whose callbacks fill in an empty object, so rows, tabs and lists can be made
 * later in any number. BuildList is shared by the quest log and the category lists. Parts are
 * linked by storing the addresses of components, so these must stay in place while the scene
 * lives.
 */
#include "screens/journal/journal_scene.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "screens/framework/scene_building.h"
#include "screens/framework/screen_root.h"
#include "screens/framework/screen_transition_handlers.h"
#include "screens/framework/tap_receiver.h"
#include "screens/hud/hud_builders.h"
#include "screens/journal/journal_display.h"

namespace Vardune::Journal::UI {

namespace {

using namespace Engine;
using namespace Engine::UI;
using namespace Vardune::UI::Building;
using Vardune::UI::TapReceiver;

constexpr Color TAB_COLOR{0.72f, 0.72f, 0.78f, 1};  // tints of the frames
constexpr Color DETAIL_COLOR{0.80f, 0.80f, 0.86f, 1};
// Shared by the quest tab and the category tabs, which keeps the column even.
constexpr float TAB_HEIGHT = 64;
constexpr float ROW_HEIGHT = 56;

// Makes the label empty, since its text comes later from the row, detail or task view. With
// wrapping on, the height of the text depends on the width it is given.
Text& LeftLabel(SceneObject& o, float size) {
  Text& text = Label(o, "", size);
  text.SetAlignment(HorizontalAlignment::LEFT, VerticalAlignment::MIDDLE);
  text.SetWrap(true);
  return text;
}

// Stacks children at their own heights. Without childForceExpandHeight off, spare height would be
// shared out among them and short lists would stretch.
VerticalLayoutGroup& Column(SceneObject& o, float spacing, Padding padding = {}) {
  auto& column = o.AddComponent<VerticalLayoutGroup>();
  column.spacing = spacing;
  column.padding = padding;
  column.childForceExpandHeight = false;
  return column;
}

Prefab CategoryTabTemplate() {
  return Prefab{"CategoryTab", [](SceneObject& o) {
                  Image& bg = Framed(o.AddComponent<Image>(), Frames::BUTTON, TAB_COLOR);
                  // No fixed width, only a flexible one, so the tab takes whatever width the
                  // column has.
                  Sized(o, 0, TAB_HEIGHT).flexibleWidth = 1;
                  SceneObject& title = o.CreateChild("Title");
                  title.Transform().Stretch();
                  Text& text = Label(title, "", 26);
                  // Added before the tab component, so the receiver is already on the object when
                  // that component arrives.
                  o.AddComponent<TapReceiver>();
                  auto& tab = o.AddComponent<JournalCategoryButton>();
                  tab._text = &text;
                  tab._bgImage = &bg;
                  tab._normalColor = TAB_COLOR;
                  // White leaves the frame's own colors untinted, so the selected tab looks
                  // brighter than the others.
                  tab._selectedColor = Color::White();
                  tab._deactivatedColor = {0.35f, 0.35f, 0.35f, 1};
                }};
}

Prefab RowTemplate() {
  return Prefab{"Row", [](SceneObject& o) {
                  Framed(o.AddComponent<Image>(), Frames::PANEL);
                  Sized(o, 0, ROW_HEIGHT).flexibleWidth = 1;
                  SceneObject& title = o.CreateChild("Title");
                  RectTransform& t = title.Transform();
                  t.Stretch();
                  // Moves only the left edge in: in a row 400 wide the title runs from 16 to 400.
                  t.SetOffsetMin({16, 0});
                  Text& text = LeftLabel(title, 26);
                  auto& row = o.AddComponent<Vardune::UI::ExpandableListElementView>();
                  row._elementTitleText = &text;
                }};
}

// A scrolling column of rows with the one detail panel that opens under a row. Returns the
// panel's body, where the details go.
template <class TList, class TDetail>
SceneObject& BuildList(SceneObject& o, TList*& listOut, TDetail*& detailOut) {
  o.Transform().Stretch();
  Framed(o.AddComponent<Image>(), Frames::PANEL);
  SceneObject& rows = MakeVerticalScroll(o, "Rows").content;
  Column(rows, 6, {12, 12, 12, 12});

  // The panel is a child of the same column as the rows, so opening it pushes the rows below it
  // down and does not cover them.
  SceneObject& panel = rows.CreateChild("Detail");
  Framed(panel.AddComponent<Image>(), Frames::PANEL, DETAIL_COLOR);
  auto& size = panel.AddComponent<LayoutElement>();
  // Both heights start at zero, which is the closed state. A minimum left above zero would keep a
  // gap in the list.
  size.minHeight = size.preferredHeight = 0;
  // The body keeps its full height while the panel is shorter, so the mask has to cut off what
  // hangs out below.
  panel.AddComponent<RectMask>();
  SceneObject& body = panel.CreateChild("Body");
  RectTransform& b = body.Transform();
  // Anchored along the panel's top edge with its pivot there too, so the body spans the full width
  // and grows downward. Its position does not depend on how far the panel is open.
  b.anchorMin = {0, 1};
  b.anchorMax = {1, 1};
  b.pivot = {0.5f, 1};
  b.sizeDelta = {0, 0};
  auto& bodyColumn = Column(body, 8, {20, 20, 12, 12});
  // Sizes the body from its own column and not from the panel, so the height of the content can be
  // measured even while the panel is at zero.
  body.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PREFERRED_SIZE;

  auto& detail = panel.AddComponent<TDetail>();
  // The detail view gets two separate things: the panel's element, whose height decides how much
  // is visible, and the body's column, which knows how much room the content needs.
  detail._layoutElement = &size;
  detail._layoutSource = &bodyColumn;
  auto& list = o.AddComponent<TList>();
  list._elementViewTemplate = RowTemplate();
  list._detailView = &detail;
  list._elementParent = &rows;
  // The closed panel stays in the layout at no height, so it has its column's width (which its
  // wrapped text is measured at) before it first opens.
  listOut = &list;
  // Handed back so the caller can set the fields that belong to its own detail type; BuildList
  // sets just the ones both types share.
  detailOut = &detail;
  return body;
}

// One expandable list for a category. The body's children are stacked in the order they are
// created: picture, text, then button.
Prefab JournalListTemplate() {
  return Prefab{"JournalList", [](SceneObject& o) {
                  ExpandableJournalList* list = nullptr;
                  JournalEntryDetailDisplay* detail = nullptr;
                  SceneObject& body = BuildList(o, list, detail);
                  SceneObject& picture = body.CreateChild("Image");
                  Sized(picture, 0, 220).flexibleWidth = 1;
                  Image& image = picture.AddComponent<Image>();
                  // Fits the picture inside the slot without distortion. In a slot 600 by 220, an
                  // 800 by 400 picture is scaled by 0.55, the smaller of 0.75 and 0.55, and is
                  // drawn at 440 by 220.
                  image.preserveAspect = true;
                  image.raycastTarget = false;
                  auto& loader = picture.AddComponent<Vardune::UI::AsyncImageLoader>();
                  loader._image = &image;
                  // Starts inactive, so an empty picture frame is not shown before the detail view
                  // has something to put in it.
                  picture.SetActive(false);
                  Text& text = LeftLabel(body.CreateChild("Body"), 22);
                  SceneObject& button = body.CreateChild("TutorialButton");
                  Framed(button.AddComponent<Image>(), Frames::BUTTON);
                  Sized(button, 320, 56);
                  SceneObject& caption = button.CreateChild("Label");
                  caption.Transform().Stretch();
                  Label(caption, "Show me", 24);
                  auto& tap = button.AddComponent<TapReceiver>();
                  button.SetActive(false);
                  detail->_imageRectObject = &picture;
                  detail->_image = &loader;
                  detail->_bodyText = &text;
                  detail->_tutorialButton = &tap;
                  detail->_tutorialButtonObject = &button;
                }};
}

// One task line: a checkbox on the left and wrapped text in the remaining width. The box is
// display only, so neither of its images takes taps.
Prefab TaskRowTemplate() {
  return Prefab{"Task", [](SceneObject& o) {
                  auto& row = o.AddComponent<HorizontalLayoutGroup>();
                  row.spacing = 12;
                  // Forced expansion would widen the box along with the text; without it the box
                  // stays 28 wide.
                  row.childForceExpandWidth = false;
                  row.childForceExpandHeight = false;
                  SceneObject& box = o.CreateChild("Toggle");
                  Sized(box, 28, 28);
                  Image& boxImage = Framed(box.AddComponent<Image>(), Frames::SLOT);
                  boxImage.raycastTarget = false;
                  SceneObject& tick = box.CreateChild("Tick");
                  RectTransform& t = tick.Transform();
                  t.Stretch();
                  // Insets the tick by 5 on each side, which leaves 18 by 18 inside the 28 by 28
                  // box.
                  t.SetOffsetMin({5, 5});
                  t.SetOffsetMax({-5, -5});
                  Image& tickImage = tick.AddComponent<Image>();
                  tickImage.SetColor(Palette::HIGHLIGHT);
                  tickImage.raycastTarget = false;
                  SceneObject& textObject = o.CreateChild("Text");
                  FillRemainingWidth(textObject);
                  Text& text = LeftLabel(textObject, 22);
                  auto& view = o.AddComponent<QuestTaskView>();
                  view._taskText = &text;
                  view._toggleBackground = &boxImage;
                  view._toggleForeground = &tickImage;
                }};
}

void BuildScene(Scene& scene) {
  SceneObject& root = scene.CreateRoot("Canvas");
  auto& canvas = root.AddComponent<Canvas>();
  root.AddComponent<CanvasScaler>();
  auto& rootGroup = root.AddComponent<PanelGroup>();
  SceneObject& panel = Stretched(root, "Panel");
  panel.AddComponent<Image>().SetColor(Palette::BACKGROUND);

  // Anchors are fractions of the panel, so the bar is its top tenth. The name is the public
  // constant from the header, which lets other code find this object.
  SceneObject& menuBar = Anchored(panel, MENU_BAR_NAME, {0, 0.9f}, {1, 1});
  Vardune::UI::Hud::BuildCloseOverlayButton(menuBar);
  Label(Anchored(panel, "Heading", {0.3f, 0.9f}, {0.7f, 1}), "Journal", 40);

  // Tabs and pages share the width with a gap between them. On a panel 1920 wide the tabs run from
  // 38.4 to 422.4 and the pages from 480 to 1881.6.
  SceneObject& tabs = Anchored(panel, "Tabs", {0.02f, 0.05f}, {0.22f, 0.88f});
  Column(tabs, 10);
  SceneObject& questTabObject = tabs.CreateChild("QuestLog");
  Image& questTabImage = questTabObject.AddComponent<Image>();
  Sized(questTabObject, 0, TAB_HEIGHT).flexibleWidth = 1;
  SceneObject& questTitle = questTabObject.CreateChild("Title");
  questTitle.Transform().Stretch();
  Label(questTitle, "Quests", 26);
  questTabObject.AddComponent<TapReceiver>();
  auto& questTab = questTabObject.AddComponent<QuestLogCategoryButton>();
  questTab._image = &questTabImage;
  questTab._normalColor = TAB_COLOR;
  // This image has no frame, so its color is seen directly and the selected state needs a real
  // color where the category tabs use white.
  questTab._selectedColor = Palette::BUTTON;
  Prefab categoryTab = CategoryTabTemplate();
  SceneObject& firstCategory = tabs.CreateChild("CategoryTab");
  // Runs the prefab's builder on an object already in the scene, so the first tab is made exactly
  // like those later made from the same prefab.
  categoryTab.build(firstCategory);

  SceneObject& pages = Anchored(panel, "Pages", {0.25f, 0.05f}, {0.98f, 0.88f});
  // Has the same name as the quest tab but another parent, so a search by name alone could find
  // either.
  SceneObject& questPanelObject = pages.CreateChild("QuestLog");
  ExpandableQuestsList* questList = nullptr;
  QuestDetailView* questDetail = nullptr;
  SceneObject& questBody = BuildList(questPanelObject, questList, questDetail);
  Text& entries = LeftLabel(questBody.CreateChild("Entries"), 22);
  SceneObject& tasks = questBody.CreateChild("Tasks");
  Column(tasks, 6);
  questDetail->_entriesText = &entries;
  questDetail->_taskViewTemplate = TaskRowTemplate();
  // The rows themselves are made at run time by QuestDetailView, under this object and so below
  // the story text.
  questDetail->_taskViewParent = &tasks;
  auto& questPanel = questPanelObject.AddComponent<QuestsJournalPanel>();
  questPanel._listView = questList;

  auto& display = root.AddComponent<JournalDisplay>();
  display._categoryButtonTemplate = firstCategory.GetComponent<JournalCategoryButton>();
  display._categoryButtonPrefab = categoryTab;
  display._questCategoryButton = &questTab;
  display._journalListTemplate = JournalListTemplate();
  display._questPanel = &questPanel;

  auto& transition = root.AddComponent<Vardune::UI::MenuTransitionController>();
  // The transition gets the panel, which holds everything visible in the scene, while the screen
  // root below gets the canvas and the panel group.
  transition._rootTrans = &panel;
  auto& screen = root.AddComponent<Vardune::UI::ScreenRoot>();
  screen._rootCanvas = &canvas;
  screen._rootPanelGroup = &rootGroup;
  screen._transitionHandler = &transition;

  // Captures nothing, so it can run after BuildScene has returned without touching its locals.
  scene.AddInstaller([](DiContainer& container) { Vardune::UI::InteractionContextInstaller::InstallBindings(container); });
}

}  // namespace

void RegisterJournalScene(Engine::Runtime& runtime, const std::string& sceneName) {
  runtime.Scenes().Register(sceneName, [](Engine::Scene& scene) { BuildScene(scene); });
}

}  // namespace Vardune::Journal::UI
