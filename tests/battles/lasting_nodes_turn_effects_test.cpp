// Effects that change the course of turns, followed over several turns of a battle: a disabled
// ally, the speed of the next cards, and cards forced into the player's next hand.
#include <gtest/gtest.h>

#include "battles/effects/lasting_turn_effects.h"
#include "battles/engine/card_table.h"
#include "battles/lasting_test_support.h"

using namespace EffectTest;
using Vardune::Battles::CharacterDesignation;
using Vardune::RuneCards::CardTable;
using Vardune::RuneCards::ActionNodes::AllyDisabledEffect;
using Vardune::RuneCards::ActionNodes::BoostRuneSpeedEffect;
using Vardune::RuneCards::EffectNodes::ForceDrawnCardsEffect;

namespace {
// The name is visible in the results: it opens the debug line "Net disabled ally." and appears as
// the contributor "Haste" in the speed preview.
struct NamedSource : Vardune::RuneCards::IEffectSource {
  std::string name;
  explicit NamedSource(std::string n) : name(std::move(n)) {}
  std::string EffectSourceName() const override { return name; }
};

// Files an effect as a card's node would: made by the battle, named after the card.
template <class T>
std::shared_ptr<T> File(Battle& battle, int32_t turns, const NamedSource& source, CharacterDesignation owner,
                        const std::function<void(T&)>& setUp = {}) {
  // The turn count is stored as given, so callers add the turn of creation themselves where it is
  // spent without effect, as in 3 + 1.
  auto effect = battle.GetLastingEffectInstance<T>();
  if (setUp) setUp(*effect);
  effect->SetTurnsRemaining(turns);
  effect->SetSource(&source);
  // The owner is relative to the side whose card is running, so OPPONENT from the player's card
  // files on the AI's record.
  battle.AddLastingEffectToCharacter(effect, owner);
  // The same object that was filed, so a caller can still adjust it, as ForcedDraws does with the
  // phase.
  return effect;
}

// Stands in for the inventory the card table is constructed with; removing a consumable does
// nothing.
struct NoInventory : Vardune::RuneCards::ICardTableInventory {
  void RemoveConsumableFromInventory(const Vardune::Consumables::Consumable::AssetReference&, bool) override {}
};
}  // namespace

