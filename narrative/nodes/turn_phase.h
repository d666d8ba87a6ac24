#pragma once
// The phases of a battle turn. Executable nodes name the phase they run in when they start a
// rune-card effect graph; the battle engine steps through them in this order.
#include <array>

#include "engine/data/describe.h"

namespace Vardune::Battles {

enum class TurnPhase : int {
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
