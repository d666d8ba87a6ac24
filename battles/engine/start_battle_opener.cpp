/*
 * Unpacks a BattleOpening into the hub's OpenBattle arguments; the three flags sit side by side,
 * so swapping two would still compile.
 */
#include "battles/engine/start_battle_opener.h"

#include "world/navigation/world_controller.h"

namespace Vardune::Battles::Nodes {

void OpenBattleThroughHub(WorldController& worldController, const BattleOpening& o) {
  worldController.OpenBattle(o.opponent, o.postBattleConversation, o.postBattleConversant, o.musicOverride,
                             o.reloadGameOnDefeat, o.allowEscape, o.infiniteSpecialMode, o.startingSpecialPoints);
}

}  // namespace Vardune::Battles::Nodes
