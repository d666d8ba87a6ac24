#pragma once
// The records the navigation hub rebinds in the game-root context just before it loads a
// screen's scene; the screen learns from them what to show.
#include <cstdint>
#include <functional>

#include "world/content/audio_clip_reference.h"
#include "world/content/character.h"
#include "world/content/map_objects.h"

namespace Vardune::Battles {
class Battle;
// Battle.Result values the hub routes on.
constexpr int32_t PLAYER_DEFEAT_RESULT = 2;
}  // namespace Vardune::Battles

namespace Vardune::Conversations {
struct ConversationStartParams {
  ConversationReference conversation;
  Character::AssetReference conversant;
  bool delayBeforeStarting = false;
};
}  // namespace Vardune::Conversations

namespace Vardune::Battles {
struct StartBattleParams {
  Character::AssetReference opponentCharacter;
  Audio::AudioClipReference music;
  bool allowEscape = false;
  bool infiniteSpecialMode = false;
  int32_t startingSpecialPoints = 0;
  std::function<void(Battle&)> battleStarted;
  // Called with the battle and its current result (a Battle.Result value) when it ends.
  std::function<void(Battle&, int32_t result)> battleCompleted;
};
}  // namespace Vardune::Battles

namespace Vardune::Locations {
// Where the player stands: bound while inside a location.
struct LocationDisplayArgs {
  Location* location = nullptr;
  Location* parentLocation = nullptr;
};
// Bound while on a road node.
struct ExploreDisplayArgs {
  World::Overland::Road* road = nullptr;
  World::Overland::RoadNode* roadNode = nullptr;
};
}  // namespace Vardune::Locations

namespace Vardune::World::Overland {
struct OverlandViewArgs {
  MapObject::AssetReference location;
};
}  // namespace Vardune::World::Overland

namespace Vardune::Inventory::UI {
struct PartiesPanelArgs {
  int32_t selectedParty = -1;
  float cachedScrollPosition = 0;
};
struct PickerListArgs {
  Engine::AssetReference itemToReplace;
  int32_t loadoutIndex = 0;
  float scrollPositionCache = 0;
  bool allyIsOwner = false;
};
}  // namespace Vardune::Inventory::UI
