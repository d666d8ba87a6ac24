#include <gtest/gtest.h>

#include "engine/assets/content_asset_loader.h"
#include "engine/assets/fake_asset_loader.h"
#include "engine/core/log.h"
#include "narrative/conversations/conversation_checks.h"
#include "narrative/conversations/conversation_installer.h"
#include "narrative/conversations/conversation_interpreter.h"
#include "narrative/conversations/post_battle_conversation_queue.h"
#include "narrative/conversations/structural_handlers.h"
#include "narrative/conversations/tag_parser.h"
#include "narrative_test_support.h"
#include "world/content/content_types.h"
#include "world/world_test_support.h"

using namespace Vardune;
using namespace Vardune::Conversations;
using NarrativeTest::Borrow;
using VarduneTest::Guid;

namespace {

// The key under which ConversationRun serves and opens its graph unless a test replaces
// params.conversation.
const Conversation::AssetReference GRAPH_REF(Guid(900));
const Character::AssetReference MIRA_REF(Guid(1));

// Frees the graph when its handle is released, as a loader that unloads would; a graph used
// after its release shows up under the address sanitizer.
class FreeingLoader final : public Engine::AssetLoaderBase {
 public:
  std::unique_ptr<Conversation> graph;
  bool freed = false;
  // Nothing to do, as StartLoad completes the operation before it returns.
  void ProcessCompletions() override {}

 protected:
  void StartLoad(std::shared_ptr<Engine::LoadOperation> op) override {
    Track(op);
    Complete(*op, graph.get());
  }
  // The unique_ptr is the graph's only owner, so a pointer to it kept anywhere else dangles from
  // here on.
  void OnReleased(Engine::LoadOperation&) override {
    graph.reset();
    freed = true;
  }
};

// The game-root services a conversation scene needs, and the scene itself.
struct ConversationRun {
  VarduneTest::FakeWorld world;
  std::unique_ptr<PlayerCharacter> player = VarduneTest::Make<PlayerCharacter>({{"_name", std::string("Ann")}});
  std::unique_ptr<Character> mira = VarduneTest::Make<Character>({{"_name", std::string("Mira")}});
  GameState::GlobalStateDirectory global{{}};
  TagSystem::DynamicTagResolver dynamicTags{world};
  TagSystem::TagParser parser{global, dynamicTags};
  PostBattleConversationQueue queue;
  NarrativeTest::RecordingNavigation navigation;
  NarrativeTest::RecordingConversationView view;
  ConversationStartParams params;
  Engine::FakeAssetLoader fakeLoader;
  // Start binds whatever this points to, so a test that brings its own loader must set it first.
  Engine::IAssetLoader* loader = &fakeLoader;
  Engine::DiContainer root{"game root"};
  // Declared after root and the services, so it is destroyed before them. The scene container has
  // root as its parent and must not outlive it.
  std::unique_ptr<Engine::DiContainer> scene;
  // Run after the installer's bindings and before the container starts, which lets a test add to
  // the real configuration or make it conflict.
  std::function<void(Engine::DiContainer&)> extraBindings;

  ConversationRun() {
    world.player = player.get();
    world.state = &global;
    world.Add(MIRA_REF.AssetGUID(), *mira);
    // Lets the view resolve tags, so the transcript holds the finished text, such as 4 for a
    // statement of @COUNT@.
    view.parser = &parser;
    params.conversation = GRAPH_REF;
    params.conversant = MIRA_REF;
  }
  ~ConversationRun() { Dispose(); }

  void Serve(const std::string& graphText) {
    fakeLoader.Add(GRAPH_REF, NarrativeTest::ReadGraphText<Conversation>(graphText));
  }
  // Binds the run's own members, so tests can look at them afterwards, and then opens the scene.
  // Call it once per run, because a second scene on the same root goes through StartScene, which
  // doesn't repeat the root bindings.
  void Start() {
    root.Bind<IWorld>().FromInstance(Borrow<IWorld>(world));
    root.Bind<GameState::GlobalStateDirectory>().FromInstance(Borrow(global));
    root.Bind<TagSystem::TagParser>().FromInstance(Borrow(parser));
    root.Bind<PostBattleConversationQueue>().FromInstance(Borrow(queue));
    root.Bind<IConversationNavigation>().FromInstance(Borrow<IConversationNavigation>(navigation));
    root.Bind<ConversationStartParams>().FromInstance(Borrow(params));
    root.Bind<Engine::IAssetLoader>().FromInstance(Borrow(*loader));
    root.Bind<UI::IConversationView>().FromInstance(Borrow<UI::IConversationView>(view));
    scene = StartScene();
  }
  // Kept apart from Start so that two scenes can exist on one root, as when one conversation opens
  // another. The caller owns the returned container and disposes it.
  std::unique_ptr<Engine::DiContainer> StartScene() {
    auto context = std::make_unique<Engine::DiContainer>("conversation", &root);
    Installers::ConversationInstaller{}.InstallBindings(*context);
    if (extraBindings) extraBindings(*context);
    context->Start();
    return context;
  }
  // May be called by the test and again by the destructor: the reset leaves scene null, so the
  // second call does nothing.
  void Dispose() {
    if (scene) scene->Dispose();
    scene.reset();
  }
  // Needs a started scene that hasn't been disposed, since scene is null otherwise.
  ConversationInterpreter& Interpreter() { return scene->Resolve<ConversationInterpreter>(); }
};

// Takes the comma-separated contents of the two JSON arrays, without brackets. An empty
// connections text gives an empty array.
std::string Graph(const std::string& nodes, const std::string& connections) {
  return R"({"nodes": [)" + nodes + R"(], "connections": [)" + connections + "]}";
}

}  // namespace

