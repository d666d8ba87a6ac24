// The opponent's behaviour graph: its card choice, counters and taunts, and its special meter.
#include <gtest/gtest.h>

#include "battles/ai/ai_interpreter.h"
#include "battles/ai/brain.h"
#include "battles/ai/brain_nodes.h"
#include "battles/lasting_test_support.h"
#include "engine/assets/content_database.h"
#include "engine/data/type_registry.h"
#include "narrative/nodes/node_types.h"
#include "world/content/content_types.h"

using namespace EffectTest;
using namespace Vardune::Battles::AI;
using Vardune::Spinners::SpinnerRegion;

namespace {
// These have to match the assets in the battles_effects fixtures, because the tests look up graphs
// and cards by them.
const char* BANDIT_BRAIN = "e7000000000000000000000000000001";
const char* MUTE_BRAIN = "e7000000000000000000000000000002";
const char* SLASH = "e4000000000000000000000000000001";
const char* STAB = "e4000000000000000000000000000002";
const char* SHOVE = "e4000000000000000000000000000009";  // the default card
const char* FURY = "e4000000000000000000000000000010";   // the special ability

// Loads the fixture content. All three registrations come before LoadDirectory, so the types of
// cards, graphs and nodes are known when the assets are read.
struct Brains {
  Engine::Data::TypeRegistry types;
  std::unique_ptr<Engine::ContentDatabase> db;
  Brains() {
    Vardune::RegisterContentTypes(types);
    Vardune::Utilties::Nodes::RegisterNodeTypes(types);
    Nodes::RegisterBrainTypes(types);
    db = std::make_unique<Engine::ContentDatabase>(types);
    db->LoadDirectory(std::string(VARDUNE_FIXTURES) + "/battles_effects");
  }
  // Hands out the database's own graph, not a new one per call. Calling it again after a battle
  // leaves the counters alone, which the counter test relies on when it reads 3 through a second
  // call.
  Brain* Get(const char* guid) {
    Brain* brain = db->Find<Brain>(Engine::AssetReference(guid));
    if (brain) brain->InitNodes();
    return brain;
  }
};

// A battle against a bandit that plays by a behaviour graph.
struct BrainBattle : ::testing::Test {
  // The order of these members matters: ai is built from the rig, and subs comes last so that the
  // subscriptions are destroyed before the list, interpreter and battle they refer to.
  Brains brains;
  BattleRig rig;
  AIInterpreter ai{rig.world, rig.spinnerSettings};
  std::map<std::string, RuneCard*> cards;
  std::vector<std::string> played;
  std::vector<Engine::Subscription> subs;

  void SetUp() override {
    // The message is built only when the assertion fails, so the first element is not read from an
    // empty list.
    ASSERT_TRUE(brains.db->ProblemTexts().empty()) << brains.db->ProblemTexts()[0];
    for (const char* guid : {SLASH, STAB, SHOVE, FURY}) {
      cards[guid] = brains.db->Find<RuneCard>(Engine::AssetReference(guid));
      ASSERT_NE(cards[guid], nullptr);
      rig.world.Add(guid, *cards[guid]);
    }
    rig.opponentAI = &ai;
    // Each initiated turn adds one entry, "none" when the opponent has no card, so an index into
    // played is a turn number counted from 0.
    subs.push_back(rig.battle.BattleTurnInitiated.Subscribe(
        [this](CharacterTurn&, RuneCard*, CharacterTurn&, RuneCard* theirs) {
          played.push_back(theirs ? theirs->DisplayName() : "none");
        }));
  }
  // Call this before rig.Start. A null brain or special leaves that field out of the character,
  // which is how the tests get an opponent without a graph or without an ability.
  void Opponent(const char* brain, const char* special = nullptr) {
    VarduneTest::FieldValues values{{"_name", std::string("Bandit")}, {"_maxHealth", 400}};
    if (brain) {
      rig.world.Add(brain, *brains.Get(brain));
      values["_brain"] = Ref(brain);
    }
    if (special) values["_specialAbility"] = Ref(special);
    rig.opponent = Make<Character>(values);
    rig.world.Add(Guid(800), *rig.opponent);
  }
  void Turns(int n) {
    for (int i = 0; i < n; ++i) rig.Play();
  }
};
}  // namespace

