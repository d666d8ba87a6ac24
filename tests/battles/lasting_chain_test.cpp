// Sequences and recalculating chains: which part of the graph runs in which turn, and whom the
// rerun credits.
#include <gtest/gtest.h>

#include <algorithm>

#include "battles/effects/lasting_chain_effects.h"
#include "battles/effects/lasting_stat_nodes.h"
#include "battles/effects/trait_nodes.h"
#include "battles/lasting_test_support.h"

using namespace EffectTest;
using namespace Vardune::RuneCards::LastingEffects;

namespace {
// Notes the turn, its own label and the source its graph credits whenever the chain reaches it.
struct Probe : Engine::DataAssetOf<Probe, Vardune::Utilties::Nodes::ChainableActionNode<Vardune::Utilties::Nodes::ExecutionFlowPort>> {
  // Stays empty where a test has a single probe, which gives notes such as "1:Rune".
  std::string label;
  // Borrowed from the fixture. This and turn must be set before the chain runs, since
  // PerformAction dereferences both unchecked.
  std::vector<std::string>* notes = nullptr;
  const int* turn = nullptr;  // the turn being played
  std::string GetDefaultNodeName() const override { return "Probe"; }
  TurnPhase GetPreferredTurnPhase() override { return TurnPhase::PRE_INIT; }

 protected:
  void PerformAction() override {
    auto* graph = GraphAs<RuneCards::RuneCardEffect>();
    // A graph of another kind, or one with no battle attached, has no source to credit and is
    // noted as "-".
    const bool live = graph && graph->battle;
    // Turn 2 with label "#7" and the source Cascade gives "2#7:Cascade".
    notes->push_back(std::to_string(*turn) + label + ":" +
                     (live && graph->source ? graph->source->EffectSourceName() : std::string("-")));
  }
};

// The cards share one graph object, registered under a single id. The source the graph credits
// therefore changes with whoever is running it, and that is what the probes catch.
struct ChainBattle : ::testing::Test {
  BattleRig rig;
  GraphEffect graph;
  std::vector<std::string> notes;
  int turn = 0;
  void SetUp() override {
    // The cast makes the world take the graph as a RuneCardEffect, the type by which a card's
    // _effect refers to it.
    rig.world.Add(Guid(3000), static_cast<RuneCards::RuneCardEffect&>(graph));
  }
  RuneCard& CardOnGraph(const std::string& name) {
    // The rig keeps the card through a pointer, so the returned reference stays good when the
    // vector grows with later cards.
    rig.cards.push_back(Make<RuneCard>({{"_displayName", name}, {"_speed", 2}, {"_effect", Ref(Guid(3000))}}, name));
    return *rig.cards.back();
  }
  void Play(RuneCard* card) {
    // Counted up before the turn is played, so notes made during it carry its number. A null card
    // means a turn without a card.
    ++turn;
    if (card) rig.Play(*card);
    else rig.Play();
  }
};
}  // namespace

TEST_F(ChainBattle, SequencePlaysOneOutputPerTurnAndNoneInPreviews) {
  auto& sequence = graph.AddNode<ApplyEffectSequence>();
  // The ids have gaps on purpose: an output has to be found by its id, not by its position.
  sequence._sequenceIDs = {4, 7, 9};
  for (int32_t id : sequence._sequenceIDs) {
    auto& probe = graph.AddNode<Probe>();
    probe.label = "#" + std::to_string(id);
    probe.notes = &notes;
    probe.turn = &turn;
    // The port name must come from BuildOutputPortName, which is how the sequence's outputs are
    // named; id 7 gives "OUTPUT 7".
    auto* port = sequence.AddDynamicOutput(ApplyEffectSequence::BuildOutputPortName(id), typeid(Vardune::Utilties::Nodes::ExecutionFlowPort),
                                           Engine::Graph::SINGLE_OUTPUT);
    ASSERT_TRUE(port->Connect(*probe.GetInputPort("caller")));
  }
  EXPECT_EQ(ApplyEffectSequence::BuildOutputPortName(7), "OUTPUT 7");
  RuneCard& card = CardOnGraph("Cascade");
  rig.Start();
  Play(&card);
  Play(nullptr);
  Play(nullptr);
  Play(nullptr);
  // Three ids over four turns: one output in each of turns 1 to 3 and nothing in turn 4. An output
  // run during a preview would show up as an extra note.
  EXPECT_EQ(notes, (std::vector<std::string>{"1#4:Cascade", "2#7:Cascade", "3#9:Cascade"}));
  EXPECT_TRUE(rig.battle.GetPlayerCharacterTurnData().lastingEffects.empty());
}

