// The walk of an effect graph over its roots, and the value nodes on records set by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "battles/effects/effect_graph_types.h"
#include "battles/effects/effect_node.h"
#include "battles/effects/effect_value_nodes.h"
#include "battles/engine/battle.h"
#include "engine/data/type_registry.h"
#include "narrative/nodes/value_conversion.h"
#include "narrative/nodes/value_nodes.h"

namespace {

using namespace Vardune::RuneCards;
using namespace Vardune::RuneCards::EffectNodes;
using Vardune::Battles::Battle;
using Vardune::Battles::CharacterDesignation;
using Vardune::Battles::CharacterTurn;
using Vardune::Battles::TurnPhase;
using Vardune::Spinners::SpinnerRegion;
using Vardune::Spinners::SpinnerRing;
using Vardune::Utilties::Nodes::ValueConversion::ToFloat;
using ActionNodes::AttemptEscapeNode;

// Joins two nodes by port name. The assertion returns from this helper only, so a refused
// connection marks the test as failed while the test body carries on with an unlinked graph.
void Link(Engine::Graph::Node& from, const char* out, Engine::Graph::Node& to, const char* in) {
  ASSERT_TRUE(from.GetOutputPort(out)->Connect(*to.GetInputPort(in))) << out << " -> " << in;
}

// Logs its label when run; optionally runs a step first.
class Mark : public Engine::DataAssetOf<Mark, ActionNodes::RuneCardEffectChainableActionNode> {
 public:
  // The phase counts only while nothing is connected to this node's caller port. Once chained, the
  // node runs whenever its caller does, whatever phase was given here.
  Mark(std::vector<std::string>* log, std::string label, TurnPhase phase) : _log(log), _label(std::move(label)), _phase(phase) {}
  std::function<void()> step;
  std::string GetDefaultNodeName() const override { return "Mark"; }
  TurnPhase GetPreferredTurnPhase() override { return _phase; }

 protected:
  void PerformAction() override {
    // The step runs before the label is logged, so it sees the walk in progress and can change the
    // graph under it. The label is still recorded afterwards.
    if (step) step();
    _log->push_back(_label);
  }

 private:
  // Borrowed, not owned. A clone of the node keeps the same pointer, so a copied graph writes to
  // the same log as its original.
  std::vector<std::string>* _log;
  std::string _label;
  TurnPhase _phase;
};

// A single action node: runs itself only, even with a next-like port left over.
class Stop : public Engine::DataAssetOf<Stop, ActionNodes::RuneCardEffectSingleActionNode> {
 public:
  explicit Stop(std::vector<std::string>* log) : _log(log) {}
  std::string GetDefaultNodeName() const override { return "Stop"; }
  // The same phase that Add uses by default, so an unconnected Stop is a root of the usual
  // POST_SPIN walk.
  TurnPhase GetPreferredTurnPhase() override { return TurnPhase::POST_SPIN; }

 protected:
  void PerformAction() override { _log->push_back("stop"); }

 private:
  std::vector<std::string>* _log;
};

// The walk tests compare only the address of this object; the name is there to satisfy the
// interface.
struct Source : IEffectSource {
  std::string EffectSourceName() const override { return "Rune"; }
};

// The battle here is never started. Walks are driven directly through ExecuteActions, so each test
// controls the phase and can look at the graph before, during and after one walk.
struct Walk : ::testing::Test {
  Battle battle;
  RuneCardEffect graph;
  Source source;
  std::vector<std::string> log;

