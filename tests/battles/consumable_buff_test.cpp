// Consumable graphs: their roots, the buffs they make, the lasting effects they lay on the
// battle, and the inputs that read the characters.
#include <gtest/gtest.h>

#include "battles/effects/consumable_nodes.h"
#include "battles/lasting_test_support.h"
#include "narrative/nodes/constrained_node_graph.h"
#include "narrative/nodes/value_nodes.h"

using namespace EffectTest;
using namespace Vardune::Consumables;
using namespace Vardune::Consumables::Nodes;
using Vardune::Battles::CharacterDesignation;
using Vardune::Battles::Elements;

namespace {
// A consumable whose effect is a node graph.
class GraphConsumable : public Consumable, public Vardune::Utilties::Nodes::ConstrainedNodeGraph {
 public:
  explicit GraphConsumable(const std::string& displayName) {
    const VarduneTest::FieldValues values{{"_displayName", displayName}};
    VarduneTest::FieldSetter setter(values);
    Consumable::Describe(setter);
  }
  std::unique_ptr<Engine::DataAsset> Clone() const override { return nullptr; }
  void Describe(Engine::Data::FieldVisitor& v) override { Consumable::Describe(v); }

  template <class T>
  T& Add() {
    return AddNode<T>();
  }
};

void Link(Engine::Graph::Node& from, const char* out, Engine::Graph::Node& to, const char* in) {
  ASSERT_TRUE(from.GetOutputPort(out)->Connect(*to.GetInputPort(in)));
}

struct ConsumableUse : ::testing::Test {
  BattleRig rig;
  ConsumableGraphBuffSource source;
  GraphConsumable potion{"Potion"};
  void SetUp() override { rig.buffSource = &source; }
  void Use() { rig.battle.UseConsumable(potion); }
};
}  // namespace

TEST_F(ConsumableUse, HealthSpillsOntoTheAllyWithTheWholeAmount) {
  struct Case {
    int health, allyHealth, buff, expectedHealth, expectedAlly;
  } cases[] = {{28, 10, 5, 30, 15}, {20, 10, 5, 25, 10}, {5, 12, -8, 0, 4}};
  for (const Case& c : cases) {
    VarduneTest::FakeWorld world;
    auto player = Make<PlayerCharacter>({{"_maxHealth", 30}});
    auto ally = Make<Character>({{"_maxHealth", 20}});
    world.Add(Guid(5), *ally);
    Vardune::Inventory::Loadout loadout;
    loadout.ally = Character::AssetReference(Guid(5));
    player->SetLoadout(&loadout);
    player->SetCurrentHealth(c.health);
    ally->SetCurrentHealth(c.allyHealth);
    HealthBuffNode::HealthBuff heal;
    heal.buff = c.buff;
    heal.ApplyInstantEffects(*player, world);
    EXPECT_EQ(player->CurrentHealth(), c.expectedHealth) << c.health << " + " << c.buff;
    EXPECT_EQ(ally->CurrentHealth(), c.expectedAlly) << c.health << " + " << c.buff;
  }
}

TEST_F(ConsumableUse, HealthBuffHealsAtUseAndAfterEachTurnItIsPresent) {
  auto& trigger = potion.Add<ExecutionTrigger>();
  auto& heal = potion.Add<HealthBuffNode>();
  heal.buff = 2;
  heal.turns = 2;
  Link(trigger, "next", heal, "caller");
  auto unarmed = Make<Weapon>({});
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
  auto& buff = potion.Add<StatBuffNode>();  // a root: its caller is unconnected
  buff.stat = StatBuff::Stat::DEFENSE;
  buff.element = Elements::FIRE;
  buff.buff = 20;
  buff.turns = 2;
  rig.Start();
  std::vector<int> fire;
  auto watch = rig.Watch(TurnPhase::INIT_BASE, [&](CharacterTurn& p, CharacterTurn&) {
    fire.push_back(p.buffedEquipment.defense.fire);
  });
  Use();
  std::vector<int32_t> shown;
  for (int i = 0; i < 3; ++i) {
    const auto& d = rig.battle.PlayerBuffDetailTracker().GetDefenseStatBuffDetails(Elements::FIRE);
    shown.push_back(d.turns.empty() ? 0 : d.turns[0]);
    rig.Play();
  }
  EXPECT_EQ(fire, (std::vector<int>{20, 20, 0}));
  EXPECT_EQ(shown, (std::vector<int32_t>{2, 1, 0}));
}

