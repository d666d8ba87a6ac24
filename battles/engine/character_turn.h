#pragma once
// The per-side working record of one battle turn (Battle::CharacterTurn): rebuilt before every
// turn and preview, changed phase by phase, and the source of the damage worked out.
#include <memory>
#include <vector>

#include "battles/engine/battle_stat.h"
#include "world/content/spinner_probability_set.h"
#include "world/content/trait.h"

namespace Vardune {
class ICharacter;
class Weapon;
class Armor;
}  // namespace Vardune
namespace Vardune::RuneCards::LastingEffects { class ILastingEffect; }

namespace Vardune::Battles {

// The equipment objects resolved for one character when the battle is set up; the world
// registry owns them.
class EquipmentSet {
 public:
  const Weapon* weapon = nullptr;
  const Armor* armor = nullptr;
};

class CharacterTurn {
 public:
  struct SpinnerRingSet {
    Spinners::SpinnerProbabilitySet attack;
    Spinners::SpinnerProbabilitySet defense;
    Spinners::SpinnerProbabilitySet special;
    // Any other ring reads three zeros and is not written.
    Spinners::SpinnerProbabilitySet Item(Spinners::SpinnerRing ring) const;
    void SetItem(Spinners::SpinnerRing ring, const Spinners::SpinnerProbabilitySet& set);
  };

  struct SpinnerMultiplierSet {
    float miss = 0;
    float normal = 0;
    float critical = 0;
    // Any other region reads the miss multiplier and is not written.
    float Item(Spinners::SpinnerRegion region) const;
    void SetItem(Spinners::SpinnerRegion region, float value);
    void Describe(Engine::Data::FieldVisitor& v) {
      v.Field("miss", miss);
      v.Field("normal", normal);
      v.Field("critical", critical);
    }
  };

  struct EquipmentStatSet {
    BattleStat attack;
    BattleStat defense;
  };

  struct RuneOutput {
    BattleStat attack;
    BattleStat defense;
  };

  struct DamageReport {
    BattleStat elemental;
    // The sum of the five values, unclamped.
    int32_t Total() const;
  };

  using LastingEffectList = std::vector<std::shared_ptr<RuneCards::LastingEffects::ILastingEffect>>;

  int32_t startHealth = 0;
  int32_t currentHealth = 0;
  int32_t maxHealth = 0;
  bool cardFailed = false;
  bool allyDisabled = false;
  bool didEscape = false;
  int32_t runeSpeed = 0;
  int32_t mightLevel = 0;
  int32_t ruseLevel = 0;
  int32_t arcaneLevel = 0;
  EquipmentStatSet unbuffedEquipment;
  EquipmentStatSet buffedEquipment;
  SpinnerRingSet spinnerRingSet;
  SpinnerMultiplierSet spinnerMultiplierSet;
  Spinners::SpinnerResult spinnerResult;
  float spinnerRotationSpeed = 0;
  RuneOutput runeOutput;
  DamageReport damageTaken;
  LastingEffectList lastingEffects;
  LastingEffectList allyEffects;
  LastingEffectList traitEffects;
  std::vector<std::unique_ptr<TraitNature>> natures;
  std::vector<std::unique_ptr<TraitCondition>> conditions;
  std::vector<DamageReport> damageTakenHistory;

  CharacterTurn() = default;
  CharacterTurn(const CharacterTurn&) = delete;
  CharacterTurn& operator=(const CharacterTurn&) = delete;

  // Starts the six lists empty; once per record when the battle is set up.
  void Init();
  void RecalcBuffableStats(const ICharacter& characterSource, const ICharacter* allySource,
                           const EquipmentSet& equipmentSource,
                           const Spinners::SpinnerProbabilitySet& specialRingProbabilities, float spinnerSpeed,
                           bool hasSpecialAbility);
  // Leaves the flags, the rune speed and the lists alone.
  void PrepareForNextTurn(const ICharacter& characterSource, const ICharacter* allySource,
                          const EquipmentSet& equipmentSource,
                          const Spinners::SpinnerProbabilitySet& specialRingProbabilities, float spinnerSpeed,
                          const SpinnerMultiplierSet& defaultSpinnerMultipliers, bool hasSpecialAbility);
  void EvaluateRuneOutput();
  void RecordDamageReport() { damageTakenHistory.push_back(damageTaken); }
};

}  // namespace Vardune::Battles
