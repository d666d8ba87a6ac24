/*
 * Pins down the arithmetic of a battle turn from the bottom up. It begins with stats per element
 * and their clamps, goes on to lookups by enum value, then to how a CharacterTurn gathers stats,
 * computes rune output and resets, and ends with the card's usability roll. The later tests
 * compare whole BattleStat values and expect clamped results, so a failure in the first ones can
 * explain failures further down. Random rolls use fixed seeds, which makes each run repeatable.
 */
#include "battles/engine/battle_stat.h"

#include <gtest/gtest.h>

#include "battles/engine/character_turn.h"
#include "engine/core/random.h"
#include "world/content/character.h"
#include "world/world_test_support.h"

using namespace Vardune::Battles;
using Vardune::Spinners::SpinnerRegion;
using Vardune::Spinners::SpinnerRing;
using VarduneTest::FieldValues;
using VarduneTest::Make;

TEST(BattleStatTest, IndexerMapsElementsToFieldsAndIgnoresOthers) {
  BattleStat s{1, 2, 3, 4, 5};  // physical, fire, ice, poison, earth
  EXPECT_EQ(s.Item(Elements::PHYSICAL), 1);
  EXPECT_EQ(s.Item(Elements::FIRE), 2);
  EXPECT_EQ(s.Item(Elements::ICE), 3);
  EXPECT_EQ(s.Item(Elements::EARTH), 5);
  EXPECT_EQ(s.Item(Elements::POISON), 4);
  // The values just outside the five elements. Reading one gives 0, and writing one must not spill
  // into a neighbouring field.
  for (int bad : {-1, 5}) {
    EXPECT_EQ(s.Item(static_cast<Elements>(bad)), 0);
    s.SetItem(static_cast<Elements>(bad), 99);
    EXPECT_EQ(s, (BattleStat{1, 2, 3, 4, 5}));
  }
  s.SetItem(Elements::EARTH, 9);
  EXPECT_EQ(s.earth, 9);
}

TEST(BattleStatTest, ArithmeticIsFieldwiseWithoutClamp) {
  // Signs are mixed on purpose: 2 + -8 stays -6 and 0 - -2 gives 2. Limits apply only where a
  // clamp is called.
  BattleStat a{5, -3, 0, 7, 2}, b{1, 4, -2, 7, -8};
  EXPECT_EQ(a + b, (BattleStat{6, 1, -2, 14, -6}));
  EXPECT_EQ(a - b, (BattleStat{4, -7, 2, 0, 10}));
}

