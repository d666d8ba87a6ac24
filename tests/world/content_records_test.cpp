/*
 * Pins down the rules content records apply to their own data: how spinner odds are corrected,
 * what run-time state a record starts with, how a road numbers its intersections and how typed
 * references relate. Most records come from Make with fields given by name. Where a record is
 * cloned or built by hand, the test calls OnEnable itself before it looks at derived state.
 */
#include <gtest/gtest.h>

#include "world/content/episode.h"
#include "world/world_test_support.h"

using namespace Vardune;
using Vardune::Spinners::SpinnerProbabilitySet;
using Vardune::Spinners::SpinnerRegion;
using Vardune::World::Overland::Road;
using VarduneTest::Guid;
using VarduneTest::Make;
using VarduneTest::Ref;

// Values stand in the order normal, critical, miss. The results fit one chain: miss becomes 1 -
// normal - critical, a negative miss is taken out of normal, and a negative normal is then taken
// out of critical. For {0.5, 1.5} miss is -1, normal drops to -0.5 and critical to 1.0, which
// leaves {0, 1, 0}. The miss passed in is ignored, as the 9.0 shows.
TEST(SpinnerProbabilitySetTest, ValidateDerivesMissAndClampsInOrder) {
  struct Case { SpinnerProbabilitySet in, out; };
  const Case cases[] = {
      {{0.7f, 0.5f, 0.3f}, {0.5f, 0.5f, 0.0f}},
      {{0.6f, 0.2f, 9.0f}, {0.6f, 0.2f, 0.2f}},
      {{-0.2f, 0.5f, 0.0f}, {0.0f, 0.3f, 0.7f}},
      {{0.5f, 1.5f, 0.0f}, {0.0f, 1.0f, 0.0f}},
      {{0.5f, -0.2f, 0.0f}, {0.5f, -0.2f, 0.7f}},  // a negative critical is left alone
  };
  for (const Case& c : cases) {
    SpinnerProbabilitySet s = c.in;
    s.Validate();
    EXPECT_NEAR(s.normal, c.out.normal, 1e-6f);
    EXPECT_NEAR(s.critical, c.out.critical, 1e-6f);
    EXPECT_NEAR(s.miss, c.out.miss, 1e-6f);
  }
}

TEST(SpinnerProbabilitySetTest, WritesThroughTheIndexerRederiveMiss) {
  SpinnerProbabilitySet s{0.5f, 0.5f, 0.0f};
  // Miss starts at 0, so the 0.2 read next can only come from the write: 1 - 0.3 - 0.5.
  s.SetItem(SpinnerRegion::NORMAL, 0.3f);
  EXPECT_NEAR(s.Item(SpinnerRegion::MISS), 0.2f, 1e-6f);
  EXPECT_EQ(s.Item(static_cast<SpinnerRegion>(3)), 0.0f);
  EXPECT_NEAR(s.Sum(), 1.0f, 1e-6f);
}

TEST(ContentRecordsTest, EnablingSetsRunTimeStateAndCopiesStartAgain) {
  auto location = Make<Location>({{"_charactersAtStart", std::vector<Ref>{{Guid(1)}, {Guid(2)}}}});
  ASSERT_EQ(location->Characters().size(), 2u);
  // Emptying the run-time list before cloning tells the two sources apart: a copy that took over
  // this list would show no characters, not two.
  location->SetCharacters({});
  auto copy = location->Clone();
  auto* copied = dynamic_cast<Location*>(copy.get());
  ASSERT_NE(copied, nullptr);
  copied->OnEnable();
  EXPECT_EQ(copied->Characters().size(), 2u) << "a copy starts from the characters at start";
  EXPECT_TRUE(Make<Location>({})->Characters().empty());

  auto entry = Make<Journal::JournalEntry>({});
  EXPECT_TRUE(entry->IsUnlocked());
  EXPECT_FALSE(Make<Journal::JournalEntry>({{"_unlockedAtStart", false}})->IsUnlocked());

  // The odds add up to 1.2, so normal gives up the extra 0.2 and ends at 0.7 without the test
  // calling Validate.
  auto weapon = Make<Weapon>({{"_spinnerRegions.normal", 0.9f}, {"_spinnerRegions.critical", 0.3f}});
  EXPECT_NEAR(weapon->SpinnerProbabilities().normal, 0.7f, 1e-6f);
  EXPECT_EQ(weapon->EquipmentType(), Equipment::Type::WEAPON);
  EXPECT_EQ(weapon->DisciplineThreshold(), 1);

  auto card = Make<RuneCard>({{"_speed", -2}});
  card->OnValidate();
  EXPECT_EQ(card->Speed(), 1);
  EXPECT_FALSE(card->IsConsumable());
}

