/*
 * Checks the two-column text that the battle readout builds from the events of a turn. SeededTurn
 * fills in both sides, connects the readout to a battle and a fake console, and raises the events
 * by hand in the engine's order. The expected text is assembled from padded rows and compared with
 * the buffer that the readout writes when the turn completes. The last test binds the readout in a
 * live scene instead and lets a card table play a real turn. In either case the readout must be
 * injected before the first event, or it has nothing to listen with.
 */
#include "devtools/battles/battle_results_debug_display.h"

#include <gtest/gtest.h>

#include <sstream>

#include "devtools/fake_console.h"
#include "engine/core/runtime.h"
#include "tests/battles/battle_test_support.h"

using Vardune::Battles::Battle;
using Vardune::Battles::BattleStat;
using Vardune::Battles::CharacterTurn;
using Vardune::Battles::TurnPhase;
using Vardune::Battles::Debugging::BattleResultsDebugDisplay;
using Vardune::Spinners::SpinnerRegion;
using Copperloom::Utilities::BufferWindowSize;
using DevToolsTest::FakeConsole;

namespace {

// physical, fire, ice, poison, earth: the field order of the stat.
BattleStat Stat(int physical, int fire, int ice, int poison, int earth) { return {physical, fire, ice, poison, earth}; }

// One two-column row as the readout lays it out: both columns 55 characters wide.
std::string R(const std::string& opponent, const std::string& player) {
  // Neither text may be longer than 55 characters: the subtraction is unsigned and would wrap to a
  // huge count. "Burn 2" has 6 characters and gets 49 spaces; a full row is 110 characters and the
  // newline.
  return opponent + std::string(55 - opponent.size(), ' ') + player + std::string(55 - player.size(), ' ') + "\n";
}
// A heading stands in both columns over a row of asterisks of its own length, so "Base Stats" gets
// ten of them.
std::string H(const std::string& heading) {
  return R(heading, heading) + R(std::string(heading.size(), '*'), std::string(heading.size(), '*'));
}

// One made-up turn with the readout already listening. The object is declared after the battle and
// the console, so the readout is destroyed while both still exist; the display reference needs the
// object before it.
struct SeededTurn {
  Battle battle;
  CharacterTurn player, opponent;
  Vardune::RuneCard strike, maul;
  FakeConsole console;
  Engine::SceneObject object{"readout"};
  BattleResultsDebugDisplay& display = object.AddComponent<BattleResultsDebugDisplay>();

  SeededTurn() {
    strike.SetName("Strike");
    maul.SetName("Maul");
    player.startHealth = 40, player.maxHealth = 50;
    player.mightLevel = 3, player.ruseLevel = 2, player.arcaneLevel = 1;
    // The five attack values all differ, so a swapped field would show. The arguments end with
    // poison 5 and earth 4, but the readout prints earth before poison.
    player.buffedEquipment.attack = Stat(8, 2, 3, 5, 4);
    player.buffedEquipment.defense = Stat(1, 10, 20, 40, 30);
    // The rune output feeds the "Calculated Stats" block and the buffed equipment the "Base Stats"
    // block. The player's numbers differ between the two, attack 16 after 8 and defense 2 after 1,
    // so neither block can pass with the other's source.
    player.runeOutput.attack = Stat(16, 4, 6, 10, 8);
    player.runeOutput.defense = Stat(2, 11, 21, 41, 31);
    player.spinnerResult.attackResult = SpinnerRegion::CRITICAL;
    player.spinnerResult.defenseResult = SpinnerRegion::MISS;
    player.damageTaken.elemental = Stat(5, 1, 2, 3, 4);
    opponent.startHealth = 30, opponent.maxHealth = 35;
    opponent.mightLevel = 4, opponent.ruseLevel = 0, opponent.arcaneLevel = 6;
    opponent.buffedEquipment.attack = Stat(7, 1, 0, 0, 0);
    // A negative defense has to keep its sign and is printed as "-5%".
    opponent.buffedEquipment.defense = Stat(0, -5, 0, 0, 0);
    opponent.runeOutput.attack = Stat(0, 0, 0, 0, 0);
    opponent.runeOutput.defense = Stat(0, -5, 0, 0, 0);
    // Only the attack result is set for the opponent; the defense result keeps its default, which
    // the readout prints as NORMAL.
    opponent.spinnerResult.attackResult = SpinnerRegion::MISS;
    // The totals in the readout are the sums of the five fields: 16 + 4 + 6 + 10 + 8 = 44 here,
    // and 5 + 1 + 2 + 3 + 4 = 15 for the player.
    opponent.damageTaken.elemental = Stat(16, 4, 6, 10, 8);
    // Injection hands over the battle and the console, so the toggle is registered and the effect
    // callbacks are set before a turn is played.
    display.Inject(battle, &console);
  }

