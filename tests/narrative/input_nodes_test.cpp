/*
 * Checks what the conversation input nodes give at their output ports. A table row names a node, a
 * port and the expected text; RunCases builds a fresh world for it, applies the row's setup,
 * starts a conversation that is held at a statement and reads the port of the node beside it. Show
 * turns the value into text, so one table can cover numbers, booleans and references. The last
 * test reads such nodes in a graph that no conversation runs.
 */
#include <gtest/gtest.h>

#include "narrative/conversations/input_nodes.h"
#include "world_effect_test_support.h"

using namespace Vardune;
using NarrativeTest::WorldConversation;
namespace W = NarrativeTest::World;

namespace {

// The type shows in the text: a false reads "false", a zero reads "0", and a type not handled here
// reads "other", so a port that gives the wrong type fails its row.
std::string Show(const Engine::Graph::PortValue& value) {
  if (const bool* b = value.Get<bool>()) return *b ? "true" : "false";
  if (const int32_t* i = value.Get<int32_t>()) return std::to_string(*i);
  if (const auto* r = value.Get<Engine::AssetReference>()) return "ref:" + r->RuntimeKey();
  return value.IsNone() ? "none" : "other";
}

// A conversation held at its first statement, with the node "n" (and helpers) beside it.
std::string HeldGraph(const std::string& node, const std::string& extra = "", const std::string& connections = "") {
  // The extra parts follow existing list items, so a non-empty one has to begin with its own
  // comma, as strikeNode and strikeLink do.
  return R"({"nodes": [{"id": "e", "type": "EntryNode"}, {"id": "s", "type": "StatementNode", "statement": "hold"}, )" +
         node + extra + R"(], "connections": [["e.next", "s.trigger"])" + connections + "]}";
}

struct Case {
  const char* name;
  std::string node;
  std::string port;
  std::string expected;
  // Does nothing by default, so RunCases can call it without a check; an empty std::function would
  // throw.
  std::function<void(WorldConversation&)> setup = [](WorldConversation&) {};
  std::string extra = "";
  std::string connections = "";
};

void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorldConversation run;
    c.setup(run);
    run.StartText(HeldGraph(c.node, c.extra, c.connections));
    // A failed assertion leaves the whole function, so the rows after it are not run; a wrong
    // value on the last line lets the table go on.
    ASSERT_NE(run.Graph(), nullptr);
    // The node is taken from the running graph, since a separately read copy has no interpreter
    // behind it and gives neutral values.
    Engine::Graph::NodePort* port = NarrativeTest::NodeNamed(*run.Graph(), c.name).GetOutputPort(c.port);
    ASSERT_NE(port, nullptr) << c.port;
    EXPECT_EQ(Show(port->GetValue()), c.expected);
  }
}

// The node JSON under the case's name, so the table finds it.
std::string Node(const char* name, const std::string& type, const std::string& fields = "") {
  // The name goes into the JSON unescaped, so case names must not contain double quotes or
  // backslashes. The id is fixed as n, which is what links such as strikeLink refer to.
  return R"({"id": "n", "name": ")" + std::string(name) + R"(", "type": ")" + type + "\"" +
         (fields.empty() ? "" : ", " + fields) + "}";
}

void BuffedMight(WorldConversation& run) { run.world.player->SetMightLevel(BuffableStat<int32_t>(3, 5)); }
void WithAlly(WorldConversation& run, const std::string& ally) { run.Active().ally = Character::AssetReference(ally); }

}  // namespace

