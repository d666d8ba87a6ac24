// The party screen as the game builds it, opened through the navigation hub and driven through
// the UI's pointer path.
#include <gtest/gtest.h>

#include "screens/party/parties_panel.h"
#include "screens/party/party_scene.h"
#include "screens/widgets/glyphs.h"
#include "tests/screens/party_test_support.h"

using namespace PartyTest;
using Vardune::Inventory::UI::LoadoutDetailDisplay;
using Vardune::Inventory::UI::PartiesView;
using Vardune::Inventory::UI::PartyCardButton;
using Vardune::Inventory::UI::PartyDeckList;
using Vardune::Inventory::UI::PartyListElementView;
using Vardune::Inventory::UI::PartyPlayerDetailView;
using Vardune::UI::Glyphs;
using PickerArgs = Vardune::Inventory::UI::PickerListArgs;

namespace {

// The helpers look their objects up again on each call instead of caching them, so a test may call
// them only after Open, and what they return belongs to the party scene loaded at that moment.
// References from one opening must not be carried over to the next.
class PartyScreenTest : public PartyGame {
 protected:
  void SetUp() override {
    // Only the party scene gets its real builder here. StartGame registers the pickers as empty
    // scenes, so these tests see a picker only as a loaded scene name plus the record bound for
    // it.
    StartGame([](Engine::Runtime& r, const GameState::SceneDirectory& d) {
      Vardune::Inventory::UI::RegisterPartyScene(r, d.partyScene);
    });
  }

  // Opens the screen as the hub does and lets its rise finish.
  void Open(int party = -1, float scroll = 0) {
    // A party of -1 leaves the list with no row open; otherwise it is a zero-based index, so 1
    // opens the row titled "Party 2". The scene is looked up only after three frames, and the half
    // second that follows is ten frames at the fixture's 0.05 step.
    Hub().OpenParty(party, scroll);
    Frame(3);
    ASSERT_NE(Party(), nullptr);
    Advance(0.5);
  }
  Engine::Scene* Party() { return Find("Party"); }
  template <class T>
  T& Get() {
    // The true argument takes in inactive objects, which matters because the detail panel is
    // inactive while no row is open, and Detail() must still find it then.
    T* c = Party()->Roots().front()->GetComponentInChildren<T>(true);
    EXPECT_NE(c, nullptr);
    return *c;
  }
  PartyListElementView& Row(int i) {
    // The list hands out its elements under a more general type. The cast is unchecked and relies
    // on this list holding nothing but party rows; the index must be within the three parties.
    return *static_cast<PartyListElementView*>(Get<PartiesView>().ElementViews()[static_cast<size_t>(i)]);
  }
  Engine::SceneObject& Detail() { return Get<LoadoutDetailDisplay>().Object(); }
  std::string RowText(int i, const std::string& child) { return TextOf(Row(i).Object().Find(child)); }
  PartyPlayerDetailView& Block(const std::string& name) {
    return *Detail().Find("Body/Characters/" + name)->GetComponent<PartyPlayerDetailView>();
  }
  std::string BlockText(const std::string& block, const std::string& path) {
    return TextOf(Detail().Find("Body/Characters/" + block + "/" + path));
  }
  PartyDeckList& Deck(const std::string& path) { return *Detail().Find("Body/" + path)->GetComponent<PartyDeckList>(); }
  // The normalized position runs from 0 at the bottom to 1 at the top, so Open's default of 0
  // leaves the list at its lower end.
  Engine::UI::ScrollView& Scroll() { return *Party()->Find("Canvas/Panel/Body/ScrollArea")->GetComponent<Engine::UI::ScrollView>(); }
  // Reads the game root's container, not the party scene's, because the record has to be readable
  // outside the screen that was tapped.
  PickerArgs* PickerRecord() { return Bound<PickerArgs>(); }
  static std::string SpriteName(const Engine::UI::Image* image) {
    return image && image->GetSprite() ? image->GetSprite()->name : "<none>";
  }
};

}  // namespace

