// Turns per second of seeded battles between two full decks. Every turn counts both sides,
// their effects and the preview of the next turn.
//  - BM_BattleTurn: cards whose effects are test functions laying one heal, a scripted opponent.
//  - BM_EffectBattleTurn: rune cards whose effect graphs are loaded as content and lay lasting
//    effects of several families (stats, calculations, health, spinners, card speed, a chain
//    rerun every turn), a trait the opponent has as a nature and lays on the player as a
//    condition, and an opponent played by its behaviour graph.
#include <benchmark/benchmark.h>

#include <set>
#include <string>

// The fixtures sit beside the bundled content in the source tree.
#define VARDUNE_FIXTURES                                                             \
  (std::string(VARDUNE_DEFAULT_CONTENT).substr(0, std::string(VARDUNE_DEFAULT_CONTENT).rfind('/')) + \
   "/tests/fixtures")
#include "battles/ai/ai_interpreter.h"
#include "battles/ai/brain.h"
#include "battles/effects/effect_node.h"
#include "battles/effects/lasting_spinner_effects.h"
#include "battles/effects/lasting_stat_effects.h"
#include "battles/effects/lasting_turn_effects.h"
#include "battles/effects/trait_nodes.h"
#include "battles/engine/battle_installer.h"
#include "narrative/nodes/node_types.h"
#include "tests/battles/battle_test_support.h"
#include "world/content/content_types.h"

namespace {

using namespace BattleTest;

// Holds a whole scripted battle. The table is declared last because it is built from the rig, the
// inventory and the deck, so it is also the first to be destroyed.
struct BenchBattle {
  BattleRig rig{2024};
  TestEffect effect;
  RecordingInventory inventory;
  // The two default cards fill the twelve places once the constructor has emptied the loadout's
  // own deck.
  RuneCards::CardTableDeckSettings deck{12, {RuneCard::AssetReference(STRIKE), RuneCard::AssetReference(QUICK_JAB)}};
  std::unique_ptr<RuneCards::CardTable> table;

