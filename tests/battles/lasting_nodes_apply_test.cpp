// The effect action nodes that lay lasting effects: each, made by its content name and run as
// a root of a small effect graph, files one effect of its kind with the right side, count,
// source and settings.
#include <gtest/gtest.h>

#include <functional>

#include "battles/effects/lasting_spinner_nodes.h"
#include "battles/effects/lasting_stat_nodes.h"
#include "battles/effects/lasting_turn_nodes.h"
#include "battles/engine/battle_installer.h"
#include "battles/lasting_test_support.h"
#include "engine/data/type_registry.h"
#include "narrative/nodes/value_nodes.h"

using namespace EffectTest;
using namespace Vardune::RuneCards::LastingEffects;
using Vardune::Battles::CharacterDesignation;
using Vardune::Battles::Elements;
using Vardune::RuneCards::RuneCardEffect;
using Vardune::RuneCards::ActionNodes::AllyDisabledEffect;
using Vardune::RuneCards::ActionNodes::ApplyAllyDisabledEffect;
using Vardune::RuneCards::ActionNodes::ApplyBaseStatOverride;
using Vardune::RuneCards::ActionNodes::ApplyEquipmentOverride;
using Vardune::RuneCards::ActionNodes::BaseStatOverride;
using Vardune::RuneCards::ActionNodes::BoostRuneSpeedEffect;
using Vardune::RuneCards::ActionNodes::BoostRuneSpeedNode;
using Vardune::RuneCards::ActionNodes::EquipmentOverride;
using Vardune::RuneCards::EffectNodes::ApplyHealthEffect;
using Vardune::RuneCards::EffectNodes::ForceDrawnCardsEffect;
using Vardune::RuneCards::EffectNodes::ForceDrawnCardsNode;
using Vardune::RuneCards::EffectNodes::HealthEffect;
using Vardune::Spinners::SpinnerRegion;
using Vardune::Spinners::SpinnerRing;
using Vardune::Utilties::Nodes::FloatValueNode;
using Vardune::Utilties::Nodes::IntValueNode;

namespace {
// The checks in this table compare the source by address, with Source() against &card, and never
// read the name.
struct NamedSource : Vardune::RuneCards::IEffectSource {
  std::string name;
  explicit NamedSource(std::string n) : name(std::move(n)) {}
  std::string EffectSourceName() const override { return name; }
};

// An ASSERT returns only from this function, which is why it returns void. A refused connection is
// recorded as a failure, but the set-up that called it runs on.
void Link(Engine::Graph::Node& from, const char* out, Engine::Graph::Node& to, const char* in) {
  ASSERT_TRUE(from.GetOutputPort(out)->Connect(*to.GetInputPort(in))) << out << " -> " << in;
}

// One row of the table in EachNodeFilesItsEffect. The two std::function members hide the concrete
// node and effect types, so rows for different nodes fit in one vector.
struct Case {
  const char* type;
  const char* title;
  // Compared as a whole list after InitNodes, so the order of the ports counts as much as their
  // names.
  std::vector<std::string> ports;
  TurnPhase phase;  // the node's preferred phase once set up
  // Called once the node is in the graph and before InitNodes, so that value nodes added here are
  // initialised along with it.
  std::function<void(Engine::Graph::Node&, RuneCardEffect&)> setUp;
  bool onOpponent;
  // The count expected straight after filing. No turn is played in the table test, so nothing has
  // been taken off it yet.
  int turns;
  std::function<void(Vardune::RuneCards::LastingEffects::ILastingEffect&)> check;
};

// A row for node type N making effect E; setUp and check see the concrete types.
template <class N, class E>
Case Row(const char* type, const char* title, std::vector<std::string> ports, TurnPhase phase,
         std::function<void(N&, RuneCardEffect&)> setUp, bool onOpponent, int turns, std::function<void(E&)> check) {
  // The expectations pass through unchanged; only the two callbacks are wrapped, each restoring
  // the concrete type before calling the typed function.
  return {type,
          title,
          std::move(ports),
          phase,
          [setUp](Engine::Graph::Node& n, RuneCardEffect& g) {
            // A null setUp leaves the node at its defaults. The cast is to a reference, so a
            // content name registered for another class throws std::bad_cast here instead of
            // giving null.
            if (setUp) setUp(dynamic_cast<N&>(n), g);
          },
          onOpponent,
          turns,
          [check](Vardune::RuneCards::LastingEffects::ILastingEffect& e) {
            // A pointer cast, unlike the one in setUp, so that an effect of the wrong kind becomes
            // an ordinary test failure and the remaining rows still run.
            auto* typed = dynamic_cast<E*>(&e);
            if (!typed) {
              ADD_FAILURE() << "the effect is of another kind";
              return;
            }
            // A null check means that the kind of the effect, its count, side and source are all
            // the row tests, as for the disabled ally.
            if (check) check(*typed);
          }};
}

// T has to be named by the caller: it can't be deduced from decltype(T::value), which in turn
// converts the argument to the node's own field type. The returned reference is to the node inside
// the graph, ready to be wired with Link.
template <class T>
T& Value(RuneCardEffect& graph, decltype(T::value) value) {
  T& node = graph.AddNode<T>();
  node.value = value;
  return node;
}

// One reference, compared by value with what the effect carries. No test here adds a record under
// this Guid to a world.
const std::vector<RuneCard::AssetReference> WARDS{RuneCard::AssetReference(Guid(820))};
}  // namespace

