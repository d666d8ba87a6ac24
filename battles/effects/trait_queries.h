#pragma once
// Whether a side has a trait as a nature (an active one) or as a condition. The trait nodes of
// effect and consumable graphs and the opponent's behaviour graph ask these.
#include <string_view>

#include "battles/engine/character_turn.h"

namespace Vardune::Traits {

struct TraitQueries {
  // Some nature holds the trait and is not disabled.
  static bool GetHasNature(const Battles::CharacterTurn& turn, const Trait& trait);
  static bool GetHasCondition(const Battles::CharacterTurn& turn, const Trait& trait);
  // "asNature", "asCondition" or "asEither"; any other name is false.
  static bool GetPortValue(std::string_view portName, const Battles::CharacterTurn& turn, const Trait& trait);
  // Traits are the same when their asset GUIDs are.
  static bool SameTrait(const Trait* a, const Trait& b);
};

}  // namespace Vardune::Traits
