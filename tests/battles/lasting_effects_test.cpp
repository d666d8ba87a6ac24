// Lasting effects on stats, health and spinners: what each does to the record, what it tells
// the tracker and the readout, and in which turns it acts.
#include <gtest/gtest.h>

#include "battles/effects/lasting_spinner_effects.h"
#include "battles/effects/lasting_stat_effects.h"
#include "battles/effects/lasting_turn_effects.h"
#include "battles/lasting_test_support.h"

using namespace EffectTest;
using namespace Vardune::RuneCards::LastingEffects;
using Vardune::Battles::BattleBuffDetailTracker;
using Vardune::Battles::Elements;
using Vardune::RuneCards::ActionNodes::BaseStatOverride;
using Vardune::RuneCards::ActionNodes::EquipmentOverride;
using Vardune::RuneCards::EffectNodes::HealthEffect;
using Vardune::Spinners::SpinnerRegion;
using Vardune::Spinners::SpinnerRing;

namespace {
// A source that has a name and no card behind it, so the expected readout lines and contributors
// are known in full.
struct NamedSource : Vardune::RuneCards::IEffectSource {
  std::string name;
  explicit NamedSource(std::string n) : name(std::move(n)) {}
  std::string EffectSourceName() const override { return name; }
};

// A battle that was never set up: the player is the side evaluated, so SELF is its record.
struct LoneRecord : ::testing::Test {
  Battle battle;
  // Refers into the battle above, so the battle must stay declared first: members are initialised
  // in order of declaration.
  CharacterTurn& self = battle.GetPlayerCharacterTurnData();
  BattleBuffDetailTracker tracker;
  std::vector<std::string> lines;
  // Collects the readout. Tests that pass {} instead hand over an empty callback, so the effects
  // have to work without a readout too.
  DebugOutputCallback debug = [this](const std::string& l) { lines.push_back(l); };
  NamedSource card{"Ember"};
};
}  // namespace

TEST_F(LoneRecord, StatBoostRoundsInFloatsWithoutClamping) {
  struct Case {
    StatBoostEffect::Operator op;
    float operand;
    StatBoostEffect::RoundingMode mode;
    // What the rows show: 5 by 1.5 is 7.5, which ROUND takes to 8 and FLOOR to 7; 3 by 1.5 is 4.5,
    // which CEIL takes to 5. 1 by 2.5 is 2.5 and rounds to 2, so a half goes to the even number,
    // not away from zero. 3 and -10 give -7, since buffed equipment may be negative. An operator
    // without a member gives 0.
    int before, after;
  } cases[] = {
      {StatBoostEffect::Operator::MULTIPLY, 1.5f, StatBoostEffect::RoundingMode::ROUND, 5, 8},  // 7.5 to the even 8
      {StatBoostEffect::Operator::MULTIPLY, 1.5f, StatBoostEffect::RoundingMode::FLOOR, 5, 7},
      {StatBoostEffect::Operator::MULTIPLY, 1.5f, StatBoostEffect::RoundingMode::CEIL, 3, 5},
      {StatBoostEffect::Operator::MULTIPLY, 2.5f, StatBoostEffect::RoundingMode::ROUND, 1, 2},
      {StatBoostEffect::Operator::ADD, -10.0f, StatBoostEffect::RoundingMode::ROUND, 3, -7},
      {static_cast<StatBoostEffect::Operator>(9), 4.0f, StatBoostEffect::RoundingMode::ROUND, 3, 0},
  };
  for (const Case& c : cases) {
    // Set again for each row, because the previous one left its result here.
    self.buffedEquipment.attack.physical = c.before;
    StatBoostEffect e;
    e.stat = StatBoostEffect::Stat::ATTACK;
    e.operation = c.op;
    e.operand = c.operand;
    e.roundingMode = c.mode;
    e.ApplyEffect(battle, {});
    EXPECT_EQ(self.buffedEquipment.attack.physical, c.after) << c.before << " by " << c.operand;
  }
}