  void Phase(TurnPhase phase) { battle.BattleTurnPhaseComplete.Raise(phase, player, opponent); }
  // The effect lines go straight through the battle's callbacks, which the readout sets. They must
  // not be called before it has been injected.
  void PlayerLine(const char* line) { battle.debugPlayerEffectOutputCallback(line); }
  void OpponentLine(const char* line) { battle.debugOpponentEffectOutputCallback(line); }

  // The turn engine's order of events, with lasting-effect lines in some of the phases.
  void PlayTurn(bool damagePhase = true) {
    // This line comes before the turn is initiated and must not turn up in the text.
    OpponentLine("before the turn");
    Phase(TurnPhase::PRE_INIT);
    battle.BattleTurnInitiated.Raise(player, &strike, opponent, &maul);
    // The moment a line arrives decides its block: those sent before the spinners finish belong to
    // the pre-spin effects, "Haste" after them to the post-spin effects, and "Shield" follows the
    // calculated stats. The opponent sends three lines here and the player one, which leaves the
    // player's column blank in two rows.
    OpponentLine("Burn 1");
    PlayerLine("Ward +2");
    OpponentLine("Burn 2");
    OpponentLine("Burn 3");
    Phase(TurnPhase::INIT_BASE);
    Phase(TurnPhase::INIT_SPINNERS);
    battle.BattleTurnSpinnersComplete.Raise(player, opponent);
    PlayerLine("Haste");
    Phase(TurnPhase::POST_SPIN);
    Phase(TurnPhase::STAT_CALC);
    Phase(TurnPhase::POST_STAT_CALC);
    OpponentLine("Shield");
    Phase(TurnPhase::PRE_DAMAGEE_CALC);
    // Without the damage phases the turn still completes, so the readout has to write its text and
    // leave out only the damage block.
    if (damagePhase) {
      Phase(TurnPhase::POST_DAMAGE_CALC);
      Phase(TurnPhase::POST_TURN);
    }
    battle.BattleTurnCompleted.Raise(battle);
  }
};

}  // namespace

