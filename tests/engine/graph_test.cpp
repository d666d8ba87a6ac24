/*
 * Tests a graph of nodes whose ports are declared in Describe and joined by connections. Values
 * are pulled: asking an output port calls GetValue on its node, which may in turn ask the nodes
 * connected to its inputs. The small node types differ in value type and input rule, so that
 * connecting them shows which links are accepted, replaced or refused. Further tests cover port
 * lookup, removal of nodes and deep copies.
 */
#include <gtest/gtest.h>

#include "engine/graph/node_graph.h"

using namespace Engine;
using namespace Engine::Graph;

namespace {

// Carries no data; it just gives a port a value type of its own.
struct Flow {};

struct Constant : DataAssetOf<Constant, Node> {
  float value = 0;
  // Counts the pulls, which lets a test tell a fresh read from a cached one.
  int reads = 0;
  void Describe(Data::FieldVisitor& v) override { Port(v, "value", value, OUTPUT); }
  PortValue GetValue(const NodePort&) override {
    ++reads;
    return value;
  }
};

// Its int output is the mismatch for the float inputs: Collect accepts it, the strict input of Add
// does not.
struct Count : DataAssetOf<Count, Node> {
  int32_t count = 0;
  void Describe(Data::FieldVisitor& v) override { Port(v, "count", count, OUTPUT); }
  PortValue GetValue(const NodePort&) override { return count; }
};

struct Add : DataAssetOf<Add, Node> {
  float a = 0;
  float b = 0;
  float result = 0;
  std::string label;
  void Describe(Data::FieldVisitor& v) override {
    // The two inputs differ on purpose: a insists on the exact value type, while b holds one
    // connection at a time.
    Port(v, "a", a, TYPED_INPUT);
    Port(v, "b", b, SINGLE_INPUT);
    v.Field("label", label);
    Port(v, "result", result, OUTPUT);
  }
  PortValue GetValue(const NodePort& port) override {
    // Inputs have no computed value, so asking for another port yields an empty PortValue.
    if (port.Name() != "result") return {};
    // The second argument is the fallback, used when the port has no connection or the pulled
    // value has another type.
    return GetInputValue<float>("a", a) + GetInputValue<float>("b", b);
  }
};

// An ordinary input takes several connections and does not check the type strictly, as the test
// linking an int output to it shows.
struct Collect : DataAssetOf<Collect, Node> {
  float values = 0;
  Flow caller;
  void Describe(Data::FieldVisitor& v) override {
    Port(v, "values", values, INPUT);
    Port(v, "caller", caller, SINGLE_INPUT);
  }
};

struct TestGraph : DataAssetOf<TestGraph, NodeGraph> {};

// Gives each port as "node.port", so nodes need distinct names before their connections are
// compared.
std::vector<std::string> Names(const std::vector<NodePort*>& ports) {
  std::vector<std::string> out;
  for (auto* p : ports) out.push_back(p->GetNode().Name() + "." + p->Name());
  return out;
}

}  // namespace

TEST(GraphPorts, DeclaredByFieldsInOrderPlusDynamicOnes) {
  Add add;
  std::vector<std::string> names;
  for (const auto& p : add.Ports()) names.push_back(p->Name());
  // label is described through Field and not Port, so it is missing here.
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "result"}));
  EXPECT_NE(add.GetInputPort("a"), nullptr);
  EXPECT_EQ(add.GetOutputPort("a"), nullptr);
  EXPECT_NE(add.GetOutputPort("result"), nullptr);
  EXPECT_EQ(add.GetPort("label"), nullptr);
  EXPECT_EQ(add.GetPort("a")->ValueType(), std::type_index(typeid(float)));
  EXPECT_TRUE(add.GetPort("a")->Attribute().strictType);

  NodePort* dynamic = add.AddDynamicOutput("CONDITION 0");
  ASSERT_NE(dynamic, nullptr);
  EXPECT_TRUE(dynamic->IsOutput() && dynamic->IsDynamic());
  // A dynamic port may not reuse the name of a declared one; the refusal is a null result.
  EXPECT_EQ(add.AddDynamicInput("a"), nullptr);
  EXPECT_EQ(add.GetPort("CONDITION 0"), dynamic);
  EXPECT_TRUE(add.RemoveDynamicPort("CONDITION 0"));
  // Ports declared in Describe cannot be removed this way.
  EXPECT_FALSE(add.RemoveDynamicPort("result"));
  EXPECT_EQ(add.GetPort("CONDITION 0"), nullptr);

  Collect collect;
  EXPECT_NE(collect.GetInputPort("caller"), nullptr);  // a flow marker is a port but no field
}

