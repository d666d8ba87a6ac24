/*
 * Exercises PlayerInventory from construction through ownership changes, equipping, deck edits and
 * console output. The fixture holds a player template, a fake save source, a fake world and a
 * recording console, and passes them to each inventory it builds. Ownership lists and loadouts are
 * separate state: items move into the lists by adding and into loadouts by equipping, and removal
 * is where the two meet. The player reads its equipment through the active loadout, so several
 * tests edit a loadout directly and then ask the player. Most tests construct the inventory
 * directly, while the console test goes through a container because it also checks what disposal
 * does.
 */
#include "world/inventory/player_inventory.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/di/container.h"

#include "world/content/map_objects.h"
#include "world/world_test_support.h"

using namespace Vardune;
using Copperloom::Utilities::BufferWindowSize;
using Copperloom::Utilities::ConsoleRegistration;
using Inventory::Loadout;
using VarduneTest::Guid;
using VarduneTest::Make;
using VarduneTest::Ref;

namespace {

using CardRef = RuneCard::AssetReference;
using ConsumableRef = Consumables::Consumable::AssetReference;

// Plays the part of a save. With restored left false the inventory takes its new-game path; with
// true it must use the loadouts and weapons listed here.
class FakeRestorer : public SaveLoad::IInventoryRestorer {
 public:
  bool restored = false;
  std::vector<Loadout> loadouts;
  std::vector<Weapon::AssetReference> weapons;
  bool DeserializeWorldObject(PlayerInventory& inventory) override {
    // Only the weapon list is filled, so any other item found after a restore would have come from
    // the inventory itself.
    if (restored) inventory.allWeapons = weapons;
    return restored;
  }
  Loadout DeserializedLoadout(int32_t index) override {
    // An index past the end of the list gives a blank loadout carrying that index, so a test may
    // list fewer loadouts than the inventory asks for.
    return index < static_cast<int32_t>(loadouts.size()) ? loadouts[index] : Loadout(index);
  }
};

// Keeps each command's invoker by name so a test can run it as the console would. A buffer holds
// only the last text written under its name, while shown keeps every call in order.
class RecordingConsole : public Copperloom::Utilities::DeveloperConsoleImpl::NullDeveloperConsole {
 public:
  std::map<std::string, CommandInvoker> commands;
  std::map<std::string, std::string> buffers;
  std::vector<std::pair<std::string, BufferWindowSize>> shown;
  uint64_t nextId = 0;

  ConsoleRegistration RegisterCommandWithTypes(const std::string& name, const std::optional<std::string>&,
                                               std::vector<std::type_index>, CommandInvoker invoke) override {
    commands[name] = std::move(invoke);
    // The id is incremented before use, so the first registration gets 1 and no two share an id.
    return {name, ++nextId};
  }
  // Erases by name alone and ignores the id, so an empty map means every registered name was given
  // back.
  void UnregisterCommand(const ConsoleRegistration& r) override { commands.erase(r.Name()); }
  void WriteBuffer(const std::string& name, const std::string& content) override { buffers[name] = content; }
  void ShowBuffer(const std::string& name, BufferWindowSize size) override { shown.emplace_back(name, size); }
};

// A player template with two default cards (one twice), a consumable, weapon and armor.
struct InventoryFixture : ::testing::Test {
  const std::string sword = Guid(1), plate = Guid(2), axe = Guid(3), special = Guid(4), fire = Guid(5),
                    ice = Guid(6), potion = Guid(7), friendGuid = Guid(8), key = Guid(9);
  // The card list fire, ice, fire gives a three-card deck with one duplicate, which the counting
  // and removal tests start from.
  std::unique_ptr<PlayerCharacter> player = Make<PlayerCharacter>({
      {"_weapon", Ref{sword}},
      {"_armor", Ref{plate}},
      {"_defaultSpecialCard", Ref{special}},
      {"_cards", std::vector<Ref>{{fire}, {ice}, {fire}}},
      {"_items", std::vector<Ref>{{potion}}},
  });
  PlayerInventory::Settings settings{3, 2, 1, 3, {}};
  FakeRestorer restorer;
  VarduneTest::FakeWorld world;
  RecordingConsole console;

