// Effect graphs loaded as content and played in seeded battles: roots run in their phase, the
// value nodes read the records of the side being evaluated, the escape node ends the battle
// for the player only, and the next-turn preview of an ally graph changes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "battles/effects/effect_graph_types.h"
#include "battles/effects/effect_node.h"
#include "battles/effects/lasting_stat_effects.h"
#include "tests/battles/battle_test_support.h"
#include "narrative/nodes/node_types.h"
#include "world/content/content_types.h"

namespace {

using namespace BattleTest;
using Vardune::Battles::BattleResult;
using Vardune::Battles::CharacterDesignation;
using Vardune::Battles::CurrentEvaluationTarget;
namespace ActionNodes = Vardune::RuneCards::ActionNodes;

const char* GAUGE = "c4000000000000000000000000000001";
const char* QUICK_GAUGE = "c4000000000000000000000000000002";
const char* FLEE = "c4000000000000000000000000000003";
const char* SQUIRE_ALLY_EFFECT = "c8000000000000000000000000000003";

// What the probes saw, in the order they ran; each entry is given its phase once it completes.
struct ProbeLog {
  struct Entry {
    std::string label;
    bool player;
    float value;
    std::optional<TurnPhase> phase;
    bool operator==(const Entry&) const = default;
    friend void PrintTo(const Entry& e, std::ostream* os) {
      *os << e.label << (e.player ? " (player) " : " (opponent) ") << e.value << " in phase "
          << (e.phase ? static_cast<int>(*e.phase) : -1);
    }
  };
  std::vector<Entry> entries;
};

// Reports its input to the battle's probe log.
class ProbeNode : public Engine::DataAssetOf<ProbeNode, ActionNodes::RuneCardEffectChainableActionNode> {
 public:
  std::string label;
  TurnPhase phaseWhenRoot = TurnPhase::PRE_INIT;
  float value = 0;

  void Describe(Engine::Data::FieldVisitor& v) override {
    ChainableActionNode::Describe(v);
    v.Field("label", label);
    v.Field("phaseWhenRoot", phaseWhenRoot);
    Vardune::Utilties::Nodes::DeclarePort<Vardune::Utilties::Nodes::SingleInputAttribute>(v, "value", value);
  }
  std::string GetDefaultNodeName() const override { return "Probe"; }
  TurnPhase GetPreferredTurnPhase() override { return phaseWhenRoot; }

 protected:
  void PerformAction() override {
    Battle* battle = ActionNodes::WalkBattleOf(*this);
    ProbeLog* log = battle && battle->Container() ? battle->Container()->TryResolve<ProbeLog>() : nullptr;
    if (log)
      log->entries.push_back({label, battle->CurrentEvaluator() == CurrentEvaluationTarget::USER,
                              GetInputValueOrDefault("value", value), std::nullopt});
  }
};

// An effect action node as the lasting-effect nodes are made: a health change for the owner.
class HealthNode : public Engine::DataAssetOf<HealthNode, ActionNodes::RuneCardEffectChainableActionNode> {
 public:
  CharacterDesignation owner = CharacterDesignation::SELF;
  int32_t healthBoost = 0;

  void Describe(Engine::Data::FieldVisitor& v) override {
    ChainableActionNode::Describe(v);
    v.Field("owner", owner);
    Vardune::Utilties::Nodes::DeclarePort<Vardune::Utilties::Nodes::SingleInputAttribute>(v, "healthBoost", healthBoost);
  }
  std::string GetDefaultNodeName() const override { return "Health"; }
  TurnPhase GetPreferredTurnPhase() override { return TurnPhase::PRE_INIT; }