  BenchBattle() {
    // The effect goes into the world under a GUID first, then the five cards used here get that
    // GUID as their _effect, so they all lead to this single TestEffect.
    rig.world.Add("e0000000000000000000000000000009", effect);
    for (const char* c : {STRIKE, QUICK_JAB, HEAVY_BLOW, MAUL, STORM})
      SetEffect(*rig.Card(c), "_effect", "e0000000000000000000000000000009");
    // The root is called in the PRE_INIT phase and lays a HealEffect for POST_SPIN on SELF, so
    // playing a card leaves lasting work for a later phase of the battle.
    effect.roots[TurnPhase::PRE_INIT].push_back([](Battle& b, const RuneCards::IEffectSource*) {
      b.AddLastingEffectToCharacter(HealEffect(TurnPhase::POST_SPIN, 1, 2), Battles::CharacterDesignation::SELF);
    });
    rig.loadout.runeCardDeck.clear();  // filled to twelve from the default cards
    // With no fallback the scripted opponent depends on its queue alone, which is why Turn()
    // refills it when it runs out.
    rig.ai.fallback = nullptr;
    // Four rounds of three cards queue twelve opponent turns before the first refill.
    for (int i = 0; i < 4; ++i)
      for (const char* c : {MAUL, STRIKE, QUICK_JAB}) rig.ai.cards.push_back(rig.Card(c));
    // A million health on both sides keeps a battle going for many turns, so rebuilding is rare.
    // The hero has a setter for it, while the bandit's _maxHealth is written through its Describe,
    // as a content record's would be.
    rig.Hero().SetMaxHealth(1000000);
    const VarduneTest::FieldValues values{{"_maxHealth", 1000000}};
    VarduneTest::FieldSetter setter(values);
    rig.Bandit().Describe(setter);
    // Cards, queue and health must be set before the start. The table comes after it because it
    // takes the rig's battle by reference.
    rig.Start();
    table = std::make_unique<RuneCards::CardTable>(rig.world, *rig.battle, inventory, deck, rig.settings, nullptr,
                                                   rig.random);
  }
  // Plays one turn by a fixed rule: the first card in hand that is not consumable, or the first
  // card of all when every one is consumable. The last line reads Hand()[0], so the hand must hold
  // at least one card.
  void Turn() {
    if (rig.ai.cards.empty())
      for (const char* c : {MAUL, STRIKE, QUICK_JAB}) rig.ai.cards.push_back(rig.Card(c));
    for (auto* card : table->Hand())
      if (!card->IsConsumable()) {
        // Returns straight after the play, so the loop does not go on over a hand that the play
        // may have changed.
        table->PlayCard(card);
        return;
      }
    table->PlayCard(table->Hand()[0]);
  }
};

void BM_BattleTurn(benchmark::State& state) {
  auto battle = std::make_unique<BenchBattle>();
  for (auto _ : state) {
    // The check comes before the turn, so no turn is played in a finished battle. The replacement
    // is built with the clock stopped, because only turns are being measured.
    if (battle->rig.battle->CurrentResult() != Battles::BattleResult::IN_PROGRESS) {
      state.PauseTiming();
      battle = std::make_unique<BenchBattle>();
      state.ResumeTiming();
    }
    battle->Turn();
  }
  state.SetItemsProcessed(state.iterations());
  // kIsRate makes the library divide the count by the measured time, which gives turns per second
  // directly.
  state.counters["turns_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BattleTurn)->Unit(benchmark::kMicrosecond);

// Effect action nodes that lay lasting effects, made as the game's own are: a new effect from the
// walk's battle, the node's settings copied in, then filed with the owner.
namespace BenchNodes {

using Battles::CharacterDesignation;
using Utilties::Nodes::DeclarePort;
using Utilties::Nodes::SingleInputAttribute;
namespace ActionNodes = RuneCards::ActionNodes;
namespace Lasting = RuneCards::LastingEffects;

// Shared base of the nodes below. Derived is the concrete node, passed on to DataAssetOf, and
// Effect is the lasting effect it lays. A subclass only lists its settings in DescribeSettings and
// copies them over in Configure; creating, timing and filing the effect happen here.
template <class Derived, class Effect>
class LayingNode : public Engine::DataAssetOf<Derived, ActionNodes::RuneCardEffectChainableActionNode> {
 public:
  CharacterDesignation owner = CharacterDesignation::SELF;
  int32_t turns = 1;

  // The names given to Field are the keys the fixture records use, so renaming one means changing
  // the records too. The base class's fields come first and the subclass's last.
  void Describe(Engine::Data::FieldVisitor& v) override {
    ActionNodes::RuneCardEffectChainableActionNode::Describe(v);
    v.Field("owner", owner);
    v.Field("turns", turns);
    DescribeSettings(v);
  }
  // Asks to run in PRE_INIT, ahead of the phases in which the laid effects do their work.
  TurnPhase GetPreferredTurnPhase() override { return TurnPhase::PRE_INIT; }

 protected:
  virtual void DescribeSettings(Engine::Data::FieldVisitor& v) = 0;
  virtual void Configure(Effect& effect) = 0;
  // Order matters here: the settings and the turn count are in place before the effect is filed
  // with its owner. The turn count is set after Configure, so the node's own value stands whatever
  // Configure does.
  void PerformAction() override {
    auto effect = ActionNodes::NewLastingEffect<Effect>(*this);
    // Without a new effect the node lays nothing and the action ends quietly.
    if (!effect) return;
    Configure(*effect);
    effect->SetTurnsRemaining(turns);
    ActionNodes::AddLastingEffect(*this, effect, owner);
  }
};

class StatBoostNode : public LayingNode<StatBoostNode, Lasting::StatBoostEffect> {
 public:
  Lasting::StatBoostEffect::Stat stat = Lasting::StatBoostEffect::Stat::ATTACK;
  Lasting::StatBoostEffect::Operator operation = Lasting::StatBoostEffect::Operator::ADD;
  float operand = 0;
  Lasting::StatBoostEffect::RoundingMode roundingMode = Lasting::StatBoostEffect::RoundingMode::ROUND;
  std::string GetDefaultNodeName() const override { return "Stat Boost"; }

 protected:
  void DescribeSettings(Engine::Data::FieldVisitor& v) override {
    v.Field("stat", stat);
    v.Field("operation", operation);
    // Declared as a port, so another node can feed the operand. The field holds the value to use
    // when nothing is connected.
    DeclarePort<SingleInputAttribute>(v, "operand", operand);
    v.Field("roundingMode", roundingMode);
  }
  void Configure(Lasting::StatBoostEffect& e) override {
    e.stat = stat;
    e.operation = operation;
    // The name must match the port declared in DescribeSettings. A connected value wins over the
    // node's own operand.
    e.operand = GetInputValueOrDefault("operand", operand);
    e.roundingMode = roundingMode;
  }
};

class CalculationBoostNode : public LayingNode<CalculationBoostNode, Lasting::CalculationBoostEffect> {
 public:
  using Effect = Lasting::CalculationBoostEffect;
  // Called stat in the records, but Configure writes it to the effect's type.
  Effect::Type stat = Effect::Type::ATTACK;
  Battles::Elements element = Battles::Elements::PHYSICAL;
  Effect::Operator operation = Effect::Operator::ADD;
  float operand = 0;
  Effect::RoundingType roundingType = Effect::RoundingType::ROUND;
  std::string GetDefaultNodeName() const override { return "Calculation Boost"; }

 protected:
  void DescribeSettings(Engine::Data::FieldVisitor& v) override {
    v.Field("stat", stat);
    v.Field("element", element);
    v.Field("operation", operation);
    // A plain field here, unlike the port in StatBoostNode, so the operand comes from the record
    // alone.
    v.Field("operand", operand);
    v.Field("roundingType", roundingType);
  }
  void Configure(Effect& e) override {
    e.type = stat;
    e.element = element;
    e.operation = operation;
    e.operand = operand;
    e.roundingType = roundingType;
  }
};

class HealthNode : public LayingNode<HealthNode, RuneCards::EffectNodes::HealthEffect> {
 public:
  // The phase handed to the laid effect. It is separate from the PRE_INIT phase in which the node
  // itself prefers to run.
  TurnPhase phase = TurnPhase::POST_DAMAGE_CALC;
  int32_t healthBoost = 0;
  std::string GetDefaultNodeName() const override { return "Health"; }

 protected:
  void DescribeSettings(Engine::Data::FieldVisitor& v) override {
    v.Field("phase", phase);
    DeclarePort<SingleInputAttribute>(v, "healthBoost", healthBoost);
  }
  void Configure(RuneCards::EffectNodes::HealthEffect& e) override {
    e.SetPhase(phase);
    // Read through the port when the action runs, so a connected node can decide the amount;
    // otherwise the record's number is used.
    e.healthBoost = GetInputValueOrDefault("healthBoost", healthBoost);
  }
};

// Changes one region of one ring, so a record must choose both; left out, they stay at the normal
// region of the attack ring.
class SpinnerRegionBoostNode : public LayingNode<SpinnerRegionBoostNode, Lasting::SpinnerRegionBoostEffect> {
 public:
  using Effect = Lasting::SpinnerRegionBoostEffect;
  Spinners::SpinnerRing ring = Spinners::SpinnerRing::ATTACK;
  Spinners::SpinnerRegion region = Spinners::SpinnerRegion::NORMAL;
  Effect::Type operation = Effect::Type::ADD;
  float operand = 0;
  std::string GetDefaultNodeName() const override { return "Spinner Region Boost"; }

 protected:
  void DescribeSettings(Engine::Data::FieldVisitor& v) override {
    v.Field("ring", ring);
    v.Field("region", region);
    v.Field("operation", operation);
    v.Field("operand", operand);
  }
  void Configure(Effect& e) override {
    e.ring = ring;
    e.region = region;
    e.operation = operation;
    e.operand = operand;
  }
};

// Picks a region but no ring, unlike SpinnerRegionBoostNode.
class SpinnerMultiplierNode : public LayingNode<SpinnerMultiplierNode, Lasting::SpinnerMultiplierOverrideEffect> {
 public:
  using Effect = Lasting::SpinnerMultiplierOverrideEffect;
  Spinners::SpinnerRegion region = Spinners::SpinnerRegion::NORMAL;
  Effect::Type operation = Effect::Type::MULTIPLY;
  float operand = 0;
  std::string GetDefaultNodeName() const override { return "Spinner Multiplier"; }

 protected:
  void DescribeSettings(Engine::Data::FieldVisitor& v) override {
    v.Field("region", region);
    v.Field("operation", operation);
    v.Field("operand", operand);
  }
  void Configure(Effect& e) override {
    e.region = region;
    // The setting named operation goes into the field this effect calls type.
    e.type = operation;
    e.operand = operand;
  }
};

class SpinnerSpeedNode : public LayingNode<SpinnerSpeedNode, Lasting::SpinnerSpeedEffect> {
 public:
  using Effect = Lasting::SpinnerSpeedEffect;
  Effect::Type operation = Effect::Type::MULTIPLY;
  // One is the neutral factor for the default MULTIPLY, so a record that sets neither value asks
  // for an unchanged speed.
  float operand = 1.0f;
  std::string GetDefaultNodeName() const override { return "Spinner Speed"; }

 protected:
  void DescribeSettings(Engine::Data::FieldVisitor& v) override {
    v.Field("operation", operation);
    v.Field("operand", operand);
  }
  void Configure(Effect& e) override {
    e.operation = operation;
    e.operand = operand;
  }
};

class RuneSpeedNode : public LayingNode<RuneSpeedNode, ActionNodes::BoostRuneSpeedEffect> {
 public:
  using Effect = ActionNodes::BoostRuneSpeedEffect;
  Effect::Operator operation = Effect::Operator::ADD;
  // A whole number, unlike the float operands of the spinner nodes. With the default ADD, zero
  // adds nothing.
  int32_t operand = 0;
  std::string GetDefaultNodeName() const override { return "Rune Speed"; }

 protected:
  void DescribeSettings(Engine::Data::FieldVisitor& v) override {
    v.Field("operation", operation);
    v.Field("operand", operand);
  }
  void Configure(Effect& e) override {
    e.operation = operation;
    e.operand = operand;
  }
};

}  // namespace BenchNodes

const char* MARAUDER = "d1000000000000000000000000000001";
// Each of these four has to turn up in the probe battle, which is where the count of four in
// BM_EffectBattleTurn comes from.
const char* PLAYER_CARDS[] = {"d4000000000000000000000000000001", "d4000000000000000000000000000002",
                              "d4000000000000000000000000000003", "d4000000000000000000000000000004"};

// The effect battle's records, loaded once as the content database loads them and shared by
// every battle, as the game shares its content.
struct EffectContent {
  // Declared before the database, which is built from it, so the registry is also destroyed after
  // it.
  Engine::Data::TypeRegistry types;
  std::unique_ptr<Engine::ContentDatabase> db;

  EffectContent() {
    // All types are registered before the directory is loaded, because a record names its type as
    // text and the loader has to find it. The strings given to Register are those names.
    RegisterContentTypes(types);
    Utilties::Nodes::RegisterNodeTypes(types);
    Battles::Installer::RegisterBattleNodeTypes(types);
    types.Register<BenchNodes::StatBoostNode>("StatBoostNode");
    types.Register<BenchNodes::CalculationBoostNode>("CalculationBoostNode");
    types.Register<BenchNodes::HealthNode>("HealthNode");
    types.Register<BenchNodes::SpinnerRegionBoostNode>("SpinnerRegionBoostNode");
    types.Register<BenchNodes::SpinnerMultiplierNode>("SpinnerMultiplierNode");
    types.Register<BenchNodes::SpinnerSpeedNode>("SpinnerSpeedNode");
    types.Register<BenchNodes::RuneSpeedNode>("RuneSpeedNode");
    db = std::make_unique<Engine::ContentDatabase>(types);
    db->LoadDirectory(std::string(VARDUNE_FIXTURES) + "/battles_bench");
    // A second pass, made once the whole directory is loaded, prepares each asset by what it
    // supports: it learns its own reference, then is enabled, and a graph then initialises its
    // nodes. Load problems are not looked at here; the benchmark reads them before any battle is
    // built.
    for (Engine::DataAsset* a : db->Assets()) {
      if (auto* r = dynamic_cast<IReferenceable*>(a)) r->SetOwnReference(a->SourceReference());
      if (auto* e = dynamic_cast<IEnableable*>(a)) e->OnEnable();
      if (auto* graph = dynamic_cast<Engine::Graph::NodeGraph*>(a)) graph->InitNodes();
    }
  }
};

// A battle over the shared content with a graph-driven opponent. The rig's world is given the
// content's own assets, so the EffectContent must outlive the battle. The AI is built from the
// rig's world and spinner settings and therefore follows the rig.
struct EffectBattle {
  BattleRig rig{2024};
  Battles::AI::AIInterpreter ai{rig.world, rig.spinnerSettings};
  RecordingInventory inventory;
  RuneCards::CardTableDeckSettings deck{12, {}};
  std::unique_ptr<RuneCards::CardTable> table;

  explicit EffectBattle(EffectContent& content) {
    // Each record is entered under its own GUID, so the opponent and card references below can be
    // looked up in this world.
    for (Engine::DataAsset* a : content.db->Assets()) rig.world.Add(a->SourceReference().AssetGUID(), *a);
    // The deck starts without default cards. With the loadout's deck emptied as well, the player's
    // cards come from these four.
    for (const char* c : PLAYER_CARDS) deck.defaultCards.emplace_back(c);
    rig.params.opponentCharacter = Character::AssetReference(MARAUDER);
    rig.loadout.runeCardDeck.clear();
    // Only the hero's health is raised here. The opponent's comes from its content record.
    rig.Hero().SetMaxHealth(1000000);

    // As the rig starts a battle, with the behaviour-graph opponent instead of the scripted one.
    rig.buffs.Inject(rig.world);
    // The battle is wired by hand in dependency order: buffs, special mode, the battle itself,
    // then the animator's pointer to it. Inject comes last because it takes all of them.
    rig.special = std::make_unique<Battles::SpecialMode>(rig.world, rig.spinnerSettings, nullptr, rig.params);
    rig.battle = std::make_unique<Battle>();
    rig.animator->battle = rig.battle.get();
    rig.battle->Inject(rig.world, ai, *rig.special, *rig.animator, rig.spinnerSettings, rig.params, rig.buffs,
                       rig.settings, &rig.cache, rig.container, rig.random);
    // Made after Inject, so the table receives a battle that already has its participants.
    table = std::make_unique<RuneCards::CardTable>(rig.world, *rig.battle, inventory, deck, rig.settings, nullptr,
                                                   rig.random);
  }
  bool Over() const { return rig.battle->CurrentResult() != Battles::BattleResult::IN_PROGRESS; }
  // Chooses a card by the same rule as BenchBattle, but has no queue to refill, since the opponent
  // is played by the interpreter.
  void Turn() {
    for (auto* card : table->Hand())
      if (!card->IsConsumable()) {
        table->PlayCard(card);
        return;
      }
    table->PlayCard(table->Hand()[0]);
  }
};

// What a probe battle shows of the content, so a fixture that silently does nothing is caught.
struct ContentCheck {
  // Sets of display names, so a card played many times counts once and two cards sharing a name
  // would count as one.
  std::set<std::string> playerCards, opponentCards;
  // Running sums over all probe turns, kept as doubles so the averages are not cut to whole
  // numbers.
  double lastingEffects = 0, conditions = 0, disabledNatures = 0;
  int turns = 0;
};

// Plays up to the given number of turns in a battle of its own and records what was seen. The
// counting callbacks live only here, so the measured battles do not pay for them.
ContentCheck Probe(EffectContent& content, int turns) {
  ContentCheck check;
  EffectBattle probe(content);
  // The returned subscription is held in a local for the whole loop. Being declared after the
  // probe, it is released before the battle goes.
  auto initiated = probe.rig.battle->BattleTurnInitiated.Subscribe(
      [&](CharacterTurn&, RuneCard* mine, CharacterTurn&, RuneCard* theirs) {
        // Either side may go through a turn without a card, hence the null checks.
        if (mine) check.playerCards.insert(mine->DisplayName());
        if (theirs) check.opponentCards.insert(theirs->DisplayName());
      });
  auto completed = probe.rig.battle->BattleTurnCompleted.Subscribe([&](Battle& b) {
    CharacterTurn& p = b.GetPlayerCharacterTurnData();
    CharacterTurn& o = b.GetAICharacterTurnData();
    // Counts what both sides still carry when a turn completes. Two lasting effects and one trait
    // effect on each side would add six for that turn.
    check.lastingEffects += static_cast<double>(p.lastingEffects.size() + o.lastingEffects.size() +
                                                p.traitEffects.size() + o.traitEffects.size());
    check.conditions += static_cast<double>(p.conditions.size());
    // A nature counts once for each turn end at which it is still disabled, so one switched off
    // over three turn ends adds three.
    for (const auto& n : o.natures) check.disabledNatures += n->disabledTurnsRemaining > 0 ? 1 : 0;
  });
  // An early end of the battle leaves turns below the number asked for, and the caller reads that
  // as a failed check.
  for (; check.turns < turns && !probe.Over(); ++check.turns) probe.Turn();
  return check;
}

void BM_EffectBattleTurn(benchmark::State& state) {
  EffectContent content;
  // A loading problem ends the benchmark with the first problem's text, before a battle is built
  // on incomplete content.
  if (!content.db->ProblemTexts().empty()) {
    state.SkipWithError(content.db->ProblemTexts()[0].c_str());
    return;
  }
  const ContentCheck check = Probe(content, 200);
  // Demands a full 200 turns, all four player cards, at least three opponent cards and some of
  // each kind of effect. Passing it also means check.turns is 200, so the divisions at the end are
  // never by zero.
  if (check.turns < 200 || check.playerCards.size() < 4 || check.opponentCards.size() < 3 ||
      check.lastingEffects == 0 || check.conditions == 0 || check.disabledNatures == 0) {
    state.SkipWithError("the effect battle's content does not play as laid out");
    return;
  }

  // Measuring starts from a fresh battle, not from where the probe left off.
  auto battle = std::make_unique<EffectBattle>(content);
  for (auto _ : state) {
    if (battle->Over()) {
      state.PauseTiming();
      battle = std::make_unique<EffectBattle>(content);
      state.ResumeTiming();
    }
    battle->Turn();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["turns_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // Averages per turn end in the probe battle: what each measured turn carries.
  state.counters["lasting_effects"] = check.lastingEffects / check.turns;
  // For example, two conditions on the player at each of 200 turn ends sum to 400 and are reported
  // as 2.
  state.counters["player_conditions"] = check.conditions / check.turns;
  state.counters["disabled_natures"] = check.disabledNatures / check.turns;
}
BENCHMARK(BM_EffectBattleTurn)->Unit(benchmark::kMicrosecond);

}  // namespace