TEST_F(ChainBattle, RecalculatedChainRunsEachTurnCreditingItsMaker) {
  auto& recalc = graph.AddNode<ApplyRecalculatingEffect>();  // INIT_SPINNERS, two turns
  auto& probe = graph.AddNode<Probe>();
  probe.notes = &notes;
  probe.turn = &turn;
  ASSERT_TRUE(recalc.GetOutputPort("next")->Connect(*probe.GetInputPort("caller")));
  RuneCard& rune = CardOnGraph("Rune");
  RuneCard& echo = CardOnGraph("Echo");
  rig.Start();
  Play(&rune);
  // Echo walks the same graph first in turn 2; the chain Rune laid still credits Rune.
  Play(&echo);
  Play(nullptr);
  Play(nullptr);
  // Rune's chain covers turns 1 and 2, Echo's turns 2 and 3, and turn 4 has none left. In turn 2
  // both run on the same graph, yet each note names its own maker.
  EXPECT_EQ(notes, (std::vector<std::string>{"1:Rune", "2:Rune", "2:Echo", "3:Echo"}));
  // The graph must not keep pointing at the battle once the runs are over.
  EXPECT_EQ(graph.battle, nullptr);
}

// A condition that runs out stays alive for the battle: what its graph laid (a rerun chain's
// boost, another condition) still names it, and the next preview and the trait pop-up read it.
TEST_F(ChainBattle, WhatAnExpiredConditionLaidStillNamesIt) {
  // Only Hex refers to the graph. Curse has no effect, so it lays nothing itself and merely has to
  // remember who laid it.
  auto hex = Make<Trait>({{"displayName", std::string("Hex")}, {"effect", Ref(Guid(3000))}}, "Hex");
  auto curse = Make<Trait>({{"displayName", std::string("Curse")}}, "Curse");
  rig.world.Add(Guid(3001), *curse);
  auto& recalc = graph.AddNode<ApplyRecalculatingEffect>();
  auto& boost = graph.AddNode<ApplyStatBoostEffect>();
  boost.operand = 2;
  // Longer than Hex's single turn, so the boost is still listed when its maker has gone. The same
  // holds for Curse below.
  boost.turns = 3;
  ASSERT_TRUE(recalc.GetOutputPort("next")->Connect(*boost.GetInputPort("caller")));
  auto& add = graph.AddNode<Traits::Nodes::AddConditionNode>();
  add.owner = Battles::CharacterDesignation::SELF;
  add.trait = Trait::AssetReference(Guid(3001));
  add.turns = 3;

  rig.Start();
  CharacterTurn& own = rig.battle.GetPlayerCharacterTurnData();
  own.conditions.push_back(std::make_unique<TraitCondition>(hex.get()));
  own.conditions.back()->activeTurnsRemaining = 1;
  // Taken while Hex is still in the list, to recognise the same object later. Comparing and
  // reading through it works only because an expired condition is retired, not destroyed.
  const TraitCondition* hexSlot = own.conditions.back().get();
  Play(nullptr);
  Play(nullptr);

  // ASSERT, because the next checks index the first entry.
  ASSERT_EQ(own.conditions.size(), 1u) << "Hex ran out, Curse stays";
  EXPECT_EQ(rig.battle.RetiredConditionCount(), 1u);
  ASSERT_NE(own.conditions[0]->conditionSource, nullptr);
  EXPECT_EQ(own.conditions[0]->conditionSource->EffectSourceName(), "Hex");
  // Looks for the very object, not for an equal name. Entries may be null, so each is tested
  // before its source is asked for.
  const auto laid = std::find_if(own.lastingEffects.begin(), own.lastingEffects.end(),
                                 [&](const auto& e) { return e && e->Source() == hexSlot; });
  ASSERT_NE(laid, own.lastingEffects.end()) << "the boost the chain laid in turn 1";
  EXPECT_EQ((*laid)->Source()->EffectSourceName(), "Hex");
}