  ActionTriggerNode& Trigger(TurnPhase phase) {
    auto& t = graph.AddNode<ActionTriggerNode>();
    t.phase = phase;
    return t;
  }
  // With the default phase, a Mark without a caller is a root of the POST_SPIN walk. Tests give
  // chained nodes another phase, so that their label in a POST_SPIN log proves they were reached
  // through the chain and not as roots.
  Mark& Add(const std::string& label, TurnPhase phase = TurnPhase::POST_SPIN) {
    return graph.AddNode<Mark>(&log, label, phase);
  }
  // Clears the log first, so each result covers exactly one walk, and returns a copy that later
  // runs cannot change.
  std::vector<std::string> Run(TurnPhase phase) {
    log.clear();
    graph.ExecuteActions(phase, battle, &source);
    return log;
  }
};

using Log = std::vector<std::string>;

// The POST_SPIN roots, in the order they were added, are the trigger, the escape node, "last" and
// the Stop. The trigger's chain runs through "chained" and "tail" before the next root starts,
// which puts both ahead of "last".
TEST_F(Walk, RootsOfThePhaseRunInNodeOrderEachChainToItsEnd) {
  Mark& early = Add("early", TurnPhase::INIT_BASE);
  ActionTriggerNode& phase = Trigger(TurnPhase::POST_SPIN);
  Mark& chained = Add("chained", TurnPhase::INIT_BASE);  // its caller is connected: never a root
  Mark& tail = Add("tail", TurnPhase::PRE_INIT);
  graph.AddNode<AttemptEscapeNode>();
  Add("last");
  graph.AddNode<Stop>(&log);
  Link(phase, "action", chained, "caller");
  Link(chained, "next", tail, "caller");
  (void)early;

  EXPECT_EQ(Run(TurnPhase::POST_SPIN), (Log{"chained", "tail", "last", "stop"}));
  // The escape node writes no label, so its run is checked through the record it changes. An idle
  // battle evaluates for the player, hence only the player's flag is set.
  EXPECT_TRUE(battle.GetPlayerCharacterTurnData().didEscape);
  EXPECT_FALSE(battle.GetAICharacterTurnData().didEscape);
  EXPECT_EQ(Run(TurnPhase::PRE_INIT), Log{}) << "a root of INIT_BASE or a chained node ran in PRE_INIT";
  // "chained" also prefers INIT_BASE, but its connected caller keeps it out of this walk.
  EXPECT_EQ(Run(TurnPhase::INIT_BASE), Log{"early"});
}

TEST_F(Walk, TheBattleIsSetForTheWalkOnlyAndTheSourceStays) {
  Battle* seen = nullptr;
  const IEffectSource* seenSource = nullptr;
  // The two pointers must be captured from inside a running node, because the battle pointer is
  // already null again by the time Run returns.
  Add("probe").step = [&] {
    seen = graph.battle;
    seenSource = graph.source;
  };
  Run(TurnPhase::POST_SPIN);
  EXPECT_EQ(seen, &battle);
  EXPECT_EQ(seenSource, &source);
  EXPECT_EQ(graph.battle, nullptr);
  EXPECT_EQ(graph.source, &source);
}

// "elsewhere" is there to show that a trigger without a connection does not fall through to the
// next node in the graph. Its action port only carries control, so asking it for a value gives
// none.
TEST_F(Walk, APhaseRootWithNothingConnectedDoesNothing) {
  ActionTriggerNode& bare = Trigger(TurnPhase::POST_SPIN);
  Add("elsewhere", TurnPhase::PRE_INIT);
  EXPECT_EQ(Run(TurnPhase::POST_SPIN), Log{});
  EXPECT_TRUE(bare.GetValue(*bare.GetOutputPort("action")).IsNone());
}

// The first root removes the third while the walk is under way. A walk that relied on roots
// gathered at its start would still run the removed one. The orphaned "doomed chain" has lost its
// caller but prefers PRE_INIT, so it does not turn into a root of this phase either.
TEST_F(Walk, APhaseRootRemovedByAnEarlierChainIsSkipped) {
  Mark& remover = Add("remover");
  Add("between");
  ActionTriggerNode& doomed = Trigger(TurnPhase::POST_SPIN);
  Mark& doomedChain = Add("doomed chain", TurnPhase::PRE_INIT);
  Link(doomed, "action", doomedChain, "caller");
  Add("after");
  remover.step = [&] { graph.RemoveNode(doomed); };
  EXPECT_EQ(Run(TurnPhase::POST_SPIN), (Log{"remover", "between", "after"}));
}

// The links form root, a, b and back to a. Even "root", which lies outside the loop, must not run:
// the graph is refused as a whole before the first action, not stopped when the loop is reached.
TEST_F(Walk, AGraphWhoseChainsLoopRunsNothingAndReturns) {
  Mark& root = Add("root");
  Mark& a = Add("a", TurnPhase::PRE_INIT);
  Mark& b = Add("b", TurnPhase::PRE_INIT);
  Link(root, "next", a, "caller");
  Link(a, "next", b, "caller");
  Link(b, "next", a, "caller");
  EXPECT_EQ(Run(TurnPhase::POST_SPIN), Log{});
  // The battle pointer has to be null after a refused walk as well as after a completed one.
  EXPECT_EQ(graph.battle, nullptr);
  // Without the loop the same graph runs.
  b.GetOutputPort("next")->ClearConnections();
  EXPECT_EQ(Run(TurnPhase::POST_SPIN), (Log{"root", "a", "b"}));
}

// Guards the reuse of knowledge between walks: a rewiring, a removal, an addition and a copy must
// each be noticed. Comparing node and link counts would not be enough, as the second step shows.
TEST_F(Walk, EveryChangeBetweenWalksIsSeen) {
  // The walk keeps what it learnt of the graph from one walk to the next.
  Mark& root = Add("root");
  Mark& a = Add("a", TurnPhase::PRE_INIT);
  Mark& b = Add("b", TurnPhase::PRE_INIT);
  Mark& c = Add("c", TurnPhase::PRE_INIT);
  Link(root, "next", a, "caller");
  Link(a, "next", b, "caller");
  Link(b, "next", c, "caller");
  EXPECT_EQ(Run(TurnPhase::POST_SPIN), (Log{"root", "a", "b", "c"}));
  // Rewired into a loop with as many nodes and links as before.
  b.GetOutputPort("next")->ClearConnections();
  // There are still four nodes and three links, but b now leads back to a instead of on to c.
  Link(b, "next", a, "caller");
  EXPECT_EQ(Run(TurnPhase::POST_SPIN), Log{});
  // With its caller gone, c is a root of PRE_INIT, yet it does not run, because a loop anywhere
  // stops the walk in every phase tried here.
  EXPECT_EQ(Run(TurnPhase::PRE_INIT), Log{});
  b.GetOutputPort("next")->ClearConnections();
  Link(b, "next", c, "caller");
  EXPECT_EQ(Run(TurnPhase::POST_SPIN), (Log{"root", "a", "b", "c"}));
  // Removing c also ends the chain at b. Adding d brings the node count back to four, and as a
  // POST_SPIN root d runs after the chain is finished.
  graph.RemoveNode(c);
  Add("d");
  EXPECT_EQ(Run(TurnPhase::POST_SPIN), (Log{"root", "a", "b", "d"}));

  // A copy walks its own nodes.
  std::unique_ptr<Engine::DataAsset> copy = graph.Clone();
  // The root is removed from the original after copying, so "root" in the next log can only come
  // from the copy's own node.
  graph.RemoveNode(root);
  // Run would walk the original graph, so the log is cleared by hand before the copy is executed.
  log.clear();
  static_cast<RuneCardEffect&>(*copy).ExecuteActions(TurnPhase::POST_SPIN, battle, &source);
  EXPECT_EQ(log, (Log{"root", "a", "b", "d"}));
}

// Records set by hand; the evaluator of an idle battle is the player, so SELF is the player.
struct Values : ::testing::Test {
  Battle battle;
  RuneCardEffect graph;
  // The numbers are chosen so that a read from the wrong place shows. In the player's output the
  // tens digit follows the element and the last digit is 1 for attack and 2 for defense, so 32 can
  // only be ice defense.
  Values() {
    CharacterTurn& p = battle.GetPlayerCharacterTurnData();
    CharacterTurn& o = battle.GetAICharacterTurnData();
    p.runeOutput.attack = {11, 21, 31, 41, 51};  // physical, fire, ice, poison, earth
    p.runeOutput.defense = {12, 22, 32, 42, 52};
    o.runeOutput.defense = {5, -20, 0, 0, 0};
    p.runeSpeed = 4;
    // Equal to the player's speed on purpose: the strike order case expects the tie to go to the
    // player.
    o.runeSpeed = 4;
    o.buffedEquipment.attack = {7, 0, 17, 0, 0};
    o.buffedEquipment.defense = {3, 0, 0, 0, 27};
    // A decoy: base stats must come from the buffed equipment, so a 99 in a result means the wrong
    // set was read.
    o.unbuffedEquipment.attack = {99, 99, 99, 99, 99};
    o.currentHealth = 33;
    o.maxHealth = 50;
    o.startHealth = 45;
    o.mightLevel = 2;
    o.ruseLevel = 3;
    o.arcaneLevel = 4;
    // The attack ring stopped on critical and the defense ring on miss, which the multipliers
    // below turn into 2.5 and 0.25.
    p.spinnerResult = {SpinnerRegion::CRITICAL, SpinnerRegion::MISS, SpinnerRegion::NORMAL};
    p.spinnerMultiplierSet = {0.25f, 1.0f, 2.5f};  // miss, normal, critical
    // The field order differs from the multiplier set above: here normal comes first and miss
    // last.
    p.spinnerRingSet.defense = {0.5f, 0.2f, 0.3f};  // normal, critical, miss
  }
};

// A case holds a factory instead of a node, since the node has to be created inside the fixture's
// graph. Integer and boolean outputs are compared as floats too, so a true result is expected as
// 1.
struct ValueCase {
  const char* what;
  std::function<Engine::Graph::Node&(RuneCardEffect&)> make;
  const char* port;
  float expected;
};

// Builds a factory that adds a T to the graph and then applies the optional setup. The setup is
// captured by value, so it outlives the call to Make.
template <class T>
std::function<Engine::Graph::Node&(RuneCardEffect&)> Make(std::function<void(T&)> set = {}) {
  return [set](RuneCardEffect& g) -> Engine::Graph::Node& {
    T& node = g.AddNode<T>();
    if (set) set(node);
    return node;
  };
}

// Stats, rings and regions are given as plain integers and cast, which lets the table include
// values that name no member, such as stat 40 or ring 9. Those must read a fallback: 0 for stats
// and sizes, the normal multiplier for a ring.
std::vector<ValueCase> ValueCases() {
  using Calc = EffectCalculatedStatInputNode;
  using Base = EffectInputCharacterStatNode;
  using Spin = EffectInputSpinnerMultiplierResultNode;
  using Size = EffectSpinnerRegionSizeInputNode;
  const auto O = CharacterDesignation::OPPONENT;
  auto calc = [](CharacterDesignation owner, int stat) {
    return Make<Calc>([=](Calc& n) { n.owner = owner, n.stat = static_cast<Calc::Stat>(stat); });
  };
  // Fixed to the opponent, because the fixture fills in equipment, health and levels on that
  // record only.
  auto base = [](int stat) { return Make<Base>([=](Base& n) { n.owner = CharacterDesignation::OPPONENT, n.stat = static_cast<Base::Stat>(stat); }); };
  auto spin = [](int ring) { return Make<Spin>([=](Spin& n) { n.spinner = static_cast<SpinnerRing>(ring); }); };
  auto size = [](int ring, int region) {
    return Make<Size>([=](Size& n) { n.ring = static_cast<SpinnerRing>(ring), n.region = static_cast<SpinnerRegion>(region); });
  };
  const auto S = CharacterDesignation::SELF;
  return {
      {"calculated attack", calc(S, 0), "value", 11},
      {"calculated defense", calc(S, 1), "value", 12},
      {"calculated stat 2 is no member", calc(S, 2), "value", 0},
      {"calculated fire attack", calc(S, 3), "value", 21},
      {"calculated ice defense", calc(S, 6), "value", 32},
      {"calculated poison attack", calc(S, 7), "value", 41},
      {"calculated earth defense", calc(S, 10), "value", 52},
      {"opponent's fire defense", calc(O, 4), "value", -20},
      {"card speed", Make<EffectCardSpeedInputNode>([=](auto& n) { n.owner = O; }), "speed", 4},
      {"base attack is the buffed equipment", base(0), "value", 7},
      {"base defense", base(1), "value", 3},
      {"stat 2 is no member", base(2), "value", 0},
      {"equipped weight", base(3), "value", 0},
      {"current health", base(4), "value", 33},
      {"max health", base(5), "value", 50},
      {"might", base(6), "value", 2},
      {"ruse", base(7), "value", 3},
      {"arcane", base(8), "value", 4},
      {"base ice attack", base(11), "value", 17},
      {"base earth defense", base(16), "value", 27},
      {"start health", base(17), "value", 45},
      {"base stat out of range", base(40), "value", 0},
      {"attack ring stopped on critical", spin(0), "result", 2.5f},
      {"defense ring stopped on miss", spin(1), "result", 0.25f},
      {"an unknown ring reads normal", spin(9), "result", 1.0f},
      {"critical share of the defense ring", size(1, 1), "value", 0.2f},
      {"miss share", size(1, 2), "value", 0.3f},
      {"unknown region", size(1, 5), "value", 0},
      {"unknown ring", size(7, 0), "value", 0},
      {"equal speeds: the player strikes first", Make<DidStrikeFirstInputNode>(), "didStrikeFirst", 1},
      {"the evaluator is the player", Make<IsPlayerInputNode>(), "isPlayer", 1},
  };
}

TEST_F(Values, InputNodesReadTheDesignatedRecordsAndNothingOutsideAWalk) {
  for (const ValueCase& c : ValueCases()) {
    SCOPED_TRACE(c.what);
    Engine::Graph::Node& node = c.make(graph);
    Engine::Graph::NodePort* port = node.GetOutputPort(c.port);
    ASSERT_NE(port, nullptr);
    // Stands in for the walk, which sets this pointer while it runs. The same node is read again
    // after the reset, so a node that held on to the battle or to its last value would fail.
    graph.battle = &battle;
    EXPECT_FLOAT_EQ(ToFloat(node.GetValue(*port)), c.expected);
    graph.battle = nullptr;
    EXPECT_EQ(ToFloat(node.GetValue(*port)), 0.0f) << "outside a walk";
  }
  // In a graph of another kind the nodes find no battle either.
  struct OtherGraph : Engine::DataAssetOf<OtherGraph, Vardune::Utilties::Nodes::ConstrainedNodeGraph> {};
  // This graph type has no battle to offer. The node has to cope with a graph that is not a
  // RuneCardEffect and answer 0.
  OtherGraph other;
  auto& speed = other.AddNode<EffectCardSpeedInputNode>();
  EXPECT_EQ(ToFloat(speed.GetValue(*speed.GetOutputPort("speed"))), 0.0f);
}

// Operations 0 to 5 are add, subtract, multiply, divide, remainder and power; an unknown one gives
// 0. Mode 1 rounds down and mode 2 up, while 0 and unknown modes round to nearest with halves to
// even, so 7.5 becomes 8 and -2.5 becomes -2. The remainder takes the sign of the first operand:
// -7 and 3 give -1.
TEST(EffectMath, OperationsAndRounding) {
  using Op = MathOperationNode::Operation;
  using Mode = RoundingNode::Mode;
  // Dividing a nonzero number by zero keeps the signed infinity in the float result, but the
  // rounded result is 0, as no integer can hold it. Zero divided by zero is 0 in both.
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float a, b;
    int op, mode;
    float floatResult;
    int32_t rounded;
  };
  const Case cases[] = {
      {1.5f, 1.0f, 0, 0, 2.5f, 2},     {1.0f, 3.5f, 1, 0, -2.5f, -2},  {2.5f, 3.0f, 2, 0, 7.5f, 8},
      {0.0f, 0.0f, 3, 0, 0.0f, 0},     {1.0f, 0.0f, 3, 0, inf, 0},     {-1.0f, 0.0f, 3, 0, -inf, 0},
      {7.0f, 2.0f, 3, 2, 3.5f, 4},     {-7.0f, 3.0f, 4, 0, -1.0f, -1}, {7.5f, 2.0f, 4, 0, 1.5f, 2},
      {2.0f, 3.0f, 5, 0, 8.0f, 8},     {2.1f, 0.0f, 0, 2, 2.1f, 3},    {-2.1f, 0.0f, 0, 1, -2.1f, -3},
      {2.5f, 0.0f, 0, 7, 2.5f, 2},     {4.0f, 2.0f, 9, 0, 0.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " op " << c.op << " " << c.b << " mode " << c.mode);
    MathOperationNode node;
    node.a = c.a;
    node.b = c.b;
    node.operation = static_cast<Op>(c.op);
    node.roundingMode = static_cast<Mode>(c.mode);
    const Engine::Graph::PortValue f = node.GetValue(*node.GetOutputPort("floatResult"));
    const Engine::Graph::PortValue r = node.GetValue(*node.GetOutputPort("roundedResult"));
    // The stored type is part of the contract: one port yields a float and the other an int32_t.
    // Asserting it first also guards the dereferences below.
    ASSERT_TRUE(f.Is<float>());
    ASSERT_TRUE(r.Is<int32_t>());
    EXPECT_EQ(*f.Get<float>(), c.floatResult);
    EXPECT_EQ(*r.Get<int32_t>(), c.rounded);
  }

