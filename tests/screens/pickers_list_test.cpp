// The item pickers as the game builds them, opened through the navigation hub as the party
// screen opens them and driven through the UI's pointer path.
#include <gtest/gtest.h>

#include "screens/party/overlay_layout.h"
#include "screens/party/party_scene.h"
#include "screens/pickers/picker_list.h"
#include "screens/pickers/picker_scenes.h"
#include "screens/widgets/glyphs.h"
#include "tests/screens/party_test_support.h"

using namespace PartyTest;
using Vardune::Inventory::UI::ConsumablePickerList;
using Vardune::Inventory::UI::PickerButton;
using Vardune::Inventory::UI::PickerList;
using Vardune::Inventory::UI::PickerListOf;
using Vardune::UI::Glyphs;
using PartyArgs = Vardune::Inventory::UI::PartiesPanelArgs;

namespace {

// Open stores the scene it loaded in picker, and Obj, List and the helpers built on them work on
// that scene, so a test calls Open before using them. A reference obtained from List belongs to
// that one picker and has to be fetched again after another Open.
class PickersTest : public PartyGame {
 protected:
  void SetUp() override {
    StartGame([](Engine::Runtime& r, const GameState::SceneDirectory& d) { Vardune::Inventory::UI::RegisterPickerScenes(r, d); });
  }

