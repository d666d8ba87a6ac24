/*
 * Checks where the UI layout puts rectangles, by building small object trees under the fixture's
 * canvas, running a layout pass and comparing the bounds with numbers worked out by hand. World
 * coordinates have y going up, while layout group expectations count from the group's top-left
 * corner with y going down, and InGroup converts between the two. Component changes reach the
 * rectangles through ui.LayoutNow or a forced rebuild, so the order is build, lay out, measure.
 * Several tests run a table of cases on one canvas and label the failures by case.
 */
#include <gtest/gtest.h>

#include "engine/ui/layout.h"
#include "engine/ui/shape_switch.h"
#include "engine/ui/text.h"
#include "fixtures_ui/ui_fixture.h"

using namespace UiTest;

namespace {

// Compares within 0.01, since shared-out lengths such as 13.333 do not come out exactly. EXPECT
// carries on after a mismatch, so one run shows which of the four numbers are off, and the label
// tells which case they belong to.
void ExpectRect(Rect actual, Rect expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
  EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
  EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

// A child's rectangle as a layout group sees it: from the group's top-left corner, y down.
Rect InGroup(const SceneObject& group, const SceneObject& child) {
  Rect g = WorldBounds(group), c = WorldBounds(child);
  // Bounds start at the bottom left, so the distance from the top is the difference of the two top
  // edges. A group at y 100 that is 300 high has its top at 400; a child whose top is at 395 gets
  // y 5.
  return {c.x - g.x, g.YMax() - c.YMax(), c.width, c.height};
}

// A negative flexible height claims no share of spare room, so such a child keeps its preferred
// height unless the group forces expansion. The returned reference lets a test change the sizes
// after a first layout.
LayoutElement& Sizes(SceneObject& o, float minH, float prefH, float flexH = -1) {
  auto& e = o.AddComponent<LayoutElement>();
  e.minHeight = minH;
  e.preferredHeight = prefH;
  e.flexibleHeight = flexH;
  return e;
}

}  // namespace

class UiLayoutTest : public UiFixture {};

TEST_F(UiLayoutTest, AnchorsPivotsOffsetsScaleAndRotationPlaceRectangles) {
  // In the top-left case the anchor point is the parent's corner (100, 150) and the position moves
  // the pivot to (110, 145). The pivot is the rectangle's own top-left, so its 30 units of height
  // hang below, giving y 115.
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Vector3 scale;
    float rotation;
    Rect world;
  };
  // The parent spans (100, 50) to (300, 150).
  const Case cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {50, 20}, {1, 1, 1}, 0, {175, 90, 50, 20}},
      {"stretched with insets", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -10}, {1, 1, 1}, 0, {110, 55, 180, 90}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -5}, {40, 30}, {1, 1, 1}, 0, {110, 115, 40, 30}},
      {"right edge, full height", {1, 0}, {1, 1}, {1, .5f}, {-5, 0}, {30, 0}, {1, 1, 1}, 0, {265, 50, 30, 100}},
      {"pivot top-right", {.5f, .5f}, {.5f, .5f}, {1, 1}, {0, 0}, {40, 20}, {1, 1, 1}, 0, {160, 80, 40, 20}},
      {"scaled about pivot", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {10, 10}, {2, 2, 1}, 0, {190, 90, 20, 20}},
      {"quarter turn", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {40, 20}, {1, 1, 1}, 90, {190, 80, 20, 40}},
  };
  SceneObject& parent = Child(canvasObject, "Parent", 100, 50, 200, 100);
  for (const Case& c : cases) {
    SceneObject& o = parent.CreateChild(c.name);
    RectTransform& t = o.Transform();
    t.anchorMin = c.anchorMin;
    t.anchorMax = c.anchorMax;
    t.pivot = c.pivot;
    t.anchoredPosition = c.position;
    // The size is added to the span between the anchors. It is the full size where the anchors
    // meet and an inset where they are apart: stretched over 200 x 100, (-20, -10) leaves 180 x
    // 90.
    t.sizeDelta = c.size;
    t.localScale = c.scale;
    // The angle is in degrees, and the bounds are the upright box round the turned shape: 40 x 20
    // becomes 20 x 40 about the same centre, (200, 100).
    t.localRotation = c.rotation;
  }
  // One pass serves all the cases, as the parent has no layout group to make siblings affect each
  // other. They are looked up by name afterwards, so the case names must stay unique.
  ui.LayoutNow();
  for (const Case& c : cases) ExpectRect(WorldBounds(*parent.Find(c.name)), c.world, c.name);
}

