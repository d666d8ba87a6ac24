/*
 * Drives the UI with taps, drags, wheel turns and typed text and checks which objects respond.
 * Probe components append what they receive to a shared log, so the tests compare the order of
 * events as well as their presence. Input is aimed at world positions, so objects must be laid out
 * first, by a frame or a layout pass. The scroll tests share a fixture whose content is taller
 * than its window, and read the result from the content's anchored position.
 */
#include <gtest/gtest.h>

#include "engine/ui/controls.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "fixtures_ui/ui_fixture.h"

using namespace UiTest;

using Log = std::vector<std::string>;

class UiPointerTest : public UiFixture {};

TEST_F(UiPointerTest, HitTestsFollowCanvasOrderGroupsMasksAndTargets) {
  ImageAt(canvasObject, "Low", 0, 0, 200, 200);
  Scene& over = runtime.Scenes().CreateScene("Over");
  SceneObject& overCanvas = over.CreateRoot("Canvas");
  auto& overCanvasComp = overCanvas.AddComponent<Canvas>();
  SceneObject& high = ImageAt(overCanvas, "High", 0, 0, 200, 200);
  ui.LayoutNow();
  const Vector2 p{100, 100};

  // Equal sort orders: the scene loaded later is on top.
  EXPECT_EQ(ui.Raycast(p), &high);
  // The sort order outranks the scene order, and no new layout pass is needed before the next
  // raycast sees it.
  canvas.SetSortOrder(1);
  EXPECT_EQ(ui.Raycast(p)->Name(), "Low");
  canvas.SetSortOrder(0);

  // A group that lets taps through, a graphic that is no target and a disabled canvas all pass.
  auto& group = high.AddComponent<PanelGroup>();
  group.SetBlocksTaps(false);
  EXPECT_EQ(ui.Raycast(p)->Name(), "Low");
  group.SetBlocksTaps(true);
  high.GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(ui.Raycast(p)->Name(), "Low");
  high.GetComponent<Image>()->raycastTarget = true;
  overCanvasComp.SetEnabled(false);
  EXPECT_EQ(ui.Raycast(p)->Name(), "Low");
  overCanvasComp.SetEnabled(true);

  // A child drawn outside its masked parent cannot be hit there.
  SceneObject& masked = Child(overCanvas, "Masked", 300, 0, 100, 100);
  masked.AddComponent<RectMask>();
  SceneObject& spill = ImageAt(masked, "Spill", 0, 0, 300, 100);
  ui.LayoutNow();
  EXPECT_EQ(ui.Raycast({350, 50}), &spill);
  // The point is within Spill, which reaches from 300 to 600, but beyond the mask's right edge at
  // 400.
  EXPECT_EQ(ui.Raycast({450, 50}), nullptr);
  EXPECT_EQ(ui.Raycast({1000, 600}), nullptr);
}

TEST_F(UiPointerTest, EventsBubbleToTheNearestHandler) {
  Log log;
  SceneObject& panel = ImageAt(canvasObject, "Panel", 0, 0, 400, 400);
  panel.AddComponent<Probe>(&log, "panel");
  SceneObject& inner = ImageAt(panel, "Inner", 10, 10, 100, 100);
  SceneObject& leaf = ImageAt(inner, "Leaf", 10, 10, 50, 50);
  Frame();

  // Neither the leaf nor Inner has a handler yet, so the events climb two levels to the panel.
  Tap(WorldCenter(leaf));
  EXPECT_EQ(log, (Log{"panel:down", "panel:up", "panel:click"}));

  log.clear();
  inner.AddComponent<Probe>(&log, "inner");
  Tap(WorldCenter(leaf));
  // The nearest handler takes the events and they go no further up, so the panel logs nothing.
  EXPECT_EQ(log, (Log{"inner:down", "inner:up", "inner:click"}));

  // Releasing outside the pressed handler is no click.
  log.clear();
  ui.PointerDown(WorldCenter(leaf));
  Frame();
  // The point is still over the panel, yet the release goes to the handler that was pressed; the
  // panel gets neither an up nor a click.
  ui.PointerUp({300, 300});
  Frame();
  EXPECT_EQ(log, (Log{"inner:down", "inner:up"}));
}