TEST(BattleReadoutTest, ASeededTurnReadsBothSidesInTwoColumns) {
  SeededTurn turn;
  ASSERT_EQ(turn.console.toggles.count("battle-turn-data"), 1u);
  EXPECT_EQ(turn.console.toggles["battle-turn-data"].key, "t");
  EXPECT_EQ(turn.console.toggles["battle-turn-data"].size, BufferWindowSize::FULL);

  turn.PlayTurn();
  // The opponent stands on the left although the events pass the player first. The texts of one
  // row are paired by their position in each side's list, so "Burn 1" shares a row with "Ward +2".
  const std::string expected =
      R("OPPONENT", "PLAYER") + "\n" +
      H("Base Stats") +
      R("HEALTH:30/35", "HEALTH:40/50") +
      R("ATTRIBUTES: Might 4, Ruse 0, Arcane 6", "ATTRIBUTES: Might 3, Ruse 2, Arcane 1") +
      R("NORMAL: Attack 7, Defense 0", "NORMAL: Attack 8, Defense 1") +
      R("FIRE: Attack 1, Defense -5%", "FIRE: Attack 2, Defense 10%") +
      R("ICE: Attack 0, Defense 0%", "ICE: Attack 3, Defense 20%") +
      R("EARTH: Attack 0, Defense 0%", "EARTH: Attack 4, Defense 30%") +
      R("POISON: Attack 0, Defense 0%", "POISON: Attack 5, Defense 40%") + "\n" +
      R("Maul played", "Strike played") + "\n" +
      H("Pre-Spin Effects") +
      R("Burn 1", "Ward +2") + R("Burn 2", "") + R("Burn 3", "") + "\n" +
      H("Spinner Results") +
      R("ATTACK:MISS", "ATTACK:CRITICAL") +
      R("DEFENSE:NORMAL", "DEFENSE:MISS") + "\n" +
      H("Post-Spin Effects") +
      R("", "Haste") + "\n" +
      H("Calculated Stats") +
      R("ATTRIBUTES: Might 4, Ruse 0, Arcane 6", "ATTRIBUTES: Might 3, Ruse 2, Arcane 1") +
      R("NORMAL: Attack 0, Defense 0", "NORMAL: Attack 16, Defense 2") +
      R("FIRE: Attack 0, Defense -5%", "FIRE: Attack 4, Defense 11%") +
      R("ICE: Attack 0, Defense 0%", "ICE: Attack 6, Defense 21%") +
      R("EARTH: Attack 0, Defense 0%", "EARTH: Attack 8, Defense 31%") +
      R("POISON: Attack 0, Defense 0%", "POISON: Attack 10, Defense 41%") +
      R("Shield", "") + "\n" +
      H("Damage Taken") +
      R("NORMAL:16", "NORMAL:5") +
      R("ELEMENTAL: Fire 4, Ice 6, Poison 10, Earth 8", "ELEMENTAL: Fire 1, Ice 2, Poison 3, Earth 4") +
      R("TOTAL:44", "TOTAL:15") + "\n" +
      "Type t or Esc-Esc to close...\n";
  EXPECT_EQ(turn.console.buffers["battle-turn-data"], expected);
  // All the events of the turn lead to a single write, so the buffer is not rewritten phase by
  // phase.
  EXPECT_EQ(turn.console.writes, 1);
  EXPECT_TRUE(turn.console.shown.empty());  // opened by the key only

  // An empty column still takes its 55 characters.
  EXPECT_NE(expected.find("Burn 2" + std::string(49 + 55, ' ') + "\n"), std::string::npos);
  // "Haste" has 5 characters and is followed by 50 spaces, after the 55 of the opponent's empty
  // column. In the check above, "Burn 2" is followed by 49 spaces of its own column and 55 of the
  // player's.
  EXPECT_NE(expected.find(std::string(55, ' ') + "Haste" + std::string(50, ' ') + "\n"), std::string::npos);
}

TEST(BattleReadoutTest, EachTurnReplacesTheLastAndATurnWithoutDamageHasNoDamageBlock) {
  SeededTurn turn;
  turn.PlayTurn();
  // A copy, because the second turn overwrites this buffer; a reference would show the second text
  // in both variables.
  const std::string first = turn.console.buffers["battle-turn-data"];
  // The changed health tells the two texts apart: 40/50 may stand only in the first and 25/50 only
  // in the second.
  turn.player.startHealth = 25;
  turn.PlayTurn(false);  // an escape ends the turn before the damage
  const std::string& second = turn.console.buffers["battle-turn-data"];
  EXPECT_EQ(turn.console.writes, 2);
  EXPECT_EQ(second.find("OPPONENT"), 0u);  // not appended to the first turn's text
  EXPECT_EQ(second.find("HEALTH:40/50"), std::string::npos);
  EXPECT_NE(second.find(R("HEALTH:30/35", "HEALTH:25/50")), std::string::npos);
  EXPECT_EQ(second.find("Damage Taken"), std::string::npos);
  EXPECT_EQ(first.find("before the turn"), std::string::npos);
  EXPECT_NE(first.find("Damage Taken"), std::string::npos);
}

TEST(BattleReadoutTest, WithTheNullConsoleTheTextIsStillBuilt) {
  Battle battle;
  Copperloom::Utilities::DeveloperConsoleImpl::NullDeveloperConsole null;
  CharacterTurn player, opponent;
  Engine::SceneObject object("readout");
  auto& display = object.AddComponent<BattleResultsDebugDisplay>();
  display.Inject(battle, &null);
  // Both cards are null and no phase or spinner event follows, so the readout has to get from the
  // start of a turn to its end without them.
  battle.BattleTurnInitiated.Raise(player, nullptr, opponent, nullptr);
  battle.BattleTurnCompleted.Raise(battle);
  // 110 characters are the two columns of the header row without its newline.
  EXPECT_EQ(display.Text().substr(0, 110), R("OPPONENT", "PLAYER").substr(0, 110));
  EXPECT_NE(display.Text().find("Type t or Esc-Esc to close..."), std::string::npos);
}

