// The navigation hub: switches wait for the world, rebind the screen's hand-off record in the
// game root and load the screen; exits route by where the player stands.
#include <gtest/gtest.h>

#include "battles/engine/battle.h"
#include "navigation_test_support.h"
#include "world/content/key_item.h"
#include "world/navigation/exploration_cooldown.h"

namespace {

using namespace Vardune;
using Conversations::ConversationStartParams;
using Locations::ExploreDisplayArgs;
using Locations::LocationDisplayArgs;
using VarduneTest::Guid;
using VarduneTest::HubWorld;
using VarduneTest::Make;
using VarduneTest::Ref;
using World::Overland::MapObject;
using World::Overland::OverlandViewArgs;
using World::Overland::Portal;
using World::Overland::Road;

// The fixture owns the content, and the world is only told which GUID stands for which record: 1
// harbour, 2 market, 3 road, 4 portal. A test that makes its own HubWorld can use the same records
// but has to add them to that world itself if they are to be found by reference.
struct HubFixture : ::testing::Test {
  HubWorld game;
  std::unique_ptr<Location> harbour = Make<Location>({{"bgMusic", Ref(Guid(900))}, {"ambientTrack", Ref(Guid(901))}}, "Harbour");
  std::unique_ptr<Location> market = Make<Location>({{"_forcedConversation", Ref(Guid(700))}}, "Market");
  std::unique_ptr<Road> road = Make<Road>({{"bgMusic", Ref(Guid(910))}}, "Road");
  std::unique_ptr<Portal> portal = Make<Portal>({}, "Portal");

