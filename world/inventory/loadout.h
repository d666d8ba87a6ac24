#pragma once
// One party set-up. The public field names are also the keys of its save section.
#include <vector>

#include "world/content/character.h"

namespace Vardune::Inventory {

class Loadout {
 public:
  Weapon::AssetReference weapon;
  Armor::AssetReference armor;
  Character::AssetReference ally;  // empty: no ally
  RuneCard::AssetReference specialCard;
  std::vector<RuneCard::AssetReference> runeCardDeck;
  std::vector<Consumables::Consumable::AssetReference> consumableCardDeck;
  int32_t index = 0;
  bool isActive = false;

  Loadout() = default;
  explicit Loadout(int32_t index_) : index(index_) {}
  // A copy of the player template's defaults, without an ally.
  Loadout(int32_t index_, const PlayerCharacter& defaultPlayer)
      : weapon(defaultPlayer.DefaultWeapon()),
        armor(defaultPlayer.DefaultArmor()),
        specialCard(defaultPlayer.DefaultSpecialCard()),
        runeCardDeck(defaultPlayer.DefaultRuneCards()),
        consumableCardDeck(defaultPlayer.DefaultConsumables()),
        index(index_) {}

  void Describe(Engine::Data::FieldVisitor& v) {
    v.Field("weapon", weapon);
    v.Field("armor", armor);
    v.Field("ally", ally);
    v.Field("specialCard", specialCard);
    v.Field("runeCardDeck", runeCardDeck);
    v.Field("consumableCardDeck", consumableCardDeck);
    v.Field("index", index);
    v.Field("isActive", isActive);
  }
};

}  // namespace Vardune::Inventory
