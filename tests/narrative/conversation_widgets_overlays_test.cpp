// The banner and the quest popup over the conversation, and a conversation that reaches the
// check, award and notification nodes on the real screen.
#include "conversation_widgets_support.h"
#include "screens/location/character_status_display.h"

using namespace WidgetsTest;

// The slide is read from the banner's x: it starts at minus the parent's width, rests at 0 and
// leaves at plus the width. The canvas stays on all the way and goes off only once the slide out
// has ended.
TEST(ConversationNotificationPanel, SlidesInFromTheLeftAndOutToTheRight) {
  WidgetScreen game;
  game.Open();
  auto& panel = *game.Banner().GetComponent<CUI::ConversationNotificationPanel>();
  auto x = [&] { return game.Banner().Transform().anchoredPosition.x; };
  game.runtime.Frame();
  const float width = game.Banner().Parent()->Transform().rect.width;
  // With a width of 0 the start, rest and end positions would all be the same, and the checks
  // below would prove nothing.
  ASSERT_GT(width, 0);
  EXPECT_FALSE(game.BannerShown());

  panel.ShowWithMessage(false, "Nets lost");
  EXPECT_FLOAT_EQ(x(), -width);  // the start is applied at once
  // 0.1 seconds falls inside the slide and 0.3 after its end, so the checks catch the banner once
  // on its way and once at rest.
  game.Advance(0.1);
  EXPECT_TRUE(game.BannerShown());
  EXPECT_LT(x(), 0);
  EXPECT_GT(x(), -width);
  EXPECT_EQ(game.Banner().Find("Message")->GetComponent<Engine::UI::Text>()->GetColor(), panel._negativeTextColor);
  game.Advance(0.2);
  EXPECT_FLOAT_EQ(x(), 0);

  panel.Hide();
  game.Advance(0.1);
  EXPECT_TRUE(game.BannerShown());
  EXPECT_GT(x(), 0);
  // A show while it slides out stops the slide and comes in from the left again.
  panel.ShowWithMessage(true, "Nets found");
  EXPECT_FLOAT_EQ(x(), -width);
  game.Advance(0.3);
  EXPECT_TRUE(game.BannerShown());
  EXPECT_FLOAT_EQ(x(), 0);
  EXPECT_EQ(game.BannerText(), "Nets found");

  panel.Hide();
  game.Advance(0.3);
  EXPECT_FLOAT_EQ(x(), width);
  EXPECT_FALSE(game.BannerShown());
}

TEST(ConversationQuestStatusPopup, TakesTheTapOnlyOnceFadedInAndReportsAfterFadingOut) {
  WidgetScreen game;
  game.Open();
  game.Advance(0.2);
  auto& popup = static_cast<CUI::QuestStatusPopup&>(game.View().GetQuestStatusPopup());
  Engine::SceneObject& overlay = game.QuestPopup();
  auto* canvas = overlay.GetComponent<Engine::UI::Canvas>();
  auto* group = overlay.GetComponent<Engine::UI::PanelGroup>();
  EXPECT_FALSE(canvas->Enabled());
  EXPECT_FALSE(group->BlocksTaps());

  int closed = 0;
  popup.DisplayPopup(CUI::IQuestStatusPopup::MessageType::ACCEPTED, "Lost Nets", [&] { ++closed; });
  EXPECT_TRUE(canvas->Enabled());
  EXPECT_EQ(overlay.Parent()->Children().back().get(), &overlay);  // drawn on top
  EXPECT_EQ(overlay.Find("Window/QuestName")->GetComponent<Engine::UI::Text>()->GetText(), "Lost Nets");
  EXPECT_EQ(game.TakeSounds(), Lines{"questAccepted"});
  game.runtime.Frame();
  game.Tap();  // still fading in: taken by nobody
  game.Advance(0.15);
  EXPECT_FLOAT_EQ(group->Alpha(), 1);
  EXPECT_FLOAT_EQ(overlay.Find("Window")->Transform().anchoredPosition.x, 0);
  EXPECT_EQ(closed, 0);

  // This tap only starts the fade out. The callback is due when the fade has ended, so the count
  // is still 0 after 0.1 seconds and 1 after 0.2.
  game.Tap();
  EXPECT_EQ(closed, 0);  // fading out
  game.Advance(0.1);
  EXPECT_EQ(closed, 0);
  game.Advance(0.1);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(canvas->Enabled());
  EXPECT_FALSE(group->BlocksTaps());
  EXPECT_FALSE(group->Interactable());
  game.Tap();
  EXPECT_EQ(closed, 1);

  // A completion with no valid sound still shows and closes.
  game.manifest.questCompleted = Audio::AudioClipReference("not a guid");
  popup.DisplayPopup(CUI::IQuestStatusPopup::MessageType::COMPLETED, "Lost Nets", [&] { ++closed; });
  // The list was last emptied when the first popup opened, so an empty result also says that the
  // taps since then added nothing to it.
  EXPECT_EQ(game.TakeSounds(), Lines{});
  game.Advance(0.3);
  game.Tap();
  game.Advance(0.3);
  EXPECT_EQ(closed, 2);
}

