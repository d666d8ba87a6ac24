// Trait nodes: conditions added and removed, natures disabled, and the questions asked of both,
// alone and in a battle's phases.
#include <gtest/gtest.h>

#include "battles/effects/trait_nodes.h"
#include "battles/lasting_test_support.h"
#include "narrative/nodes/constrained_node_graph.h"

using namespace EffectTest;
using namespace Vardune::Traits::Nodes;
using Vardune::Battles::CharacterDesignation;
using Vardune::Traits::TraitQueries;

namespace {
// Carries nothing but a name, so that a test can tell which of two sources a record ended up with.
struct NamedSource : RuneCards::IEffectSource {
  std::string name;
  explicit NamedSource(std::string n) : name(std::move(n)) {}
  std::string EffectSourceName() const override { return name; }
};

// Traits for the battle tests: each counts the phases in which its graph ran.
struct TraitBattle : ::testing::Test {
  BattleRig rig;
  // Held through pointers because the world is given references to the objects: their addresses
  // must not move when these vectors grow.
  std::vector<std::unique_ptr<Trait>> traits;
  std::vector<std::unique_ptr<GraphEffect>> graphs;
  // Runs in real turns only: a run counts once its phase completes in a turn, while the runs
  // of the next-turn preview are dropped when the turn ends.
  std::map<std::string, std::vector<std::pair<int, TurnPhase>>> runs;
  std::vector<std::tuple<std::string, int, TurnPhase>> pending;
  std::vector<Engine::Subscription> subs;
  int turn = 0;

  void SetUp() override {
    subs.push_back(rig.battle.BattleTurnPhaseComplete.Subscribe([this](TurnPhase phase, CharacterTurn&, CharacterTurn&) {
      for (auto it = pending.begin(); it != pending.end();) {
        if (std::get<2>(*it) == phase) {
          runs[std::get<0>(*it)].push_back({std::get<1>(*it), phase});
          it = pending.erase(it);
        } else {
          ++it;
        }
      }
    }));
    subs.push_back(rig.battle.BattleTurnCompleted.Subscribe([this](Battle&) { pending.clear(); }));
  }

  Trait& MakeTrait(const std::string& name, int guid) {
    // A trait's graph is registered 1000 above the trait itself, 50 giving 1050. Tests that need
    // another graph for a trait rely on this offset.
    const std::string effectGuid = Guid(guid + 1000);
    traits.push_back(Make<Trait>({{"displayName", name}, {"effect", Ref(effectGuid)}}, name));
    rig.world.Add(Guid(guid), *traits.back());
    auto counter = std::make_unique<TestEffect>();
    // One root for each phase value from 0 to 8, so a run is noted in whichever phase it happens.
    // The name and phase are copied into the handler, while the turn is read when it runs.
    for (int p = 0; p <= 8; ++p)
      counter->roots[static_cast<TurnPhase>(p)].push_back(
          [this, name, p](Battle&) { pending.emplace_back(name, turn, static_cast<TurnPhase>(p)); });
    // The world gets a reference before ownership moves to the rig; the move leaves the object at
    // the same address.
    rig.world.Add(effectGuid, *counter);
    rig.effects.push_back(std::move(counter));
    return *traits.back();
  }
  // A card whose graph holds one node of type T, set up by the caller.
  template <class T>
  std::pair<RuneCard*, T*> CardWith(const std::string& name, int speed) {
    // The node is returned for the caller to set up, and the graph keeps owning it. The id counts
    // the graphs made so far, 2000 for the first and 2001 for the second, so it must be taken
    // before the graph is pushed.
    auto graph = std::make_unique<GraphEffect>();
    T& node = graph->AddNode<T>();
    const std::string guid = Guid(2000 + static_cast<int>(graphs.size()));
    rig.world.Add(guid, static_cast<RuneCards::RuneCardEffect&>(*graph));
    graphs.push_back(std::move(graph));
    rig.cards.push_back(Make<RuneCard>({{"_displayName", name}, {"_speed", speed}, {"_effect", Ref(guid)}}, name));
    return {rig.cards.back().get(), &node};
  }
  // Turns in which the trait's graph ran in the given phase.
  std::vector<int> TurnsIn(const std::string& name, TurnPhase phase) {
    std::vector<int> out;
    // A trait that never ran has no entry; the lookup then makes an empty one and the result is
    // empty.
    for (auto [t, p] : runs[name])
      if (p == phase && t > 0) out.push_back(t);
    return out;
  }
  void Play(RuneCard* card) {
    if (turn == 0) pending.clear();  // the preview made at set-up
    ++turn;
    if (card) rig.Play(*card);
    else rig.Play();
  }
};
}  // namespace

