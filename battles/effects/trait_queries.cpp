/*
 * Answers trait questions by scanning a record's natures or conditions and comparing each entry
 * with SameTrait, without changing anything.
 */
#include "battles/effects/trait_queries.h"

namespace Vardune::Traits {

bool TraitQueries::SameTrait(const Trait* a, const Trait& b) {
  if (!a) return false;
  if (a == &b) return true;
  const std::string& guid = a->SourceReference().AssetGUID();
  // Two distinct objects that both lack a GUID are different traits; without the empty test they
  // would all match.
  return !guid.empty() && guid == b.SourceReference().AssetGUID();
}

// A nature with disabledTurnsRemaining of 1 is not counted; at 0 it counts again.
bool TraitQueries::GetHasNature(const Battles::CharacterTurn& turn, const Trait& trait) {
  for (const auto& nature : turn.natures)
    if (nature && SameTrait(nature->trait, trait) && nature->disabledTurnsRemaining <= 0) return true;
  return false;
}

bool TraitQueries::GetHasCondition(const Battles::CharacterTurn& turn, const Trait& trait) {
  for (const auto& condition : turn.conditions)
    if (condition && SameTrait(condition->trait, trait)) return true;
  return false;
}

bool TraitQueries::GetPortValue(std::string_view portName, const Battles::CharacterTurn& turn, const Trait& trait) {
  if (portName == "asNature") return GetHasNature(turn, trait);
  if (portName == "asCondition") return GetHasCondition(turn, trait);
  // A disabled nature still gives true here if the same trait is also a condition.
  if (portName == "asEither") return GetHasNature(turn, trait) || GetHasCondition(turn, trait);
  return false;
}

}  // namespace Vardune::Traits