  // No container is involved here, so no lifecycle calls are run for this inventory. The fixture
  // members passed in outlive it, as a test's local variables are destroyed before the fixture.
  std::unique_ptr<PlayerInventory> Create() {
    return std::make_unique<PlayerInventory>(*player, restorer, settings, world, &console);
  }
  // Bound as the game root binds it, so the container runs its lifecycle calls.
  PlayerInventory& CreateIn(Engine::DiContainer& c) {
    // The empty deleter lets the container hold shared pointers to fixture members without ever
    // deleting them.
    auto borrow = [](auto& o) { return std::shared_ptr<std::remove_reference_t<decltype(o)>>(&o, [](auto*) {}); };
    c.Bind<PlayerCharacter>().FromInstance(borrow(*player));
    c.Bind<SaveLoad::IInventoryRestorer>().FromInstance(std::shared_ptr<SaveLoad::IInventoryRestorer>(borrow(restorer)));
    c.Bind<PlayerInventory::Settings>().FromInstance(borrow(settings));
    c.Bind<IWorld>().FromInstance(std::shared_ptr<IWorld>(borrow(world)));
    c.Bind<Copperloom::Utilities::IDeveloperConsole>().FromInstance(
        std::shared_ptr<Copperloom::Utilities::IDeveloperConsole>(borrow(console)));
    // All five dependencies are bound before Start. The returned reference belongs to the
    // container's instance, so a test must stop using it once the container is disposed.
    c.Bind<PlayerInventory>().AsSingle().NonLazy();
    c.Start();
    return c.Resolve<PlayerInventory>();
  }
};

}  // namespace

TEST_F(InventoryFixture, NewGameOwnsTheDefaultCardsAndEveryLoadoutCopiesTheTemplate) {
  auto inv = Create();
  ASSERT_EQ(inv->GetLoadoutCount(), 3);
  EXPECT_EQ(inv->allRuneCards.size(), 3u);
  // Counts copies rather than distinct cards: fire appears at both ends of the template's list,
  // giving 2.
  EXPECT_EQ(inv->GetItemInstancesInInventory(CardRef(fire)), 2);
  EXPECT_TRUE(inv->HasItemInInventory(ConsumableRef(potion)));
  EXPECT_FALSE(inv->HasItemInInventory(Weapon::AssetReference(sword))) << "defaults are equipped, not owned";
  for (int i = 0; i < 3; ++i) {
    const Loadout& l = *inv->GetLoadout(i);
    EXPECT_EQ(l.index, i);
    EXPECT_EQ(l.weapon.AssetGUID(), sword);
    EXPECT_EQ(l.specialCard.AssetGUID(), special);
    EXPECT_EQ(l.runeCardDeck.size(), 3u);
    EXPECT_EQ(l.consumableCardDeck.size(), 1u);
    EXPECT_TRUE(l.ally.AssetGUID().empty());
    EXPECT_EQ(l.isActive, i == 0);
  }
  // Compares identity, not content: the player refers to the inventory's own loadout 0, which is
  // why later edits through GetLoadout reach the player without another call.
  EXPECT_EQ(player->Loadout(), inv->GetLoadout(0));
  EXPECT_EQ(player->EquippedWeapon().AssetGUID(), sword);
}

// Loadouts 1 and 2 are both marked active. The later one wins, and the flag on loadout 1 is
// cleared so that a single active loadout remains.
TEST_F(InventoryFixture, RestoredInventoryTakesTheLastLoadoutMarkedActive) {
  restorer.restored = true;
  restorer.weapons = {Weapon::AssetReference(axe)};
  for (int i = 0; i < 3; ++i) {
    restorer.loadouts.emplace_back(i);
    restorer.loadouts.back().isActive = i != 0;
  }
  auto inv = Create();
  EXPECT_EQ(inv->ActiveLoadoutIndex(), 2);
  EXPECT_FALSE(inv->GetLoadout(1)->isActive);
  EXPECT_EQ(inv->allWeapons.size(), 1u);
  // A successful restore must not add the template's default cards on top of the saved items.
  EXPECT_TRUE(inv->allRuneCards.empty());

  // With no loadout marked, a second inventory built from the same save falls back to index 0.
  for (auto& l : restorer.loadouts) l.isActive = false;
  EXPECT_EQ(Create()->ActiveLoadoutIndex(), 0);
}

TEST_F(InventoryFixture, PlayerEquipmentFollowsTheAssignedLoadoutEvenWhenEmpty) {
  EXPECT_EQ(player->EquippedWeapon().AssetGUID(), sword) << "before any loadout: the default";
  EXPECT_TRUE(player->EquippedAlly().AssetGUID().empty());
  auto inv = Create();
  // An empty slot in an assigned loadout means nothing is equipped. The template's sword is used
  // only while the player has no loadout at all.
  inv->GetLoadout(0)->weapon = {};
  inv->GetLoadout(0)->ally = Character::AssetReference(friendGuid);
  EXPECT_TRUE(player->EquippedWeapon().AssetGUID().empty());
  EXPECT_EQ(player->EquippedAlly().AssetGUID(), friendGuid);
  EXPECT_EQ(player->EquippedArmor().AssetGUID(), plate);
}

