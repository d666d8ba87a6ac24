/*
 * Plays short conversations against a test world and checks what their nodes do to quests, the
 * journal, the inventory and the equipped loadout. A run starts from a fixture or from JSON built
 * by AroundNode and goes on until a popup or a statement makes it wait; Tap or effects.Close then
 * lets it continue. What the player sees collects in view.transcript, so tests compare that list
 * as well as the state of the world. Anything a node should find when it runs, such as quest
 * progress, owned items or bindings, must therefore be set up before the conversation starts.
 */
#include <gtest/gtest.h>

#include "world_effect_test_support.h"

using namespace Vardune;
using NarrativeTest::WorldConversation;
namespace W = NarrativeTest::World;
using State = Quests::QuestTask::State;

namespace {

// entry -> the node "n" -> a statement "after"; extra nodes and connections join in.
std::string AroundNode(const std::string& node, const std::string& extraNodes = "",
                       const std::string& extraConnections = "") {
  // The tested node must have the id "n", because the fixed connections refer to it. Extra nodes
  // and connections are pasted in straight after existing list items, so a non-empty text has to
  // begin with a comma.
  return R"({"nodes": [{"id": "e", "type": "EntryNode"}, {"id": "after", "type": "StatementNode", "statement": "after"}, )" +
         node + extraNodes + R"(], "connections": [["e.next", "n.trigger"], ["n.next", "after.trigger"])" +
         extraConnections + "]}";
}

// Gives the text form of an asset reference: the GUID alone, or with a sub-object in brackets, so
// "search" becomes the quest's GUID followed by [search].
std::string Ref(const std::string& guid, const std::string& sub = "") { return sub.empty() ? guid : guid + "[" + sub + "]"; }

// The line the closing statement adds to the transcript. Finding it last shows that the
// conversation got past the tested node.
const std::string AFTER = "CONVERSANT Mira: after";

}  // namespace

TEST(QuestAndJournalNodes, AQuestRunsFromAcceptedToCompletedThroughAConversation) {
  WorldConversation run;
  Quests::Quest& quest = *run.Find<Quests::Quest>(W::QUEST);
  Journal::JournalEntry& page = *run.Find<Journal::JournalEntry>(W::JOURNAL_ENTRY);
  // Makes sure the page starts locked, so that the later check proves the conversation unlocked
  // it.
  ASSERT_FALSE(page.IsUnlocked());
  run.StartFixture(W::QUEST_CONVERSATION);

  EXPECT_EQ(run.view.transcript, std::vector<std::string>{"QUEST ACCEPTED The Lost Nets"});
  EXPECT_TRUE(quest.GetTaskIsUnlocked("search"));
  EXPECT_EQ(quest.GetTaskState("search"), State::ACTIVE);
  // The task was unlocked before the popup appeared, while the entry comes after it in the graph,
  // so the two checks together show where the graph is waiting.
  EXPECT_FALSE(quest.GetEntryIsUnlocked("start")) << "the graph waits for the popup to close";

  // This one tap closes the popup and runs the graph as far as the next one, so all the changes
  // checked below happen within it.
  ASSERT_TRUE(run.Tap());
  EXPECT_TRUE(quest.GetEntryIsUnlocked("start"));
  EXPECT_EQ(quest.GetTaskState("search"), State::COMPLETE) << "a completed task ignores the later ACTIVE";
  EXPECT_TRUE(page.IsUnlocked());
  EXPECT_TRUE(quest.IsComplete());
  EXPECT_EQ(run.view.transcript.back(), "QUEST COMPLETED The Lost Nets");

  ASSERT_TRUE(run.Tap());
  EXPECT_EQ(run.view.transcript, (std::vector<std::string>{"QUEST ACCEPTED The Lost Nets",
                                                           "QUEST COMPLETED The Lost Nets",
                                                           "CONVERSANT Mira: Thank you."}))
      << "completing a complete quest and unlocking into an unlocked quest show nothing";
  ASSERT_TRUE(run.Tap());
  EXPECT_EQ(run.navigation.exits, 1);
}

