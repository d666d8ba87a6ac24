// The exploration screen over a game root with the real navigation hub.
#include <gtest/gtest.h>

#include "location_test_support.h"

namespace {

using namespace LocationTest;
using World::Overland::Road;
using World::Overland::RoadNode;

// The fixture keeps one road for the whole test. The hub is handed plain pointers to this road and
// to a node inside it, so the road must stay alive while a screen opened on it is showing.
class ExplorationScreen : public LocationGame {
 protected:
  std::unique_ptr<Road> road = Make<Road>({}, "Coast road");

  // Appends a node and returns a reference into road->nodes, which is good only until that list is
  // cleared. The tests clear the list before they add the next node, so the road holds one node at
  // a time.
  RoadNode& Node(const std::string& region, const std::string& name) {
    road->nodes.emplace_back();
    RoadNode& node = road->nodes.back();
    node.regionDisplayName = region;
    node.nodeDisplayName = name;
    return node;
  }
};

TEST_F(ExplorationScreen, TheNodesBackgroundWinsOverTheRoadsAndTheScreenWaitsForIt) {
  struct Case {
    Engine::AssetReference node, road, shown;
  };
  // Each case gives the node's sprite, the road's sprite and the one expected on screen. With both
  // set the node's wins, with the node's empty the road's is used, and with both empty nothing is
  // shown.
  for (Case c : {Case{SPRITE, OTHER_SPRITE, SPRITE}, Case{{}, OTHER_SPRITE, OTHER_SPRITE}, Case{{}, {}, {}}}) {
    road->nodes.clear();
    RoadNode& node = Node("Coast", "Ford");
    node.backgroundSprite = SpriteReference(c.node);
    road->defaultNodeBGImage = SpriteReference(c.road);
    // LATER holds each load back until ProcessCompletions, so the time the screen spends waiting
    // can be observed. It has to be set before the hub opens the screen.
    loader->SetDefaultMode(Engine::FakeAssetLoader::Mode::LATER);
    hub.Hub().OpenExploration(road.get(), &node, true);
    hub.Settle(3);
    Engine::Scene* scene = Newest("Exploration");
    ASSERT_NE(scene, nullptr);
    auto* image = Find(*scene, "Background").GetComponent<Engine::UI::Image>();
    bool hasSprite = c.shown.RuntimeKeyIsValid();
    // With nothing to load the screen comes in at once; else only when the sprite is in.
    Advance(0.5);
    // Half a second has passed with the load still held, so a screen with a sprite to wait for
    // must be inactive while the third case is already in.
    EXPECT_EQ(Screen(*scene).IsScreenActive(), !hasSprite);
    loader->ProcessCompletions();
    Advance(0.5);
    EXPECT_TRUE(Screen(*scene).IsScreenActive());
    if (hasSprite) {
      ASSERT_NE(image->GetSprite(), nullptr);
      // The name is compared with the reference's key, which tells the node's sprite from the
      // road's; a plain null check would accept either.
      EXPECT_EQ(image->GetSprite()->name, c.shown.RuntimeKey());
      EXPECT_EQ(image->GetColor(), Engine::Color::White());
    } else {
      EXPECT_EQ(image->GetSprite(), nullptr);
    }
    Advance(1.0);
  }
}

TEST_F(ExplorationScreen, ShowsTheNodesNamesAndHidesThemWhenBothAreBlank) {
  Engine::Scene* scene = OpenExploration(road.get(), &Node("Gull Coast", "The Ford"));
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(Find(*scene, "Name").ActiveSelf());
  EXPECT_EQ(TextOf(*scene, "Name/RegionTitle"), "Gull Coast");
  EXPECT_EQ(TextOf(*scene, "Name/NodeTitle"), "The Ford");

  road->nodes.clear();
  // Two spaces count as blank just as the empty string does, so the whole Name object is hidden
  // rather than left with an empty title.
  scene = OpenExploration(road.get(), &Node("  ", ""));
  ASSERT_NE(scene, nullptr);
  EXPECT_FALSE(Find(*scene, "Name").ActiveSelf());
}

TEST_F(ExplorationScreen, BackPlaysTheTapLocksTheScreenAndOpensTheMap) {
  Engine::Scene* scene = OpenExploration(road.get(), &Node("Coast", "Ford"));
  ASSERT_NE(scene, nullptr);
  Tap(Find(*scene, "Back"));
  EXPECT_EQ(OneShots(), std::vector<std::string>{Tapped()});
  // The lock is read before the hub settles, which shows that the tap itself sets it and not the
  // map's arrival.
  EXPECT_TRUE(Context(*scene).isDisabled);
  hub.Settle();
  // Leaving for the map also drops the exploration record from the game root.
  EXPECT_EQ(hub.Bound<Locations::ExploreDisplayArgs>(), nullptr);
  EXPECT_EQ(hub.LastLoaded(), "Overland");
  Tap(Find(*scene, "Back"));  // locked: nothing more
  EXPECT_EQ(OneShots().size(), 1u);
}

}  // namespace