TEST(TraitRules, AddingAConditionRespectsNaturesAndLongerDurations) {
  Trait burning, stone;
  NamedSource oldSource("old"), newSource("new");
  CharacterTurn turn;
  turn.natures.push_back(std::make_unique<Vardune::TraitNature>(&stone));
  turn.natures[0]->disabledTurnsRemaining = 3;
  AddConditionNode::AddToCharacter(turn, stone, 5, &newSource);
  EXPECT_TRUE(turn.conditions.empty()) << "a nature, even a disabled one, blocks its condition";

  AddConditionNode::AddToCharacter(turn, burning, 3, &oldSource);
  // Against 3 turns already running: 2 changes nothing, 3 keeps the count but takes the new
  // source, and 4 replaces both.
  struct Case {
    int turns;
    int expected;
    const char* source;
  } cases[] = {{2, 3, "old"}, {3, 3, "new"}, {4, 4, "new"}};
  for (const Case& c : cases) {
    // Put back to the same state each time, because the case before may have changed count and
    // source.
    turn.conditions[0]->activeTurnsRemaining = 3;
    turn.conditions[0]->conditionSource = &oldSource;
    AddConditionNode::AddToCharacter(turn, burning, c.turns, &newSource);
    ASSERT_EQ(turn.conditions.size(), 1u);
    EXPECT_EQ(turn.conditions[0]->activeTurnsRemaining, c.expected) << c.turns;
    EXPECT_EQ(turn.conditions[0]->conditionSource->EffectSourceName(), c.source) << c.turns;
  }
}

TEST(TraitRules, DisablingNaturesTakesTheLongerCount) {
  Trait a, b, c;
  NamedSource oldSource("old"), newSource("new");
  CharacterTurn turn;
  // Counts below, equal to and above the 2 turns that are asked for next: 0 is raised to 2, 2
  // keeps its count and 5 is left alone.
  for (auto [trait, count] : std::vector<std::pair<Trait*, int>>{{&a, 0}, {&b, 2}, {&c, 5}}) {
    turn.natures.push_back(std::make_unique<Vardune::TraitNature>(trait));
    turn.natures.back()->disabledTurnsRemaining = count;
    turn.natures.back()->disabledTurnsSource = &oldSource;
  }
  DisableAllNaturesNode::ProcessCharacter(turn, 2, &newSource);
  EXPECT_EQ(turn.natures[0]->disabledTurnsRemaining, 2);
  EXPECT_EQ(turn.natures[1]->disabledTurnsSource, &newSource) << "an equal count takes the new source here";
  EXPECT_EQ(turn.natures[2]->disabledTurnsRemaining, 5);
  EXPECT_EQ(turn.natures[2]->disabledTurnsSource, &oldSource);

  // The call above gave this nature the new source; without putting the old one back, the next
  // check could not tell which source was kept.
  turn.natures[1]->disabledTurnsSource = &oldSource;
  DisableNatureNode::DisableOnCharacter(turn, b, 2, &newSource);
  EXPECT_EQ(turn.natures[1]->disabledTurnsSource, &oldSource) << "but keeps the old one for a single nature";

  // A draw that lands on the long-disabled nature does nothing, with no second draw.
  for (uint64_t seed = 1; seed < 40; ++seed) {
    Engine::Random random(seed);
    Engine::Random copy(seed);
    const int drawn = copy.Range(0, 3);
    // An earlier seed may have left 4 here, which would spoil the check for a draw that misses
    // this nature.
    turn.natures[0]->disabledTurnsRemaining = 0;
    DisableRandomNatureNode::DisableOnCharacter(turn, 4, &newSource, random);
    EXPECT_EQ(turn.natures[0]->disabledTurnsRemaining, drawn == 0 ? 4 : 0) << seed;
    EXPECT_EQ(random.NextUInt(), copy.NextUInt()) << "exactly one draw";
    if (drawn == 2) {
      EXPECT_EQ(turn.natures[2]->disabledTurnsRemaining, 5);
    }
  }
}