// The battle installer's binding, in a live scene: a real seeded turn lands in the buffer, and
// destroying the scene takes the toggle and the battle's callbacks away.
TEST(BattleReadoutTest, BoundInADebugBuildItFollowsARealTurnAndLeavesWithTheScene) {
  // The battle and the console live outside the loop and outlast each runtime, so the last checks
  // can see what the scene left behind on them.
  BattleTest::BattleRig rig(11);
  Battle& battle = rig.Start();
  auto console = std::make_shared<FakeConsole>();

  struct Case {
    const char* name;
    bool debug, forceDisable;
    bool bound;
  };
  // Only a debug build that is not turned off gets the readout. The first two cases must leave the
  // console and the battle untouched, and the loop skips the rest for them.
  for (const Case& c : {Case{"release", false, false, false}, Case{"debug, turned off", true, true, false},
                        Case{"debug", true, false, true}}) {
    SCOPED_TRACE(c.name);
    Engine::Runtime::Options options;
    options.appInfo.isDebugBuild = c.debug;
    Engine::Runtime runtime(options);
    runtime.Scenes().Register("Battle", [&](Engine::Scene& scene) {
      scene.AddInstaller([&](Engine::DiContainer& container) {
        // The rig owns the battle, so the scene's container gets a pointer that deletes nothing
        // when the scene is destroyed.
        container.Bind<Battle>().FromInstance(std::shared_ptr<Battle>(&battle, [](Battle*) {}));
        container.Bind<Copperloom::Utilities::IDeveloperConsole>().FromInstance(console);
        Vardune::Battles::Debugging::BindBattleResultsDebugDisplay(container, c.forceDisable);
      });
    });
    runtime.Scenes().Load("Battle", Engine::LoadSceneMode::SINGLE);
    runtime.RunFrames(2);
    Engine::Scene* scene = runtime.Scenes().FindLoaded("Battle");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->Find("BattleResultsDebugDisplay") != nullptr, c.bound);
    EXPECT_EQ(console->toggles.count("battle-turn-data"), c.bound ? 1u : 0u);
    EXPECT_EQ(static_cast<bool>(battle.debugPlayerEffectOutputCallback), c.bound);
    if (!c.bound) continue;

    BattleTest::RecordingInventory inventory;
    Vardune::RuneCards::CardTableDeckSettings deck{5, {Vardune::RuneCard::AssetReference(BattleTest::STRIKE)}};
    Vardune::RuneCards::CardTable table(rig.world, battle, inventory, deck, rig.settings, nullptr, rig.random);
    // The card is noted before it is played, since the hand may change with the play and its name
    // is needed for the check at the end.
    auto* played = dynamic_cast<Vardune::RuneCard*>(table.Hand()[0]);
    ASSERT_NE(played, nullptr);
    table.PlayCard(table.Hand()[0]);
    const std::string& text = console->buffers["battle-turn-data"];
    EXPECT_EQ(console->writes, 1);
    std::istringstream lines(text);
    std::string line, previous, last;
    std::vector<std::string> headings;
    while (std::getline(lines, line)) {
      if (!line.empty() && line != "Type t or Esc-Esc to close...") {
        EXPECT_EQ(line.size(), 110u) << line;
      }
      // A heading is the line above a row of asterisks.
      if (!line.empty() && line[0] == '*') headings.push_back(previous.substr(0, previous.find("  ")));
      // Set only after the heading test, which needs the line above. That test cuts the line at
      // the first double space, so "Base Stats" keeps its single space and loses the padding and
      // the second column.
      previous = line;
      // The getline call that ends the loop leaves line empty, so the final line has to be kept
      // here.
      last = line;
    }
    EXPECT_EQ(last, "Type t or Esc-Esc to close...");
    EXPECT_EQ(headings, (std::vector<std::string>{"Base Stats", "Pre-Spin Effects", "Spinner Results",
                                                  "Post-Spin Effects", "Calculated Stats", "Damage Taken"}));
    EXPECT_NE(text.find(played->Name() + " played"), std::string::npos);

    // The battle lives on after the scene, so a callback left in place would call into a destroyed
    // readout. One more frame is run before the checks.
    runtime.Scenes().UnloadAll();
    runtime.RunFrames(1);
    EXPECT_EQ(console->toggles.count("battle-turn-data"), 0u);
    EXPECT_FALSE(battle.debugPlayerEffectOutputCallback);
    EXPECT_FALSE(battle.debugOpponentEffectOutputCallback);
  }
}
