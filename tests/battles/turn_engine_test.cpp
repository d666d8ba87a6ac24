/*
 * Runs whole battle turns and checks their order, damage, results and notifications. Logged points
 * the cards, the ally and a trait at five logging graphs, starts the battle and marks where a real
 * turn ends in the shared log, so that what the preview adds afterwards can be told apart. Tests
 * hang behaviour on a graph's roots for a phase, call StartTurn, and then read health, result and
 * log. Spins are forced to normal, which keeps the damage figures fixed.
 */
#include <gtest/gtest.h>

#include "tests/battles/battle_test_support.h"

namespace {

using namespace BattleTest;
using Vardune::Battles::BattleResult;
using Vardune::Battles::CharacterDesignation;
using Vardune::Battles::CurrentEvaluationTarget;

const char* PLAYER_FX = "e0000000000000000000000000000001";
const char* OPPONENT_FX = "e0000000000000000000000000000002";
const char* ALLY_FX = "e0000000000000000000000000000003";
const char* TRAIT_FX = "e0000000000000000000000000000004";
const char* REPLACEMENT_FX = "e0000000000000000000000000000005";

// A rig whose player card, opponent card, ally and trait graphs write to one log.
struct Logged {
  BattleRig rig;
  std::vector<std::pair<TurnPhase, std::string>> log;
  std::vector<TurnPhase> phases;
  // Registered in the world by reference and writing to the log above through a pointer, so a
  // Logged object must not be copied or moved.
  TestEffect player, opponent, ally, trait, replacement;
  Engine::Subscription phaseSub;
  size_t turnEnd = 0;  // entries after it belong to the preview of the next turn

