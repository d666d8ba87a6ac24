/*
 * Checks widgets that adapt their layout to the screen or to other rectangles: safe-area fitters,
 * helpers that scale sizes, spacing and fonts, a fitter that reserves its child's size, and scroll
 * arrows. The fixture fixes a 1000x500 pixel screen with cut-offs at both sides and an area 2000
 * units wide, and the expected safe-area numbers follow from those sizes. Tests fill in the
 * widgets' fields right after creating them and then run frames or call the update methods
 * directly, so the fields are in place before they are first used.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "screens/widgets/layout_adapters.h"
#include "screens/widgets/safe_area_fitters.h"
#include "screens/widgets/scroll_arrows.h"
#include "screens_fixture.h"

using namespace ScreensTest;
using Copperloom::Utilities::UI::ChildSizeFitter;
using Vardune::UI::ConstantElementSize;
using Vardune::UI::ConstantLayoutSpacing;
using Vardune::UI::ConstantTextSize;
using Vardune::UI::FitCanvasToSafeArea;
using Vardune::UI::MenuBarFitter;
using Vardune::UI::ScrollArrows;
using Vardune::UI::VerticalTextFitter;

class WidgetsLayoutTest : public ScreensFixture {
 protected:
  Scene& scene = runtime.Scenes().CreateScene("Layout");
  SceneObject& root = scene.CreateRoot("Canvas");
  Canvas& canvas = root.AddComponent<Canvas>();
  // Twice the screen's width in canvas units: a safe-area inset of 1 pixel is 2 units.
  SceneObject& area = Place(root.CreateChild("Area"), 0, 0, 2000, 1000);

  void SetUp() override {
    ui.GetScreen().SetSize(1000, 500);
    // 40 pixels cut off at the left, 60 at the right.
    ui.GetScreen().SetSafeArea(Rect{40, 0, 900, 500});
    ui.LayoutNow();
  }
  // Fills the area completely, so the offsets a fitter writes can be read as insets from the
  // area's edges.
  SceneObject& Stretched(const std::string& name) {
    SceneObject& o = area.CreateChild(name);
    o.Transform().Stretch();
    return o;
  }
};

TEST_F(WidgetsLayoutTest, TheCanvasFitsTheSafeAreaByModeAndOrientation) {
  using Mode = FitCanvasToSafeArea::Mode;
  // FIT_ALL anchors to the safe area's centre: x is (40 + 450) / 1000 = 0.49, and half of
  // 1800x1000 units gives offsets of 900 and 500 to either side. The other modes stay stretched
  // and use the insets, the right one as a negative offset. TOP_OF_DEVICE_ONLY insets one side by
  // orientation: left for LANDSCAPE_LEFT, right for LANDSCAPE_RIGHT. In portrait nothing changes
  // here, because the safe area has the full screen height.
  struct Case {
    Mode mode;
    ScreenOrientation orientation;
    Vector2 anchorMin, anchorMax, offsetMin, offsetMax;
  } cases[] = {
      {Mode::FIT_ALL, ScreenOrientation::LANDSCAPE_LEFT, {0.49f, 0.5f}, {0.49f, 0.5f}, {-900, -500}, {900, 500}},
      {Mode::HORIZONTAL, ScreenOrientation::LANDSCAPE_LEFT, {0, 0}, {1, 1}, {80, 0}, {-120, 0}},
      {Mode::HORIZONTAL, ScreenOrientation::PORTRAIT, {0, 0}, {1, 1}, {80, 0}, {-120, 0}},
      {Mode::TOP_OF_DEVICE_ONLY, ScreenOrientation::LANDSCAPE_RIGHT, {0, 0}, {1, 1}, {0, 0}, {-120, 0}},
      {Mode::TOP_OF_DEVICE_ONLY, ScreenOrientation::LANDSCAPE_LEFT, {0, 0}, {1, 1}, {80, 0}, {0, 0}},
      {Mode::TOP_OF_DEVICE_ONLY, ScreenOrientation::PORTRAIT, {0, 0}, {1, 1}, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    ui.GetScreen().SetOrientation(c.orientation);
    SceneObject& o = Stretched("Fitted");
    o.Transform().SetOffsetMin({7, 7});  // stale offsets the fit must replace
    auto& fit = scene.Container().InstantiateComponent<FitCanvasToSafeArea>(o);
    fit._mode = c.mode;
    int updates = 0;
    // The callback refers to this iteration's counter, so the fitted object must not outlive the
    // iteration; it is destroyed at the end of the loop body.
    fit.FitUpdated = [&] { ++updates; };
    Frame();
    const RectTransform& t = o.Transform();
    SCOPED_TRACE(static_cast<int>(c.mode) * 10 + static_cast<int>(c.orientation));
    EXPECT_EQ(t.anchorMin, c.anchorMin);
    EXPECT_EQ(t.anchorMax, c.anchorMax);
    EXPECT_EQ(t.OffsetMin(), c.offsetMin);
    EXPECT_EQ(t.OffsetMax(), c.offsetMax);
    EXPECT_EQ(updates, 1);
    runtime.Destroy(o);
  }
}

TEST_F(WidgetsLayoutTest, SafeAreaFittersRefitOnlyWhenTheOrientationChanges) {
  ui.GetScreen().SetOrientation(ScreenOrientation::LANDSCAPE_LEFT);
  SceneObject& o = Stretched("Fitted");
  auto& fit = scene.Container().InstantiateComponent<FitCanvasToSafeArea>(o);
  fit._mode = FitCanvasToSafeArea::Mode::TOP_OF_DEVICE_ONLY;
  int updates = 0;
  fit.FitUpdated = [&] { ++updates; };

  SceneObject& bar = Place(area.CreateChild("Bar"), 0, 900, 2000, 100);
  SceneObject& back = bar.CreateChild("Back");
  back.Transform().Stretch();
  auto& menu = scene.Container().InstantiateComponent<MenuBarFitter>(area);
  menu._menubarRectTrans = &bar;
  menu._backFillTrans = &back;

  Frame(3);
  EXPECT_EQ(updates, 1) << "no refit while the orientation stands";
  EXPECT_EQ(o.Transform().OffsetMin(), Vector2(80, 0));
  EXPECT_EQ(bar.Transform().anchoredPosition, Vector2(0, 0));
  // The background overhangs the bar by 20 units at the bottom, right and top, and by nothing at
  // the left.
  EXPECT_EQ(back.Transform().OffsetMin(), Vector2(0, -20));
  EXPECT_EQ(back.Transform().OffsetMax(), Vector2(20, 20));

  // Turned over: the notch is now at the right.
  ui.GetScreen().SetOrientation(ScreenOrientation::LANDSCAPE_RIGHT);
  // Only the orientation changed; the safe area rectangle is the same. The left inset of 80 goes
  // and the right one of 120 takes its place.
  Frame();
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(o.Transform().OffsetMin(), Vector2(0, 0));
  EXPECT_EQ(o.Transform().OffsetMax(), Vector2(-120, 0));
  EXPECT_EQ(bar.Transform().anchoredPosition, Vector2(-120, 0));
  EXPECT_EQ(back.Transform().OffsetMin(), Vector2(0, -20));
  // The 20 units of overhang plus the 120 the bar moved to the left give 140.
  EXPECT_EQ(back.Transform().OffsetMax(), Vector2(140, 20)) << "the background also fills the inset";
}

TEST_F(WidgetsLayoutTest, ConstantSizeHelpersScaleByTheReferenceRectangleOnce) {
  // Designed at 800x300, shown at 1600x900: x twice, y three times.
  SceneObject& reference = Place(area.CreateChild("Reference"), 0, 0, 1600, 900);
  SceneObject& parent = Place(area.CreateChild("Parent"), 0, 0, 300, 80);
  ui.LayoutNow();

  // minWidth stays unset at -1, which stands for no value and must not be scaled to -2.
  auto& element = parent.CreateChild("Element").AddComponent<LayoutElement>();
  element.preferredWidth = 100;
  element.preferredHeight = 10;
  element.minHeight = 5;
  auto& elementSize = scene.Container().InstantiateComponent<ConstantElementSize>(element.Object());
  elementSize._referenceTrans = &reference;
  elementSize._referenceTransformSize = {800, 300};
  elementSize._layoutElement = &element;

  auto& column = parent.CreateChild("Column").AddComponent<VerticalLayoutGroup>();
  auto& row = parent.CreateChild("Row").AddComponent<HorizontalLayoutGroup>();
  auto& grid = parent.CreateChild("Grid").AddComponent<GridLayoutGroup>();
  for (LayoutGroup* g : {static_cast<LayoutGroup*>(&column), static_cast<LayoutGroup*>(&row),
                         static_cast<LayoutGroup*>(&grid)}) {
    // The grid is not a horizontal or vertical group, so the cast gives null and its spacing is
    // set after the loop.
    if (auto* hv = dynamic_cast<HorizontalOrVerticalLayoutGroup*>(g)) hv->spacing = 4;
    auto& spacing = scene.Container().InstantiateComponent<ConstantLayoutSpacing>(g->Object());
    spacing._referenceTrans = &reference;
    spacing._referenceSize = {800, 300};
    spacing._layoutGroup = g;
  }
  grid.spacing = {4, 4};

  Text* texts[2];
  // The loop index doubles as the enum value: 0 scales the font by width, 20 * 2 = 40, and 1 by
  // height, 20 * 3 = 60.
  for (int axis = 0; axis < 2; ++axis) {
    texts[axis] = &parent.CreateChild("Label").AddComponent<Text>();
    auto& size = scene.Container().InstantiateComponent<ConstantTextSize>(texts[axis]->Object());
    size._referenceRect = &reference;
    size._text = texts[axis];
    size._referenceFontSize = 20;
    size._referenceSize = {800, 300};
    size._axis = static_cast<ConstantTextSize::ReferenceAxis>(axis);
  }

  SceneObject& turned = parent.CreateChild("Turned");
  // Takes the parent's 300x80 with the sides swapped, which gives 80 wide and 300 high.
  scene.Container().InstantiateComponent<VerticalTextFitter>(turned);

  // The second frame is what proves the scaling happens once: a repeat would turn the width of 200
  // into 400.
  Frame(2);
  // Vertical spacing uses the height factor, 4 * 3 = 12, and horizontal spacing the width factor,
  // 4 * 2 = 8. The grid keeps its 4 although a helper is attached to it.
  struct Result {
    const char* what;
    float actual, expected;
  } results[] = {
      {"preferred width", element.preferredWidth, 200},
      {"min width (unset)", element.minWidth, -1},
      {"preferred height", element.preferredHeight, 30},
      {"min height", element.minHeight, 15},
      {"vertical spacing", column.spacing, 12},
      {"horizontal spacing", row.spacing, 8},
      {"grid spacing", grid.spacing.x, 4},
      {"font by width", texts[0]->FontSize(), 40},
      {"font by height", texts[1]->FontSize(), 60},
      {"turned width", turned.Transform().rect.width, 80},
      {"turned height", turned.Transform().rect.height, 300},
  };
  for (const Result& r : results) EXPECT_FLOAT_EQ(r.actual, r.expected) << r.what;
}

TEST_F(WidgetsLayoutTest, AChildSizeFitterReservesTheChildsFittedSize) {
  SceneObject& holder = Place(area.CreateChild("Holder"), 0, 0, 100, 100);
  SceneObject& child = Place(holder.CreateChild("Child"), 0, 0, 30, 40);
  auto& childFitter = child.AddComponent<ContentSizeFitter>();
  childFitter.verticalFit = ContentSizeFitter::FitMode::PREFERRED_SIZE;
  child.AddComponent<LayoutElement>().preferredHeight = 40;  // fitted to 40 high
  ui.LayoutNow();
  auto& fitter = holder.AddComponent<ChildSizeFitter>();
  fitter._minSize = {50, 10};
  fitter._sourceFitter = &childFitter;

  fitter.CalculateLayoutInputVertical();
  // The fitted height of 40 is above the minimum of 10, so it is the one reported.
  EXPECT_FLOAT_EQ(fitter.MinHeight(), 40);
  // This is -1 even though `_minSize` asks for 50: the minimum plays no part in a direction the
  // child does not fit.
  EXPECT_FLOAT_EQ(fitter.MinWidth(), -1) << "the child does not fit its width";
  EXPECT_FLOAT_EQ(fitter.PreferredHeight(), -1);
  EXPECT_EQ(fitter.LayoutPriority(), 0);

  childFitter.SetEnabled(false);
  // The horizontal pass refreshes the height as well, and with the source switched off even the
  // minimum of 10 is ignored.
  fitter.CalculateLayoutInputHorizontal();
  EXPECT_FLOAT_EQ(fitter.MinHeight(), 0) << "a switched-off child reserves nothing";
}

TEST_F(WidgetsLayoutTest, ScrollArrowsPointToHiddenContent) {
  SceneObject& window = Place(area.CreateChild("Window"), 0, 0, 100, 100);
  auto& scroll = window.AddComponent<ScrollView>();
  scroll.horizontal = false;
  scroll.movementType = ScrollView::MovementType::CLAMPED;
  SceneObject& content = Place(window.CreateChild("Content"), 0, 0, 100, 200);
  scroll.SetContent(&content);
  auto& low = area.CreateChild("Low").AddComponent<Image>();
  auto& high = area.CreateChild("High").AddComponent<Image>();
  auto& arrows = scene.Container().InstantiateComponent<ScrollArrows>(area);
  arrows._axis = ScrollArrows::Axis::VERTICAL;
  arrows._scrollArea = &scroll;
  arrows._scrollAreaTransform = &window;
  arrows._contentTransform = &content;
  arrows._lowArrow = &low;
  arrows._highArrow = &high;

  // Position 0 shows the high arrow alone, 1 the low arrow alone and 0.5 both. Content shorter
  // than the window, 99 against 100, shows neither.
  struct Case {
    float contentHeight, position;
    bool low, high;
  } cases[] = {
      {200, 0, false, true}, {200, 0.5f, true, true}, {200, 1, true, false},
      {100, 0, false, true},  // exactly as tall as the window: the position rule still holds
      {99, 0, false, false},
  };
  for (const Case& c : cases) {
    content.Transform().sizeDelta.y = c.contentHeight;
    content.Transform().anchoredPosition = {0, 0};
    // A normalised position only has a meaning relative to the content and window sizes, so the
    // new height must be laid out before it is set.
    ui.LayoutNow();
    scroll.SetVerticalNormalizedPosition(c.position);
    ui.LayoutNow();
    arrows.UpdateArrows();
    EXPECT_EQ(low.Object().ActiveSelf(), c.low) << c.contentHeight << " at " << c.position;
    EXPECT_EQ(high.Object().ActiveSelf(), c.high) << c.contentHeight << " at " << c.position;
  }

  // Once running it follows the scroll view on its own.
  content.Transform().sizeDelta.y = 200;
  // Up to here UpdateArrows was called by hand; from now on frames alone must keep the arrows
  // current, with the content taller than the window again.
  Frame();
  scroll.SetVerticalNormalizedPosition(0);
  Frame(2);
  EXPECT_FALSE(low.Object().ActiveSelf());
  scroll.SetVerticalNormalizedPosition(1);
  Frame(2);
  EXPECT_TRUE(low.Object().ActiveSelf());
  EXPECT_FALSE(high.Object().ActiveSelf());
}