TEST(ConversationInputNodes, CharacterAndCurrencyReads) {
  std::vector<Case> cases;
  auto add = [&](const char* name, const std::string& type, const std::string& fields, const char* port,
                 const char* expected, std::function<void(WorldConversation&)> setup = [](WorldConversation&) {}) {
    cases.push_back({name, Node(name, type, fields), port, expected, std::move(setup)});
  };
  const std::string ATTR = "CharacterAttributeConversationInputNode";
  add("conversant's ruse", ATTR, R"("character": "CONVERSANT", "attribute": "RUSE")", "value", "3");
  add("no conversant gives 0", ATTR, R"("character": "CONVERSANT", "attribute": "RUSE")", "value", "0",
      [](WorldConversation& r) { r.params.conversant = {}; });
  add("buffed might", ATTR, R"("attribute": "MIGHT")", "value", "5", BuffedMight);
  add("base might without buffs", ATTR, R"("attribute": "MIGHT", "includeBuffs": false)", "value", "3", BuffedMight);
  // The player's might is 2 and this ally's is 4. The answer is the higher one, not the sum of 6.
  add("a stronger ally wins", ATTR, R"("attribute": "MIGHT", "includeAlly": true)", "value", "4",
      [](WorldConversation& r) { WithAlly(r, W::BRAM); });
  add("a weaker ally does not", ATTR, R"("attribute": "MIGHT", "includeAlly": true)", "value", "2",
      [](WorldConversation& r) { WithAlly(r, W::WREN); });
  add("the ally is left out unless asked", ATTR, R"("attribute": "MIGHT")", "value", "2",
      [](WorldConversation& r) { WithAlly(r, W::BRAM); });

  const std::string STAT = "CharacterBattleStatConversationInputNode";
  // The axe gives 3 fire and the buff 2, so the attack reads 5 with buffs and 3 without.
  auto axeAndFireBuff = [](WorldConversation& r) {
    r.Active().weapon = Weapon::AssetReference(W::AXE);
    Battles::BattleStat buffs;
    buffs.fire = 2;
    r.world.player->SetAttackBuffs(buffs);
  };
  auto lostWeaponAndFireBuff = [axeAndFireBuff](WorldConversation& r) {
    axeAndFireBuff(r);
    // Replaces the axe with a key that finds no weapon, while the buff stays: 0 + 2 with buffs, 0
    // without.
    r.Active().weapon = Weapon::AssetReference("e2000000000000000000000000000077");
  };
  add("fire attack with buffs", STAT, R"("stat": "ATTACK", "element": "FIRE")", "value", "5", axeAndFireBuff);
  add("fire attack without buffs", STAT, R"("stat": "ATTACK", "element": "FIRE", "includeBuffs": false)", "value", "3",
      axeAndFireBuff);
  add("a weapon not found leaves the buff", STAT, R"("stat": "ATTACK", "element": "FIRE")", "value", "2",
      lostWeaponAndFireBuff);
  add("a weapon not found, no buffs", STAT, R"("stat": "ATTACK", "element": "FIRE", "includeBuffs": false)", "value",
      "0", lostWeaponAndFireBuff);
  add("fire defense of the armor", STAT, R"("stat": "DEFENSE", "element": "FIRE")", "value", "10");

  const std::string HEALTH = "CharacterHealthConversationInputNode";
  add("conversant's max health", HEALTH, R"("character": "CONVERSANT", "stat": "MAX_HEALTH")", "value", "25");
  add("player's current health", HEALTH, R"("stat": "CURRENT_HEALTH")", "value", "17",
      [](WorldConversation& r) { r.world.player->SetCurrentHealth(17); });
  add("player's gold", "PlayerCurrencyConversationInputNode", "", "value", "42",
      [](WorldConversation& r) { r.world.player->SetCurrency(42); });

  add("player's ally", "GetEquippedAllyNode", "", "ally", ("ref:" + W::BRAM).c_str(),
      [](WorldConversation& r) { WithAlly(r, W::BRAM); });
  // An absent conversant gives a value of no kind, not a reference with an empty key, which Show
  // would print as "ref:".
  add("no conversant has no ally", "GetEquippedAllyNode", R"("character": "CONVERSANT")", "ally", "none",
      [](WorldConversation& r) { r.params.conversant = {}; });
  add("player's armor", "GetEquippedItemNode", R"("equipmentType": "ARMOR")", "item", ("ref:" + W::LEATHER).c_str());
  add("player's weapon", "GetEquippedItemNode", R"("equipmentType": "WEAPON")", "item", ("ref:" + W::DAGGER).c_str());
  RunCases(cases);
}

