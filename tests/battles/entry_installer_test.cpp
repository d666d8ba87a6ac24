// Entering a battle: the Start Battle node's handler, the battle scene's installer and the
// Cached Battle Report node outside a conversation.
#include <gtest/gtest.h>

#include "battles/ai/ai_interpreter.h"
#include "battles/effects/trait_nodes.h"
#include "battles/engine/battle_installer.h"
#include "battles/engine/battle_report_input_node.h"
#include "battles/engine/card_table.h"
#include "battles/engine/start_battle_node.h"
#include "battles/lasting_test_support.h"
#include "engine/data/type_registry.h"

using namespace EffectTest;
using Vardune::Battles::Nodes::CachedBattleReportInputNode;
using Vardune::Battles::Nodes::StartBattleNode;
using Vardune::Battles::Nodes::StartBattleNodeHandler;

namespace {
// Makes the handler's decision visible without a battle scene: Handle opens the protected entry
// point to the test, and the overridden OpenBattle only takes a note.
class RecordingHandler : public StartBattleNodeHandler {
 public:
  std::vector<std::string> opened;
  void Handle(StartBattleNode& node) { HandleEventNode(node); }

 protected:
  // Notes the opponent's id and does nothing else. It does not trigger the node's "next" port, so
  // a count on the following node can only come from the handler's other path.
  void OpenBattle(StartBattleNode& node) override { opened.push_back(node.opponent.AssetGUID()); }
};

// An executable node that notes that the chain reached it.
struct Reached : Engine::DataAssetOf<Reached, Vardune::Utilties::Nodes::VarduneNode>,
                 Vardune::Utilties::Nodes::IExecutableNode {
  Vardune::Utilties::Nodes::ExecutionFlowPort caller;
  int count = 0;
  void Describe(Engine::Data::FieldVisitor& v) override {
    // The name given here is the one the tests pass to GetInputPort, so the two must stay equal.
    Vardune::Utilties::Nodes::DeclarePort<Vardune::Utilties::Nodes::FlowInputAttribute>(v, "caller", caller);
  }
  std::string GetDefaultNodeName() const override { return "Reached"; }
  Battles::TurnPhase GetPreferredTurnPhase() override { return Battles::TurnPhase::PRE_INIT; }
  bool GetIsRootCaller() override { return false; }
  // Counts and stops: the flow is not passed on, so one count stands for one arrival.
  void Execute() override { ++count; }
};

// A graph with nothing of its own. It is not a conversation, which is the very condition the
// cached report test needs.
struct PlainGraph : Engine::DataAssetOf<PlainGraph, Engine::Graph::NodeGraph> {};

// Fills the inventory binding the scene is given and ignores removals, so consumables are not
// tracked here.
struct NoInventory : RuneCards::ICardTableInventory {
  void RemoveConsumableFromInventory(const Consumables::Consumable::AssetReference&, bool) override {}
};
}  // namespace

TEST(StartBattleEntry, OnlyAValidOpponentStartsABattleAndTheOthersGoOn) {
  PlainGraph conversation;
  auto& node = conversation.AddNode<StartBattleNode>();
  auto& after = conversation.AddNode<Reached>();
  ASSERT_TRUE(node.GetOutputPort("next")->Connect(*after.GetInputPort("caller")));
  EXPECT_TRUE(node.reloadGameOnDefeat);
  EXPECT_FALSE(node.allowEscape);
  RecordingHandler handler;
  // The opponent has not been set yet, so this call takes the path without a battle and runs on
  // through "next".
  handler.Handle(node);
  EXPECT_TRUE(handler.opened.empty());
  EXPECT_EQ(after.count, 1) << "the conversation goes on as after a battle that did not happen";

  // Nothing is registered under this id in the test; setting the reference is enough for the
  // handler to open a battle.
  node.opponent = Character::AssetReference(Guid(800));
  handler.Handle(node);
  EXPECT_EQ(handler.opened, std::vector<std::string>{Guid(800)});
  EXPECT_EQ(after.count, 1) << "the battle scene takes over from here";
  conversation.InitNodes();
  EXPECT_EQ(node.Name(), "Start Battle");
}

TEST(StartBattleEntry, CachedReportAnswersNothingOutsideAConversation) {
  PlainGraph graph;
  auto& node = graph.AddNode<CachedBattleReportInputNode>();
  // None differs from false or 0, so a reader can tell "no report" from a defeat or a battle of
  // zero turns. The ASSERT on the port comes first because the next line dereferences it.
  for (const char* port : {"isValid", "playerVictory", "playerDefeat", "playerEscaped", "playerUsedSpecialAbility",
                           "turnCount", "playerAlly", "opponent", "opponentAlly"}) {
    ASSERT_NE(node.GetOutputPort(port), nullptr) << port;
    EXPECT_TRUE(node.GetValue(*node.GetOutputPort(port)).IsNone()) << port;
  }
  graph.InitNodes();
  EXPECT_EQ(node.Name(), "Cached Battle Report");
}

