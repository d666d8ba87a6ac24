// The result and award views of the conversation screen, made by the real scene's hub and
// tapped through its interaction receiver.
#include "conversation_widgets_support.h"

using namespace WidgetsTest;
using Attribute = Nodes::PlayerAttributeCheckNode::Attribute;

namespace {

// New views go to the end of the column, so the last child is the one a test has just shown. The
// column must already hold a child, as back() is dereferenced without a check.
Engine::SceneObject& Last(WidgetScreen& game) { return *game.Column().Children().back(); }

}  // namespace

// One screen serves every case in turn, so each case starts with what the previous one left in the
// column and on the banner. A case therefore has to end with its message dismissed.
TEST(ConversationAttributeTestView, ShowsTheRangeBadgeAndBannerThenContinuesOnTheTap) {
  WidgetScreen game;
  game.Open();
  struct Case {
    Attribute attribute;
    bool passed;
    const char* banner;  // empty: none
    Engine::Color fill;
  };
  // The flag picks Passed or Failed, and the attribute picks the name and the fill: SKILL with
  // false gives "Skill Test Failed". The raw 9 expects no banner and a clear badge, yet still a
  // message, a range and a tap to go on.
  for (const Case& c : {Case{Attribute::SKILL, false, "Skill Test Failed", {0.75f, 0.62f, 0.20f, 1}},
                        Case{Attribute::MIGHT, true, "Might Test Passed", {0.70f, 0.22f, 0.18f, 1}},
                        Case{Attribute::RUSE, false, "Ruse Test Failed", {0.22f, 0.55f, 0.25f, 1}},
                        Case{Attribute::ARCANE, true, "Arcane Test Passed", {0.30f, 0.35f, 0.80f, 1}},
                        Case{static_cast<Attribute>(9), true, "", Engine::Color::Clear()}}) {
    SCOPED_TRACE(c.banner);
    game.Advance(0.3);  // the previous banner has slid out
    ASSERT_FALSE(game.BannerShown());
    int done = 0;
    auto& view = game.View().GetAttributeTestView();
    view.ShowMessage(c.passed, "Rolled 5.", 4, 9, c.attribute, [&] { ++done; });
    Engine::SceneObject& shown = Last(game);  // made at the column's end, inserted by nobody
    EXPECT_EQ(WidgetScreen::MessageOf(shown), "Rolled 5.");
    EXPECT_EQ(shown.Find("Range")->GetComponent<Engine::UI::Text>()->GetText(), "4-9");
    EXPECT_EQ(shown.Find("AttributeCheck")->GetComponent<Engine::UI::Image>()->GetColor(), c.fill);
    game.Advance(0.3);
    EXPECT_EQ(game.BannerShown(), *c.banner != '\0');
    if (*c.banner) {
      EXPECT_EQ(game.BannerText(), c.banner);
      auto* label = game.Banner().Find("Message")->GetComponent<Engine::UI::Text>();
      auto& panel = *game.Banner().GetComponent<CUI::ConversationNotificationPanel>();
      // The text colour follows the result and not the attribute, so the Might and Arcane cases,
      // both passed, share the positive colour.
      EXPECT_EQ(label->GetColor(), c.passed ? panel._positiveTextColor : panel._negativeTextColor);
    }
    // The first tap must run the callback and clear the receiver's handler. The second then finds
    // no handler; one left behind would push the count to 2.
    game.Tap();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(game.Receiver().CurrentHandler(), nullptr);
    game.Tap();
    EXPECT_EQ(done, 1);
  }
}

TEST(ConversationAttributeAwardView, NamesTheRaisedLevelInAPositiveBanner) {
  WidgetScreen game;
  game.Open();
  using Award = Nodes::AttributeAwardNode::Attribute;
  struct Case {
    Award attribute;
    const char* banner;
  };
  // PLAYERS_CHOICE expects no banner, but its message still shows and still waits for the tap.
  for (const Case& c : {Case{Award::MIGHT, "Might Level Increased"}, Case{Award::RUSE, "Ruse Level Increased"},
                        Case{Award::ARCANE, "Arcane Level Increased"}, Case{Award::PLAYERS_CHOICE, ""}}) {
    SCOPED_TRACE(c.banner);
    game.Advance(0.3);
    int done = 0;
    auto& view = game.View().GetAttributeAwardView();
    view.ShowMessage("Level up.", static_cast<int32_t>(c.attribute), [&] { ++done; });
    // Unlike the attribute test view above, this one is put in the column by its caller, so the
    // test inserts it before looking at the last child.
    game.View().InsertViewInColumn(view.ViewRect());
    EXPECT_EQ(WidgetScreen::MessageOf(Last(game)), "Level up.");
    game.Advance(0.3);
    EXPECT_EQ(game.BannerShown(), *c.banner != '\0');
    if (*c.banner) {
      EXPECT_EQ(game.BannerText(), c.banner);
    }
    game.Tap();
    EXPECT_EQ(done, 1);
    game.Advance(0.3);
    EXPECT_FALSE(game.BannerShown());  // the tap hid it
  }
}

