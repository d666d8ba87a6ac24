/*
 * Defines what weapons and armor share, such as a price, a spinner layout and the attribute needed
 * to equip them, and adds to each kind its own battle stat. Describe runs in two steps, shared
 * fields first and then the derived class's own. OnEnable validates the spinner layout for both
 * kinds.
 */
#pragma once
// Weapons and armor: what the player and characters fight with.
#include <array>
#include <string>

#include "battles/engine/battle_stat.h"
#include "world/content/spinner_probability_set.h"
#include "world/content/world_object.h"

namespace Vardune {

// Abstract: a derived class supplies EquipmentType and extends Describe.
class Equipment : public WorldObject, public ReferenceableRecord, public IEnableable {
 public:
  enum class Type : int32_t { WEAPON = 0, ARMOR = 1 };
  // The first three match Character::Discipline; SKILL asks for the sum of all three.
  enum class Attribute : int32_t { MIGHT = 0, ARCANE = 1, RUSE = 2, SKILL = 3 };

  const std::string& DisplayName() const { return _displayName; }
  const std::string& Description() const { return _description; }
  // Returns an Equipment::Attribute despite its name, so it can be SKILL, which
  // Character::Discipline does not have; do not cast one to the other.
  Attribute Discipline() const { return _attribute; }
  // Inclusive: a threshold of 5 is met by a value of 5. For SKILL it is compared with the sum of
  // the three attributes.
  int32_t DisciplineThreshold() const { return _threshold; }
  const SpriteReference& IconAsset() const { return _iconAsset; }
  const Spinners::SpinnerProbabilitySet& SpinnerProbabilities() const { return _spinnerRegions; }
  virtual Type EquipmentType() const = 0;

  // A derived class that overrides this must call it, or its spinner regions go unvalidated.
  void OnEnable() override { _spinnerRegions.Validate(); }

  void Describe(Engine::Data::FieldVisitor& v) override;

  int32_t value = 0;  // price in gold

 protected:
  std::string _displayName;
  std::string _description;
  Attribute _attribute = Attribute::MIGHT;
  int32_t _threshold = 1;
  SpriteReference _iconAsset;
  Spinners::SpinnerProbabilitySet _spinnerRegions;
};

class Weapon : public Engine::DataAssetOf<Weapon, Equipment> {
 public:
  using AssetReference = TypedReference<Weapon>;
  Battles::BattleStat Attack() const { return _attack; }
  Type EquipmentType() const override { return Type::WEAPON; }
  void Describe(Engine::Data::FieldVisitor& v) override {
    // Needed because this override replaces the shared one; without the call, name, threshold,
    // price and the rest would not be visited.
    Equipment::Describe(v);
    v.Field("_attack", _attack);
  }

 private:
  Battles::BattleStat _attack;
};

class Armor : public Engine::DataAssetOf<Armor, Equipment> {
 public:
  using AssetReference = TypedReference<Armor>;
  Battles::BattleStat Defense() const { return _defense; }
  Type EquipmentType() const override { return Type::ARMOR; }
  void Describe(Engine::Data::FieldVisitor& v) override {
    // The shared fields come first here too, as for weapons.
    Equipment::Describe(v);
    v.Field("_defense", _defense);
  }

 private:
  Battles::BattleStat _defense;
};

}  // namespace Vardune

template <>
struct Engine::Data::EnumNames<Vardune::Equipment::Type> {
  static constexpr std::array<EnumName, 2> values{{{0, "WEAPON"}, {1, "ARMOR"}}};
};
// Must stand before the body of Equipment::Describe, which visits _attribute; a specialization has
// to be declared before its first use.
template <>
struct Engine::Data::EnumNames<Vardune::Equipment::Attribute> {
  static constexpr std::array<EnumName, 4> values{{{0, "MIGHT"}, {1, "ARCANE"}, {2, "RUSE"}, {3, "SKILL"}}};
};

// After the enumeration names, which the field description needs.
inline void Vardune::Equipment::Describe(Engine::Data::FieldVisitor& v) {
  v.Field("_displayName", _displayName);
  v.Field("_description", _description);
  v.Field("_attribute", _attribute);
  v.Field("_threshold", _threshold);
  v.Field("_iconAsset", _iconAsset);
  v.Field("value", value);
  v.Field("_spinnerRegions", _spinnerRegions);
}