TEST(ConversationEndToEnd, StatementsPromptAndFinishFromJson) {
  Engine::Data::TypeRegistry types;
  RegisterConversationTypes(types);
  Engine::RegisterEngineAssetTypes(types);  // the folder holds a portrait too
  Engine::ContentDatabase database(types);
  ASSERT_TRUE(database.LoadDirectory(std::string(VARDUNE_FIXTURES) + "/narrative"));
  ASSERT_EQ(database.ProblemTexts(), std::vector<std::string>{});
  EXPECT_EQ(CheckConversationGraphs(database), std::vector<std::string>{});
  Engine::ContentAssetLoader contentLoader(database);

  ConversationRun run;
  run.loader = &contentLoader;
  run.params.conversation = Conversation::AssetReference("c0ffee00000000000000000000000001");
  run.Start();
  EXPECT_TRUE(run.view.transcript.empty());  // the load completes next frame
  contentLoader.ProcessCompletions();

  EXPECT_EQ(run.view.transcript, std::vector<std::string>{"CONVERSANT Mira: Welcome to Harbour, Ann."});
  EXPECT_TRUE(run.view.Tap());
  // The numbers are response IDs, not positions, and Choose takes the same IDs. Response 2 has a
  // condition that doesn't hold yet, so the list goes from 1 to 3.
  EXPECT_EQ(run.view.transcript.back(), "PROMPT: [1] Tell me more. [3] Farewell.");
  run.view.Choose(1);
  EXPECT_EQ(run.view.prompt.hides, 1);
  run.view.Choose(1);  // a second tap on the answered prompt counts for nothing
  run.global.GetStateVariable("knows_secret").value = 1;  // conditions are read when the prompt shows
  EXPECT_TRUE(run.view.Tap());
  run.view.Choose(3);
  // The repeated choice must add no second "Farewell." and no second exit.
  run.view.Choose(3);

  EXPECT_EQ(run.view.transcript, (std::vector<std::string>{
                                     "CONVERSANT Mira: Welcome to Harbour, Ann.",
                                     "PROMPT: [1] Tell me more. [3] Farewell.",
                                     "PLAYER Ann: Tell me more.",
                                     "NARRATOR: Mira smiles and says nothing.",
                                     "PROMPT: [1] Tell me more. [2] I know your secret. [3] Farewell.",
                                     "PLAYER Ann: Farewell.",
                                 }));
  EXPECT_EQ(run.navigation.exits, 1);
  // The finish has already given the graph back, before the scene is disposed.
  EXPECT_EQ(contentLoader.OpenHandleCount(), 0);
  // The parser belongs to the game root and outlives the scene, so the conversation has to take
  // its local tags out again.
  EXPECT_EQ(run.parser.LocalStateProvider(), nullptr);
  EXPECT_EQ(run.parser.Parse("@TOWN@"), "TOWN");  // local tags are gone with the conversation
  run.Dispose();
  // Disposing after a finish must not leave the screen a second time.
  EXPECT_EQ(run.navigation.exits, 1);
}