TEST(TraitRules, QuestionsAndRemovals) {
  Trait stone, burning;
  CharacterTurn turn;
  turn.natures.push_back(std::make_unique<Vardune::TraitNature>(&stone));
  turn.natures[0]->disabledTurnsRemaining = 1;
  EXPECT_FALSE(TraitQueries::GetPortValue("asNature", turn, stone)) << "a disabled nature does not count";
  EXPECT_FALSE(TraitQueries::GetPortValue("asEither", turn, stone));
  turn.natures[0]->disabledTurnsRemaining = 0;
  EXPECT_TRUE(TraitQueries::GetPortValue("asEither", turn, stone));
  // The plain value asks about conditions only, so an active nature does not satisfy it.
  EXPECT_FALSE(TraitQueries::GetPortValue("value", turn, stone));

  // Removal needs a real battle, which takes over the removed condition and counts it as retired.
  BattleRig rig;
  rig.Start();
  CharacterTurn& own = rig.battle.GetPlayerCharacterTurnData();
  // Pushed by hand, as AddToCharacter would merge a second condition of one trait into the first.
  for (int i = 0; i < 2; ++i) {
    own.conditions.push_back(std::make_unique<Vardune::TraitCondition>(&burning));
    own.conditions.back()->activeTurnsRemaining = i + 1;
  }
  Vardune::TraitCondition* first = own.conditions[0].get();
  RemoveConditionNode::RemoveFromCharacter(rig.battle, own, burning);
  ASSERT_EQ(own.conditions.size(), 1u);
  EXPECT_EQ(own.conditions[0].get(), first) << "the one added last goes";
  EXPECT_EQ(rig.battle.RetiredConditionCount(), 1u);
}

TEST_F(TraitBattle, ConditionAddedByACardRunsForTheRestOfThatTurn) {
  Trait& burning = MakeTrait("Burning", 50);
  auto [card, add] = CardWith<AddConditionNode>("Ignite", 5);
  add->trait = Trait::AssetReference(Guid(50));
  rig.Start();
  Play(card);
  // The extra turn shows that the condition has run out: had it stayed, turn 2 would appear in the
  // lists below.
  Play(nullptr);
  // Added in PRE_INIT on the opponent (the slower side): it takes part from PRE_INIT on.
  EXPECT_EQ(TurnsIn("Burning", TurnPhase::PRE_INIT), std::vector<int>{1});
  EXPECT_EQ(TurnsIn("Burning", TurnPhase::POST_TURN), std::vector<int>{1});
  EXPECT_TRUE(rig.battle.GetAICharacterTurnData().conditions.empty());
  (void)burning;
}

TEST_F(TraitBattle, DisabledNatureSitsOutItsTurns) {
  MakeTrait("Stone Skin", 60);
  rig.opponent = Make<Character>({{"_name", std::string("Bandit")}, {"_maxHealth", 400}, {"_natures", std::vector<Ref>{Ref(Guid(60))}}});
  rig.world.Add(Guid(800), *rig.opponent);
  auto [card, disable] = CardWith<DisableNatureNode>("Shatter", 5);
  disable->trait = Trait::AssetReference(Guid(60));
  // The turn in which the card is played counts as the first of the two: played in turn 2, it
  // silences turns 2 and 3, and the nature acts again in turn 4.
  disable->turns = 2;
  rig.Start();
  Play(nullptr);
  Play(card);
  Play(nullptr);
  Play(nullptr);
  EXPECT_EQ(TurnsIn("Stone Skin", TurnPhase::INIT_BASE), (std::vector<int>{1, 4}));
  EXPECT_EQ(rig.battle.GetAICharacterTurnData().natures[0]->disabledTurnsSource, nullptr);
}