TEST_F(PartyScreenTest, FromTheMenuBarEveryPartyIsListedClosedWithItsTotals) {
  // Set before opening, so that the rows are built with the ally already in place.
  LoadoutAt(1).ally = AllyRef(brin);
  Open();
  ASSERT_EQ(Get<PartiesView>().ElementViews().size(), 3u);
  EXPECT_FALSE(Detail().ActiveSelf()) << "no row open";
  EXPECT_FLOAT_EQ(Scroll().VerticalNormalizedPosition(), 0);

  std::string health(Glyphs::HEALTH_TINTED_GLYPH_TAG);
  EXPECT_EQ(RowText(0, "Title"), "Party 1\n<size=80%>" + health + "30</size>");
  // The player's 30 plus Brin's 20 gives 50.
  EXPECT_EQ(RowText(1, "Title"), "Party 2\n<size=80%>" + health + "50</size>") << "the ally's health is added";

  // The ally's higher might stands out; the player's own values keep the text's colour.
  std::string buff = "<color=#" + std::string("5CD96B") + ">";
  EXPECT_EQ(RowText(0, "Might"), std::string(Glyphs::MIGHT_GLYPH_TAG) + "\n<color=#F2EDE0>2</color>");
  // Attributes are not summed as health is: the player's 2 and Brin's 5 give 5, not 7. For arcane
  // the player's 3 beats Brin's 1, so that text keeps the plain colour and has no buff glyph.
  EXPECT_EQ(RowText(1, "Might"),
            std::string(Glyphs::MIGHT_GLYPH_TAG) + "\n" + buff + "5" + std::string(Glyphs::BUFF_TINTED_GLYPH_TAG) + "</color>");
  EXPECT_EQ(RowText(1, "Arcane"), std::string(Glyphs::ARCANE_GLYPH_TAG) + "\n<color=#F2EDE0>3</color>");

  EXPECT_FALSE(Row(0).Object().Find("AllyImage")->ActiveSelf()) << "no ally, no portrait";
  EXPECT_TRUE(Row(1).Object().Find("AllyImage")->ActiveSelf());
}

TEST_F(PartyScreenTest, ReturningFromAPickerReopensThePartyAtOnceWhereTheListWasScrolled) {
  Open(1, 0.6f);
  ASSERT_TRUE(Detail().ActiveSelf());
  // The one detail panel is a sibling of the rows and is placed directly after the open one, which
  // is how the layout puts it beneath that row.
  EXPECT_EQ(Detail().SiblingIndex(), Row(1).Object().SiblingIndex() + 1) << "opened under party 2";
  auto* size = Detail().GetComponent<Engine::UI::LayoutElement>();
  EXPECT_GT(size->preferredHeight, 100) << "full height without the opening animation";
  // Without content taller than the viewport there would be nothing to scroll, and the position
  // check below would prove nothing.
  ASSERT_GT(Scroll().Content()->Transform().rect.height, Scroll().Viewport()->Transform().rect.height);
  EXPECT_NEAR(Scroll().VerticalNormalizedPosition(), 0.6f, 0.01f);
  // The record holds "Ada"; the detail panel writes names in capitals.
  EXPECT_EQ(BlockText("Player", "Top/Names/Name"), "ADA");
}

TEST_F(PartyScreenTest, DetailShowsGearValuesByElementAndAnEmptyAllyForm) {
  Open(0);
  EXPECT_EQ(BlockText("Player", "Top/Names/Health"), std::string(Glyphs::HEALTH_TINTED_GLYPH_TAG) + " 30");
  EXPECT_EQ(BlockText("Player", "Attributes/Arcane"), std::string(Glyphs::ARCANE_TINTED_GLYPH_TAG) + "\n3");
  std::string attack(Glyphs::ATTACK_SMALL_GLYPH_TAG), defense(Glyphs::DEFENSE_SMALL_GLYPH_TAG);
  const char* elements[] = {"Physical", "Fire", "Ice", "Earth", "Poison"};
  // The sword has only physical attack 4. The plate has physical defense 3 and fire defense 10,
  // and only the fire value is written as a percentage. Values of zero become a dash.
  std::string expectAttack[] = {attack + "4", "-", "-", "-", "-"};
  std::string expectDefense[] = {defense + "3", defense + "10%", "-", "-", "-"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(BlockText("Player", std::string("Gear/Stats/Attack/") + elements[i]), expectAttack[i]) << elements[i];
    EXPECT_EQ(BlockText("Player", std::string("Gear/Stats/Defense/") + elements[i]), expectDefense[i]) << elements[i];
  }

  EXPECT_TRUE(Detail().Find("Body/Characters/Ally/Top/Portrait/NoAlly")->ActiveSelf());
  EXPECT_EQ(BlockText("Ally", "Top/Names/Name"), "-");
  EXPECT_EQ(BlockText("Ally", "Top/Names/Health"), std::string(Glyphs::HEALTH_TINTED_GLYPH_TAG) + " -");
  EXPECT_EQ(BlockText("Ally", "Attributes/Ruse"), std::string(Glyphs::RUSE_TINTED_GLYPH_TAG) + "\n-");
}

