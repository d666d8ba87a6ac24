// What trait graphs can count on while the battle walks them: whether it is previewing, and a
// condition list that may change under the walk.
#include <gtest/gtest.h>

#include "battles/lasting_test_support.h"

using namespace EffectTest;

namespace {
// Conditions on the opponent's record whose graphs are test functions.
struct ConditionWalk : ::testing::Test {
  BattleRig rig;
  // Held by pointer so that a Trait keeps its address while the vector grows; conditions and tests
  // refer to traits by address.
  std::vector<std::unique_ptr<Trait>> traits;
  // Conditions taken off the record stay alive, as the battle's keeper keeps them.
  std::vector<std::unique_ptr<TraitCondition>> removed;
  std::vector<std::string> ran;

  CharacterTurn& Record() { return rig.battle.GetAICharacterTurnData(); }

  // Hangs the same function on all phases from 0 to 8, so the trait reacts whichever phase a test
  // executes. The name is logged before root runs, so a trait that removes itself still appears in
  // ran. A null root only logs.
  Trait& MakeTrait(const std::string& name, TestEffect::Root root) {
    auto effect = std::make_unique<TestEffect>();
    for (int p = 0; p <= 8; ++p)
      effect->roots[static_cast<TurnPhase>(p)].push_back([this, name, root](Battle& b) {
        ran.push_back(name);
        if (root) root(b);
      });
    // The number of traits made so far keeps the GUIDs apart: 3000, 3001 and so on.
    const std::string guid = Guid(3000 + static_cast<int>(traits.size()));
    rig.world.Add(guid, *effect);
    rig.effects.push_back(std::move(effect));
    traits.push_back(Make<Trait>({{"displayName", name}, {"effect", Ref(guid)}}, name));
    return *traits.back();
  }
  // The reference stays valid when the list grows or TakeOff moves the entry away, because the
  // condition itself lives on the heap.
  TraitCondition& AddCondition(Trait& trait) {
    Record().conditions.push_back(std::make_unique<TraitCondition>(&trait));
    Record().conditions.back()->activeTurnsRemaining = 3;
    return *Record().conditions.back();
  }
  void TakeOff(const TraitCondition& condition) {
    auto& list = Record().conditions;
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].get() != &condition) continue;
      // Moved out before the erase, which would otherwise destroy the condition while its own
      // trait may still be running. The others keep their order, and a condition no longer listed
      // changes nothing.
      removed.push_back(std::move(list[i]));
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
};
}  // namespace

TEST_F(ConditionWalk, PreviewFlagCoversTheWholePreviewOnly) {
  std::vector<std::pair<TurnPhase, bool>> seen;
  auto effect = std::make_unique<TestEffect>();
  for (int p = 0; p <= 8; ++p)
    effect->roots[static_cast<TurnPhase>(p)].push_back(
        [&seen, p](Battle& b) { seen.emplace_back(static_cast<TurnPhase>(p), b.IsPreviewing()); });
  rig.world.Add(Guid(3500), *effect);
  // Only the ownership moves; the effect registered with the world above stays at the same
  // address.
  rig.effects.push_back(std::move(effect));
  auto nature = Make<Trait>({{"displayName", std::string("Watcher")}, {"effect", Ref(Guid(3500))}}, "Watcher");
  rig.world.Add(Guid(3501), *nature);
  rig.opponent = Make<Character>({{"_name", std::string("Bandit")}, {"_maxHealth", 400},
                                  {"_natures", std::vector<Ref>{Ref(Guid(3501))}}});
  rig.world.Add(Guid(800), *rig.opponent);

  EXPECT_FALSE(rig.battle.IsPreviewing());
  rig.Start();
  ASSERT_EQ(seen.size(), 8u) << "the preview runs PRE_INIT to POST_DAMAGE_CALC";
  for (auto [p, previewing] : seen) EXPECT_TRUE(previewing) << static_cast<int>(p);
  EXPECT_FALSE(rig.battle.IsPreviewing());

  seen.clear();
  rig.Play();
  ASSERT_EQ(seen.size(), 9u + 8u) << "a real turn, then the next preview";
  // Entries 0 to 8 are the nine phases of the real turn and must have the flag off. Entries 9 to
  // 16 are the eight phases of the following preview and must have it on.
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i].second, i >= 9) << i;
  EXPECT_FALSE(rig.battle.IsPreviewing());
}

TEST_F(ConditionWalk, RemovalsDuringTheWalkSkipNoOtherCondition) {
  struct Case {
    const char* name;
    bool firstRemovesItself, firstRemovesLast, firstRemovesAll;
    std::vector<std::string> expected;
  } cases[] = {
      {"removes itself", true, false, false, {"A", "B", "C"}},
      {"removes a later one", false, true, false, {"A", "B"}},
      {"removes every one", false, false, true, {"A"}},
  };
  rig.Start();
  for (const Case& c : cases) {
    Record().conditions.clear();
    ran.clear();
    TraitCondition* a = nullptr;
    TraitCondition* last = nullptr;
    // Both pointers are captured by reference and filled in below, since a trait has to exist
    // before its condition. The function first runs in ExecuteTraits, when they are set.
    Trait& ta = MakeTrait("A", [&, c](Battle&) {
      if (c.firstRemovesItself) TakeOff(*a);
      if (c.firstRemovesLast) TakeOff(*last);
      if (c.firstRemovesAll)
        while (!Record().conditions.empty()) TakeOff(*Record().conditions.back());
    });
    a = &AddCondition(ta);
    AddCondition(MakeTrait("B", nullptr));
    last = &AddCondition(MakeTrait("C", nullptr));
    // In the first case A leaves position 0 and B moves into it, so a walk that simply went on to
    // position 1 would miss B.
    rig.battle.ExecuteTraits(Record(), TurnPhase::INIT_BASE);
    EXPECT_EQ(ran, c.expected) << c.name;
  }
}

TEST_F(ConditionWalk, ConditionAddedDuringTheWalkIsReachedOnce) {
  // The battle starts before there are any conditions, so its preview leaves nothing in ran.
  rig.Start();
  Trait& late = MakeTrait("Late", nullptr);
  TraitCondition* first = nullptr;
  bool added = false;
  Trait& adder = MakeTrait("Adder", [&](Battle&) {
    TakeOff(*first);
    if (!added) AddCondition(late);
    added = true;
  });
  first = &AddCondition(adder);
  AddCondition(MakeTrait("Other", nullptr));
  // The list goes from Adder, Other to Other, Late while Adder runs. Late was added behind the
  // walk's position and still gets its turn, once.
  rig.battle.ExecuteTraits(Record(), TurnPhase::INIT_BASE);
  EXPECT_EQ(ran, (std::vector<std::string>{"Adder", "Other", "Late"}));
}