TEST(AllyDisabling, TheOpponentsAllySitsOutTheTurnsAfterTheCard) {
  BattleRig rig;
  // The ally explains the two sets of numbers below: with it the pool is 40 + 20 = 60 and the
  // might 4, without it 40 and 0.
  auto ally = Make<Character>({{"_name", std::string("Hound")}, {"_maxHealth", 20}, {"_might", 4}});
  rig.world.Add(Guid(810), *ally);
  // Unarmed, so the player lasts the five turns.
  rig.opponent = Make<Character>(
      {{"_name", std::string("Bandit")}, {"_maxHealth", 40}, {"_armor", Ref(Guid(902))}, {"_ally", Ref(Guid(810))}});
  // The rig registered its first bandit under 800, and the assignment above destroyed that one.
  // The new record has to take over the Guid before Start.
  rig.world.Add(Guid(800), *rig.opponent);
  NamedSource net("Net");
  // "Disable Ally" with turns 3: the count takes in the turn of creation, whose PRE_INIT has passed.
  RuneCard& card = rig.Card("Net", 5, TurnPhase::INIT_BASE,
                            [&](Battle& b) { File<AllyDisabledEffect>(b, 3 + 1, net, CharacterDesignation::OPPONENT); });
  std::vector<std::tuple<bool, int, int>> seen;  // disabled, pool maximum, might
  auto sub = rig.Watch(TurnPhase::INIT_BASE, [&](CharacterTurn&, CharacterTurn& op) {
    // Taken at the end of INIT_BASE, the phase in which the card files the effect in turn 1. That
    // turn still shows the ally active, as the effect acts in PRE_INIT.
    seen.emplace_back(op.allyDisabled, op.maxHealth, op.mightLevel);
  });
  std::vector<std::string> lines;
  rig.battle.debugOpponentEffectOutputCallback = [&](const std::string& l) { lines.push_back(l); };
  rig.Start();

  std::vector<std::vector<int32_t>> previewTurns;
  std::vector<int> allyHealth;
  rig.Play(card);
  for (int t = 2; t <= 5; ++t) {
    // Read before turn t is played, so it shows the disabled turns still to come: 3 before turn 2,
    // and none before turn 5.
    previewTurns.push_back(rig.battle.OpponentBuffDetailTracker().GetAllyDisabledStatBuffDetails().turns);
    allyHealth.push_back(ally->CurrentHealth());
    rig.Play();
  }
  // One more reading than the preview has. In turn 5 the pool is 12 + 16 = 28 and loses 8; the
  // remaining 20 fits within the bandit's own 40, leaving the ally 0.
  allyHealth.push_back(ally->CurrentHealth());

  using Row = std::tuple<bool, int, int>;
  // Of the count of 4, turn 1 uses one up without effect and turns 2 to 4 disable the ally.
  EXPECT_EQ(seen, (std::vector<Row>{{false, 60, 4}, {true, 40, 0}, {true, 40, 0}, {true, 40, 0}, {false, 60, 4}}));
  EXPECT_EQ(previewTurns, (std::vector<std::vector<int32_t>>{{3}, {2}, {1}, {}}));
  // Turn 1 drains the ally's share first (8 of 20); the disabled ally is then untouched by
  // damage, and back in turn 5 its 12 join the bandit's 16 before the split.
  EXPECT_EQ(allyHealth, (std::vector<int>{12, 12, 12, 12, 0}));
  // One line for each disabled turn, and none for the turn in which the card was played.
  EXPECT_EQ(lines, (std::vector<std::string>{"Net disabled ally.", "Net disabled ally.", "Net disabled ally."}));
  EXPECT_TRUE(rig.battle.GetAICharacterTurnData().lastingEffects.empty());
}

TEST(NextCardSpeed, ActsOnTheSidesNextCardsOnly) {
  struct Case {
    BoostRuneSpeedEffect::Operator op;
    int32_t operand;
    // The speed seen for a card of speed 3: 3 + 2 = 5, 3 - 10 stopped at 0, and 7 in place of 3.
    int nextSpeed;
    int32_t previewContribution;
  } cases[] = {
      {BoostRuneSpeedEffect::Operator::ADD, 2, 5, 2},
      {BoostRuneSpeedEffect::Operator::ADD, -10, 0, -10},
      {BoostRuneSpeedEffect::Operator::OVERRIDE, 7, 7, 6},  // the preview starts from speed 1
  };
  for (const Case& c : cases) {
    BattleRig rig;
    NamedSource haste("Haste");
    RuneCard& boost = rig.Card("Haste", 1, TurnPhase::POST_STAT_CALC, [&](Battle& b) {
      // Filed in POST_STAT_CALC, after this turn's speed has been seen, so one of the two turns
      // passes unused and the other covers the next card.
      File<BoostRuneSpeedEffect>(b, 1 + 1, haste, CharacterDesignation::SELF, [&](BoostRuneSpeedEffect& e) {
        e.operation = c.op;
        e.operand = c.operand;
      });
    });
    auto lunge = Make<RuneCard>({{"_displayName", std::string("Lunge")}, {"_speed", 3}});
    RuneCard& plain3 = *lunge;
    std::vector<int> speeds;
    auto sub = rig.Watch(TurnPhase::INIT_BASE, [&](CharacterTurn& pl, CharacterTurn&) { speeds.push_back(pl.runeSpeed); });
    rig.Start();
    rig.Play(boost);
    // Read between the two turns, while the boost is waiting for the next card.
    const auto& speed = rig.battle.PlayerBuffDetailTracker().GetSpeedStatBuffDetails();
    // Guards the calls to back() below.
    ASSERT_FALSE(speed.contributions.empty());
    EXPECT_EQ(speed.contributions.back(), c.previewContribution) << c.operand;
    EXPECT_EQ(speed.contributors.back(), std::optional<std::string>("Haste"));
    rig.Play(plain3);
    rig.Play(plain3);
    // The first 1 is the speed of Haste itself, and the closing 3 shows that the boost is gone
    // after one card.
    EXPECT_EQ(speeds, (std::vector<int>{1, c.nextSpeed, 3})) << c.operand;
  }
}