// Calls the formatter directly with values the fixture's gear lacks. The five texts are filled in
// the order physical, fire, ice, earth, poison. Zero gives "-", a negative value keeps its sign,
// and the last argument switches the percent sign on for the four elements after physical, so
// poison 7 reads "7%" with it and "7" without.
TEST_F(PartyScreenTest, AStatLineWritesResistancePercentagesButNeverForPhysical) {
  Battles::BattleStat stat;
  stat.physical = 2;
  stat.ice = -15;
  stat.poison = 7;
  std::array<Engine::ComponentRef<Engine::UI::Text>, 5> texts;
  Engine::SceneObject holder;
  for (auto& t : texts) t = &holder.AddComponent<Engine::UI::Text>();
  PartyPlayerDetailView::BuildStatLine(texts, stat, "", true);
  std::vector<std::string> got;
  for (auto& t : texts) got.push_back(t->GetText());
  EXPECT_EQ(got, (std::vector<std::string>{"2", "-", "-15%", "-", "7%"}));
  PartyPlayerDetailView::BuildStatLine(texts, stat, "", false);
  EXPECT_EQ(texts[4]->GetText(), "7");
}

TEST_F(PartyScreenTest, SlotsShowTheDeckOnAttributeBackgroundsAndEmptySlotsAddCards) {
  // One potion in three slots gives a filled and an empty consumable slot to compare.
  LoadoutAt(0).consumableCardDeck = {ConsumableRef(potion)};
  Open(0, 0.25f);
  const auto& runes = Deck("RuneCards").CardButtons();
  ASSERT_EQ(runes.size(), 8u) << "as many slots as the largest deck";
  // strike (3,1,1), flame (1,4,1), tide (1,1,5), strike, bolt (2,2,1); then empty.
  const char* looks[] = {"Frame_Slot_Might", "Frame_Slot_Arcane", "Frame_Slot_Ruse", "Frame_Slot_Might", "Frame_Slot_Arcane", "Frame_Slot", "Frame_Slot", "Frame_Slot"};
  // The frame follows the card's highest minimum: Strike's 3 might, Flame's 4 arcane, Tide's 5
  // ruse. Bolt ties might and arcane at 2 and gets the arcane frame. The deck has five cards, so
  // slots 5 to 7 keep the plain frame.
  for (size_t i = 0; i < runes.size(); ++i) {
    EXPECT_EQ(SpriteName(runes[i]->_bgImage.Get()), looks[i]) << "slot " << i;
    EXPECT_EQ(runes[i]->Index(), static_cast<int>(i));
  }
  EXPECT_EQ(TextOf(runes[1]->Object().Find("Name")), "Flame");
  EXPECT_EQ(TextOf(runes[5]->Object().Find("Name")), "");
  EXPECT_FALSE(runes[5]->_image->ImageComponent()->Enabled()) << "an empty slot shows no picture";
  const auto& consumables = Deck("ConsumablesAndSpecial/ConsumableColumn/Consumables").CardButtons();
  ASSERT_EQ(consumables.size(), 3u);
  EXPECT_EQ(SpriteName(consumables[0]->_bgImage.Get()), "Frame_Slot_Consumable");
  EXPECT_EQ(SpriteName(consumables[1]->_bgImage.Get()), "Frame_Slot");
  EXPECT_FALSE(Detail().Find("Body/InvalidDeckWarning")->ActiveSelf()) << "five cards meet the minimum of three";

  // Read before the tap and compared with the record afterwards, because layout may settle the
  // list slightly away from the requested 0.25. The value in the record is what lets a return to
  // this screen restore the position.
  float scroll = Scroll().VerticalNormalizedPosition();
  Click(runes[6]->Object());
  Frame(3);
  EXPECT_EQ(LastLoaded(), "RunePicker");
  ASSERT_NE(PickerRecord(), nullptr);
  EXPECT_TRUE(PickerRecord()->itemToReplace.AssetGUID().empty()) << "an empty slot replaces nothing";
  EXPECT_EQ(PickerRecord()->loadoutIndex, 0);
  EXPECT_FLOAT_EQ(PickerRecord()->scrollPositionCache, scroll);
  EXPECT_FALSE(PickerRecord()->allyIsOwner);
}

