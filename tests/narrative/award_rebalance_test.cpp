/*
 * Plays small dialogue graphs and checks the nodes that raise an attribute, change the player's
 * gold, or move a point between attributes for a price. A test sets up the player, serves a JSON
 * graph and starts it, then answers with Choose and Tap. The outcome is read from the transcript,
 * the player's values, the sounds and the panels. The graphs lead on to a NEXT or BACK statement,
 * so the last transcript line tells which exit the node took.
 */
#include <gtest/gtest.h>

#include "dialogue_test_support.h"

using namespace DialogueTest;

namespace {

// Starts with a comma because it is appended straight after the last node of a list. Graphs that
// wire only one exit still contain both statements.
const std::string AFTER = R"(,
    {"id": "next", "type": "StatementNode", "speaker": "NARRATOR", "statement": "NEXT"},
    {"id": "back", "type": "StatementNode", "speaker": "NARRATOR", "statement": "BACK"})";

// The rebalance node has two exits: next after a completed change, and back after a refusal or a
// cancel.
std::string RebalanceGraph() {
  return Graph(R"({"id": "e", "type": "EntryNode"}, {"id": "r", "type": "AttributeRebalanceNode"})" + AFTER,
               R"(["e.next", "r.trigger"], ["r.next", "next.trigger"], ["r.back", "back.trigger"])");
}

}  // namespace

TEST(AttributeAward, AFixedAttributeShowsTheAwardAtOnce) {
  DialogueRun run;
  run.SetAttributes(2, 2, 2);
  run.Serve(Graph(R"({"id": "e", "type": "EntryNode"}, {"id": "a", "type": "AttributeAwardNode", "attribute": "RUSE"})" + AFTER,
                  R"(["e.next", "a.trigger"], ["a.next", "next.trigger"])"));
  run.Start();
  EXPECT_EQ(run.view.transcript, Lines{"AWARD(1): <sprite name=\"Icon_Ruse\" tint> level increased to 3"});
  EXPECT_EQ(run.player->RuseLevel(), Vardune::BuffableStat<int32_t>(3, 13));
  EXPECT_EQ(run.Sounds(), Lines{"ruse"});
  EXPECT_EQ(run.widgets.panel, Lines{"attributes"});
  // The award is dismissed through the widgets, not through the view's own Tap, and NEXT appears
  // only after that.
  EXPECT_TRUE(run.widgets.Tap());
  EXPECT_EQ(run.view.transcript.back(), "NARRATOR: NEXT");
}

TEST(AttributeAward, ThePlayersChoiceAsksThenRaisesTheChosenAttribute) {
  DialogueRun run;
  run.SetAttributes(2, 2, 2);
  run.Serve(Graph(R"({"id": "e", "type": "EntryNode"}, {"id": "a", "type": "AttributeAwardNode"})" + AFTER,
                  R"(["e.next", "a.trigger"], ["a.next", "next.trigger"])"));
  run.Start();
  EXPECT_EQ(run.view.transcript,
            (Lines{"NARRATOR: You've gained a skill point. To which discipline would you like to apply it?",
                   "PROMPT: [0] Might [1] Arcane [2] Ruse"}));
  run.view.Choose(1);
  run.view.Choose(1);  // the second choice counts for nothing
  // Raised once, from 2 to 3. Had the second choice counted, this would be 4 and the prompt would
  // have been hidden twice.
  EXPECT_EQ(run.player->ArcaneLevel(), Vardune::BuffableStat<int32_t>(3, 13));
  EXPECT_EQ(run.view.prompt.hides, 1);
  EXPECT_EQ(run.view.transcript.back(), "AWARD(2): <sprite name=\"Icon_Arcane1\" tint> level increased to 3");
  EXPECT_TRUE(run.widgets.Tap());
  EXPECT_EQ(run.view.transcript.back(), "NARRATOR: NEXT");
}