TEST(ForcedDraws, CardsJoinTheHandAfterEachOfTheirTurns) {
  struct Case {
    const char* name;
    bool bindTable;
    // With 5 health the bandit falls to the first strike, so that case has a single turn.
    int opponentHealth;
    // Counted at the end of POST_TURN, one entry a turn. Without a table no probe is subscribed,
    // so the list stays empty.
    std::vector<size_t> forcedPerTurn;
  } cases[] = {
      {"two turns from the one that made it", true, 400, {2, 2, 0}},
      {"no card table: nothing happens", false, 400, {}},
      {"the turn's strike ended the battle", true, 5, {0}},
  };
  for (const Case& c : cases) {
    BattleRig rig;
    rig.opponent = Make<Character>({{"_name", std::string("Bandit")}, {"_maxHealth", c.opponentHealth},
                                    {"_weapon", Ref(Guid(901))}, {"_armor", Ref(Guid(902))}});
    rig.world.Add(Guid(800), *rig.opponent);
    auto ward = Make<RuneCard>({{"_displayName", std::string("Ward")}, {"_speed", 1}}, "Ward");
    rig.world.Add(Guid(820), *ward);
    // The same card twice, which gives the 2 forced cards a turn and the hand of two.
    auto cards = std::make_shared<const std::vector<RuneCard::AssetReference>>(
        std::vector<RuneCard::AssetReference>{RuneCard::AssetReference(Guid(820)), RuneCard::AssetReference(Guid(820))});
    NamedSource summon("Summon");
    RuneCard& card = rig.Card("Summon", 5, TurnPhase::POST_SPIN, [&](Battle& b) {
      // No extra turn here: the card files in POST_SPIN and the effect acts later in that turn, so
      // a count of 2 covers turns 1 and 2 but not turn 3.
      auto e = File<ForceDrawnCardsEffect>(b, 2, summon, CharacterDesignation::SELF,
                                           [&](ForceDrawnCardsEffect& f) { f.cards = cards; });
      // Set after filing but within the same root call, so it is in place before the turn reaches
      // POST_DAMAGE_CALC.
      e->SetPhase(TurnPhase::POST_DAMAGE_CALC);
    });
    rig.Start();
    NoInventory inventory;
    Vardune::RuneCards::CardTableDeckSettings deck;
    std::shared_ptr<CardTable> table;
    std::vector<size_t> forced;
    std::vector<Engine::Subscription> subs;
    if (c.bindTable) {
      table = std::make_shared<CardTable>(rig.world, rig.battle, inventory, deck, rig.settings, nullptr, rig.random);
      // Bound before the first play, since the effect already acts within that turn.
      rig.container.Bind<CardTable>().FromInstance(table);
      subs.push_back(rig.Watch(TurnPhase::POST_TURN, [&](CharacterTurn&, CharacterTurn&) {
        forced.push_back(table->ForcedCards().size());
      }));
    }
    rig.Play(card);
    if (c.bindTable && c.opponentHealth > 5) {
      ASSERT_EQ(table->Hand().size(), 2u) << c.name;
      EXPECT_EQ(table->Hand()[0], ward.get());
      EXPECT_EQ(table->HandCardSources()[1], CardTable::CardSource::EFFECT);
      EXPECT_TRUE(table->ForcedCards().empty()) << "the draw took them";
    }
    // A finished battle gets no further turns, which is why the third case expects one entry only.
    if (rig.battle.CurrentResult() == Battle::Result::IN_PROGRESS) {
      rig.Play();
      rig.Play();
    }
    EXPECT_EQ(forced, c.forcedPerTurn) << c.name;
  }
}
