/*
 * Checks characters built from authored fields, and how an attribute is chosen between a character
 * and an ally. The first tests cover starting values, resets, change notices and copies. The
 * interpreter tests put objects into a fake world under GUIDs, so that an ally reference can be
 * looked up, and then compare the winning value and its source.
 */
#include "world/content/character.h"

#include <gtest/gtest.h>

#include "world/content/character_attribute_interpreter.h"
#include "world/world_test_support.h"

using namespace Vardune;
using Discipline = Character::Discipline;
using Source = CharacterAttributeInterpreter::Source;
using VarduneTest::Guid;
using VarduneTest::Make;
using VarduneTest::Ref;

TEST(CharacterTest, EnablingStartsAtFullHealthWithBaseAttributesAndTheAuthoredAlly) {
  auto c = Make<Character>({{"_maxHealth", 40}, {"_might", 3}, {"_ruse", 2}, {"_arcane", 5},
                            {"_ally", Ref{Guid(1)}}, {"_weapon", Ref{Guid(2)}}});
  EXPECT_EQ(c->CurrentHealth(), 40);
  EXPECT_EQ(c->MightLevel(), (BuffableStat<int32_t>(3, 3)));
  EXPECT_EQ(c->ArcaneLevel().buffedValue, 5);
  EXPECT_EQ(c->EquippedAlly().AssetGUID(), Guid(1));
  EXPECT_EQ(c->DefaultWeapon(), c->EquippedWeapon());
  EXPECT_TRUE(c->ActiveBuffs().empty());

  // The pair is the base, then the buffed value, so the reset must bring 9 back to 3.
  c->SetMightLevel({3, 9});
  c->SetAttackBuffs({1, 2, 3, 4, 5});
  c->SetSpeedBuff(2);
  c->ResetBuffableStats();
  EXPECT_EQ(c->MightLevel().buffedValue, 3);
  EXPECT_EQ(c->AttackBuffs(), Battles::BattleStat{});
  EXPECT_EQ(c->SpeedBuff(), 0);
}

TEST(CharacterTest, HealthIsStoredUnclampedAndRaisesDirty) {
  auto c = Make<Character>({{"_maxHealth", 10}});
  int dirty = 0;
  auto sub = c->OnDirty().Subscribe([&] { ++dirty; });
  // 15 is above the maximum of 10 and -4 is below zero. Both are read back unchanged, so a caller
  // that wants a limit must apply it before setting.
  for (int value : {15, -4, 0}) {
    c->SetCurrentHealth(value);
    EXPECT_EQ(c->CurrentHealth(), value);
  }
  EXPECT_EQ(dirty, 3);
  auto copy = c->Clone();
  static_cast<Character&>(*copy).SetCurrentHealth(1);
  EXPECT_EQ(dirty, 3) << "a copy starts without the original's subscribers";
}

TEST(CharacterTest, PlayerTemplateCopyStartsFromItsDefaults) {
  auto p = Make<PlayerCharacter>({{"_name", std::string("Hero")}, {"_maxHealth", 25}, {"_startCurrency", 12},
                                  {"_might", 2}, {"_iconAsset", Ref{Guid(5)}}});
  EXPECT_EQ(p->Name(), "Hero");
  EXPECT_EQ(p->MaxHealth(), 25);
  EXPECT_EQ(p->CurrentHealth(), 25);
  EXPECT_EQ(p->Currency(), 12);
  // Not among the fields given above, so this 1 is a default.
  EXPECT_EQ(p->MaxGodModeTurns(), 1);
  EXPECT_EQ(p->MightLevel(), (BuffableStat<int32_t>(2, 2)));
  EXPECT_EQ(p->IconAsset().AssetGUID(), Guid(5));
  p->SetName("Ada");
  EXPECT_EQ(p->Name(), "Ada");
}