// The conversation goes from a Might check to a Might award, a gold award and a notification, and
// then leaves the screen. Each step must hold until its tap, so every block taps once, waits for
// the view to come in and checks what that step changed.
TEST(ConversationWidgetsPlay, ACheckAnAwardGoldAndANotificationEachWaitForTheirTap) {
  WidgetScreen game("c0ffee00000000000000000000000002");
  game.player->SetMightLevel(BuffableStat<int32_t>(4, 4));
  game.Open();
  game.runtime.RunFrames(3);  // the graph loads on a later frame
  game.Advance(0.7);  // the first message's longer wait, then the scroll
  auto column = [&] {
    std::vector<std::string> out;
    // Inactive children are skipped. Each entry joins the child's name and its message, so one
    // comparison covers both the kind of view and its text.
    for (const auto& child : game.Column().Children())
      if (child->ActiveSelf()) out.push_back(child->Name() + ": " + WidgetScreen::MessageOf(*child));
    return out;
  };
  EXPECT_EQ(column(), Lines{"AttributeTest: Rolled 3, attribute test passed."});
  // Scrolled into view, though it is the first message and no handler inserts it.
  Engine::RectTransform& c = game.Column().Transform();
  EXPECT_GT(c.rect.height, 0);
  EXPECT_FLOAT_EQ(c.anchoredPosition.y, c.rect.height);
  EXPECT_EQ(game.BannerText(), "Might Test Passed");
  EXPECT_EQ(game.TakeSounds(), Lines{"testPassed"});

  game.Tap();
  game.Advance(0.5);
  EXPECT_EQ(game.player->MightLevel().baseValue, 5);
  EXPECT_EQ(column().back(), "AttributeAward: <sprite name=\"Icon_Might\" tint> level increased to 5");
  EXPECT_EQ(game.BannerText(), "Might Level Increased");
  EXPECT_EQ(game.TakeSounds(), Lines{"mightIncreased"});

  game.Tap();
  game.Advance(0.5);
  EXPECT_EQ(game.player->Currency(), 25);
  EXPECT_EQ(column().back(), "InventoryAward: 25 gold <sprite name=\"Icon_Gold_Currency\" tint> received.");
  // The tap hid the Might banner, and a gold award shows none of its own.
  EXPECT_FALSE(game.BannerShown());
  EXPECT_EQ(game.TakeSounds(), Lines{"goldAdded"});

  game.Tap();
  game.Advance(0.5);
  EXPECT_TRUE(game.BannerShown());
  EXPECT_EQ(game.BannerText(), "Nets mended");
  auto* panel = game.scene->Find("Canvas/PlayerStatus")->GetComponentInChildren<World::Locations::UI::CharacterStatusDisplay>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetCurrentFunds(), 25);  // the gold award counted the panel up
  // The notification is the last step and still waits, so nothing has left the screen yet; the tap
  // that dismisses it causes the one exit.
  EXPECT_EQ(game.navigation.exits, 0);
  game.Tap();
  EXPECT_EQ(game.navigation.exits, 1);
  game.Advance(0.5);
  EXPECT_FALSE(game.BannerShown());
}

namespace {

// Ignores which shop and mode are asked for, and keeps the close callback without running it.
class RecordingShop : public Engine::Component, public Shops::UI::IShopView {
 public:
  void OpenShop(const Shops::Shop::AssetReference&, Shops::Shop::Mode, std::function<void()> closed) override {
    onClosed = std::move(closed);
  }
  std::function<void()> onClosed;
};

// Writes down the calls in order, so a test can tell an immediate refresh from an animated one.
class RecordingPanel : public Locations::UI::ICharacterStatusDisplay {
 public:
  void DoGoldUpdateAnim() override { calls.push_back("gold anim"); }
  void UpdateGoldImmediate() override { calls.push_back("gold"); }
  void UpdateAttributesImmediate() override { calls.push_back("attributes"); }
  Lines calls;
};

}  // namespace

TEST(ConversationViewHub, MakesShopViewsFromItsTemplateAndRefreshesThePanelAfterTheShop) {
  WidgetScreen game;
  game.Open();
  CUI::ConversationView& view = game.View();
  EXPECT_EQ(view.GetShopView(), nullptr);  // no template: the shop node goes on at once

  view._shopViewTemplate = Engine::Prefab{"Shop", [](Engine::SceneObject& o) { o.AddComponent<RecordingShop>(); }};
  Shops::UI::IShopView* shop = view.GetShopView();
  ASSERT_NE(shop, nullptr);
  // The interface pointer is cast back to the recording component to reach its object. This holds
  // because the template above adds that very type.
  EXPECT_EQ(&static_cast<RecordingShop*>(shop)->Object().Parent()->Transform(), &view.Transform());
  EXPECT_NE(view.GetShopView(), shop);  // a new one each time

  RecordingPanel panel;
  view._characterStats = &panel;
  EXPECT_EQ(view.PlayerPanel(), &panel);
  // Hiding the canvas must leave the panel alone. Showing it again refreshes the gold and then the
  // attributes, without the gold animation.
  view.ToggleConversationCanvas(false);
  EXPECT_TRUE(panel.calls.empty());
  view.ToggleConversationCanvas(true);
  EXPECT_EQ(panel.calls, (Lines{"gold", "attributes"}));
  // The panel is declared after the screen, so it is destroyed first. Clearing the pointer keeps
  // the view from holding a dead panel while the screen is torn down.
  view._characterStats = nullptr;
}
