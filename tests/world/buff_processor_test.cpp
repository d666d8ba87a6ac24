/*
 * Checks how a character's stats are rebuilt from its active buffs and what a passing turn does to
 * them. Each test gives out buffs that write to a shared log, calls the processor, then reads the
 * stats, the remaining buffs and the log, whose order shows which effects ran and when. The
 * processor needs its world injected before use.
 */
#include "world/consumables/buff_processor.h"

#include <gtest/gtest.h>

#include "world/world_test_support.h"

using namespace Vardune;
using namespace Vardune::Consumables;
using VarduneTest::Make;

namespace {
// Adds might to the buffed value and counts its instant applications.
class MightBuff : public IBuff {
 public:
  MightBuff(int turns, int amount, std::vector<std::string>* log, std::string name)
      : _turns(turns), _amount(amount), _log(log), _name(std::move(name)) {}
  int32_t TurnsRemaining() const override { return _turns; }
  void SetTurnsRemaining(int32_t turns) override { _turns = turns; }
  // Adds to whatever value is there, so the result is right only after a reset to the base:
  // applied twice without one, a buff of 4 would count as 8.
  void ApplyBuffEffects(ICharacter& owner, IWorld&) override {
    auto might = owner.MightLevel();
    might.buffedValue += _amount;
    owner.SetMightLevel(might);
    _log->push_back("buff " + _name);
  }
  void ApplyInstantEffects(ICharacter&, IWorld&) override { _log->push_back("instant " + _name); }
  void RegisterDetails(Battles::BattleBuffDetailTracker&) override {}

 private:
  int _turns, _amount;
  // Points to the fixture's list, so all buffs of a test write to one log in call order.
  std::vector<std::string>* _log;
  std::string _name;
};

struct BuffFixture : ::testing::Test {
  std::unique_ptr<PlayerCharacter> player = Make<PlayerCharacter>({{"_might", 2}});
  std::unique_ptr<Character> opponent = Make<Character>({{"_might", 5}});
  VarduneTest::FakeWorld world;
  BuffProcessor processor;
  std::vector<std::string> log;

  // Only the player is set up here. The opponent stays unknown to the processor until a test
  // registers it.
  void SetUp() override {
    world.player = player.get();
    processor.Inject(world);
  }
  void Give(ICharacter& c, int turns, int amount, const std::string& name) {
    c.ActiveBuffs().push_back(std::make_shared<MightBuff>(turns, amount, &log, name));
  }
};
}  // namespace

TEST_F(BuffFixture, RecalculationResetsThenAppliesOldestFirst) {
  Give(*player, 3, 1, "a");
  Give(*player, 3, 4, "b");
  // No buff here gives attack values, so the zeros expected below show that the reset ran.
  player->SetAttackBuffs({9, 9, 9, 9, 9});
  processor.RecalculateBuffableStats(*player);
  EXPECT_EQ(player->MightLevel().buffedValue, 7);
  EXPECT_EQ(player->AttackBuffs(), Battles::BattleStat{});
  EXPECT_EQ(log, (std::vector<std::string>{"buff a", "buff b"}));
}

TEST_F(BuffFixture, TurnCountRemovesExpiredBuffsAndRepeatsInstantEffects) {
  Give(*player, 1, 1, "short");
  Give(*player, 3, 4, "long");
  processor.RecalculateBuffableStats(*player);
  log.clear();

  // "short" drops from 1 to 0 and is removed, which brings a rebuild to 2 + 4 = 6. Instant effects
  // follow the rebuild.
  processor.IncrementTurnCountForCharacter(*player);
  EXPECT_EQ(player->ActiveBuffs().size(), 1u);
  EXPECT_EQ(player->MightLevel().buffedValue, 6);
  EXPECT_EQ(log, (std::vector<std::string>{"buff long", "instant long"}));

  log.clear();
  processor.IncrementTurnCountForCharacter(*player);
  EXPECT_EQ(log, (std::vector<std::string>{"instant long"})) << "nothing removed: no re-application";
  EXPECT_EQ(player->ActiveBuffs()[0]->TurnsRemaining(), 1);

  Give(*player, 0, 1, "spent");
  // "long" drops from 1 to 0 and "spent" had no turns left, so both go and might returns to its
  // base of 2.
  processor.IncrementTurnCountForCharacter(*player);
  EXPECT_TRUE(player->ActiveBuffs().empty());
  EXPECT_EQ(player->MightLevel().buffedValue, 2);
}

TEST_F(BuffFixture, OpponentCountsOnlyOnceRegisteredAndClearingRestoresBaseValues) {
  Give(*opponent, 1, 2, "foe");
  processor.IncrementTurnCount();
  EXPECT_EQ(opponent->ActiveBuffs().size(), 1u) << "no opponent registered yet";
  processor.RegisterOpponent(opponent.get());
  Give(*player, 5, 3, "mine");
  processor.RecalculateBuffableStats(*player);
  processor.RecalculateBuffableStats(*opponent);
  EXPECT_EQ(opponent->MightLevel().buffedValue, 7);

  processor.ClearAllBuffs();
  EXPECT_TRUE(player->ActiveBuffs().empty());
  EXPECT_TRUE(opponent->ActiveBuffs().empty());
  EXPECT_EQ(player->MightLevel().buffedValue, 2);
  EXPECT_EQ(opponent->MightLevel().buffedValue, 5);
}

TEST_F(BuffFixture, AConsumableWithoutBuffsStillRecalculates) {
  // Give only adds to the list and leaves might alone, so the 3 below (2 + 1) shows that using the
  // potion recalculated.
  Give(*player, 2, 1, "old");
  Consumable potion;
  processor.UseConsumable(potion);
  EXPECT_EQ(player->MightLevel().buffedValue, 3);
  EXPECT_EQ(potion.PlayerCache, nullptr) << "caches hold values only while the graph runs";
  EXPECT_TRUE(potion.IsConsumable());
}