TEST(ConversationInputNodes, QuestAndInventoryReads) {
  // A task is written as the quest's key with the task id in brackets. The second string names a
  // task that the existing quest does not have, which differs from a missing quest.
  const std::string task = R"("questTask": ")" + W::QUEST + R"([search]")";
  const std::string noTask = R"("questTask": ")" + W::QUEST + R"([nothing]")";
  const std::string quest = R"("quest": ")" + W::QUEST + "\"";
  // Unlocks the task and then makes it active. The change is made in the row's own run, so the
  // rows for locked quests and tasks are not affected.
  auto searching = [](WorldConversation& r) {
    Quests::Quest& q = *r.Find<Quests::Quest>(W::QUEST);
    q.UnlockTask("search");
    q.SetTaskState("search", Quests::QuestTask::State::ACTIVE);
  };
  auto strikeNode = R"(, {"id": "card", "type": "RuneCardAssetReferenceNode", "asset": ")" + W::STRIKE + R"("})";
  auto strikeLink = std::string(R"(, ["card.asset", "n.item"])");
  // Adds one copy to the one already owned, hence the expected count of 2.
  auto secondStrike = [](WorldConversation& r) { r.inventory->AddItemToInventory(RuneCard::AssetReference(W::STRIKE)); };

  std::vector<Case> cases;
  auto add = [&](const char* name, const std::string& type, const std::string& fields, const char* port,
                 const char* expected, std::function<void(WorldConversation&)> setup = [](WorldConversation&) {},
                 std::string extra = "", std::string connections = "") {
    cases.push_back({name, Node(name, type, fields), port, expected, std::move(setup), extra, connections});
  };
  add("a locked quest", "GetQuestStateNode", quest, "isUnlocked", "false");
  add("an unlocked quest", "GetQuestStateNode", quest, "isUnlocked", "true", searching);
  add("a quest with an active task", "GetQuestStateNode", quest, "hasActiveTasks", "true", searching);
  add("a quest not complete", "GetQuestStateNode", quest, "isComplete", "false", searching);
  add("a missing quest", "GetQuestStateNode", R"("quest": "e6000000000000000000000000000077")", "isUnlocked", "false");
  add("an unlocked task", "GetQuestTaskStateNode", task, "isUnlocked", "true", searching);
  add("an active task", "GetQuestTaskStateNode", task, "isActive", "true", searching);
  add("an active task is not inactive", "GetQuestTaskStateNode", task, "isInactive", "false", searching);
  // Inactive does not imply unlocked: a task still locked answers true here.
  add("a locked task is inactive", "GetQuestTaskStateNode", task, "isInactive", "true");
  // For a task the quest does not know, even isInactive is false, unlike the locked task above.
  // The setup unlocks the quest, so the answer comes from the task being absent.
  for (const char* port : {"isUnlocked", "isActive", "isInactive", "isComplete"})
    add("an unknown task answers false", "GetQuestTaskStateNode", noTask, port, "false", searching);

  add("an unconnected item is not owned", "InventoryCheckNode", "", "inInventory", "false");
  add("an unconnected item is not equipped", "InventoryCheckNode", "", "isEquipped", "false");
  add("an unconnected item counts 0", "InventoryCheckNode", "", "countInInventory", "0");
  add("two copies of a card", "InventoryCheckNode", "", "countInInventory", "2", secondStrike, strikeNode, strikeLink);
  add("a card in the deck is equipped", "InventoryCheckNode", "", "isEquipped", "true", secondStrike, strikeNode,
      strikeLink);
  add("a card owned", "InventoryCheckNode", "", "inInventory", "true", secondStrike, strikeNode, strikeLink);
  RunCases(cases);
}

TEST(ConversationInputNodes, OutsideARunningConversationEveryReadIsNeutral) {
  WorldConversation run;  // the world exists, but no interpreter runs this copy of the graph
  // The nodes are given no name in the text, so the lookups below use the default names of their
  // types.
  auto graph = NarrativeTest::ReadGraphText<Conversations::Conversation>(
      R"({"nodes": [{"id": "a", "type": "CharacterAttributeConversationInputNode"},
                    {"id": "g", "type": "PlayerCurrencyConversationInputNode"},
                    {"id": "q", "type": "GetQuestStateNode", "quest": ")" + W::QUEST + R"("},
                    {"id": "i", "type": "GetEquippedItemNode"}], "connections": []})");
  // Gives the player an amount other than 0, so the "0" read from the currency node below proves
  // that it did not reach the world.
  run.world.player->SetCurrency(42);
  EXPECT_EQ(Show(NarrativeTest::NodeNamed(*graph, "Character Attribute Input").GetOutputPort("value")->GetValue()), "0");
  EXPECT_EQ(Show(NarrativeTest::NodeNamed(*graph, "Player Currency Input").GetOutputPort("value")->GetValue()), "0");
  EXPECT_EQ(Show(NarrativeTest::NodeNamed(*graph, "Get Quest State").GetOutputPort("isUnlocked")->GetValue()), "false");
  EXPECT_EQ(Show(NarrativeTest::NodeNamed(*graph, "Get Equipped Item").GetOutputPort("item")->GetValue()), "none");
}
