// The conversation screen in a headless game: the game root and the conversation scene loaded
// through the scene manager, played with synthetic pointer events.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/services/engine_services.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "narrative/conversation_views/conversation_scene.h"
#include "narrative/conversation_views/conversation_view.h"
#include "narrative/conversations/conversation_types.h"
#include "narrative/conversations/post_battle_conversation_queue.h"
#include "conversation_widgets_support.h"
#include "narrative_test_support.h"
#include "screens/framework/screen_root.h"
#include "world/content/character_attribute_interpreter.h"
#include "world/content/content_types.h"
#include "world/world_test_support.h"

using namespace Vardune;
using namespace Vardune::Conversations;
namespace CUI = Vardune::Conversations::UI;

namespace {

using WidgetsTest::MIRA_REF;

// The widgets' screen on a conversation of the fixture content.
struct ConversationScreen : WidgetsTest::WidgetScreen {
  // With the default guid the fixture's conversation plays itself; tests that drive the views by
  // hand pass a string naming no conversation and get the same screen standing idle.
  explicit ConversationScreen(const std::string& conversationGuid = "c0ffee00000000000000000000000001")
      : WidgetScreen(conversationGuid) {}

  // A frame runs after each pointer event, so the UI sees a press, a halfway move, a full move and
  // a release as separate steps. Four frames of game time pass, so checks after it must allow for
  // that.
  void Drag(Engine::Vector2 from, Engine::Vector2 to) {
    ui.PointerDown(from);
    runtime.Frame();
    ui.PointerMove((from + to) * 0.5f);
    runtime.Frame();
    ui.PointerMove(to);
    runtime.Frame();
    ui.PointerUp(to);
    runtime.Frame();
  }

  // These accessors look their object up by scene path on each call and dereference the result
  // unchecked, so renaming or moving one of these objects in the scene breaks the tests with a
  // crash, not a failed expectation.
  Engine::SceneObject& Column() { return *scene->Find("Canvas/Conversation/ScrollArea/Column"); }
  CUI::ConversationScrollView& Scroll() { return *Column().GetComponent<CUI::ConversationScrollView>(); }
  CUI::PromptView& Prompt() { return *Column().Find("Prompt")->GetComponent<CUI::PromptView>(); }
  CUI::ConversationView& View() { return *scene->Find("Canvas/Conversation")->GetComponent<CUI::ConversationView>(); }
  CUI::ConversationInteractionReceiver& Receiver() {
    return *scene->Find("Canvas/Conversation")->GetComponent<CUI::ConversationInteractionReceiver>();
  }
  // The statements in column order, as their labels read.
  std::vector<CUI::StatementView*> Statements() {
    std::vector<CUI::StatementView*> out;
    // The column also holds the prompt, which has no StatementView and is skipped here; indexes
    // into the result are therefore not child indexes.
    for (const auto& child : Column().Children())
      if (auto* s = child->GetComponent<CUI::StatementView>()) out.push_back(s);
    return out;
  }
  static Engine::UI::Text& Label(CUI::StatementView& s) { return *s.Object().Find("Message")->GetComponent<Engine::UI::Text>(); }
  std::vector<std::string> ActiveResponses() {
    std::vector<std::string> out;
    // ResponseButtons also returns buttons that are not in use. ActiveInHierarchy filters those
    // out, and since it takes the parents into account, a hidden prompt gives an empty list.
    for (auto* b : Prompt().ResponseButtons())
      if (b->Object().ActiveInHierarchy())
        out.push_back(b->Object().Find("Message")->GetComponent<Engine::UI::Text>()->GetText());
    return out;
  }
  // Taps by pointer at the button's centre instead of calling the view, so the prompt must have
  // been inserted and have finished scrolling first. The text must match exactly.
  void Choose(const std::string& response) {
    for (auto* b : Prompt().ResponseButtons())
      if (b->Object().ActiveInHierarchy() &&
          b->Object().Find("Message")->GetComponent<Engine::UI::Text>()->GetText() == response) {
        TapAt(Engine::UI::WorldCenter(b->Object()));
        // Leaves at once, because the tap may already have changed the prompt and its buttons.
        return;
      }
    ADD_FAILURE() << "no response " << response;
  }
};

// The rich text a named speaker's line begins with. The labels are compared as whole strings, so
// this must match the view's markup character for character.
std::string Header(const std::string& name) {
  return "<line-height=70%><size=120%><sup><b>" + name + "</b></sup></size>\n</line-height>";
}

}  // namespace

