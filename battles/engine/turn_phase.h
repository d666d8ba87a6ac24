#pragma once
// The points of a battle turn at which effects act (Battle::TurnPhase). A header of its own so
// that graph nodes and lasting effects can name a phase without the whole battle.
#include <array>
#include <cstdint>

#include "engine/data/describe.h"

namespace Vardune::Battles {

enum class TurnPhase : int32_t {
  PRE_INIT = 0,
  INIT_BASE = 1,
  INIT_SPINNERS = 2,
  POST_SPIN = 3,
  STAT_CALC = 4,
  POST_STAT_CALC = 5,
  PRE_DAMAGEE_CALC = 6,
  POST_DAMAGE_CALC = 7,
  POST_TURN = 8,
};

// The side being evaluated (Battle::CurrentEvaluationTarget).
enum class CurrentEvaluationTarget : int32_t { USER = 0, AI = 1 };

// A side named relative to the side being evaluated.
enum class CharacterDesignation : int32_t { SELF = 0, OPPONENT = 1 };

}  // namespace Vardune::Battles

template <>
struct Engine::Data::EnumNames<Vardune::Battles::TurnPhase> {
  static constexpr std::array<EnumName, 9> values{{{0, "PRE_INIT"},
                                                   {1, "INIT_BASE"},
                                                   {2, "INIT_SPINNERS"},
                                                   {3, "POST_SPIN"},
                                                   {4, "STAT_CALC"},
                                                   {5, "POST_STAT_CALC"},
                                                   {6, "PRE_DAMAGEE_CALC"},
                                                   {7, "POST_DAMAGE_CALC"},
                                                   {8, "POST_TURN"}}};
};
template <>
struct Engine::Data::EnumNames<Vardune::Battles::CharacterDesignation> {
  static constexpr std::array<EnumName, 2> values{{{0, "SELF"}, {1, "OPPONENT"}}};
};
