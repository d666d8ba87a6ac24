// The overland map screen on a small world: which places it shows and lets the player reach,
// what a tap on a place does, the map image, the explore button and the player's marker.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/fake_asset_loader.h"
#include "engine/assets/sprite_sheet.h"
#include "engine/core/log.h"
#include "hud_fixture.h"
#include "screens/overland/overland_scene.h"
#include "screens/overland/overland_view.h"
#include "world/navigation/exploration_cooldown.h"
#include "world/state/state_variable.h"

namespace ScreensTest {
namespace {

using Vardune::Location;
using Vardune::World::Overland::Map;
using Vardune::World::Overland::MapObject;
using Vardune::World::Overland::OverlandViewArgs;
using Vardune::World::Overland::Portal;
using Vardune::World::Overland::Road;
using Vardune::World::Overland::RoadNode;
using Vardune::World::Overland::UI::OverlandView;
using VarduneTest::Guid;
using Ref = MapObject::AssetReference;

// Distinct ids for what the tests refer to. FAR has no place behind it until the portal test makes
// one; elsewhere it is merely a destination or the far end of a road.
const std::string MAP = Guid(100), A = Guid(101), B = Guid(102), ROAD = Guid(103), PORTAL = Guid(104),
                  SIDE_ROAD = Guid(105), FAR = Guid(106), MAP_SPRITE = Guid(107), EXPLORE_TALK = Guid(108),
                  ICON = Guid(109), BACKDROP = Guid(110), STONE_ICON = Guid(111);

// The world the registry would hold: places by GUID, the list of maps, the state variables.
class MapWorld : public VarduneTest::LoadingWorld {
 public:
  // The world gives out the address of this list, so a map added by a test later on is found as
  // well.
  std::vector<Map::AssetReference> maps;
  Vardune::GameState::TransientStateDirectory state;
  // Qualified, because the member declared here hides the base class's "state"; the base is
  // pointed at this object's own variables.
  MapWorld() { VarduneTest::FakeWorld::state = &state; }
  // The result has no type, so it must point to a vector of exactly the reference type that was
  // asked for. Other types get null.
  const void* GetAllReferencesOfType(std::type_index type) const override {
    return type == std::type_index(typeid(Map::AssetReference)) ? &maps : nullptr;
  }
};

// A road from its ends and segment lengths; nodes are named N1, N2... in order.
struct RoadShape {
  // The defaults let a test write {A, B, {1, 1}} for a road with two nodes and a last segment of
  // length 1. An empty length list gives a road without nodes, whose ends are joined by the last
  // segment alone.
  RoadShape(std::string o, std::string t, std::vector<int32_t> l, int32_t terminusLength_ = 1, std::string lock = {})
      : origin(std::move(o)), terminus(std::move(t)), lengths(std::move(l)), terminusLength(terminusLength_),
        lockVariable(std::move(lock)) {}
  std::string origin, terminus;
  // One entry for each node, the length of the segment that leads to it. The stretch from the last
  // node to the terminus is terminusLength.
  std::vector<int32_t> lengths;
  int32_t terminusLength;
  std::string lockVariable;
};

// SetUp builds a map with two locations and a portal but no roads. Tests add roads and change the
// places first, then call OpenAt, because the screen reads them as it is built. Nothing is
// reachable on foot until AddRoad has been called.
class OverlandTest : public HudFixture {
 protected:
  MapWorld places;
  // The fixture owns the places and the world refers to these same objects, so a test can compare
  // addresses, and a change made here before opening is seen by the screen.
  std::unique_ptr<Location> a, b, far;
  std::unique_ptr<Portal> portal;
  std::vector<std::unique_ptr<Road>> roads;
  Map map;
  Vardune::World::Exploration::ExplorationCooldown::Settings cooldownSettings;
  std::shared_ptr<FakeAssetLoader> loader = std::make_shared<FakeAssetLoader>();

  // Sprites by run-time key, 2000 x 300 pixels.
  class Sprites : public ISpriteProvider {
   public:
    // Answers for whatever key it is given with the same size. At 300 pixels the picture is lower
    // than the windows used here, so it has to be enlarged to cover them.
    std::shared_ptr<const Sprite> GetSprite(std::string_view key) override {
      auto s = std::make_shared<Sprite>();
      s->name = std::string(key);
      s->rect = {0, 0, 2000, 300};
      return s;
    }
  };

