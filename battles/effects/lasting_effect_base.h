#pragma once
// What every lasting effect shares: its count, its source, the record it changes, and the
// texts of its readout lines and tracker entries.
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "battles/effects/lasting_effect.h"
#include "battles/engine/character_turn.h"
#include "engine/data/describe.h"

namespace Vardune::RuneCards::LastingEffects {

class LastingEffectBase : public ILastingEffect {
 public:
  int32_t TurnsRemaining() const override { return _turnsRemaining; }
  void SetTurnsRemaining(int32_t turns) override { _turnsRemaining = turns; }
  const IEffectSource* Source() const override { return _source; }
  void SetSource(const IEffectSource* source) { _source = source; }
  void OnEffectCreated() override {}
  void OnEffectExpired() override {}
  bool IsElementalAttackEffect(Battles::Elements) const override { return false; }
  bool IsElementalDefenseEffect(Battles::Elements) const override { return false; }

 protected:
  // The source's name, empty without a source.
  std::string SourceName() const;
  // The name the tracker lists, none without a source.
  std::optional<std::string> TrackerSourceName() const;
  // A condition's remaining turns when a condition made the effect, else the effect's own.
  int32_t TurnsShown() const;
  // The record of the side whose list holds the effect (the battle evaluates that side).
  static Battles::CharacterTurn* SelfRecord(Battles::Battle& battle);
  static void Emit(const DebugOutputCallback& callback, const std::string& line) {
    if (callback) callback(line);
  }

 private:
  int32_t _turnsRemaining = 0;
  const IEffectSource* _source = nullptr;
};

// A 32-bit float as its shortest text ("1.5", "0.25", "2").
std::string FloatText(float value);
// At most two decimals, trailing zeros dropped ("0.##").
std::string FloatTextMax2(float value);
// One or two decimals ("0.0#").
std::string FloatText1To2(float value);

// An enumeration value as its member name, or its number when it names no member.
template <class E>
std::string EnumText(E value) {
  const int v = static_cast<int>(value);
  for (const auto& entry : Engine::Data::EnumNames<E>::values)
    if (entry.value == v) return std::string(entry.name);
  return std::to_string(v);
}

// Rounds by a three-way mode (ROUND 0 to nearest with halves to even, FLOOR 1, CEIL 2).
int32_t RoundByMode(float value, int mode);

}  // namespace Vardune::RuneCards::LastingEffects