TEST_F(BrainBattle, CountersChooseTheCardAndTauntsReachTheScreen) {
  Opponent(BANDIT_BRAIN);
  std::vector<std::string> taunts;
  // Subscribed before Start, because starting the battle already queues the first taunt. Each of
  // the three turns adds one more, which makes four.
  subs.push_back(ai.TauntQueued.Subscribe([&](const std::string& t) { taunts.push_back(t); }));
  rig.Start();
  EXPECT_EQ(ai.QueuedTaunt(), "Your purse or your life!");
  Turns(3);
  // Counter 0 picks the first card, 1 the second, 2 is clamped to the last.
  EXPECT_EQ(played, (std::vector<std::string>{"Slash", "Stab", "Stab"}));
  Brain* brain = brains.Get(BANDIT_BRAIN);
  // The counter goes up when a turn completes, after its card was chosen. The three choices
  // therefore saw 0, 1 and 2, and the last completion leaves 3.
  EXPECT_EQ(brain->GetCounterValue("turns"), 3);
  EXPECT_EQ(brain->GetCounterValue("never set"), 0);
  EXPECT_EQ(taunts, (std::vector<std::string>{"Your purse or your life!", "Again!", "Again!", "Again!"}));
  EXPECT_EQ(brain->Interpreter(), nullptr) << "the caches hold only while a trigger runs";
  EXPECT_EQ(brain->BattleStatSource(), nullptr);

  // Unnamed nodes take their type's name; named ones keep theirs.
  std::vector<std::string> names;
  for (const auto& node : brain->Nodes()) names.push_back(node->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Battle Started", "Taunt", "Resolve Card", "Get Counter",
                                             "Play Card at Index", "Turn Complete", "Set Counter", "Jeer"}));

  // A new battle empties the counters.
  BattleRig again;
  again.world.Add(BANDIT_BRAIN, *brain);
  for (auto& [guid, card] : cards) again.world.Add(guid, *card);
  again.opponent = Make<Character>({{"_name", std::string("Bandit")}, {"_maxHealth", 400}, {"_brain", Ref(BANDIT_BRAIN)}});
  again.world.Add(Guid(800), *again.opponent);
  AIInterpreter second{again.world, again.spinnerSettings};
  again.opponentAI = &second;
  again.Start();
  // The same Brain object still held 3 from the first battle, so a 0 here comes from the reset at
  // the start and not from a fresh graph.
  EXPECT_EQ(brain->GetCounterValue("turns"), 0);
}

TEST_F(BrainBattle, SpecialAbilityIsPlayedOnceTheMeterIsFull) {
  Opponent(BANDIT_BRAIN, FURY);
  rig.spinnerSettings.criticalSpecialRegionAward = 40;
  // Differs from the critical award so that points given for the wrong region would show up as
  // tens.
  rig.spinnerSettings.normalSpecialRegionAward = 10;
  rig.animator.result.specialResult = SpinnerRegion::CRITICAL;
  int changes = 0;
  subs.push_back(ai.SpecialModePointsChanged.Subscribe([&] { ++changes; }));
  rig.Start();
  std::vector<int> points;
  for (int i = 0; i < 4; ++i) {
    rig.Play();
    points.push_back(ai.SpecialModePoints());
  }
  // Each critical result adds 40: 40, 80, then 120 held at 100. The full meter makes the fourth
  // turn play Fury and is emptied, and that turn's own award brings it back to 40.
  EXPECT_EQ(points, (std::vector<int>{40, 80, 100, 40}));
  EXPECT_EQ(played[3], "Fury") << "the fourth turn plays the special ability";
  EXPECT_EQ(changes, 5) << "40, 80, 100, emptied, 40";
}