TEST_F(UiPointerTest, DragStartsPastTheThresholdAndClickReportsIt) {
  Log log;
  SceneObject& card = ImageAt(canvasObject, "Card", 100, 100, 100, 100);
  card.AddComponent<DragProbe>(&log, "card");
  Frame();

  // A wobble under the threshold is still a tap.
  Drag({150, 150}, {155, 150}, 1);
  EXPECT_EQ(log, (Log{"card:down", "card:up", "card:click"}));

  // The object that takes the drag also gets its click, marked as dragging, before the drag ends.
  log.clear();
  Drag({150, 150}, {180, 150}, 3);
  EXPECT_EQ(log, (Log{"card:down", "card:begin", "card:drag", "card:drag", "card:drag", "card:up", "card:click-dragging",
                      "card:end"}));
  EXPECT_FALSE(ui.IsPointerDragging());
}

// Content position 0 shows the column's top and 400, which is 600 - 200, its bottom. The
// normalised position runs the other way, from 1 at the top to 0 at the bottom.
class UiScrollTest : public UiFixture {
 protected:
  // A 200x200 masked window over a 200x600 column, its top at the window's top, a button at the
  // column's top and one far below it.
  SceneObject& view = ImageAt(canvasObject, "View", 100, 100, 200, 200);
  // Members are initialised in the order they are declared, so the view must stay above the
  // content and the scroll component that are built from it.
  SceneObject& content = view.CreateChild("Content");
  ScrollView& scroll = view.AddComponent<ScrollView>();
  Log log;
  SceneObject* topButton = nullptr;
  SceneObject* lowButton = nullptr;

  void SetUp() override {
    view.AddComponent<RectMask>();
    RectTransform& t = content.Transform();
    t.anchorMin = {0, 1};
    t.anchorMax = {1, 1};
    // With anchors and pivot on the top edge, the anchored y is exactly the distance scrolled.
    t.pivot = {0.5f, 1};
    t.sizeDelta = {0, 600};
    t.anchoredPosition = {0, 0};
    scroll.SetContent(&content);
    scroll.horizontal = false;
    // Positions count from the column's bottom-left corner: 520 + 60 leaves 20 units above this
    // button, while the other one starts 300 units below the window's lower edge.
    topButton = &ImageAt(content, "Top", 50, 520, 100, 60);
    topButton->AddComponent<Probe>(&log, "top");
    lowButton = &ImageAt(content, "Low", 50, 20, 100, 60);
    lowButton->AddComponent<Probe>(&log, "low");
    Frame();
  }
};

TEST_F(UiScrollTest, TapsClickButtonsInsideTheView) {
  EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1);
  Tap(WorldCenter(*topButton));
  EXPECT_EQ(log, (Log{"top:down", "top:up", "top:click"}));
  // The low button lies below the window: the mask keeps it from taps.
  log.clear();
  Tap(WorldCenter(*lowButton));
  EXPECT_TRUE(log.empty());
}

TEST_F(UiScrollTest, DraggingOverAButtonScrollsAndDoesNotClick) {
  scroll.inertia = false;
  Vector2 start = WorldCenter(*topButton);
  Drag(start, start + Vector2{0, 100}, 4);
  // The button was pressed but the view takes over the drag, so the button still gets its release
  // and no click.
  EXPECT_EQ(log, (Log{"top:down", "top:up"}));
  EXPECT_FLOAT_EQ(content.Transform().anchoredPosition.y, 100);
  // 100 of the 400 units of travel are used, so 1 - 100 / 400 = 0.75.
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.75f, 1e-4f);
}

TEST_F(UiScrollTest, InertiaCarriesOnAndElasticEdgesSpringBack) {
  std::vector<Vector2> changes;
  auto sub = scroll.ValueChanged.Subscribe([&](Vector2 p) { changes.push_back(p); });
  Drag({200, 150}, {200, 250}, 5);
  // Taken right after the release, so further movement can only come from inertia.
  float released = content.Transform().anchoredPosition.y;
  Frame(5);
  EXPECT_GT(content.Transform().anchoredPosition.y, released);
  Frame(600);
  EXPECT_EQ(scroll.Velocity(), Vector2(0, 0));
  EXPECT_FALSE(changes.empty());

  // Pulled past the top, the column returns exactly to it.
  scroll.SetVerticalNormalizedPosition(1);
  Drag({200, 250}, {200, 150}, 5);
  // Pulling down from the top leaves a gap above the column, which shows as a negative position
  // until the elastic edge closes it.
  EXPECT_LT(content.Transform().anchoredPosition.y, 0);
  Frame(120);
  EXPECT_NEAR(content.Transform().anchoredPosition.y, 0, 1e-3f);
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1, 1e-5f);
}

