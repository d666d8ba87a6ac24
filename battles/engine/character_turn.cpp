/*
 * Works out one side's numbers for a battle turn. PrepareForNextTurn has RecalcBuffableStats
 * gather health, levels, equipment and spinner rings from the character, its ally and its gear,
 * then resets what the last turn left. Once spinnerResult holds the regions the rings stopped on,
 * EvaluateRuneOutput scales buffedEquipment by their multipliers and leaves the outcome in
 * runeOutput. The effect lists and damage history are cleared by Init alone and so last across
 * turns.
 */
#include "battles/engine/character_turn.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/math.h"
#include "world/content/character.h"
#include "world/content/equipment.h"

namespace Vardune::Battles {

using Spinners::SpinnerProbabilitySet;
using Spinners::SpinnerRegion;
using Spinners::SpinnerRing;

SpinnerProbabilitySet CharacterTurn::SpinnerRingSet::Item(SpinnerRing ring) const {
  switch (ring) {
    case SpinnerRing::ATTACK: return attack;
    case SpinnerRing::DEFENSE: return defense;
    case SpinnerRing::SPECIAL: return special;
  }
  return {};
}

void CharacterTurn::SpinnerRingSet::SetItem(SpinnerRing ring, const SpinnerProbabilitySet& set) {
  switch (ring) {
    case SpinnerRing::ATTACK: attack = set; break;
    case SpinnerRing::DEFENSE: defense = set; break;
    case SpinnerRing::SPECIAL: special = set; break;
  }
}

float CharacterTurn::SpinnerMultiplierSet::Item(SpinnerRegion region) const {
  switch (region) {
    case SpinnerRegion::NORMAL: return normal;
    case SpinnerRegion::CRITICAL: return critical;
    case SpinnerRegion::MISS: return miss;
  }
  // A region outside the enumeration counts as a miss.
  return miss;
}

void CharacterTurn::SpinnerMultiplierSet::SetItem(SpinnerRegion region, float value) {
  switch (region) {
    case SpinnerRegion::NORMAL: normal = value; break;
    case SpinnerRegion::CRITICAL: critical = value; break;
    case SpinnerRegion::MISS: miss = value; break;
  }
}

// Five 32-bit values cannot overflow the 64-bit sum; the final cast keeps the low 32 bits, so an
// oversized total wraps.
int32_t CharacterTurn::DamageReport::Total() const {
  int64_t sum = 0;
  for (Elements e : ALL_ELEMENTS) sum += elemental.Item(e);
  return static_cast<int32_t>(static_cast<uint32_t>(sum));
}

void CharacterTurn::Init() {
  lastingEffects.clear();
  allyEffects.clear();
  traitEffects.clear();
  natures.clear();
  conditions.clear();
  damageTakenHistory.clear();
}

// Called by itself, this leaves the spinner result, multipliers, rune output and damage taken as
// they are, but it does set startHealth and currentHealth again from the sources.
void CharacterTurn::RecalcBuffableStats(const ICharacter& characterSource, const ICharacter* allySource,
                                        const EquipmentSet& equipmentSource,
                                        const SpinnerProbabilitySet& specialRingProbabilities, float spinnerSpeed,
                                        bool hasSpecialAbility) {
  startHealth = currentHealth = characterSource.CurrentHealth();
  maxHealth = characterSource.MaxHealth();

  mightLevel = characterSource.MightLevel().buffedValue;
  ruseLevel = characterSource.RuseLevel().buffedValue;
  arcaneLevel = characterSource.ArcaneLevel().buffedValue;

  // Missing equipment contributes nothing rather than failing the turn.
  unbuffedEquipment.attack = equipmentSource.weapon ? equipmentSource.weapon->Attack() : BattleStat{};
  unbuffedEquipment.defense = equipmentSource.armor ? equipmentSource.armor->Defense() : BattleStat{};

  // Health is pooled, while levels take the better of the two. A character at 40 of 50 with might
  // 3 and an ally at 20 of 30 with might 5 fight as 60 of 80 with might 5. A disabled ally adds
  // nothing.
  if (allySource && !allyDisabled) {
    startHealth += allySource->CurrentHealth();
    currentHealth += allySource->CurrentHealth();
    maxHealth += allySource->MaxHealth();
    mightLevel = std::max(mightLevel, allySource->MightLevel().buffedValue);
    ruseLevel = std::max(ruseLevel, allySource->RuseLevel().buffedValue);
    arcaneLevel = std::max(arcaneLevel, allySource->ArcaneLevel().buffedValue);
  }

  // Only the character's own buffs count, never the ally's.
  buffedEquipment.attack = unbuffedEquipment.attack + characterSource.AttackBuffs();
  // Clamped after the buffs are added: a fire attack of 3 with a buff of -5 ends at 0, not -2.
  // Defense below may keep negative elements, which are vulnerabilities.
  buffedEquipment.attack.ClampToNonNegative();
  buffedEquipment.defense = unbuffedEquipment.defense + characterSource.DefenseBuffs();
  buffedEquipment.defense.ClampToValidDefenseValues();

  spinnerRingSet.attack = equipmentSource.weapon ? equipmentSource.weapon->SpinnerProbabilities() : SpinnerProbabilitySet{};
  spinnerRingSet.defense = equipmentSource.armor ? equipmentSource.armor->SpinnerProbabilities() : SpinnerProbabilitySet{};
  spinnerRingSet.special = specialRingProbabilities;
  spinnerRingSet.attack.Validate();
  spinnerRingSet.defense.Validate();
  spinnerRingSet.special.Validate();
  // Comes after Validate so that these fixed values replace whatever was passed in for the special
  // ring.
  if (!hasSpecialAbility) spinnerRingSet.special = SpinnerProbabilitySet{0, 0, 1};

  spinnerRotationSpeed = spinnerSpeed;
}

void CharacterTurn::PrepareForNextTurn(const ICharacter& characterSource, const ICharacter* allySource,
                                       const EquipmentSet& equipmentSource,
                                       const SpinnerProbabilitySet& specialRingProbabilities, float spinnerSpeed,
                                       const SpinnerMultiplierSet& defaultSpinnerMultipliers, bool hasSpecialAbility) {
  RecalcBuffableStats(characterSource, allySource, equipmentSource, specialRingProbabilities, spinnerSpeed,
                      hasSpecialAbility);
  // Starts from the defaults again, so multipliers changed during the last turn do not carry over.
  spinnerMultiplierSet = defaultSpinnerMultipliers;
  spinnerResult = {};
  runeOutput = {};
  damageTaken = {};
}

namespace {
float RegionMultiplier(const CharacterTurn::SpinnerMultiplierSet& set, SpinnerRegion result) {
  if (result == SpinnerRegion::NORMAL) return set.normal;
  if (result == SpinnerRegion::CRITICAL) return set.critical;
  return set.miss;
}

// The threshold is a few of the smallest floats, so in effect only zero passes. It guards the
// division in EvaluateRuneOutput.
bool ApproximatelyZero(float v) { return std::fabs(v) < 8.0f * std::numeric_limits<float>::denorm_min(); }
}  // namespace

// Reads buffedEquipment, the multipliers and the spinner result, so all three must be current. The
// special ring plays no part here.
void CharacterTurn::EvaluateRuneOutput() {
  const float mA = RegionMultiplier(spinnerMultiplierSet, spinnerResult.attackResult);
  const float mD = RegionMultiplier(spinnerMultiplierSet, spinnerResult.defenseResult);
  runeOutput = {};
  for (Elements e : ALL_ELEMENTS) {
    const int32_t a = buffedEquipment.attack.Item(e);
    const int32_t d = buffedEquipment.defense.Item(e);
    runeOutput.attack.SetItem(e, Engine::Mathf::RoundToInt(mA * static_cast<float>(a)));
    int32_t defense;
    // Resistances are multiplied and vulnerabilities divided, so a good roll helps in both cases.
    // At 1.5, a defense of 10 becomes 15 and -30 becomes -20; at 0.5, -30 becomes -60. At 0 a
    // vulnerability stays as it is, since it cannot be divided.
    if (d >= 0) defense = Engine::Mathf::RoundToInt(mD * static_cast<float>(d));
    // A strong defense roll shrinks a vulnerability, a weak one widens it.
    else if (!ApproximatelyZero(mD)) defense = Engine::Mathf::RoundToInt(static_cast<float>(d) / mD);
    else defense = d;
    runeOutput.defense.SetItem(e, defense);
  }
  runeOutput.attack.ClampToValidAttackValues();
  // Scaling can leave the valid range again: -60 at a multiplier of 0.5 gives -120, which is
  // brought back to -100.
  runeOutput.defense.ClampToValidDefenseValues();
}

}  // namespace Vardune::Battles