// Uses the same award and result as the test above, without the ability. With one, three turns
// would have filled the meter to 100; here not even the change event may fire.
TEST_F(BrainBattle, WithoutASpecialAbilityThePointsNeverMove) {
  Opponent(BANDIT_BRAIN);
  rig.spinnerSettings.criticalSpecialRegionAward = 40;
  rig.animator.result.specialResult = SpinnerRegion::CRITICAL;
  int changes = 0;
  subs.push_back(ai.SpecialModePointsChanged.Subscribe([&] { ++changes; }));
  rig.Start();
  Turns(3);
  EXPECT_EQ(ai.SpecialModePoints(), 0);
  EXPECT_EQ(changes, 0);
}

TEST_F(BrainBattle, NoGraphOrNoPickPlaysNoCardWithoutStoppingTheBattle) {
  for (const char* brain : {static_cast<const char*>(nullptr), MUTE_BRAIN}) {
    played.clear();
    // The battle of the previous pass has to end before the opponent is swapped. The first pass
    // makes this call with no battle begun.
    rig.battle.ExitBattle();
    Opponent(brain);
    rig.Start();
    Turns(2);
    EXPECT_EQ(played, (std::vector<std::string>{"none", "none"})) << (brain ? "mute brain" : "no brain");
    // Two entries in the player's damage history show that both turns ran through to the end, even
    // though the opponent played nothing.
    EXPECT_EQ(rig.battle.GetPlayerCharacterTurnData().damageTakenHistory.size(), 2u);
  }
}

// Builds the graph in code, with two triggers that each lead to one card node. No content is
// loaded, so only the GUIDs of the picks are compared.
TEST(BrainGraph, LaterPicksWinAndIndexesAreClamped) {
  Brain brain;
  brain.SetDefaultCard(RuneCard::AssetReference(SHOVE));
  auto& first = brain.AddNode<Nodes::ResolveCardTrigger>();
  auto& pickFirst = brain.AddNode<Nodes::PlayCard>();
  pickFirst.card = RuneCard::AssetReference(SLASH);
  auto& second = brain.AddNode<Nodes::ResolveCardTrigger>();
  auto& atIndex = brain.AddNode<Nodes::PlayCardAtIndex>();
  first.GetOutputPort("trigger")->Connect(*pickFirst.GetInputPort("caller"));
  second.GetOutputPort("trigger")->Connect(*atIndex.GetInputPort("caller"));

  VarduneTest::FakeWorld world;
  Vardune::Spinners::Spinner::Settings settings;
  AIInterpreter ai(world, settings);
  // No cards at the index node: the earlier pick stands.
  EXPECT_EQ(brain.GetNextCard(ai).AssetGUID(), SLASH);
  atIndex.cards = {RuneCard::AssetReference(SLASH), RuneCard::AssetReference(STAB), RuneCard::AssetReference(FURY)};
  // With three cards, index 7 is clamped to 2 and -2 to 0. FURY and STAB can come only from the
  // second card node, so they prove that it overrides the SLASH picked by the first.
  for (auto [index, expected] : std::vector<std::pair<int, const char*>>{{7, FURY}, {-2, SLASH}, {1, STAB}}) {
    atIndex.index = index;
    EXPECT_EQ(brain.GetNextCard(ai).AssetGUID(), expected) << index;
  }
  // Nothing picked at all: the default card.
  brain.RemoveNode(atIndex);
  // Both triggers stay in the graph but now lead to no card node.
  brain.RemoveNode(pickFirst);
  EXPECT_EQ(brain.GetNextCard(ai).AssetGUID(), SHOVE);
  // Counters are kept outside a trigger only through the brain itself.
  EXPECT_EQ(brain.GetCounterValue("x"), 0);
  brain.SetCounterValue("x", 4);
  EXPECT_EQ(brain.GetCounterValue("x"), 4);
}