TEST_F(UiLayoutTest, TheScreenIsInjectableAndOverridable) {
  Screen& screen = runtime.ProjectContext().Resolve<Screen>();
  // Compares addresses: the container and the UI must share one Screen, or a size set through one
  // would not reach the other.
  EXPECT_EQ(&screen, &ui.GetScreen());
  screen.SetSize(1080, 1920);
  EXPECT_EQ(screen.Orientation(), ScreenOrientation::PORTRAIT);
  EXPECT_EQ(screen.SafeArea(), (Rect{0, 0, 1080, 1920}));
  // An explicit orientation wins over the one derived from the shape. The size is still an upright
  // 1080 x 1920 when landscape is reported, and setting the safe area afterwards does not undo it.
  screen.SetOrientation(ScreenOrientation::LANDSCAPE_RIGHT);
  screen.SetSafeArea(Rect{0, 0, 1036, 1920});
  EXPECT_EQ(screen.Orientation(), ScreenOrientation::LANDSCAPE_RIGHT);
  EXPECT_FLOAT_EQ(screen.SafeArea().XMax(), 1036);
}

TEST_F(UiLayoutTest, OffsetsAndWorldPositionRoundTrip) {
  SceneObject& parent = Child(canvasObject, "Parent", 100, 50, 200, 100);
  SceneObject& o = parent.CreateChild("O");
  RectTransform& t = o.Transform();
  t.anchorMin = {0, 0};
  t.anchorMax = {1, 1};
  t.pivot = {0.25f, 0.75f};
  // Offsets run from the anchored corners to the rectangle's own: left 100 + 10, bottom 50 + 20,
  // right 300 - 30 and top 150 - 5, hence 160 x 75 at (110, 70). The off-centre pivot must not
  // show in them, and setting the second offset must leave the first as it was.
  t.SetOffsetMin({10, 20});
  t.SetOffsetMax({-30, -5});
  EXPECT_EQ(t.OffsetMin(), Vector2(10, 20));
  EXPECT_EQ(t.OffsetMax(), Vector2(-30, -5));
  ui.LayoutNow();
  ExpectRect(WorldBounds(o), {110, 70, 160, 75}, "offsets");

  // Read back after another pass, so the check also covers that laying out again does not move the
  // object off the world position it was given.
  t.SetPosition({150, 100, 0});
  ui.LayoutNow();
  EXPECT_NEAR(t.Position().x, 150, 0.01f);
  EXPECT_NEAR(t.Position().y, 100, 0.01f);
}

TEST_F(UiLayoutTest, ScalerFollowsWidthHeightOrABlend) {
  struct Case {
    float w, h, match, scale;
    bool turns = false;
  };
  // A match of 0 follows the width and 1 the height. The blend is geometric: 2560 x 720 has ratios
  // 2 and 1, and the square root of their product is 1.41421, where a plain average would give
  // 1.5.
  const Case cases[] = {
      {2560, 1440, 0, 2}, {640, 720, 0, 0.5f}, {640, 720, 1, 1}, {2560, 720, 0.5f, 1.41421f},
      // Turning with the screen, an upright one is matched against 720 x 1280: the same sizes as
      // the landscape layout on a landscape screen of the same short side.
      {720, 1280, 0, 1, true}, {1080, 1920, 0, 1.5f, true}, {640, 720, 0, 0.8889f, true}, {2560, 1440, 0, 2, true},
  };
  auto& scaler = canvasObject.AddComponent<CanvasScaler>();
  scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::MATCH_WIDTH_OR_HEIGHT;
  scaler.SetReferenceResolution({1280, 720});
  for (const Case& c : cases) {
    scaler.matchWidthOrHeight = c.match;
    scaler.turnsWithScreen = c.turns;
    ui.GetScreen().SetSize(static_cast<int>(c.w), static_cast<int>(c.h));
    ui.LayoutNow();
    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
    // The canvas always covers the screen.
    ExpectRect(WorldBounds(canvasObject), {0, 0, c.w, c.h}, "canvas");
  }
}