TEST_F(PartyScreenTest, EachTapOpensThePickerOfItsKindForTheOpenPartyAndLocksTheScreen) {
  // Mira gives the portrait tap an item to replace, like the other five cases.
  LoadoutAt(2).ally = AllyRef(mira);
  struct Case {
    std::string path;  // below the detail panel's body
    std::string scene;
    std::string item;
  };
  // The expected items are a new game's defaults for the player: the first rune card, the potion,
  // the special card and the worn gear.
  const std::vector<Case> cases = {
      {"RuneCards/Slot", "RunePicker", strike},
      {"ConsumablesAndSpecial/ConsumableColumn/Consumables/Slot", "ConsumablePicker", potion},
      {"ConsumablesAndSpecial/SpecialColumn/SpecialCard", "SpecialPicker", special},
      {"Characters/Player/Gear/Weapon", "WeaponPicker", sword},
      {"Characters/Player/Gear/Armor", "ArmorPicker", plate},
      {"Characters/Ally/Top/Portrait", "AllyPicker", mira},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    Open(2);
    Engine::Scene* party = Party();
    Engine::SceneObject* target = Detail().Find("Body/" + c.path);
    ASSERT_NE(target, nullptr);
    Click(*target);
    // Checked before the frames that let the picker load, so the lock must come from the tap
    // itself and not from the scene change.
    EXPECT_TRUE(ContextOf(*party).isDisabled);
    Frame(3);
    EXPECT_EQ(LastLoaded(), c.scene);
    ASSERT_NE(PickerRecord(), nullptr);
    EXPECT_EQ(PickerRecord()->itemToReplace.AssetGUID(), c.item);
    EXPECT_EQ(PickerRecord()->loadoutIndex, 2);
    // The empty picker scene never takes over: a second tap on the locked screen does nothing.
    size_t loads = loaded.size();
    // The target belongs to the party scene, so it may be tapped again only while that scene is
    // still loaded.
    if (Find("Party")) {
      Click(*target);
      Frame(3);
      EXPECT_EQ(loaded.size(), loads);
    }
    // Back to a clean state for the next case.
    for (auto* s : runtime.Scenes().LoadedScenes())
      if (s != root) runtime.Scenes().Unload(*s);
    // The root stays loaded because it holds the container with the hub and the inventory. These
    // frames let the unloading finish before the next Open.
    Frame(2);
  }
}

TEST_F(PartyScreenTest, MakingAPartyActiveMovesTheTickAndFrameToItAlone) {
  Open();
  EXPECT_TRUE(Row(0)._toggleImage->Enabled());
  Click(*Row(1).Object().Find("ActiveToggle"));
  EXPECT_EQ(inventory->ActiveLoadoutIndex(), 1);
  // Compares addresses: the player must use the inventory's own loadout object, not an equal copy.
  EXPECT_EQ(player->Loadout(), &LoadoutAt(1));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Row(i)._toggleImage->Enabled(), i == 1) << i;
    EXPECT_EQ(SpriteName(Row(i)._frameImage.Get()), i == 1 ? "Frame_Button" : "Frame_Panel") << i;
  }
  EXPECT_FALSE(ContextOf(*Party()).isDisabled) << "the toggle does not lock the screen";
  EXPECT_FALSE(Detail().ActiveSelf()) << "the toggle does not open the row";
}

TEST_F(PartyScreenTest, AShortDeckWarnsWithTheMinimumYetThePartyCanBeMadeActive) {
  // Two rune cards are one short of the minimum of three.
  LoadoutAt(1).runeCardDeck = {CardRef(strike), CardRef(flame)};
  LoadoutAt(1).specialCard = {};
  Open(1, 1.0f);  // scrolled to the top, where the row's toggle is
  Engine::SceneObject* warning = Detail().Find("Body/InvalidDeckWarning");
  EXPECT_TRUE(warning->ActiveSelf());
  // Only the part carrying the number is matched, so the rest of the sentence may be reworded.
  EXPECT_NE(TextOf(warning).find("at least 3 rune"), std::string::npos) << TextOf(warning);
  EXPECT_EQ(SpriteName(Detail().Find("Body/ConsumablesAndSpecial/SpecialColumn/SpecialCard")->GetComponent<Engine::UI::Image>()),
            "Frame_Slot");
  Click(*Row(1).Object().Find("ActiveToggle"));
  EXPECT_EQ(inventory->ActiveLoadoutIndex(), 1);
}

TEST_F(PartyScreenTest, ARowOpensAndClosesItsDetailWithTheListSounds) {
  Open();
  Click(Row(2).Object());
  EXPECT_TRUE(Detail().ActiveSelf());
  EXPECT_EQ(Get<LoadoutDetailDisplay>().CurrentElement().value_or(nullptr), &LoadoutAt(2));
  // Six frames for the opening movement before the second tap on the same row, which closes the
  // panel.
  Advance(0.3);
  Click(Row(2).Object());
  Advance(0.3);
  EXPECT_FALSE(Detail().ActiveSelf());
  // The whole list is compared: slide-in for opening, slide-out for closing, and no tap sound in
  // between.
  EXPECT_EQ(OneShots(), (std::vector<std::string>{OneShot('3'), OneShot('4')}));
}