  void SetUp() override {
    // A location opened by pointer brings no GUID along, so it needs its own reference; the map
    // test later expects Guid(1) after opening harbour this way.
    harbour->SetOwnReference(Location::AssetReference(Guid(1)));
    market->SetOwnReference(Location::AssetReference(Guid(2)));
    // Tests keep the address of nodes[0], so the nodes must not be resized after this.
    road->nodes.resize(1);
    road->nodes[0].SetName("Ford");
    // The node's music differs from the road's, 920 against 910, so a test can tell which of the
    // two was chosen.
    road->nodes[0].bgMusic = Audio::AudioClipReference(Guid(920));
    road->nodes[0].forcedConversation = ConversationReference(Guid(701));
    game.world.Add(Guid(1), *harbour);
    game.world.Add(Guid(2), *market);
    game.world.Add(Guid(3), *road);
    game.world.Add(Guid(4), *portal);
  }
};

TEST_F(HubFixture, SwitchesWaitForTheWorldAndRebindWithTheStateOfThatMoment) {
  game.world.loaded = false;
  // The world is not loaded yet, so even after several frames this call may leave neither a record
  // nor a loaded scene behind.
  game.Hub().OpenBattle(Character::AssetReference(Guid(50)), {}, {}, {}, false, true, false, 3);
  game.Settle();
  EXPECT_EQ(game.Bound<Battles::StartBattleParams>(), nullptr);
  EXPECT_TRUE(game.loaded.empty());

  // Queued while content was still loading: the battle's completion takes it into account.
  game.queue.EnqueueConversation(ConversationReference(Guid(702)), Character::AssetReference(Guid(51)));
  // OpenBattle is not called again: the waiting request has to go ahead by itself once the world
  // reports that it is loaded.
  game.world.loaded = true;
  game.Settle();
  auto* params = game.Bound<Battles::StartBattleParams>();
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(params->opponentCharacter.AssetGUID(), Guid(50));
  EXPECT_TRUE(params->allowEscape);
  EXPECT_EQ(params->startingSpecialPoints, 3);
  EXPECT_EQ(game.LastLoaded(), "Battle");

  Battles::Battle battle;
  battle.SetCurrentResult(Battles::BattleResult::PLAYER_VICTORY);
  // The record carries the completion callback, and calling it plays the part of the battle screen
  // ending. OpenBattle was given no conversation, so 702 can only come from the queue, although it
  // was queued after the call.
  params->battleCompleted(battle);
  game.Settle();
  ASSERT_NE(game.Bound<ConversationStartParams>(), nullptr);
  EXPECT_EQ(game.Bound<ConversationStartParams>()->conversation.AssetGUID(), Guid(702));
  EXPECT_EQ(game.LastLoaded(), "Conversation");
}

// Only the flag together with a defeat starts the game root again. A victory with the flag, or a
// defeat without it, goes on to conversation 703, which is passed in so that those cases have a
// different scene to end in.
TEST_F(HubFixture, BattleCompletionReloadsAfterADefeatOnlyWhenAsked) {
  struct Case {
    bool reload;
    Battles::BattleResult result;
    const char* scene;
  };
  // A reload with no current save starts the game root again.
  for (Case c : {Case{true, Battles::BattleResult::PLAYER_DEFEAT, "GameRoot"},
                 Case{true, Battles::BattleResult::PLAYER_VICTORY, "Conversation"},
                 Case{false, Battles::BattleResult::PLAYER_DEFEAT, "Conversation"}}) {
    HubWorld g;
    g.Hub().OpenBattle(Character::AssetReference(Guid(50)), ConversationReference(Guid(703)), {}, {}, c.reload, false, false, 0);
    g.Settle();
    Battles::Battle battle;
    battle.SetCurrentResult(c.result);
    g.Bound<Battles::StartBattleParams>()->battleCompleted(battle);
    g.Settle();
    EXPECT_EQ(g.LastLoaded(), c.scene);
  }
}

TEST_F(HubFixture, OpenLocationByReferenceWithParentAndSkippedForcedConversation) {
  // The parent is passed by address, so it is a named local that stays alive until the switch has
  // finished in Settle.
  Location::AssetReference parent(Guid(1));
  game.Hub().OpenLocation(Location::AssetReference(Guid(2)), &parent, true);
  // No frame has run yet, so the map position has to change within the call itself, ahead of the
  // screen.
  EXPECT_EQ(game.Hub().GetMapLocation().AssetGUID(), Guid(1));  // the map shows the player at the parent
  game.Settle();
  auto* args = game.Bound<LocationDisplayArgs>();
  ASSERT_NE(args, nullptr);
  // The call got only references, so equal pointers show that both were looked up in the world and
  // not copied.
  EXPECT_EQ(args->location, market.get());
  EXPECT_EQ(args->parentLocation, harbour.get());
  // The forced conversation's record is rebound even though it is skipped.
  ASSERT_NE(game.Bound<ConversationStartParams>(), nullptr);
  EXPECT_EQ(game.Bound<ConversationStartParams>()->conversation.AssetGUID(), Guid(700));
  EXPECT_EQ(game.LastLoaded(), "Location");

  // The same location without the skip flag: its forced conversation now opens in place of the
  // location screen.
  game.Hub().OpenLocation(market.get(), nullptr, false);
  game.Settle();
  EXPECT_EQ(game.LastLoaded(), "Conversation");
}

TEST_F(HubFixture, AnUnresolvedLocationLeavesNoLocationRecordAndOpensTheMap) {
  // Binds a location record first, so that its removal below can be seen.
  game.Hub().OpenLocation(harbour.get(), nullptr, false);
  game.Settle();
  ASSERT_NE(game.Bound<LocationDisplayArgs>(), nullptr);

  // No record in the world has Guid(99). The earlier location must not stay bound, or a later exit
  // would lead back to it, and the map serves as the fallback.
  game.Hub().OpenLocation(Location::AssetReference(Guid(99)), nullptr, false);
  game.Settle();
  EXPECT_EQ(game.Bound<LocationDisplayArgs>(), nullptr);
  EXPECT_EQ(game.LastLoaded(), "Overland");

  game.Hub().OpenLocation(harbour.get(), nullptr, false);
  // No frame runs after this, so the record has to be gone as soon as MoveToLocation returns.
  game.Hub().MoveToLocation(Location::AssetReference(Guid(98)), nullptr);
  EXPECT_EQ(game.Bound<LocationDisplayArgs>(), nullptr);
}

TEST_F(HubFixture, ExitsRouteByTheRecordThatIsBound) {
  enum class Where { LOCATION, ROAD, MAP };
  struct Case {
    Where where;
    const char* scene;
  };
  // Each of the three places is tried with each of the three exits, nine fresh worlds in all. The
  // records are bound by hand and no screen is opened first, so the route can depend only on what
  // is bound; with neither record the exit leads to the map.
  for (Case c : {Case{Where::LOCATION, "Location"}, Case{Where::ROAD, "Exploration"}, Case{Where::MAP, "Overland"}}) {
    for (int exit = 0; exit < 3; ++exit) {
      HubWorld g;
      if (c.where == Where::LOCATION) g.Container().Bind<LocationDisplayArgs>().FromInstance(std::make_shared<LocationDisplayArgs>(harbour.get(), nullptr));
      if (c.where == Where::ROAD) g.Container().Bind<ExploreDisplayArgs>().FromInstance(std::make_shared<ExploreDisplayArgs>(ExploreDisplayArgs{road.get(), &road->nodes[0]}));
      if (exit == 0) g.Hub().ExitConversation();
      if (exit == 1) g.Hub().ExitBattle();
      if (exit == 2) g.Hub().CloseOverlay();
      g.Settle();
      // The number tells which exit failed: 0 conversation, 1 battle, 2 overlay.
      EXPECT_EQ(g.LastLoaded(), c.scene) << "exit " << exit;
    }
  }
}

TEST_F(HubFixture, OpeningTheMapUnbindsWhereThePlayerStoodSoABattleReturnsToTheMap) {
  game.Hub().OpenLocation(harbour.get(), nullptr, false);
  // Opened after the location so that both kinds of record have had a chance to be bound before
  // the map clears them.
  game.Hub().OpenExploration(road.get(), &road->nodes[0], true);
  game.Settle();
  ASSERT_NE(game.Bound<ExploreDisplayArgs>(), nullptr);
  game.Hub().OpenOverland();
  game.Settle();
  EXPECT_EQ(game.Bound<LocationDisplayArgs>(), nullptr);
  EXPECT_EQ(game.Bound<ExploreDisplayArgs>(), nullptr);
  ASSERT_NE(game.Bound<OverlandViewArgs>(), nullptr);
  // The map still gets harbour's reference, although the road was opened after it.
  EXPECT_EQ(game.Bound<OverlandViewArgs>()->location.AssetGUID(), Guid(1));
  // No battle was opened; the call only has to choose a route, and with both records gone that is
  // the map.
  game.Hub().ExitBattle();
  game.Settle();
  EXPECT_EQ(game.LastLoaded(), "Overland");
}

TEST_F(HubFixture, AConversationOnTheMapWithoutAValidConversationOpensTheMapAndPlacesSetTheirAudio) {
  // The text is no valid GUID, so there is no conversation to show and the player ends up on the
  // map.
  game.Hub().OpenConversation(ConversationReference("not a guid"), {}, false);
  game.Settle();
  EXPECT_EQ(game.LastLoaded(), "Overland");

  // On the map at a road node: the node's music plays when a conversation opens.
  game.Hub().SetLocation(MapObject::AssetReference(Guid(3), "Ford"));
  // Drops what the earlier switches requested, so the comparison below covers this conversation
  // alone.
  game.audio.requests.clear();
  game.Hub().OpenConversation(ConversationReference(Guid(704)), {}, true);
  game.Settle();
  // The node's own music, 920, wins over the road's 910. The node has no ambient track, and that
  // still produces a request, with an empty GUID.
  EXPECT_EQ(game.audio.requests, (std::vector<std::string>{"music:" + Guid(920) + "@1.0", "ambient:@1.0"}));
  EXPECT_TRUE(game.Bound<ConversationStartParams>()->delayBeforeStarting);

  // Guid(77) is not in the world, so no place can supply audio: a music request with an empty GUID
  // remains and the ambient one is absent.
  game.Hub().SetLocation(MapObject::AssetReference(Guid(77)));
  game.audio.requests.clear();
  game.Hub().OpenConversation(ConversationReference(Guid(704)), {}, false);
  game.Settle();
  EXPECT_EQ(game.audio.requests, (std::vector<std::string>{"music:@1.0"}));
}

TEST_F(HubFixture, MovingOntoARoadNodeOrAPortalLeavesNoEarlierPlaceBound) {
  for (bool toRoad : {true, false}) {
    HubWorld g;
    // This world is separate from the fixture's, so the content has to be added again before
    // references can resolve.
    g.world.Add(Guid(1), *harbour);
    g.world.Add(Guid(3), *road);
    g.world.Add(Guid(4), *portal);
    g.Hub().OpenLocation(harbour.get(), nullptr, false);
    g.Hub().OpenExploration(road.get(), &road->nodes[0], true);
    g.Settle();
    // The road node opened above has a forced conversation, whose record could still be bound.
    // Taking it away makes the check below depend on the move alone.
    g.Container().Unbind<ConversationStartParams>();
    g.Hub().MoveToLocation(toRoad ? MapObject::AssetReference(Guid(3), "Ford") : MapObject::AssetReference(Guid(4)));
    EXPECT_EQ(g.Bound<LocationDisplayArgs>(), nullptr);
    EXPECT_EQ(g.Bound<ExploreDisplayArgs>(), nullptr);
    // The node's forced conversation is ready for the next switch.
    EXPECT_EQ(g.Bound<ConversationStartParams>() != nullptr, toRoad);
    // A road node's key is the road's GUID with the node name in brackets, so the map position
    // keeps the node and not just the road.
    EXPECT_EQ(g.Hub().GetMapLocation().RuntimeKey(), toRoad ? Guid(3) + "[Ford]" : Guid(4));
  }
}

TEST_F(HubFixture, MoveToALocationByMapReferenceRebindsItsRecord) {
  // The reference is of the general map kind, so that Guid(2) is a location has to be found out
  // from the world.
  game.Hub().MoveToLocation(MapObject::AssetReference(Guid(2)));
  auto* args = game.Bound<LocationDisplayArgs>();
  ASSERT_NE(args, nullptr);
  EXPECT_EQ(args->location, market.get());
  // Market's forced conversation is prepared along with the location, though nothing has been
  // opened.
  EXPECT_EQ(game.Bound<ConversationStartParams>()->conversation.AssetGUID(), Guid(700));
  EXPECT_TRUE(game.loaded.empty());  // a move switches no screen
}

TEST_F(HubFixture, ItemPickersByKind) {
  struct Case {
    std::function<void(WorldController&)> open;
    const char* scene;
  };
  // The static type of the reference selects the picker, which is why most entries can pass an
  // empty one. Rune cards have two pickers, and the fourth argument decides: true leads to
  // SpecialPicker, false to RunePicker. Key items have none, so neither a scene nor a sound is
  // expected.
  std::vector<Case> cases{
      {[](WorldController& h) { h.OpenItemPicker(RuneCard::AssetReference(Guid(5)), 1, 0.5f, true, false); }, "SpecialPicker"},
      {[](WorldController& h) { h.OpenItemPicker(RuneCard::AssetReference(Guid(5)), 1, 0.5f, false, false); }, "RunePicker"},
      {[](WorldController& h) { h.OpenItemPicker(Consumables::Consumable::AssetReference(), 1, 0, false, false); }, "ConsumablePicker"},
      {[](WorldController& h) { h.OpenItemPicker(Weapon::AssetReference(), 1, 0, false, true); }, "WeaponPicker"},
      {[](WorldController& h) { h.OpenItemPicker(Armor::AssetReference(), 1, 0, false, false); }, "ArmorPicker"},
      {[](WorldController& h) { h.OpenItemPicker(Character::AssetReference(), 1, 0, false, false); }, "AllyPicker"},
      {[](WorldController& h) { h.OpenItemPicker(Inventory::KeyItem::AssetReference(), 1, 0, false, false); }, ""},
  };
  for (const Case& c : cases) {
    HubWorld g;
    // The container borrows this manifest, so a clip set here reaches the controller.
    g.manifest.tap = Audio::AudioClipReference(Guid(930));
    c.open(g.Hub());
    g.Settle();
    EXPECT_EQ(g.LastLoaded(), c.scene);
    EXPECT_EQ(g.audio.requests.size(), std::string(c.scene).empty() ? 0u : 1u);
    if (!std::string(c.scene).empty()) {
      // The index is the second argument of each call above.
      EXPECT_EQ(g.Bound<Inventory::UI::PickerListArgs>()->loadoutIndex, 1);
    }
  }
}

TEST(ExplorationCooldown, EndsStrictlyAfterItsDurationAndResumesFromASave) {
  Engine::Clock clock(Engine::Clock::Mode::MANUAL, 1.0f);
  World::Exploration::ExplorationCooldown::Settings settings;
  World::Exploration::ExplorationCooldown cooldown(settings, clock);
  clock.BeginFrame();  // the first frame adds no time
  MapObject::AssetReference node(Guid(3), "Ford");
  cooldown.StartExploreCooldown(node);
  // 120 frames of one second each bring the clock exactly to the limit. The extra 0.01 below
  // passes it, so the comparison has to be strict.
  for (int i = 0; i < 120; ++i) clock.BeginFrame();
  EXPECT_FALSE(cooldown.GetExploreIsAvailable(node));  // exactly the duration: not yet
  clock.SetManualStep(0.01f);
  clock.BeginFrame();
  EXPECT_TRUE(cooldown.GetExploreIsAvailable(node));

  Engine::Config::Section saved("Explore");
  // The saved number is time already passed, not time left: 30 + 89 = 119 is still too short, and
  // another 1.5 makes 120.5, which is enough. Read as time left, 30 would have run out at the
  // first check.
  saved[node.RuntimeKey()].SetValue(30.0f);
  // Naming the key creates an entry without a value; reading it must not start a cooldown, as the
  // last availability check confirms.
  saved["empty"];
  World::Exploration::ExplorationCooldown restored(settings, clock);
  restored.ReadDataFromSectin(saved);
  clock.SetManualStep(89.0f);
  clock.BeginFrame();
  EXPECT_FALSE(restored.GetExploreIsAvailable(node));
  clock.SetManualStep(1.5f);
  clock.BeginFrame();
  EXPECT_TRUE(restored.GetExploreIsAvailable(node));
  EXPECT_TRUE(restored.GetExploreIsAvailable(MapObject::AssetReference("empty")));

  Engine::Config::Section written("Explore");
  // Starting again discards the 120.5 seconds counted so far, so after one step of 2.0 the section
  // holds 2, the time since this start.
  restored.StartExploreCooldown(node);
  clock.SetManualStep(2.0f);
  clock.BeginFrame();
  restored.WriteDataToSection(written);
  EXPECT_EQ(written[node.RuntimeKey()].RawValue(), "2");
}

}  // namespace