// Matching the short side: a window squarer than the reference keeps the UI's size and shows
// less of the reference's width, down to the share; beyond it the width decides. Upright
// windows are matched the same way, turned.
TEST_F(UiLayoutTest, ScalerMatchingTheShortSideKeepsSmallWindowsReadable) {
  struct Case {
    float w, h, scale, canvasW, canvasH;
  };
  // At 800 x 600 the short side gives 600 / 720 = 0.83333 and a canvas 960 wide, three quarters of
  // the reference width and just enough. At 640 x 600 the same scale would leave only 768 units,
  // so the width decides: 640 / 960 = 0.66667, and the height grows to 900.
  const Case cases[] = {
      {1280, 720, 1, 1280, 720},     {1920, 1080, 1.5f, 1280, 720}, {800, 600, 0.83333f, 960, 720},
      {2560, 720, 1, 2560, 720},     {640, 600, 0.66667f, 960, 900}, {720, 1280, 1, 720, 1280},
      {600, 800, 0.83333f, 720, 960}, {800, 800, 0.83333f, 960, 960},
  };
  auto& scaler = canvasObject.AddComponent<CanvasScaler>();
  scaler.SetReferenceResolution({1280, 720});
  for (const Case& c : cases) {
    ui.GetScreen().SetSize(static_cast<int>(c.w), static_cast<int>(c.h));
    ui.LayoutNow();
    std::string at = std::to_string(int(c.w)) + "x" + std::to_string(int(c.h));
    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f) << at;
    // This rectangle is in canvas units, screen pixels divided by the scale, whereas the world
    // bounds stay in pixels.
    Rect units = canvasObject.Transform().rect;
    EXPECT_NEAR(units.width, c.canvasW, 0.5f) << at;
    EXPECT_NEAR(units.height, c.canvasH, 0.5f) << at;
  }
}

