/*
 * Runs small conversation graphs, written as JSON, through the handlers and checks what the player
 * would see and hear and what is stored. A test prepares a DialogueRun, hands it the graph with
 * Serve and calls Start; taps and choices then move the conversation on. Results come back as
 * transcript lines, clip names and global state variables. Setup has to come before Start, which
 * copies or binds it. Two tests skip the run and call a handler directly.
 */
#include <gtest/gtest.h>

#include <set>

#include "dialogue_test_support.h"
#include "engine/core/log.h"
#include "narrative/conversations/check_handler.h"

using namespace DialogueTest;

namespace {

// Begins with a comma because it continues the node list right after the check node. Both
// statements are leaves, so the line shown last tells which way the check went.
const std::string CHECK_GRAPH_TAIL = R"(,
    {"id": "pass", "type": "StatementNode", "speaker": "NARRATOR", "statement": "P"},
    {"id": "fail", "type": "StatementNode", "speaker": "NARRATOR", "statement": "F"})";

}  // namespace

// Equal bounds take the chance out of the check: RUSE 3 against 3-3 rolls 3 and passes, against
// 4-4 it rolls 4 and fails. The two cases per attribute sit on either side of the limit, so a
// strict comparison would fail the first of them.
TEST(AttributeCheck, PassesAtOrAboveTheRollAndFailsBelowIt) {
  struct Case {
    const char* attribute;
    int bound;
    bool passes;
  };
  // Buffed might 2, arcane 1, ruse 3 (the check reads buffed levels): SKILL adds them up to 6. Equal bounds always roll that bound.
  const Case cases[] = {{"RUSE", 3, true},   {"RUSE", 4, false},  {"MIGHT", 2, true}, {"MIGHT", 3, false},
                        {"ARCANE", 1, true}, {"ARCANE", 2, false}, {"SKILL", 6, true}, {"SKILL", 7, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.attribute) + " against " + std::to_string(c.bound));
    DialogueRun run;
    // Zeroes the base levels; the three setters below then raise the buffed ones alone. A check
    // that read base levels would fail the passing cases.
    run.SetAttributes(0, 0, 0, 0);
    run.player->SetMightLevel(Vardune::BuffableStat<int32_t>(0, 2));
    run.player->SetArcaneLevel(Vardune::BuffableStat<int32_t>(0, 1));
    run.player->SetRuseLevel(Vardune::BuffableStat<int32_t>(0, 3));
    std::string bound = std::to_string(c.bound);
    run.Serve(Graph(R"({"id": "e", "type": "EntryNode"},
        {"id": "c", "type": "PlayerAttributeCheckNode", "attribute": ")" + std::string(c.attribute) +
                        R"(", "lowerBound": )" + bound + R"(, "upperBound": )" + bound + "}" + CHECK_GRAPH_TAIL,
                    R"(["e.next", "c.trigger"], ["c.passed", "pass.trigger"], ["c.failed", "fail.trigger"])"));
    run.Start();
    std::string verdict = c.passes ? "passed" : "failed";
    // The whole transcript is compared, so this also proves that neither statement shows until the
    // result has been tapped away.
    EXPECT_EQ(run.view.transcript, (Lines{std::string(c.passes ? "PASSED " : "FAILED ") + bound + "-" + bound +
                                          ": Rolled " + bound + ", attribute test " + verdict + "."}));
    EXPECT_EQ(run.Sounds(), Lines{verdict});
    EXPECT_TRUE(run.widgets.Tap());
    EXPECT_EQ(run.view.transcript.back(), c.passes ? "NARRATOR: P" : "NARRATOR: F");
  }
}

// Comparing the full set catches a value outside the range as well as one that is not reached.
// With uniform draws, a given number stays out of 500 rolls with a chance of (8/9)^500,
// practically zero.
TEST(AttributeCheck, RollsFromTheLowerBoundUpToButNotIncludingTheUpper) {
  VarduneTest::FakeWorld world;
  Vardune::Conversations::EventHandlers::PlayerAttributeCheckHandler handler(nullptr, nullptr, world, nullptr, nullptr);
  std::set<int> seen;
  for (int i = 0; i < 500; ++i) seen.insert(handler.Roll(1, 10));
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(PromptHandler, CheckResponsesCarryTheirBoundsPlayNoConfirmAndOpenTheTutorialOnce) {
  const std::string graph = Graph(R"({"id": "e", "type": "EntryNode"},
      {"id": "p", "type": "PromptNode", "_responses": ["Lift it.", "Leave."], "_responseIDs": [4, 7]},
      {"id": "c", "type": "PlayerAttributeCheckNode", "attribute": "RUSE", "lowerBound": 2, "upperBound": 2},
      {"id": "s", "type": "StatementNode", "speaker": "NARRATOR", "statement": "Gone."})",
                                  R"(["e.next", "p.trigger"], ["p.ACTION 4", "c.trigger"], ["p.ACTION 7", "s.trigger"])");
  // Lives outside the loop, so the value 1 on the later visit means that visit added no load.
  int tutorialLoads = 0;
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit == 0 ? "first prompt with a check" : "later prompt");
    DialogueRun run;
    // Ruse is 1 with no buff, so the check that rolls 2 fails on the first visit.
    run.SetAttributes(1, 1, 1, 0);
    run.hub.runtime.Scenes().Register("TutorialPlayer", [&](Engine::Scene&) { ++tutorialLoads; });
    // The state directory is new in each run, so the later visit sets the flag itself.
    if (visit == 1) run.global.GetStateVariable("HasCompletedAttributeTestTutorial").value = 1;
    run.Serve(graph);
    run.Start();
    run.hub.Settle();
    ASSERT_EQ(run.view.prompt.shown.size(), 2u);
    const auto& check = run.view.prompt.shown[0];
    EXPECT_TRUE(check.isAttributeCheck);
    EXPECT_EQ(check.minAttributeBound, 2);
    EXPECT_EQ(check.maxAttributeBound, 2);
    EXPECT_EQ(check.attribute, Vardune::Conversations::Nodes::PlayerAttributeCheckNode::Attribute::RUSE);
    EXPECT_FALSE(run.view.prompt.shown[1].isAttributeCheck);
    EXPECT_EQ(tutorialLoads, 1);
    EXPECT_EQ(run.tutorialArgs.tutorialToShow.AssetGUID(), visit == 0 ? VarduneTest::Guid(77) : "");
    EXPECT_EQ(run.global.GetStateVariable("HasCompletedAttributeTestTutorial").value, 1);

    run.view.Choose(visit == 0 ? 4 : 7);
    // The list is compared whole: the response that leads to a check gives just the check's sound,
    // the plain one gives the confirm clip.
    EXPECT_EQ(run.Sounds(), visit == 0 ? Lines{"failed"} : Lines{"confirm"});
    EXPECT_EQ(run.view.transcript[1], visit == 0 ? "PLAYER Ann: Lift it." : "PLAYER Ann: Leave.");
  }
}