TEST_F(LoneRecord, StatBoostAddressesEveryMemberAndRegistersTheDifference) {
  self.buffedEquipment.defense.earth = 10;
  self.ruseLevel = 2;
  StatBoostEffect e;
  e.stat = StatBoostEffect::Stat::EARTH_DEFENSE;  // earth comes before poison here
  e.operation = StatBoostEffect::Operator::ADD;
  e.operand = 5;
  e.SetTurnsRemaining(3);
  e.SetSource(&card);
  // For a stat boost the preview does change the record, 10 to 15, and also registers the change
  // with the tracker. A health effect behaves differently, as a later test shows.
  e.PreviewEffect(battle, tracker);
  EXPECT_EQ(self.buffedEquipment.defense.earth, 15);
  const auto& earth = tracker.GetDefenseStatBuffDetails(Elements::EARTH);
  EXPECT_EQ(earth.contributions, std::vector<int32_t>{5});
  EXPECT_EQ(earth.turns, std::vector<int32_t>{3});
  EXPECT_EQ(earth.contributors[0], std::optional<std::string>("Ember"));

  e.stat = StatBoostEffect::Stat::RUSE;
  e.operation = StatBoostEffect::Operator::MULTIPLY;
  e.operand = 2;
  // Without a source the contributor is nullopt, not an empty name.
  e.SetSource(nullptr);
  e.PreviewEffect(battle, tracker);
  EXPECT_EQ(self.ruseLevel, 4);
  // The tracker gets the difference, 4 - 2 = 2, not the new level of 4.
  EXPECT_EQ(tracker.GetRuseStatBuffDetails().contributions, std::vector<int32_t>{2});
  EXPECT_EQ(tracker.GetRuseStatBuffDetails().contributors[0], std::nullopt);

  // A value outside the enum must leave the record alone and write no readout line; ruse stays at
  // the 4 reached above.
  e.stat = static_cast<StatBoostEffect::Stat>(2);  // no member 2
  e.ApplyEffect(battle, debug);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(self.ruseLevel, 4);

  // The question is answered by side and element together: ICE_ATTACK is neither an ice defense
  // nor a fire attack.
  e.stat = StatBoostEffect::Stat::ICE_ATTACK;
  EXPECT_TRUE(e.IsElementalAttackEffect(Elements::ICE));
  EXPECT_FALSE(e.IsElementalDefenseEffect(Elements::ICE));
  EXPECT_FALSE(e.IsElementalAttackEffect(Elements::FIRE));
  // Plain ATTACK changes the physical value, which does not count as elemental even when asked for
  // PHYSICAL.
  e.stat = StatBoostEffect::Stat::ATTACK;
  EXPECT_FALSE(e.IsElementalAttackEffect(Elements::PHYSICAL));
}

TEST_F(LoneRecord, CalculatedStatsNeverGoNegative) {
  // 40 - 200 would be -160 and is held at 0. This is the calculated output; the buffed equipment
  // of the earlier test has no such floor.
  self.runeOutput.defense.fire = 40;
  CalculationBoostEffect boost;
  boost.type = CalculationBoostEffect::Type::DEFENSE;
  boost.element = Elements::FIRE;
  boost.operand = -200;
  boost.SetSource(&card);
  boost.ApplyEffect(battle, debug);
  EXPECT_EQ(self.runeOutput.defense.fire, 0);
  // The line shows the operand as it was set, with one decimal, not the 40 points really lost.
  EXPECT_EQ(lines.back(), "Ember ADD FIRE DEFENSE -200.0");

  ReplaceCalculationEffect replace;
  replace.calculation = ReplaceCalculationEffect::CalculationType::DEFENSE;
  replace.result = -5;
  replace.OnEffectCreated();
  // Starts at 9 so that a 0 can only come from the effect. The result of -5 is held at 0 in the
  // same way as a boost.
  self.runeOutput.defense.physical = 9;
  replace.ApplyEffect(battle, {});
  EXPECT_EQ(self.runeOutput.defense.physical, 0);
}

