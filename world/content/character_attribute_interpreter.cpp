/*
 * Answers how strong a character is in a discipline once an ally may stand in, and whether that is
 * enough to equip an item. Buffed values are compared, so active buffs on either side can change
 * the answer. The equip check asks for one attribute at a time through the same ally comparison,
 * which keeps both answers consistent.
 */
#include "world/content/character_attribute_interpreter.h"

#include <cstdint>

namespace Vardune {

CharacterAttributeInterpreter::Result CharacterAttributeInterpreter::GetAttribute(
    const ICharacter& character, Character::Discipline discipline) const {
  return GetAttributeWithAllyOveride(character, character.EquippedAlly(), discipline);
}

CharacterAttributeInterpreter::Result CharacterAttributeInterpreter::GetAttributeWithAllyOveride(
    const ICharacter& character, const Character::AssetReference& ally, Character::Discipline discipline) const {
  const int32_t own = ResolveAttributeForIndividual(character, discipline);
  Result result{own, Source::CHARACTER};
  // An empty or invalid reference means no ally, so the world is not asked to look it up.
  if (ally.AssetGUID().empty() || !ally.RuntimeKeyIsValid()) return result;
  const Character* allyCharacter = _world->GetWorldObject<Character>(ally, true);
  // An ally that cannot be found counts as none; the character's own value stands.
  if (!allyCharacter) return result;
  // Reads the ally alone: an ally of the ally adds nothing, so the lookup cannot chain.
  const int32_t allyValue = ResolveAttributeForIndividual(*allyCharacter, discipline);
  // Own 4 against 6 gives {6, ALLY}; own 4 against 4 stays {4, CHARACTER}.
  if (allyValue > own) result = {allyValue, Source::ALLY};
  return result;
}

int32_t CharacterAttributeInterpreter::ResolveAttributeForIndividual(const ICharacter& character,
                                                                     Character::Discipline discipline) {
  switch (discipline) {
    case Character::Discipline::MIGHT: return character.MightLevel().buffedValue;
    case Character::Discipline::ARCANE: return character.ArcaneLevel().buffedValue;
    case Character::Discipline::RUSE: return character.RuseLevel().buffedValue;
  }
  // Reached only by a number outside the enumeration, such as 3 cast to Discipline.
  return 0;
}

bool CharacterAttributeInterpreter::MeetsEquipRequirement(const Equipment& item, const ICharacter& wearer,
                                                          const Character::AssetReference& ally) const {
  // Widened to 64 bits so that the SKILL sum of three int32_t values cannot overflow.
  auto level = [&](Character::Discipline d) {
    return static_cast<int64_t>(GetAttributeWithAllyOveride(wearer, ally, d).first);
  };
  switch (item.Discipline()) {
    case Equipment::Attribute::MIGHT: return level(Character::Discipline::MIGHT) >= item.DisciplineThreshold();
    case Equipment::Attribute::ARCANE: return level(Character::Discipline::ARCANE) >= item.DisciplineThreshold();
    case Equipment::Attribute::RUSE: return level(Character::Discipline::RUSE) >= item.DisciplineThreshold();
    // The higher value is chosen per attribute before adding. A wearer with 3, 2, 4 and an ally
    // with 1, 5, 4 reach 3 + 5 + 4 = 12, though alone they have 9 and 10.
    case Equipment::Attribute::SKILL:
      return level(Character::Discipline::MIGHT) + level(Character::Discipline::ARCANE) +
                 level(Character::Discipline::RUSE) >=
             item.DisciplineThreshold();
  }
  return true;  // an attribute the game does not know asks for nothing
}

}  // namespace Vardune