TEST(ConversationScreenPlay, TapsThroughStatementsChoosesAResponseAndReachesTheEnd) {
  ConversationScreen game;
  game.Open();
  game.runtime.RunFrames(3);  // the graph's load completes on a later frame
  auto* root = game.scene->Roots().front()->GetComponent<Vardune::UI::ScreenRoot>();
  // An ASSERT, because the next line indexes the list.
  ASSERT_EQ(game.Statements().size(), 1u);
  CUI::StatementView& greeting = *game.Statements()[0];
  EXPECT_EQ(ConversationScreen::Label(greeting).GetText(), Header("Mira") + "Welcome to Harbour, Ann.");
  EXPECT_TRUE(greeting.IsRunning());
  // Short enough to leave the greeting typing: its 24 characters alone take about half a second at
  // fifty a second, so the next tap still has typing to finish.
  game.Advance(0.1);
  EXPECT_TRUE(root->IsScreenActive());  // no backdrop to wait for outside the world

  game.Tap();  // finishes the typing only
  EXPECT_FALSE(greeting.IsRunning());
  EXPECT_EQ(ConversationScreen::Label(greeting).MaxVisibleCharacters(), ConversationScreen::Label(greeting).CharacterCount());
  EXPECT_FALSE(game.Prompt().Object().ActiveSelf());
  game.Tap();  // continues
  EXPECT_EQ(game.ActiveResponses(), (std::vector<std::string>{"Tell me more.", "Farewell."}));
  game.Advance(1.0);  // scrolled into view

  game.Choose("Tell me more.");
  EXPECT_FALSE(game.Prompt().Object().ActiveSelf());
  EXPECT_EQ(&game.Column().Child(0), &game.Prompt().Object());  // the hidden prompt moves to the front
  // Index 0 is the greeting, 1 the player's answer repeated as a statement, 2 the reply. The reply
  // belongs to the narrator and so carries no header.
  auto statements = game.Statements();
  ASSERT_EQ(statements.size(), 3u);
  EXPECT_EQ(ConversationScreen::Label(*statements[1]).GetText(), Header("Ann") + "Tell me more.");
  EXPECT_EQ(ConversationScreen::Label(*statements[2]).GetText(), "Mira smiles and says nothing.");
  game.Advance(2.0);  // the narrator's line types out by itself, then waits
  EXPECT_FALSE(statements[2]->IsRunning());
  // The text is complete, yet the view is still the registered handler: that is how a statement
  // waits for its tap.
  EXPECT_EQ(game.Receiver().CurrentHandler(), statements[2]);
  game.Tap();
  // Showing the prompt again moves it from the front of the column back to the end, below the
  // newest statement.
  EXPECT_EQ(game.Column().Children().back().get(), &game.Prompt().Object());
  EXPECT_EQ(game.ActiveResponses(), (std::vector<std::string>{"Tell me more.", "Farewell."}));
  game.Advance(1.0);

  game.Choose("Farewell.");
  // The exit is requested by the choice itself, with no further tap on the last statement.
  EXPECT_EQ(game.navigation.exits, 1);
  EXPECT_EQ(ConversationScreen::Label(*game.Statements().back()).GetText(), Header("Ann") + "Farewell.");
  game.Tap();  // nothing waits any more
  EXPECT_EQ(game.navigation.exits, 1);
}

