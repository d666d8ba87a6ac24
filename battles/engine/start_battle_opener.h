#pragma once
// Asks the navigation hub to open a battle. Kept apart from the conversation headers, which
// cannot yet be included together with the hub's.
#include "world/content/audio_clip_reference.h"
#include "world/content/character.h"

namespace Vardune { class WorldController; }

namespace Vardune::Battles::Nodes {

struct BattleOpening {
  Character::AssetReference opponent;
  ConversationReference postBattleConversation;
  Character::AssetReference postBattleConversant;
  Audio::AudioClipReference musicOverride;
  bool reloadGameOnDefeat = true;
  bool allowEscape = false;
  bool infiniteSpecialMode = false;
  int32_t startingSpecialPoints = 0;
};

void OpenBattleThroughHub(WorldController& worldController, const BattleOpening& opening);

}  // namespace Vardune::Battles::Nodes