TEST(ConversationInventoryAwardView, GoldAwardsReadReceivedOrLostWithTheIconBeforeTheText) {
  WidgetScreen game;
  game.Open();
  const std::string icon = "<sprite name=\"Icon_Gold_Currency\" tint>";
  struct Case {
    int32_t amount;
    std::string text;
    const char* sound;
  };
  // Zero falls on the losing side, and a loss is written without its sign: -7 reads as 7 gold
  // lost, with the removal sound.
  for (const Case& c : {Case{25, "25 gold " + icon + " received.", "goldAdded"},
                        Case{0, "You lost 0 gold " + icon + ".", "goldRemoved"},
                        Case{-7, "You lost 7 gold " + icon + ".", "goldRemoved"}}) {
    SCOPED_TRACE(c.amount);
    int done = 0;
    auto& view = game.View().GetInventoryAwardView();
    view.DisplayGoldAward(c.amount, [&] { ++done; });
    game.View().InsertViewInColumn(view.ViewRect());
    Engine::SceneObject& shown = Last(game);
    EXPECT_EQ(WidgetScreen::MessageOf(shown), c.text);
    EXPECT_EQ(WidgetScreen::ChildNames(shown), (std::vector<std::string>{"Gold", "Message"}));
    // Reading the sounds also empties the record. The tap of one case falls into the next case's
    // reading, so this also shows that dismissing an award adds no sound to the list.
    EXPECT_EQ(game.TakeSounds(), Lines{c.sound});
    game.Advance(0.5);  // the screen comes in with the first view
    game.Tap();
    EXPECT_EQ(done, 1);
  }
}

TEST(ConversationInventoryAwardView, ItemsReadByTypeWithTheirButtonAndSound) {
  WidgetScreen game;
  game.Open();
  struct Case {
    const Engine::DataAsset* item;
    bool removed;
    const char* text;
    const char* button;  // the object placed before the text, or none
    const char* sound;
  };
  // The item's type picks the button and the group of sounds, and the removed flag picks the
  // wording and the sound within the group. The potion and the rune share the card sounds but have
  // different buttons.
  for (const Case& c : {
           Case{game.mira.get(), false, "Mira joined the party.", "AllyButton", "allyJoined"},
           Case{game.mira.get(), true, "Mira left the party.", "AllyButton", "allyLeft"},
           Case{game.potion.get(), false, "Tide Tonic added to inventory.", "ConsumableButton", "cardAdded"},
           Case{game.rune.get(), true, "Flame removed from inventory.", "RuneCardButton", "cardRemoved"},
           Case{game.sword.get(), false, "Harbour Sword added to inventory.", "EquipmentButton", "equipmentAdded"},
           Case{game.leather.get(), true, "Leather removed from inventory.", "EquipmentButton", "equipmentRemoved"},
           Case{game.key.get(), false, "Harbour Key added to inventory.", "KeyItem", "keyItemAdded"},
           Case{nullptr, false, "", nullptr, nullptr},
       }) {
    SCOPED_TRACE(c.text);
    int done = 0;
    auto& view = game.View().GetInventoryAwardView();
    view.DisplayStatement(c.item, c.removed, [&] { ++done; });
    game.View().InsertViewInColumn(view.ViewRect());
    Engine::SceneObject& shown = Last(game);
    EXPECT_EQ(WidgetScreen::MessageOf(shown), c.text);
    std::vector<std::string> children{"Message"};
    // A case with a button expects two children in this order, such as AllyButton and then
    // Message. Without one, only the Message is left.
    if (c.button) children.insert(children.begin(), c.button);
    EXPECT_EQ(WidgetScreen::ChildNames(shown), children);
    // The null check matters, because building a std::string from a null pointer is undefined
    // behaviour.
    EXPECT_EQ(game.TakeSounds(), c.sound ? Lines{c.sound} : Lines{});
    game.Advance(0.5);
    game.Tap();  // even an empty award waits for its tap
    EXPECT_EQ(done, 1);
  }
}