TEST_F(InventoryFixture, WeaponLeavesLoadoutsOnlyWithItsLastCopy) {
  auto inv = Create();
  int changes = 0;
  auto sub = inv->ActiveLoadoutChanged.Subscribe([&] { ++changes; });
  inv->AddItemToInventory(Weapon::AssetReference(axe));
  inv->AddItemToInventory(Weapon::AssetReference(axe));
  // Loadout 0 is active and loadout 2 is not, so the removals below show both the effect on each
  // loadout and which of them raises the event.
  inv->GetLoadout(0)->weapon = Weapon::AssetReference(axe);
  inv->GetLoadout(2)->weapon = Weapon::AssetReference(axe);

  // Two axes are owned, so one is left after this call and the loadouts may keep theirs.
  inv->RemoveItemFromInventory(Weapon::AssetReference(axe), false);
  EXPECT_EQ(inv->GetLoadout(0)->weapon.AssetGUID(), axe);
  EXPECT_EQ(changes, 0);
  // The last axe goes. Both loadouts return to the template's sword rather than to an empty slot,
  // and the event is raised once, for loadout 0.
  inv->RemoveItemFromInventory(Weapon::AssetReference(axe), false);
  EXPECT_EQ(inv->GetLoadout(0)->weapon.AssetGUID(), sword);
  EXPECT_EQ(inv->GetLoadout(2)->weapon.AssetGUID(), sword);
  EXPECT_EQ(changes, 1);

  // The same GUID is used as armor here; the reference type picks the slot. This armor was never
  // added to the inventory, yet removing it still resets the loadout to the default plate.
  inv->GetLoadout(1)->armor = Armor::AssetReference(axe);
  inv->RemoveItemFromInventory(Armor::AssetReference(axe), true);
  EXPECT_EQ(inv->GetLoadout(1)->armor.AssetGUID(), plate);
  EXPECT_EQ(changes, 1) << "a change to an inactive loadout raises nothing";
}

TEST_F(InventoryFixture, RemovingCardsRemovesTheLastOwnedCopyAndTheEarliestDeckCopies) {
  auto inv = Create();
  // The sub-object names serve as labels, so the test can tell which of several copies with one
  // GUID was removed.
  inv->allRuneCards = {CardRef(fire), CardRef(ice, "a"), CardRef(fire), CardRef(ice, "b"), CardRef(fire)};
  auto& deck = inv->GetLoadout(1)->runeCardDeck;
  deck = {CardRef(fire, "0"), CardRef(ice), CardRef(fire, "2"), CardRef(ice), CardRef(ice), CardRef(fire, "5")};

  // One ice remains owned, so the deck's three ice cards are cut to one, not merely reduced by
  // one. The deck count is checked further down.
  inv->RemoveItemFromInventory(CardRef(ice), false);
  ASSERT_EQ(inv->allRuneCards.size(), 4u);
  EXPECT_EQ(inv->allRuneCards[1].SubObjectName(), "a") << "the last copy goes";

  // Fire goes from three owned to two, so the deck drops one as well: the copy labelled 0, the
  // earliest, leaving 2 and 5.
  inv->RemoveItemFromInventory(CardRef(fire), false);
  EXPECT_EQ(inv->GetRuneCardInstancesInInventory(CardRef(fire)), 2);
  std::vector<std::string> fireLeft;
  for (auto& c : deck)
    if (c.AssetGUID() == fire) fireLeft.push_back(c.SubObjectName());
  EXPECT_EQ(fireLeft, (std::vector<std::string>{"2", "5"}));
  EXPECT_EQ(std::count_if(deck.begin(), deck.end(), [&](auto& c) { return c.AssetGUID() == ice; }), 1);

  // Passing true removes every owned copy, which leaves no fire allowed in any deck.
  inv->RemoveItemFromInventory(CardRef(fire), true);
  EXPECT_EQ(inv->GetRuneCardInstancesInInventory(CardRef(fire)), 0);
  for (auto& c : deck) EXPECT_NE(c.AssetGUID(), fire);
  EXPECT_EQ(inv->GetLoadout(0)->specialCard.AssetGUID(), special) << "the special slot is never touched";

  // The only potion is removed, so the single-card consumable deck of loadout 2 empties although
  // that loadout is inactive.
  inv->RemoveItemFromInventory(ConsumableRef(potion), false);
  EXPECT_TRUE(inv->GetLoadout(2)->consumableCardDeck.empty());
}