 protected:
  void PerformAction() override {
    auto effect = ActionNodes::NewLastingEffect<Vardune::RuneCards::EffectNodes::HealthEffect>(*this);
    if (!effect) return;
    effect->healthBoost = GetInputValueOrDefault("healthBoost", healthBoost);
    ActionNodes::AddLastingEffect(*this, effect, owner);
  }
};

// The graph fixtures, as the content database loads them.
struct GraphContent {
  Engine::Data::TypeRegistry types;
  std::unique_ptr<Engine::ContentDatabase> db;
  GraphContent() {
    Vardune::RegisterContentTypes(types);
    Vardune::Utilties::Nodes::RegisterNodeTypes(types);
    Vardune::RuneCards::RegisterEffectGraphTypes(types);
    types.Register<ProbeNode>("ProbeNode");
    types.Register<HealthNode>("HealthNode");
    db = std::make_unique<Engine::ContentDatabase>(types);
    db->LoadDirectory(std::string(VARDUNE_FIXTURES) + "/battles_graphs");
  }
};

struct GraphBattle : ::testing::Test {
  GraphContent content;
  BattleRig rig{23};
  ProbeLog probes;
  // The records as each phase left them, for the values the probes should have read.
  std::map<TurnPhase, std::pair<int, int>> defenses, healths;
  std::vector<Engine::Subscription> subs;