TEST(ContentRecordsTest, RoadIntersectionsAndNodeLookup) {
  const std::string road = Guid(10);
  auto r = Make<Road>({{"origin", Ref{Guid(1)}},
                       {"terminus", Ref{Guid(2)}},
                       {"segments", std::vector<Ref>{}}});
  EXPECT_EQ(r->intersectionIndices.at(Guid(1)), -1);
  EXPECT_EQ(r->intersectionIndices.at(Guid(2)), 0) << "a road without segments maps its terminus to 0";

  Road withNodes;
  withNodes.terminus = World::Overland::MapObject::AssetReference(Guid(2));
  withNodes.segments.push_back({3, Road::AssetReference(road, "A")});
  withNodes.segments.push_back({4, Road::AssetReference(road, "B")});
  withNodes.nodes.resize(3);
  withNodes.nodes[0].SetName("A");
  withNodes.nodes[1].SetName("B");
  withNodes.nodes[2].SetName("A");
  withNodes.nodes[2].nodeDisplayName = "second";
  withNodes.OnEnable();
  EXPECT_EQ(withNodes.intersectionIndices.size(), 3u) << "an unset origin registers nothing";
  // The terminus takes the number of segments as its index, 2 here and 0 for the road above that
  // has none; node B, named by the second segment, takes 1.
  EXPECT_EQ(withNodes.intersectionIndices.at(Guid(2)), 2);
  EXPECT_EQ(withNodes.intersectionIndices.at(road + "[B]"), 1);
  ASSERT_NE(withNodes.GetRoadWithName("A"), nullptr);
  // Two nodes are called A: the first one wins, and the lookup is case-sensitive.
  EXPECT_EQ(withNodes.GetRoadWithName("A"), &withNodes.nodes[0]);
  EXPECT_EQ(withNodes.GetRoadWithName("a"), nullptr);
}

TEST(ContentRecordsTest, ReferenceKindsAreDistinctAndMapObjectKindsConvert) {
  Location::AssetReference loc(Guid(3));
  const World::Overland::MapObject::AssetReference& asMapObject = loc;
  EXPECT_EQ(asMapObject.AssetGUID(), Guid(3));
  static_assert(!std::is_same_v<Location::AssetReference, Road::AssetReference>);
  static_assert(std::is_base_of_v<World::Overland::MapObject::AssetReference, Road::AssetReference>);
  static_assert(std::is_same_v<Location::AssetReference::Target, Location>);
  EXPECT_EQ(Road::AssetReference(Guid(4), "Ford").RuntimeKey(), Guid(4) + "[Ford]");
  EXPECT_EQ(Shops::Shop().tradeInRates.armor, 0.5f);
  EXPECT_EQ(Shops::Shop().purchaseRates.runeCard, 1.0f);
}

TEST(ContentRecordsTest, TraitSlotsNameTheirTrait) {
  Trait trait;
  trait.displayName = "Venomous";
  // The nature is built from a pointer, so the trait is declared first and outlives it. A slot
  // without a trait gives an empty name.
  TraitNature nature(&trait);
  EXPECT_EQ(nature.EffectSourceName(), "Venomous");
  EXPECT_EQ(TraitCondition().EffectSourceName(), "");
}
