/*
 * Builds the text of one battle turn piece by piece as the battle raises its events, and hands it
 * to the console in one go at the end. Inject connects the component to a battle: turn start
 * clears the text, the spinner and phase events append blocks, and turn completion writes the
 * buffer. Effect lines arrive separately through two callbacks and wait in one list per side until
 * a phase completes, when they are paired into rows. The events pass the player first but rows
 * take the opponent first, so arguments are swapped throughout. BindBattleResultsDebugDisplay
 * decides whether the component exists at all.
 */
#pragma once
// The per-turn battle readout: both sides' numbers for every turn, written to the console
// buffer "battle-turn-data" when the turn completes, the opponent's column on the left. The key
// "t" opens it. With the do-nothing console the text is still built and goes nowhere.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battles/engine/battle.h"
#include "devtools/console/console_text.h"
#include "engine/core/app_info.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "world/console/developer_console.h"
#include "world/console/developer_console_installer.h"
#include "world/content/rune_card.h"

namespace Vardune::Battles::Debugging {

// Holds plain pointers to the battle and the console and owns neither. OnDestroy uses both, so
// they have to be alive when the component is destroyed.
class BattleResultsDebugDisplay final : public Engine::Component {
 public:
  static constexpr int COLUMN_WIDTH = -55;  // left-aligned, padded to 55 characters
  static constexpr const char* COMMAND_KEY_BIND = "t";
  static constexpr const char* BUFFER_NAME = "battle-turn-data";

  // Starts from an empty state, dropping earlier text, pending lines and subscriptions, so calling
  // it again does not leave the old ones in place. The console may be null: the text is then still
  // built and can be read through Text.
  void Inject(Battle& battle, Copperloom::Utilities::IDeveloperConsole* console) {
    _battle = &battle;
    _console = console;
    _sb.clear();
    _pendingPlayerEffectStrings.clear();
    _pendingOpponentEffectStrings.clear();
    _subscriptions.clear();
    _subscriptions.push_back(battle.BattleTurnInitiated.Subscribe(
        [this](CharacterTurn& p, RuneCard* pc, CharacterTurn& o, RuneCard* oc) { OnBattleTurnInitiated(p, pc, o, oc); }));
    _subscriptions.push_back(battle.BattleTurnSpinnersComplete.Subscribe(
        [this](CharacterTurn& p, CharacterTurn& o) { OnBattleTurnSpinnersComplete(p, o); }));
    _subscriptions.push_back(battle.BattleTurnPhaseComplete.Subscribe(
        [this](TurnPhase phase, CharacterTurn& p, CharacterTurn& o) { OnBattleTurnPhaseComplete(phase, p, o); }));
    _subscriptions.push_back(battle.BattleTurnCompleted.Subscribe([this](Battle& b) { OnBattleTurnCompleted(b); }));
    // A callback is a single slot, so this assignment replaces whatever was there. Lines are only
    // collected, because a row needs both sides and the two report separately.
    battle.debugPlayerEffectOutputCallback = [this](const std::string& line) {
      _pendingPlayerEffectStrings.push_back(line);
    };
    battle.debugOpponentEffectOutputCallback = [this](const std::string& line) {
      _pendingOpponentEffectStrings.push_back(line);
    };
    if (_console)
      _bufferCommand = _console->RegisterBufferOpenCloseCommand(BUFFER_NAME, std::string(COMMAND_KEY_BIND),
                                                                Copperloom::Utilities::BufferWindowSize::FULL);
  }

  // The text of the turn under way (or of the last one, until the next begins).
  const std::string& Text() const { return _sb; }

 protected:
  // Undoes what Inject set up. The handlers and callbacks capture this, so any left in the battle
  // would call into a destroyed component. Pointers are set to null on the way, which makes a
  // second call do nothing.
  void OnDestroy() override {
    if (_console) _console->UnregisterBufferOpenCloseCommand(_bufferCommand);
    _console = nullptr;
    _subscriptions.clear();
    if (_battle) {
      _battle->debugPlayerEffectOutputCallback = nullptr;
      _battle->debugOpponentEffectOutputCallback = nullptr;
    }
    _battle = nullptr;
  }