TEST_F(InventoryFixture, AlliesAreOwnedOnceAndLeaveEveryLoadoutTogether) {
  auto inv = Create();
  int changes = 0;
  auto sub = inv->ActiveLoadoutChanged.Subscribe([&] { ++changes; });
  inv->AddItemToInventory(Character::AssetReference(friendGuid));
  inv->AddItemToInventory(Character::AssetReference(friendGuid));
  EXPECT_EQ(inv->GetNumAllies(), 1);
  inv->allAllies.push_back(Character::AssetReference(friendGuid));  // a damaged save may hold two
  inv->GetLoadout(0)->ally = inv->GetLoadout(1)->ally = Character::AssetReference(friendGuid);
  EXPECT_TRUE(inv->GetItemIsEquipped(Character::AssetReference(friendGuid)));
  // Passing false still removes both entries, unlike weapons and cards, where it takes a single
  // copy.
  inv->RemoveItemFromInventory(Character::AssetReference(friendGuid), false);
  EXPECT_EQ(inv->GetNumAllies(), 0);
  EXPECT_TRUE(inv->GetLoadout(0)->ally.AssetGUID().empty());
  EXPECT_TRUE(inv->GetLoadout(1)->ally.AssetGUID().empty());
  // Loadout 0 is active and has just lost its ally, but removing an ally does not raise this
  // event.
  EXPECT_EQ(changes, 0);
}

TEST_F(InventoryFixture, EquippedQueriesReadTheActiveLoadout) {
  auto inv = Create();
  inv->AddItemToInventory(Inventory::KeyItem::AssetReference(key));
  // A key item has no loadout slot in this test: owning it is enough for it to count as equipped.
  EXPECT_TRUE(inv->GetItemIsEquipped(Inventory::KeyItem::AssetReference(key)));
  EXPECT_TRUE(inv->GetItemIsEquipped(CardRef(fire)));
  EXPECT_FALSE(inv->GetItemIsEquipped(CardRef(special))) << "the special slot does not count";
  EXPECT_TRUE(inv->GetItemIsEquipped(Weapon::AssetReference(sword)));
  EXPECT_FALSE(inv->GetItemIsEquipped(Weapon::AssetReference()));
  // The GUID is owned, but as a key item. Lookups go by reference type as well as GUID, so a match
  // of GUID alone is not enough.
  EXPECT_FALSE(inv->HasItemInInventory(Location::AssetReference(key))) << "another kind falls through";
  inv->ApplyLoadout(1);
  // Loadout 0 is no longer active, so an axe placed there must not be reported as equipped.
  inv->GetLoadout(0)->weapon = Weapon::AssetReference(axe);
  EXPECT_FALSE(inv->GetItemIsEquipped(Weapon::AssetReference(axe)));
}

TEST_F(InventoryFixture, ForceEquipPlacesItemsAndAlwaysApplies) {
  // The card's own record decides between special slot and deck, so both cards are put in the
  // world where their references can be resolved.
  auto specialCard = Make<RuneCard>({{"_isSpecialAbility", true}});
  auto plainCard = Make<RuneCard>({});
  const std::string bolt = Guid(20), burst = Guid(21);
  world.Add(bolt, *plainCard);
  world.Add(burst, *specialCard);
  auto inv = Create();
  int changes = 0;
  auto sub = inv->ActiveLoadoutChanged.Subscribe([&] { ++changes; });
  auto& deck = inv->GetLoadout(0)->runeCardDeck;  // full: 3 of 3

  // The deck goes from fire, ice, fire to bolt, ice, fire.
  inv->ForceEquip(CardRef(bolt));
  EXPECT_EQ(deck.size(), 3u);
  EXPECT_EQ(deck[0].AssetGUID(), bolt) << "a full deck replaces its first card";
  inv->ForceEquip(CardRef(burst));
  EXPECT_EQ(inv->GetLoadout(0)->specialCard.AssetGUID(), burst);
  // Leaves two cards, so the next bolt is appended at the end even though the deck already holds
  // one.
  deck.pop_back();
  inv->ForceEquip(CardRef(bolt));
  EXPECT_EQ(deck.back().AssetGUID(), bolt) << "a deck with room appends";
  inv->ForceEquip(ConsumableRef(potion));
  EXPECT_EQ(inv->GetLoadout(0)->consumableCardDeck.size(), 2u);
  inv->ForceEquip(Weapon::AssetReference(axe));
  EXPECT_EQ(player->EquippedWeapon().AssetGUID(), axe);
  // One event for each of the five ForceEquip calls so far; the direct pop_back raised none.
  EXPECT_EQ(changes, 5);

  inv->ForceEquip(Inventory::KeyItem::AssetReference(key));
  EXPECT_EQ(changes, 6) << "a key item changes nothing but still applies";
  // Malformed and empty references are turned away before anything is applied, so the count stays
  // at 6.
  inv->ForceEquip(Weapon::AssetReference("not-a-guid"));
  inv->ForceEquip(Weapon::AssetReference());
  EXPECT_EQ(changes, 6);
  EXPECT_FALSE(inv->HasItemInInventory(Weapon::AssetReference(axe))) << "force-equipping does not own";
}