TEST_F(LoneRecord, ReplacedCalculationTellsTheTrackerTheDifference) {
  self.runeOutput.attack.fire = 30;
  ReplaceCalculationEffect e;
  e.calculation = ReplaceCalculationEffect::CalculationType::FIRE_ATTACK;
  e.result = 12;
  e.SetTurnsRemaining(1);
  e.PreviewEffect(battle, tracker);
  EXPECT_EQ(self.runeOutput.attack.fire, 12);
  // 12 - 30 = -18: a replacement is reported as the change it makes, so that it can be listed next
  // to boosts.
  EXPECT_EQ(tracker.GetAttackStatBuffDetails(Elements::FIRE).contributions, std::vector<int32_t>{-18});
  EXPECT_TRUE(e.IsElementalAttackEffect(Elements::FIRE));
  // Earth and poison are the pair whose order differs between the lists of elements used here, so
  // mixing them up would show in these two checks.
  e.calculation = ReplaceCalculationEffect::CalculationType::EARTH_DEFENSE;
  EXPECT_TRUE(e.IsElementalDefenseEffect(Elements::EARTH));
  EXPECT_FALSE(e.IsElementalDefenseEffect(Elements::POISON));
}

TEST_F(LoneRecord, OverridesAndTheirReadoutLines) {
  BaseStatOverride base;
  // Stat picks the side and element the field on it, so this writes defense.ice and nothing on the
  // attack side.
  base.stat = BaseStatOverride::Stat::DEFENSE;
  base.element = Elements::ICE;
  base.value = 25;
  base.SetSource(&card);
  base.ApplyEffect(battle, debug);
  EXPECT_EQ(self.buffedEquipment.defense.ice, 25);
  EXPECT_TRUE(base.IsElementalDefenseEffect(Elements::ICE));

  EquipmentOverride weapon;
  weapon.slot = EquipmentOverride::Slot::WEAPON;
  weapon.stats = {1, 2, 0, 4, 5};  // physical, fire, ice, poison, earth
  // No source is set, which is why the weapon's readout lines below begin with a space where the
  // name would be.
  weapon.ApplyEffect(battle, debug);
  EXPECT_EQ(self.buffedEquipment.attack, (Vardune::Battles::BattleStat{1, 2, 0, 4, 5}));
  EXPECT_TRUE(weapon.IsElementalAttackEffect(Elements::FIRE));
  // The weapon does write its ice value, but a value of 0 does not make it an ice effect.
  EXPECT_FALSE(weapon.IsElementalAttackEffect(Elements::ICE));
  // A weapon fills the attack side only, so its fire value says nothing about defense.
  EXPECT_FALSE(weapon.IsElementalDefenseEffect(Elements::FIRE));

  // One line for each element, zeros included. The readout names earth before poison, whereas the
  // stats are given with poison before earth.
  EXPECT_EQ(lines, (std::vector<std::string>{"Ember set base ICE DEFENSE to 25", " set base PHYSICAL ATTACK to 1",
                                             " set base FIRE ATTACK to 2", " set base ICE ATTACK to 0",
                                             " set base EARTH ATTACK to 5", " set base POISON ATTACK to 4"}));
}

TEST_F(LoneRecord, HealthStaysInsideThePoolAndThePreviewOnlyListsIt) {
  self.currentHealth = 25;
  self.maxHealth = 30;
  HealthEffect heal;
  heal.healthBoost = 10;
  heal.SetTurnsRemaining(2);
  heal.SetSource(&card);
  // Here the preview leaves the health alone and only lists the boost. It lists the full 10,
  // although there is room for just 5.
  heal.PreviewEffect(battle, tracker);
  EXPECT_EQ(self.currentHealth, 25);
  EXPECT_EQ(tracker.GetHealthStatBuffDetails().contributions, std::vector<int32_t>{10});
  heal.ApplyEffect(battle, debug);
  // 25 + 10 is cut to the maximum of 30, while the readout still says 10.
  EXPECT_EQ(self.currentHealth, 30);
  EXPECT_EQ(lines.back(), "Ember added 10 health");
  heal.healthBoost = -99;
  heal.ApplyEffect(battle, {});
  // 30 - 99 stops at 0, so the pool is bounded at both ends.
  EXPECT_EQ(self.currentHealth, 0);
}

