/*
 * Checks the values that graph nodes give on their output ports: random numbers, interpolation,
 * per-frame caching, comparisons, selections, asset names and placeholders. A test builds a node
 * or a small graph, in code or from JSON text, and pulls a result, mostly through Out; the node
 * then reads its connected inputs or, where nothing is connected, its own fields. Services such as
 * the clock, the random source and the world reach the nodes through graph.container, so a test
 * sets that pointer before the reads that depend on it. Counter serves as a source with countable
 * reads, which shows when a node pulls and when it does not.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "narrative/nodes/asset_reference_nodes.h"
#include "narrative/nodes/flow_nodes.h"
#include "narrative/nodes/value_nodes.h"
#include "narrative_test_support.h"
#include "world/world_test_support.h"

using namespace Vardune::Utilties::Nodes;
using Engine::Graph::PortValue;
using NarrativeTest::ReadGraphText;
using NarrativeTest::TestGraph;

namespace {

// The named output port must exist on the node, because the returned pointer is dereferenced
// without a check.
PortValue Out(Engine::Graph::Node& node, const char* port) { return node.GetOutputPort(port)->GetValue(); }

// Counts how often it is read and answers with its current value.
struct Counter : Engine::DataAssetOf<Counter, MathNode> {
  int32_t value = 0;
  int reads = 0;
  // The name "value" is the one the tests pass to GetOutputPort when they connect a Counter to
  // another node.
  void Describe(Engine::Data::FieldVisitor& v) override { DeclarePort<ValueOutputAttribute>(v, "value", value); }
  // One pull is one read. Tests change the field directly, which leaves the count alone, so reads
  // tells only how often a downstream node asked.
  PortValue GetValue(const Engine::Graph::NodePort&) override {
    ++reads;
    return value;
  }
  std::string GetDefaultNodeName() const override { return "Counter"; }
};

}  // namespace

// Collects 300 draws per case and compares the whole set, so a value outside the range and a value
// never drawn both fail. With at most three possible values, the chance of missing one is
// negligible.
TEST(RandomNodes, IntegersStayInTheirRange) {
  struct Case {
    int32_t min, max;
    bool inclusive;
    std::set<int32_t> expected;
  };
  // Equal bounds at the top of int32_t, with inclusive set, catch an implementation that adds one
  // to max and overflows.
  const int32_t top = std::numeric_limits<int32_t>::max();
  // Without inclusive the upper bound drops out, so 1..3 gives 1 and 2, yet equal bounds still
  // give their one value: 5..5 gives 5. With min above max the answer is 0, although 0 lies in
  // neither order of 5 and 3.
  const Case cases[] = {
      {1, 3, true, {1, 2, 3}}, {1, 3, false, {1, 2}}, {5, 5, false, {5}},   {5, 5, true, {5}},
      {top, top, true, {top}}, {5, 3, true, {0}},     {5, 3, false, {0}},
  };
  // Declared before the container that borrows it, so it is destroyed after the container. The
  // cases share this generator, so the numbers one case draws depend on the cases before it.
  Engine::Random random(7);
  Engine::DiContainer container("scene");
  container.Bind<Engine::Random>().FromInstance(NarrativeTest::Borrow(random));
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max) + (c.inclusive ? " inclusive" : ""));
    TestGraph graph;
    graph.container = &container;
    auto& node = graph.AddNode<RandomIntegerNode>();
    node.min = c.min;
    node.max = c.max;
    node.inclusive = c.inclusive;
    std::set<int32_t> seen;
    for (int i = 0; i < 300; ++i) seen.insert(*Out(node, "random").Get<int32_t>());
    EXPECT_EQ(seen, c.expected);
  }
}

TEST(RandomNodes, DecimalsUseConnectedBoundsAndReversedBoundsGiveZero) {
  auto graph = ReadGraphText<TestGraph>(R"({"nodes": [
    {"id": "lo", "type": "FloatValueNode", "value": 10},
    {"id": "hi", "type": "FloatValueNode", "value": 10.5},
    {"id": "r", "type": "RandomFloatNode", "name": "r", "min": -100, "max": -50},
    {"id": "bad", "type": "RandomFloatNode", "name": "bad", "min": 3, "max": 1}],
    "connections": [["lo.value", "r.min"], ["hi.value", "r.max"]]})");
  // The fields -100 and -50 lie far from the connected 10 and 10.5, so a node that preferred its
  // fields would give a negative number and fail at once. This test binds no Engine::Random, and
  // the node must still give numbers in range.
  auto& node = NarrativeTest::NodeNamed(*graph, "r");
  for (int i = 0; i < 100; ++i) {
    float v = *Out(node, "random").Get<float>();
    // Both ends are accepted, so the test leaves open whether 10.5 itself can be drawn.
    EXPECT_GE(v, 10.0f);
    EXPECT_LE(v, 10.5f);
  }
  // This node has no connections and works from its own fields, min 3 and max 1.
  EXPECT_EQ(Out(NarrativeTest::NodeNamed(*graph, "bad"), "random"), PortValue(0.0f));
}

TEST(InterpolationNodes, ClampLerpAndInverseLerp) {
  struct Case {
    const char* label;
    float a, b, c;
    float clamp, lerp, inverse;
  };
  // Clamp(value a, min b, max c); Lerp(a, b, t c); InverseLerp(a, b, value c).
  const Case cases[] = {
      {"inside, t above one", 5, 0, 10, 5, 0, 0},
      {"reversed bounds, low value", 5, 10, 0, 10, 5, 0},
      {"reversed bounds, high value", 20, 10, 0, 0, 20, 1},
      {"t below zero", 2, 4, -1, 4, 2, 0},
      {"halfway", 0, 10, 5, 10, 10, 0.5f},
      {"a quarter", 0, 8, 0.25f, 8, 2, 0.03125f},
      {"equal ends", 3, 3, 7, 3, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TestGraph graph;
    auto& clamp = graph.AddNode<ClampNode>();
    clamp.unclampedValue = c.a;
    clamp.minValue = c.b;
    clamp.maxValue = c.c;
    auto& lerp = graph.AddNode<LerpNode>();
    lerp.a = c.a;
    lerp.b = c.b;
    lerp.t = c.c;
    auto& inverse = graph.AddNode<InverseLerpNode>();
    inverse.a = c.a;
    inverse.b = c.b;
    inverse.value = c.c;
    // Exact comparison works because the expected results, down to 0.25 / 8 = 0.03125, have exact
    // binary forms.
    EXPECT_EQ(Out(clamp, "clampedValue"), PortValue(c.clamp));
    EXPECT_EQ(Out(lerp, "value"), PortValue(c.lerp));
    EXPECT_EQ(Out(inverse, "t"), PortValue(c.inverse));
  }
}

// The source changes its value between reads, so a stale answer shows that the cache was used and
// the read count shows that the source was left alone.
TEST(CachedNodes, OnePullPerFrame) {
  Engine::Clock clock;
  Engine::DiContainer container("scene");
  container.Bind<Engine::Clock>().FromInstance(NarrativeTest::Borrow(clock));
  TestGraph graph;
  graph.container = &container;
  auto& source = graph.AddNode<Counter>();
  auto& cached = graph.AddNode<CachedIntegerNode>();
  ASSERT_TRUE(source.GetOutputPort("value")->Connect(*cached.GetInputPort("input")));

  source.value = 1;
  EXPECT_EQ(Out(cached, "cachedValue"), PortValue(int32_t{1}));  // a fresh node pulls at once
  source.value = 2;
  // Still 1 although the source now holds 2: the frame has not moved on, so the stored value is
  // returned.
  EXPECT_EQ(Out(cached, "cachedValue"), PortValue(int32_t{1}));
  EXPECT_EQ(source.reads, 1);
  // Starting a new frame is what makes the stored value out of date; the next read pulls again and
  // brings the count to 2.
  clock.BeginFrame();
  EXPECT_EQ(Out(cached, "cachedValue"), PortValue(int32_t{2}));
  EXPECT_EQ(source.reads, 2);

  // Outside a running scene there is no frame to cache for: every read pulls.
  graph.container = nullptr;
  source.value = 3;
  EXPECT_EQ(Out(cached, "cachedValue"), PortValue(int32_t{3}));
}

TEST(CachedNodes, BoolAndDecimalReadTheirConnectionOrField) {
  auto graph = ReadGraphText<TestGraph>(R"({"nodes": [
    {"id": "t", "type": "BoolComparison", "a": true, "b": true},
    {"id": "cb", "type": "CachedBoolNode", "name": "cb"},
    {"id": "cf", "type": "CachedFloatNode", "name": "cf", "input": 1.25}],
    "connections": [["t.result", "cb.input"]]})");
  // The bool arrives through a connection from a comparison of true AND true, the decimal from the
  // node's own input field, so both ways of feeding a cached node are covered.
  EXPECT_EQ(Out(NarrativeTest::NodeNamed(*graph, "cb"), "cachedValue"), PortValue(true));
  EXPECT_EQ(Out(NarrativeTest::NodeNamed(*graph, "cf"), "cachedValue"), PortValue(1.25f));
}

TEST(ComparisonNodes, EveryOperatorAndUnknownOnesGiveFalse) {
  using BT = BoolComparison::Type;
  struct BoolCase {
    BT type;
    bool a, b, result;
  };
  // The row with the undefined operator 9 uses true and true, which AND, OR and EQUAL would all
  // answer with true, so falling back to one of them would be noticed.
  const BoolCase bools[] = {{BT::AND, true, false, false}, {BT::AND, true, true, true},   {BT::OR, false, true, true},
                            {BT::XOR, true, true, false},  {BT::EQUAL, false, false, true}, {BT::NOT_EQUAL, true, false, true},
                            {static_cast<BT>(9), true, true, false}};
  for (const auto& c : bools) {
    // The node stands alone without a graph. Nothing is connected to it, so the result comes from
    // the fields set below.
    BoolComparison node;
    node.type = c.type;
    node.a = c.a;
    node.b = c.b;
    EXPECT_EQ(node.GetValue(*node.GetPort("result")), PortValue(c.result)) << static_cast<int>(c.type);
  }
  EXPECT_EQ(BoolComparison().type, BT::AND);

  using IC = IntegerComparison::Comparison;
  struct IntCase {
    IC op;
    int32_t a, b;
    bool result;
  };
  // Equal operands separate the strict operators from the others: 2 against 2 is false for
  // LESS_THAN and true for LESS_THAN_OR_EQUAL. The undefined operator 6 gets 1 and 2, which
  // LESS_THAN would answer with true.
  const IntCase ints[] = {{IC::LESS_THAN, 1, 2, true},          {IC::LESS_THAN, 2, 2, false},
                          {IC::LESS_THAN_OR_EQUAL, 2, 2, true}, {IC::GREATER_THAN, 3, 2, true},
                          {IC::GREATER_THAN_OR_EQUAL, 1, 2, false}, {IC::EQUAL, 4, 4, true},
                          {IC::NOT_EQUAL, 4, 4, false},         {static_cast<IC>(6), 1, 2, false}};
  for (const auto& c : ints) {
    IntegerComparison node;
    node.comparison = c.op;
    node.a = c.a;
    node.b = c.b;
    EXPECT_EQ(node.GetValue(*node.GetPort("result")), PortValue(c.result)) << static_cast<int>(c.op);
  }

  FloatComparison less;
  less.a = 1.5f;
  less.b = 2;
  // No comparison has been set yet, so this also fixes that the default one holds for 1.5 against
  // 2.
  EXPECT_EQ(less.GetValue(*less.GetPort("result")), PortValue(true));
  less.comparison = FloatComparison::Comparison::GREATER_THAN;
  EXPECT_EQ(less.GetValue(*less.GetPort("result")), PortValue(false));
}

TEST(SelectionNodes, ReadTheConditionThenOnlyTheChosenBranch) {
  TestGraph graph;
  auto& condition = graph.AddNode<BoolComparison>();
  auto& yes = graph.AddNode<Counter>();
  auto& no = graph.AddNode<Counter>();
  auto& select = graph.AddNode<IntegerSelection>();
  yes.value = 10;
  no.value = 20;
  ASSERT_TRUE(condition.GetOutputPort("result")->Connect(*select.GetInputPort("condition")));
  ASSERT_TRUE(yes.GetOutputPort("value")->Connect(*select.GetInputPort("trueBranch")));
  ASSERT_TRUE(no.GetOutputPort("value")->Connect(*select.GetInputPort("falseBranch")));
  // The comparison keeps its default AND, so clearing b alone is enough to turn the condition
  // false.
  condition.a = condition.b = true;
  EXPECT_EQ(Out(select, "result"), PortValue(int32_t{10}));
  condition.b = false;
  EXPECT_EQ(Out(select, "result"), PortValue(int32_t{20}));
  // Two evaluations have run, one for each branch. A node that read both branches before choosing
  // would bring each count to 2.
  EXPECT_EQ(yes.reads, 1);
  EXPECT_EQ(no.reads, 1);

  FloatSelection decimal;
  decimal.trueBranch = 1.5f;
  decimal.falseBranch = 2.5f;
  // The condition is neither set nor connected, so its default of false selects the second branch.
  EXPECT_EQ(decimal.GetValue(*decimal.GetPort("result")), PortValue(2.5f));
}

TEST(AssetComparisonNode, ComparesRunTimeKeysOfConnectedReferences) {
  const std::string a = VarduneTest::Guid(1);
  // Both weapon references carry the same GUID and the second adds the sub-object "x", so a
  // comparison by GUID alone would wrongly call them equal.
  auto graph = ReadGraphText<TestGraph>(R"({"nodes": [
    {"id": "w1", "type": "WeaponAssetReferenceNode", "asset": ")" + a + R"("},
    {"id": "w2", "type": "WeaponAssetReferenceNode", "asset": ")" + a + R"([x]"},
    {"id": "same", "type": "AssetComparison", "name": "unconnected"},
    {"id": "diff", "type": "AssetComparison", "name": "sub-object differs"},
    {"id": "ne", "type": "AssetComparison", "name": "unconnected, not equal", "comparisonType": "NOT_EQUAL"}],
    "connections": [["w1.asset", "diff.a"], ["w2.asset", "diff.b"]]})");
  // Two unconnected inputs count as equal empty references. That is why the NOT_EQUAL node below,
  // also unconnected, gives false.
  EXPECT_EQ(Out(NarrativeTest::NodeNamed(*graph, "unconnected"), "result"), PortValue(true));
  EXPECT_EQ(Out(NarrativeTest::NodeNamed(*graph, "sub-object differs"), "result"), PortValue(false));
  EXPECT_EQ(Out(NarrativeTest::NodeNamed(*graph, "unconnected, not equal"), "result"), PortValue(false));
}

TEST(ResolveAssetNameNodeTest, DisplayTextOfTheReferencedObjectOrEmpty) {
  VarduneTest::FakeWorld world;
  // The two kinds of object keep their name in different fields, _displayName and _name, and the
  // node has to give the right one for each.
  auto weapon = VarduneTest::Make<Vardune::Weapon>({{"_displayName", std::string("Rusty Blade")}});
  auto ann = VarduneTest::Make<Vardune::Character>({{"_name", std::string("Ann")}});
  world.Add(VarduneTest::Guid(1), *weapon);
  world.Add(VarduneTest::Guid(2), *ann);
  Engine::DiContainer container("scene");
  container.Bind<Vardune::IWorld>().FromInstance(NarrativeTest::Borrow<Vardune::IWorld>(world));

  // Guid(3) is never added to the world, so the key item reference is connected and filled in but
  // resolves to nothing.
  auto graph = ReadGraphText<TestGraph>(R"({"nodes": [
    {"id": "w", "type": "WeaponAssetReferenceNode", "asset": ")" + VarduneTest::Guid(1) + R"("},
    {"id": "c", "type": "CharacterAssetReferenceNode", "asset": ")" + VarduneTest::Guid(2) + R"("},
    {"id": "m", "type": "KeyItemAssetReferenceNode", "asset": ")" + VarduneTest::Guid(3) + R"("},
    {"id": "rw", "type": "ResolveAssetNameNode", "name": "weapon"},
    {"id": "rc", "type": "ResolveAssetNameNode", "name": "character"},
    {"id": "rm", "type": "ResolveAssetNameNode", "name": "missing"},
    {"id": "ru", "type": "ResolveAssetNameNode", "name": "unconnected"}],
    "connections": [["w.asset", "rw.asset"], ["c.asset", "rc.asset"], ["m.asset", "rm.asset"]]})");
  graph->container = &container;
  EXPECT_EQ(Out(NarrativeTest::NodeNamed(*graph, "weapon"), "displayName"), PortValue("Rusty Blade"));
  EXPECT_EQ(Out(NarrativeTest::NodeNamed(*graph, "character"), "displayName"), PortValue("Ann"));
  EXPECT_EQ(Out(NarrativeTest::NodeNamed(*graph, "missing"), "displayName"), PortValue(""));
  EXPECT_EQ(Out(NarrativeTest::NodeNamed(*graph, "unconnected"), "displayName"), PortValue(""));
  // Without a container there is no world to ask, so even the weapon that resolved a moment ago
  // gives empty text.
  graph->container = nullptr;
  EXPECT_EQ(Out(NarrativeTest::NodeNamed(*graph, "weapon"), "displayName"), PortValue(""));
}

TEST(PlaceholderNodeTest, WarnsWhenRunOrReadAndGoesOn) {
  Engine::LogCapture log;
  auto graph = ReadGraphText<TestGraph>(R"({"nodes": [
    {"id": "p", "type": "PlaceholderNode", "name": "todo", "_logMessageOnExecution": "shop goes here",
     "integerValue": 4, "booleanValue": true},
    {"id": "d", "type": "DebugLogEventNode", "message": "after"}],
    "connections": [["p.action", "d.caller"]]})");
  auto& node = NarrativeTest::NodeNamed<PlaceholderNode>(*graph, "todo");
  node.Execute();
  // The warning names both the node and its graph, and the connected log node still runs
  // afterwards, so a placeholder does not stop the flow.
  EXPECT_EQ(log.Texts(Engine::LogLevel::WARNING),
            std::vector<std::string>{"Placeholder node todo in test graph executed with the following message: shop goes here"});
  EXPECT_EQ(log.Texts(Engine::LogLevel::INFO), std::vector<std::string>{"after"});

  log.Clear();
  EXPECT_EQ(Out(node, "integerValue"), PortValue(int32_t{4}));
  EXPECT_EQ(Out(node, "booleanValue"), PortValue(true));
  EXPECT_EQ(Out(node, "decimalValue"), PortValue(0.0f));
  // The flow port carries no value. Reading it must not warn either, since the list below holds
  // just the three value reads.
  EXPECT_TRUE(node.GetValue(*node.GetPort("action")).IsNone());
  // The order follows the reads above. The texts also fix the formatting: a boolean is written as
  // True and a decimal zero as 0.
  EXPECT_EQ(log.Texts(Engine::LogLevel::WARNING),
            (std::vector<std::string>{
                "Placeholder node todo in test graph evaluated its integer value to 4 with the following message: shop goes here",
                "Placeholder node todo in test graph evaluated its boolean value to True with the following message: shop goes here",
                "Placeholder node todo in test graph evaluated its decimal value to 0 with the following message: shop goes here"}));

  // With nothing behind `action` it warns and ends.
  log.Clear();
  NarrativeTest::NodeNamed<PlaceholderNode>(*graph, "todo").GetOutputPort("action")->ClearConnections();
  node.Execute();
  EXPECT_EQ(log.Texts(Engine::LogLevel::WARNING).size(), 1u);
  EXPECT_TRUE(log.Texts(Engine::LogLevel::INFO).empty());
}