  struct RoundCase {
    float value;
    int mode;
    int32_t expected;
  };
  // The halves 2.5 and 3.5 go to 2 and 4 in mode 0, which tells half to even apart from half up.
  // Mode 6 is unknown and acts like mode 0.
  for (const RoundCase& c : {RoundCase{2.5f, 0, 2}, RoundCase{2.5f, 1, 2}, RoundCase{2.5f, 2, 3},
                             RoundCase{-2.5f, 0, -2}, RoundCase{3.5f, 0, 4}, RoundCase{3.5f, 6, 4},
                             RoundCase{-0.2f, 2, 0}}) {
    SCOPED_TRACE(testing::Message() << c.value << " mode " << c.mode);
    RoundingNode node;
    node.floatValue = c.value;
    node.mode = static_cast<Mode>(c.mode);
    EXPECT_EQ(Vardune::Utilties::Nodes::ValueConversion::ToInt(node.GetValue(*node.GetOutputPort("intValue"))), c.expected);
  }
}

// The field value 100 would give 400, so a result of 5 (1.25 x 4) proves that the connection wins.
// Changing the source to 0.5 must give 2 at the next request, so no node may keep an earlier
// result. No walk or battle is needed for these nodes.
TEST(EffectMath, ConnectedInputsOverrideTheFieldsAtEveryRequest) {
  RuneCardEffect graph;
  auto& a = graph.AddNode<Vardune::Utilties::Nodes::FloatValueNode>();
  auto& op = graph.AddNode<MathOperationNode>();
  auto& round = graph.AddNode<RoundingNode>();
  op.a = 100;
  op.b = 4;
  op.operation = MathOperationNode::Operation::MULTIPLY;
  Link(a, "value", op, "a");
  Link(op, "floatResult", round, "floatValue");
  a.value = 1.25f;
  EXPECT_EQ(ToFloat(round.GetValue(*round.GetOutputPort("intValue"))), 5.0f);
  a.value = 0.5f;
  EXPECT_EQ(ToFloat(round.GetValue(*round.GetOutputPort("intValue"))), 2.0f);
  // A port the node does not answer for.
  EXPECT_EQ(ToFloat(op.GetValue(*a.GetOutputPort("value"))), 0.0f);
}