TEST(ConversationScreenScroll, InsertionsScrollOnceAfterTheLastAndDragsSnapBack) {
  ConversationScreen game("not a conversation");  // the screen alone: nothing runs in it
  game.Open();
  // Opening without a valid conversation requests one exit straight away; the scene stays loaded,
  // so the views can still be driven directly.
  EXPECT_EQ(game.navigation.exits, 1);
  auto& view = game.View();
  auto& column = game.Column();
  auto y = [&] { return column.Transform().anchoredPosition.y; };
  auto add = [&](const std::string& text) {
    auto& s = view.GetStatementView(Nodes::StatementNode::Speaker::NARRATOR);
    // The third argument shows the whole text at once, the fourth makes the statement wait for a
    // tap, and the callback runs when it continues. Displaying does not place the view; the
    // insertion below does that and starts the scroll.
    s.DisplayStatement(text, {}, true, false, {}, "", false);
    view.InsertViewInColumn(s.ViewRect());
  };
  add("one");
  game.runtime.RunFrames(2);
  add("two");
  add("three");
  // Each insertion restarts the wait (the first one's longer wait too): one move, 0.1 s after the last.
  game.Advance(0.08);
  // 0.08 s is still inside the 0.1 s wait, so the column has not moved.
  EXPECT_EQ(y(), 0);
  // The remaining wait with some slack, the 0.25 s move, then a margin: 0.43 s in all since the
  // last insertion, against the 0.35 s needed.
  game.Advance(0.05 + 0.25 + 0.05);
  float h = column.Transform().rect.height;
  EXPECT_GT(h, 0);
  // At rest the column's y equals its own height, so the target grows with each statement added.
  EXPECT_FLOAT_EQ(y(), h);

  // A column shorter than the viewport comes back to y = h after a drag; the release is no tap.
  bool tapped = false;
  auto& waiting = view.GetStatementView(Nodes::StatementNode::Speaker::NARRATOR);
  // This statement needs a tap, which makes its callback the detector for whether a drag is
  // mistaken for one.
  waiting.DisplayStatement("waits", {}, true, true, [&] { tapped = true; }, "", false);
  view.InsertViewInColumn(waiting.ViewRect());
  game.Advance(0.5);
  // Read again because the new statement made the column taller. The 0.5 s before it covers the
  // 0.1 s wait and the 0.25 s move.
  h = column.Transform().rect.height;
  game.Drag({60, 300}, {60, 500});
  // Checked directly after the release, while the column is still displaced; the snap back needs
  // the time advanced below.
  EXPECT_GT(y(), h);
  EXPECT_FALSE(tapped);
  game.Advance(0.4);
  EXPECT_FLOAT_EQ(y(), h);

  // After the scroll-out, neither insertions nor drags move the column.
  game.Scroll().Scrollout();
  game.Advance(0.4);
  float viewport = column.Parent()->Transform().rect.height;
  // One viewport height beyond the resting position, which takes the whole column out of view.
  EXPECT_FLOAT_EQ(y(), viewport + h);
  game.Drag({60, 500}, {60, 300});
  EXPECT_FALSE(tapped);
  game.Tap();
  // Scrolling out stops the movement but not the input: a tap still reaches the waiting statement.
  EXPECT_TRUE(tapped);
  add("late");
  game.Advance(0.5);
  // h is deliberately the height from before "late" was added, since the column must stay where
  // the scroll-out left it.
  EXPECT_FLOAT_EQ(y(), viewport + h);
}