  // Also registers the place, so calling it again with the same GUID puts a new object in the old
  // one's stead. In "b = MakeLocation(B, ...)" the new one is registered before the assignment
  // destroys the old.
  std::unique_ptr<Location> MakeLocation(const std::string& guid, const std::string& name, Vector2 at,
                                         VarduneTest::FieldValues more = {}) {
    more["_displayName"] = name;
    auto location = VarduneTest::Make<Location>(more, name);
    // Positions are fractions of the map, as the marker uses them directly for its anchor: {0.2,
    // 0.8} is a fifth of the way along one axis and four fifths along the other.
    location->mapPosition = at;
    location->SetOwnReference(AssetReference(guid));
    places.Add(guid, *location);
    return location;
  }

  void SetUp() override {
    // Replaced before the screen is registered and opened, so that its pictures come from the
    // fakes.
    runtime.ProjectContext().Rebind<IAssetLoader>().FromInstance(std::static_pointer_cast<IAssetLoader>(loader));
    runtime.ProjectContext().Rebind<ISpriteProvider>().FromInstance(std::make_shared<Sprites>());
    // A picture nobody has supplied fails at once, so the screen does not wait for it. Tests about
    // loading set another mode for single pictures.
    loader->SetDefaultMode(FakeAssetLoader::Mode::FAIL);
    a = MakeLocation(A, "Harbour", {0.2f, 0.8f});
    b = MakeLocation(B, "Cliffs", {0.8f, 0.4f});
    portal = std::make_unique<Portal>();
    portal->displayName = "Stone";
    portal->mapPosition = {0.5f, 0.4f};
    portal->destination = Ref(FAR);
    portal->SetOwnReference(AssetReference(PORTAL));
    places.Add(PORTAL, *portal);
    map.SetName("Coast");
    // Buttons follow this order with portals last, which the tests rely on: 0 is Harbour, 1 is
    // Cliffs, 2 is Stone.
    map.locations = {Location::AssetReference(A), Location::AssetReference(B)};
    map.portals = {Portal::AssetReference(PORTAL)};
    places.Add(MAP, map);
    places.maps = {Map::AssetReference(MAP)};
    RegisterScreen("Previous");

    Vardune::World::Overland::UI::RegisterOverlandScene(runtime, "Overland");
    StartWorldRoot([this](DiContainer& c) {
      // Lent and not copied, so a test can still set the cooldown's length after SetUp has run.
      c.Bind<Vardune::World::Exploration::ExplorationCooldown::Settings>().FromInstance(
          VarduneTest::Borrow(cooldownSettings));
      c.Bind<Vardune::World::Exploration::ExplorationCooldown>().AsSingle();
    });
    // The root container is there once the world root has started, so the world is swapped after
    // that and before a map is opened.
    RootContainer().Rebind<Vardune::IWorld>().FromInstance(VarduneTest::Borrow<Vardune::IWorld>(places));
  }

  // Registers the road and puts it on the map. The reference stays good when more roads are added,
  // because the vector holds pointers and the roads themselves do not move.
  Road& AddRoad(const std::string& guid, const RoadShape& shape) {
    auto road = std::make_unique<Road>();
    road->SetName("Road" + guid.substr(29));
    road->origin = Ref(shape.origin);
    road->terminus = Ref(shape.terminus);
    road->terminusSegmentLength = shape.terminusLength;
    road->lockVariable.id = shape.lockVariable;
    for (size_t i = 0; i < shape.lengths.size(); ++i) {
      std::string name = "N" + std::to_string(i + 1);
      // A segment points to its node by road GUID and node name, so this name and the one set on
      // the node below must be the same.
      road->segments.push_back({shape.lengths[i], Road::AssetReference(guid, name)});
      RoadNode node;
      node.SetName(name);
      // Nodes step diagonally away from each other so their buttons do not coincide: N1 is at
      // (0.3, 0.7), N2 at (0.4, 0.6).
      node.mapPosition = {0.3f + 0.1f * static_cast<float>(i), 0.7f - 0.1f * static_cast<float>(i)};
      road->nodes.push_back(std::move(node));
    }
    // Called by hand, as the road is made here in code, and placed after the loop so that it finds
    // the segments and nodes complete.
    road->OnEnable();
    road->SetOwnReference(AssetReference(guid));
    places.Add(guid, *road);
    map.roads.push_back(Road::AssetReference(guid));
    roads.push_back(std::move(road));
    return *roads.back();
  }

