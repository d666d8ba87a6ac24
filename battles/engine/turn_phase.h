#pragma once
// The sides of a battle as effects name them, beside the turn phases (Battle::TurnPhase) the
// node graphs share; small so that nodes and lasting effects need not include the battle.
#include <array>
#include <cstdint>

#include "engine/data/describe.h"
#include "narrative/nodes/turn_phase.h"

namespace Vardune::Battles {

// The side being evaluated (Battle::CurrentEvaluationTarget).
enum class CurrentEvaluationTarget : int32_t { USER = 0, AI = 1 };

// A side named relative to the side being evaluated.
enum class CharacterDesignation : int32_t { SELF = 0, OPPONENT = 1 };

}  // namespace Vardune::Battles

template <>
struct Engine::Data::EnumNames<Vardune::Battles::CharacterDesignation> {
  static constexpr std::array<EnumName, 2> values{{{0, "SELF"}, {1, "OPPONENT"}}};
};