 private:
  // Begins the turn's text with the figures both sides start from. Pending effect lines are not
  // cleared here, so any reported before this event still appear at the next flush.
  void OnBattleTurnInitiated(CharacterTurn& playerTurn, RuneCard* playerCard, CharacterTurn& opponentTurn,
                             RuneCard* opponentCard) {
    _sb.clear();
    Row("OPPONENT", "PLAYER");
    Blank();
    Heading("Base Stats");
    Row(HealthText(opponentTurn), HealthText(playerTurn));
    Row(AttributesText(opponentTurn), AttributesText(playerTurn));
    StatRows(opponentTurn.buffedEquipment.attack, opponentTurn.buffedEquipment.defense,
             playerTurn.buffedEquipment.attack, playerTurn.buffedEquipment.defense);
    Blank();
    Row(CardName(opponentCard) + " played", CardName(playerCard) + " played");
    Blank();
    // Only the heading is written now; its rows follow when a phase completes and FlushEffectLines
    // runs.
    Heading("Pre-Spin Effects");
  }

  // Adds the results and opens the next effects block. Effect lines still pending at this point
  // are not flushed first, so they come out below the new heading.
  void OnBattleTurnSpinnersComplete(CharacterTurn& playerTurn, CharacterTurn& opponentTurn) {
    Blank();
    Heading("Spinner Results");
    Row("ATTACK:" + DevTools::MemberName(opponentTurn.spinnerResult.attackResult),
        "ATTACK:" + DevTools::MemberName(playerTurn.spinnerResult.attackResult));
    Row("DEFENSE:" + DevTools::MemberName(opponentTurn.spinnerResult.defenseResult),
        "DEFENSE:" + DevTools::MemberName(playerTurn.spinnerResult.defenseResult));
    Blank();
    Heading("Post-Spin Effects");
  }

  // Two of the phases add a block of their own; all of them then flush the effect lines. Lines
  // reported up to the end of one of those two phases therefore stand below its block.
  void OnBattleTurnPhaseComplete(TurnPhase phase, CharacterTurn& playerTurn, CharacterTurn& opponentTurn) {
    if (phase == TurnPhase::PRE_DAMAGEE_CALC) {
      Blank();
      Heading("Calculated Stats");
      Row(AttributesText(opponentTurn), AttributesText(playerTurn));
      // Uses the rune output, where the opening block shows the buffed equipment, so the two
      // blocks can be compared.
      StatRows(opponentTurn.runeOutput.attack, opponentTurn.runeOutput.defense, playerTurn.runeOutput.attack,
               playerTurn.runeOutput.defense);
    } else if (phase == TurnPhase::POST_DAMAGE_CALC) {
      // Despite its name, elemental also carries the physical damage, which is printed as NORMAL.
      const BattleStat& o = opponentTurn.damageTaken.elemental;
      const BattleStat& p = playerTurn.damageTaken.elemental;
      Blank();
      Heading("Damage Taken");
      Row("NORMAL:" + std::to_string(o.physical), "NORMAL:" + std::to_string(p.physical));
      Row(ElementalDamageText(o), ElementalDamageText(p));
      Row("TOTAL:" + std::to_string(opponentTurn.damageTaken.Total()),
          "TOTAL:" + std::to_string(playerTurn.damageTaken.Total()));
    }
    // Outside the branches, so that phases without a block still show their effects.
    FlushEffectLines();
  }

  // The only place that writes to the console, so the buffer gets whole turns and never a partial
  // one. The text is kept afterwards, until the next turn starts.
  void OnBattleTurnCompleted(Battle&) {
    Blank();
    _sb += "Type t or Esc-Esc to close...\n";
    if (_console) _console->WriteBuffer(BUFFER_NAME, _sb);
  }

  // Pairs the lines by position and fills the shorter side with empty text: three opponent lines
  // and one player line give three rows, the last two blank on the player's side. With nothing
  // pending it adds no rows. Both lists are emptied, or the next phase would repeat them.
  void FlushEffectLines() {
    size_t rows = std::max(_pendingPlayerEffectStrings.size(), _pendingOpponentEffectStrings.size());
    for (size_t i = 0; i < rows; ++i)
      Row(i < _pendingOpponentEffectStrings.size() ? _pendingOpponentEffectStrings[i] : std::string(),
          i < _pendingPlayerEffectStrings.size() ? _pendingPlayerEffectStrings[i] : std::string());
    _pendingPlayerEffectStrings.clear();
    _pendingOpponentEffectStrings.clear();
  }