TEST(ConversationEndToEnd, TheBundledIntroPlaysToItsEnd) {
  Engine::Data::TypeRegistry types;
  // The whole content folder is loaded, not just the conversation, so the other content types must
  // be registered too.
  RegisterContentTypes(types);
  RegisterConversationTypes(types);
  Engine::ContentDatabase database(types);
  ASSERT_TRUE(database.LoadDirectory(std::string(VARDUNE_SOURCE_DIR) + "/content"));
  Engine::ContentAssetLoader contentLoader(database);
  ConversationRun run;
  run.loader = &contentLoader;
  run.params.conversation = Conversation::AssetReference("da7a000000000000000000000000005a");
  run.Start();
  contentLoader.ProcessCompletions();
  EXPECT_TRUE(run.view.Tap());
  EXPECT_EQ(run.view.transcript.back(), "CONVERSANT Mira: Easy now, Ann. That is the name stitched in your collar, at least.");
  EXPECT_TRUE(run.view.Tap());
  EXPECT_EQ(run.view.transcript.back(), "PROMPT: [1] Where am I? [2] Who are you? [3] I should be going.");
  run.view.Choose(1);
  EXPECT_TRUE(run.view.Tap());
  // The question already asked is gone from the repeated prompt, while the others keep their IDs.
  EXPECT_EQ(run.view.transcript.back(), "PROMPT: [2] Who are you? [3] I should be going.");
  run.view.Choose(3);
  // Set by the choice itself, before the player taps on.
  EXPECT_TRUE(run.global.GetStateVariable("met_elder").BooleanValue());
  EXPECT_TRUE(run.view.Tap());
  // Without the screen's popup and award views the errand's rewards go on at once.
  EXPECT_EQ(run.view.transcript.back(), "CONVERSANT Mira: Go carefully. The tide gives, and the tide takes back.");
  EXPECT_TRUE(run.view.Tap());
  EXPECT_EQ(run.navigation.exits, 1);
}

TEST(ConversationStart, StartsOnceAtTheLaterOfLoadAndInitialisation) {
  const std::string graph = Graph(R"({"id": "e", "type": "EntryNode"},
      {"id": "s", "type": "StatementNode", "statement": "Hi."})", R"(["e.next", "s.trigger"])");
  // AT_ONCE can finish the load while the scene is still starting, and LATER holds it until
  // ProcessCompletions. The conversation needs both the graph and its initialisation, so whichever
  // comes second must start it.
  for (auto mode : {Engine::FakeAssetLoader::Mode::AT_ONCE, Engine::FakeAssetLoader::Mode::LATER}) {
    SCOPED_TRACE(mode == Engine::FakeAssetLoader::Mode::AT_ONCE ? "loaded before initialisation" : "loaded after");
    ConversationRun run;
    run.Serve(graph);
    run.fakeLoader.SetDefaultMode(mode);
    run.Start();
    run.fakeLoader.ProcessCompletions();
    // A second round of completions must not start the conversation again.
    run.fakeLoader.ProcessCompletions();
    EXPECT_EQ(run.view.transcript, std::vector<std::string>{"CONVERSANT Mira: Hi."});
    EXPECT_EQ(run.fakeLoader.Loads().size(), 1u);
  }
}

TEST(ConversationStart, TheEarlierOfTwoEntryNodesStarts) {
  ConversationRun run;
  // The connection of e2 is listed first, so the result shows that the order of the nodes decides,
  // not that of the connections.
  run.Serve(Graph(R"({"id": "e1", "type": "EntryNode"}, {"id": "e2", "type": "EntryNode"},
      {"id": "a", "type": "StatementNode", "statement": "first"}, {"id": "b", "type": "StatementNode", "statement": "second"})",
                  R"(["e2.next", "b.trigger"], ["e1.next", "a.trigger"])"));
  run.Start();
  EXPECT_EQ(run.view.transcript, std::vector<std::string>{"CONVERSANT Mira: first"});
}

