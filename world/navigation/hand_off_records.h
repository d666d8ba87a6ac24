#pragma once
// The records the navigation hub rebinds in the game-root context just before it loads a
// screen's scene; the screen learns from them what to show.
#include <cstdint>
#include <functional>

// ConversationStartParams is the conversation engine's own; StartBattleParams the battle code's.
#include "battles/engine/battle_report.h"
#include "narrative/conversations/conversation.h"
#include "world/content/map_objects.h"
#include "world/save/saved_objects.h"

namespace Vardune::Locations {
// Where the player stands: bound while inside a location.
struct LocationDisplayArgs final : SaveLoad::ISavedLocationDisplay {
  LocationDisplayArgs(Location* location_, Location* parentLocation_) : location(location_), parentLocation(parentLocation_) {}
  Location* location = nullptr;
  Location* parentLocation = nullptr;
  Location* DisplayedLocation() const override { return location; }
  Location* DisplayedParentLocation() const override { return parentLocation; }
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
