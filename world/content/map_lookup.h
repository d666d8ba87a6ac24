#pragma once
// Which registered map shows a place: the map whose locations, roads or portals name it.
#include "world/content/i_world.h"
#include "world/content/map_objects.h"

namespace Vardune::World::Overland {

// The first such map in the registry's map order, or none.
Map* MapContaining(IWorld& world, const MapObject::AssetReference& place);

}  // namespace Vardune::World::Overland