TEST(ConversationEnding, WhatFinishesAndWhatStalls) {
  // A stall logs what it stopped at; one before anything was shown ends the conversation,
  // since the screen would never show itself.
  struct Case {
    const char* label;
    std::string graph;
    // The number of taps that must succeed. One more tap after them has to find nothing waiting.
    int taps;
    // 1 if the conversation leaves the screen by itself, 0 if it stalls after something was shown
    // and stays open.
    int exits;
    // A part of the single error the case must log. Null means that no error may be logged.
    const char* stall = nullptr;
  };
  const Case cases[] = {
      {"no entry node", Graph(R"({"id": "s", "type": "StatementNode"})", ""), 0, 1},
      {"entry leads to a value node",
       Graph(R"({"id": "e", "type": "EntryNode"}, {"id": "v", "type": "BookmarkNode"})", ""), 0, 1},
      {"statement with nothing behind it finishes after the tap",
       Graph(R"({"id": "e", "type": "EntryNode"}, {"id": "s", "type": "StatementNode"})", R"(["e.next", "s.trigger"])"),
       1, 1},
      {"bookmark with nothing behind it stalls",
       Graph(R"({"id": "e", "type": "EntryNode"}, {"id": "s", "type": "StatementNode"}, {"id": "b", "type": "BookmarkNode"})",
             R"(["e.next", "s.trigger"], ["s.next", "b.trigger"])"),
       1, 0, "node \"Bookmark\" (/nodes/2): the conversation stalls, as the chain ends here"},
      {"jump to a missing bookmark before anything was shown ends it",
       Graph(R"({"id": "e", "type": "EntryNode"}, {"id": "j", "type": "JumpToBookmarkNode", "bookmarkID": "x"})",
             R"(["e.next", "j.trigger"])"),
       0, 1, "no bookmark has the ID \"x\"; it ends, as nothing was ever shown"},
      {"jump to a missing bookmark after a statement stalls",
       Graph(R"({"id": "e", "type": "EntryNode"}, {"id": "s", "type": "StatementNode"},
                {"id": "j", "type": "JumpToBookmarkNode", "bookmarkID": "x"})",
             R"(["e.next", "s.trigger"], ["s.next", "j.trigger"])"),
       1, 0, "no bookmark has the ID \"x\""},
      {"end node",
       Graph(R"({"id": "e", "type": "EntryNode"}, {"id": "x", "type": "EndConversationNode"})", R"(["e.next", "x.trigger"])"),
       0, 1},
      {"switch with no case true and no default before anything was shown ends it",
       Graph(R"({"id": "e", "type": "EntryNode"}, {"id": "sw", "type": "SwitchNode", "_portIndices": [1]})",
             R"(["e.next", "sw.caller"])"),
       0, 1, "node \"Switch\" (/nodes/1): the conversation stalls"},
      {"a switch case that leads nowhere beside one that shows a statement does not stall",
       Graph(R"({"id": "e", "type": "EntryNode"},
                {"id": "sw", "type": "SwitchNode", "_portIndices": [1, 2], "_executionMode": "ALL_TRUE_CASES"},
                {"id": "t", "type": "BoolComparison", "a": true, "b": true}, {"id": "s", "type": "StatementNode"},
                {"id": "b", "type": "BookmarkNode"})",
             R"(["e.next", "sw.caller"], ["t.result", "sw.CONDITION 1"], ["t.result", "sw.CONDITION 2"],
                ["sw.ACTION 1", "s.trigger"], ["sw.ACTION 2", "b.trigger"])"),
       1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Engine::LogCapture log;
    ConversationRun run;
    run.Serve(c.graph);
    run.Start();
    for (int i = 0; i < c.taps; ++i) EXPECT_TRUE(run.view.Tap());
    EXPECT_FALSE(run.view.Tap());
    EXPECT_EQ(run.navigation.exits, c.exits);
    // A finish releases the graph along with the exit, so both counts are equal here: 1 after a
    // finish and 0 after a stall, which keeps the graph until the disposal.
    EXPECT_EQ(run.fakeLoader.Releases().size(), static_cast<size_t>(c.exits));
    run.Dispose();
    // Disposing a stalled conversation frees its graph but doesn't count as leaving the screen.
    EXPECT_EQ(run.navigation.exits, c.exits);
    EXPECT_EQ(run.fakeLoader.Releases().size(), 1u);  // released once, by the finish or by the disposal
    std::vector<std::string> errors = log.Texts(Engine::LogLevel::ERROR);
    ASSERT_EQ(errors.size(), c.stall ? 1u : 0u);
    if (c.stall) {
      EXPECT_NE(errors[0].find(c.stall), std::string::npos) << errors[0];
    }
  }
}

TEST(ConversationEnding, AChainThatNeverWaitsIsStoppedWithOneErrorAndEnds) {
  struct Case {
    const char* label;
    std::string graph;
  };
  // None of these loops contains a node that waits. In the last one both switch cases jump back,
  // so each round doubles the open branches. A limit on depth alone would still allow about 2^n
  // steps, so the steps have to be counted over the whole run.
  const Case cases[] = {
      {"speech nodes that go on at once",
       Graph(R"({"id": "e", "type": "EntryNode"},
                {"id": "in", "type": "EnqueuePostBattleConversationNode", "conversation": ")" + Guid(20) + R"("},
                {"id": "out", "type": "DequeuePostBattleConversationNode", "conversation": ")" + Guid(20) + R"("})",
             R"(["e.next", "in.trigger"], ["in.next", "out.trigger"], ["out.next", "in.trigger"])")},
      {"a bookmark and its jump",
       Graph(R"({"id": "e", "type": "EntryNode"}, {"id": "b", "type": "BookmarkNode", "bookmarkID": "L"},
                {"id": "j", "type": "JumpToBookmarkNode", "bookmarkID": "L"})",
             R"(["e.next", "b.trigger"], ["b.next", "j.trigger"])")},
      {"a switch whose two cases both loop",
       Graph(R"({"id": "e", "type": "EntryNode"}, {"id": "b", "type": "BookmarkNode", "bookmarkID": "L"},
                {"id": "sw", "type": "SwitchNode", "_portIndices": [1, 2], "_executionMode": "ALL_TRUE_CASES"},
                {"id": "t", "type": "BoolComparison", "a": true, "b": true},
                {"id": "j", "type": "JumpToBookmarkNode", "bookmarkID": "L"})",
             R"(["e.next", "b.trigger"], ["b.next", "sw.caller"], ["t.result", "sw.CONDITION 1"],
                ["t.result", "sw.CONDITION 2"], ["sw.ACTION 1", "j.trigger"], ["sw.ACTION 2", "j.trigger"])")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Engine::LogCapture log;
    ConversationRun run;
    run.Serve(c.graph);
    run.Start();  // would exhaust the stack
    EXPECT_EQ(run.navigation.exits, 1);
    EXPECT_EQ(run.fakeLoader.Releases().size(), 1u);
    std::vector<std::string> errors = log.Texts(Engine::LogLevel::ERROR);
    // One error for the whole chain, even where several branches are cut off by the same limit.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("steps into a chain that never waits for the player"), std::string::npos) << errors[0];
  }
}

