#pragma once
// A character's attribute with its ally counted: the ally's value wins only when strictly higher.
#include <array>
#include <utility>

#include "engine/di/deps.h"
#include "world/content/character.h"
#include "world/content/i_world.h"

namespace Vardune {

class CharacterAttributeInterpreter {
 public:
  enum class Source : int32_t { CHARACTER = 0, ALLY = 1 };
  using Result = std::pair<int32_t, Source>;

  using Dependencies = Engine::Deps<IWorld&>;
  explicit CharacterAttributeInterpreter(IWorld& world) : _world(&world) {}

  Result GetAttribute(const ICharacter& character, Character::Discipline discipline) const;
  // Previews a character with another ally (the party screen and pickers).
  Result GetAttributeWithAllyOveride(const ICharacter& character, const Character::AssetReference& ally,
                                     Character::Discipline discipline) const;
  // The buffed value of the matching attribute; 0 for any other discipline value.
  static int32_t ResolveAttributeForIndividual(const ICharacter& character, Character::Discipline discipline);

  // Whether the wearer (with the given ally's override) may equip the item: its attribute at
  // least the threshold, or for SKILL the sum of all three.
  bool MeetsEquipRequirement(const Equipment& item, const ICharacter& wearer,
                             const Character::AssetReference& ally) const;

 private:
  IWorld* _world;
};

}  // namespace Vardune

template <>
struct Engine::Data::EnumNames<Vardune::CharacterAttributeInterpreter::Source> {
  static constexpr std::array<EnumName, 2> values{{{0, "CHARACTER"}, {1, "ALLY"}}};
};