TEST(ConversationStatementView, TypesAtFiftyCharactersASecondAndContinuesAsAsked) {
  ConversationScreen game("not a conversation");
  game.Open();
  auto& view = game.View();
  // At fifty characters a second this takes 2 s, so the check after 1 s falls halfway, at 50
  // characters give or take one for the frame step.
  const std::string hundred(100, 'x');
  struct Case {
    const char* label;
    bool requireTap;
    int tapsToContinue;
  };
  for (const Case& c : {Case{"tap required: one tap shows it, the next continues", true, 2},
                        Case{"no tap required: one tap shows it and continues", false, 1}}) {
    SCOPED_TRACE(c.label);
    int calls = 0;
    auto& s = static_cast<CUI::StatementView&>(view.GetStatementView(Nodes::StatementNode::Speaker::CONVERSANT));
    s.DisplayStatement(hundred, {}, false, c.requireTap, [&] { ++calls; }, " ", false);
    EXPECT_EQ(ConversationScreen::Label(s).GetText(), hundred);  // a blank name adds no header
    game.Advance(1.0);
    EXPECT_NEAR(ConversationScreen::Label(s).MaxVisibleCharacters(), 50, 1);
    EXPECT_TRUE(s.IsRunning());
    for (int i = 0; i < c.tapsToContinue; ++i) {
      // Checked before each tap, so the callback has to come on exactly the last one. With two
      // taps, the first completes the text and leaves calls at 0, the second raises it to 1.
      EXPECT_EQ(calls, 0);
      s.HandleInteraction();
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ConversationScreen::Label(s).MaxVisibleCharacters(), 100);
    s.HandleInteraction();
    EXPECT_EQ(calls, 1);  // the callback is called once
    // A statement that has continued must give up its place as handler, or later taps would still
    // go to it.
    EXPECT_EQ(game.Receiver().CurrentHandler(), nullptr);
  }

  // Untouched, a 100-character line takes 2 s; finishing at once without a tap continues at once.
  int calls = 0;
  auto& timed = static_cast<CUI::StatementView&>(view.GetStatementView(Nodes::StatementNode::Speaker::PLAYER));
  timed.DisplayStatement(hundred, {}, false, false, [&] { ++calls; }, "", false);
  // 1.9 s reveals about 95 of the 100 characters; the further 0.15 s passes the 2 s mark, and the
  // statement continues untouched.
  game.Advance(1.9);
  EXPECT_EQ(calls, 0);
  game.Advance(0.15);
  EXPECT_EQ(calls, 1);
  auto& immediate = view.GetStatementView(Nodes::StatementNode::Speaker::PLAYER);
  immediate.DisplayStatement("@PLAYER_NAME@ nods.", {}, true, false, [&] { ++calls; }, "Ann", false);
  // No time is advanced in between: the callback runs inside DisplayStatement. The count goes from
  // the timed statement's 1 to 2.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(ConversationScreen::Label(static_cast<CUI::StatementView&>(immediate)).GetText(), Header("Ann") + "Ann nods.");
}

TEST(ConversationPromptView, ShowsTheGivenResponsesWithTheirAttributeChecks) {
  ConversationScreen game("not a conversation");
  game.Open();
  CUI::PromptView& prompt = game.Prompt();
  EXPECT_EQ(&game.View().GetPromptView(), &prompt);  // the first request shows the screen
  ASSERT_EQ(prompt.ResponseButtons().size(), 8u);
  // Set before DisplayResponses, which colours the badges; the test can then tell this colour from
  // the scene's own.
  prompt._ruseFillColor = Engine::Color(0, 1, 0, 1);
  std::vector<int32_t> chosen;
  using Attribute = Nodes::PlayerAttributeCheckNode::Attribute;
  std::vector<CUI::ResponseViewPayload> responses = {
      {"Yes.", 4, false, 0, 0, Attribute::MIGHT},
      {"Trick him.", 7, true, 4, 9, Attribute::RUSE},
      {"Odd.", 9, true, 1, 2, static_cast<Attribute>(12)},
      {"Never shown.", 10, false, 0, 0, Attribute::MIGHT},
  };
  // The count of 3 limits what is shown, not the length of the list, so the fourth response stays
  // hidden although a button is free for it.
  prompt.DisplayResponses(responses, 3, [&](int32_t id) { chosen.push_back(id); });
  EXPECT_EQ(game.ActiveResponses(), (std::vector<std::string>{"Yes.", "Trick him.", "Odd."}));
  auto badge = [&](int i) { return prompt.ResponseButtons()[i]->Object().Find("AttributeCheck"); };
  auto range = [&](int i) { return prompt.ResponseButtons()[i]->Object().Find("Range"); };
  // A response without a check hides both badge and range, whatever attribute and bounds its
  // payload holds.
  EXPECT_FALSE(badge(0)->ActiveSelf());
  EXPECT_FALSE(range(0)->ActiveSelf());
  ASSERT_TRUE(range(1)->ActiveSelf());
  EXPECT_EQ(range(1)->GetComponent<Engine::UI::Text>()->GetText(), "4-9");
  EXPECT_EQ(badge(1)->GetComponent<Engine::UI::Image>()->GetColor(), Engine::Color(0, 1, 0, 1));
  // An attribute value the prompt has no colour for gives a clear badge instead of failing.
  EXPECT_EQ(badge(2)->GetComponent<Engine::UI::Image>()->GetColor(), Engine::Color::Clear());

  game.View().InsertViewInColumn(prompt.ViewRect());
  game.Advance(0.7);  // scrolled into view
  game.Choose("Trick him.");
  // The callback receives the response's id, 7, and not its position in the list, 1.
  EXPECT_EQ(chosen, std::vector<int32_t>{7});
  prompt.Hide();
  EXPECT_FALSE(prompt.Object().ActiveSelf());
}

