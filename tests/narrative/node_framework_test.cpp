/*
 * Checks how nodes exchange values and pass control on. Small local nodes deliver a set value,
 * read it as four types, or record that they ran, and Link joins them by port name. Value reads
 * start at the consumer: GetInputValueOrDefault pulls through the connection and converts the
 * result to the type of the fallback. Action chains go the other way, from Execute along the flow
 * outputs until nothing executable follows. The remaining tests cover default names given at load
 * and lookup of the first node of a type.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "narrative/conversations/conversation_nodes.h"
#include "narrative/nodes/value_conversion.h"
#include "narrative/nodes/value_nodes.h"
#include "narrative_test_support.h"

using namespace Vardune::Utilties::Nodes;
using Engine::Graph::NodePort;
using Engine::Graph::PortValue;

namespace {

// Delivers whatever value the test puts in.
struct Source : Engine::DataAssetOf<Source, VarduneNode> {
  PortValue out;
  // This field only backs the port declaration. GetValue returns out instead, so the value
  // delivered can have another type than int.
  int32_t outField = 0;
  void Describe(Engine::Data::FieldVisitor& v) override { DeclarePort<ValueOutputAttribute>(v, "out", outField); }
  PortValue GetValue(const NodePort&) override { return out; }
  std::string GetDefaultNodeName() const override { return "Source"; }
};

// One input per target type lets a single graph check all four conversions of the same delivered
// value.
struct Reader : Engine::DataAssetOf<Reader, VarduneNode> {
  bool b = false;
  float f = 0;
  int32_t i = 0;
  std::string s;
  void Describe(Engine::Data::FieldVisitor& v) override {
    DeclarePort<SingleInputAttribute>(v, "b", b);
    DeclarePort<SingleInputAttribute>(v, "f", f);
    DeclarePort<SingleInputAttribute>(v, "i", i);
    DeclarePort<SingleInputAttribute>(v, "s", s);
  }
  std::string GetDefaultNodeName() const override { return "Reader"; }
};

struct Step : Engine::DataAssetOf<Step, ChainableActionNode<ExecutionFlowPort>> {
  // Borrowed, and used without a check in PerformAction: set it before the node is executed. A
  // Step that is only linked can leave it null.
  std::vector<std::string>* log = nullptr;
  std::string GetDefaultNodeName() const override { return "Step"; }
  Vardune::Battles::TurnPhase GetPreferredTurnPhase() override { return Vardune::Battles::TurnPhase::POST_TURN; }

 protected:
  void PerformAction() override { log->push_back(Name()); }
};

// Counts its own runs, so it needs no set-up and can close a chain of Steps.
struct Single : Engine::DataAssetOf<Single, SingleActionNode<ExecutionFlowPort>> {
  int runs = 0;
  std::string GetDefaultNodeName() const override { return "Single"; }
  Vardune::Battles::TurnPhase GetPreferredTurnPhase() override { return Vardune::Battles::TurnPhase::PRE_INIT; }

 protected:
  void PerformAction() override { ++runs; }
};

// Has a flow input but cannot be executed.
struct NotExecutable : Engine::DataAssetOf<NotExecutable, VarduneNode> {
  ExecutionFlowPort caller;
  void Describe(Engine::Data::FieldVisitor& v) override { DeclarePort<FlowInputAttribute>(v, "caller", caller); }
  std::string GetDefaultNodeName() const override { return "Not Executable"; }
};

// Both port names must exist, because the results are dereferenced before anything is checked. A
// refused connection ends only this helper, not the test that called it.
void Link(Engine::Graph::Node& from, const char* out, Engine::Graph::Node& to, const char* in) {
  ASSERT_TRUE(from.GetOutputPort(out)->Connect(*to.GetInputPort(in))) << out << " -> " << in;
}

}  // namespace

// One row holds a delivered value and what reading it as bool, integer, float and text must give.
struct ConversionCase {
  const char* label;
  PortValue delivered;
  bool asBool;
  int32_t asInt;
  float asFloat;
  std::string asText;
};

TEST(NodeInputRead, ConvertsWhatTheConnectionDelivers) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. A finite number that is too
  // large clamps to the integer maximum, while NaN and the infinities give 0, though all of them
  // are true as a bool. Text is judged separately for each type, so "True" is true but 0 as a
  // number, and "abc" is false and 0.
  const ConversionCase cases[] = {
      {"missing value", PortValue(), false, 0, 0.0f, ""},
      {"decimal 2.5", PortValue(2.5f), true, 2, 2.5f, "2.5"},
      {"decimal 3.5", PortValue(3.5f), true, 4, 3.5f, "3.5"},
      {"decimal -2.5", PortValue(-2.5f), true, -2, -2.5f, "-2.5"},
      {"decimal 0.6", PortValue(0.6f), true, 1, 0.6f, "0.6"},
      {"decimal 0", PortValue(0.0f), false, 0, 0.0f, "0"},
      {"integer 0", PortValue(int32_t{0}), false, 0, 0.0f, "0"},
      {"integer -3", PortValue(int32_t{-3}), true, -3, -3.0f, "-3"},
      {"true", PortValue(true), true, 1, 1.0f, "true"},
      {"false", PortValue(false), false, 0, 0.0f, "false"},
      {"text 12", PortValue("12"), true, 12, 12.0f, "12"},
      {"text 2.5", PortValue("2.5"), true, 2, 2.5f, "2.5"},
      {"text True", PortValue("True"), true, 0, 0.0f, "True"},
      {"text abc", PortValue("abc"), false, 0, 0.0f, "abc"},
      {"NaN", PortValue(nan), true, 0, nan, "nan"},
      {"infinity", PortValue(inf), true, 0, inf, "inf"},
      {"-infinity", PortValue(-inf), true, 0, -inf, "-inf"},
      {"beyond the integer range", PortValue(1e20f), true, std::numeric_limits<int32_t>::max(), 1e20f, "1e+20"},
      {"asset reference", PortValue(Engine::AssetReference("0123456789abcdef0123456789abcdef", "sub")), false, 0,
       0.0f, "0123456789abcdef0123456789abcdef[sub]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    NarrativeTest::TestGraph graph;
    auto& source = graph.AddNode<Source>();
    auto& reader = graph.AddNode<Reader>();
    // The fallbacks differ from every expected result in the table, so a read that returned the
    // fallback instead of the delivered value would fail. This matters most for the missing value,
    // which must convert to false, 0 and empty text although the port is connected.
    reader.b = !c.asBool;
    reader.i = 99;
    reader.f = 99;
    reader.s = "fallback";
    for (const char* port : {"b", "f", "i", "s"}) Link(source, "out", reader, port);
    source.out = c.delivered;
    EXPECT_EQ(reader.GetInputValueOrDefault("b", reader.b), c.asBool);
    EXPECT_EQ(reader.GetInputValueOrDefault("i", reader.i), c.asInt);
    float f = reader.GetInputValueOrDefault("f", reader.f);
    // NaN is not equal to itself, so a plain comparison would fail on the right result.
    if (std::isnan(c.asFloat)) {
      EXPECT_TRUE(std::isnan(f));
    } else {
      EXPECT_EQ(f, c.asFloat);
    }
    EXPECT_EQ(reader.GetInputValueOrDefault("s", reader.s), c.asText);
  }
}

TEST(NodeInputRead, FallsBackWhenThePortIsMissingOrUnconnected) {
  NarrativeTest::TestGraph graph;
  auto& reader = graph.AddNode<Reader>();
  // "nothing" is not a declared port, while the four below are declared but unconnected. Both
  // cases return the argument and not the node's field: reader.i is 0, yet 5 comes back.
  EXPECT_EQ(reader.GetInputValueOrDefault("nothing", 7), 7);
  EXPECT_EQ(reader.GetInputValueOrDefault("nothing", "text"), "text");
  EXPECT_TRUE(reader.GetInputValueOrDefault("b", true));
  EXPECT_EQ(reader.GetInputValueOrDefault("i", 5), 5);
  EXPECT_EQ(reader.GetInputValueOrDefault("f", 1.5f), 1.5f);
  EXPECT_EQ(reader.GetInputValueOrDefault("s", std::string("own")), "own");
}

TEST(NodeInputRead, PullsAnewOnEveryRead) {
  NarrativeTest::TestGraph graph;
  auto& source = graph.AddNode<Source>();
  auto& reader = graph.AddNode<Reader>();
  Link(source, "out", reader, "i");
  source.out = int32_t{1};
  EXPECT_EQ(reader.GetInputValueOrDefault("i", 0), 1);
  // Only the source changes here, not the connection. A reader that cached its first pull would
  // still return 1.
  source.out = int32_t{2};
  EXPECT_EQ(reader.GetInputValueOrDefault("i", 0), 2);
}

TEST(NodeInit, UnnamedNodesTakeTheirDefaultNameAndNamedOnesKeepTheirs) {
  auto graph = NarrativeTest::ReadGraphText<NarrativeTest::TestGraph>(R"({"nodes": [
    {"id": "a", "type": "IntValueNode"},
    {"id": "b", "type": "IntValueNode", "name": "Gold"},
    {"id": "c", "type": "SwitchNode"},
    {"id": "d", "type": "EntryNode"}]})");
  // The checks below index the list, so the size must hold first. Nodes keep their order from the
  // text, which makes index 1 the one with its own name.
  ASSERT_EQ(graph->Nodes().size(), 4u);
  EXPECT_EQ(graph->Nodes()[0]->Name(), "Integer Value");
  EXPECT_EQ(graph->Nodes()[1]->Name(), "Gold");
  EXPECT_EQ(graph->Nodes()[2]->Name(), "Switch");
  EXPECT_EQ(graph->Nodes()[3]->Name(), "Entry");
}

TEST(ActionNodes, RootWhenNothingLeadsIntoTheCaller) {
  NarrativeTest::TestGraph graph;
  auto& lone = graph.AddNode<Single>();
  auto& neverRuns = graph.AddNode<Step>();
  auto& fed = graph.AddNode<Single>();
  EXPECT_TRUE(lone.GetIsRootCaller());
  // Only the incoming side counts: neverRuns gains an outgoing link and stays a root, while fed
  // stops being one as soon as it is linked, without anything having run.
  Link(neverRuns, "next", fed, "caller");
  EXPECT_FALSE(fed.GetIsRootCaller());
  EXPECT_TRUE(neverRuns.GetIsRootCaller());
  // A flow port carries control and no data, so reading it as a value gives none.
  EXPECT_TRUE(lone.GetValue(*lone.GetPort("caller")).IsNone());
}

TEST(ActionNodes, ChainsRunDepthFirstAndEndAtDeadEnds) {
  std::vector<std::string> log;
  NarrativeTest::TestGraph graph;
  auto& first = graph.AddNode<Step>();
  auto& second = graph.AddNode<Step>();
  auto& value = graph.AddNode<IntValueNode>();
  auto& last = graph.AddNode<Single>();
  first.SetName("first");
  second.SetName("second");
  // Both steps write to one log, so it shows the order across nodes as well as the number of runs.
  first.log = second.log = &log;

  first.Execute();  // next unconnected: acts and ends
  EXPECT_EQ(log, std::vector<std::string>{"first"});

  Link(first, "next", second, "caller");
  Link(second, "next", last, "caller");
  log.clear();
  first.Execute();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(last.runs, 1);

  // A node that is not executable ends the chain after the action; a flow output never
  // feeds a value input.
  auto& dead = graph.AddNode<NotExecutable>();
  auto& reader = graph.AddNode<Reader>();
  // Linking "next" again replaces its earlier target: last.runs is still 1 after the next Execute,
  // because the chain now leads to the dead node.
  Link(second, "next", dead, "caller");
  EXPECT_FALSE(second.GetOutputPort("next")->Connect(*reader.GetInputPort("b")));
  log.clear();
  first.Execute();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(last.runs, 1);
  // The result tells whether the chain went on. It is false for a target that cannot be executed
  // and also for a port name that does not exist.
  EXPECT_FALSE(second.ContinueOnPort("next"));
  EXPECT_FALSE(first.ContinueOnPort("no such port"));
  EXPECT_TRUE(value.GetValue(*value.GetPort("value")) == PortValue(int32_t{0}));
}

TEST(NodeExtensions, FirstNodeOfTypeInNodeListOrder) {
  using Vardune::Conversations::Nodes::ConversationNode;
  using Vardune::Conversations::Nodes::EntryNode;
  NarrativeTest::TestGraph graph;
  EXPECT_EQ(NodeExtensions::GetFirstNodeOfType<EntryNode>(graph), nullptr);
  graph.AddNode<IntValueNode>();
  auto& early = graph.AddNode<EntryNode>();
  graph.AddNode<EntryNode>();
  EXPECT_EQ(NodeExtensions::GetFirstNodeOfType<EntryNode>(graph), &early);
  // The lookup accepts derived types, so an EntryNode answers for ConversationNode and the
  // IntValueNode at index 0 answers for MathNode. With several matches the earliest in the list
  // wins, and an empty graph gives null.
  EXPECT_EQ(NodeExtensions::GetFirstNodeOfType<ConversationNode>(graph), &early);
  EXPECT_EQ(NodeExtensions::GetFirstNodeOfType<MathNode>(graph), graph.Nodes()[0].get());
}