TEST_F(LoneRecord, TrackerShowsAConditionsRemainingTurns) {
  Vardune::TraitCondition condition;
  condition.activeTurnsRemaining = 4;
  HealthEffect heal;
  heal.healthBoost = 1;
  // The effect's own count is deliberately different from the condition's. When the source is a
  // trait condition, the tracker must show the condition's 4 turns, not this -1.
  heal.SetTurnsRemaining(-1);
  heal.SetSource(&condition);
  heal.PreviewEffect(battle, tracker);
  EXPECT_EQ(tracker.GetHealthStatBuffDetails().turns, std::vector<int32_t>{4});
}

TEST_F(LoneRecord, RegionBoostRevalidatesTheRing) {
  struct Case {
    SpinnerRegion region;
    SpinnerRegionBoostEffect::Type op;
    float operand;
    // The set is written normal, critical, miss. Starting from 0.5, 0.25, 0.25, critical + 0.5
    // makes 0.75: miss gives up its 0.25 first and normal the other 0.25, which leaves 0.25, 0.75,
    // 0. Halving normal hands the freed 0.25 to miss. Raising miss itself changes nothing, because
    // miss is what the other two leave over.
    Vardune::Spinners::SpinnerProbabilitySet expected;
    // Null where no readout line is expected, as for the unknown operation. The boost on miss does
    // write its line although the ring ends as it began.
    const char* line;
  } cases[] = {
      {SpinnerRegion::CRITICAL, SpinnerRegionBoostEffect::Type::ADD, 0.25f, {0.5f, 0.5f, 0.0f}, "Ember added 0.25 to DEFENSE CRITICAL"},
      {SpinnerRegion::CRITICAL, SpinnerRegionBoostEffect::Type::ADD, 0.5f, {0.25f, 0.75f, 0.0f}, "Ember added 0.5 to DEFENSE CRITICAL"},
      {SpinnerRegion::NORMAL, SpinnerRegionBoostEffect::Type::MULTIPLY, 0.5f, {0.25f, 0.25f, 0.5f}, "Ember multiplied DEFENSE NORMAL by 0.5"},
      {SpinnerRegion::MISS, SpinnerRegionBoostEffect::Type::ADD, 0.5f, {0.5f, 0.25f, 0.25f}, "Ember added 0.5 to DEFENSE MISS"},
      {SpinnerRegion::NORMAL, static_cast<SpinnerRegionBoostEffect::Type>(5), 0.5f, {0.5f, 0.25f, 0.25f}, nullptr},
  };
  for (const Case& c : cases) {
    lines.clear();
    // Starts each row from the same ring, which adds up to 1; the readout is emptied for the same
    // reason.
    self.spinnerRingSet.defense = {0.5f, 0.25f, 0.25f};
    SpinnerRegionBoostEffect e;
    e.ring = SpinnerRing::DEFENSE;
    e.region = c.region;
    e.operation = c.op;
    e.operand = c.operand;
    e.SetSource(&card);
    e.ApplyEffect(battle, debug);
    // The fractions are exact in binary, so the results can be compared without a tolerance.
    EXPECT_EQ(self.spinnerRingSet.defense, c.expected) << c.operand;
    if (c.line) EXPECT_EQ(lines, std::vector<std::string>{c.line});
    else EXPECT_TRUE(lines.empty());
  }
}