TEST_F(UiLayoutTest, VerticalGroupSizesAndPlacesChildren) {
  struct Case {
    const char* name;
    float groupHeight;
    Padding padding;
    float spacing;
    bool expandHeight;
    bool controlWidth;
    TextAnchor alignment;
    float mins[3], prefs[3], flex[3];
    Rect expected[3];
  };
  // Forced expansion: 300 less 10 padding and 8 spacing leaves 282, and the 192 above the
  // preferred total of 90 is split evenly, 64 each. Shrinking: 50 is 20 above the minimum total of
  // 30, a third of the 60 between minimum and preferred, so each child gets a third of its own
  // range; the first is 10 + 10 / 3 = 13.333.
  const Case cases[] = {
      {"preferred heights with padding and spacing", 300, {10, 10, 5, 5}, 4, false, true, TextAnchor::UPPER_LEFT,
       {0, 0, 0}, {20, 30, 40}, {-1, -1, -1},
       {{10, 5, 180, 20}, {10, 29, 180, 30}, {10, 63, 180, 40}}},
      {"forced expansion shares the surplus", 300, {10, 10, 5, 5}, 4, true, true, TextAnchor::UPPER_LEFT,
       {0, 0, 0}, {20, 30, 40}, {-1, -1, -1},
       {{10, 5, 180, 84}, {10, 93, 180, 94}, {10, 191, 180, 104}}},
      {"too little room shrinks towards the minimums", 50, {}, 0, false, true, TextAnchor::UPPER_LEFT,
       {10, 10, 10}, {20, 30, 40}, {-1, -1, -1},
       {{0, 0, 200, 13.333f}, {0, 13.333f, 200, 16.667f}, {0, 30, 200, 20}}},
      {"a flexible child takes the surplus", 300, {}, 0, false, true, TextAnchor::UPPER_LEFT,
       {0, 0, 0}, {20, 30, 40}, {0, 1, 0},
       {{0, 0, 200, 20}, {0, 20, 200, 240}, {0, 260, 200, 40}}},
      {"centred block of fixed-width children", 300, {}, 0, false, false, TextAnchor::MIDDLE_CENTER,
       {0, 0, 0}, {20, 30, 40}, {-1, -1, -1},
       {{75, 105, 50, 20}, {75, 125, 50, 30}, {75, 155, 50, 40}}},
  };
  for (const Case& c : cases) {
    SceneObject& group = Child(canvasObject, c.name, 100, 100, 200, c.groupHeight);
    auto& g = group.AddComponent<VerticalLayoutGroup>();
    g.padding = c.padding;
    g.spacing = c.spacing;
    g.childForceExpandHeight = c.expandHeight;
    // With this off the group keeps each child's own width of 50 and only positions it. The
    // centred case then has x (200 - 50) / 2 = 75 and y (300 - 90) / 2 = 105.
    g.childControlWidth = c.controlWidth;
    g.childAlignment = c.alignment;
    for (int i = 0; i < 3; ++i) {
      SceneObject& child = Child(group, "c" + std::to_string(i), 0, 0, 50, 10);
      Sizes(child, c.mins[i], c.prefs[i], c.flex[i]);
    }
    // An inactive child takes no room.
    group.CreateChild("hidden").SetActive(false);
    ui.LayoutNow();
    for (int i = 0; i < 3; ++i)
      ExpectRect(InGroup(group, *group.Find("c" + std::to_string(i))), c.expected[i],
                 std::string(c.name) + " child " + std::to_string(i));
    runtime.Destroy(group);
    // The frame lets the destruction complete, so groups from earlier cases do not pile up on the
    // canvas.
    Frame();
  }
}

TEST_F(UiLayoutTest, HorizontalGroupAlignsAlongTheRow) {
  SceneObject& group = Child(canvasObject, "Row", 0, 0, 300, 100);
  auto& g = group.AddComponent<HorizontalLayoutGroup>();
  g.spacing = 10;
  g.childForceExpandWidth = false;
  g.childForceExpandHeight = false;
  g.childAlignment = TextAnchor::LOWER_RIGHT;
  for (int i = 0; i < 2; ++i) {
    auto& e = Child(group, "c" + std::to_string(i), 0, 0, 0, 0).AddComponent<LayoutElement>();
    e.preferredWidth = 40;
    e.preferredHeight = 30;
  }
  ui.LayoutNow();
  // The block is 40 + 10 + 40 = 90 wide, so aligned right it starts at 300 - 90 = 210. Aligned to
  // the bottom, its top is 100 - 30 = 70 below the row's top.
  ExpectRect(InGroup(group, *group.Find("c0")), {210, 70, 40, 30}, "first");
  ExpectRect(InGroup(group, *group.Find("c1")), {260, 70, 40, 30}, "second");
  EXPECT_FLOAT_EQ(g.PreferredWidth(), 90);
}