TEST(ConversationEnding, ALoopThatWaitsEachRoundRunsAsLongAsThePlayerTaps) {
  Engine::LogCapture log;
  ConversationRun run;
  run.Serve(Graph(R"({"id": "e", "type": "EntryNode"}, {"id": "b", "type": "BookmarkNode", "bookmarkID": "L"},
                     {"id": "s", "type": "StatementNode", "statement": "again"},
                     {"id": "j", "type": "JumpToBookmarkNode", "bookmarkID": "L"})",
                  R"(["e.next", "b.trigger"], ["b.next", "s.trigger"], ["s.next", "j.trigger"])"));
  run.Start();
  // A round passes several nodes, so a step count carried over from tap to tap would reach the
  // limit well before this loop ends. The count must start anew whenever the conversation waits.
  for (int i = 0; i < Conversation::MAX_CHAIN_STEPS + 10; ++i) ASSERT_TRUE(run.view.Tap());
  EXPECT_EQ(run.navigation.exits, 0);
  EXPECT_FALSE(log.HasErrors());
}

TEST(ConversationEnding, MissingReferenceOrFailedLoadLeavesAtOnce) {
  ConversationRun missing;
  // Not a usable reference, so the conversation leaves without even asking the loader.
  missing.params.conversation = Conversation::AssetReference("not a guid");
  missing.Start();
  EXPECT_EQ(missing.navigation.exits, 1);
  EXPECT_TRUE(missing.fakeLoader.Loads().empty());

  ConversationRun failed;
  // Here the reference is valid but the load fails. The handle must still be given back, although
  // no graph ever arrived.
  failed.fakeLoader.SetDefaultMode(Engine::FakeAssetLoader::Mode::FAIL);
  failed.Start();
  EXPECT_EQ(failed.navigation.exits, 1);
  EXPECT_EQ(failed.fakeLoader.OpenHandleCount(), 0);
}

TEST(ConversationEnding, AFinishInsideARunningChainReleasesTheGraphOnlyAfterItReturns) {
  // Case 1 ends the conversation while the switch is still walking its cases; case 2 runs on
  // the same, still living graph.
  FreeingLoader loader;
  loader.graph = NarrativeTest::ReadGraphText<Conversation>(Graph(
      R"({"id": "e", "type": "EntryNode"},
         {"id": "sw", "type": "SwitchNode", "_portIndices": [1, 2], "_executionMode": "ALL_TRUE_CASES"},
         {"id": "t", "type": "BoolComparison", "a": true, "b": true},
         {"id": "x", "type": "EndConversationNode"},
         {"id": "log", "type": "DebugLogEventNode", "message": "second case ran"})",
      R"(["e.next", "sw.caller"], ["t.result", "sw.CONDITION 1"], ["t.result", "sw.CONDITION 2"],
         ["sw.ACTION 1", "x.trigger"], ["sw.ACTION 2", "log.caller"])"));
  Engine::LogCapture log;
  ConversationRun run;
  run.loader = &loader;
  // Starts as true so that the test also fails if the exit callback is never called.
  bool freedWhileOnStack = true;
  // Called from the end node in case 1, with the switch still on the stack, so it records whether
  // the graph was freed too early.
  run.navigation.onExit = [&] { freedWhileOnStack = loader.freed; };
  run.Start();
  EXPECT_EQ(run.navigation.exits, 1);
  EXPECT_FALSE(freedWhileOnStack);
  // The order is: case 1 leaves the screen, case 2 logs its message, the chain returns, and only
  // then is the graph released.
  EXPECT_TRUE(loader.freed);
  EXPECT_TRUE(log.Contains("second case ran"));
  // The scene is still alive, so the interpreter must have dropped its pointer to the freed graph.
  EXPECT_EQ(run.Interpreter().LoadedConversation(), nullptr);
  run.Dispose();  // must not touch the freed graph
}

