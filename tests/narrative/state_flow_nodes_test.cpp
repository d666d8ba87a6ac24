/*
 * Runs graphs loaded from JSON text that read and write game state and steer the flow by it. The
 * fixture owns one global and one local directory and hands both to the graph after loading, so
 * tests can set a variable, execute a node and look at the directory afterwards. Log nodes at the
 * ends of the chains show which path was taken and in what order.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "narrative/nodes/flow_nodes.h"
#include "narrative/nodes/state_nodes.h"
#include "narrative_test_support.h"

using namespace Vardune::Utilties::Nodes;
using Engine::Graph::PortValue;
using NarrativeTest::NodeNamed;
using NarrativeTest::ReadGraphText;
using NarrativeTest::TestGraph;
using Vardune::GameState::GlobalStateDirectory;
using Vardune::GameState::TransientStateDirectory;

namespace {

// Reads an output port by name. The port must exist, because the result is dereferenced.
PortValue Out(Engine::Graph::Node& node, const char* port) { return node.GetOutputPort(port)->GetValue(); }

struct StateGraph : ::testing::Test {
  // The directories belong to the fixture and not to the graph. They keep their values when a test
  // loads a second graph, and start afresh for the next test.
  GlobalStateDirectory global{{}};
  TransientStateDirectory local;
  std::unique_ptr<TestGraph> graph;

  // Replaces the current graph, so references from earlier Node calls no longer hold. The new
  // graph gets its directories only after it has been read, which has to be repeated on each load.
  void Load(const std::string& text) {
    graph = ReadGraphText<TestGraph>(text);
    graph->global = &global;
    graph->local = &local;
  }
  template <class T>
  T& Node(const std::string& name) {
    return NodeNamed<T>(*graph, name);
  }
};

}  // namespace

TEST_F(StateGraph, InputNodesReadTheirOwnDirectoryAndCreateUnknownIds) {
  Load(R"({"nodes": [
    {"id": "g", "type": "GlobalStateInputNode", "name": "g", "variable": {"id": "met_ann"}},
    {"id": "l", "type": "LocalStateInputNode", "name": "l", "variable": {"id": "met_ann"}},
    {"id": "b", "type": "GlobalStateInputNode", "name": "blank", "variable": {"id": "  "}}]})");
  auto& g = Node<GlobalStateInputNode>("g");
  // Reading an unknown id creates it with value 0. The two reads of "met_ann" leave one variable,
  // and the local directory stays empty because the local node has not been read yet.
  EXPECT_EQ(Out(g, "booleanValue"), PortValue(false));
  EXPECT_EQ(Out(g, "integerValue"), PortValue(int32_t{0}));
  ASSERT_EQ(global.Variables().size(), 1u);
  EXPECT_EQ(global.Variables()[0].id, "met_ann");
  EXPECT_TRUE(local.Variables().empty());

  // The same id gets 5 in one directory and 0 in the other, so a node that read the wrong one
  // would show it.
  global.GetStateVariable("met_ann").value = 5;
  local.GetStateVariable("met_ann").value = 0;
  EXPECT_EQ(Out(g, "booleanValue"), PortValue(true));
  EXPECT_EQ(Out(g, "integerValue"), PortValue(int32_t{5}));
  EXPECT_EQ(Out(Node<LocalStateInputNode>("l"), "integerValue"), PortValue(int32_t{0}));

  // An id made only of spaces reads as 0 and creates nothing, so the count stays at 1.
  EXPECT_EQ(Out(Node<GlobalStateInputNode>("blank"), "integerValue"), PortValue(int32_t{0}));
  EXPECT_EQ(global.Variables().size(), 1u);

  // Without a directory the node gives 0, even though "met_ann" still holds 5 in the detached one.
  graph->global = nullptr;
  EXPECT_EQ(Out(g, "integerValue"), PortValue(int32_t{0}));
}

TEST_F(StateGraph, WriteNodesSetVariablesAndTagsThenGoOn) {
  Load(R"({"nodes": [
    {"id": "five", "type": "IntValueNode", "value": 5},
    {"id": "gi", "type": "SetGlobalStateIntegerNode", "name": "start", "variable": {"id": "gold"}},
    {"id": "gb", "type": "SetGlobalStateBooleanNode", "variable": {"id": "gold"}, "value": true},
    {"id": "li", "type": "SetLocalStateIntegerNode", "variable": {"id": "mood"}, "value": 3},
    {"id": "lb", "type": "SetLocalStateBooleanNode", "variable": {"id": "mood"}, "value": false},
    {"id": "gt", "type": "SetGlobalTagNode", "tag": " ", "value": "blank but not empty"},
    {"id": "gt2", "type": "SetGlobalTagNode", "tag": "TOWN"},
    {"id": "lt", "type": "SetLocalTagNode", "tag": " ", "value": "never"},
    {"id": "lt2", "type": "SetLocalTagNode", "tag": "TOWN", "value": "Harbour"},
    {"id": "end", "type": "DebugLogEventNode", "message": "done"}],
    "connections": [["five.value", "gi.value"], ["five.value", "gt2.value"],
      ["gi.next", "gb.trigger"], ["gb.next", "li.trigger"], ["li.next", "lb.trigger"], ["lb.next", "gt.trigger"],
      ["gt.next", "gt2.trigger"], ["gt2.next", "lt.trigger"], ["lt.next", "lt2.trigger"], ["lt2.next", "end.caller"]]})");
  Engine::LogCapture log;
  // The flow passes through all eight write nodes in one line and ends at the log node, so the
  // message "done" shows that each of them passed control on. The 5 for "gold" and for the TOWN
  // tag comes over a connection, not from the nodes' own fields.
  auto& start = Node<SetGlobalStateIntegerNode>("start");
  EXPECT_TRUE(start.GetIsRootCaller());
  // The node has no name in the text, so it is found by its default name.
  EXPECT_FALSE(Node<SetGlobalTagNode>("Set Global Tag").GetIsRootCaller());
  EXPECT_EQ(start.GetPreferredTurnPhase(), Vardune::Battles::TurnPhase::INIT_BASE);
  start.Execute();

  EXPECT_EQ(global.GetStateVariable("gold").value, 5);  // setting true keeps a non-zero value
  EXPECT_EQ(local.GetStateVariable("mood").value, 0);   // false always stores 0
  // The two directories treat a blank tag differently: the global one stores a value under a
  // single space, the local one stores nothing. The find is asserted because the next line
  // dereferences it.
  ASSERT_NE(global.Tags().Find(" "), nullptr);
  EXPECT_EQ(*global.Tags().Find(" "), "blank but not empty");
  // The connected integer 5 is stored as the text "5", since tags hold strings.
  EXPECT_EQ(*global.Tags().Find("TOWN"), "5");
  EXPECT_EQ(local.Tags().Find(" "), nullptr);
  EXPECT_EQ(*local.Tags().Find("TOWN"), "Harbour");
  EXPECT_TRUE(log.Contains("done"));
  EXPECT_TRUE(start.GetValue(*start.GetPort("next")).IsNone());
}

TEST_F(StateGraph, WriteNodesWithoutAProviderOnlyGoOn) {
  Load(R"({"nodes": [
    {"id": "gi", "type": "SetGlobalStateIntegerNode", "name": "start", "variable": {"id": "gold"}, "value": 2},
    {"id": "end", "type": "DebugLogEventNode", "message": "done"}],
    "connections": [["gi.next", "end.caller"]]})");
  graph->global = nullptr;
  Engine::LogCapture log;
  Node<SetGlobalStateIntegerNode>("start").Execute();
  // With no directory the write is skipped, so "gold" is never created, but control still reaches
  // the log node.
  EXPECT_TRUE(global.Variables().empty());
  EXPECT_TRUE(log.Contains("done"));
}

TEST_F(StateGraph, BranchFollowsItsCondition) {
  Load(R"({"nodes": [
    {"id": "flag", "type": "GlobalStateInputNode", "variable": {"id": "f"}},
    {"id": "br", "type": "ExecutionBranch", "name": "br"},
    {"id": "own", "type": "ExecutionBranch", "name": "own", "condition": true},
    {"id": "yes", "type": "DebugLogEventNode", "message": "yes"},
    {"id": "no", "type": "DebugLogEventNode", "message": "no"}],
    "connections": [["flag.booleanValue", "br.condition"], ["br.trueBranch", "yes.caller"], ["br.falseBranch", "no.caller"],
      ["own.trueBranch", "yes.caller"]]})");
  Engine::LogCapture log;
  auto& branch = Node<ExecutionBranch>("br");
  // The variable "f" does not exist yet and reads as false, so this run logs "no". After it is set
  // to 1 the same branch logs "yes", which shows the condition is read anew on each run. The third
  // run uses the node's own stored condition, as nothing is connected to it.
  branch.Execute();
  global.GetStateVariable("f").value = 1;
  branch.Execute();
  Node<ExecutionBranch>("own").Execute();
  EXPECT_EQ(log.Texts(Engine::LogLevel::INFO), (std::vector<std::string>{"no", "yes", "yes"}));
  // Nothing leads into this branch, yet it does not count as a root caller, unlike a write node in
  // the same position.
  EXPECT_FALSE(branch.GetIsRootCaller());
  EXPECT_TRUE(branch.GetValue(*branch.GetPort("trueBranch")).IsNone());
}

TEST_F(StateGraph, SwitchRunsTheFirstOrEveryTrueCaseElseTheDefault) {
  // Cases 2, 5 and 7; 7's condition is unconnected. Case 2's action sets the local flag that
  // case 5 reads, so a later condition sees what an earlier action did.
  const std::string text = R"({"nodes": [
    {"id": "sw", "type": "SwitchNode", "name": "sw", "_portIndices": [2, 5, 7], "_executionMode": "MODE"},
    {"id": "c2", "type": "GlobalStateInputNode", "variable": {"id": "two"}},
    {"id": "c5", "type": "LocalStateInputNode", "variable": {"id": "five"}},
    {"id": "a2", "type": "SetLocalStateBooleanNode", "variable": {"id": "five"}, "value": true},
    {"id": "l2", "type": "DebugLogEventNode", "message": "case 2"},
    {"id": "l5", "type": "DebugLogEventNode", "message": "case 5"},
    {"id": "l7", "type": "DebugLogEventNode", "message": "case 7"},
    {"id": "ld", "type": "DebugLogEventNode", "message": "default"}],
    "connections": [["c2.booleanValue", "sw.CONDITION 2"], ["c5.booleanValue", "sw.CONDITION 5"],
      ["sw.ACTION 2", "a2.trigger"], ["a2.next", "l2.caller"], ["sw.ACTION 5", "l5.caller"],
      ["sw.ACTION 7", "l7.caller"], ["sw.defaultCase", "ld.caller"]]})";
  struct Case {
    const char* mode;
    bool two;
    std::vector<std::string> ran;
  };
  // With case 2 true, the first mode stops there, while the second goes on and finds case 5 true
  // because the action of case 2 has just set its flag. With case 2 false the flag stays 0, and
  // case 7 counts as false, so only the default runs.
  const Case cases[] = {
      {"FIRST_TRUE_CASE", true, {"case 2"}},
      {"ALL_TRUE_CASES", true, {"case 2", "case 5"}},
      {"FIRST_TRUE_CASE", false, {"default"}},
      {"ALL_TRUE_CASES", false, {"default"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + (c.two ? " with case 2 true" : " with no case true"));
    std::string graphText = text;
    // The search is case-sensitive, so it passes over the key "_executionMode" and hits the
    // placeholder. It works on a copy, which leaves the template ready for the next row.
    graphText.replace(graphText.find("MODE"), 4, c.mode);
    global.GetStateVariable("two").value = c.two ? 1 : 0;
    // A run with case 2 true leaves this flag set, and the directory outlives the graph. Without
    // the reset, case 5 would run in the later rows instead of the default.
    local.GetStateVariable("five").value = 0;
    Load(graphText);
    Engine::LogCapture log;
    Node<SwitchNode>("sw").Execute();
    EXPECT_EQ(log.Texts(Engine::LogLevel::INFO), c.ran);
  }
  // Port names are built from the stored index, not the position in the list, so the indices may
  // have gaps and the JSON connections use these exact strings. The cached lookup gives the same
  // form even for 12, which is not among this node's ports.
  EXPECT_EQ(SwitchNode::BuildInputPortName(3), "CONDITION 3");
  EXPECT_EQ(SwitchNode::BuildOutputPortName(3), "ACTION 3");
  EXPECT_EQ(Node<SwitchNode>("sw").GetCachedOutputPortName(12), "ACTION 12");
}