// Each row gets a graph and a battle of its own. The node is made from its content name, set up,
// initialised, run in the wrong phases and then in the right one, and the two character records
// are compared with the row.
TEST(LastingEffectNodes, EachNodeFilesItsEffect) {
  const std::vector<Case> cases{
      Row<ApplyBaseStatOverride, BaseStatOverride>(
          "ApplyBaseStatOverride", "Override Base Stat", {"caller", "next", "value", "turns"}, TurnPhase::INIT_BASE,
          [](ApplyBaseStatOverride& n, RuneCardEffect& g) {
            n.stat = BaseStatOverride::Stat::DEFENSE;
            n.element = Elements::ICE;
            // Differs from the wired 12, so a node that ignored its port would file 3 and fail the
            // check.
            n.value = 3;
            Link(Value<IntValueNode>(g, 12), "value", n, "value");
          },
          false, 1,
          [](BaseStatOverride& e) {
            EXPECT_EQ(e.stat, BaseStatOverride::Stat::DEFENSE);
            EXPECT_EQ(e.element, Elements::ICE);
            EXPECT_EQ(e.value, 12) << "the port overrides the field";
          }),
      Row<ApplyEquipmentOverride, EquipmentOverride>(
          "ApplyEquipmentOverride", "Override Equipment", {"caller", "next", "turns"}, TurnPhase::INIT_SPINNERS,
          [](ApplyEquipmentOverride& n, RuneCardEffect&) {
            // The player is the side evaluated, so OPPONENT means the AI's record, hence true for
            // onOpponent below. With turns left unset this node files a count of 0, where the base
            // stat node above files 1.
            n.owner = CharacterDesignation::OPPONENT;
            n.slot = EquipmentOverride::Slot::ARMOR;
            n.stats.fire = 40;
          },
          true, 0,
          [](EquipmentOverride& e) {
            EXPECT_EQ(e.slot, EquipmentOverride::Slot::ARMOR);
            EXPECT_EQ(e.stats.fire, 40);
          }),
      Row<ApplyStatBoostEffect, StatBoostEffect>(
          "ApplyStatBoostEffect", "Boost Base Stat", {"caller", "next", "operand", "turns"}, TurnPhase::INIT_SPINNERS,
          [](ApplyStatBoostEffect& n, RuneCardEffect& g) {
            n.stat = StatBoostEffect::Stat::POISON_ATTACK;
            n.operation = StatBoostEffect::Operator::MULTIPLY;
            // Replaced by the 1.5 wired to the operand port.
            n.operand = 9;
            n.roundingMode = StatBoostEffect::RoundingMode::CEIL;
            Link(Value<FloatValueNode>(g, 1.5f), "value", n, "operand");
            // The count can come through a port too: the 4 from this value node is the count the
            // row expects on the effect.
            Link(Value<IntValueNode>(g, 4), "value", n, "turns");
          },
          false, 4,
          [](StatBoostEffect& e) {
            EXPECT_EQ(e.stat, StatBoostEffect::Stat::POISON_ATTACK);
            EXPECT_EQ(e.operation, StatBoostEffect::Operator::MULTIPLY);
            // 1.5 has an exact binary form, so plain equality is enough for the float.
            EXPECT_EQ(e.operand, 1.5f);
            EXPECT_EQ(e.roundingMode, StatBoostEffect::RoundingMode::CEIL);
          }),
      Row<ReplaceCalculationEffectNode, ReplaceCalculationEffect>(
          "ReplaceCalculationEffectNode", "Override Stat Calculation", {"caller", "next", "value", "turns"},
          TurnPhase::STAT_CALC,
          [](ReplaceCalculationEffectNode& n, RuneCardEffect&) {
            n.calculation = ReplaceCalculationEffect::CalculationType::FIRE_ATTACK;
            // Lands in the effect's result field. The negative number exercises the lower bound:
            // -5 goes in and 0 is stored.
            n.value = -5;
          },
          false, 1,
          [](ReplaceCalculationEffect& e) {
            EXPECT_EQ(e.calculation, ReplaceCalculationEffect::CalculationType::FIRE_ATTACK);
            EXPECT_EQ(e.result, 0) << "raised to 0 once filed";
          }),
      Row<ApplyCalculationBoost, CalculationBoostEffect>(
          "ApplyCalculationBoost", "Boost Calculated Stat", {"caller", "next", "operand", "turns"},
          TurnPhase::POST_STAT_CALC,
          [](ApplyCalculationBoost& n, RuneCardEffect&) {
            n.type = CalculationBoostEffect::Type::DEFENSE;
            n.element = Elements::EARTH;
            n.operation = CalculationBoostEffect::Operator::MULTIPLY;
            n.roundingType = CalculationBoostEffect::RoundingType::FLOOR;
            n.operand = 0.5f;
            // Here the count comes from the field, with nothing wired to the turns port, and is
            // filed unchanged as 3.
            n.turns = 3;
          },
          false, 3,
          [](CalculationBoostEffect& e) {
            EXPECT_EQ(e.type, CalculationBoostEffect::Type::DEFENSE);
            EXPECT_EQ(e.element, Elements::EARTH);
            EXPECT_EQ(e.operation, CalculationBoostEffect::Operator::MULTIPLY);
            EXPECT_EQ(e.roundingType, CalculationBoostEffect::RoundingType::FLOOR);
            EXPECT_EQ(e.operand, 0.5f);
          }),
      Row<ApplyHealthEffect, HealthEffect>(
          "ApplyHealthEffect", "Health Effect", {"caller", "next", "healthBoost", "turns"}, TurnPhase::POST_SPIN,
          [](ApplyHealthEffect& n, RuneCardEffect&) { n.healthBoost = 10; }, false, 0,
          [](HealthEffect& e) {
            EXPECT_EQ(e.healthBoost, 10);
            // In the default mode the node's own phase and the phase of the effect it files are
            // the same.
            EXPECT_EQ(e.Phase(), TurnPhase::POST_SPIN);
          }),
      Row<ApplyHealthEffect, HealthEffect>(
          "ApplyHealthEffect", "Health Effect", {"caller", "next", "healthBoost", "turns"}, TurnPhase::POST_DAMAGE_CALC,
          [](ApplyHealthEffect& n, RuneCardEffect&) {
            // The mode moves both the node and its effect from POST_SPIN to POST_DAMAGE_CALC. For
            // this row POST_SPIN is therefore one of the phases in which the node must stay idle.
            n.mode = ApplyHealthEffect::Mode::AFTER_TURN;
            n.healthBoost = -4;
          },
          false, 0, [](HealthEffect& e) { EXPECT_EQ(e.Phase(), TurnPhase::POST_DAMAGE_CALC); }),
      Row<ApplySpinnerMultiplierOverrideEffect, SpinnerMultiplierOverrideEffect>(
          "ApplySpinnerMultiplierOverrideEffect", "Override Spinner Multiplier", {"caller", "next", "operand", "turns"},
          TurnPhase::INIT_SPINNERS, nullptr, false, 1,
          [](SpinnerMultiplierOverrideEffect& e) {
            // A default node adds 1.0 to the normal region's multiplier.
            EXPECT_EQ(e.region, SpinnerRegion::NORMAL);
            EXPECT_EQ(e.type, SpinnerMultiplierOverrideEffect::Type::ADD);
            EXPECT_EQ(e.operand, 1.0f);
          }),
      Row<ApplySpinnerRegionBoost, SpinnerRegionBoostEffect>(
          "ApplySpinnerRegionBoost", "Boost Spinner Region", {"caller", "next", "operand", "turns"},
          TurnPhase::INIT_SPINNERS,
          [](ApplySpinnerRegionBoost& n, RuneCardEffect&) {
            // Sends the effect to the AI's record, so this row too expects it on the opponent and
            // the player's record empty.
            n.owner = CharacterDesignation::OPPONENT;
            n.ring = SpinnerRing::DEFENSE;
            n.region = SpinnerRegion::MISS;
            n.operation = SpinnerRegionBoostEffect::Type::MULTIPLY;
            n.operand = 2;
          },
          true, 1,
          [](SpinnerRegionBoostEffect& e) {
            EXPECT_EQ(e.ring, SpinnerRing::DEFENSE);
            EXPECT_EQ(e.region, SpinnerRegion::MISS);
            EXPECT_EQ(e.operation, SpinnerRegionBoostEffect::Type::MULTIPLY);
            EXPECT_EQ(e.operand, 2.0f);
          }),
      Row<ApplySpinnerRegionOverrideEffect, SpinnerRegionOverrideEffect>(
          "ApplySpinnerRegionOverrideEffect", "Override Spinner Regions", {"caller", "next", "turns"},
          TurnPhase::INIT_SPINNERS,
          [](ApplySpinnerRegionOverrideEffect& n, RuneCardEffect&) {
            n.ring = SpinnerRing::SPECIAL;
            // Given in the order normal, critical, miss. The three fractions differ, so two
            // swapped regions would show in the checks.
            n.regions = {0.1f, 0.2f, 0.7f};
            n.turns = 2;
          },
          false, 2,
          [](SpinnerRegionOverrideEffect& e) {
            EXPECT_EQ(e.ring, SpinnerRing::SPECIAL);
            // Exact float comparison holds only while the fractions are handed over without
            // arithmetic on the way.
            EXPECT_EQ(e.regions.normal, 0.1f);
            EXPECT_EQ(e.regions.critical, 0.2f);
            EXPECT_EQ(e.regions.miss, 0.7f);
          }),
      Row<ApplySpinnerSpeedBoost, SpinnerSpeedEffect>(
          "ApplySpinnerSpeedBoost", "Spinner Speed Boost", {"caller", "next", "operand", "turns"},
          TurnPhase::INIT_SPINNERS, nullptr, false, 1,
          [](SpinnerSpeedEffect& e) {
            // A default node is neutral, multiplying by 1.0, whereas the default multiplier
            // override above adds 1.0.
            EXPECT_EQ(e.operation, SpinnerSpeedEffect::Type::MULTIPLY);
            EXPECT_EQ(e.operand, 1.0f);
          }),
      // The next two count the turn of creation in, since their effects act in PRE_INIT.
      Row<ApplyAllyDisabledEffect, AllyDisabledEffect>("ApplyAllyDisabledEffect", "Disable Ally",
                                                       {"caller", "next", "turns"}, TurnPhase::INIT_BASE, nullptr,
                                                       true, 2, nullptr),
      Row<BoostRuneSpeedNode, BoostRuneSpeedEffect>(
          "BoostRuneSpeedNode", "Boost Next Card Speed", {"caller", "next", "operand", "turns"},
          TurnPhase::POST_STAT_CALC,
          [](BoostRuneSpeedNode& n, RuneCardEffect& g) {
            n.operation = BoostRuneSpeedEffect::Operator::OVERRIDE;
            // The operand port takes an int node here; the stat boost's port of the same name is
            // fed by a float node.
            Link(Value<IntValueNode>(g, 7), "value", n, "operand");
            // Filed as 3 + 1 = 4. The ally row above expects 2 with turns left unset.
            n.turns = 3;
          },
          false, 4,
          [](BoostRuneSpeedEffect& e) {
            EXPECT_EQ(e.operation, BoostRuneSpeedEffect::Operator::OVERRIDE);
            EXPECT_EQ(e.operand, 7);
          }),
      Row<ForceDrawnCardsNode, ForceDrawnCardsEffect>(
          "ForceDrawnCardsNode", "Force Draw Cards", {"caller", "next", "turns"}, TurnPhase::POST_SPIN,
          [](ForceDrawnCardsNode& n, RuneCardEffect&) { n.cards = WARDS; }, false, 1,
          [](ForceDrawnCardsEffect& e) {
            // The node runs in POST_SPIN but its effect acts later in the same turn, so the turn
            // of creation is already a working one and the count of 1 needs no extra turn.
            EXPECT_EQ(e.Phase(), TurnPhase::POST_DAMAGE_CALC);
            // The effect reaches its list through a pointer, which has to be set before the next
            // line looks through it.
            ASSERT_TRUE(e.cards);
            EXPECT_EQ(*e.cards, WARDS);
          }),
  };

  // Filled by the battle installer itself, so the rows also prove that each content name is
  // registered. Registration has to come before the first Create.
  Engine::Data::TypeRegistry types;
  Vardune::Battles::Installer::RegisterBattleNodeTypes(types);
  // Shared by all rows and declared outside the loop, so its address stays the same for every
  // Source() check.
  NamedSource card("Rune of Trials");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // New for each row, so that no node of an earlier row runs again in a later one.
    RuneCardEffect graph;
    std::unique_ptr<Engine::DataAsset> asset = types.Create(c.type);
    // Ownership stays with asset until the cast has been checked. If the name made something else,
    // the assertion leaves the test and asset still frees the object.
    auto* node = dynamic_cast<Vardune::Utilties::Nodes::VarduneNode*>(asset.get());
    ASSERT_NE(node, nullptr);
    // Let go here and taken up by the unique_ptr on the next line, so the node never has two
    // owners.
    asset.release();
    graph.AddNode(std::unique_ptr<Engine::Graph::Node>(node));
    c.setUp(*node, graph);
    // Has to follow the set-up, which adds and wires the value nodes, and come before any phase is
    // run.
    graph.InitNodes();
    EXPECT_EQ(node->Name(), c.title);
    std::vector<std::string> ports;
    for (const auto& port : node->Ports()) ports.push_back(port->Name());
    EXPECT_EQ(ports, c.ports);

    // A battle never set up: the player is evaluated, so SELF is the player's record.
    Battle battle;
    // Runs the phases numbered 0 to 8 except the node's own, all on the same battle. A phase
    // numbered above 8 would need the bound raised to be covered.
    for (int p = 0; p <= 8; ++p)
      if (static_cast<TurnPhase>(p) != c.phase) graph.ExecuteActions(static_cast<TurnPhase>(p), battle, &card);
    // Checked before the right phase runs; otherwise an effect filed too early could pass for the
    // expected one.
    EXPECT_TRUE(battle.GetPlayerCharacterTurnData().lastingEffects.empty()) << "acted outside its phase";
    EXPECT_TRUE(battle.GetAICharacterTurnData().lastingEffects.empty()) << "acted outside its phase";
    graph.ExecuteActions(c.phase, battle, &card);

    // Picks the record that should hold the effect, and on the next line the one that should stay
    // empty, so a single set of checks serves both sides.
    auto& mine = (c.onOpponent ? battle.GetAICharacterTurnData() : battle.GetPlayerCharacterTurnData()).lastingEffects;
    auto& theirs = (c.onOpponent ? battle.GetPlayerCharacterTurnData() : battle.GetAICharacterTurnData()).lastingEffects;
    // Guards the mine[0] below. A failure here leaves the whole test, so the later rows are not
    // run.
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_TRUE(theirs.empty());
    EXPECT_EQ(mine[0]->TurnsRemaining(), c.turns);
    EXPECT_EQ(mine[0]->Source(), &card);
    c.check(*mine[0]);
  }
}