TEST(ConversationBookmarks, JumpsGoToTheEarliestBookmarkWithTheSameId) {
  ConversationRun run;
  // The jump to "b" passes over the earlier "B", as case counts, and takes "first" rather than
  // "second". After the tap, j2 has no ID and so goes to the bookmark that has none either.
  run.Serve(Graph(R"({"id": "e", "type": "EntryNode"},
      {"id": "j", "type": "JumpToBookmarkNode", "bookmarkID": "b"},
      {"id": "lower", "type": "BookmarkNode", "bookmarkID": "B"},
      {"id": "first", "type": "BookmarkNode", "bookmarkID": "b"},
      {"id": "second", "type": "BookmarkNode", "bookmarkID": "b"},
      {"id": "s0", "type": "StatementNode", "statement": "case differs"},
      {"id": "s1", "type": "StatementNode", "statement": "first"},
      {"id": "s2", "type": "StatementNode", "statement": "second"},
      {"id": "j2", "type": "JumpToBookmarkNode"},
      {"id": "unnamed", "type": "BookmarkNode"},
      {"id": "s3", "type": "StatementNode", "statement": "no id matches no id"})",
                  R"(["e.next", "j.trigger"], ["lower.next", "s0.trigger"], ["first.next", "s1.trigger"],
      ["second.next", "s2.trigger"], ["s1.next", "j2.trigger"], ["unnamed.next", "s3.trigger"])"));
  run.Start();
  EXPECT_TRUE(run.view.Tap());
  EXPECT_EQ(run.view.transcript,
            (std::vector<std::string>{"CONVERSANT Mira: first", "CONVERSANT Mira: no id matches no id"}));
}

TEST(ConversationHandlers, DispatchOnTheExactNodeType) {
  // Inherits everything from StatementNode, so a lookup that accepted base types would show it as
  // a statement.
  struct LoudStatement : Engine::DataAssetOf<LoudStatement, Nodes::StatementNode> {};
  ConversationRun run;
  auto graph = std::make_unique<Conversation>();
  // Built in code rather than read from JSON, as LoudStatement exists only inside this test.
  auto& entry = graph->AddNode<Nodes::EntryNode>();
  auto& loud = graph->AddNode<LoudStatement>();
  ASSERT_TRUE(entry.GetOutputPort("next")->Connect(*loud.GetInputPort("trigger")));
  run.fakeLoader.Add(GRAPH_REF, std::move(graph));
  Engine::LogCapture log;
  run.Start();
  EXPECT_TRUE(run.view.transcript.empty());  // a subclass of a handled type has no handler
  EXPECT_TRUE(log.Contains("no handler takes this node's type; it ends, as nothing was ever shown"));
  EXPECT_EQ(run.navigation.exits, 1);
}

TEST(ConversationHandlers, ASecondHandlerForOneNodeTypeIsAConfigurationError) {
  Engine::LogCapture log;
  ConversationRun run;
  run.Serve(Graph(R"({"id": "e", "type": "EntryNode"})", ""));
  run.extraBindings = [](Engine::DiContainer& c) {
    // The installer already binds a handler for the end node, so this is the second one for the
    // same type.
    c.Bind<EventHandlers::ConversationEventHandler<>>().To<EventHandlers::EndConversationNodeHandler>().AsSingle();
  };
  run.Start();
  EXPECT_TRUE(log.HasErrors());
}

TEST(ConversationHandlers, StartConversationOpensTheOtherWithoutFinishing) {
  ConversationRun run;
  run.Serve(Graph(R"({"id": "e", "type": "EntryNode"},
      {"id": "go", "type": "StartConversationNode", "conversation": ")" + Guid(901) + R"(", "conversant": ")" + Guid(1) + R"("})",
                  R"(["e.next", "go.trigger"])"));
  run.Start();
  // Recorded as conversation, conversant and delay. There is no exit, because the opened
  // conversation takes over the screen.
  EXPECT_EQ(run.navigation.opened, std::vector<std::string>{Guid(901) + "|" + Guid(1) + "|delay"});
  EXPECT_EQ(run.navigation.exits, 0);

  // The next scene registers its own local tags before this one is disposed; this one's
  // disposal leaves that registration alone.
  auto next = run.StartScene();
  // The provider of the second scene, which replaced the first one's when that scene started.
  const auto* nextLocal = run.parser.LocalStateProvider();
  ASSERT_NE(nextLocal, nullptr);
  run.Dispose();
  // A scene may clear the parser's provider only while it is still its own. Clearing it regardless
  // would leave the new conversation without its local tags.
  EXPECT_EQ(run.parser.LocalStateProvider(), nextLocal);
  next->Dispose();
  EXPECT_EQ(run.parser.LocalStateProvider(), nullptr);
}

TEST(ConversationHandlers, EndWithoutAnInterpreterLeavesTheScreen) {
  NarrativeTest::RecordingNavigation navigation;
  Engine::DiContainer container("elsewhere");
  // The container has no interpreter bound, so the handler can't finish a conversation and must
  // use the navigation directly.
  EventHandlers::EndConversationNodeHandler handler(navigation, container);
  Nodes::EndConversationNode node;
  handler.HandleEventNode(node);
  EXPECT_EQ(navigation.exits, 1);
}