TEST(GraphConnections, KeepOrderAndApplyTheSingleAndStrictRules) {
  TestGraph g;
  auto& one = g.AddNode<Constant>();
  one.SetName("one");
  auto& two = g.AddNode<Constant>();
  two.SetName("two");
  auto& count = g.AddNode<Count>();
  count.SetName("count");
  auto& add = g.AddNode<Add>();
  add.SetName("add");
  auto& collect = g.AddNode<Collect>();
  collect.SetName("collect");

  NodePort& values = *collect.GetInputPort("values");
  EXPECT_TRUE(two.GetOutputPort("value")->Connect(values));
  EXPECT_TRUE(values.Connect(*one.GetOutputPort("value")));  // either end may start it
  EXPECT_TRUE(count.GetOutputPort("count")->Connect(values));
  // The order is that of the Connect calls, two before one, and not that of the nodes in the
  // graph.
  EXPECT_EQ(Names(values.GetConnections()), (std::vector<std::string>{"two.value", "one.value", "count.count"}));
  EXPECT_EQ(Names(one.GetOutputPort("value")->GetConnections()), (std::vector<std::string>{"collect.values"}));

  // Single input: the new connection replaces the old one on both ends.
  NodePort& b = *add.GetInputPort("b");
  EXPECT_TRUE(one.GetOutputPort("value")->Connect(b));
  EXPECT_TRUE(count.GetOutputPort("count")->Connect(b));
  EXPECT_EQ(Names(b.GetConnections()), (std::vector<std::string>{"count.count"}));
  EXPECT_EQ(Names(one.GetOutputPort("value")->GetConnections()), (std::vector<std::string>{"collect.values"}));

  // Strict input: only exactly the same value type.
  NodePort& a = *add.GetInputPort("a");
  // The refusal text can be asked for without trying to connect, and it names both types.
  EXPECT_EQ(a.ConnectionRefusal(*count.GetOutputPort("count")), "port \"a\" takes only float, not int");
  EXPECT_FALSE(count.GetOutputPort("count")->Connect(a));
  EXPECT_TRUE(two.GetOutputPort("value")->Connect(a));
  EXPECT_EQ(a.ConnectionRefusal(b), "cannot connect two inputs");
  EXPECT_FALSE(a.Connect(b));

  // two is linked to both values and a, so removal has to clean up two ports; the remaining
  // connections of values keep their order.
  g.RemoveNode(two);
  EXPECT_FALSE(a.IsConnected());
  EXPECT_EQ(Names(values.GetConnections()), (std::vector<std::string>{"one.value", "count.count"}));
}

TEST(GraphValues, PulledThroughTheFirstConnectionOnEveryRead) {
  TestGraph g;
  auto& x = g.AddNode<Constant>();
  auto& y = g.AddNode<Constant>();
  auto& inner = g.AddNode<Add>();
  auto& outer = g.AddNode<Add>();
  x.value = 2;
  y.value = 3;
  outer.b = 10;  // unconnected input falls back to the node's own field
  x.GetOutputPort("value")->Connect(*inner.GetInputPort("a"));
  y.GetOutputPort("value")->Connect(*inner.GetInputPort("b"));
  inner.GetOutputPort("result")->Connect(*outer.GetInputPort("b"));
  // Port a of outer is unconnected and gives its field, 0; port b is connected, so the pulled 2 +
  // 3 replaces the 10. The sum is 5, and 6 once y becomes 4.
  EXPECT_EQ(outer.GetOutputPort("result")->GetValue(), PortValue(5.0f));
  y.value = 4;
  EXPECT_EQ(outer.GetOutputPort("result")->GetValue(), PortValue(6.0f));
  // One read for each of the two evaluations: nothing is cached between them.
  EXPECT_EQ(y.reads, 2);
  EXPECT_TRUE(inner.GetInputValue("nothing").IsNone());
  EXPECT_EQ(inner.GetInputValue<int32_t>("a", 9), 9);  // a float is not an int: fallback
}

TEST(GraphCopy, IsDeepAndKeepsConnectionOrderOnBothEnds) {
  TestGraph g;
  auto& collect = g.AddNode<Collect>();
  auto& late = g.AddNode<Constant>();
  auto& early = g.AddNode<Constant>();
  late.SetName("late");
  early.SetName("early");
  collect.SetName("collect");
  // Connected in the reverse of node order. A copy that rebuilt the links by walking the nodes
  // would yield late before early and fail below.
  early.GetOutputPort("value")->Connect(*collect.GetInputPort("values"));
  late.GetOutputPort("value")->Connect(*collect.GetInputPort("values"));
  auto copyAsset = g.Clone();
  auto& copy = dynamic_cast<TestGraph&>(*copyAsset);
  ASSERT_EQ(copy.Nodes().size(), 3u);
  Node& copiedCollect = *copy.Nodes()[0];
  EXPECT_EQ(copiedCollect.Graph(), &copy);
  EXPECT_EQ(Names(copiedCollect.GetInputPort("values")->GetConnections()),
            (std::vector<std::string>{"early.value", "late.value"}));
  // Node 2 is the copy of early, so the link leads into the copied graph and not back to the
  // original.
  EXPECT_EQ(&copiedCollect.GetInputPort("values")->GetConnection(0)->GetNode(), copy.Nodes()[2].get());
  g.RemoveNode(early);
  EXPECT_EQ(copiedCollect.GetInputPort("values")->ConnectionCount(), 2u);
}