TEST_F(UiLayoutTest, GridFillsRowsOfFixedCells) {
  SceneObject& group = Child(canvasObject, "Grid", 0, 0, 400, 400);
  auto& g = group.AddComponent<GridLayoutGroup>();
  g.cellSize = {50, 40};
  g.spacing = {10, 5};
  g.padding = {3, 0, 4, 0};
  g.constraint = GridLayoutGroup::Constraint::FIXED_COLUMN_COUNT;
  g.constraintCount = 2;
  for (int i = 0; i < 5; ++i) Child(group, "c" + std::to_string(i), 0, 0, 1, 1);
  ui.LayoutNow();
  // The step is cell plus spacing, 60 across and 45 down. Cell 3 is in column 1 of row 1, at (63,
  // 49). The children's own 1 x 1 size is overridden by the cell size.
  for (int i = 0; i < 5; ++i)
    ExpectRect(InGroup(group, *group.Find("c" + std::to_string(i))),
               {3.0f + 60 * (i % 2), 4.0f + 45 * (i / 2), 50, 40}, "cell " + std::to_string(i));
  // Five cells in two columns need three rows; the half-filled last row counts in full, giving
  // 134.
  EXPECT_FLOAT_EQ(g.PreferredHeight(), 4 + 3 * 40 + 2 * 5);
}

TEST_F(UiLayoutTest, ContentSizeFitterGrowsWithWrappedText) {
  // A column whose height follows its content; its label wraps at the column's width, so the
  // vertical pass must see the width the horizontal pass set.
  SceneObject& column = canvasObject.CreateChild("Column");
  RectTransform& t = column.Transform();
  t.anchorMin = t.anchorMax = {0, 1};
  t.pivot = {0, 1};
  t.anchoredPosition = {0, 0};
  t.sizeDelta = {30, 0};
  auto& g = column.AddComponent<VerticalLayoutGroup>();
  g.padding = {0, 0, 5, 5};
  g.spacing = 4;
  g.childForceExpandHeight = false;
  column.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PREFERRED_SIZE;
  SceneObject& label = column.CreateChild("Label");
  auto& text = label.AddComponent<Text>();
  text.SetFontSize(10);  // fixed-width fallback: 5 wide, 12 high
  // Nine characters need 45 units and the column has 30, so the text breaks at the space into two
  // lines, 24 high.
  text.SetText("aaaa bbbb");
  Sizes(Child(column, "Box", 0, 0, 0, 0), 0, 20);
  ui.LayoutNow();
  EXPECT_FLOAT_EQ(WorldBounds(label).height, 24);
  EXPECT_FLOAT_EQ(WorldBounds(column).height, 5 + 24 + 4 + 20 + 5);
  EXPECT_FLOAT_EQ(WorldBounds(column).YMax(), 720);  // grows downwards from its top pivot

  // The fitter must shrink as well as grow: one line fits now, and the column drops from 58 to 46.
  text.SetText("aaaa");
  ui.LayoutNow();
  EXPECT_FLOAT_EQ(WorldBounds(column).height, 5 + 12 + 4 + 20 + 5);
}

TEST_F(UiLayoutTest, AspectRatioFitterModes) {
  struct Case {
    AspectRatioFitter::AspectMode mode;
    float ratio;
    Vector2 ownSize;
    Vector2 expected;
  };
  // The parent is 200 x 100. A square fitted inside is limited by the height, one that covers the
  // parent by the width. In the last two modes one own side is kept and the ratio, width over
  // height, gives the other: 80 / 2 = 40 and 30 * 2 = 60.
  const Case cases[] = {
      {AspectRatioFitter::AspectMode::FIT_IN_PARENT, 1, {10, 10}, {100, 100}},
      {AspectRatioFitter::AspectMode::ENVELOPE_PARENT, 1, {10, 10}, {200, 200}},
      {AspectRatioFitter::AspectMode::WIDTH_CONTROLS_HEIGHT, 2, {80, 10}, {80, 40}},
      {AspectRatioFitter::AspectMode::HEIGHT_CONTROLS_WIDTH, 2, {10, 30}, {60, 30}},
  };
  SceneObject& parent = Child(canvasObject, "Parent", 0, 0, 200, 100);
  int i = 0;
  for (const Case& c : cases) {
    SceneObject& o = Child(parent, "f" + std::to_string(i++), 0, 0, c.ownSize.x, c.ownSize.y);
    auto& f = o.AddComponent<AspectRatioFitter>();
    f.aspectMode = c.mode;
    f.SetAspectRatio(c.ratio);
    ui.LayoutNow();
    EXPECT_NEAR(WorldBounds(o).width, c.expected.x, 0.01f) << static_cast<int>(c.mode);
    EXPECT_NEAR(WorldBounds(o).height, c.expected.y, 0.01f) << static_cast<int>(c.mode);
  }
}