  // The map's picture (2000 x 300), loading on a later frame as in the game.
  void GiveTheMapItsPicture() {
    map.mapSprite = SpriteReference(MAP_SPRITE, "Coast");
    auto rect = std::make_unique<SpriteRect>();
    rect->SetName("Coast");
    loader->Add(map.mapSprite, std::move(rect));
    // The load stays open until a test calls ProcessCompletions, so the test decides when the
    // picture arrives.
    loader->SetMode(map.mapSprite, FakeAssetLoader::Mode::LATER);
  }

  // Opens the map at place through the hub, as the game does, and lets it build.
  OverlandView& OpenAt(const Ref& place) {
    // The place is set first, since opening the map shows the one the hub currently holds.
    Hub().SetLocation(place);
    Hub().OpenOverland();
    Frame(3);
    // Opening the map loads a scene and may ask for music. Both records are emptied so that tests
    // count just what their own taps cause.
    loaded.clear();
    audio.requests.clear();
    return View();
  }
  OverlandView& View() {
    // There is no break in the loop: after a reload an older screen of the same name may still be
    // listed, and the last match wins.
    Scene* scene = nullptr;
    for (Scene* s : runtime.Scenes().LoadedScenes())
      if (s->Name() == "Overland") scene = s;  // the newest
    EXPECT_NE(scene, nullptr);
    return *scene->Roots().front()->GetComponent<OverlandView>();
  }
  // "interactable", "occupied" or "-" per place key, buttons by label or node name.
  std::map<std::string, std::string> States(OverlandView& view) {
    // The occupied colour is tested before IsInteractable, because the player's own place takes
    // taps too and would otherwise read as "interactable". A place without a button has no entry,
    // so comparing the whole map also catches places that should be hidden.
    std::map<std::string, std::string> out;
    const std::string yellow = "occupied";
    for (auto* button : view.LocationButtons()) {
      bool occupied = button->_frame->GetColor() == button->_occupiedFrameColor;
      out[button->_label->GetText()] = occupied ? yellow : button->IsInteractable() ? "interactable" : "-";
    }
    for (auto* button : view.RoadNodeButtons()) {
      bool occupied = button->_tintedImage->GetColor() == button->_occupiedColor;
      // Nodes have no label and go by name. Names start at N1 on each road, so with the nodes of
      // two roads on show one entry would overwrite the other.
      out[button->Node()->Name()] = occupied ? yellow : button->IsInteractable() ? "interactable" : "-";
    }
    return out;
  }
  void Press(Component& button) {
    // Button positions are right only after a layout pass. The tap then goes to that point on the
    // screen, so a button that is covered or switched off does not react, unlike one whose event
    // is raised directly.
    ui.LayoutNow();
    Tap(WorldCenter(button.Object()));
  }
  template <class T>
  T* Bound() {
    // Null when no such record is bound, which the tests check before they read it.
    return RootContainer().TryResolve<T>();
  }
};

struct WalkCase {
  const char* name;
  RoadShape shape;
  Ref standOn;
  std::map<std::string, std::string> expected;
};

TEST_F(OverlandTest, OnlyPlacesOneStepAwayAlongTheRoadsCanBeTapped) {
  const std::string R = ROAD;
  // With lengths {1, 1} and a last segment of 1, N1 lies 1 step from Harbour, N2 lies 2 and Cliffs
  // 3, so N1 alone can be tapped from there. With {2} and 2, N1 is 2 steps from either end and
  // neither end can reach it. Stone is on no road and stays out of reach throughout.
  const WalkCase cases[] = {
      {"on the origin", {A, B, {1, 1}}, Ref(A),
       {{"Harbour", "occupied"}, {"N1", "interactable"}, {"N2", "-"}, {"Cliffs", "-"}, {"Stone", "-"}}},
      {"on the first node", {A, B, {1, 1}}, Ref(R, "N1"),
       {{"Harbour", "interactable"}, {"N1", "occupied"}, {"N2", "interactable"}, {"Cliffs", "-"}, {"Stone", "-"}}},
      {"on the last node", {A, B, {1, 1}}, Ref(R, "N2"),
       {{"Harbour", "-"}, {"N1", "interactable"}, {"N2", "occupied"}, {"Cliffs", "interactable"}, {"Stone", "-"}}},
      {"ends joined directly, from the origin", {A, B, {}}, Ref(A),
       {{"Harbour", "occupied"}, {"Cliffs", "interactable"}, {"Stone", "-"}}},
      {"ends joined directly, from the terminus", {A, B, {}}, Ref(B),
       {{"Harbour", "interactable"}, {"Cliffs", "occupied"}, {"Stone", "-"}}},
      {"a long segment, from before it", {A, B, {2}, 2}, Ref(A),
       {{"Harbour", "occupied"}, {"N1", "-"}, {"Cliffs", "-"}, {"Stone", "-"}}},
      {"a long segment, from after it", {A, B, {2}, 2}, Ref(B),
       {{"Harbour", "-"}, {"N1", "-"}, {"Cliffs", "occupied"}, {"Stone", "-"}}},
      // Broken content: a step shorter than 1 counts as 1 instead of recursing for ever.
      {"zero lengths", {A, B, {0, 0}, 0}, Ref(A),
       {{"Harbour", "occupied"}, {"N1", "interactable"}, {"N2", "-"}, {"Cliffs", "-"}, {"Stone", "-"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The road of the last case has to leave both lists, or the map would name the same GUID
    // twice.
    roads.clear();
    map.roads.clear();
    AddRoad(ROAD, c.shape);
    EXPECT_EQ(States(OpenAt(c.standOn)), c.expected);
  }
}

TEST_F(OverlandTest, AHiddenRoadStillJoinsItsEnds) {
  // This road has no nodes to show in the first place. The side road has one, so it is the one
  // that proves nodes of a closed road get no buttons.
  AddRoad(ROAD, {A, B, {}, 1, "RoadClosed"});
  AddRoad(SIDE_ROAD, {B, FAR, {1}, 1, "RoadClosed"});
  // Set before the map opens, because the buttons are made while the screen is built.
  places.state.GetStateVariable("RoadClosed").SetBooleanValue(true);
  OverlandView& view = OpenAt(Ref(A));
  // No node buttons for the closed roads, but Cliffs lies one step away along one of them.
  EXPECT_TRUE(view.RoadNodeButtons().empty());
  EXPECT_EQ(States(view), (std::map<std::string, std::string>{
                              {"Harbour", "occupied"}, {"Cliffs", "interactable"}, {"Stone", "-"}}));
}

TEST_F(OverlandTest, LockVariablesHideAndShowPlaces) {
  struct Case {
    bool inverse, value, shown;
  };
  // The location shows when the flag equals its inverse setting: off and not inverted, or on and
  // inverted. The four cases cover the full table.
  for (Case c : {Case{false, false, true}, Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
    SCOPED_TRACE(std::to_string(c.inverse) + " " + std::to_string(c.value));
    // Made anew for each case, as the lock fields are passed in when a place is created.
    b = MakeLocation(B, "Cliffs", {0.8f, 0.4f}, {{"_lockVariable.id", std::string("CliffsLocked")}, {"_inverseLock", c.inverse}});
    places.state.GetStateVariable("CliffsLocked").SetBooleanValue(c.value);
    portal->lockVariable.id = "CliffsLocked";
    std::map<std::string, std::string> states = States(OpenAt(Ref(A)));
    EXPECT_EQ(states.count("Cliffs"), c.shown ? 1u : 0u);
    // A portal is hidden while its flag is on, whatever the inverse setting.
    EXPECT_EQ(states.count("Stone"), c.value ? 0u : 1u);
  }
}

TEST_F(OverlandTest, TappingTheOccupiedLocationOpensItAtOnce) {
  AddRoad(ROAD, {A, B, {1, 1}});
  OverlandView& view = OpenAt(Ref(A));
  // Taken before the tap and compared before another frame is run, to show that opening the place
  // one stands on does not first move the map.
  Vector2 scroll = view._scrollArea->NormalizedPosition();
  Press(*view.LocationButtons()[0]);
  EXPECT_EQ(Count(audio.requests, Shot(manifest.tap)), 1);
  EXPECT_EQ(view._scrollArea->NormalizedPosition(), scroll);
  Frame(3);
  EXPECT_EQ(Count(loaded, "Location"), 1);
  auto* shown = Bound<Vardune::Locations::LocationDisplayArgs>();
  ASSERT_NE(shown, nullptr);
  // The same object, not an equal one: the location screen gets the place the world holds.
  EXPECT_EQ(shown->location, a.get());
}

TEST_F(OverlandTest, TappingTheOccupiedNodeReplaysItsConversationAtOnce) {
  AddRoad(ROAD, {A, B, {1, 1}});
  // Set on the road's own node after AddRoad, but before the map opens.
  roads[0]->nodes[0].forcedConversation = Vardune::ConversationReference(EXPLORE_TALK);
  OverlandView& view = OpenAt(Ref(ROAD, "N1"));
  Press(*view.RoadNodeButtons()[0]);
  Frame(3);
  EXPECT_EQ(Count(loaded, "Conversation"), 1);
  auto* start = Bound<Vardune::Conversations::ConversationStartParams>();
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->conversation.AssetGUID(), EXPLORE_TALK);
}

TEST_F(OverlandTest, TappingANodeMovesTheMarkerScrollsThereAndThenReloadsTheMapAtTheNode) {
  AddRoad(ROAD, {A, B, {1, 1}});
  OverlandView& view = OpenAt(Ref(A));
  // This kind of reference turns false when its component is destroyed, so it can tell whether the
  // screen is still there; a plain reference could not.
  ComponentRef<Vardune::World::Overland::UI::PlayerPositionIndicator> marker = view._playerPositionIndicator;
  // The anchor carries the place's position and anchoredPosition a fixed offset, which is one
  // value at locations and another on the road.
  EXPECT_EQ(marker->Transform().anchorMin, a->mapPosition);
  EXPECT_EQ(marker->Transform().anchoredPosition, marker->_locationOffset);
  Press(*view.RoadNodeButtons()[0]);
  // The screen stops taking input at the tap itself, not when the scroll ends, so that a second
  // tap can't start another move.
  EXPECT_TRUE(ContextOf("Overland").isDisabled);
  EXPECT_FALSE(view._panelGroup->Interactable());
  EXPECT_EQ(audio.requests, std::vector<std::string>{Shot(manifest.tap)});
  // Part of the way through the scroll: the marker already stands on the node, but the map has not
  // been opened again. The further 0.2 below takes it past the end.
  Advance(0.25);
  ASSERT_TRUE(marker) << "the screen must stay until the scroll has arrived";
  EXPECT_EQ(marker->Transform().anchorMin, roads[0]->nodes[0].mapPosition);
  EXPECT_EQ(marker->Transform().anchoredPosition, marker->_roadOffset);
  EXPECT_EQ(Count(loaded, "Overland"), 0) << "the move waits for the scroll";
  Advance(0.2);
  Frame(3);
  // The node has no conversation of its own, so the map opens again with the player on it.
  EXPECT_EQ(Count(loaded, "Overland"), 1);
  EXPECT_EQ(Bound<OverlandViewArgs>()->location.RuntimeKey(), Ref(ROAD, "N1").RuntimeKey());
  // View() is called again because the earlier view belongs to the screen that has been replaced.
  EXPECT_EQ(States(View())["N1"], "occupied");
}

TEST_F(OverlandTest, TapsOnUnreachablePlacesAndAfterASelectionAreIgnored) {
  AddRoad(ROAD, {A, B, {1, 1}});
  OverlandView& view = OpenAt(Ref(A));
  Press(*view.RoadNodeButtons()[1]);  // N2, two steps away
  // Long enough for a delayed scroll or scene change to show itself, had the tap been accepted.
  Frame(30);
  EXPECT_TRUE(audio.requests.empty());
  EXPECT_FALSE(ContextOf("Overland").isDisabled);
  EXPECT_TRUE(view._panelGroup->Interactable());

  Press(*view.RoadNodeButtons()[0]);
  // Harbour is where the player stands and would normally open at once. After the first tap it
  // must do nothing: one tap sound, no location, one reload.
  Press(*view.LocationButtons()[0]);
  Advance(0.5);
  Frame(3);
  EXPECT_EQ(audio.requests, std::vector<std::string>{Shot(manifest.tap)});
  EXPECT_EQ(Count(loaded, "Location"), 0);
  EXPECT_EQ(Count(loaded, "Overland"), 1);
}

TEST_F(OverlandTest, APortalTakesThePlayerToItsDestinationsMap) {
  far = MakeLocation(FAR, "Far shore", {0.5f, 0.5f});
  Map other;
  // The far shore is on this second map alone, so the screen must find the map that holds the
  // destination and not keep the one it came from.
  other.locations = {Location::AssetReference(FAR)};
  places.Add(Guid(200), other);
  places.maps.push_back(Map::AssetReference(Guid(200)));
  // Joined without nodes, so the portal is one step from Harbour and can be tapped straight away.
  AddRoad(ROAD, {A, PORTAL, {}});
  OverlandView& view = OpenAt(Ref(A));
  ASSERT_EQ(States(view)["Stone"], "interactable");
  Press(*view.LocationButtons()[2]);
  Advance(0.5);
  Frame(3);
  EXPECT_EQ(Count(loaded, "Overland"), 1);
  // The record names the destination, not the portal: the player arrives on the other side without
  // standing on the portal first.
  EXPECT_EQ(Bound<OverlandViewArgs>()->location.RuntimeKey(), FAR);
  EXPECT_EQ(States(View()), (std::map<std::string, std::string>{{"Far shore", "occupied"}}));
}

TEST_F(OverlandTest, TheScreenShowsOnceTheMapImageHasLoadedOrFailed) {
  GiveTheMapItsPicture();
  // The zoom is fixed so that the size follows from the window alone. Covering 1280 x 720 takes
  // the larger of 1280/2000 = 0.64 and 720/300 = 2.4, and 2.4 times the picture gives 4800 x 720.
  map.zoomLevel = 1;
  OverlandView& view = OpenAt(Ref(A));
  EXPECT_EQ(view._screenRoot->CurrentState(), ScreenRoot::State::PENDING) << "waits for its map";
  loader->ProcessCompletions();
  Frame(2);
  EXPECT_EQ(view._screenRoot->CurrentState(), ScreenRoot::State::ACTIVE);
  // 2000 x 300 is short of the 1280 x 720 viewport in height: grown to cover it, same shape.
  EXPECT_EQ(view._mapImageLoader->Object().Transform().sizeDelta, (Vector2{4800, 720}));

  // Fails on a later frame, so the screen is already waiting when the bad news comes. It has to
  // open all the same, or the player would be stuck on a screen that does not appear.
  loader->SetMode(map.mapSprite, FakeAssetLoader::Mode::FAIL_LATER);
  OverlandView& failed = OpenAt(Ref(A));
  loader->ProcessCompletions();
  Frame(2);
  EXPECT_EQ(failed._screenRoot->CurrentState(), ScreenRoot::State::ACTIVE);

  // Without its picture, the plain map still covers an upright window's 720 x 1280 units.
  ui.GetScreen().SetSize(720, 1280);
  OverlandView& upright = OpenAt(Ref(A));
  loader->ProcessCompletions();
  Frame(2);
  Vector2 plain = upright._mapImageLoader->Object().Transform().sizeDelta;
  EXPECT_FLOAT_EQ(plain.y, 1280);
  // The width is only given a lower bound, since the plain map's own shape may make it wider than
  // the window.
  EXPECT_GE(plain.x, 720);
}

// Centred on the place alone, a narrow upright window would leave the next step on the road
// out of sight: the map opens with both in view. A wide one still centres the place.
TEST_F(OverlandTest, TheMapOpensWithThePlaceAndItsNextStepInView) {
  GiveTheMapItsPicture();
  // Harbour and N1 are 0.055 of the map's width apart. At plain covering size the upright window
  // makes the map about 8533 wide, so N1 would be some 469 units from a centred Harbour, beyond
  // the 360 to the window's edge. On the wide window it is 264 out of 640.
  a->mapPosition = {0.245f, 0.7f};
  AddRoad(ROAD, RoadShape(A, B, {1, 1}));  // its first node, a step away, at (0.3, 0.7)
  struct Case {
    int width, height;
    float placeX;  // where the place stands in the window
  } cases[] = {{1280, 720, 640}, {720, 1280, -1}};
  for (const Case& c : cases) {
    // Resized before the map opens, because the opening position is what is being tested.
    ui.GetScreen().SetSize(c.width, c.height);
    OverlandView& view = OpenAt(Ref(A));
    loader->ProcessCompletions();
    Frame(2);
    Vector2 corners[4];
    view._scrollArea->Viewport()->Transform().GetWorldCorners(corners);  // unturned: 0 is low, 2 high
    Rect window{corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    // Tests the centre of the button, strictly inside the window; its edges may still be cut off.
    auto shown = [&](Component& button) {
      Vector2 p = WorldCenter(button.Object());
      return p.x > window.x && p.x < window.XMax() && p.y > window.y && p.y < window.YMax();
    };
    std::string at = std::to_string(c.width) + "x" + std::to_string(c.height);
    ASSERT_FALSE(view.LocationButtons().empty());
    EXPECT_TRUE(shown(*view.LocationButtons()[0])) << at << ": the place";
    ASSERT_FALSE(view.RoadNodeButtons().empty());
    EXPECT_TRUE(shown(*view.RoadNodeButtons()[0])) << at << ": the next step";
    // A negative placeX means the position is left open: the upright window has to move Harbour
    // off centre, and how far is not laid down.
    if (c.placeX >= 0) {
      EXPECT_NEAR(WorldCenter(view.LocationButtons()[0]->Object()).x, c.placeX, 1) << at;
    }
  }
}

TEST_F(OverlandTest, APlacesPictureShowsOnceLoadedAndStaysHiddenWhenItFails) {
  // The harbour names an icon, the cliffs only a backdrop (shown in its place), the stone an
  // icon that fails to load.
  a = MakeLocation(A, "Harbour", {0.2f, 0.8f}, {{"_iconSprite", VarduneTest::Ref(ICON, "Icon")}});
  b = MakeLocation(B, "Cliffs", {0.8f, 0.4f}, {{"_backgroundSprite", VarduneTest::Ref(BACKDROP, "Backdrop")}});
  // Not added to the loader, so the default mode makes it fail.
  portal->icon = SpriteReference(STONE_ICON, "Stone");
  for (const auto& [guid, name] : {std::pair{ICON, "Icon"}, std::pair{BACKDROP, "Backdrop"}}) {
    auto rect = std::make_unique<SpriteRect>();
    rect->SetName(name);
    loader->Add(SpriteReference(guid, name), std::move(rect));
    loader->SetMode(SpriteReference(guid, name), FakeAssetLoader::Mode::LATER);
  }
  OverlandView& view = OpenAt(Ref(A));
  // Reads whether the image component is on, as that is what keeps an empty square from being
  // drawn before the picture arrives.
  auto shown = [&] {
    std::map<std::string, bool> out;
    for (auto* button : view.LocationButtons()) out[button->_label->GetText()] = button->_image->ImageComponent()->Enabled();
    return out;
  };
  EXPECT_EQ(shown(), (std::map<std::string, bool>{{"Harbour", false}, {"Cliffs", false}, {"Stone", false}}))
      << "nothing shows before its picture is there";
  loader->ProcessCompletions();
  EXPECT_EQ(shown(), (std::map<std::string, bool>{{"Harbour", true}, {"Cliffs", true}, {"Stone", false}}));
}

TEST_F(OverlandTest, APlaceOnNoMapLogsAndStillShowsTheScreenEmpty) {
  LogCapture log;
  // No map lists this id, so the lookup finds nothing. The screen still has to become active, with
  // no buttons and the marker switched off.
  OverlandView& view = OpenAt(Ref(Guid(999)));
  EXPECT_TRUE(log.Contains("Failed to resolve map"));
  EXPECT_TRUE(view.LocationButtons().empty());
  EXPECT_EQ(view._screenRoot->CurrentState(), ScreenRoot::State::ACTIVE);
  EXPECT_FALSE(view._playerPositionIndicator->Object().ActiveSelf());
}

TEST_F(OverlandTest, TheExploreButtonFadesInOnANodeWhoseCooldownHasRunOut) {
  AddRoad(ROAD, {A, B, {1, 1}});
  roads[0]->nodes[0].exploreConversation = Vardune::ConversationReference(EXPLORE_TALK);
  // Well above zero, so that the second visit below falls inside the cooldown that the first
  // exploration starts.
  cooldownSettings.cooldownDuration = 60;
  OverlandView& view = OpenAt(Ref(ROAD, "N1"));
  auto* explore = view._exploreButton.Get();
  auto* group = explore->Object().GetComponent<PanelGroup>();
  EXPECT_TRUE(explore->IsOffered());
  // The fade has begun during the frames OpenAt runs; the next step takes it to full.
  EXPECT_GT(group->Alpha(), 0.0f);
  Advance(0.2);
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
  EXPECT_TRUE(group->Interactable());

  Press(*explore);
  EXPECT_EQ(audio.requests, std::vector<std::string>{Shot(manifest.tap)});
  Frame(3);
  // The node's explore conversation plays first, with the road record bound for afterwards.
  EXPECT_EQ(Count(loaded, "Conversation"), 1);
  auto* record = Bound<Vardune::Locations::ExploreDisplayArgs>();
  ASSERT_NE(record, nullptr);
  // The address of the road's own node, so the exploration that follows the conversation knows
  // where on the road it takes place.
  EXPECT_EQ(record->roadNode, &roads[0]->nodes[0]);

  // Back on the map within the cooldown: nothing to explore.
  OverlandView& again = OpenAt(Ref(ROAD, "N1"));
  EXPECT_FALSE(again._exploreButton->IsOffered());
  Advance(0.3);
  EXPECT_EQ(again._exploreButton->Object().GetComponent<PanelGroup>()->Alpha(), 0.0f);
  // An invisible button that still took taps would cover the map beneath it, so both its alpha and
  // its tap blocking must be off.
  EXPECT_FALSE(again._exploreButton->Object().GetComponent<PanelGroup>()->BlocksTaps());
}

TEST_F(OverlandTest, ThePlacesMusicPlaysElseTheMapsOwn) {
  // The cliffs get music and ambience of their own. Harbour gets a volume alone, so the map's
  // music has to stand in for it.
  Vardune::Audio::AudioClipReference placeMusic(Guid(300)), placeAmbience(Guid(301)), mapMusic(Guid(302));
  map.bgMusic = mapMusic;
  b->bgMusic = placeMusic;
  b->ambientTrack = placeAmbience;
  b->ambientTrackVolume = 0.5f;
  a->bgMusicVolume = 0.25f;
  // Opened by hand and not through OpenAt, which empties the audio requests this test wants to
  // see.
  Hub().SetLocation(Ref(B));
  Hub().OpenOverland();
  Frame(3);
  EXPECT_EQ(audio.requests, (std::vector<std::string>{"music:" + placeMusic.AssetGUID() + "@1.0",
                                                      "ambient:" + placeAmbience.AssetGUID() + "@0.5"}));
  audio.requests.clear();
  Hub().SetLocation(Ref(A));
  Hub().OpenOverland();
  Frame(3);
  // The map's clip plays at the place's volume: 0.25 appears as 0.2 because the record keeps one
  // decimal. Harbour has no ambience, and that too is passed on, as a request without a clip at
  // the default volume.
  EXPECT_EQ(audio.requests, (std::vector<std::string>{"music:" + mapMusic.AssetGUID() + "@0.2", "ambient:@1.0"}));
}

}  // namespace
}  // namespace ScreensTest
