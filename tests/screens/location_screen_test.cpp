// The location screen over a game root with the real navigation hub: what it shows of a place,
// and where each of its buttons leads.
#include <gtest/gtest.h>

#include "location_test_support.h"
#include "screens/location/location_buttons.h"

namespace {

using namespace LocationTest;
using Conversations::ConversationStartParams;
using Locations::LocationDisplayArgs;
using World::Locations::UI::ExploreLocationButton;
using World::Locations::UI::NPCPanel;
using World::Locations::UI::SubLocationPanel;

// The two places most tests start from. The fixture owns them, and the bound arguments point at
// these very objects, so the tests compare addresses rather than names.
class LocationScreen : public LocationGame {
 protected:
  std::unique_ptr<Location> harbour = Make<Location>({{"_displayName", std::string("Greywater Harbour")}}, "Harbour");
  std::unique_ptr<Location> market = Make<Location>({{"_displayName", std::string("Fish Market")}}, "Market");

  void SetUp() override {
    // Registering gives a place its guid, by which other records name it: a sub-location list that
    // holds Guid(2) means the market.
    Register(Guid(1), *harbour);
    Register(Guid(2), *market);
  }
  // Reads one text from each child of a panel, in child order, so the result checks order as well
  // as content. Every child must have an object at the label path, because the lookup is used
  // directly; a label object without a text component is left out of the list.
  std::vector<std::string> Labels(Engine::Scene& scene, const std::string& panel, const std::string& label) {
    std::vector<std::string> out;
    for (const auto& child : Find(scene, panel).Children())
      if (auto* text = child->Find(label)->GetComponent<Engine::UI::Text>()) out.push_back(text->GetText());
    return out;
  }
};

TEST_F(LocationScreen, TitlesNameTheParentAboveASubLocationAndMainUnderATopLevelPlace) {
  struct Case {
    Location* location;
    Location* parent;
    const char* title;
    const char* subtitle;
  };
  // The upper title is the parent's name when there is one, else the place's own. Harbour alone
  // gives "Greywater Harbour" over "Main"; the market under it gives the same upper title over
  // "Fish Market".
  for (Case c : {Case{harbour.get(), nullptr, "Greywater Harbour", "Main"},
                 Case{market.get(), harbour.get(), "Greywater Harbour", "Fish Market"}}) {
    // The second turn opens while the first turn's screen may still be leaving; the helper returns
    // the newest scene, so the old titles are not read by mistake.
    Engine::Scene* scene = OpenLocation(*c.location, c.parent);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(TextOf(*scene, "Name/LocationTitle"), c.title);
    EXPECT_EQ(TextOf(*scene, "Name/SublocationTitle"), c.subtitle);
    // Without a background there is nothing to wait for.
    EXPECT_TRUE(Screen(*scene).IsScreenActive());
  }
}

TEST_F(LocationScreen, TitlesKeepClearOfTheSafeAreaAndRefitWhenTheScreenTurns) {
  // Set before the screen opens, so the first layout already has to allow for the notch.
  ui.GetScreen().SetSafeArea(Engine::Rect{64, 0, 1216, 720});
  Engine::Scene* scene = OpenLocation(*harbour);
  ASSERT_NE(scene, nullptr);
  auto* column = Find(*scene, "Name").GetComponent<Engine::UI::VerticalLayoutGroup>();
  // The canvas is as wide as the screen: 64 pixels of notch plus the configured 24.
  EXPECT_EQ(column->padding.left, 88);
  // The new area is in place before the orientation changes, so a refit set off by the turn finds
  // the left edge at 0 and arrives at 0 + 24 = 24.
  ui.GetScreen().SetSafeArea(Engine::Rect{0, 0, 1216, 720});
  ui.GetScreen().SetOrientation(Engine::UI::ScreenOrientation::LANDSCAPE_RIGHT);
  // The column was looked up before the turn and is read again after these frames, which shows
  // that the live layout is refitted and not merely right when built.
  hub.runtime.RunFrames(2);
  EXPECT_EQ(column->padding.left, 24);
}

TEST_F(LocationScreen, OnlyCharactersWithSomethingToSayGetButtonsInTheLocationsOrder) {
  // The three differ in one thing each: Mira has a conversation but no icon, Mute has neither, and
  // Tobin has both.
  auto mira = Make<Character>({{"_name", std::string("Mira")}, {"_rootConversation", Ref(Guid(700))}});
  auto mute = Make<Character>({{"_name", std::string("Mute")}});
  auto tobin = Make<Character>({{"_name", std::string("Tobin")}, {"_rootConversation", Ref(Guid(701))},
                                {"_iconAsset", Ref(SPRITE.AssetGUID(), "Picture")}});
  Register(Guid(10), *mira);
  Register(Guid(11), *mute);
  Register(Guid(12), *tobin);
  // The run-time list, not the authored one; an unknown character is skipped.
  harbour->SetCharacters({Character::AssetReference(Guid(12)), Character::AssetReference(Guid(11)),
                          Character::AssetReference(Guid(99)), Character::AssetReference(Guid(10))});
  Engine::Scene* scene = OpenLocation(*harbour);
  ASSERT_NE(scene, nullptr);
  // From the list 12, 11, 99, 10 the screen drops 11, which has no root conversation, and 99,
  // which is not registered. That leaves 12 and 10, in list order and not in order of
  // registration.
  EXPECT_EQ(Labels(*scene, "Characters", "Name"), (std::vector<std::string>{"Tobin", "Mira"}));

  Engine::SceneObject& tobinButton = Find(*scene, "Characters").Child(0);
  // A portrait shows once loaded; one without stays hidden.
  EXPECT_TRUE(tobinButton.Find("Portrait")->GetComponent<Engine::UI::Image>()->Enabled());
  EXPECT_FALSE(Find(*scene, "Characters").Child(1).Find("Portrait")->GetComponent<Engine::UI::Image>()->Enabled());
  Tap(tobinButton);
  EXPECT_EQ(OneShots(), std::vector<std::string>{Tapped()});
  // Checked before the hub settles: the lock comes with the tap itself and does not wait for the
  // conversation to load.
  EXPECT_TRUE(Context(*scene).isDisabled);
  hub.Settle();
  auto* params = hub.Bound<ConversationStartParams>();
  ASSERT_NE(params, nullptr);
  // Both references come from the tapped character: 701 is Tobin's root conversation and 12 is
  // Tobin himself.
  EXPECT_EQ(params->conversation.AssetGUID(), Guid(701));
  EXPECT_EQ(params->conversant.AssetGUID(), Guid(12));
  EXPECT_FALSE(params->delayBeforeStarting);
  EXPECT_EQ(hub.LastLoaded(), "Conversation");

  // The screen is locked now: a second tap goes nowhere.
  size_t loads = hub.loaded.size();
  // Mira has a conversation of her own, so nothing but the lock can hold this tap back.
  Tap(Find(*scene, "Characters").Child(1));
  hub.Settle();
  // Loads and sounds are both counted, because a locked button must neither navigate nor click.
  // The one sound left is from the first tap.
  EXPECT_EQ(hub.loaded.size(), loads);
  EXPECT_EQ(OneShots().size(), 1u);
}

TEST_F(LocationScreen, SubLocationsShowWhenUnlockedAndOpenUnderTheirParent) {
  // A lock variable that is true hides a place, and the inverse flag turns that round. The four
  // places pair each variable with each flag, so every combination is covered.
  auto inverseOpen = Make<Location>({{"_displayName", std::string("Inverse open")}, {"_lockVariable.id", std::string("A")},
                                     {"_inverseLock", true}});
  auto inverseShut = Make<Location>({{"_displayName", std::string("Inverse shut")}, {"_lockVariable.id", std::string("B")},
                                     {"_inverseLock", true}});
  auto locked = Make<Location>({{"_displayName", std::string("Locked")}, {"_lockVariable.id", std::string("A")}});
  auto unlocked = Make<Location>({{"_displayName", std::string("Unlocked")}, {"_lockVariable.id", std::string("B")}});
  Register(Guid(20), *inverseOpen);
  Register(Guid(21), *inverseShut);
  Register(Guid(22), *locked);
  Register(Guid(23), *unlocked);
  // A is true, while B is not set and counts as false. Inverse on A shows, inverse on B hides,
  // plain on A hides and plain on B shows.
  state.GetStateVariable("A").SetBooleanValue(true);
  auto square = Make<Location>({{"_displayName", std::string("Square")},
                                {"_subLocations", std::vector<Ref>{Guid(2), Guid(20), Guid(21), Guid(22), Guid(23), Guid(98)}}});
  Register(Guid(3), *square);

  Engine::Scene* scene = OpenLocation(*square);
  ASSERT_NE(scene, nullptr);
  // The market has no lock variable and so is open. Guid(98) is not registered and leaves no empty
  // button behind.
  EXPECT_EQ(Labels(*scene, "SubLocations", "Name"),
            (std::vector<std::string>{"Fish Market", "Inverse open", "Unlocked"}));

  // The index counts the buttons shown, so 1 is "Inverse open".
  Tap(Find(*scene, "SubLocations").Child(1));
  EXPECT_EQ(OneShots(), std::vector<std::string>{Tapped()});
  hub.Settle();
  auto* args = hub.Bound<LocationDisplayArgs>();
  ASSERT_NE(args, nullptr);
  EXPECT_EQ(args->location, inverseOpen.get());
  // The place whose screen was tapped travels along as the parent, which is what the new screen's
  // title and back button go by.
  EXPECT_EQ(args->parentLocation, square.get());
  EXPECT_EQ(hub.LastLoaded(), "Location");
}

TEST_F(LocationScreen, ASubLocationIconStandsForItsNameUnlessItFailsToLoad) {
  auto iconic = Make<Location>({{"_displayName", std::string("Iconic")}, {"_iconSprite", Ref(SPRITE.AssetGUID(), "Picture")}});
  auto broken = Make<Location>({{"_displayName", std::string("Broken")}, {"_iconSprite", Ref(FAILING_SPRITE.AssetGUID(), "Lost")}});
  Register(Guid(30), *iconic);
  Register(Guid(31), *broken);
  // The children stand for three cases in this order: an icon that loads, an icon that fails, and
  // no icon at all.
  auto square = Make<Location>({{"_subLocations", std::vector<Ref>{Guid(30), Guid(31), Guid(2)}}});
  Register(Guid(3), *square);
  Engine::Scene* scene = OpenLocation(*square);
  ASSERT_NE(scene, nullptr);
  Engine::SceneObject& panel = Find(*scene, "SubLocations");
  // Name and icon exclude each other here: once the icon is there, the whole name object is
  // switched off.
  EXPECT_FALSE(panel.Child(0).Find("Name")->ActiveSelf());
  auto* icon = panel.Child(0).Find("Icon")->GetComponent<Engine::UI::Image>();
  EXPECT_NE(icon->GetSprite(), nullptr);
  EXPECT_TRUE(icon->Enabled());
  // A failed load must leave the picture disabled and the name active, or the button would have
  // nothing on it to tell the player where it leads.
  EXPECT_FALSE(panel.Child(1).Find("Icon")->GetComponent<Engine::UI::Image>()->Enabled());
  EXPECT_TRUE(panel.Child(1).Find("Name")->ActiveSelf());
  EXPECT_TRUE(panel.Child(2).Find("Name")->ActiveSelf());
}

TEST_F(LocationScreen, BackLeadsToTheParentLocationOrElseToTheMap) {
  // The forced conversation makes a fresh entry visible from outside: it turns up in the bound
  // parameters and as the last scene loaded.
  auto temple = Make<Location>({{"_displayName", std::string("Temple")}, {"_forcedConversation", Ref(Guid(702))}});
  Register(Guid(4), *temple);
  {
    // The parent is entered anew, so its forced conversation plays again.
    Engine::Scene* scene = OpenLocation(*market, temple.get());
    ASSERT_NE(scene, nullptr);
    Tap(Find(*scene, "Back"));
    EXPECT_EQ(OneShots(), std::vector<std::string>{Tapped()});
    hub.Settle();
    auto* args = hub.Bound<LocationDisplayArgs>();
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->location, temple.get());
    // Going back opens the parent as a top-level place. No grandparent is handed on, so a further
    // step back would lead to the map.
    EXPECT_EQ(args->parentLocation, nullptr);
    ASSERT_NE(hub.Bound<ConversationStartParams>(), nullptr);
    EXPECT_EQ(hub.Bound<ConversationStartParams>()->conversation.AssetGUID(), Guid(702));
    EXPECT_EQ(hub.LastLoaded(), "Conversation");
  }
  Engine::Scene* scene = OpenLocation(*harbour);
  ASSERT_NE(scene, nullptr);
  Tap(Find(*scene, "Back"));
  hub.Settle();
  // The first half left location arguments bound, so this also shows that going to the map clears
  // them and does not just add its own.
  EXPECT_EQ(hub.Bound<LocationDisplayArgs>(), nullptr);
  EXPECT_NE(hub.Bound<World::Overland::OverlandViewArgs>(), nullptr);
  EXPECT_EQ(hub.LastLoaded(), "Overland");
}