TEST(ConversationPromptView, ShowsThePlayersPortraitBesideTheName) {
  ConversationScreen game("not a conversation");
  // The player's chosen portrait, loaded by the prompt when its screen is built.
  game.player->SetIconAsset(AtlasedSpriteReference("c0ffee0000000000000000000000a001"));
  game.Open();
  CUI::PromptView& prompt = game.Prompt();
  prompt.DisplayResponses({{"Yes.", 4, false, 0, 0, Nodes::PlayerAttributeCheckNode::Attribute::MIGHT}}, 1, [](int32_t) {});
  game.Advance(0.2);
  auto* portrait = prompt.Object().Find("Header/Portrait")->GetComponent<Engine::UI::Image>();
  // An ASSERT, because the sprite's name is read through this pointer next.
  ASSERT_NE(portrait->GetSprite(), nullptr);
  EXPECT_EQ(portrait->GetSprite()->name, "Portrait_Ann");
  EXPECT_TRUE(portrait->Enabled());
  EXPECT_EQ(prompt.Object().Find("Header/Name")->GetComponent<Engine::UI::Text>()->GetText(), "Ann");
}

TEST(ConversationScreenSafeArea, TheColumnKeepsClearOfTheLeftInsetAndRefitsOnlyWhenTurned) {
  ConversationScreen game("not a conversation");
  Engine::UI::Screen& screen = game.ui.GetScreen();
  game.Open();
  game.runtime.RunFrames(2);
  Engine::SceneObject& scrollArea = *game.scene->Find("Canvas/Conversation/ScrollArea");
  auto& layout = *game.Column().GetComponent<Engine::UI::VerticalLayoutGroup>();
  auto leftOffset = [&] { return scrollArea.Transform().OffsetMin().x; };
  // Offset and padding are compared with their values before any inset, so the test does not
  // depend on the numbers laid out in the scene.
  const float base = leftOffset();
  const int margin = layout.padding.left;

  // A new inset alone changes nothing until the screen turns.
  screen.SetSafeArea(Engine::Rect{44, 0, 1280 - 44, 720});
  game.runtime.RunFrames(2);
  EXPECT_FLOAT_EQ(leftOffset(), base);
  screen.SetOrientation(Engine::UI::ScreenOrientation::LANDSCAPE_RIGHT);
  game.runtime.RunFrames(2);
  EXPECT_FLOAT_EQ(leftOffset(), base - 44);  // the screen sets no overlap
  // The area moves 44 to the left and its padding grows by 44. The two cancel, so the content
  // stays put while the area itself reaches under the inset.
  EXPECT_EQ(layout.padding.left, margin + 44);

  screen.SetSafeArea(Engine::Rect{43.8f, 0, 1280 - 43.8f, 720});
  // Turned the other way so that a second refit happens. The results are again measured from base
  // and margin, which shows that refits replace the earlier inset and do not add up.
  screen.SetOrientation(Engine::UI::ScreenOrientation::LANDSCAPE_LEFT);
  game.runtime.RunFrames(2);
  EXPECT_NEAR(leftOffset(), base - 43.8f, 1e-3);
  EXPECT_EQ(layout.padding.left, margin + 43);  // the margin takes whole pixels
}