// The names content files use: the type, its default title and its ports.
TEST(EffectGraphTypes, NodeTypesAreRegisteredWithTheirTitlesAndPorts) {
  Engine::Data::TypeRegistry types;
  RegisterEffectGraphTypes(types);
  struct Case {
    const char* type;
    const char* title;
    std::vector<std::string> ports;
  };
  const Case cases[] = {
      {"ActionTriggerNode", "Phase", {"action"}},
      {"AttemptEscapeNode", "Escape", {"caller", "next"}},
      {"DidStrikeFirstInputNode", "Did Strike First", {"didStrikeFirst"}},
      {"EffectCalculatedStatInputNode", "Calculated Stat Input", {"value"}},
      {"EffectCardSpeedInputNode", "Card Speed Input", {"speed"}},
      {"EffectInputCharacterStatNode", "Base Stat Input", {"value"}},
      {"EffectInputSpinnerMultiplierResultNode", "Spinner Result Input", {"result"}},
      {"EffectSpinnerRegionSizeInputNode", "Spinner Region Size", {"value"}},
      {"IsPlayerInputNode", "Is Player", {"isPlayer"}},
      {"MathOperationNode", "Math Op", {"a", "b", "floatResult", "roundedResult"}},
      {"RoundingNode", "Round", {"floatValue", "intValue"}},
  };
  ASSERT_NE(types.Create("RuneCardEffect"), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    RuneCardEffect graph;
    std::unique_ptr<Engine::DataAsset> asset = types.Create(c.type);
    auto* node = dynamic_cast<Vardune::Utilties::Nodes::VarduneNode*>(asset.get());
    ASSERT_NE(node, nullptr);
    // Ownership is given up only after the cast is known to have worked, so a wrong type is still
    // freed by the asset pointer. The graph takes the node over on the next line.
    asset.release();
    graph.AddNode(std::unique_ptr<Engine::Graph::Node>(node));
    graph.InitNodes();
    EXPECT_EQ(node->Name(), c.title);
    std::vector<std::string> ports;
    for (const auto& port : node->Ports()) ports.push_back(port->Name());
    // Compares whole lists, so an extra, missing or reordered port fails as well as a renamed one.
    EXPECT_EQ(ports, c.ports);
  }
}

}  // namespace