TEST(CurrencyAward, GivesTakesAtMostWhatThePlayerHasAndSkipsZero) {
  struct Case {
    int gold, amount, after;
    Lines shown;
  };
  // Taking 50 from 30 would leave -20, so the balance stops at 0 and the line shows the 30 really
  // taken. An amount of 0 shows neither a gold line nor a panel.
  const Case cases[] = {{30, 25, 55, {"GOLD: 25", "NARRATOR: NEXT"}},
                        {30, -50, 0, {"GOLD: -30", "NARRATOR: NEXT"}},
                        {30, 0, 30, {"NARRATOR: NEXT"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    DialogueRun run;
    run.player->SetCurrency(c.gold);
    run.Serve(Graph(R"({"id": "e", "type": "EntryNode"}, {"id": "g", "type": "AwardCurrencyNode", "_amount": )" +
                        std::to_string(c.amount) + "}" + AFTER,
                    R"(["e.next", "g.trigger"], ["g.next", "next.trigger"])"));
    run.Start();
    // The result isn't checked, as the case with amount 0 has no gold panel to dismiss.
    run.widgets.Tap();
    EXPECT_EQ(run.player->Currency(), c.after);
    EXPECT_EQ(run.view.transcript, c.shown);
    EXPECT_EQ(run.widgets.panel, c.amount ? Lines{"gold anim"} : Lines{});
  }
}

TEST(AttributeRebalance, TooLittleGoldExplainsAndGoesBackAfterTheTap) {
  DialogueRun run;
  // One below the price of 100. The next test starts with exactly 100, which is enough.
  run.player->SetCurrency(99);
  run.Serve(RebalanceGraph());
  run.Start();
  EXPECT_EQ(run.view.transcript,
            Lines{"CONVERSANT: I'd like to help, but I can't do it for less than 100<sprite name=\"Icon_Gold_Currency\" tint>."});
  EXPECT_TRUE(run.view.Tap());
  EXPECT_EQ(run.view.transcript.back(), "NARRATOR: BACK");
}

TEST(AttributeRebalance, NoPointsToTakeAsksAgainAndOnlyLevelsAboveTheMinimumAreOffered) {
  DialogueRun run;
  run.player->SetCurrency(100);
  // The order is might, arcane, ruse. Raising ruse needs a point from might or arcane, and both
  // are at the minimum of 1.
  run.SetAttributes(1, 1, 3);
  run.Serve(RebalanceGraph());
  run.Start();
  run.view.Choose(2);  // ruse: might and arcane have nothing to give
  EXPECT_EQ(run.view.transcript.back(),
            "NARRATOR: You have no points to add to Ruse. You must have at least 1 point in each attribute.");
  EXPECT_TRUE(run.view.Tap());
  EXPECT_EQ(run.view.transcript.back(), "PROMPT: [0] Might [1] Arcane [2] Ruse [3] Nevermind");
  // To raise might, only ruse can give a point. Arcane is left out and the choices are numbered
  // anew, so ruse becomes 0 and Nevermind 1.
  run.view.Choose(0);
  EXPECT_EQ(run.view.transcript.back(), "PROMPT: [0] Ruse [1] Nevermind");
}

TEST(AttributeRebalance, ConfirmingMovesThePointChargesAndPlaysTheSounds) {
  DialogueRun run;
  run.player->SetCurrency(150);
  // Seven points in all, and still seven after the change: 3, 3 and 1.
  run.SetAttributes(2, 4, 1);
  run.Serve(RebalanceGraph());
  run.Start();
  run.view.Choose(0);  // increase might
  run.view.Choose(0);  // from arcane (ruse is at the minimum)
  EXPECT_EQ(run.view.transcript.back(),
            "PROMPT: [0] Yes [1] No");
  // The question is a statement of its own just before the Yes/No prompt, so it is the last line
  // but one.
  EXPECT_EQ(run.view.transcript[run.view.transcript.size() - 2],
            "NARRATOR: Are you sure you want to make this change for 100<sprite name=\"Icon_Gold_Currency\" tint>?\n"
            "Your new attributes will be:\n  <sprite name=\"Icon_Might\" tint>3\n  "
            "<sprite name=\"Icon_Arcane1\" tint>3\n  <sprite name=\"Icon_Ruse\" tint>1");
  run.view.Choose(0);
  EXPECT_EQ(run.player->Currency(), 50);
  EXPECT_EQ(run.player->MightLevel(), Vardune::BuffableStat<int32_t>(3, 13));
  EXPECT_EQ(run.player->ArcaneLevel(), Vardune::BuffableStat<int32_t>(3, 13));
  EXPECT_EQ(run.player->RuseLevel(), Vardune::BuffableStat<int32_t>(1, 11));
  EXPECT_EQ(run.Sounds(), (Lines{"goldRemoved", "might"}));
  EXPECT_EQ(run.widgets.panel, (Lines{"gold", "attributes"}));
  EXPECT_EQ(run.view.transcript.back(), "AWARD(0): <sprite name=\"Icon_Might\" tint> level increased to 3");
  EXPECT_TRUE(run.widgets.Tap());
  EXPECT_EQ(run.view.transcript.back(), "NARRATOR: NEXT");
}

TEST(AttributeRebalance, EveryCancelGoesBackAndChangesNothing) {
  struct Case {
    const char* label;
    std::vector<int> choices;
    const char* echo;
  };
  // The cancel's number depends on the prompt. It is 3 after three attributes, but 2 when raising
  // might, where only arcane and ruse are offered. The last case raises might from arcane and then
  // answers No.
  const Case cases[] = {{"cancel the increase", {3}, "PLAYER Ann: Nevermind"},
                        {"cancel the decrease", {0, 2}, "PLAYER Ann: Nevermind"},
                        {"refuse the price", {0, 0, 1}, "PLAYER Ann: No"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    DialogueRun run;
    run.player->SetCurrency(100);
    run.SetAttributes(2, 2, 2);
    run.Serve(RebalanceGraph());
    run.Start();
    for (int id : c.choices) run.view.Choose(id);
    const Lines& t = run.view.transcript;
    ASSERT_GE(t.size(), 2u);
    // The player's answer is echoed first, and then the back exit leads to BACK.
    EXPECT_EQ(t[t.size() - 2], c.echo);
    EXPECT_EQ(t.back(), "NARRATOR: BACK");
    EXPECT_EQ(run.player->Currency(), 100);
    // Three attributes of 2 each: a cancel must neither lose nor create a point.
    EXPECT_EQ(run.player->MightLevel().baseValue + run.player->ArcaneLevel().baseValue +
                  run.player->RuseLevel().baseValue, 6);
    EXPECT_EQ(run.player->MightLevel().baseValue, 2);
    EXPECT_TRUE(run.Sounds().empty());
  }
}