TEST_F(LocationScreen, ExploreFadesInOnlyWhileTheCooldownAllowsAndStartsIt) {
  auto cove = Make<Location>({{"_displayName", std::string("Cove")}, {"_exploreConversation", Ref(Guid(703))}});
  Register(Guid(5), *cove);
  auto& cooldown = hub.Container().Resolve<World::Exploration::ExplorationCooldown>();
  // The cooldown is kept per place under the place's own guid, here 5, in the form of a map object
  // reference.
  const World::Overland::MapObject::AssetReference coveKey(Guid(5));

  // Opened by hand, because the fixture's helper runs the clock on for half a second and would use
  // up the very delay being measured.
  hub.Hub().OpenLocation(cove.get(), nullptr, true);
  hub.Settle(2);
  Engine::Scene* scene = Newest("Location");
  ASSERT_NE(scene, nullptr);
  Engine::SceneObject& explore = Find(*scene, "Explore");
  auto* group = explore.GetComponent<Engine::UI::PanelGroup>();
  auto* button = explore.GetComponent<ExploreLocationButton>();
  double injectedAt = hub.runtime.GetClock().Time();
  // No frame runs between the two clock readings, so this advances 0.5 - 0 - 0.02 = 0.48 seconds
  // and stops just short of the fade. The next steps look at about 0.60, when the fade is under
  // way, and about 0.72, when it is done.
  Advance(0.5 - (hub.runtime.GetClock().Time() - injectedAt) - 0.02);
  EXPECT_EQ(group->Alpha(), 0);
  // An invisible button must not take taps either, so the group is checked as well as its alpha.
  EXPECT_FALSE(group->Interactable());
  Advance(0.12);
  EXPECT_GT(group->Alpha(), 0);
  EXPECT_FALSE(button->IsShown());
  Advance(0.12);
  EXPECT_TRUE(button->IsShown());
  EXPECT_TRUE(group->BlocksTaps());

  Tap(explore);
  // Checked before the hub settles: the cooldown starts with the tap and not with the
  // conversation's arrival.
  EXPECT_FALSE(cooldown.GetExploreIsAvailable(coveKey));
  EXPECT_TRUE(OneShots().empty());  // no sound of its own
  EXPECT_TRUE(Context(*scene).isDisabled);  // its tap receiver locks the screen
  hub.Settle();
  auto* params = hub.Bound<ConversationStartParams>();
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(params->conversation.AssetGUID(), Guid(703));
  // The conversation belongs to the place and no character was tapped, so the conversant stays
  // empty.
  EXPECT_TRUE(params->conversant.AssetGUID().empty());
  EXPECT_EQ(hub.LastLoaded(), "Conversation");

  // Cooling down, and a place with nothing to explore: the button never shows.
  for (Location* place : {cove.get(), harbour.get()}) {
    Engine::Scene* again = OpenLocation(*place);
    ASSERT_NE(again, nullptr);
    // A full second is well past the 0.72 or so at which the button was shown above, so an alpha
    // of 0 means that no fade began, not that it is still to come.
    Advance(1.0);
    auto* hidden = again->Roots().front()->Find("Explore");
    EXPECT_EQ(hidden->GetComponent<Engine::UI::PanelGroup>()->Alpha(), 0) << place->DisplayName();
    EXPECT_FALSE(hidden->GetComponent<ExploreLocationButton>()->IsShown());
  }
}

