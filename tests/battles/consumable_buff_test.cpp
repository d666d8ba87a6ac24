// Consumable graphs: their roots, the buffs they make, the lasting effects they lay on the
// battle, and the inputs that read the characters.
#include <gtest/gtest.h>

#include "battles/effects/consumable_nodes.h"
#include "battles/engine/battle_installer.h"
#include "battles/lasting_test_support.h"
#include "engine/assets/content_database.h"
#include "engine/data/type_registry.h"
#include "narrative/nodes/node_types.h"
#include "world/content/content_types.h"
#include "narrative/nodes/value_nodes.h"

using namespace EffectTest;
using namespace Vardune::Consumables;
using namespace Vardune::Consumables::Nodes;
using Vardune::Battles::CharacterDesignation;
using Vardune::Battles::Elements;

namespace {
void Link(Engine::Graph::Node& from, const char* out, Engine::Graph::Node& to, const char* in) {
  // A fatal assertion only leaves this helper, so a refused link is reported but the calling test
  // carries on.
  ASSERT_TRUE(from.GetOutputPort(out)->Connect(*to.GetInputPort(in)));
}

struct ConsumableUse : ::testing::Test {
  BattleRig rig;
  // The display name is what the breakdown later shows as the contributor. The graph starts empty,
  // and a test adds its nodes before Use.
  std::unique_ptr<Consumable> potion = Make<Consumable>({{"_displayName", std::string("Potion")}});
  void Use() { rig.battle.UseConsumable(*potion); }
};
}  // namespace

TEST_F(ConsumableUse, HealthSpillsOntoTheAllyWithTheWholeAmount) {
  // In the first case 28 + 5 passes the maximum of 30, and the ally gets the whole 5, not the 3
  // left over. In the second nothing spills, so the ally stays at 10. In the third 5 - 8 falls
  // below 0, and the ally takes the whole -8, going from 12 to 4.
  struct Case {
    int health, allyHealth, buff, expectedHealth, expectedAlly;
  } cases[] = {{28, 10, 5, 30, 15}, {20, 10, 5, 25, 10}, {5, 12, -8, 0, 4}};
  for (const Case& c : cases) {
    VarduneTest::FakeWorld world;
    auto player = Make<PlayerCharacter>({{"_maxHealth", 30}});
    auto ally = Make<Character>({{"_maxHealth", 20}});
    // The loadout names the ally by GUID, so the world handed to ApplyInstantEffects must be able
    // to find it.
    world.Add(Guid(5), *ally);
    Vardune::Inventory::Loadout loadout;
    loadout.ally = Character::AssetReference(Guid(5));
    player->SetLoadout(&loadout);
    player->SetCurrentHealth(c.health);
    ally->SetCurrentHealth(c.allyHealth);
    // Applies the buff directly, with no graph or battle around it, so only the health arithmetic
    // is tested.
    HealthBuffNode::HealthBuff heal;
    heal.buff = c.buff;
    heal.ApplyInstantEffects(*player, world);
    EXPECT_EQ(player->CurrentHealth(), c.expectedHealth) << c.health << " + " << c.buff;
    EXPECT_EQ(ally->CurrentHealth(), c.expectedAlly) << c.health << " + " << c.buff;
  }
}

TEST_F(ConsumableUse, HealthBuffHealsAtUseAndAfterEachTurnItIsPresent) {
  auto& trigger = potion->AddNode<ExecutionTrigger>();
  auto& heal = potion->AddNode<HealthBuffNode>();
  heal.buff = 2;
  // Two turns mean two heals, counting the one at use: 10 becomes 12 at once and 14 after the
  // first turn, and the second turn adds nothing.
  heal.turns = 2;
  Link(trigger, "next", heal, "caller");
  auto unarmed = Make<Weapon>({});
  // A weapon with no attack values, so that damage does not blur the health numbers.
  rig.world.Add(Guid(901), *unarmed);  // nobody deals damage
  rig.Start();
  rig.player->SetCurrentHealth(10);
  Use();
  EXPECT_EQ(rig.player->CurrentHealth(), 12);
  const auto& listed = rig.battle.PlayerBuffDetailTracker().GetHealthStatBuffDetails();
  EXPECT_EQ(listed.contributions, std::vector<int32_t>{2});
  EXPECT_EQ(listed.contributors[0], std::optional<std::string>("Potion"));
  rig.Play();
  EXPECT_EQ(rig.player->CurrentHealth(), 14);
  rig.Play();
  EXPECT_EQ(rig.player->CurrentHealth(), 14) << "two heals in all";
}

