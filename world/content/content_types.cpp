/*
 * Ties the type names used in content files to the C++ classes, in one pass over the given
 * registry. Concrete records and the base classes that references may point at are registered by
 * separate calls.
 */
#include "world/content/content_types.h"

#include "engine/data/type_registry.h"
#include "world/content/episode.h"

namespace Vardune {

void RegisterContentTypes(Engine::Data::TypeRegistry& registry) {
  using namespace World::Overland;
  // The string is what content files contain, so changing it breaks files that use the old name,
  // while the class itself can be renamed freely.
  registry.Register<Episode>("Episode");
  registry.Register<Map>("Map");
  registry.Register<Location>("Location");
  registry.Register<Road>("Road");
  registry.Register<Portal>("Portal");
  registry.Register<RuneCard>("RuneCard");
  registry.Register<Weapon>("Weapon");
  registry.Register<Armor>("Armor");
  registry.Register<Inventory::KeyItem>("KeyItem");
  registry.Register<Shops::Shop>("Shop");
  registry.Register<Trait>("Trait");
  registry.Register<Journal::JournalCategory>("JournalCategory");
  registry.Register<Journal::JournalEntry>("JournalEntry");
  registry.Register<Character>("Character");
  registry.Register<PlayerCharacter>("PlayerCharacter");
  registry.Register<Consumables::Consumable>("Consumable");
  registry.Register<Quests::Quest>("Quest");
  // Bases that references may target.
  registry.RegisterKind<MapObject>("MapObject");
  registry.RegisterKind<RoadNode>("RoadNode");
  // Equipment is abstract, since EquipmentType is pure virtual: no record can be created as one,
  // but a reference may accept a weapon or an armor through it.
  registry.RegisterKind<Equipment>("Equipment");
  registry.RegisterKind<WorldObject>("WorldObject");
}

}  // namespace Vardune
