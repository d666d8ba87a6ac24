#pragma once
// The battle screen as a scene: the opponent's backdrop, both hands, the table with the two
// spinners and the played cards, the turn's result widgets, the taunt bubble and the result
// window, with the battle's own bindings.
#include <string>

#include "battles/engine/battle_installer.h"
#include "engine/core/runtime.h"
#include "battles/spinners/ui/spinner_visual_effect.h"
#include "battles/ui/turn_result_widgets.h"
#include "world/content/rune_card.h"

namespace Vardune::Battles::UI {

// The editor-set values of the battle scene.
struct BattleSceneValues {
  Installer::BattleInstaller _battleInstaller;
  // The card the hand's escape button plays when a battle allows escape.
  RuneCard::AssetReference _escapeCard;
  // Plays over the player's spinner while special mode lasts.
  Spinners::UI::SpinnerVisualEffect::AssetReference _specialModeEffect;
  // How a ring that stopped on each region kind is shown and heard.
  std::vector<SpinnerResultLook> _spinnerResultLooks;

  void Describe(Engine::Data::FieldVisitor& v) {
    v.Field("_battleInstaller", _battleInstaller);
    v.Field("_escapeCard", _escapeCard);
    v.Field("_specialModeEffect", _specialModeEffect);
    v.Field("_spinnerResultLooks", _spinnerResultLooks);
  }
};

// Registers the scene under sceneName; each load builds a fresh screen for the battle that the
// bound StartBattleParams describe.
void RegisterBattleScene(Engine::Runtime& runtime, const std::string& sceneName, BattleSceneValues values = {});

}  // namespace Vardune::Battles::UI