TEST_F(UiScrollTest, WheelAndNormalisedPositionMoveTheColumn) {
  scroll.movementType = ScrollView::MovementType::CLAMPED;
  ui.Wheel({200, 200}, {0, -1});
  Frame();
  // One wheel step down scrolls by 20 units. Five steps at the bottom would add 100, but the clamp
  // holds the position at 400.
  EXPECT_FLOAT_EQ(content.Transform().anchoredPosition.y, 20);
  scroll.SetVerticalNormalizedPosition(0);
  Frame();
  EXPECT_FLOAT_EQ(content.Transform().anchoredPosition.y, 400);
  // At the bottom the low button has moved up by 400 to a centre of (200, 150), inside the window,
  // so the mask now lets the tap reach it.
  Tap(WorldCenter(*lowButton));
  EXPECT_EQ(log, (Log{"low:down", "low:up", "low:click"}));
  // Clamped: the wheel cannot push past the bottom.
  ui.Wheel({200, 200}, {0, -5});
  Frame();
  EXPECT_FLOAT_EQ(content.Transform().anchoredPosition.y, 400);
}

TEST_F(UiPointerTest, ButtonsObeyInteractableGroups) {
  SceneObject& b = ImageAt(canvasObject, "Button", 0, 0, 100, 100);
  int clicks = 0;
  auto sub = b.AddComponent<Button>().OnClick.Subscribe([&] { ++clicks; });
  // The group sits on the canvas, above the button: an ancestor that is not interactable is enough
  // to stop the click.
  auto& group = canvasObject.AddComponent<PanelGroup>();
  Frame();
  Tap({50, 50});
  EXPECT_EQ(clicks, 1);
  group.SetInteractable(false);
  Tap({50, 50});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerTest, InputFieldTakesTypedTextWhileFocused) {
  SceneObject& fieldObject = ImageAt(canvasObject, "Field", 0, 0, 300, 40);
  auto& label = fieldObject.CreateChild("Label").AddComponent<Text>();
  auto& field = fieldObject.AddComponent<InputField>();
  field.textComponent = &label;
  field.characterLimit = 4;
  ImageAt(canvasObject, "Elsewhere", 400, 0, 100, 100);
  std::vector<std::string> values, ends;
  auto s1 = field.ValueChanged.Subscribe([&](const std::string& v) { values.push_back(v); });
  auto s2 = field.EndEdit.Subscribe([&](const std::string& v) { ends.push_back(v); });
  Frame();

  ui.TextInput("ignored");
  Frame();
  EXPECT_EQ(field.GetText(), "");

  Tap({10, 10});
  EXPECT_EQ(ui.FocusedInputField(), &field);
  // The accented letter is one character in two bytes, and a single backspace must remove both.
  // All three inputs arrive before the next frame and are applied in order: "h" plus "llo!" is cut
  // to four characters, which drops the "!".
  ui.TextInput("h\xC3\xA9");
  ui.KeyPress(Key::BACKSPACE);
  ui.TextInput("llo!");
  Frame();
  EXPECT_EQ(field.GetText(), "hllo");  // the limit counts characters, not bytes
  EXPECT_EQ(label.GetText(), "hllo");
  // One change per input, not per character, and none for the text typed without focus.
  EXPECT_EQ(values, (std::vector<std::string>{"h\xC3\xA9", "h", "hllo"}));

  // Tapping elsewhere takes the focus away and ends the edit once, with the final text.
  Tap({450, 50});
  EXPECT_EQ(ui.FocusedInputField(), nullptr);
  EXPECT_EQ(ends, (std::vector<std::string>{"hllo"}));
}