TEST_F(PartyScreenTest, TheCloseButtonLeavesTheOverlayForTheScreenBelow) {
  Open();
  Click(*Party()->Find("Canvas/Panel/TitleBar/CloseCorner/Close"));
  EXPECT_TRUE(ContextOf(*Party()).isDisabled);
  Frame(3);
  EXPECT_EQ(LastLoaded(), "Overland") << "no location is bound";
  // Clip 2 is the manifest's cancel sound.
  EXPECT_EQ(OneShots().back(), OneShot('2'));
}

TEST_F(PartyScreenTest, TheCloseCornerClearsANotchOnTheLeftInLandscapeLeftOnly) {
  ui.GetScreen().SetOrientation(Engine::UI::ScreenOrientation::LANDSCAPE_LEFT);
  // A safe area starting at 64 and 1216 wide leaves 64 of 1280 pixels on the left for the notch.
  ui.GetScreen().SetSafeArea(Engine::Rect{64, 0, 1216, 720});
  Open();
  Engine::SceneObject& corner = *Party()->Find("Canvas/Panel/TitleBar/CloseCorner");
  Engine::SceneObject& backFill = *corner.Find("BackFill");
  float parentWidth = corner.Parent()->Transform().rect.width;
  ASSERT_GT(parentWidth, 0);
  // Converts the inset from screen pixels to the parent's layout units; a parent 1280 wide would
  // give 64, one 640 wide 32.
  float x = parentWidth / 1280 * 64;
  EXPECT_FLOAT_EQ(corner.Transform().anchoredPosition.x, x);
  // The fill reaches 20 past the corner and further left by the same shift, so the strip the
  // corner moved away from stays covered. With a shift of 64 its left offset is -84.
  EXPECT_FLOAT_EQ(backFill.Transform().OffsetMin().x, -20 - x);
  EXPECT_FLOAT_EQ(backFill.Transform().OffsetMax().y, 20);

  // The safe area is deliberately left as it was, so only the orientation can bring the corner
  // back to 0.
  ui.GetScreen().SetOrientation(Engine::UI::ScreenOrientation::LANDSCAPE_RIGHT);
  Frame(2);
  EXPECT_FLOAT_EQ(corner.Transform().anchoredPosition.x, 0);
  EXPECT_FLOAT_EQ(backFill.Transform().OffsetMin().x, -20);
}

// In an upright window the ally's block stands under the player's, and the open party's blocks
// and every row's active toggle stay inside the window; a wide one keeps them side by side.
TEST_F(PartyScreenTest, AnUprightWindowStacksTheBlocksAndKeepsTheRowsInside) {
  struct Case {
    int w, h;
    bool stacked;
  } cases[] = {{1280, 720, false}, {800, 600, false}, {720, 1280, true}};
  for (const Case& c : cases) {
    // Set before opening so the screen is built at this size. The 800x600 case shows that a
    // narrower window still keeps the blocks side by side while it is wider than tall.
    ui.GetScreen().SetSize(c.w, c.h);
    Open(0);
    ui.LayoutNow();
    const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h);
    auto bounds = [](const Engine::SceneObject& o) {
      Engine::Vector2 k[4];
      o.Transform().GetWorldCorners(k);  // unturned: 0 low, 2 high
      return Engine::Rect{k[0].x, k[0].y, k[2].x - k[0].x, k[2].y - k[0].y};
    };
    auto inside = [&](const Engine::SceneObject& o) {
      Engine::Rect r = bounds(o);
      // Only the horizontal extent counts, since the list scrolls vertically. Half a unit allows
      // for rounding.
      return r.x >= -0.5f && r.XMax() <= static_cast<float>(c.w) + 0.5f;
    };
    Engine::Rect player = bounds(Block("Player").Object()), ally = bounds(Block("Ally").Object());
    if (c.stacked) {
      // World y grows upwards, so the ally's top edge must not rise above the player's bottom
      // edge.
      EXPECT_LE(ally.YMax(), player.y + 0.5f) << at << ": the ally under the player";
    } else {
      EXPECT_GE(ally.x, player.XMax() - 0.5f) << at << ": the ally beside the player";
    }
    EXPECT_TRUE(inside(Block("Player").Object())) << at;
    EXPECT_TRUE(inside(Block("Ally").Object())) << at;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(inside(*Row(i).Object().Find("ActiveToggle"))) << at << " row " << i;
    // The overlay is closed and given time to leave, so the next size starts from a newly opened
    // screen.
    Hub().CloseOverlay();
    Frame(3);
    Advance(0.5);
  }
}