// Beside the player's panel in a wide window; above it, across the width, in an upright one.
TEST(ConversationScreenLayout, AnUprightWindowGivesTheColumnTheWidthAboveThePlayersPanel) {
  struct Case {
    int w, h;
    bool above;
  } cases[] = {{1280, 720, false}, {720, 1280, true}};
  for (const Case& c : cases) {
    ConversationScreen game("not a conversation");
    // The size is set before Open, so the screen is built for this window and not resized
    // afterwards.
    game.ui.GetScreen().SetSize(c.w, c.h);
    game.Open();
    game.runtime.RunFrames(2);
    // Brings the layout up to date before the corners are read.
    game.ui.LayoutNow();
    auto bounds = [&](const char* path) {
      Engine::Vector2 k[4];
      game.scene->Find(path)->Transform().GetWorldCorners(k);  // unturned: 0 low, 2 high
      return Engine::Rect{k[0].x, k[0].y, k[2].x - k[0].x, k[2].y - k[0].y};
    };
    Engine::Rect column = bounds("Canvas/Conversation/ScrollArea"), panel = bounds("Canvas/PlayerStatus");
    const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h);
    if (c.above) {
      // y grows upwards here, so the column is above the panel when its lower edge is at or over
      // the panel's top.
      EXPECT_GE(column.y, panel.YMax()) << at;
      EXPECT_GE(column.width, static_cast<float>(c.w) * 0.9f) << at;
    } else {
      EXPECT_GE(column.x, panel.XMax()) << at;
    }
  }
}

TEST(ConversationScreenScroll, TheFirstMessageWaitsForTheScreenLongerWhenOpenedWithADelay) {
  for (bool delayed : {false, true}) {
    SCOPED_TRACE(delayed ? "opened with a delay" : "opened at once");
    ConversationScreen game("not a conversation");
    game.params.delayBeforeStarting = delayed;
    game.Open();
    auto& view = game.View();
    auto& column = game.Column();
    auto y = [&] { return column.Transform().anchoredPosition.y; };
    auto slideIns = [&] {
      // Counts the slide-in sound in the log of audio requests, which keeps growing, so the
      // expected values are totals since the screen opened.
      return std::count(game.audio.requests.begin(), game.audio.requests.end(),
                        "oneshot:" + game.manifest.slideIn.AssetGUID());
    };
    auto add = [&] {
      auto& s = view.GetStatementView(Nodes::StatementNode::Speaker::NARRATOR);
      s.DisplayStatement("hello", {}, true, false, {}, "", false);
      view.InsertViewInColumn(s.ViewRect());
    };
    add();
    // The sound is requested during the insertion itself, before any wait has passed.
    EXPECT_EQ(slideIns(), 1);
    // 0.35 s when opened at once, 1.35 s with the delay. The checks below fall 0.05 s before the
    // wait ends and 0.05 s after the move should be done.
    double wait = (delayed ? 1.25 : 0.25) + 0.1;  // then the 0.25 s move
    game.Advance(wait - 0.05);
    EXPECT_EQ(y(), 0);
    game.Advance(0.05 + 0.25 + 0.05);
    EXPECT_FLOAT_EQ(y(), column.Transform().rect.height);

    // Later messages wait 0.1 s only, without the sound.
    add();
    game.Advance(0.05);
    // Taken halfway through the 0.1 s wait, so this is still the old resting position; the
    // comparison below then proves that the second message moved the column.
    float before = y();
    game.Advance(0.05 + 0.25 + 0.05);
    EXPECT_LT(before, y());
    EXPECT_FLOAT_EQ(y(), column.Transform().rect.height);
    EXPECT_EQ(slideIns(), 1);
  }
}