TEST_F(LocationScreen, TheScreenShowsOnceItsBackgroundHasLoadedOrFailed) {
  struct Case {
    Engine::AssetReference sprite;
    bool loads;
  };
  for (Case c : {Case{SPRITE, true}, Case{FAILING_SPRITE, false}}) {
    auto place = Make<Location>({{"_backgroundSprite", Ref(c.sprite.AssetGUID(), c.sprite.SubObjectName())}});
    Register(Guid(6), *place);
    // Both modes hold the result back until the completions are processed, which leaves time to
    // look at the screen while it waits.
    loader->SetMode(c.sprite, c.loads ? Engine::FakeAssetLoader::Mode::LATER : Engine::FakeAssetLoader::Mode::FAIL_LATER);
    hub.Hub().OpenLocation(place.get(), nullptr, true);
    hub.Settle(3);
    Engine::Scene* scene = Newest("Location");
    ASSERT_NE(scene, nullptr);
    auto* image = Find(*scene, "Background").GetComponent<Engine::UI::Image>();
    // Read while the load is pending, because a finished load replaces this colour with the tint.
    Engine::Color configured = image->GetColor();
    EXPECT_FALSE(Screen(*scene).IsScreenActive());
    // Success and failure both arrive here. The screen has to come in either way, or a missing
    // picture would keep the player out of the place.
    loader->ProcessCompletions();
    Advance(0.5);
    EXPECT_TRUE(Screen(*scene).IsScreenActive());
    EXPECT_EQ(image->GetSprite() != nullptr, c.loads);
    // Loaded: tinted with the place's tint (white unless authored); failed: as built.
    EXPECT_EQ(image->GetColor(), c.loads ? place->BackgroundTintColor() : configured);
    // Guards the check above: if the built colour equalled the tint, the loaded and the failed
    // case could not be told apart.
    EXPECT_NE(configured, place->BackgroundTintColor());
    Advance(1.0);
  }
}

}  // namespace