// The completed flag may be set only when the tutorial really opens; otherwise a wrong reference
// would use up the one showing.
TEST(PromptHandler, ATutorialThatCannotBeShownStaysDue) {
  const std::string graph = Graph(R"({"id": "e", "type": "EntryNode"},
      {"id": "p", "type": "PromptNode", "_responses": ["Lift it."], "_responseIDs": [4]},
      {"id": "c", "type": "PlayerAttributeCheckNode", "attribute": "MIGHT", "lowerBound": 2, "upperBound": 2})",
                                  R"(["e.next", "p.trigger"], ["p.ACTION 4", "c.trigger"])");
  Engine::ContentDatabase content(NarrativeTest::Types());
  content.AddAssetText("tutorials/check.json",
                       R"({"guid": ")" + VarduneTest::Guid(77) + R"(", "type": "Tutorial", "name": "Checks", "pages": []})");
  content.AddAssetText("talk.json", R"({"guid": ")" + VarduneTest::Guid(78) + R"(", "type": "Conversation", "name": "Talk"})");
  content.ResolveReferences();
  struct Case {
    const char* label;
    std::string tutorial;
    bool opens;
  };
  // 78 exists but is a conversation, so finding the GUID is not enough; the asset's type counts
  // too.
  const Case cases[] = {{"no tutorial set", "", false},
                        {"a GUID the content does not have", VarduneTest::Guid(79), false},
                        {"a GUID of something else", VarduneTest::Guid(78), false},
                        {"a tutorial of the content", VarduneTest::Guid(77), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Engine::LogCapture log;
    DialogueRun run;
    int tutorialLoads = 0;
    run.hub.runtime.Scenes().Register("TutorialPlayer", [&](Engine::Scene&) { ++tutorialLoads; });
    run.attributeTestTutorial = TutorialReference(c.tutorial);
    run.content = &content;
    run.Serve(graph);
    run.Start();
    run.hub.Settle();
    ASSERT_EQ(run.view.prompt.shown.size(), 1u);  // the prompt shows either way
    EXPECT_EQ(tutorialLoads, c.opens ? 1 : 0);
    EXPECT_EQ(run.global.GetStateVariable("HasCompletedAttributeTestTutorial").value, c.opens ? 1 : 0);
    EXPECT_EQ(log.Contains("The attribute-test tutorial cannot be shown"), !c.opens);
  }
}

TEST(Notification, EachBannerWaitsForItsOwnTap) {
  DialogueRun run;
  run.Serve(Graph(R"({"id": "e", "type": "EntryNode"},
      {"id": "n1", "type": "NotificationNode", "message": "Quest added"},
      {"id": "n2", "type": "NotificationNode", "message": "Gold found"},
      {"id": "s", "type": "StatementNode", "speaker": "NARRATOR", "statement": "After."})",
                  R"(["e.next", "n1.trigger"], ["n1.next", "n2.trigger"], ["n2.next", "s.trigger"])"));
  run.Start();
  EXPECT_EQ(run.view.transcript, Lines{"BANNER: Quest added"});
  EXPECT_TRUE(run.widgets.TapScreen());
  // One tap hides the first banner and shows the second, in that order, without running on to the
  // statement.
  EXPECT_EQ(run.view.transcript, (Lines{"BANNER: Quest added", "BANNER hidden", "BANNER: Gold found"}));
  EXPECT_NE(run.widgets.current, nullptr);  // the second banner waits
  EXPECT_TRUE(run.widgets.TapScreen());
  EXPECT_EQ(run.view.transcript.back(), "NARRATOR: After.");
  // No handler may stay registered after the last banner, or this tap would reach it and return
  // true.
  EXPECT_FALSE(run.widgets.TapScreen());
}

TEST(Notification, WithoutAPanelItWarnsAndGoesOn) {
  Engine::LogCapture log;
  NarrativeTest::RecordingConversationView view;
  Vardune::Conversations::EventHandlers::NotificationNodeHandler handler(nullptr, nullptr);
  Vardune::Conversations::Nodes::NotificationNode node;
  handler.HandleEventNode(node);
  EXPECT_TRUE(log.Contains("Reached a notification node but no notification view could be resolved."));
  // With no panel there was nothing to wait for, so a late interaction has to return without using
  // the null pointers the handler was given.
  handler.HandleInteraction();  // nothing pending
}
