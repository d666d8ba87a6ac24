/*
 * Holds the shared helpers of lasting effects: names and turn counts drawn from the source, the
 * evaluated side's record, and number texts that do not depend on the effect.
 */
#include "battles/effects/lasting_effect_base.h"

#include <cmath>
#include <cstdio>

#include "battles/engine/battle.h"
#include "engine/core/math.h"

namespace Vardune::RuneCards::LastingEffects {

std::string LastingEffectBase::SourceName() const { return _source ? _source->EffectSourceName() : std::string(); }

std::optional<std::string> LastingEffectBase::TrackerSourceName() const {
  if (!_source) return std::nullopt;
  return _source->EffectSourceName();
}

int32_t LastingEffectBase::TurnsShown() const {
  // The cast of a null source gives null, so an effect without a source shows its own count.
  if (const auto* condition = dynamic_cast<const TraitCondition*>(_source)) return condition->activeTurnsRemaining;
  return _turnsRemaining;
}

Battles::CharacterTurn* LastingEffectBase::SelfRecord(Battles::Battle& battle) {
  return battle.GetDesignatedCharacterTurnData(Battles::CharacterDesignation::SELF);
}

std::string FloatText(float value) {
  char buffer[64];
  // to_chars writes no terminating zero, hence the string is built from the end pointer.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

namespace {
std::string Fixed(float value, int minDecimals) {
  // Infinity and not-a-number print without a point, which the trimming below relies on.
  if (!std::isfinite(value)) return FloatText(value);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
  std::string text = buffer;
  const size_t dot = text.find('.');
  // 1.50 keeps "1.5" either way; 2.00 becomes "2" with no minimum and "2.0" with a minimum of one.
  size_t keep = text.size();
  while (keep > dot + 1 + static_cast<size_t>(minDecimals) && text[keep - 1] == '0') --keep;
  if (keep == dot + 1) --keep;  // no decimals left: drop the point too
  text.resize(keep);
  // -0.001 prints as "-0.00" and is trimmed to "-0".
  if (text == "-0") text = "0";
  return text;
}
}  // namespace

std::string FloatTextMax2(float value) { return Fixed(value, 0); }
std::string FloatText1To2(float value) { return Fixed(value, 1); }

int32_t RoundByMode(float value, int mode) {
  switch (mode) {
    case 1: return Engine::Mathf::FloorToInt(value);
    case 2: return Engine::Mathf::CeilToInt(value);
    default: return Engine::Mathf::RoundToInt(value);
  }
}

}  // namespace Vardune::RuneCards::LastingEffects