TEST_F(LoneRecord, SpinnerMultiplierRingAndSpeed) {
  // This set begins with miss, unlike the probability sets, which begin with normal.
  self.spinnerMultiplierSet = {0.0f, 1.0f, 2.0f};  // miss, normal, critical
  SpinnerMultiplierOverrideEffect m;  // what a default node makes: ADD 1.0 on NORMAL
  m.type = SpinnerMultiplierOverrideEffect::Type::ADD;
  m.operand = 1.0f;
  m.SetSource(&card);
  // 1 + 1 gives 2 on normal; further down, 2 by 1.5 gives 3 on critical. The same effect object is
  // changed and applied again, so its earlier result must not leak into the next.
  m.ApplyEffect(battle, debug);
  EXPECT_EQ(self.spinnerMultiplierSet.normal, 2.0f);
  m.type = SpinnerMultiplierOverrideEffect::Type::MULTIPLY;
  m.region = SpinnerRegion::CRITICAL;
  m.operand = 1.5f;
  m.ApplyEffect(battle, debug);
  EXPECT_EQ(self.spinnerMultiplierSet.critical, 3.0f);

  SpinnerRegionOverrideEffect ring;
  ring.ring = SpinnerRing::ATTACK;
  // The three add up to 2.1. A region boost would even that out, but an override is taken as
  // given.
  ring.regions = {0.7f, 0.7f, 0.7f};  // kept exactly, not validated
  ring.SetSource(&card);
  ring.ApplyEffect(battle, debug);
  EXPECT_EQ(self.spinnerRingSet.attack, (Vardune::Spinners::SpinnerProbabilitySet{0.7f, 0.7f, 0.7f}));

  self.spinnerRotationSpeed = 2.0f;
  SpinnerSpeedEffect speed;  // MULTIPLY 1.0 unless set
  EXPECT_EQ(speed.operation, SpinnerSpeedEffect::Type::MULTIPLY);
  speed.operand = 1.25f;
  speed.SetSource(&card);
  speed.ApplyEffect(battle, debug);
  speed.operation = SpinnerSpeedEffect::Type::ADD;
  speed.operand = 0.5f;
  speed.ApplyEffect(battle, debug);
  // 2 by 1.25 is 2.5, and 0.5 more is 3. The order matters: adding first would give 3.125.
  EXPECT_FLOAT_EQ(self.spinnerRotationSpeed, 3.0f);

  // The effects word their lines differently, down to the full stop that only the added speed has.
  // The ring is read out as normal, critical, miss.
  EXPECT_EQ(lines, (std::vector<std::string>{"Ember NORMAL ADD 1", "Ember CRITICAL MULTIPLY 1.5",
                                             "Ember set ATTACK spinner to N:0.7, C:0.7, M:0.7",
                                             "Ember multiplied spinner speed by 1.25",
                                             "Ember added 0.5 to spinner speed."}));
}