TEST_F(TraitBattle, AConditionRemovingItselfIsKeptAliveAndTheBattleGoesOn) {
  Trait& burning = MakeTrait("Burning", 50);
  // Burning's graph removes Burning from its own side after the damage.
  auto cure = std::make_unique<GraphEffect>();
  auto& remove = cure->AddNode<RemoveConditionNode>();
  remove.traitToRemove = Trait::AssetReference(Guid(50));
  // 1050 is the graph id MakeTrait gave to trait 50, so this graph takes the place of the counting
  // one.
  rig.world.Add(Guid(1050), static_cast<RuneCards::RuneCardEffect&>(*cure));
  graphs.push_back(std::move(cure));
  auto [card, add] = CardWith<AddConditionNode>("Ignite", 5);
  add->trait = Trait::AssetReference(Guid(50));
  // Three turns, so that its absence after the first one must come from the removal and not from
  // running out.
  add->turns = 3;
  rig.Start();
  Play(card);
  EXPECT_TRUE(rig.battle.GetAICharacterTurnData().conditions.empty());
  // The battle holds on to the condition as retired because the condition's own graph is still
  // running when it is removed; destroying it at that point would pull it from under that run.
  EXPECT_EQ(rig.battle.RetiredConditionCount(), 1u);
  Play(nullptr);
  (void)burning;
}

TEST_F(TraitBattle, ConsumableConditionActsInTheWholeNextTurn) {
  MakeTrait("Blessed", 70);
  Vardune::Consumables::Consumable potion;
  auto& add = potion.AddNode<AddConditionBuff>();
  // Without this the condition goes to the other side, as the curse in the next test does.
  add.owner = CharacterDesignation::SELF;
  add.trait = Trait::AssetReference(Guid(70));
  rig.Start();
  rig.battle.UseConsumable(potion);
  ASSERT_EQ(rig.battle.GetPlayerCharacterTurnData().conditions.size(), 1u);
  EXPECT_EQ(rig.battle.GetPlayerCharacterTurnData().conditions[0]->conditionSource, &potion);
  Play(nullptr);
  Play(nullptr);
  // A consumable used between turns acts from the first phase of the coming turn to its last and
  // is gone in the turn after.
  EXPECT_EQ(TurnsIn("Blessed", TurnPhase::PRE_INIT), std::vector<int>{1});
  EXPECT_EQ(TurnsIn("Blessed", TurnPhase::POST_TURN), std::vector<int>{1});
}

// The next-turn preview runs trait graphs on the real records; their trait nodes must not
// strip a condition there before it has acted.
TEST_F(TraitBattle, PreviewLeavesTheConditionListsAlone) {
  MakeTrait("Hex", 80);
  // The opponent's own nature is the purge, so it runs in the previews as well as in the real
  // turn.
  rig.opponent = Make<Character>({{"_name", std::string("Bandit")}, {"_maxHealth", 400}, {"_natures", std::vector<Ref>{Ref(Guid(81))}}});
  rig.world.Add(Guid(800), *rig.opponent);
  auto purge = std::make_unique<GraphEffect>();
  purge->AddNode<RemoveAllConditionsNode>();
  rig.world.Add(Guid(1081), static_cast<RuneCards::RuneCardEffect&>(*purge));
  graphs.push_back(std::move(purge));
  traits.push_back(Make<Trait>({{"displayName", std::string("Purge")}, {"effect", Ref(Guid(1081))}}, "Purge"));
  rig.world.Add(Guid(81), *traits.back());

  Vardune::Consumables::Consumable curse;
  auto& add = curse.AddNode<AddConditionBuff>();
  add.trait = Trait::AssetReference(Guid(80));
  // Two turns, so the empty list after one turn is the purge's doing.
  add.turns = 2;
  rig.Start();
  // Using a consumable makes the preview run again, and the purge with it, before the first turn.
  rig.battle.UseConsumable(curse);
  EXPECT_EQ(rig.battle.GetAICharacterTurnData().conditions.size(), 1u) << "the preview stripped the condition";
  Play(nullptr);
  EXPECT_EQ(TurnsIn("Hex", TurnPhase::PRE_INIT), std::vector<int>{1});
  EXPECT_TRUE(rig.battle.GetAICharacterTurnData().conditions.empty()) << "the real turn's purge removed it";
}