TEST_F(UiLayoutTest, ImmediateRebuildUpdatesSizesWithinTheFrame) {
  SceneObject& column = Child(canvasObject, "Column", 0, 0, 100, 0);
  column.AddComponent<VerticalLayoutGroup>().childForceExpandHeight = false;
  column.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PREFERRED_SIZE;
  ui.LayoutNow();
  auto& e = Sizes(Child(column, "Row", 0, 0, 0, 0), 0, 35);
  // Adding a child does not resize the column by itself; the height stays stale until a layout
  // runs. No ui.LayoutNow follows here, so the new heights come from the forced rebuild alone.
  EXPECT_FLOAT_EQ(column.Transform().rect.height, 0);
  Layout::ForceRebuildLayoutImmediate(column);
  EXPECT_FLOAT_EQ(column.Transform().rect.height, 35);
  e.preferredHeight = 50;
  Layout::ForceRebuildLayoutImmediate(column);
  EXPECT_FLOAT_EQ(column.Transform().rect.height, 50);
}

// A switch places its rectangle for the canvas's shape and lets the screen rearrange what is
// below it (here a row turned into a column); the new arrangement holds in the same pass, and a
// pass of the same shape leaves what the screen set alone.
TEST_F(UiLayoutTest, ShapeSwitchRearrangesForAnUprightCanvasInTheSamePass) {
  SceneObject& panel = canvasObject.CreateChild("Panel");
  auto& shape = panel.AddComponent<ShapeSwitch>();
  shape.wide = RectPlacement{{0.5f, 0}, {1, 1}};
  shape.upright = RectPlacement{{0, 0}, {1, 0.5f}};
  auto& group = panel.AddComponent<LinearLayoutGroup>();
  group.spacing = 10;
  group.childForceExpandWidth = group.childForceExpandHeight = false;
  for (const char* name : {"A", "B"}) {
    auto& e = panel.CreateChild(name).AddComponent<LayoutElement>();
    e.preferredWidth = 100;
    e.preferredHeight = 50;
  }
  std::vector<bool> calls;
  // Called during the layout pass, before the group arranges its children. Were it called later, B
  // would still sit beside A in the pass that turns the canvas upright.
  shape.ShapeChanged = [&](bool upright) {
    calls.push_back(upright);
    group.vertical = upright;
  };

  ui.LayoutNow();
  ExpectRect(WorldBounds(panel), {640, 0, 640, 720}, "wide");
  ExpectRect(InGroup(panel, *panel.Find("B")), {110, 0, 100, 50}, "wide: side by side");

  ui.GetScreen().SetSize(720, 1280);
  ui.LayoutNow();
  ExpectRect(WorldBounds(panel), {0, 0, 720, 640}, "upright");
  ExpectRect(InGroup(panel, *panel.Find("B")), {0, 60, 100, 50}, "upright: stacked");

  // The gap moves B to 50 + 20 = 70, which proves that the group was laid out again while the
  // arrangement stayed a column.
  group.spacing = 20;
  ui.LayoutNow();
  EXPECT_TRUE(group.vertical);
  ExpectRect(InGroup(panel, *panel.Find("B")), {0, 70, 100, 50}, "a later pass of the same shape");
  // The first pass reports the shape too, even though the group was already a row. The third pass
  // adds no call.
  EXPECT_EQ(calls, (std::vector<bool>{false, true}));
}