// Cards are drawn by the player only: the node files its effect on the player's record or not
// at all, whichever side's graph it is in.
TEST(LastingEffectNodes, ForcedDrawsAreAimedAtThePlayerOnly) {
  struct Step {
    const char* name;
    bool inOpponentsCard;
    // Relative to the side whose card it is: OPPONENT on the bandit's card means the player.
    CharacterDesignation owner;
    bool withCards;
    // Either 0 or 1. The AI's record has to stay empty in every step.
    size_t onPlayer;
  } steps[] = {
      {"the player's own card", false, CharacterDesignation::SELF, true, 1},
      {"the player's card aimed at the opponent", false, CharacterDesignation::OPPONENT, true, 0},
      {"the opponent's card aimed at the player", true, CharacterDesignation::OPPONENT, true, 1},
      {"the opponent's card aimed at itself", true, CharacterDesignation::SELF, true, 0},
      {"no cards", false, CharacterDesignation::SELF, false, 0},
  };
  for (const Step& s : steps) {
    // Declared before the rig, so it is destroyed after the rig's world, which is given a
    // reference to it.
    auto graph = std::make_unique<RuneCardEffect>();
    BattleRig rig;
    auto& node = graph->AddNode<ForceDrawnCardsNode>();
    node.owner = s.owner;
    if (s.withCards) node.cards = WARDS;
    node.turns = 5;  // stays on the record after the turn
    graph->InitNodes();
    rig.world.Add(Guid(700), static_cast<Engine::DataAsset&>(*graph));
    // The card names its graph only by Guid, so 700 here has to match the Guid the graph was added
    // under.
    rig.cards.push_back(Make<RuneCard>({{"_displayName", std::string("Summon")}, {"_speed", 1}, {"_effect", Ref(Guid(700))}}));
    RuneCard& card = *rig.cards.back();
    // The scripted opponent plays this card every turn. The player then plays the plain card
    // below, leaving the bandit's graph as the only one with the node.
    if (s.inOpponentsCard) rig.ai.card = &card;
    rig.Start();
    if (s.inOpponentsCard) rig.Play();
    else rig.Play(card);
    EXPECT_EQ(rig.battle.GetPlayerCharacterTurnData().lastingEffects.size(), s.onPlayer) << s.name;
    EXPECT_TRUE(rig.battle.GetAICharacterTurnData().lastingEffects.empty()) << s.name;
  }
}