  void SetUp() override {
    ASSERT_TRUE(content.db->ProblemTexts().empty()) << content.db->ProblemTexts()[0];
    ASSERT_TRUE(rig.world.Problems().empty());
    for (Engine::DataAsset* asset : content.db->Assets()) {
      rig.world.Add(asset->SourceReference().AssetGUID(), *asset);
      if (auto* graph = dynamic_cast<Engine::Graph::NodeGraph*>(asset)) graph->InitNodes();
    }
    rig.container.Bind<ProbeLog>().FromInstance(std::shared_ptr<ProbeLog>(&probes, [](ProbeLog*) {}));
  }
  void Watch() {
    subs.push_back(rig.battle->BattleTurnPhaseComplete.Subscribe([this](TurnPhase phase, CharacterTurn& p, CharacterTurn& o) {
      for (auto& e : probes.entries)
        if (!e.phase) e.phase = phase;
      defenses[phase] = {p.runeOutput.defense.physical, o.runeOutput.defense.physical};
      healths[phase] = {p.currentHealth, o.currentHealth};
    }));
  }
  void PlayTurn(const char* mine, const char* theirs) {
    rig.ai.cards.push_back(rig.Card(theirs));
    rig.battle->StartTurn(rig.Card(mine));
  }
};

float HalfAgainUp(int defense) { return static_cast<float>(std::ceil(defense * 1.5f)); }

TEST_F(GraphBattle, RootsRunInTheirPhaseAndReadTheEvaluatedSide) {
  struct Case {
    const char* opponentCard;
    bool playerFirst;
  };
  // Equal speeds: the player strikes first. Faster by one: the opponent does.
  for (const Case& c : {Case{GAUGE, true}, Case{QUICK_GAUGE, false}}) {
    SCOPED_TRACE(c.opponentCard);
    probes.entries.clear();
    rig.Start();
    Watch();
    PlayTurn(GAUGE, c.opponentCard);
    ASSERT_EQ(rig.battle->CurrentResult(), BattleResult::IN_PROGRESS);

    using E = ProbeLog::Entry;
    const auto [heroDefense, banditDefense] = defenses.at(TurnPhase::STAT_CALC);
    const auto [heroHealth, banditHealth] = healths.at(TurnPhase::POST_DAMAGE_CALC);
    const bool p = c.playerFirst;
    // Each side's chain runs whole, the faster side's first; a node whose caller is connected
    // runs only through its chain, never at its own phase.
    const std::vector<E> firstPhase = {
        {"first", p, 1.0f, TurnPhase::PRE_INIT}, {"player", p, p ? 1.0f : 0.0f, TurnPhase::PRE_INIT},
        {"first", !p, 0.0f, TurnPhase::PRE_INIT}, {"player", !p, p ? 0.0f : 1.0f, TurnPhase::PRE_INIT}};
    const E playerAttack{"attack", true, HalfAgainUp(banditDefense), TurnPhase::STAT_CALC};
    const E opponentAttack{"attack", false, HalfAgainUp(heroDefense), TurnPhase::STAT_CALC};
    const E playerLate{"late", true, static_cast<float>(heroHealth), TurnPhase::POST_DAMAGE_CALC};
    const E opponentLate{"late", false, static_cast<float>(banditHealth), TurnPhase::POST_DAMAGE_CALC};
    std::vector<E> expected = firstPhase;
    for (const E& e : p ? std::vector<E>{playerAttack, opponentAttack, playerLate, opponentLate}
                        : std::vector<E>{opponentAttack, playerAttack, opponentLate, playerLate})
      expected.push_back(e);
    EXPECT_EQ(probes.entries, expected);
    EXPECT_GT(banditDefense + heroDefense, 0) << "the stat read should not be trivially 0";
    EXPECT_LT(heroHealth + banditHealth, 100) << "the late read should see the strikes";
    subs.clear();
  }
}

TEST_F(GraphBattle, OnlyThePlayersEscapeEndsTheBattle) {
  rig.Start();
  PlayTurn(STRIKE, FLEE);
  EXPECT_EQ(rig.battle->CurrentResult(), BattleResult::IN_PROGRESS);
  EXPECT_TRUE(rig.battle->GetAICharacterTurnData().didEscape);
  const int banditHealth = rig.Bandit().CurrentHealth();
  PlayTurn(FLEE, STRIKE);
  EXPECT_EQ(rig.battle->CurrentResult(), BattleResult::PLAYER_ESCAPE);
  EXPECT_EQ(rig.Bandit().CurrentHealth(), banditHealth) << "an escape takes no strike";
}

// The squire's ally graph bleeds the player's side of a tenth of its pool each turn.
TEST_F(GraphBattle, ThePreviewOfAnAllyGraphChangesNothing) {
  auto* squire = rig.world.Get<Character>(SQUIRE);
  ASSERT_NE(squire, nullptr);
  SetEffect(*squire, "_effectAsAlly", SQUIRE_ALLY_EFFECT);
  rig.loadout.ally = Character::AssetReference(SQUIRE);
  std::vector<std::string> lines;
  Battle& battle = rig.Start();  // previews the first turn
  battle.debugPlayerEffectOutputCallback = [&](const std::string& line) { lines.push_back(line); };

  CharacterTurn& record = battle.GetPlayerCharacterTurnData();
  const int32_t bleed = static_cast<int32_t>(std::nearbyint(record.maxHealth * -0.1f));
  ASSERT_LT(bleed, 0);
  auto snapshot = [&] {
    return std::make_tuple(rig.Hero().CurrentHealth(), squire->CurrentHealth(), record.currentHealth,
                           record.lastingEffects.size(), record.allyEffects.size(),
                           battle.GetAICharacterTurnData().currentHealth, battle.CurrentResult(),
                           battle.Report().turnCount);
  };
  const auto before = snapshot();
  battle.PreviewNextTurn();
  battle.PreviewNextTurn();
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(rig.Hero().CurrentHealth(), rig.Hero().MaxHealth());
  EXPECT_TRUE(lines.empty()) << lines[0];

  // The preview made the ally's effect once, for this preview only, and lists it by its source.
  ASSERT_EQ(record.allyEffects.size(), 1u);
  EXPECT_EQ(record.allyEffects[0]->TurnsRemaining(), -1);
  EXPECT_EQ(record.allyEffects[0]->Source(), squire);
  const auto& health = battle.PlayerBuffDetailTracker().GetHealthStatBuffDetails();
  ASSERT_EQ(health.contributions.size(), 1u);
  EXPECT_EQ(health.contributions[0], bleed);
  EXPECT_EQ(health.contributors[0], squire->EffectSourceName());

  // A real turn applies it, naming the ally.
  PlayTurn(STRIKE, STRIKE);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], squire->EffectSourceName() + " added " + std::to_string(bleed) + " health");
}

}  // namespace