// Each family laid by the player's card on the player with a count, in the phase the
// creating node prefers: it acts in the turn it was made and in the count's turns after.
TEST(LastingEffectTurns, EachFamilyActsForItsCount) {
  using MakeEffect = std::function<std::shared_ptr<ILastingEffect>(Battle&)>;
  using Probe = std::function<bool(CharacterTurn&)>;
  // One row of the table: how to make the effect, the phase in which it is laid and looked at, and
  // a probe that tells from the player's record whether it acted. A probe must be false on an
  // untouched record, or the turns after the count would wrongly read as true.
  struct Family {
    const char* name;
    TurnPhase phase;
    MakeEffect make;
    Probe acted;
  };
  const std::vector<Family> families = {
      {"base stat", TurnPhase::INIT_BASE,
       [](Battle& b) {
         // The stat is left at its default, and the probe shows that this is the attack side.
         auto e = b.GetLastingEffectInstance<BaseStatOverride>();
         e->element = Elements::FIRE;
         e->value = 7;
         return e;
       },
       [](CharacterTurn& t) { return t.buffedEquipment.attack.fire == 7; }},
      {"equipment", TurnPhase::INIT_SPINNERS,
       [](Battle& b) {
         auto e = b.GetLastingEffectInstance<EquipmentOverride>();
         e->stats = {3, 0, 0, 0, 0};
         return e;
       },
       [](CharacterTurn& t) { return t.buffedEquipment.attack.physical == 3; }},
      {"stat boost", TurnPhase::INIT_SPINNERS,
       [](Battle& b) {
         auto e = b.GetLastingEffectInstance<StatBoostEffect>();
         e->stat = StatBoostEffect::Stat::MIGHT;
         e->operand = 4;
         return e;
       },
       [](CharacterTurn& t) { return t.mightLevel == 7; }},
      {"replace calculation", TurnPhase::STAT_CALC,
       [](Battle& b) {
         auto e = b.GetLastingEffectInstance<ReplaceCalculationEffect>();
         e->calculation = ReplaceCalculationEffect::CalculationType::ICE_ATTACK;
         e->result = 33;
         return e;
       },
       [](CharacterTurn& t) { return t.runeOutput.attack.ice == 33; }},
      {"calculation boost", TurnPhase::POST_STAT_CALC,
       [](Battle& b) {
         // Type and element stay at their defaults, which lead to the physical attack; the
         // expected 20 is a doubled 10.
         auto e = b.GetLastingEffectInstance<CalculationBoostEffect>();
         e->operation = CalculationBoostEffect::Operator::MULTIPLY;
         e->operand = 2;
         return e;
       },
       [](CharacterTurn& t) { return t.runeOutput.attack.physical == 20; }},
      {"health", TurnPhase::POST_SPIN,
       [](Battle& b) {
         auto e = b.GetLastingEffectInstance<HealthEffect>();
         // The only row that sets the effect's phase itself. It has to match the phase of the row,
         // where the probe looks.
         e->SetPhase(TurnPhase::POST_SPIN);
         // The probe compares with startHealth and still expects a difference of exactly 1 in the
         // third turn, so that field has to follow the health at the start of each turn.
         e->healthBoost = -1;
         return e;
       },
       [](CharacterTurn& t) { return t.currentHealth == t.startHealth - 1; }},
      {"spinner multiplier", TurnPhase::INIT_SPINNERS,
       [](Battle& b) {
         // The type is set because the probe's 2 means 1 added to a normal multiplier of 1.
         auto e = b.GetLastingEffectInstance<SpinnerMultiplierOverrideEffect>();
         e->type = SpinnerMultiplierOverrideEffect::Type::ADD;
         e->operand = 1;
         return e;
       },
       [](CharacterTurn& t) { return t.spinnerMultiplierSet.normal == 2.0f; }},
      {"region boost", TurnPhase::INIT_SPINNERS,
       [](Battle& b) {
         auto e = b.GetLastingEffectInstance<SpinnerRegionBoostEffect>();
         e->region = SpinnerRegion::NORMAL;
         e->operation = SpinnerRegionBoostEffect::Type::MULTIPLY;
         // The probe's 0.5 is half of a ring that starts out with normal at 1.
         e->operand = 0.5f;
         return e;
       },
       [](CharacterTurn& t) { return t.spinnerRingSet.attack.normal == 0.5f; }},
      {"region override", TurnPhase::INIT_SPINNERS,
       [](Battle& b) {
         auto e = b.GetLastingEffectInstance<SpinnerRegionOverrideEffect>();
         e->ring = SpinnerRing::DEFENSE;
         // All of the ring goes to critical, the second value, which is the one the probe reads.
         e->regions = {0.0f, 1.0f, 0.0f};
         return e;
       },
       [](CharacterTurn& t) { return t.spinnerRingSet.defense.critical == 1.0f; }},
      {"spinner speed", TurnPhase::INIT_SPINNERS,
       [](Battle& b) {
         auto e = b.GetLastingEffectInstance<SpinnerSpeedEffect>();
         // The operation is left at MULTIPLY, so a speed of 1 becomes 3.
         e->operand = 3;
         return e;
       },
       [](CharacterTurn& t) { return t.spinnerRotationSpeed == 3.0f; }},
  };
  // count -> turns in which the effect acts (of five)
  const std::vector<std::pair<int, std::vector<bool>>> counts = {
      {-2, {true, false, false, false, false}},
      {0, {true, false, false, false, false}},
      {1, {true, false, false, false, false}},
      {3, {true, true, true, false, false}},
  };
  for (const Family& f : families) {
    // The count includes the turn in which the effect is laid: 3 means turns 1 to 3. Counts of 1,
    // 0 and -2 come out alike, because an effect always gets the turn it was made in and a count
    // below 1 neither cancels it nor makes it permanent.
    for (const auto& [count, expected] : counts) {
      // A new rig for each pair, so that no effect, health or turn number carries over from the
      // previous one.
      BattleRig rig;
      // Both sides stand for all five turns: a decided battle takes no further turn.
      const VarduneTest::FieldValues hardy{{"_maxHealth", 1000}};
      VarduneTest::FieldSetter setter(hardy);
      rig.player->Describe(setter);
      // Called after the new value has been written, and before Start builds the battle from the
      // characters.
      rig.player->OnEnable();
      rig.opponent->Describe(setter);
      // A structured binding cannot be captured by a lambda in C++17, hence the plain copy.
      const int n = count;
      RuneCard& card = rig.Card("Rune", 2, f.phase, [&f, n](Battle& b) {
        auto e = f.make(b);
        // The count is set before the battle takes the effect over, so it is already in place if
        // the effect acts at once.
        e->SetTurnsRemaining(n);
        b.AddLastingEffectToCharacter(e, Vardune::Battles::CharacterDesignation::SELF);
      });
      rig.Start();
      std::vector<bool> seen;
      // The watcher listens to the phase in which the card lays its effect. Each row expects turn
      // 1 to be true, so the watcher has to see the record after the card and the effect have done
      // their work.
      auto watch = rig.Watch(f.phase, [&](CharacterTurn& player, CharacterTurn&) { seen.push_back(f.acted(player)); });
      rig.Play(card);
      // The card is played in turn 1 only; what is seen in the other four turns comes from the
      // lasting effect alone.
      for (int t = 1; t < 5; ++t) rig.Play();
      // Comparing whole vectors also proves that the phase was seen exactly once in each of the
      // five turns.
      EXPECT_EQ(seen, expected) << f.name << " with count " << count;
    }
  }
}

