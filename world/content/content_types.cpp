#include "world/content/content_types.h"

namespace Vardune {

// The records to register, each by its class name: Episode, Map, Location, Road, Portal,
// RuneCard, Weapon, Armor, KeyItem, Shop, Trait, JournalCategory, JournalEntry, Character,
// PlayerCharacter, Consumable, Quest. Loaded and copied records need OnEnable (IEnableable).
void RegisterContentTypes(Engine::Data::TypeRegistry& registry) { (void)registry; }

}  // namespace Vardune