TEST(ConversationState, ValueNodesReachTheGameOnlyWhileRunning) {
  ConversationRun run;
  // set stores 4 in n, then tag fills COUNT with the integer value of read, and s shows it. The
  // read node isn't on the trigger chain: its value is fetched when tag runs, which is after set.
  run.Serve(Graph(R"({"id": "e", "type": "EntryNode"},
      {"id": "set", "type": "SetLocalStateIntegerNode", "variable": {"id": "n"}, "value": 4},
      {"id": "s", "type": "StatementNode", "speaker": "PLAYER", "statement": "@COUNT@"},
      {"id": "tag", "type": "SetLocalTagNode", "tag": "COUNT"},
      {"id": "read", "type": "LocalStateInputNode", "variable": {"id": "n"}})",
                  R"(["e.next", "set.trigger"], ["set.next", "tag.trigger"], ["read.integerValue", "tag.value"], ["tag.next", "s.trigger"])"));
  run.Start();
  EXPECT_EQ(run.view.transcript, std::vector<std::string>{"PLAYER Ann: 4"});
  Conversation* graph = run.Interpreter().LoadedConversation();
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->GetLocalStateProvider(), &run.Interpreter().GetLocalStateProvider());
  // The graph must use the game's own state object, not a copy, or changes made by a conversation
  // would be lost to the game.
  EXPECT_EQ(graph->GetGlobalStateProvider(), &run.global);
  EXPECT_EQ(run.Interpreter().GetCharacter(Conversation::CharacterDesignation::PLAYER), run.player.get());
  EXPECT_EQ(run.Interpreter().GetCharacter(Conversation::CharacterDesignation::CONVERSANT), run.mira.get());
  // A value outside the enumeration gives null instead of one of the two characters.
  EXPECT_EQ(run.Interpreter().GetCharacter(static_cast<Conversation::CharacterDesignation>(5)), nullptr);
  EXPECT_TRUE(run.view.Tap());
  EXPECT_EQ(run.navigation.exits, 1);
}

TEST(PostBattleQueue, OneSlotReplacedByEnqueueEmptiedByMatchingDequeue) {
  PostBattleConversationQueue queue;
  const Conversation::AssetReference a(Guid(11)), b(Guid(12));
  EXPECT_FALSE(queue.HasQueuedConversation());
  queue.EnqueueConversation(a, MIRA_REF);
  // Replaces both parts of the slot. The empty conversant must not leave Mira from the first call
  // in place, which the empty key below confirms.
  queue.EnqueueConversation(b, Character::AssetReference());
  // a is no longer in the slot, so asking to remove it must leave b queued.
  queue.DequeueConversation(a);
  ASSERT_TRUE(queue.HasQueuedConversation());
  auto [conversation, conversant] = queue.GetQueuedConversationAndConversant();
  EXPECT_EQ(conversation->AssetGUID(), Guid(12));
  EXPECT_EQ(conversant->RuntimeKey(), "");
  EXPECT_TRUE(queue.HasQueuedConversation());  // reading keeps it
  // Names a sub-object that the queued reference doesn't have and still matches, so the asset GUID
  // alone decides.
  queue.DequeueConversation(Conversation::AssetReference(Guid(12), "sub"));
  EXPECT_FALSE(queue.HasQueuedConversation());
  // An empty queue gives an empty optional, so callers must check before they dereference it.
  EXPECT_FALSE(queue.GetQueuedConversationAndConversant().first.has_value());
}

TEST(PostBattleQueue, EnqueueAndDequeueNodesGoOnAtOnce) {
  ConversationRun run;
  // The dequeue node names 21 while 20 is queued, so it removes nothing. Reaching the statement
  // without a tap shows that neither queue node waits.
  run.Serve(Graph(R"({"id": "e", "type": "EntryNode"},
      {"id": "in", "type": "EnqueuePostBattleConversationNode", "conversation": ")" + Guid(20) + R"(", "conversant": ")" + Guid(1) + R"("},
      {"id": "out", "type": "DequeuePostBattleConversationNode", "conversation": ")" + Guid(21) + R"("},
      {"id": "s", "type": "StatementNode", "statement": "queued"})",
                  R"(["e.next", "in.trigger"], ["in.next", "out.trigger"], ["out.next", "s.trigger"])"));
  run.Start();
  EXPECT_EQ(run.view.transcript, std::vector<std::string>{"CONVERSANT Mira: queued"});
  ASSERT_TRUE(run.queue.HasQueuedConversation());
  EXPECT_EQ(run.queue.GetQueuedConversationAndConversant().first->AssetGUID(), Guid(20));
}

