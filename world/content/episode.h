/*
 * Lists what belongs to one episode as typed references, one list per kind of content. Describe
 * exposes each list under its member name, which is how the contents get in from a content file.
 */
#pragma once
// The manifest of one episode's content.
#include <vector>

#include "world/content/character.h"
#include "world/content/consumable.h"
#include "world/content/equipment.h"
#include "world/content/journal.h"
#include "world/content/key_item.h"
#include "world/content/map_objects.h"
#include "world/content/quest.h"
#include "world/content/rune_card.h"
#include "world/content/shop.h"
#include "world/content/trait.h"

namespace Vardune {

// Holds references and not the records, so an episode does not itself contain the content it
// names, and a record can be listed by more than one episode.
class Episode : public Engine::DataAssetOf<Episode> {
 public:
  using AssetReference = TypedReference<Episode>;

  // An empty list is valid and means the episode names nothing of that kind.
  std::vector<World::Overland::Map::AssetReference> maps;
  std::vector<Location::AssetReference> locations;
  std::vector<World::Overland::Road::AssetReference> roads;
  std::vector<World::Overland::Portal::AssetReference> portals;
  std::vector<Character::AssetReference> characters;
  std::vector<Quests::Quest::AssetReference> quests;
  std::vector<Weapon::AssetReference> weapons;
  std::vector<Armor::AssetReference> armor;
  std::vector<RuneCard::AssetReference> runeCards;
  std::vector<Consumables::Consumable::AssetReference> consumables;
  std::vector<Trait::AssetReference> traits;
  std::vector<ConversationReference> conversations;
  std::vector<Shops::Shop::AssetReference> shops;
  std::vector<Journal::JournalEntry::AssetReference> journalEntries;
  std::vector<Inventory::KeyItem::AssetReference> keyItems;
  std::vector<TutorialReference> tutorials;

  // A new list needs a member above and a line here; without the line the visitor does not see it
  // and it stays empty. The strings are field names in content files, so renaming one cuts off
  // existing data.
  void Describe(Engine::Data::FieldVisitor& v) override {
    v.Field("maps", maps);
    v.Field("locations", locations);
    v.Field("roads", roads);
    v.Field("portals", portals);
    v.Field("characters", characters);
    v.Field("quests", quests);
    v.Field("weapons", weapons);
    v.Field("armor", armor);
    v.Field("runeCards", runeCards);
    v.Field("consumables", consumables);
    v.Field("traits", traits);
    v.Field("conversations", conversations);
    v.Field("shops", shops);
    v.Field("journalEntries", journalEntries);
    v.Field("keyItems", keyItems);
    v.Field("tutorials", tutorials);
  }
};

}  // namespace Vardune