  // The frames run before the scene is looked up, because until the load has gone through the last
  // entry of LoadedScenes is still the old scene. A failing ASSERT in here ends Open but not the
  // test that called it.
  template <class TRef>
  void Open(const TRef& item, int loadout = 0, bool isSpecial = false, bool allyIsOwner = false) {
    // The 0.4 is the scroll position to be handed back on return. ReturnedToParty looks for the
    // same number, so the two must change together.
    Hub().OpenItemPicker<TRef>(item, loadout, 0.4f, isSpecial, allyIsOwner);
    Frame(3);
    picker = runtime.Scenes().LoadedScenes().back();
    ASSERT_NE(picker->Roots().front()->GetComponent<PickerList>(), nullptr) << picker->Name();
    Advance(0.5);
  }
  // The template arguments must be the pair the open picker was built for, such as Weapon with
  // WeaponRef, because the component is looked up by that type and the result dereferenced.
  template <class TAsset, class TRef>
  PickerListOf<TAsset, TRef>& List() {
    return *picker->Roots().front()->GetComponent<PickerListOf<TAsset, TRef>>();
  }
  Engine::SceneObject& Obj(const std::string& path) {
    Engine::SceneObject* o = picker->Find("Canvas/Panel/" + path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  std::string DetailsButtonText() { return TextOf(&Obj("DetailsPanel/EquipButton/Label")); }
  // The card keeps its heading under Title or else under Name, so both are tried. With nothing to
  // replace the result is an empty string, which the empty slot case relies on.
  std::string CurrentTitle() {
    Engine::SceneObject* card = &Obj("Body/CurrentPanel/Card");
    Engine::SceneObject* title = card->Find("Title");
    return TextOf(title ? title : card->Find("Name"));
  }
  // Taps a list button and waits for the detail panel to fade in.
  void Choose(PickerButton* button) {
    ASSERT_NE(button, nullptr);
    Click(button->Object());
    Advance(0.4);
  }
  // A tap beside the card closes the detail panel.
  void Dismiss() {
    // The point lies in the corner of the screen, away from the card. A frame runs between press
    // and release so that they fall in separate frames, as with a real tap.
    ui.PointerDown({5, 5});
    Frame();
    ui.PointerUp({5, 5});
    Advance(0.4);
  }
  // Presses the button whatever its label says, so tests also use it to show that a refused item
  // leaves the loadout as it was. The three frames give an accepted change time to close the
  // picker and ask for the party.
  void Equip() {
    Click(Obj("DetailsPanel/EquipButton"));
    Frame(3);
  }
  void ClearCurrent() {
    Click(Obj("Body/CurrentPanel/ClearButton"));
    Frame(3);
  }
  // No badge counts as one copy, so a result of 1 does not tell an absent badge from one that
  // reads 1. The first test therefore checks Badge() for null as well.
  static int BadgeOf(const PickerButton* b) {
    auto* badge = b->Badge();
    return badge ? std::stoi(badge->_text->GetText()) : 1;
  }
  template <class TButtons>
  static std::vector<std::string> Guids(const TButtons& buttons) {
    std::vector<std::string> out;
    for (auto* b : buttons) out.push_back(b->GetAssetReference().AssetGUID());
    return out;
  }
  // Judges the return by the last scene requested and the arguments bound for it. The scroll
  // position can be compared exactly because it is the literal given to Open, carried along and
  // not computed.
  bool ReturnedToParty(int loadout) {
    auto* args = Bound<PartyArgs>();
    return LastLoaded() == "Party" && args && args->selectedParty == loadout && args->cachedScrollPosition == 0.4f;
  }

  // Set by Open, or by a test that loads a picker scene of its own.
  Engine::Scene* picker = nullptr;
};

}  // namespace

TEST_F(PickersTest, CopiesAreSplitIntoInUseAndAvailableAndAFreeCopyCanReplaceTheSlot) {
  // Three potions are owned and the deck holds one, which leaves 3 - 1 = 2 free. The potion thus
  // appears once in each section, with a badge of 2 under the available ones.
  inventory->allConsumables = {ConsumableRef(potion), ConsumableRef(elixir), ConsumableRef(potion), ConsumableRef(potion)};
  LoadoutAt(0).consumableCardDeck = {ConsumableRef(potion)};
  Open(ConsumableRef(potion));
  auto& list = List<Consumables::Consumable, ConsumableRef>();
  ASSERT_EQ(Guids(list.InUseButtons()), (std::vector<std::string>{potion}));
  EXPECT_EQ(BadgeOf(list.InUseButtons()[0]), 1);
  EXPECT_EQ(list.InUseButtons()[0]->Badge(), nullptr) << "a single copy has no badge";
  EXPECT_EQ(Guids(list.AvailableButtons()), (std::vector<std::string>{elixir, potion})) << "by display name";
  EXPECT_EQ(BadgeOf(list.AvailableButtons()[1]), 2);
  EXPECT_EQ(TextOf(list.AvailableButtons()[0]->Object().Find("Name")), "Elixir") << "named for content without art";
  EXPECT_TRUE(Obj("Body/Lists/ScrollArea/Viewport/Content/InUseHeader").ActiveSelf());
  EXPECT_EQ(CurrentTitle(), "Potion") << "the current panel shows the entry being replaced";

  Choose(list.InUseButtons()[0]);
  EXPECT_EQ(DetailsButtonText(), "Equip") << "a free copy exists even from the in-use button";
  Dismiss();
  Choose(list.AvailableButtons()[0]);
  EXPECT_EQ(DetailsButtonText(), "Equip");
  Equip();
  EXPECT_EQ(LoadoutAt(0).consumableCardDeck, (std::vector<ConsumableRef>{ConsumableRef(elixir)})) << "replaced in place";
  EXPECT_TRUE(ReturnedToParty(0));
  std::vector<std::string> shots = OneShots();
  // Must stop the test when it fails, since the next check steps back two entries from the end of
  // shots.
  ASSERT_GE(shots.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(shots.end() - 2, shots.end()), (std::vector<std::string>{OneShot('5'), OneShot('2')}))
      << "confirm, then the close's cancel";
}

TEST_F(PickersTest, EquipmentInUseOrBeyondThePlayersAttributesCannotBeEquipped) {
  // Nothing is added to the content under this id, so the reference is owned but leads to no
  // weapon. It still gets a button, sorted ahead of the others, and its detail panel reads Empty.
  const std::string lost = G(99);  // owned, but gone from the content
  inventory->allWeapons = {WeaponRef(sword), WeaponRef(staff), WeaponRef(lost), WeaponRef(axe)};
  Open(WeaponRef(sword));
  auto& list = List<Weapon, WeaponRef>();
  EXPECT_EQ(Guids(list.InUseButtons()), (std::vector<std::string>{sword}));
  // What does not resolve first; MIGHT before SKILL; within MIGHT the higher threshold first.
  EXPECT_EQ(Guids(list.AvailableButtons()), (std::vector<std::string>{lost, axe, staff}));

  Choose(list.InUseButtons()[0]);
  EXPECT_EQ(DetailsButtonText(), "In Use");
  Dismiss();
  Choose(list.AvailableButtons()[2]);
  EXPECT_EQ(DetailsButtonText(), "Insufficient " + std::string(Glyphs::SKILL_TINTED_GLYPH_TAG)) << "9 against 2 + 3 + 3";
  Dismiss();
  Choose(list.AvailableButtons()[0]);
  EXPECT_EQ(DetailsButtonText(), "Empty") << "nothing to show for a weapon that does not resolve";
  // The button is pressed although it reads Empty; the sword staying in the slot shows that an
  // unresolved weapon is refused and not merely labelled.
  Equip();
  EXPECT_EQ(LoadoutAt(0).weapon.AssetGUID(), sword);
  Dismiss();
  Choose(list.AvailableButtons()[1]);
  EXPECT_EQ(DetailsButtonText(), "Insufficient " + std::string(Glyphs::MIGHT_TINTED_GLYPH_TAG));
  Equip();
  EXPECT_EQ(LoadoutAt(0).weapon.AssetGUID(), sword);
  EXPECT_FALSE(ContextOf(*picker).isDisabled) << "a refused equip leaves the picker usable";

  // The party's own ally lends its might.
  LoadoutAt(0).ally = AllyRef(brin);
  // The picker has stayed open since before Brin joined. Choosing the axe again now gives Equip,
  // so the requirement is checked against the loadout as it stands at that moment, not as it was
  // when the list was built.
  Dismiss();
  Choose(list.AvailableButtons()[1]);
  EXPECT_EQ(DetailsButtonText(), "Equip");
  Equip();
  EXPECT_EQ(LoadoutAt(0).weapon.AssetGUID(), axe);
  EXPECT_TRUE(ReturnedToParty(0));
}

// The two cases mirror each other: Brin is in exactly one of the two parties each time. A picker
// that asked the active party for its ally would therefore get both of them wrong.
TEST_F(PickersTest, TheAllyOfThePartyBeingEditedCountsNotTheActivePartys) {
  inventory->allWeapons = {WeaponRef(sword), WeaponRef(axe)};
  // The cases depend on loadout 0 being the active party while loadout 1 is the one edited.
  ASSERT_TRUE(LoadoutAt(0).isActive);
  // Brin's might of 5 meets the axe's 4; the player's own 2 does not.
  struct Case {
    bool activeHasBrin, editedHasBrin;
    std::string text;
  } cases[] = {{false, true, "Equip"}, {true, false, "Insufficient " + std::string(Glyphs::MIGHT_TINTED_GLYPH_TAG)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    LoadoutAt(0).ally = c.activeHasBrin ? AllyRef(brin) : AllyRef();
    LoadoutAt(1).ally = c.editedHasBrin ? AllyRef(brin) : AllyRef();
    // The first case leaves the axe in this slot. Putting the sword back frees the axe, which the
    // second case needs to find among the available weapons.
    LoadoutAt(1).weapon = WeaponRef(sword);
    Open(WeaponRef(sword), 1);
    auto& list = List<Weapon, WeaponRef>();
    ASSERT_EQ(Guids(list.AvailableButtons()), (std::vector<std::string>{axe}));
    Choose(list.AvailableButtons()[0]);
    EXPECT_EQ(DetailsButtonText(), c.text);
    Equip();
    // In the refused case Equip has pressed the button too, and the sword must survive it.
    EXPECT_EQ(LoadoutAt(1).weapon.AssetGUID(), c.text == "Equip" ? axe : sword);
    Frame(3);
  }
}

// Each piece of gear is judged by itself: the axe goes back to the player's sword while the cloak,
// whose requirement the player meets alone, stays on.
TEST_F(PickersTest, AnAllyWhosePairingFailsTheGearSwapsItForThePlayersOwn) {
  inventory->allAllies = {AllyRef(brin), AllyRef(mira)};
  inventory->allArmor = {ArmorRef(cloak)};
  // Held by reference because Equip and ClearCurrent change this same loadout, and the checks read
  // the outcome through it.
  Inventory::Loadout& party = LoadoutAt(1);
  party.ally = AllyRef(brin);
  party.weapon = WeaponRef(axe);    // might 4: only with Brin's 5
  party.armor = ArmorRef(cloak);    // ruse 3: the player's own 3 suffices
  Open(AllyRef(brin), 1);
  auto& list = List<Character, AllyRef>();
  EXPECT_EQ(Guids(list.AvailableButtons()), (std::vector<std::string>{mira}));
  Choose(list.AvailableButtons()[0]);
  Equip();
  EXPECT_EQ(party.ally.AssetGUID(), mira);
  EXPECT_EQ(party.weapon.AssetGUID(), sword) << "Mira's might of 1 leaves the player's 2";
  EXPECT_EQ(party.armor.AssetGUID(), cloak);

  // Clearing runs the same check with the player alone.
  party.ally = AllyRef(brin);
  // The first half ended with Mira and the sword, so the axe and Brin are put back; otherwise
  // clearing the ally would find no gear that fails.
  party.weapon = WeaponRef(axe);
  Open(AllyRef(brin), 1);
  EXPECT_EQ(CurrentTitle(), "Brin");
  ClearCurrent();
  // An empty GUID is how a slot without an ally reads.
  EXPECT_TRUE(party.ally.AssetGUID().empty());
  EXPECT_EQ(party.weapon.AssetGUID(), sword);
  EXPECT_TRUE(ReturnedToParty(1));
}

// The reference given to Open decides what a change does to the deck: one found there is replaced
// or removed, an empty one means append, and one that is not there is refused.
TEST_F(PickersTest, ClearingAndEmptySlotsEditTheLoadoutAsThePartyScreenAsked) {
  struct Case {
    std::string name;
    std::function<void()> run;
  };
  inventory->allRuneCards = {CardRef(strike), CardRef(flame), CardRef(tide), CardRef(strike), CardRef(bolt)};
  Inventory::Loadout& party = LoadoutAt(0);
  const std::vector<Case> cases = {
      {"clearing the weapon gives the default, even one the player no longer meets",
       [&] {
         party.weapon = WeaponRef(axe);
         // The axe is the whole list of owned weapons, so the sword that clearing puts in the slot
         // does not come from this list.
         inventory->allWeapons = {WeaponRef(axe)};
         Open(WeaponRef(axe));
         ClearCurrent();
         EXPECT_EQ(party.weapon.AssetGUID(), sword);
       }},
      {"clearing a deck card removes that entry",
       [&] {
         // The card to clear sits in the middle, so the check also shows that the cards on either
         // side keep their order.
         party.runeCardDeck = {CardRef(strike), CardRef(flame), CardRef(tide)};
         Open(CardRef(flame));
         ClearCurrent();
         EXPECT_EQ(party.runeCardDeck, (std::vector<CardRef>{CardRef(strike), CardRef(tide)}));
       }},
      {"an empty slot appends the card",
       [&] {
         party.runeCardDeck = {CardRef(strike)};
         // An empty reference stands for an empty slot. The new card is added behind the one in
         // the deck, giving 1 + 1 = 2.
         Open(CardRef());
         EXPECT_EQ(CurrentTitle(), "") << "nothing to replace";
         auto& list = List<RuneCard, CardRef>();
         // Which card is taken does not matter here, as the check looks at the size of the deck
         // alone.
         Choose(list.AvailableButtons().back());
         Equip();
         EXPECT_EQ(party.runeCardDeck.size(), 2u);
       }},
      {"a card no longer in the deck is refused",
       [&] {
         party.runeCardDeck = {CardRef(strike)};
         // The tide is owned but has no entry in the deck to replace. Unlike the empty reference
         // above, this does not fall back to appending: the deck keeps its one card and the picker
         // stays open for use.
         Open(CardRef(tide));
         auto& list = List<RuneCard, CardRef>();
         Choose(list.AvailableButtons().front());
         Equip();
         EXPECT_EQ(party.runeCardDeck, (std::vector<CardRef>{CardRef(strike)}));
         EXPECT_FALSE(ContextOf(*picker).isDisabled);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.run();
    // Leaves the game root alone loaded, so a picker or party scene from one case cannot be
    // mistaken for the scene of the next. The frames after it let the unloading go through.
    for (auto* s : runtime.Scenes().LoadedScenes())
      if (s != root) runtime.Scenes().Unload(*s);
    Frame(2);
  }
}

TEST_F(PickersTest, RuneCardsSortByDominantAttributeThenItsMinimumThenName) {
  const std::string plain = G(20), glow = G(21);
  // Three equal minimums make a tie for the dominant attribute. Sorting and framing settle it
  // differently: the card comes before the arcane ones, yet takes the ruse frame that the last
  // card, tide, also has.
  Add<RuneCard>(plain, {{"_displayName", std::string("Plain")}, {"_minimumMight", 1}, {"_minimumArcane", 1}, {"_minimumRuse", 1}},
                "Plain");
  // Arcane at 2 beats the two minimums of 1, which puts this card among the arcane ones.
  Add<RuneCard>(glow, {{"_displayName", std::string("Glow")}, {"_minimumMight", 1}, {"_minimumArcane", 2}, {"_minimumRuse", 1}},
                "Glow");
  inventory->allRuneCards = {CardRef(tide), CardRef(glow), CardRef(plain), CardRef(flame), CardRef(strike), CardRef(special)};
  // With an empty deck nothing is in use, so the in-use section has no buttons and its header is
  // hidden.
  LoadoutAt(0).runeCardDeck = {};
  Open(CardRef());
  auto& list = List<RuneCard, CardRef>();
  EXPECT_EQ(Guids(list.AvailableButtons()), (std::vector<std::string>{strike, plain, flame, glow, tide}))
      << "special cards have their own picker";
  EXPECT_TRUE(list.InUseButtons().empty());
  EXPECT_FALSE(Obj("Body/Lists/ScrollArea/Viewport/Content/InUseHeader").ActiveSelf());
  // Frames follow the dominant minimum; three equal minimums take the ruse frame.
  auto frame = [&](size_t i) { return list.AvailableButtons()[i]->Object().GetComponent<Engine::UI::Image>()->GetSprite()->name; };
  EXPECT_EQ(frame(0), "Frame_Slot_Might");
  EXPECT_EQ(frame(1), "Frame_Slot_Ruse");
  EXPECT_EQ(frame(2), "Frame_Slot_Arcane");
  EXPECT_EQ(frame(4), "Frame_Slot_Ruse");
}

TEST_F(PickersTest, TheSpecialPickerOffersSpecialCardsAgainstTheOneSpecialSlot) {
  inventory->allRuneCards = {CardRef(strike), CardRef(special), CardRef(special2)};
  // Special cards use the same reference type as deck cards, so the isSpecial flag has to say
  // which picker and which slot are meant.
  Open(CardRef(special), 0, true);
  EXPECT_EQ(picker->Name(), "SpecialPicker");
  auto& list = List<RuneCard, CardRef>();
  EXPECT_EQ(Guids(list.InUseButtons()), (std::vector<std::string>{special}));
  EXPECT_EQ(Guids(list.AvailableButtons()), (std::vector<std::string>{special2}));
  Choose(list.AvailableButtons()[0]);
  Equip();
  EXPECT_EQ(LoadoutAt(0).specialCard.AssetGUID(), special2);
  // The deck and the special slot are separate fields of the loadout, and the change must reach
  // specialCard alone.
  EXPECT_EQ(LoadoutAt(0).runeCardDeck.size(), 5u) << "the deck is untouched";
}

// The last argument of Open marks the gear as the ally's. Both pressing Equip and clearing must
// then leave the plate where it is and the picker open, while closing still leads back to loadout
// 2.
TEST_F(PickersTest, GearOwnedByTheAllyRefusesEveryChangeAndTheCloseButtonReturns) {
  inventory->allArmor = {ArmorRef(cloak)};
  Open(ArmorRef(plate), 2, false, true);
  auto& list = List<Armor, ArmorRef>();
  Choose(list.AvailableButtons()[0]);
  Equip();
  ClearCurrent();
  EXPECT_EQ(LoadoutAt(2).armor.AssetGUID(), plate);
  EXPECT_FALSE(ContextOf(*picker).isDisabled);
  EXPECT_NE(LastLoaded(), "Party");

  Click(Obj("TitleBar/CloseCorner/Close"));
  Frame(3);
  EXPECT_TRUE(ReturnedToParty(2));
  EXPECT_EQ(OneShots().back(), OneShot('2'));
}

// A picker laid out without an in-use section never offers an item with a copy in use.
TEST_F(PickersTest, WithoutAnInUseSectionItemsInUseHaveNoButtonAtAll) {
  // Sets a parent for the available buttons and none for those in use, which is the layout under
  // test.
  runtime.Scenes().Register("BarePicker", [](Engine::Scene& s) {
    auto overlay = Vardune::Inventory::UI::OverlayLayout::BuildOverlay(s, "Bare");
    auto& list = overlay.root.AddComponent<ConsumablePickerList>();
    list._availableAssetsContentParent = &overlay.body;
    list._buttonTemplate = Engine::Prefab{"Item", [](Engine::SceneObject& o) {
                                            o.AddComponent<Vardune::Inventory::UI::SimplePickerButton>();
                                          }};
  });
  // One of the two potions is free, yet the potion gets no button, because its other copy is in
  // use. The elixir is all that remains.
  inventory->allConsumables = {ConsumableRef(potion), ConsumableRef(potion), ConsumableRef(elixir)};
  LoadoutAt(0).consumableCardDeck = {ConsumableRef(potion)};
  // The hub is bypassed here, so the arguments are bound by hand. This has to come before the
  // load, as the picker scene is injected while it loads.
  root->Container().Rebind<Vardune::Inventory::UI::PickerListArgs>().FromInstance(
      std::make_shared<Vardune::Inventory::UI::PickerListArgs>());
  runtime.Scenes().Load("BarePicker", Engine::LoadSceneMode::ADDITIVE);
  Frame(3);
  picker = Find("BarePicker");
  ASSERT_NE(picker, nullptr);
  auto& list = List<Consumables::Consumable, ConsumableRef>();
  EXPECT_EQ(Guids(list.AvailableButtons()), (std::vector<std::string>{elixir}));
}

// The round trip as the player makes it: party screen, picker, and back with the party open.
class PartyAndPickersTest : public PartyGame {
 protected:
  // Registers the real party scene beside the pickers, so the return can be checked on the screen
  // itself and not just by the load request and its arguments.
  void SetUp() override {
    StartGame([](Engine::Runtime& r, const GameState::SceneDirectory& d) {
      Vardune::Inventory::UI::RegisterPartyScene(r, d.partyScene);
      Vardune::Inventory::UI::RegisterPickerScenes(r, d);
    });
  }
  // Comparing the whole list, not looking for one name, also catches an overlay that was left
  // loaded.
  std::vector<std::string> Loaded() {
    std::vector<std::string> names;
    for (auto* s : runtime.Scenes().LoadedScenes()) names.push_back(s->Name());
    return names;
  }
};

TEST_F(PartyAndPickersTest, APickedWeaponShowsOnThePartyScreenOpenAtTheSameParty) {
  inventory->allWeapons = {WeaponRef(axe)};
  // The axe needs a might of 4 and the player has 2, so without Brin the equip further down would
  // be refused.
  LoadoutAt(0).ally = AllyRef(brin);
  Hub().OpenParty(0, 1.0f);
  Frame(3);
  Advance(0.5);
  Engine::Scene* party = Find("Party");
  ASSERT_NE(party, nullptr);
  Click(*party->Find("Canvas/Panel/Body/ScrollArea/Viewport/Content/PartyDetail/Body/Characters/Player/Gear/Weapon"));
  Frame(3);
  Advance(0.5);
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"GameRoot", "WeaponPicker"})) << "one overlay replaces the other";

  Engine::Scene* picker = Find("WeaponPicker");
  auto& list = *picker->Roots().front()->GetComponent<PickerListOf<Weapon, WeaponRef>>();
  ASSERT_EQ(list.AvailableButtons().size(), 1u);
  Click(list.AvailableButtons()[0]->Object());
  Advance(0.4);
  Click(*picker->Find("Canvas/Panel/DetailsPanel/EquipButton"));
  Frame(3);
  Advance(0.5);
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"GameRoot", "Party"}));
  EXPECT_EQ(LoadoutAt(0).weapon.AssetGUID(), axe);

  // Must be looked up again: the picker replaced the first party scene, so the old pointer no
  // longer refers to a loaded one.
  party = Find("Party");
  Engine::SceneObject* detail = party->Find("Canvas/Panel/Body/ScrollArea/Viewport/Content/PartyDetail");
  EXPECT_TRUE(detail->ActiveSelf()) << "the same party is open again";
  EXPECT_EQ(TextOf(detail->Find("Body/Characters/Player/Gear/Stats/Attack/Physical")),
            std::string(Glyphs::ATTACK_SMALL_GLYPH_TAG) + "7");
  auto* scroll = party->Find("Canvas/Panel/Body/ScrollArea")->GetComponent<Engine::UI::ScrollView>();
  // The position given to OpenParty has made the round trip. It is read back from the scroll view
  // here, hence the tolerance.
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 0.01f);
}