TEST_F(ConsumableUse, AttributeAndCardSpeedBoostsActInTheNextTurns) {
  auto& trigger = potion.Add<ExecutionTrigger>();
  auto& might = potion.Add<AttributeBuffNode>();
  might.attribute = Vardune::Character::Discipline::MIGHT;
  might.buff = 2;
  might.turns = 2;
  auto& speed = potion.Add<CardSpeedBuffNode>();
  speed.operand = 3;
  Link(trigger, "next", might, "caller");
  Link(might, "next", speed, "caller");
  rig.Start();
  std::vector<int> seen;
  auto watch = rig.Watch(TurnPhase::INIT_SPINNERS, [&](CharacterTurn& p, CharacterTurn&) {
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
  auto& first = potion.Add<ExecutionTrigger>();
  auto& a = potion.Add<StatBuffNode>();
  a.buff = 1;
  auto& second = potion.Add<ExecutionTrigger>();
  auto& b = potion.Add<StatBuffNode>();
  b.buff = 10;
  b.buffTarget = CharacterDesignation::OPPONENT;
  auto& stray = potion.Add<StatBuffNode>();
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
  potion.InitNodes();
  EXPECT_EQ(first.Name(), "Execution Trigger");
  EXPECT_EQ(b.Name(), "Stat Buff");
}

TEST_F(ConsumableUse, InputsReadTheCharactersBeforeTheBuffsApply) {
  auto armor = Make<Armor>({{"_defense.fire", -10}});
  rig.world.Add(Guid(903), *armor);
  auto ally = Make<Character>({{"_maxHealth", 9}, {"_might", 4}});
  rig.world.Add(Guid(804), *ally);
  rig.player = Make<PlayerCharacter>({{"_maxHealth", 30}, {"_might", 3}, {"_armor", Ref(Guid(903))}});
  rig.world.player = rig.player.get();
  Vardune::Inventory::Loadout loadout;
  loadout.armor = Armor::AssetReference(Guid(903));
  loadout.ally = Character::AssetReference(Guid(804));
  rig.player->SetLoadout(&loadout);
  auto might = rig.player->MightLevel();
  might.buffedValue = 5;
  rig.player->SetMightLevel(might);

  auto& stat = potion.Add<StatBuffInputNode>();
  stat.stat = StatBuffInputNode::Stat::DEFENSE;
  stat.element = Elements::FIRE;
  auto& attribute = potion.Add<AttributeBuffInputNode>();
  auto& health = potion.Add<HealthBuffInputNode>();
  health.type = HealthBuffInputNode::Type::MAX;
  auto* port = stat.GetOutputPort("value");
  EXPECT_TRUE(stat.GetValue(*port).IsNone() || *stat.GetValue(*port).Get<int32_t>() == 0) << "0 outside a use";

  std::vector<int32_t> read;
  auto& probe = potion.Add<StatBuffNode>();
  auto record = [&] {
    for (Engine::Graph::Node* n : std::vector<Engine::Graph::Node*>{&stat, &attribute, &health})
      read.push_back(*n->GetValue(*n->GetOutputPort("value")).Get<int32_t>());
  };
  // Read while the graph runs, through a value node pulled by the probe's port.
  struct Spy : Engine::DataAssetOf<Spy, Vardune::Utilties::Nodes::MathNode> {
    std::function<void()> onRead;
    int32_t value = 0;
    void Describe(Engine::Data::FieldVisitor& v) override {
      Vardune::Utilties::Nodes::DeclarePort<Vardune::Utilties::Nodes::ValueOutputAttribute>(v, "value", value);
    }
    Engine::Graph::PortValue GetValue(const Engine::Graph::NodePort&) override {
      onRead();
      return int32_t{0};
    }
    std::string GetDefaultNodeName() const override { return "Spy"; }
  };
  auto& spy = potion.Add<Spy>();
  spy.onRead = record;
  Link(spy, "value", probe, "buff");
  rig.Start();
  Use();
  stat.source = BuffInputNode<>::Source::BASE;
  spy.onRead = [&] { read.push_back(*stat.GetValue(*stat.GetOutputPort("value")).Get<int32_t>()); };
  Use();
  EXPECT_EQ(read, (std::vector<int32_t>{0, 4, 30, -10}));
}
