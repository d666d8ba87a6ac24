// A cached value in a card, brain or consumable graph is pulled once per frame: a cached random
// gives every reader of a walk the same draw.
#include <gtest/gtest.h>

#include "battles/ai/ai_interpreter.h"
#include "battles/ai/brain.h"
#include "battles/ai/brain_nodes.h"
#include "battles/lasting_test_support.h"
#include "engine/core/clock.h"
#include "narrative/nodes/value_nodes.h"

using namespace EffectTest;
using Vardune::Utilties::Nodes::CachedIntegerNode;
using Vardune::Utilties::Nodes::ExecutionFlowPort;
using Vardune::Utilties::Nodes::RandomIntegerNode;

namespace {

// Reads its input twice whenever its chain reaches it.
struct TwiceReader : Engine::DataAssetOf<TwiceReader, Vardune::Utilties::Nodes::ChainableActionNode<ExecutionFlowPort>> {
  // The port's fallback, used when nothing is connected to it.
  int32_t value = 0;
  // Not owned, and it must be set before the node runs.
  std::vector<std::pair<int32_t, int32_t>>* reads = nullptr;
  // The base declares the ports that chain nodes together, and the value port is added after them.
  void Describe(Engine::Data::FieldVisitor& v) override {
    Vardune::Utilties::Nodes::ChainableActionNode<ExecutionFlowPort>::Describe(v);
    Vardune::Utilties::Nodes::DeclarePort<Vardune::Utilties::Nodes::SingleInputAttribute>(v, "value", value);
  }
  std::string GetDefaultNodeName() const override { return "Twice Reader"; }
  TurnPhase GetPreferredTurnPhase() override { return TurnPhase::PRE_INIT; }

 protected:
  // Pulls the input two separate times. The numbers match only if the node upstream kept its draw
  // between the pulls.
  void PerformAction() override {
    const int32_t first = GetInputValueOrDefault("value", value);
    reads->emplace_back(first, GetInputValueOrDefault("value", value));
  }
};

struct CachedInBattle : ::testing::Test {
  // Declared before the rig so that it outlives it.
  Engine::Clock clock;
  BattleRig rig;
  std::vector<std::pair<int32_t, int32_t>> reads;

  // The clock is a member of the fixture, so the shared pointer gets a deleter that does nothing;
  // an ordinary one would free memory it does not own. The binding is made before a test starts
  // its battle.
  void SetUp() override { rig.container.Bind<Engine::Clock>().FromInstance(std::shared_ptr<Engine::Clock>(&clock, [](auto*) {})); }

  // A cached random feeding a reader; the reader runs as a root unless a trigger leads to it.
  TwiceReader& Wire(Vardune::Utilties::Nodes::ConstrainedNodeGraph& graph) {
    auto& random = graph.AddNode<RandomIntegerNode>();
    random.min = 0;
    // The range is this wide so that two separate draws are very unlikely to agree by chance and
    // hide a missing cache.
    random.max = 1000000000;
    auto& cached = graph.AddNode<CachedIntegerNode>();
    auto& reader = graph.AddNode<TwiceReader>();
    reader.reads = &reads;
    EXPECT_TRUE(random.GetOutputPort("random")->Connect(*cached.GetInputPort("input")));
    EXPECT_TRUE(cached.GetOutputPort("cachedValue")->Connect(*reader.GetInputPort("value")));
    return reader;
  }
  void ExpectOneDrawPerRead(size_t count) {
    // Without the count, a reader that never ran would pass, since the loop below would have
    // nothing to compare.
    ASSERT_EQ(reads.size(), count);
    for (const auto& [first, second] : reads) EXPECT_EQ(first, second) << "drawn again within the frame";
  }
};

}  // namespace

TEST_F(CachedInBattle, CardGraph) {
  GraphEffect effect;
  Wire(effect);
  rig.world.Add(Guid(3100), static_cast<Vardune::RuneCards::RuneCardEffect&>(effect));
  rig.cards.push_back(Make<RuneCard>({{"_displayName", std::string("Gamble")}, {"_speed", 2}, {"_effect", Ref(Guid(3100))}}, "Gamble"));
  rig.Start();
  rig.Play(*rig.cards.back());
  // Moves the clock to a new frame between the two plays, so the second play must not reuse the
  // first one's number.
  clock.BeginFrame();
  rig.Play(*rig.cards.back());
  ExpectOneDrawPerRead(2);
  EXPECT_NE(reads[0].first, reads[1].first) << "a new frame draws anew";
}

TEST_F(CachedInBattle, ConsumableGraph) {
  Vardune::Consumables::Consumable tonic;
  // Nothing is linked to the reader's caller, so it runs as a root of the consumable's graph.
  Wire(tonic);
  rig.Start();
  rig.battle.UseConsumable(tonic);
  ExpectOneDrawPerRead(1);
}

TEST_F(CachedInBattle, BrainGraph) {
  using namespace Vardune::Battles::AI;
  Brain brain;
  auto& trigger = brain.AddNode<Nodes::ResolveCardTrigger>();
  TwiceReader& reader = Wire(brain);
  // Here the reader is reached from a trigger, so it runs when the brain is asked for a card and
  // not as a root.
  ASSERT_TRUE(trigger.GetOutputPort("trigger")->Connect(*reader.GetInputPort("caller")));
  brain.InitNodes();
  rig.world.Add(Guid(3200), brain);
  // Takes the place of the rig's usual opponent, so it and the interpreter below are set before
  // Start.
  rig.opponent = Make<Character>({{"_name", std::string("Bandit")}, {"_maxHealth", 400}, {"_brain", Ref(Guid(3200))}});
  rig.world.Add(Guid(800), *rig.opponent);
  AIInterpreter ai{rig.world, rig.spinnerSettings};
  rig.opponentAI = &ai;
  rig.Start();
  rig.Play();
  // One turn asks the brain for a card once, which makes one pair.
  ExpectOneDrawPerRead(1);
}