TEST(ConversationChecks, FindPromptListMismatchesAndCyclesThatNeverWait) {
  std::vector<std::string> loadProblems;
  // Contains two loops. b1, br and j go round without waiting and must be reported, while b2, s
  // and j2 pass a statement, which waits for a tap. The step from a jump to its bookmark has no
  // connection and is found through the matching ID. The prompt has two responses for one ID.
  auto graph = NarrativeTest::ReadGraphText<Conversation>(
      Graph(R"({"id": "p", "type": "PromptNode", "_responses": ["a", "b"], "_responseIDs": [1]},
          {"id": "b1", "type": "BookmarkNode", "name": "loop", "bookmarkID": "L"},
          {"id": "br", "type": "ExecutionBranch", "name": "branch", "condition": true},
          {"id": "j", "type": "JumpToBookmarkNode", "name": "jump", "bookmarkID": "L"},
          {"id": "b2", "type": "BookmarkNode", "name": "waits", "bookmarkID": "W"},
          {"id": "s", "type": "StatementNode", "name": "talk"},
          {"id": "j2", "type": "JumpToBookmarkNode", "bookmarkID": "W"})",
            R"(["b1.next", "br.caller"], ["br.trueBranch", "j.trigger"], ["b2.next", "s.trigger"], ["s.next", "j2.trigger"])"),
      &loadProblems);
  EXPECT_EQ(loadProblems, std::vector<std::string>{});
  std::vector<std::string> texts;
  for (const auto& p : CheckConversationGraph(*graph, "talk.json")) texts.push_back(p.Text());
  // The problem is placed at /nodes/1, where the cycle's bookmark stands, and the cycle is written
  // out with its first node repeated at the end.
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "talk.json: /nodes/0: the prompt has 2 responses but 1 response IDs",
                       "talk.json: /nodes/1: these nodes continue at once in a cycle and never wait for the player: "
                       "\"loop\" -> \"branch\" -> \"jump\" -> \"loop\"",
                   }));
}

TEST(ConversationChecks, CyclesThroughSpeechNodesThatMayGoOnAtOnceAreFound) {
  struct Case {
    // Node fields as JSON without the braces, to be inserted after the ID and name.
    const char* node;
    // Whether the node may go on at once, which can depend on its fields: gold of 0 does, but 5
    // doesn't. With ON_TUTORIAL_START a delay of 2 makes the tutorial node wait, while with
    // IMMEDIATE the same delay changes nothing.
    bool found;
  };
  // Each sits in a loop with a bookmark and a jump back to it.
  const Case cases[] = {
      {R"("type": "PlayAudioClipNode")", true},
      {R"("type": "MoveCharacterNode")", true},
      {R"("type": "SetQuestTaskStateNode")", true},
      {R"("type": "SetQuestCompleteNode")", true},  // its popup shows only the first time round
      {R"("type": "UnlockJournalEntryNode")", true},
      {R"("type": "ForceRuneCardDeckNode")", true},
      {R"("type": "AwardCurrencyNode", "_amount": 0)", true},
      {R"("type": "OpenTutorialNode", "progressMode": "IMMEDIATE", "delayBeforeOpening": 2)", true},
      {R"("type": "OpenTutorialNode", "progressMode": "ON_TUTORIAL_START")", true},
      {R"("type": "OpenTutorialNode", "progressMode": "ON_TUTORIAL_START", "delayBeforeOpening": 2)", false},
      {R"("type": "OpenTutorialNode", "progressMode": "ON_TUTORIAL_END")", false},
      {R"("type": "AwardCurrencyNode", "_amount": 5)", false},
      {R"("type": "StatementNode")", false},
      {R"("type": "NotificationNode")", false},
      {R"("type": "FadeToBlackNode")", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.node);
    // The tested node is the only part of the loop that could wait, so it alone decides whether a
    // problem is reported.
    auto graph = NarrativeTest::ReadGraphText<Conversation>(
        Graph(R"({"id": "b", "type": "BookmarkNode", "name": "loop", "bookmarkID": "L"},
                 {"id": "x", "name": "step", )" + std::string(c.node) + R"(},
                 {"id": "j", "type": "JumpToBookmarkNode", "name": "back", "bookmarkID": "L"})",
              R"(["b.next", "x.trigger"], ["x.next", "j.trigger"])"));
    std::vector<std::string> texts;
    for (const auto& p : CheckConversationGraph(*graph, "episode/talk.json")) texts.push_back(p.Text());
    if (c.found) {
      EXPECT_EQ(texts, std::vector<std::string>{"episode/talk.json: /nodes/0: these nodes continue at once in a cycle "
                                                "and never wait for the player: \"loop\" -> \"step\" -> \"back\" -> \"loop\""});
    } else {
      EXPECT_EQ(texts, std::vector<std::string>{});
    }
  }
}
