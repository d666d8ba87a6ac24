#include "world/content/rune_card.h"

#include "battles/engine/character_turn.h"
#include <cstdint>

#include "engine/core/random.h"

namespace Vardune {

bool RuneCard::GetIsUsable(const RuneCard& card, const Battles::CharacterTurn& turn) {
  return turn.mightLevel >= card.MinimumMightLevel() && turn.ruseLevel >= card.MinimumRuseLevel() &&
         turn.arcaneLevel >= card.MinimumArcaneLevel();
}

bool RuneCard::DoUsableTest(const RuneCard& card, const Battles::CharacterTurn& turn, Engine::Random& random) {
  const int m = card.MinimumMightLevel(), r = card.MinimumRuseLevel(), a = card.MinimumArcaneLevel();
  // Draws from 1 to bound inclusive; a bound below 1 always draws 1.
  auto draw = [&random](int bound) { return bound < 1 ? 1 : random.Range(1, bound == INT32_MAX ? bound : bound + 1); };
  if (m > r && m > a) return turn.mightLevel >= draw(m);
  if (a > m && a > r) return turn.arcaneLevel >= draw(a);
  if (r > m && r > a) return turn.ruseLevel >= draw(r);
  // No single highest minimum: the player's own might sets the range of the draw.
  const int64_t total = static_cast<int64_t>(turn.mightLevel) + turn.ruseLevel + turn.arcaneLevel;
  return total >= draw(turn.mightLevel);
}

}  // namespace Vardune