TEST(CharacterAttributeInterpreterTest, AllyWinsOnlyWhenStrictlyHigher) {
  const std::string allyGuid = Guid(7);
  // Might ties at 4 and ruse favours the hero by 2 to 1, so neither lets the ally win until a buff
  // is added.
  auto ally = Make<Character>({{"_might", 4}, {"_ruse", 1}, {"_arcane", 0}});
  auto hero = Make<Character>({{"_might", 4}, {"_ruse", 2}, {"_arcane", 0}, {"_ally", Ref{allyGuid}}});
  // A real object of the wrong kind, for a reference that resolves but does not lead to a
  // character.
  auto notACharacter = Make<Weapon>({});
  VarduneTest::FakeWorld world;
  world.Add(allyGuid, *ally);
  world.Add(Guid(8), *notACharacter);
  CharacterAttributeInterpreter interpreter(world);

  EXPECT_EQ(interpreter.GetAttribute(*hero, Discipline::MIGHT), (CharacterAttributeInterpreter::Result{4, Source::CHARACTER}))
      << "a tie keeps the character's own value";
  // Only the buffed value rises, to 5 against the hero's 4, which shows that buffed values are
  // compared.
  ally->SetMightLevel({4, 5});
  EXPECT_EQ(interpreter.GetAttribute(*hero, Discipline::MIGHT), (CharacterAttributeInterpreter::Result{5, Source::ALLY}));
  EXPECT_EQ(interpreter.GetAttribute(*hero, Discipline::RUSE).second, Source::CHARACTER);

  // The ally's buffed might is still 5, so it wins whenever the reference leads to it. The hero's
  // own ally is that same one, so CHARACTER for the empty reference shows that the override
  // replaces the hero's ally, even with none. A malformed key, an unknown GUID and a weapon's GUID
  // also fall back to the hero.
  struct Case { Character::AssetReference ally; Source expected; };
  for (const Case& c : {Case{Character::AssetReference(allyGuid), Source::ALLY},
                        Case{Character::AssetReference(), Source::CHARACTER},
                        Case{Character::AssetReference("bad-key"), Source::CHARACTER},
                        Case{Character::AssetReference(Guid(99)), Source::CHARACTER},
                        Case{Character::AssetReference(Guid(8)), Source::CHARACTER}}) {
    EXPECT_EQ(interpreter.GetAttributeWithAllyOveride(*hero, c.ally, Discipline::MIGHT).second, c.expected)
        << c.ally.AssetGUID();
  }

  hero->SetArcaneLevel({0, 6});  // buffs count
  EXPECT_EQ(interpreter.GetAttribute(*hero, Discipline::ARCANE).first, 6);
  hero->ResetBuffableStats();
  EXPECT_EQ(interpreter.GetAttribute(*hero, Discipline::ARCANE).first, 0);
  // 9 is not one of the disciplines used here; such a value yields 0 instead of failing.
  EXPECT_EQ(CharacterAttributeInterpreter::ResolveAttributeForIndividual(*hero, static_cast<Discipline>(9)), 0);
}

TEST(CharacterAttributeInterpreterTest, EquipRequirementUsesTheAllyOverrideAndSkillSums) {
  const std::string allyGuid = Guid(7);
  auto ally = Make<Character>({{"_might", 6}});
  auto hero = Make<Character>({{"_might", 2}, {"_ruse", 3}, {"_arcane", 1}});
  VarduneTest::FakeWorld world;
  world.Add(allyGuid, *ally);
  CharacterAttributeInterpreter interpreter(world);
  // Attribute 0 is checked against might alone, and 3 against the sum of might, ruse and arcane.
  auto mightAxe = Make<Weapon>({{"_attribute", 0}, {"_threshold", 5}});
  auto skillStaff = Make<Weapon>({{"_attribute", 3}, {"_threshold", 10}});
  // The hero has no ally, and the empty override adds none, so 2 is held against 5.
  EXPECT_FALSE(interpreter.MeetsEquipRequirement(*mightAxe, *hero, {}));
  EXPECT_TRUE(interpreter.MeetsEquipRequirement(*mightAxe, *hero, Character::AssetReference(allyGuid)));
  EXPECT_FALSE(interpreter.MeetsEquipRequirement(*skillStaff, *hero, {}));  // 2 + 3 + 1
  // The sum is exactly 10, so reaching the threshold is enough.
  EXPECT_TRUE(interpreter.MeetsEquipRequirement(*skillStaff, *hero, Character::AssetReference(allyGuid)));  // 6 + 3 + 1
}