TEST_F(ConsumableUse, StatBuffRaisesTheNextTurnsAndCountsDownInTheBreakdown) {
  auto& buff = potion->AddNode<StatBuffNode>();  // a root: its caller is unconnected
  buff.stat = StatBuff::Stat::DEFENSE;
  buff.element = Elements::FIRE;
  buff.buff = 20;
  buff.turns = 2;
  rig.Start();
  std::vector<int> fire;
  // Records the fire defense the turn actually works with, to be compared with what the breakdown
  // promised.
  auto watch = rig.Watch(TurnPhase::INIT_BASE, [&](CharacterTurn& p, CharacterTurn&) {
    fire.push_back(p.buffedEquipment.defense.fire);
  });
  Use();
  std::vector<int32_t> shown;
  for (int i = 0; i < 3; ++i) {
    const auto& d = rig.battle.PlayerBuffDetailTracker().GetDefenseStatBuffDetails(Elements::FIRE);
    // The breakdown is read before the turn is played. An expired buff has no entry at all, which
    // is recorded as 0.
    shown.push_back(d.turns.empty() ? 0 : d.turns[0]);
    rig.Play();
  }
  EXPECT_EQ(fire, (std::vector<int>{20, 20, 0}));
  EXPECT_EQ(shown, (std::vector<int32_t>{2, 1, 0}));
}

TEST_F(ConsumableUse, AttributeAndCardSpeedBoostsActInTheNextTurns) {
  auto& trigger = potion->AddNode<ExecutionTrigger>();
  auto& might = potion->AddNode<AttributeBuffNode>();
  might.attribute = Vardune::Character::Discipline::MIGHT;
  might.buff = 2;
  might.turns = 2;
  auto& speed = potion->AddNode<CardSpeedBuffNode>();
  speed.operand = 3;
  // One trigger leads to both buffs, the second being reached through the first one's next port.
  Link(trigger, "next", might, "caller");
  Link(might, "next", speed, "caller");
  rig.Start();
  std::vector<int> seen;
  auto watch = rig.Watch(TurnPhase::INIT_SPINNERS, [&](CharacterTurn& p, CharacterTurn&) {
    // Packs two values into one number: might 5 and speed 5 give 505. The might boost lasts two
    // turns and the speed boost one card, hence 502 and then 302.
    seen.push_back(p.mightLevel * 100 + p.runeSpeed);
  });
  Use();
  const auto& speedShown = rig.battle.PlayerBuffDetailTracker().GetSpeedStatBuffDetails();
  ASSERT_EQ(speedShown.contributions, std::vector<int32_t>{3});
  EXPECT_EQ(speedShown.contributors[0], std::optional<std::string>("Potion"));
  for (int i = 0; i < 3; ++i) rig.Play();
  // might 3 + 2 for two turns; speed 2 + 3 for one card
  EXPECT_EQ(seen, (std::vector<int>{505, 502, 302}));
}

TEST_F(ConsumableUse, EveryRootRunsOnceInNodeOrderAndOffTargetsDrop) {
  // The graph has three roots: two triggers, each leading to one buff, and the stray buff, whose
  // caller is left unconnected.
  auto& first = potion->AddNode<ExecutionTrigger>();
  auto& a = potion->AddNode<StatBuffNode>();
  a.buff = 1;
  auto& second = potion->AddNode<ExecutionTrigger>();
  auto& b = potion->AddNode<StatBuffNode>();
  b.buff = 10;
  b.buffTarget = CharacterDesignation::OPPONENT;
  auto& stray = potion->AddNode<StatBuffNode>();
  // A value that is neither side. The buff must land on nobody, which is why only two active buffs
  // are counted below.
  stray.buffTarget = static_cast<CharacterDesignation>(2);
  stray.buff = 100;
  Link(first, "next", a, "caller");
  Link(second, "next", b, "caller");
  rig.Start();
  Use();
  EXPECT_EQ(rig.player->AttackBuffs().physical, 1);
  EXPECT_EQ(rig.opponent->AttackBuffs().physical, 10);
  EXPECT_EQ(rig.player->ActiveBuffs().size() + rig.opponent->ActiveBuffs().size(), 2u);
  EXPECT_EQ(first.Name(), "");  // names come with loading
  potion->InitNodes();
  EXPECT_EQ(first.Name(), "Execution Trigger");
  EXPECT_EQ(b.Name(), "Stat Buff");
}