  // Wires everything while the battle has not started, since Start already runs a preview with
  // these graphs.
  explicit Logged(bool withAlly = false) {
    for (auto [fx, guid, label] : {std::tuple{&player, PLAYER_FX, "player"}, {&opponent, OPPONENT_FX, "opponent"},
                                   {&ally, ALLY_FX, "ally"}, {&trait, TRAIT_FX, "trait"},
                                   {&replacement, REPLACEMENT_FX, "replacement"}}) {
      fx->label = label;
      fx->log = &log;
      rig.world.Add(guid, *fx);
    }
    // These four cards share one graph, so the log names the side that played and not the card.
    for (const char* card : {STRIKE, QUICK_JAB, HEAVY_BLOW, STORM}) SetEffect(*rig.Card(card), "_effect", PLAYER_FX);
    SetEffect(*rig.Card(MAUL), "_effect", OPPONENT_FX);
    rig.world.Get<Trait>(THICK_SKIN)->effect = RuneCardEffectReference(TRAIT_FX);
    rig.settings.insufficientAttributeReplacementEffect = RuneCardEffectReference(REPLACEMENT_FX);
    if (withAlly) {
      SetEffect(*rig.world.Get<Character>(SQUIRE), "_effectAsAlly", ALLY_FX);
      rig.loadout.ally = Character::AssetReference(SQUIRE);
    }
    rig.animator->forcedPlayer = AllNormal();
    rig.animator->forcedOpponent = AllNormal();
  }
  Battle& Start() {
    Battle& b = rig.Start();
    phaseSub = b.BattleTurnPhaseComplete.Subscribe([this](TurnPhase p, CharacterTurn&, CharacterTurn&) {
      phases.push_back(p);
      if (p == TurnPhase::POST_TURN) turnEnd = log.size();
    });
    // Start has already logged a preview; dropping it makes the first real turn begin at index 0.
    log.clear();
    return b;
  }
  // The labels logged for one phase of the last real turn.
  std::vector<std::string> In(TurnPhase phase) const {
    std::vector<std::string> out;
    // The end mark outlives a clearing of the log, hence the second bound. With a mark of 20 and
    // 30 entries, the last ten belong to the preview and are left out.
    for (size_t i = 0; i < turnEnd && i < log.size(); ++i)
      if (log[i].first == phase) out.push_back(log[i].second);
    return out;
  }
};

TEST(BattleTurn, PhasesRunInOrderAndSidesInSpeedOrder) {
  Logged t;
  Battle& battle = t.Start();
  battle.StartTurn(t.rig.Card(STRIKE));  // speed 2 against the opponent's 2: the player first
  const std::vector<TurnPhase> all{TurnPhase::PRE_INIT,       TurnPhase::INIT_BASE,      TurnPhase::INIT_SPINNERS,
                                   TurnPhase::POST_SPIN,      TurnPhase::STAT_CALC,      TurnPhase::POST_STAT_CALC,
                                   TurnPhase::PRE_DAMAGEE_CALC, TurnPhase::POST_DAMAGE_CALC, TurnPhase::POST_TURN};
  EXPECT_EQ(t.phases, all);
  // Card, then traits, then the ally of each side.
  EXPECT_EQ(t.In(TurnPhase::PRE_INIT), (std::vector<std::string>{"player", "opponent", "trait"}));
  // The preview after the turn runs traits and allies only, the player's side first.
  std::vector<std::string> preview;
  for (size_t i = t.turnEnd; i < t.log.size(); ++i) preview.push_back(t.log[i].second);
  EXPECT_EQ(std::count(preview.begin(), preview.end(), "player"), 0);
  EXPECT_EQ(std::count(preview.begin(), preview.end(), "trait"), 8);
  EXPECT_EQ(battle.CurrentEvaluator(), CurrentEvaluationTarget::USER);

  // In reads from the start of the log, so the entries of the first turn have to go before the
  // second one.
  t.log.clear();
  t.rig.ai.fallback = t.rig.Card(QUICK_JAB);
  // This card was wired to the player's graph; left so, both sides would log as player.
  SetEffect(*t.rig.Card(QUICK_JAB), "_effect", OPPONENT_FX);
  battle.StartTurn(t.rig.Card(STRIKE));  // 2 against 3: the opponent first
  EXPECT_EQ(t.In(TurnPhase::POST_SPIN), (std::vector<std::string>{"opponent", "trait", "player"}));
}

TEST(BattleTurn, StrikesInSpeedOrderAndAFallStopsTheExchange) {
  {
    Logged t;
    Battle& battle = t.Start();
    battle.StartTurn(t.rig.Card(STRIKE));
    // Longsword 8 physical + 4 fire against Hide (1, fire -50): 7 + 6. Club 7 + ice 2 against Mail (2, ice 25): 5 + 2.
    EXPECT_EQ(battle.GetAICharacterTurnData().damageTakenHistory.back().Total(), 13);
    // The ice part is 2 less a quarter, 1.5, and comes out as 2.
    EXPECT_EQ(battle.GetPlayerCharacterTurnData().damageTakenHistory.back().Total(), 7);
    EXPECT_EQ(t.rig.Bandit().CurrentHealth(), 27);
    EXPECT_EQ(t.rig.Hero().CurrentHealth(), 53);
    EXPECT_EQ(battle.CurrentResult(), BattleResult::IN_PROGRESS);
  }
  {
    Logged t;
    Battle& battle = t.Start();
    // Less than the 13 the first strike does, so the opponent falls before it can answer.
    t.rig.Bandit().SetCurrentHealth(10);
    int completed = 0;
    auto sub = battle.BattleTurnCompleted.Subscribe([&](Battle&) { ++completed; });
    battle.StartTurn(t.rig.Card(STRIKE));
    EXPECT_EQ(battle.CurrentResult(), BattleResult::PLAYER_VICTORY);
    EXPECT_EQ(t.rig.Hero().CurrentHealth(), 60);  // no strike back
    // The side that was not struck still gets an entry for the turn, with a total of 0.
    EXPECT_EQ(battle.GetPlayerCharacterTurnData().damageTakenHistory.back().Total(), 0);
    // A fall cuts out POST_DAMAGE_CALC, yet POST_TURN and the completed event still follow, so
    // listeners can finish the turn.
    EXPECT_EQ(std::count(t.phases.begin(), t.phases.end(), TurnPhase::POST_DAMAGE_CALC), 0);
    EXPECT_EQ(t.phases.back(), TurnPhase::POST_TURN);
    EXPECT_EQ(completed, 1);
  }
  {
    Logged t;  // the faster opponent strikes first and the player falls
    Battle& battle = t.Start();
    t.rig.ai.fallback = t.rig.Card(QUICK_JAB);
    // Exactly what the Club does through the Mail, so a health of 0 already counts as fallen.
    t.rig.Hero().SetCurrentHealth(7);
    battle.StartTurn(t.rig.Card(STRIKE));
    EXPECT_EQ(battle.CurrentResult(), BattleResult::PLAYER_DEFEAT);
    EXPECT_EQ(t.rig.Bandit().CurrentHealth(), 40);
  }
}

TEST(BattleTurn, HealthEffectsBeforeAndAfterTheDamage) {
  Logged t;
  Battle& battle = t.Start();
  t.rig.Hero().SetCurrentHealth(30);
  // The graph only queues the heal in PRE_INIT; it acts in POST_SPIN, before the strikes, which is
  // why 20 is added first and 7 taken after.
  t.player.roots[TurnPhase::PRE_INIT].push_back([](Battle& b, const RuneCards::IEffectSource*) {
    b.AddLastingEffectToCharacter(HealEffect(TurnPhase::POST_SPIN, 20, 1), CharacterDesignation::SELF);
  });
  battle.StartTurn(t.rig.Card(STRIKE));
  EXPECT_EQ(t.rig.Hero().CurrentHealth(), 43);  // 30 + 20 - 7
  EXPECT_TRUE(battle.GetPlayerCharacterTurnData().lastingEffects.empty());  // one turn, then gone

  // Both sides brought to 0 after the damage: the player's side is tested first.
  Logged u;
  Battle& b2 = u.Start();
  u.player.roots[TurnPhase::PRE_INIT].push_back([](Battle& b, const RuneCards::IEffectSource*) {
    auto e = std::make_shared<TestLastingEffect>();
    e->phase = TurnPhase::POST_DAMAGE_CALC;
    // Both are set to 0 in one step, so neither side falls first and only the order of the test
    // decides.
    e->apply = [](Battle& x) { x.GetPlayerCharacterTurnData().currentHealth = x.GetAICharacterTurnData().currentHealth = 0; };
    b.AddLastingEffectToCharacter(e, CharacterDesignation::SELF);
  });
  b2.StartTurn(u.rig.Card(STRIKE));
  EXPECT_EQ(b2.CurrentResult(), BattleResult::PLAYER_DEFEAT);
}

TEST(BattleTurn, EscapeSkipsTheDamageAndIsClearedNextTurn) {
  Logged t;
  Battle& battle = t.Start();
  // Set in POST_SPIN, before any damage is worked out, so both sides keep their full health.
  t.player.roots[TurnPhase::POST_SPIN].push_back([](Battle& b, const RuneCards::IEffectSource*) {
    b.GetDesignatedCharacterTurnData(CharacterDesignation::SELF)->didEscape = true;
  });
  battle.StartTurn(t.rig.Card(STRIKE));
  EXPECT_EQ(battle.CurrentResult(), BattleResult::PLAYER_ESCAPE);
  EXPECT_EQ(t.rig.Hero().CurrentHealth(), 60);
  EXPECT_EQ(t.rig.Bandit().CurrentHealth(), 40);
  EXPECT_EQ(std::count(t.phases.begin(), t.phases.end(), TurnPhase::POST_DAMAGE_CALC), 0);

  t.player.roots.clear();
  battle.StartTurn(t.rig.Card(STRIKE));
  EXPECT_EQ(battle.Report().turnCount, 1) << "the escaped battle takes no further turn";
  EXPECT_EQ(battle.CurrentResult(), BattleResult::PLAYER_ESCAPE);  // a decided result stands

  // The flag itself belongs to its turn: a turn that does start begins without it.
  battle.SetCurrentResult(BattleResult::IN_PROGRESS);
  // Starts as true so that the check fails if the event is not raised.
  bool escapeAtStart = true;
  auto sub = battle.BattleTurnInitiated.Subscribe(
      [&](CharacterTurn& p, RuneCard*, CharacterTurn&, RuneCard*) { escapeAtStart = p.didEscape; });
  battle.StartTurn(t.rig.Card(STRIKE));
  EXPECT_FALSE(escapeAtStart);
}

TEST(BattleTurn, AnOpponentWithoutACardPlaysNothing) {
  Logged t;
  t.rig.ai.fallback = nullptr;
  Battle& battle = t.Start();
  // Starts as a real card, so the null seen later must have come from the event.
  RuneCard* seen = t.rig.Card(MAUL);
  auto sub = battle.BattleTurnInitiated.Subscribe([&](CharacterTurn&, RuneCard*, CharacterTurn& o, RuneCard* c) {
    seen = c;
    EXPECT_EQ(o.runeSpeed, 0);
  });
  battle.StartTurn(t.rig.Card(STRIKE));
  EXPECT_EQ(seen, nullptr);
  // With speed 0 the opponent's side comes second, and its trait runs although no card was played.
  EXPECT_EQ(t.In(TurnPhase::POST_SPIN), (std::vector<std::string>{"player", "trait"}));
  EXPECT_EQ(t.rig.Bandit().CurrentHealth(), 27);  // the opponent's equipment still strikes back
  EXPECT_EQ(t.rig.Hero().CurrentHealth(), 53);
}

TEST(BattleTurn, AFailedCardRunsTheReplacementAtItsOwnSpeed) {
  Logged t;
  Battle& battle = t.Start();
  int failures = 0;
  // Whether the card fails is left to chance, so up to 12 turns are tried; the checks at the end
  // ask for at least one failure and one success.
  for (int i = 0; i < 12 && battle.CurrentResult() == BattleResult::IN_PROGRESS; ++i) {
    t.log.clear();
    // Both sides are healed before each turn, or the losses would add up and end the battle early.
    t.rig.Hero().SetCurrentHealth(60);
    t.rig.Bandit().SetCurrentHealth(40);
    battle.StartTurn(t.rig.Card(HEAVY_BLOW));  // might 9 asked of a might of 3
    const bool failed = battle.GetPlayerCharacterTurnData().cardFailed;
    failures += failed;
    // Speed 1 goes after the opponent's 2, failed or not.
    EXPECT_EQ(t.In(TurnPhase::PRE_INIT),
              (std::vector<std::string>{"opponent", "trait", failed ? "replacement" : "player"}));
    EXPECT_EQ(battle.GetPlayerCharacterTurnData().runeSpeed, 1);
  }
  EXPECT_GT(failures, 0);
  EXPECT_LT(failures, 12);
}

TEST(BattleTurn, AllyEffectsLiveOneTurnAndTheDisabledAllyTakesNoPart) {
  Logged t(true);
  Battle& battle = t.Start();
  ASSERT_NE(battle.PlayerAlly(), nullptr);
  // Shared with the handler, which keeps its own hold on the list and can run again in later
  // previews.
  auto made = std::make_shared<std::vector<std::shared_ptr<TestLastingEffect>>>();
  t.ally.roots[TurnPhase::INIT_BASE].push_back([made](Battle& b, const RuneCards::IEffectSource*) {
    // Asks for 5 turns, but as an effect made by an ally it is stored with -1 instead.
    auto e = HealEffect(TurnPhase::POST_TURN, 0, 5);
    made->push_back(e);
    b.AddLastingEffectToCharacter(e, CharacterDesignation::SELF);
  });
  battle.StartTurn(t.rig.Card(STRIKE));
  ASSERT_FALSE(made->empty());
  EXPECT_EQ(made->front()->turns, -2);  // stored with -1, counted down and removed
  EXPECT_EQ(made->front()->expired, 1);
  // The preview made its own again, exactly once.
  EXPECT_EQ(battle.GetPlayerCharacterTurnData().allyEffects.size(), 1u);
  // Pool 60 + 20 took 7: the squire's share goes first.
  EXPECT_EQ(t.rig.Hero().CurrentHealth(), 60);
  EXPECT_EQ(battle.PlayerAlly()->CurrentHealth(), 13);

  // The ally is disabled in PRE_INIT because its graph would otherwise act in INIT_BASE. The 7
  // damage then falls on the hero alone: 60 - 7 = 53.
  t.player.roots[TurnPhase::PRE_INIT].push_back(
      [](Battle& b, const RuneCards::IEffectSource*) { b.GetDesignatedCharacterTurnData(CharacterDesignation::SELF)->allyDisabled = true; });
  t.log.clear();
  battle.StartTurn(t.rig.Card(STRIKE));
  const auto initBase = t.In(TurnPhase::INIT_BASE);
  EXPECT_EQ(std::count(initBase.begin(), initBase.end(), "ally"), 0);
  EXPECT_EQ(battle.PlayerAlly()->CurrentHealth(), 13);  // untouched while disabled
  EXPECT_EQ(t.rig.Hero().CurrentHealth(), 53);
}

TEST(BattleTurn, ConsumablesBetweenTurnsKeepPreviewEffectsOnce) {
  Logged t;
  t.trait.roots[TurnPhase::INIT_SPINNERS].push_back([](Battle& b, const RuneCards::IEffectSource*) {
    b.AddLastingEffectToCharacter(HealEffect(TurnPhase::POST_TURN, 0, 3), CharacterDesignation::SELF);
  });
  Battle& battle = t.Start();
  EXPECT_EQ(battle.GetAICharacterTurnData().traitEffects.size(), 1u);
  int evaluated = 0;
  auto sub = battle.BattleConsumableEvaluated.Subscribe([&] { ++evaluated; });
  auto* potion = t.rig.world.Get<Consumables::Consumable>(POTION);
  // Each use runs the preview again; unless the effects of the one before were dropped first,
  // there would be three after two uses.
  battle.UseConsumable(*potion);
  battle.UseConsumable(*potion);
  EXPECT_EQ(evaluated, 2);
  EXPECT_EQ(battle.GetAICharacterTurnData().traitEffects.size(), 1u);
  // The 3 turns asked for are replaced by -1, as for ally effects.
  EXPECT_EQ(battle.GetAICharacterTurnData().traitEffects[0]->TurnsRemaining(), -1);
}

// A buff whose instant effect sets its owner's health.
struct HealthBuff : Consumables::IBuff {
  int32_t health, turns = 1;
  explicit HealthBuff(int32_t h) : health(h) {}
  int32_t TurnsRemaining() const override { return turns; }
  void SetTurnsRemaining(int32_t t) override { turns = t; }
  void ApplyBuffEffects(ICharacter&, IWorld&) override {}
  // The buff's whole work is done here; ApplyBuffEffects is left empty.
  void ApplyInstantEffects(ICharacter& owner, IWorld&) override { owner.SetCurrentHealth(health); }
  void RegisterDetails(Battles::BattleBuffDetailTracker&) override {}
};

TEST(BattleTurn, ADecidedBattleStaysDecided) {
  Logged t;
  Battle& battle = t.Start();
  Script(t.rig.Potion(), [](BuffList&, BuffList& opponent) { opponent.push_back(std::make_shared<HealthBuff>(0)); });
  // The opponent falls between turns, and the battle is decided without a turn being played.
  battle.UseConsumable(t.rig.Potion());
  EXPECT_EQ(battle.CurrentResult(), BattleResult::PLAYER_VICTORY);

  // The decided battle takes no further turn and no further consumable.
  EXPECT_FALSE(battle.AcceptsPlays());
  int completed = 0;
  auto sub = battle.BattleTurnCompleted.Subscribe([&](Battle&) { ++completed; });
  battle.StartTurn(t.rig.Card(STRIKE));
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(battle.Report().turnCount, 0);
  EXPECT_EQ(t.rig.Hero().CurrentHealth(), 60);
  // This potion would now fell the player, so the unchanged 60 shows that it was refused.
  Script(t.rig.Potion(), [](BuffList& player, BuffList&) { player.push_back(std::make_shared<HealthBuff>(0)); });
  battle.UseConsumable(t.rig.Potion());
  EXPECT_EQ(t.rig.Hero().CurrentHealth(), 60);
  // The opponent is still at 0, so the question is answered with yes, but the result already
  // reached is not decided anew.
  EXPECT_TRUE(battle.CheckIfSomebodyDied());
  EXPECT_EQ(battle.CurrentResult(), BattleResult::PLAYER_VICTORY);

  battle.ExitBattle();
  EXPECT_TRUE(t.rig.cache.GetMostRecentReport().isValid);
  EXPECT_EQ(t.rig.cache.GetMostRecentReport().result, BattleResult::PLAYER_VICTORY);
  EXPECT_EQ(t.rig.cache.GetMostRecentReport().turnCount, 0);
}

TEST(BattleTurn, AnOpponentNotInTheWorldEndsTheBattleAsAnEscape) {
  Logged t;
  // No character in the rig's world has this id, so the reference leads nowhere.
  t.rig.params.opponentCharacter = Character::AssetReference("b1000000000000000000000000000099");
  int completed = 0;
  t.rig.params.battleCompleted = [&](Battle&) { ++completed; };
  Battle& battle = t.Start();
  EXPECT_EQ(battle.CurrentResult(), BattleResult::PLAYER_ESCAPE);
  EXPECT_FALSE(battle.AcceptsPlays());
  battle.StartTurn(t.rig.Card(STRIKE));
  EXPECT_EQ(battle.Report().turnCount, 0);
  battle.ExitBattle();
  EXPECT_EQ(completed, 1) << "the hand-off's callback still leads out of the battle";
  EXPECT_EQ(t.rig.cache.GetMostRecentReport().result, BattleResult::PLAYER_ESCAPE);
}

TEST(BattleTurn, ASuspendedTurnRefusesASecondStartAndConsumables) {
  Logged t;
  Battle& battle = t.Start();
  // Leaves the turn open after StartTurn until the held callback is called.
  t.rig.animator->holdTurn = true;
  battle.StartTurn(t.rig.Card(STRIKE));
  ASSERT_TRUE(battle.IsTurnInProgress());
  const int turns = battle.Report().turnCount;
  battle.StartTurn(t.rig.Card(QUICK_JAB));
  EXPECT_EQ(battle.Report().turnCount, turns);
  EXPECT_EQ(battle.PlayerRune(), t.rig.Card(STRIKE));
  Script(t.rig.Potion(), [](BuffList& player, BuffList&) { player.push_back(std::make_shared<HealthBuff>(1)); });
  battle.UseConsumable(t.rig.Potion());
  EXPECT_EQ(t.rig.Hero().CurrentHealth(), 60);

  // A copy, so that it can be called twice whatever the animator does with its own.
  auto complete = t.rig.animator->held;
  complete();
  complete();  // a second call finds no turn under way
  EXPECT_EQ(battle.GetAICharacterTurnData().damageTakenHistory.size(), 1u);
  // Each step is told to the AI once, so neither the refused start nor the second completion
  // reached it.
  EXPECT_EQ(t.rig.ai.calls, (std::vector<std::string>{"started", "next", "results", "completed"}));
}

TEST(BattleTurn, DesignationsFollowTheEvaluatedSide) {
  Logged t;
  Battle& battle = t.Start();
  std::vector<bool> selfIsPlayer;
  for (TestEffect* fx : {&t.player, &t.opponent})
    fx->roots[TurnPhase::STAT_CALC].push_back([&](Battle& b, const RuneCards::IEffectSource*) {
      // SELF means the side whose graph is running, not the player: the same question gives the
      // player first and the opponent second, as both have speed 2.
      selfIsPlayer.push_back(b.GetDesignatedCharacterTurnData(CharacterDesignation::SELF) == &b.GetPlayerCharacterTurnData());
      EXPECT_NE(b.GetDesignatedCharacterTurnData(CharacterDesignation::OPPONENT),
                b.GetDesignatedCharacterTurnData(CharacterDesignation::SELF));
    });
  battle.StartTurn(t.rig.Card(STRIKE));
  EXPECT_EQ(selfIsPlayer, (std::vector<bool>{true, false}));
  EXPECT_EQ(battle.GetDesignatedCharacterTurnData(static_cast<CharacterDesignation>(5)), nullptr);
}

TEST(BattleTurn, EmptyEquipmentSlotsCountAsZero) {
  Logged t;
  // Empty references, set before Start, stand for bare slots; they must give zero stats and not
  // stop the battle.
  t.rig.loadout.weapon = {};
  t.rig.loadout.armor = {};
  Battle& battle = t.Start();
  EXPECT_EQ(battle.GetPlayerCharacterTurnData().buffedEquipment.attack, Battles::BattleStat{});
  battle.StartTurn(t.rig.Card(STRIKE));
  EXPECT_EQ(t.rig.Bandit().CurrentHealth(), 40);
  EXPECT_EQ(t.rig.Hero().CurrentHealth(), 60 - 9);  // Club 7 + ice 2 against nothing
}

}  // namespace
