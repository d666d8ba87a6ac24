/*
 * Drives an expandable list and a tap-to-close detail pop-up with simulated taps and manually
 * stepped frames, then checks what is shown, which sounds were played and how heights and alpha
 * change over time. A shared base fixture binds a recording audio manager and a test manifest
 * before the derived fixtures create their widgets through the scene's container. Small subclasses
 * of the widgets keep the elements they are asked to display, so a test can compare contents and
 * order. The animation checks depend on the number of frames run, and the click helpers run one
 * frame themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "screens/framework/tap_receiver.h"
#include "screens/widgets/detail_display.h"
#include "screens/widgets/expandable_list.h"
#include "screens_fixture.h"
#include "widgets_test_support.h"

using namespace ScreensTest;
using Vardune::UI::ExpandableList;
using Vardune::UI::ExpandableListElementDetailView;
using Vardune::UI::ExpandableListElementView;

namespace {

// Stores the elements handed to the display hook instead of drawing them, so the length of
// `filled` also shows how often the panel was filled.
class NameDetail : public ExpandableListElementDetailView<std::string> {
 public:
  std::vector<std::string> filled;

 protected:
  void UpdateDetailsDisplay(const std::string& element) override { filled.push_back(element); }
};

// Titles number the rows from 1 while indices start at 0: index 0 with "Ann" gives "1. Ann".
class NameList : public ExpandableList<std::string, NameDetail> {
 protected:
  std::string GetElementTitle(const std::string& element, int index) override {
    return std::to_string(index + 1) + ". " + element;
  }
};

class NameDisplay : public Vardune::Battles::UI::DetailDisplay<std::string> {
 public:
  std::vector<std::string> filled;

 protected:
  void UpdateDisplayDetails(const std::string& obj) override { filled.push_back(obj); }
};

}  // namespace

class WidgetsPanelsTest : public ScreensFixture {
 protected:
  std::shared_ptr<OneShotRecorder> audio = std::make_shared<OneShotRecorder>();
  // These members are initialised in declaration order and each needs the one before it: the
  // scene, its root object, then the canvas on that root.
  Scene& scene = runtime.Scenes().CreateScene("Panels");
  SceneObject& root = scene.CreateRoot("Canvas");
  Canvas& canvas = root.AddComponent<Canvas>();

  void SetUp() override {
    runtime.ProjectContext().Bind<Vardune::Audio::IAudioManager>().FromInstance(
        std::static_pointer_cast<Vardune::Audio::IAudioManager>(audio));
    runtime.ProjectContext().Bind<Vardune::Audio::AudioManifest>().FromInstance(TestManifest());
    // One frame advances the clock by 0.05 s, so Frame(2) covers 0.1 s and four frames cover 0.2
    // s.
    runtime.GetClock().SetManualStep(0.05f);
  }
};

class WidgetsExpandableListTest : public WidgetsPanelsTest {
 protected:
  SceneObject& column = Place(root.CreateChild("Column"), 0, 0, 300, 700);
  NameDetail* detail = nullptr;
  LayoutElement* panelSize = nullptr;
  NameList* list = nullptr;

  void SetUp() override {
    WidgetsPanelsTest::SetUp();
    auto& group = column.AddComponent<VerticalLayoutGroup>();
    group.childForceExpandHeight = false;
    // The closed panel stands first; rows follow it.
    SceneObject& panel = column.CreateChild("Detail");
    panelSize = &panel.AddComponent<LayoutElement>();
    SceneObject& body = panel.CreateChild("Body");
    auto& bodyGroup = body.AddComponent<VerticalLayoutGroup>();
    auto& content = body.CreateChild("Text").AddComponent<LayoutElement>();
    // These are the heights the open panel must take over from its content: the tests read 120 and
    // 50 back from `panelSize`, which is given neither here.
    content.preferredHeight = 120;
    content.minHeight = 50;
    detail = &scene.Container().InstantiateComponent<NameDetail>(panel);
    detail->_layoutElement = panelSize;
    detail->_layoutSource = &bodyGroup;
    panel.SetActive(false);

    list = &scene.Container().InstantiateComponent<NameList>(column);
    list->_elementViewTemplate = Prefab{"Row", [](SceneObject& o) {
                                          o.AddComponent<Image>();
                                          o.AddComponent<LayoutElement>().preferredHeight = 40;
                                          SceneObject& label = o.CreateChild("Title");
                                          label.Transform().Stretch();
                                          auto& title = label.AddComponent<Text>();
                                          // The label covers the whole row, so it must not catch
                                          // the tap meant for the row itself.
                                          title.raycastTarget = false;
                                          o.AddComponent<ExpandableListElementView>()._elementTitleText = &title;
                                        }};
    list->_detailView = detail;
    // Rows are created beside the panel under the same parent; the sibling index checks only make
    // sense because of this.
    list->_elementParent = &column;
  }
  SceneObject& Panel() { return detail->Object(); }
  // Indexes the pool, which includes deactivated rows, so an index past the current element count
  // is still valid if a row was once made for it.
  SceneObject& Row(int i) { return list->ElementViews()[static_cast<size_t>(i)]->Object(); }
  std::string Title(int i) { return Row(i).Find("Title")->GetComponent<Text>()->GetText(); }
  void Click(SceneObject& o) {
    // Opening or moving the panel shifts the rows, so the layout is brought up to date before the
    // row's centre is taken.
    ui.LayoutNow();
    Vector2 p = WorldCenter(o);
    ui.PointerDown(p);
    ui.PointerUp(p);
    Frame();
  }
};

TEST_F(WidgetsExpandableListTest, RowsArePooledAndSurplusRowsAreOnlyDeactivated) {
  list->SetElements({"Ann", "Bo", "Cid", "Dee", "Eve"});
  ASSERT_EQ(list->ElementViews().size(), 5u);
  EXPECT_EQ(Title(0), "1. Ann");
  EXPECT_EQ(Title(4), "5. Eve");
  // The address is kept to tell a reused row from a newly made one at the same index.
  SceneObject* fourth = &Row(3);

  list->SetElements({"Fay", "Gus", "Hal"});
  ASSERT_EQ(list->ElementViews().size(), 5u);
  EXPECT_EQ(column.ChildCount(), 6u) << "five rows and the panel: nothing made or destroyed";
  EXPECT_EQ(&Row(3), fourth);
  EXPECT_FALSE(Row(3).ActiveSelf());
  EXPECT_FALSE(Row(4).ActiveSelf());
  EXPECT_EQ(Title(2), "3. Hal");
  EXPECT_EQ(list->ElementViews()[2]->GetElementIndex(), 2);

  list->SetElements({"Ivy", "Jo", "Kit", "Lu"});
  EXPECT_TRUE(Row(3).ActiveSelf()) << "a reused row comes back";
  EXPECT_EQ(Title(3), "4. Lu");
}

TEST_F(WidgetsExpandableListTest, ThePanelOpensUnderThePressedRowAndClosesOnASecondPress) {
  list->SetElements({"Ann", "Bo", "Cid"});
  Click(Row(1));
  EXPECT_EQ(detail->filled, (std::vector<std::string>{"Bo"}));
  EXPECT_TRUE(Panel().ActiveSelf());
  EXPECT_EQ(Panel().SiblingIndex(), Row(1).SiblingIndex() + 1) << "directly below the row";
  EXPECT_EQ(audio->played, (std::vector<std::string>{Clip('3').RuntimeKey()}));
  EXPECT_LT(panelSize->preferredHeight, 120) << "it grows";
  // Together with the frame inside Click this makes 0.25 s, enough for the opening to finish.
  Advance(0.2);
  EXPECT_FLOAT_EQ(panelSize->preferredHeight, 120);
  EXPECT_FLOAT_EQ(panelSize->minHeight, 50);

  // Another row while open: the same panel moves there and grows from 0 again.
  list->SelectElement(2, false);
  EXPECT_EQ(Panel().SiblingIndex(), Row(2).SiblingIndex() + 1);
  // Read before a frame has run, so the restart from 0 is visible; the height was 120 just before.
  EXPECT_FLOAT_EQ(panelSize->preferredHeight, 0);
  Frame(2);
  EXPECT_GT(panelSize->preferredHeight, 0);
  Advance(0.2);
  EXPECT_FLOAT_EQ(panelSize->preferredHeight, 120);

  // Moving up past the rows it stood below.
  list->SelectElement(0, true);
  EXPECT_EQ(Panel().SiblingIndex(), Row(0).SiblingIndex() + 1);
  EXPECT_FLOAT_EQ(panelSize->preferredHeight, 120) << "shown at once at full size";

  Click(Row(0));
  EXPECT_EQ(audio->played.back(), Clip('4').RuntimeKey());
  // The element is cleared as soon as closing starts, while the panel object stays active until
  // its height is 0.
  EXPECT_FALSE(detail->CurrentElement().has_value());
  EXPECT_TRUE(Panel().ActiveSelf()) << "it shrinks first";
  Advance(0.2);
  EXPECT_FLOAT_EQ(panelSize->preferredHeight, 0);
  EXPECT_FALSE(Panel().ActiveSelf());
  // Three openings give three entries; closing does not fill the panel again.
  EXPECT_EQ(detail->filled, (std::vector<std::string>{"Bo", "Cid", "Ann"}));
}

TEST_F(WidgetsExpandableListTest, ReopeningWhileTheCloseRunsKeepsThePanelOpen) {
  list->SetElements({"Ann", "Bo"});
  list->SelectElement(0, false);
  Advance(0.2);
  list->SelectElement(0, false);  // closing
  Frame();
  list->SelectElement(1, false);
  // Long enough for the close to have run out if it were still going: the test above sees a close
  // finish within 0.25 s.
  Advance(0.3);
  EXPECT_TRUE(Panel().ActiveSelf()) << "the stopped close never switches the panel off";
  EXPECT_FLOAT_EQ(panelSize->preferredHeight, 120);
  EXPECT_EQ(*detail->CurrentElement(), "Bo");
}

TEST_F(WidgetsExpandableListTest, SelectFirstOnLoadOpensTheFirstElementAndAReloadOfItClosesIt) {
  list->_selectFirstEntryOnLoad = true;
  list->SetElements({"Ann", "Bo"});
  EXPECT_EQ(*detail->CurrentElement(), "Ann");
  // Loading selects index 0 again, which acts like a press on the open row and therefore toggles
  // the panel shut.
  list->SetElements({"Ann", "Cid"});
  EXPECT_FALSE(detail->CurrentElement().has_value()) << "pressing the open row closes it";

  // A panel without its layout parts opens and closes at once.
  detail->_layoutElement = nullptr;
  // Without a layout element there is no height to animate, so one SelectElement call switches the
  // panel on or off with no frame in between.
  list->SelectElement(1, false);
  EXPECT_TRUE(Panel().ActiveSelf());
  list->SelectElement(1, false);
  EXPECT_FALSE(Panel().ActiveSelf());
}

TEST_F(WidgetsExpandableListTest, ADestroyedListStopsListeningToItsRows) {
  list->SetElements({"Ann"});
  ExpandableListElementView* row = list->ElementViews()[0];
  // Only the list component is destroyed; the row object lives on, which is why its event can
  // still be inspected.
  runtime.Destroy(*list);
  EXPECT_EQ(row->Pressed.SubscriberCount(), 0u);
}

// ---- the detail pop-up base

class WidgetsDetailDisplayTest : public WidgetsPanelsTest {
 protected:
  int tapsBelow = 0;
  NameDisplay* display = nullptr;
  Canvas* popupCanvas = nullptr;
  PanelGroup* group = nullptr;
  Subscription below;

  void SetUp() override {
    WidgetsPanelsTest::SetUp();
    SceneObject& screen = root.CreateChild("Screen");
    screen.Transform().Stretch();
    screen.AddComponent<Image>();
    below = scene.Container().InstantiateComponent<Vardune::UI::TapReceiver>(screen).PointerClick.Subscribe(
        [this] { ++tapsBelow; });

    // The builder runs inside InstantiatePrefab, before SetUp returns, so its by-reference
    // captures stay valid and let it hand the canvas and group pointers to the fixture.
    Prefab popupTemplate{"Popup", [&](SceneObject& popup) {
                           popup.Transform().Stretch();
                           popupCanvas = &popup.AddComponent<Canvas>();
                           group = &popup.AddComponent<PanelGroup>();
                           SceneObject& area = popup.CreateChild("TapArea");
                           area.Transform().Stretch();
                           area.AddComponent<Image>();
                           auto& d = popup.AddComponent<NameDisplay>();
                           d._canvas = popupCanvas;
                           d._panelGroup = group;
                           d._tapReceiver = &area.AddComponent<Vardune::UI::TapReceiver>();
                         }};
    display = scene.Container().InstantiatePrefab(popupTemplate, root).GetComponent<NameDisplay>();
    display->Object().SetAsFirstSibling();  // Show draws it above the screen
  }
  // Screen and tap area are both stretched, so this one point hits whichever of them currently
  // takes input. The frame at the end counts towards the fade's timing.
  void ClickCentre() {
    ui.PointerDown({640, 360});
    ui.PointerUp({640, 360});
    Frame();
  }
};

TEST_F(WidgetsDetailDisplayTest, ItFadesInAfterAPauseTakesTapsOnlyWhenOpaqueAndClosesOnATap) {
  EXPECT_FALSE(popupCanvas->Enabled()) << "hidden from creation";
  EXPECT_FLOAT_EQ(group->Alpha(), 0);
  EXPECT_FALSE(group->Interactable());

  display->Show("Mira");
  EXPECT_EQ(display->filled, (std::vector<std::string>{"Mira"}));
  EXPECT_TRUE(popupCanvas->Enabled());
  EXPECT_EQ(display->Object().SiblingIndex(), 1) << "moved above the screen";
  EXPECT_EQ(audio->played, (std::vector<std::string>{Clip('1').RuntimeKey()}));
  Frame(2);
  EXPECT_FLOAT_EQ(group->Alpha(), 0) << "still waiting 0.1 s";

  Frame(2);  // 0.2 s after Show: the tap reaches the screen below
  ClickCentre();
  EXPECT_EQ(tapsBelow, 1);
  EXPECT_GT(group->Alpha(), 0);
  EXPECT_FALSE(group->Interactable());

  // ClickCentre above used a frame too: 2 + 2 + 1 + 3 = 8 frames of 0.05 s make the 0.4 s.
  Frame(3);  // fully shown by 0.4 s; a tap now closes it
  EXPECT_FLOAT_EQ(group->Alpha(), 1);
  EXPECT_TRUE(group->Interactable());
  ClickCentre();
  EXPECT_EQ(tapsBelow, 1);
  EXPECT_EQ(audio->played.back(), Clip('2').RuntimeKey());
  EXPECT_TRUE(group->Interactable()) << "input stays on while fading out";

  // A second tap during the fade-out fades out again and plays the cancel sound again.
  Frame();
  ClickCentre();
  EXPECT_EQ(audio->played,
            (std::vector<std::string>{Clip('1').RuntimeKey(), Clip('2').RuntimeKey(), Clip('2').RuntimeKey()}));
  Advance(0.3);
  EXPECT_FLOAT_EQ(group->Alpha(), 0);
  EXPECT_FALSE(popupCanvas->Enabled());
  EXPECT_FALSE(group->Interactable());
  EXPECT_FALSE(group->BlocksTaps());
  ClickCentre();
  EXPECT_EQ(tapsBelow, 2) << "hidden again: taps reach the screen";

  // A closed pop-up can be shown again: it is filled anew and reaches full alpha in the same 0.4
  // s.
  display->Show("Guard");
  Advance(0.4);
  EXPECT_FLOAT_EQ(group->Alpha(), 1);
  EXPECT_EQ(display->filled.back(), "Guard");
}