// Laid on the other side in the same phase: it acts at once only when its maker goes first.
TEST(LastingEffectTurns, OnTheOpponentItActsAtOnceOnlyForTheFasterSide) {
  // At speed 5 the player goes first, so the effect is in place when the opponent reaches the
  // phase: 10 - 7 = 3. At speed 1 the opponent has already passed it, and the count of 1 is used
  // up before the next turn, so the effect never acts.
  for (const auto& [speed, expected] :
       std::vector<std::pair<int, std::vector<int>>>{{5, {3, 0, 0}}, {1, {0, 0, 0}}}) {
    BattleRig rig;
    RuneCard& card = rig.Card("Hex", speed, TurnPhase::INIT_SPINNERS, [](Battle& b) {
      auto e = b.GetLastingEffectInstance<StatBoostEffect>();
      e->stat = StatBoostEffect::Stat::ATTACK;
      e->operation = StatBoostEffect::Operator::ADD;
      e->operand = -7;
      // With a count of 1 the turn of laying is the only chance to act, which is what makes the
      // order of the two sides visible.
      e->SetTurnsRemaining(1);
      b.AddLastingEffectToCharacter(e, Vardune::Battles::CharacterDesignation::OPPONENT);
    });
    rig.Start();
    std::vector<int> opponentAttack;
    // Reads the second record, the opponent's, since that is where the effect was laid.
    auto watch = rig.Watch(TurnPhase::INIT_SPINNERS, [&](CharacterTurn&, CharacterTurn& op) {
      opponentAttack.push_back(op.buffedEquipment.attack.physical);
    });
    rig.Play(card);
    rig.Play();
    rig.Play();
    // Turns the opponent's normal attack of 10 into 0, so that the expected rows show at a glance
    // in which turns the effect acted.
    for (int& a : opponentAttack) a = a == 10 ? 0 : a;  // 0: untouched
    EXPECT_EQ(opponentAttack, expected) << "card speed " << speed;
  }
}