TEST(BattleInstallerTest, BuildsAWorkingBattleScene) {
  BattleRig rig;  // its world, records and turn animator
  Engine::DiContainer scene("battle scene");
  NoInventory inventory;
  RuneCards::CardTableDeckSettings deck;
  // A fixed seed keeps the run repeatable.
  Engine::Random random(3);
  Battles::BattleReportCache reports;
  // The bound objects live on the stack or inside the rig, so each shared_ptr gets a deleter that
  // does nothing. With the default deleter the last release would call delete on memory that was
  // never allocated by new.
  scene.Bind<IWorld>().FromInstance(std::shared_ptr<IWorld>(&rig.world, [](auto*) {}));
  scene.Bind<Battles::StartBattleParams>().FromInstance(std::shared_ptr<Battles::StartBattleParams>(&rig.params, [](auto*) {}));
  scene.Bind<Spinners::Spinner::Settings>().FromInstance(
      std::shared_ptr<Spinners::Spinner::Settings>(&rig.spinnerSettings, [](auto*) {}));
  scene.Bind<Battles::UI::IBattleTurnAnimator>().FromInstance(
      std::shared_ptr<Battles::UI::IBattleTurnAnimator>(&rig.animator, [](auto*) {}));
  scene.Bind<RuneCards::ICardTableInventory>().FromInstance(std::shared_ptr<RuneCards::ICardTableInventory>(&inventory, [](auto*) {}));
  scene.Bind<RuneCards::CardTableDeckSettings>().FromInstance(std::shared_ptr<RuneCards::CardTableDeckSettings>(&deck, [](auto*) {}));
  scene.Bind<Engine::Random>().FromInstance(std::shared_ptr<Engine::Random>(&random, [](auto*) {}));
  scene.Bind<Battles::BattleReportCache>().FromInstance(std::shared_ptr<Battles::BattleReportCache>(&reports, [](auto*) {}));

  Battles::Installer::BattleInstaller installer;
  // Set before InstallBindings so that the value can be followed into the battle's own settings
  // below.
  installer._settings.cardHandSize = 4;
  installer.InstallBindings(scene);
  // Comes after the last binding, because starting the context sets the battle up from them.
  scene.Start();

  Battle& battle = scene.Resolve<Battle>();
  // The scene made this battle, not the rig, so the rig's animator has to be pointed at it before
  // a turn is played.
  rig.animator.battle = &battle;
  EXPECT_EQ(battle.Opponent(), rig.opponent.get()) << "set up when the context started";
  EXPECT_EQ(battle.GetSettings()->cardHandSize, 4);
  EXPECT_NE(dynamic_cast<Battles::AI::AIInterpreter*>(&scene.Resolve<Battles::AI::IAIInterpreter>()), nullptr);
  // The interface and the concrete type must lead to one object; two would each keep their own
  // state.
  EXPECT_EQ(&scene.Resolve<Battles::AI::IAIInterpreter>(), &scene.Resolve<Battles::AI::AIInterpreter>());
  // Both temporaries live until the comparison is done, so a reused address cannot make two
  // spinners look like one.
  EXPECT_NE(scene.ResolveShared<Spinners::Spinner>(), scene.ResolveShared<Spinners::Spinner>()) << "one per request";
  EXPECT_EQ(&scene.Resolve<RuneCards::CardTable>(), &scene.Resolve<RuneCards::CardTable>());

  battle.StartTurn(rig.plain.get());
  // Leaving after one turn is what puts a report in the cache, hence the turn count of 1.
  battle.ExitBattle();
  EXPECT_TRUE(reports.GetMostRecentReport().isValid);
  EXPECT_EQ(reports.GetMostRecentReport().turnCount, 1);
  // The inventory, deck, random and reports are declared after the scene and so are destroyed
  // before it. Disposing here shuts the scene down while they still exist.
  scene.Dispose();
}

TEST(BattleInstallerTest, EveryBattleNodeTypeIsRegisteredByName) {
  Engine::Data::TypeRegistry types;
  Battles::Installer::RegisterBattleNodeTypes(types);
  // EXPECT rather than ASSERT, so a single run lists each missing name. The strings must match
  // exactly: some end in "Node" and others do not.
  for (const char* name : {"Brain", "ResolveCardTrigger", "PlayCardAtIndex", "TraitCountNode", "ExecutionTrigger",
                           "HealthBuffNode", "StatBuffInputNode", "AddConditionNode", "HasTraitBuffInput",
                           "RemoveRandomConditionBuff", "ApplyRecalculatingEffect", "StartBattleNode", "CachedBattleReportInputNode"})
    EXPECT_TRUE(types.Contains(name)) << name;
}