TEST(QuestAndJournalNodes, StateChangesAndWhenTheyShowAPopup) {
  // The field before prepares the quest, node is the JSON of the node under test, and check looks
  // at the quest once the conversation has reached its last statement.
  struct Case {
    const char* name;
    std::string node;
    std::function<void(Quests::Quest&)> before;
    std::vector<std::string> transcript;
    std::function<void(Quests::Quest&)> check;
  };
  const std::string search = Ref(W::QUEST, "search");
  const std::string ret = Ref(W::QUEST, "return");
  // An unlock shows a popup when it is the first thing unlocked in the quest; in a quest that is
  // already unlocked it passes silently. Setting a task's state unlocks nothing and so shows
  // nothing.
  const std::vector<Case> cases = {
      {"a task not unlocked takes the state without unlocking",
       R"({"id": "n", "type": "SetQuestTaskStateNode", "questTask": ")" + ret + R"(", "state": "ACTIVE"})",
       [](Quests::Quest&) {}, {AFTER},
       [](Quests::Quest& q) {
         // The state is stored even though the task is still locked, so state and unlocking are
         // independent and have to be checked separately.
         EXPECT_EQ(q.GetTaskState("return"), State::ACTIVE);
         EXPECT_FALSE(q.GetTaskIsUnlocked("return"));
         EXPECT_FALSE(q.IsUnlocked());
       }},
      {"with ignoreIfAlreadyComplete cleared a completed task goes back",
       R"({"id": "n", "type": "SetQuestTaskStateNode", "questTask": ")" + search +
           R"(", "ignoreIfAlreadyComplete": false, "state": "ACTIVE"})",
       [](Quests::Quest& q) { q.SetTaskState("search", State::COMPLETE); }, {AFTER},
       [](Quests::Quest& q) { EXPECT_EQ(q.GetTaskState("search"), State::ACTIVE); }},
      {"a task of an unlocked quest gets its state and no popup",
       R"({"id": "n", "type": "UnlockQuestTaskNode", "questTask": ")" + ret + R"("})",
       [](Quests::Quest& q) { q.UnlockEntry("start"); }, {AFTER},
       [](Quests::Quest& q) {
         EXPECT_TRUE(q.GetTaskIsUnlocked("return"));
         // The node's JSON names no state, so ACTIVE is what it sets by default on a task it has
         // newly unlocked.
         EXPECT_EQ(q.GetTaskState("return"), State::ACTIVE);
       }},
      {"an already unlocked task keeps its state",
       R"({"id": "n", "type": "UnlockQuestTaskNode", "questTask": ")" + search + R"(", "state": "COMPLETE"})",
       [](Quests::Quest& q) { q.UnlockTask("search"); }, {AFTER},
       [](Quests::Quest& q) { EXPECT_EQ(q.GetTaskState("search"), State::INACTIVE); }},
      {"unlocking without setState leaves the state",
       R"({"id": "n", "type": "UnlockQuestTaskNode", "questTask": ")" + search + R"(", "setState": false})",
       [](Quests::Quest&) {}, {"QUEST ACCEPTED The Lost Nets", AFTER},
       [](Quests::Quest& q) { EXPECT_EQ(q.GetTaskState("search"), State::INACTIVE); }},
      {"the first entry of a quest accepts it",
       R"({"id": "n", "type": "UnlockQuestEntryNode", "questEntry": ")" + Ref(W::QUEST, "start") + R"("})",
       [](Quests::Quest&) {}, {"QUEST ACCEPTED The Lost Nets", AFTER},
       [](Quests::Quest& q) { EXPECT_TRUE(q.GetEntryIsUnlocked("start")); }},
      {"an unknown task ID changes nothing",
       R"({"id": "n", "type": "SetQuestTaskStateNode", "questTask": ")" + Ref(W::QUEST, "nothing") + R"("})",
       [](Quests::Quest&) {}, {AFTER}, [](Quests::Quest& q) { EXPECT_FALSE(q.IsUnlocked()); }},
      {"a missing quest is skipped",
       R"({"id": "n", "type": "SetQuestCompleteNode", "quest": "e6000000000000000000000000000077"})",
       [](Quests::Quest&) {}, {AFTER}, [](Quests::Quest& q) { EXPECT_FALSE(q.IsComplete()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorldConversation run;
    Quests::Quest& quest = *run.Find<Quests::Quest>(W::QUEST);
    // Has to come before StartText, which already runs the tested node.
    c.before(quest);
    run.StartText(AroundNode(c.node));
    // Closes popups until none is left. The closing statement is not a popup, so the loop ends
    // there and cases with and without popups share the same code.
    while (run.effects.Close()) {
    }
    EXPECT_EQ(run.view.transcript, c.transcript);
    c.check(quest);
  }
}

TEST(InventoryNodes, GiftsLossesAndDecksThroughAConversation) {
  WorldConversation run;
  PlayerCharacter& player = *run.world.player;
  // There is exactly one potion at the start, so taking one later leaves none.
  ASSERT_EQ(run.inventory->GetItemInstancesInInventory(Consumables::Consumable::AssetReference(W::POTION)), 1);
  run.StartFixture(W::INVENTORY_CONVERSATION);

  EXPECT_EQ(run.view.transcript, std::vector<std::string>{"ADDED Axe"});
  EXPECT_TRUE(run.inventory->HasItemInInventory(Weapon::AssetReference(W::AXE)));
  // The forced equip passes over the might requirement, which matters below: the axe is lost again
  // as soon as the loadout is checked against what the player can wear.
  EXPECT_EQ(player.EquippedWeapon().AssetGUID(), W::AXE) << "forced on, though might 2 is short of 3";
  ASSERT_TRUE(run.Tap());
  EXPECT_EQ(run.view.transcript.back(), "ADDED Bram");
  EXPECT_EQ(player.EquippedAlly().AssetGUID(), "") << "the graph waits for the tap";
  // Closing the popup for Bram first equips him and then runs the removal, so the equipped state
  // in between is never visible to the test.
  ASSERT_TRUE(run.Tap());
  // Bram was equipped and taken again: the axe goes back to the dagger.
  EXPECT_EQ(run.view.transcript.back(), "REMOVED Bram");
  EXPECT_FALSE(run.inventory->HasItemInInventory(Character::AssetReference(W::BRAM)));
  EXPECT_EQ(player.EquippedAlly().AssetGUID(), "");
  EXPECT_EQ(run.Active().weapon.AssetGUID(), W::DAGGER);
  EXPECT_EQ(run.Active().armor.AssetGUID(), W::LEATHER) << "armor the player can still wear stays";
  // Losing the weapon slot is not losing the item: the axe is still owned after the dagger has
  // taken its place.
  EXPECT_TRUE(run.inventory->HasItemInInventory(Weapon::AssetReference(W::AXE)));
  ASSERT_TRUE(run.Tap());
  EXPECT_EQ(run.view.transcript.back(), "REMOVED Potion");
  EXPECT_FALSE(run.inventory->HasItemInInventory(Consumables::Consumable::AssetReference(W::POTION)));
  ASSERT_TRUE(run.Tap());

  // The forced decks show no popup of their own, so the same tap that closes the potion's popup
  // leads straight to the statement.
  EXPECT_EQ(run.view.transcript.back(), "CONVERSANT Mira: Travel well.");
  std::vector<std::string> deck;
  for (const auto& card : run.Active().runeCardDeck) deck.push_back(card.AssetGUID());
  // Order counts here, since the forced cards must lie in the deck in the order given.
  EXPECT_EQ(deck, (std::vector<std::string>{W::GUARD, W::FLAME, W::TIDE}));
  // Stops the test if the deck has another size, because the next line reads element 0.
  ASSERT_EQ(run.Active().consumableCardDeck.size(), 1u);
  EXPECT_EQ(run.Active().consumableCardDeck[0].AssetGUID(), W::TONIC);
  // The forced decks were kept: default Strike and Guard plus the three forced cards.
  EXPECT_EQ(run.inventory->GetItemInstancesInInventory(RuneCard::AssetReference(W::GUARD)), 2);
  EXPECT_EQ(run.inventory->GetItemInstancesInInventory(RuneCard::AssetReference(W::TIDE)), 1);
  EXPECT_EQ(run.inventory->GetItemInstancesInInventory(Consumables::Consumable::AssetReference(W::TONIC)), 1);
}

TEST(InventoryNodes, RemovingOneOrEveryCopy) {
  for (bool all : {false, true}) {
    SCOPED_TRACE(all ? "all instances" : "one instance");
    WorldConversation run;
    Consumables::Consumable::AssetReference potion(W::POTION);
    // With the potion the player starts with, these two make three copies. Removing one leaves 2,
    // removing all leaves 0, and either way there is a single popup.
    run.inventory->AddItemToInventory(potion);
    run.inventory->AddItemToInventory(potion);
    run.StartText(AroundNode(
        R"({"id": "n", "type": "RemoveFromInventoryNode", "_removeAllInstances": )" + std::string(all ? "true" : "false") + "}",
        R"(, {"id": "p", "type": "ConsumableAssetReferenceNode", "asset": ")" + W::POTION + R"("})",
        R"(, ["p.asset", "n._assetToRemove"])"));
    EXPECT_EQ(run.view.transcript, std::vector<std::string>{"REMOVED Potion"});
    EXPECT_EQ(run.inventory->GetItemInstancesInInventory(potion), all ? 0 : 2);
  }
}

TEST(InventoryNodes, WhatGoesOnAtOnceAndWhatStillShows) {
  struct Case {
    const char* name;
    std::string node;
    std::string extraNodes;
    std::string extraConnections;
    std::vector<std::string> transcript;
  };
  // The reference nodes share the id "a", so the connections in the cases can name a.asset
  // whatever kind of item it is. The leading comma is the one AroundNode needs.
  const std::string bramNode = R"(, {"id": "a", "type": "CharacterAssetReferenceNode", "asset": ")" + W::BRAM + R"("})";
  const std::string axeNode = R"(, {"id": "a", "type": "WeaponAssetReferenceNode", "asset": ")" + W::AXE + R"("})";
  const std::string unknownNode =
      R"(, {"id": "a", "type": "WeaponAssetReferenceNode", "asset": "e2000000000000000000000000000077"})";
  // The popup follows the request and not the change when adding: a second Bram is announced
  // though the count stays at 1. Removing is different, and an axe the player does not own goes by
  // without a popup.
  const std::vector<Case> cases = {
      {"adding an ally already owned still shows the award", R"({"id": "n", "type": "AddToInventoryNode"})", bramNode,
       R"(, ["a.asset", "n._assetToAdd"])", {"ADDED Bram", AFTER}},
      {"removing what the player lacks shows nothing", R"({"id": "n", "type": "RemoveFromInventoryNode"})", axeNode,
       R"(, ["a.asset", "n._assetToRemove"])", {AFTER}},
      {"an unknown item is not added", R"({"id": "n", "type": "AddToInventoryNode"})", unknownNode,
       R"(, ["a.asset", "n._assetToAdd"])", {AFTER}},
      {"an unconnected item is not added", R"({"id": "n", "type": "AddToInventoryNode"})", "", "", {AFTER}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorldConversation run;
    // Bram is owned in each case while the axe never is, so the two checks after the run hold for
    // all of them.
    run.inventory->AddItemToInventory(Character::AssetReference(W::BRAM));
    run.StartText(AroundNode(c.node, c.extraNodes, c.extraConnections));
    while (run.effects.Close()) {
    }
    EXPECT_EQ(run.view.transcript, c.transcript);
    EXPECT_EQ(run.inventory->GetItemInstancesInInventory(Character::AssetReference(W::BRAM)), 1);
    EXPECT_FALSE(run.inventory->HasItemInInventory(Weapon::AssetReference(W::AXE)));
  }
}

TEST(InventoryNodes, AForcedDeckLongerThanTheDeckEndsWithItsLastCardFirst) {
  WorldConversation run;
  // Four cards are forced into a deck that holds three. The result matches putting card i into
  // slot i modulo 3: Strike, Guard and Flame fill slots 0 to 2, then Tide, with index 3, goes to
  // slot 0 and replaces Strike.
  run.StartText(AroundNode(R"({"id": "n", "type": "ForceRuneCardDeckNode", "cardDeck": [")" + W::STRIKE + R"(", ")" +
                           W::GUARD + R"(", ")" + W::FLAME + R"(", ")" + W::TIDE + R"("]})"));
  std::vector<std::string> deck;
  for (const auto& card : run.Active().runeCardDeck) deck.push_back(card.AssetGUID());
  EXPECT_EQ(deck, (std::vector<std::string>{W::TIDE, W::GUARD, W::FLAME}));
  EXPECT_EQ(run.view.transcript, std::vector<std::string>{AFTER});
}

TEST(InventoryNodes, ASceneWithoutInventoryOrViewsStillGoesOn) {
  WorldConversation run;
  // Must be cleared before StartText, so that the scene starts without an inventory for the node
  // to find.
  run.bindInventory = false;
  run.StartText(AroundNode(R"({"id": "n", "type": "AddToInventoryNode", "forceEquip": true})",
                           R"(, {"id": "a", "type": "WeaponAssetReferenceNode", "asset": ")" + W::AXE + R"("})",
                           R"(, ["a.asset", "n._assetToAdd"])"));
  EXPECT_EQ(run.view.transcript, std::vector<std::string>{AFTER});
  // The inventory object itself still exists in the test, which makes it possible to see that the
  // node did not reach it.
  EXPECT_FALSE(run.inventory->HasItemInInventory(Weapon::AssetReference(W::AXE)));
}