TEST(BattleStatTest, ClampsChangeTheValueAndReturnTheResult) {
  struct Case { BattleStat in; BattleStat nonNegative; BattleStat defense; };
  const Case cases[] = {
      {{-5, -150, 150, -100, 100}, {0, 0, 150, 0, 100}, {0, -100, 100, -100, 100}},
      {{3, -20, 20, 0, -101}, {3, 0, 20, 0, 0}, {3, -20, 20, 0, -100}},
      {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
      {{200, 101, -99, 50, 0}, {200, 101, 0, 50, 0}, {200, 100, -99, 50, 0}},
  };
  for (const Case& c : cases) {
    // Each clamp gets its own copy because it changes the object it is called on. Attack shares
    // the non-negative column, since it has a floor of 0 but no ceiling: 150 stays 150, while
    // defense is held between -100 and 100.
    BattleStat n = c.in, a = c.in, d = c.in;
    EXPECT_EQ(n.ClampToNonNegative(), c.nonNegative);
    EXPECT_EQ(n, c.nonNegative);
    EXPECT_EQ(a.ClampToValidAttackValues(), c.nonNegative);
    EXPECT_EQ(d.ClampToValidDefenseValues(), c.defense);
    EXPECT_EQ(d, c.defense);
  }
}

TEST(BattleStatTest, SpinnerIndexersFallBackOutsideTheirRange) {
  Vardune::Spinners::SpinnerResult r;
  r.SetItem(SpinnerRing::DEFENSE, SpinnerRegion::MISS);
  // This write must vanish: ring 7 reads back as NORMAL below, and the attack ring keeps its
  // default.
  r.SetItem(static_cast<SpinnerRing>(7), SpinnerRegion::CRITICAL);
  EXPECT_EQ(r.Item(SpinnerRing::DEFENSE), SpinnerRegion::MISS);
  EXPECT_EQ(r.Item(SpinnerRing::ATTACK), SpinnerRegion::NORMAL);
  EXPECT_EQ(r.Item(static_cast<SpinnerRing>(7)), SpinnerRegion::NORMAL);

  CharacterTurn::SpinnerMultiplierSet m{0.25f, 1.0f, 2.0f};  // miss, normal, critical
  EXPECT_EQ(m.Item(SpinnerRegion::CRITICAL), 2.0f);
  // An unknown region reads as a miss, but writing to one is dropped, so miss keeps 0.25 instead
  // of becoming 9.
  EXPECT_EQ(m.Item(static_cast<SpinnerRegion>(3)), 0.25f);
  m.SetItem(static_cast<SpinnerRegion>(3), 9.0f);
  EXPECT_EQ(m.miss, 0.25f);

  CharacterTurn::SpinnerRingSet rings;
  rings.attack = {0.5f, 0.5f, 0};
  // An unknown ring gives an all-zero set, not the attack ring's values set just above.
  EXPECT_EQ(rings.Item(static_cast<SpinnerRing>(-1)), (Vardune::Spinners::SpinnerProbabilitySet{0, 0, 0}));
  EXPECT_EQ(rings.Item(SpinnerRing::ATTACK).critical, 0.5f);
}

TEST(BattleStatTest, DamageReportTotalIsUnclampedSum) {
  CharacterTurn::DamageReport report{{3, -1, 0, 0, 2}};
  // 3 - 1 + 2 = 4: the negative element lowers the total instead of counting as 0.
  EXPECT_EQ(report.Total(), 4);
}

TEST(CharacterTurnTest, RuneOutputAppliesRingMultipliersWithHalfEvenRounding) {
  // Attack is multiplied by its ring's multiplier, and so is a positive defense. A negative
  // defense is divided, so a better roll helps there too: -20 / 2 = -10, -20 / 0.5 = -40, and -80
  // / 0.5 = -160 is clamped to -100. Rounding halves upwards would turn 2.5 into 3 and fail the
  // first row.
  struct Case { int32_t attack; float mA; int32_t defense; float mD; int32_t outAttack; int32_t outDefense; };
  const Case cases[] = {
      {5, 0.5f, -20, 2.0f, 2, -10},   // R(2.5) = 2; a strong roll shrinks a vulnerability
      {7, 0.5f, -20, 0.5f, 4, -40},   // R(3.5) = 4; a weak roll widens it
      {7, 1.0f, -20, 0.0f, 7, -20},   // a zero multiplier leaves a vulnerability as it is
      {7, 0.0f, 30, 0.0f, 0, 0},
      {3, 1.5f, 90, 2.0f, 4, 100},    // R(4.5) = 4; defense clamps to 100
      {-1, 1.0f, -80, 0.5f, 0, -100}, // attack clamps to 0, defense to -100
  };
  for (const Case& c : cases) {
    CharacterTurn turn;
    turn.buffedEquipment.attack.fire = c.attack;
    turn.buffedEquipment.defense.fire = c.defense;
    turn.spinnerMultiplierSet = {0.0f, c.mA, c.mD};  // normal drives attack, critical defense
    // The two rings land on different regions, so swapping their results would apply the wrong
    // multiplier.
    turn.spinnerResult.attackResult = SpinnerRegion::NORMAL;
    turn.spinnerResult.defenseResult = SpinnerRegion::CRITICAL;
    turn.EvaluateRuneOutput();
    EXPECT_EQ(turn.runeOutput.attack.fire, c.outAttack) << c.attack << " x " << c.mA;
    EXPECT_EQ(turn.runeOutput.defense.fire, c.outDefense) << c.defense << " x " << c.mD;
  }
}

namespace {
std::unique_ptr<Vardune::Character> MakeCharacter(int health, int might, int ruse, int arcane) {
  return Make<Vardune::Character>({{"_maxHealth", health}, {"_might", might}, {"_ruse", ruse}, {"_arcane", arcane}});
}
}  // namespace

TEST(CharacterTurnTest, RecalcCountsAnEnabledAllyAndOnlyTheCharactersBuffs) {
  auto hero = MakeCharacter(30, 2, 5, 1);
  auto ally = MakeCharacter(20, 4, 1, 1);
  hero->SetCurrentHealth(25);
  hero->SetAttackBuffs({2, -9, 0, 0, 0});
  hero->SetDefenseBuffs({0, 150, 0, 0, 0});
  // Large enough to show at once if the ally's buffs were added to the hero's.
  ally->SetAttackBuffs({50, 50, 50, 50, 50});
  ally->SetMightLevel({4, 6});  // the buffed value counts

  auto weapon = Make<Vardune::Weapon>({{"_attack.physical", 3}, {"_attack.fire", 4},
                                       {"_spinnerRegions.normal", 0.6f}, {"_spinnerRegions.critical", 0.2f}});
  auto armor = Make<Vardune::Armor>({{"_defense.fire", 10}});
  EquipmentSet gear{weapon.get(), armor.get()};

  CharacterTurn turn;
  turn.Init();
  turn.RecalcBuffableStats(*hero, ally.get(), gear, {0.5f, 0.5f, 0.0f}, 2.5f, true);
  // Health adds up: 25 + 20 = 45 of 30 + 20 = 50, with the ally at its maximum because no current
  // health was set. Levels take the higher of the two, so might is 6 and not 8.
  EXPECT_EQ(turn.startHealth, 45);
  EXPECT_EQ(turn.currentHealth, 45);
  EXPECT_EQ(turn.maxHealth, 50);
  EXPECT_EQ(turn.mightLevel, 6);
  EXPECT_EQ(turn.ruseLevel, 5);
  // Physical is 3 + 2 = 5, and fire 4 - 9 is clamped to 0. Defense against fire is 10 + 150,
  // clamped to 100. The unbuffed set keeps the equipment's plain 3 and 4.
  EXPECT_EQ(turn.buffedEquipment.attack, (BattleStat{5, 0, 0, 0, 0}));
  EXPECT_EQ(turn.buffedEquipment.defense, (BattleStat{0, 100, 0, 0, 0}));
  EXPECT_EQ(turn.unbuffedEquipment.attack, (BattleStat{3, 4, 0, 0, 0}));
  // The weapon gives only normal 0.6 and critical 0.2; miss is the remainder.
  EXPECT_FLOAT_EQ(turn.spinnerRingSet.attack.miss, 0.2f);
  EXPECT_FLOAT_EQ(turn.spinnerRingSet.special.critical, 0.5f);
  EXPECT_EQ(turn.spinnerRotationSpeed, 2.5f);

  // The ally is still passed in below, so the flag alone has to remove its health and might.
  turn.allyDisabled = true;
  turn.RecalcBuffableStats(*hero, ally.get(), gear, {0.5f, 0.5f, 0.0f}, 2.5f, false);
  EXPECT_EQ(turn.startHealth, 25);
  EXPECT_EQ(turn.maxHealth, 30);
  EXPECT_EQ(turn.mightLevel, 2);
  EXPECT_EQ(turn.spinnerRingSet.special, (Vardune::Spinners::SpinnerProbabilitySet{0, 0, 1}))
      << "without a special ability the special ring is all miss";
}

TEST(CharacterTurnTest, PrepareResetsTurnResultsButKeepsFlagsSpeedAndLists) {
  auto hero = MakeCharacter(10, 1, 1, 1);
  CharacterTurn turn;
  turn.Init();
  turn.cardFailed = turn.didEscape = true;
  turn.runeSpeed = 4;
  turn.spinnerResult.attackResult = SpinnerRegion::MISS;
  turn.runeOutput.attack.fire = 8;
  turn.damageTaken.elemental.ice = 3;
  // Has to come before PrepareForNextTurn, which clears damageTaken; the copy in the history is
  // what survives.
  turn.RecordDamageReport();
  // Null ally and empty equipment are accepted. The fields set above differ from their defaults,
  // so what was reset and what was kept can be told apart.
  turn.PrepareForNextTurn(*hero, nullptr, {}, {}, 1.0f, {0.5f, 1.0f, 2.0f}, true);
  EXPECT_TRUE(turn.cardFailed && turn.didEscape);
  EXPECT_EQ(turn.runeSpeed, 4);
  EXPECT_EQ(turn.spinnerResult, Vardune::Spinners::SpinnerResult{});
  EXPECT_EQ(turn.runeOutput.attack, BattleStat{});
  EXPECT_EQ(turn.damageTaken.elemental, BattleStat{});
  EXPECT_EQ(turn.spinnerMultiplierSet.critical, 2.0f);
  ASSERT_EQ(turn.damageTakenHistory.size(), 1u);
  EXPECT_EQ(turn.damageTakenHistory[0].elemental.ice, 3);
}

TEST(RuneCardTest, UsabilityAndTheRandomRollPickTheStrictlyHighestMinimum) {
  // The attribute with the strictly highest minimum decides: a number is drawn from 1 up to that
  // minimum and passes if it is not above the character's level. For minimums 5, 1, 1 a might of 5
  // passes on any draw and a might of 0 on none, however high the rest. Without a single highest
  // minimum, the range ends at the character's own might.
  struct Case { int m, r, a; int M, R, A; bool always; bool never; };
  const Case cases[] = {
      {0, 0, 0, 1, 0, 0, true, false},   // no highest minimum: might 1 always passes
      {3, 3, 1, 1, 0, 0, true, false},   // tie between the two highest: draw from 1..might
      {5, 1, 1, 5, 0, 0, true, false},   // might decides
      {5, 1, 1, 0, 9, 9, false, true},
      {1, 1, 4, 0, 0, 4, true, false},   // arcane decides
      {1, 4, 1, 9, 0, 9, false, true},   // ruse decides
      {2, 2, 2, 0, 0, 0, false, true},   // might 0 draws 1 and a total of 0 fails
  };
  for (const Case& c : cases) {
    auto card = Make<Vardune::RuneCard>({{"_minimumMight", c.m}, {"_minimumRuse", c.r}, {"_minimumArcane", c.a}});
    CharacterTurn turn;
    turn.mightLevel = c.M;
    turn.ruseLevel = c.R;
    turn.arcaneLevel = c.A;
    Engine::Random random(42);
    int passes = 0;
    // Adds 1 for each pass. These rows leave nothing to chance, so the count must be exactly 200
    // or 0.
    for (int i = 0; i < 200; ++i) passes += Vardune::RuneCard::DoUsableTest(*card, turn, random);
    if (c.always) {
      EXPECT_EQ(passes, 200) << c.m << c.r << c.a;
    }
    if (c.never) {
      EXPECT_EQ(passes, 0) << c.m << c.r << c.a;
    }
  }
  auto card = Make<Vardune::RuneCard>({{"_minimumMight", 2}, {"_minimumRuse", 1}, {"_minimumArcane", 3}});
  CharacterTurn turn;
  // Levels equal to their minimums are enough here. Unlike the roll, this check looks at all
  // three, so lowering ruse alone to 0 makes the card unusable.
  turn.mightLevel = 2;
  turn.ruseLevel = 1;
  turn.arcaneLevel = 3;
  EXPECT_TRUE(Vardune::RuneCard::GetIsUsable(*card, turn));
  turn.ruseLevel = 0;
  EXPECT_FALSE(Vardune::RuneCard::GetIsUsable(*card, turn));
}

TEST(RuneCardTest, RollDrawsAcrossTheWholeRange) {
  // Might 4 of 8: roughly half of the draws from 1..8 pass.
  auto card = Make<Vardune::RuneCard>({{"_minimumMight", 8}});
  CharacterTurn turn;
  turn.mightLevel = 4;
  Engine::Random random(7);
  int passes = 0;
  for (int i = 0; i < 4000; ++i) passes += Vardune::RuneCard::DoUsableTest(*card, turn, random);
  // Draws 1 to 4 pass and 5 to 8 fail, so 2000 of 4000 are expected. The standard deviation is
  // about 32, which makes 200 a wide margin that still catches a range off by one, such as 4 in 7
  // with about 2286.
  EXPECT_NEAR(passes, 2000, 200);
}