TEST(ConversationInventoryAwardView, TheAllyButtonOpensTheCharacterDetail) {
  WidgetScreen game;
  game.Open();
  int done = 0;
  auto& view = game.View().GetInventoryAwardView();
  view.DisplayStatement(game.mira.get(), false, [&] { ++done; });
  game.View().InsertViewInColumn(view.ViewRect());
  game.Advance(1.0);  // scrolled into view
  // Drops the sound of Mira joining, so that the later reading holds just what the press caused.
  game.TakeSounds();
  Engine::SceneObject& button = *Last(game).Find("AllyButton");
  game.TapAt(Engine::UI::WorldCenter(button));
  EXPECT_EQ(done, 0);  // the press is no tap on the conversation
  game.Advance(0.5);
  Engine::SceneObject& detail = game.ItemDetail();
  EXPECT_TRUE(detail.GetComponent<Engine::UI::Canvas>()->Enabled());
  EXPECT_TRUE(detail.Find("CharacterCard")->GetComponent<Engine::UI::Canvas>()->Enabled());
  EXPECT_FALSE(detail.Find("PlayableCard")->GetComponent<Engine::UI::Canvas>()->Enabled());
  EXPECT_FALSE(detail.Find("EquipmentCard")->GetComponent<Engine::UI::Canvas>()->Enabled());
  EXPECT_EQ(detail.Find("CharacterCard/Name")->GetComponent<Engine::UI::Text>()->GetText(), "Mira");
  EXPECT_EQ(game.TakeSounds(), Lines{"tap"});  // once, though the pop-up and the press both mean it

  // While the pop-up is open it comes before the conversation: this tap closes it and leaves done
  // at 0, and the next one reaches the award and ends it.
  game.Tap();  // the pop-up takes it and closes
  game.Advance(0.5);
  EXPECT_FALSE(detail.GetComponent<Engine::UI::Canvas>()->Enabled());
  EXPECT_EQ(done, 0);
  game.Tap();
  EXPECT_EQ(done, 1);
}

TEST(ConversationItemDetailDisplay, ShowsTheOneCardViewThatFitsTheItem) {
  WidgetScreen game;
  game.Open();
  auto& detail = *game.ItemDetail().GetComponent<CUI::ConversationItemDetailDisplay>();
  auto enabled = [&](const char* card) {
    return game.ItemDetail().Find(card)->GetComponent<Engine::UI::Canvas>()->Enabled();
  };
  struct Case {
    const Engine::DataAsset* item;
    const char* title;  // the card view's title label
    const char* text;
  };
  // In this order each item needs a different card from the one before it, so every step after the
  // first checks both that the new card comes on and that the old one goes off. Keep that when
  // adding rows.
  for (const Case& c : {Case{game.rune.get(), "PlayableCard/Title", "Flame"},
                        Case{game.sword.get(), "EquipmentCard/Title", "Harbour Sword"},
                        Case{game.potion.get(), "PlayableCard/Title", "Tide Tonic"},
                        Case{game.mira.get(), "CharacterCard/Name", "Mira"},
                        Case{game.leather.get(), "EquipmentCard/Title", "Leather"}}) {
    SCOPED_TRACE(c.text);
    detail.UpdateDisplayDetails(c.item);
    // The card name is the part before the slash: "PlayableCard/Title" gives "PlayableCard".
    const std::string card = std::string(c.title).substr(0, std::string(c.title).find('/'));
    for (const char* each : {"PlayableCard", "EquipmentCard", "CharacterCard"})
      EXPECT_EQ(enabled(each), card == each) << each;
    EXPECT_EQ(game.ItemDetail().Find(c.title)->GetComponent<Engine::UI::Text>()->GetText(), c.text);
  }
  // Nothing and a type without a card change nothing.
  detail.UpdateDisplayDetails(nullptr);
  // Leather came last in the loop, so the equipment card is on at this point and has to stay on
  // through both calls.
  detail.UpdateDisplayDetails(game.key.get());
  EXPECT_TRUE(enabled("EquipmentCard"));
  EXPECT_FALSE(enabled("PlayableCard"));
}