TEST_F(ConsumableUse, InputsReadTheCharactersBeforeTheBuffsApply) {
  auto armor = Make<Armor>({{"_defense.fire", -10}});
  rig.world.Add(Guid(903), *armor);
  auto ally = Make<Character>({{"_maxHealth", 9}, {"_might", 4}});
  rig.world.Add(Guid(804), *ally);
  // Replaces the rig's player before Start. The world's pointer must be moved along with it, or
  // the battle would use the old one.
  rig.player = Make<PlayerCharacter>({{"_maxHealth", 30}, {"_might", 3}, {"_armor", Ref(Guid(903))}});
  rig.world.player = rig.player.get();
  Vardune::Inventory::Loadout loadout;
  loadout.armor = Armor::AssetReference(Guid(903));
  loadout.ally = Character::AssetReference(Guid(804));
  rig.player->SetLoadout(&loadout);
  auto might = rig.player->MightLevel();
  // A buffed value that differs from both base levels, 3 and 4, so reading the wrong number would
  // show.
  might.buffedValue = 5;
  rig.player->SetMightLevel(might);

  auto& stat = potion->AddNode<StatBuffInputNode>();
  stat.stat = StatBuffInputNode::Stat::DEFENSE;
  stat.element = Elements::FIRE;
  auto& attribute = potion->AddNode<AttributeBuffInputNode>();
  auto& health = potion->AddNode<HealthBuffInputNode>();
  health.type = HealthBuffInputNode::Type::MAX;
  auto* port = stat.GetOutputPort("value");
  EXPECT_TRUE(stat.GetValue(*port).IsNone() || *stat.GetValue(*port).Get<int32_t>() == 0) << "0 outside a use";

  std::vector<int32_t> read;
  auto& probe = potion->AddNode<StatBuffNode>();
  // Reads the three inputs in a fixed order, so the positions in the list tell which input gave
  // which number.
  auto record = [&] {
    for (Engine::Graph::Node* n : std::vector<Engine::Graph::Node*>{&stat, &attribute, &health})
      read.push_back(*n->GetValue(*n->GetOutputPort("value")).Get<int32_t>());
  };
  // Read while the graph runs, through a value node pulled by the probe's port.
  struct Spy : Engine::DataAssetOf<Spy, Vardune::Utilties::Nodes::MathNode> {
    // Called whenever the value is pulled, which gives the test a way to look at the other nodes
    // in the middle of a use.
    std::function<void()> onRead;
    int32_t value = 0;
    void Describe(Engine::Data::FieldVisitor& v) override {
      Vardune::Utilties::Nodes::DeclarePort<Vardune::Utilties::Nodes::ValueOutputAttribute>(v, "value", value);
    }
    Engine::Graph::PortValue GetValue(const Engine::Graph::NodePort&) override {
      onRead();
      // The probe's buff becomes 0, so watching does not change the characters.
      return int32_t{0};
    }
    std::string GetDefaultNodeName() const override { return "Spy"; }
  };
  auto& spy = potion->AddNode<Spy>();
  spy.onRead = record;
  Link(spy, "value", probe, "buff");
  rig.Start();
  Use();
  stat.source = BuffInputNode<>::Source::BASE;
  // The second use reads a single input, now from its base source.
  spy.onRead = [&] { read.push_back(*stat.GetValue(*stat.GetOutputPort("value")).Get<int32_t>()); };
  Use();
  // The first use adds 0, 4 and 30, and the second adds -10, the armor's fire defense. The exact
  // list also shows that the spy is pulled once in each use.
  EXPECT_EQ(read, (std::vector<int32_t>{0, 4, 30, -10}));
}

namespace {
// The content types as the game registers them for consumables and their nodes.
struct ConsumableContent {
  // Declared before the database that is built on it, so it is destroyed after it.
  Engine::Data::TypeRegistry types;
  std::unique_ptr<Engine::ContentDatabase> database;
  ConsumableContent() {
    Engine::RegisterEngineAssetTypes(types);
    Vardune::RegisterContentTypes(types);
    Vardune::Utilties::Nodes::RegisterNodeTypes(types);
    Vardune::Battles::Installer::RegisterBattleNodeTypes(types);
    // Created only once the types are registered, so content can be loaded as soon as the
    // constructor returns.
    database = std::make_unique<Engine::ContentDatabase>(types);
  }
};
}  // namespace

TEST(ConsumableContent, TheBundledTonicHealsThroughItsGraph) {
  ConsumableContent content;
  // The whole bundled content, so the tonic's picture and whatever else it names resolve.
  content.database->LoadDirectory(std::string(VARDUNE_SOURCE_DIR) + "/content");
  // Only problems that mention the tonic's file fail the test; faults in other content are left
  // out.
  for (const std::string& problem : content.database->ProblemTexts())
    EXPECT_EQ(problem.find("potion.json"), std::string::npos) << problem;
  auto* tonic = content.database->Find<Consumable>(Engine::AssetReference("da7a0000000000000000000000000028"));
  ASSERT_NE(tonic, nullptr);

  BattleRig rig;
  rig.Start();
  rig.player->SetCurrentHealth(10);
  rig.battle.UseConsumable(*tonic);
  // The tonic heals 12 from the starting 10.
  EXPECT_EQ(rig.player->CurrentHealth(), 22);
}

TEST(ConsumableContent, AGraphsFaultsAreNamedWithTheirPlaces) {
  ConsumableContent content;
  // The text holds two separate faults: a node type that is not registered, and a link from a port
  // the trigger does not have.
  content.database->AddAssetText("items/spoiled.json", R"({
    "guid": "c7000000000000000000000000000001", "type": "Consumable", "_displayName": "Spoiled",
    "nodes": [{"id": "use", "type": "ExecutionTrigger"}, {"id": "heal", "type": "HealingDraught"}],
    "connections": [["use.then", "use.next"]]})");
  // The text was added by hand and not through LoadDirectory, so the references are resolved
  // explicitly before the problems are read.
  content.database->ResolveReferences();
  const std::vector<std::string> problems = content.database->ProblemTexts();
  // The whole list is compared, so both faults must be reported, in this order and with nothing
  // extra. A place is a path into the JSON counted from 0: /connections/0/0 is the first end of
  // the first connection.
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "items/spoiled.json: /nodes/1/type: unknown type \"HealingDraught\"",
                          "items/spoiled.json: /connections/0/0: node \"use\" has no port \"then\""}));
}