  void Row(std::string_view opponent, std::string_view player) {
    // The constant is negative, so it is negated to give PadRight its width of 55. Padding the
    // first column makes the second start at the same place in each row.
    _sb += DevTools::PadRight(opponent, -COLUMN_WIDTH);
    _sb += DevTools::PadRight(player, -COLUMN_WIDTH);
    _sb += '\n';
  }
  // Writes the heading and its underline in both columns, so each side reads as a table of its
  // own.
  void Heading(std::string_view heading) {
    Row(heading, heading);
    std::string stars = DevTools::Underline(heading);
    Row(stars, stars);
  }
  void Blank() { _sb += '\n'; }

  // Takes the opponent's pair before the player's. All four parameters have the same type, so the
  // compiler would not notice a swap.
  void StatRows(const BattleStat& opponentAttack, const BattleStat& opponentDefense, const BattleStat& playerAttack,
                const BattleStat& playerDefense) {
    Row("NORMAL: Attack " + std::to_string(opponentAttack.physical) + ", Defense " +
            std::to_string(opponentDefense.physical),
        "NORMAL: Attack " + std::to_string(playerAttack.physical) + ", Defense " +
            std::to_string(playerDefense.physical));
    // Goes fire, ice, earth, poison, whereas the damage row in ElementalDamageText puts poison
    // before earth.
    for (Elements e : {Elements::FIRE, Elements::ICE, Elements::EARTH, Elements::POISON})
      Row(ElementText(e, opponentAttack, opponentDefense), ElementText(e, playerAttack, playerDefense));
  }
  // Elemental defence is shown as a percentage and attack as a plain number; the NORMAL row has no
  // percent sign on either.
  static std::string ElementText(Elements e, const BattleStat& attack, const BattleStat& defense) {
    return DevTools::MemberName(e) + ": Attack " + std::to_string(attack.Item(e)) + ", Defense " +
           std::to_string(defense.Item(e)) + "%";
  }
  static std::string HealthText(const CharacterTurn& t) {
    return "HEALTH:" + std::to_string(t.startHealth) + "/" + std::to_string(t.maxHealth);
  }
  static std::string AttributesText(const CharacterTurn& t) {
    return "ATTRIBUTES: Might " + std::to_string(t.mightLevel) + ", Ruse " + std::to_string(t.ruseLevel) +
           ", Arcane " + std::to_string(t.arcaneLevel);
  }
  static std::string ElementalDamageText(const BattleStat& d) {
    return "ELEMENTAL: Fire " + std::to_string(d.fire) + ", Ice " + std::to_string(d.ice) + ", Poison " +
           std::to_string(d.poison) + ", Earth " + std::to_string(d.earth);
  }
  // A side may have no card. The name is then empty and the row reads just " played".
  static std::string CardName(const RuneCard* card) { return card ? card->Name() : std::string(); }

  Battle* _battle = nullptr;
  std::string _sb;
  Copperloom::Utilities::IDeveloperConsole* _console = nullptr;
  std::vector<std::string> _pendingPlayerEffectStrings;
  std::vector<std::string> _pendingOpponentEffectStrings;
  std::vector<Engine::Subscription> _subscriptions;
  Copperloom::Utilities::ConsoleRegistration _bufferCommand;
};

// The battle scene's binding of the readout: where developers run the game and the installer
// does not turn it off, on a new object of its own, created when the context starts.
inline void BindBattleResultsDebugDisplay(Engine::DiContainer& container, bool forceDisable) {
  // Each check returns without binding anything, so where the readout is not wanted no object is
  // created and the battle's callbacks stay untouched.
  if (forceDisable) return;
  const Engine::AppInfo* info = container.TryResolve<Engine::AppInfo>();
  if (!info || !Copperloom::Utilities::Installers::DeveloperConsoleInstaller::ConsoleWanted(*info)) return;
  // The factory resolves the scene to create its object, so without a scene binding there is
  // nowhere to put the display.
  if (!container.HasBinding<Engine::Scene>()) return;
  // Nothing here asks for the display by type, so NonLazy is what gets it created, and AsSingle
  // keeps it to one instance.
  container.Bind<BattleResultsDebugDisplay>()
      .FromFactory([](Engine::DiContainer& c) {
        Engine::SceneObject& object = c.Resolve<Engine::Scene>().CreateRoot("BattleResultsDebugDisplay");
        auto& display = c.InstantiateComponent<BattleResultsDebugDisplay>(object);
        // The object owns the component.
        return std::shared_ptr<BattleResultsDebugDisplay>(&display, [](BattleResultsDebugDisplay*) {});
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Vardune::Battles::Debugging