TEST_F(InventoryFixture, DeckHelpersWorkOnTheActiveLoadout) {
  auto inv = Create();
  inv->AddAllEquippedCardsToInventory();
  // Three owned cards plus three from the deck make 6, so the special card is not among those
  // added. Consumables go from one to two in the same way.
  EXPECT_EQ(inv->allRuneCards.size(), 6u);
  EXPECT_EQ(inv->allConsumables.size(), 2u);
  inv->ClearRuneCardDeck();
  inv->ClearConsumableDeck();
  EXPECT_TRUE(inv->GetLoadout(0)->runeCardDeck.empty());
  EXPECT_TRUE(inv->GetLoadout(0)->consumableCardDeck.empty());
  EXPECT_EQ(inv->GetLoadout(1)->runeCardDeck.size(), 3u);
}

TEST_F(InventoryFixture, ConsoleDumpsAndCommandLifetime) {
  auto fireCard = Make<RuneCard>({{"_displayName", std::string("Fire Bolt")}});
  auto axeRecord = Make<Weapon>({{"_displayName", std::string("Axe")}});
  auto swordRecord = Make<Weapon>({{"_displayName", std::string("Sword")}});
  auto plateRecord = Make<Armor>({{"_displayName", std::string("Plate")}});
  auto friendRecord = Make<Character>({{"_name", std::string("Mira")}}, "AllyMira");
  world.Add(fire, *fireCard);
  world.Add(axe, *axeRecord);
  world.Add(sword, *swordRecord);
  world.Add(plate, *plateRecord);
  world.Add(friendGuid, *friendRecord);
  // Must replace the template before CreateIn, which binds whatever player points to at that
  // moment. This one has a single card, no items and no special card, which keeps the expected
  // dumps short.
  player = Make<PlayerCharacter>({{"_weapon", Ref{sword}}, {"_armor", Ref{plate}}, {"_cards", std::vector<Ref>{{fire}}}});
  Engine::DiContainer root("game root");
  PlayerInventory* inv = &CreateIn(root);
  inv->AddItemToInventory(Weapon::AssetReference(axe));
  inv->AddItemToInventory(Character::AssetReference(friendGuid));

  ASSERT_EQ(console.commands.size(), 3u);
  console.commands.at("show-inventory")({});
  // Lists owned items only, so the axe appears but the equipped sword does not. Empty sections
  // keep their heading and underline.
  EXPECT_EQ(console.buffers.at("InventoryBuffer"),
            "Weapons\n*******\nAxe\n\nArmor\n*****\n\nRune Cards\n**********\nFire Bolt\n\n"
            "Consumables\n***********\n\nAllies\n******\nMira\n\nKey Items\n*********\n");
  EXPECT_EQ(console.shown.back().second, BufferWindowSize::SPLIT_RIGHT);

  console.commands.at("show-active-loadout")({});
  EXPECT_EQ(console.buffers.at("InventoryBuffer"),
            "Equipment\n*********\nWeapon: Sword\nArmor: Plate\n\nSpecial Card\n************\n\n"
            "Rune Card Deck\n**************\nFire Bolt\n\nConsumable Card Deck\n********************\n\n"
            "Key Items\n*********\n\nAlly\n****\nNone\n");
  inv->GetLoadout(1)->ally = Character::AssetReference(friendGuid);
  // The argument is a zero-based index, here naming an inactive loadout.
  console.commands.at("show-loadout")({std::any(int32_t{1})});
  const std::string& text = console.buffers.at("InventoryBuffer");
  const std::string tail = "\n\nAlly\n****\nMira (AllyMira)\n\n";
  // Guards the subtraction below: with a shorter text the unsigned result would wrap and substr
  // would throw.
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

  root.Dispose();  // the game root ends: its late disposal takes the commands away
  EXPECT_TRUE(console.commands.empty());
}
