/*
 * Searches the registered maps one by one for a reference with the place's GUID.
 */
#include "world/content/map_lookup.h"

namespace Vardune::World::Overland {

Map* MapContaining(IWorld& world, const MapObject::AssetReference& place) {
  // Without this, a blank place would match the first map that holds a blank reference.
  if (place.AssetGUID().empty()) return nullptr;
  const auto* maps = world.GetAllReferencesOfType<Map::AssetReference>();
  if (!maps) return nullptr;
  const std::string& guid = place.AssetGUID();
  // Generic because the three lists hold different reference types. Only GUIDs are compared, so a
  // sub-object name plays no part.
  auto holds = [&guid](const auto& references) {
    for (const auto& r : references)
      if (r.AssetGUID() == guid) return true;
    return false;
  };
  for (const auto& reference : *maps) {
    // A map that cannot be found is skipped without an error, and the search goes on.
    Map* map = world.GetWorldObject<Map>(reference, false);
    if (map && (holds(map->locations) || holds(map->roads) || holds(map->portals))) return map;
  }
  return nullptr;
}

}  // namespace Vardune::World::Overland
