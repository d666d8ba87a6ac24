#pragma once
// Value types of a battle: five-element attack and defense values and the regions a spinner's
// rings stop on. Battle and Spinner expose these under their own names
// (Battle::Elements, Spinner::Ring, Spinner::Region, Spinner::Result).
#include <array>
#include <cstdint>

#include "engine/data/describe.h"

namespace Vardune::Battles {

// Member order is not the field order of BattleStat.
enum class Elements : int32_t { PHYSICAL = 0, FIRE = 1, ICE = 2, EARTH = 3, POISON = 4 };

inline constexpr std::array<Elements, 5> ALL_ELEMENTS{Elements::PHYSICAL, Elements::FIRE, Elements::ICE,
                                                      Elements::EARTH, Elements::POISON};

struct BattleStat {
  static constexpr int NUM_ELEMENTS = 5;

  int32_t physical = 0;
  int32_t fire = 0;
  int32_t ice = 0;
  int32_t poison = 0;
  int32_t earth = 0;

  // Any value outside the enumeration reads 0 and is not written.
  int32_t Item(Elements e) const;
  void SetItem(Elements e, int32_t value);

  BattleStat operator+(const BattleStat& o) const;
  BattleStat operator-(const BattleStat& o) const;
  bool operator==(const BattleStat&) const = default;

  // The clamps change this value and return a copy of the result.
  BattleStat ClampToNonNegative();
  BattleStat ClampToValidAttackValues();
  // Physical is a flat amount (at least 0); the elements are percentages in -100..100.
  BattleStat ClampToValidDefenseValues();

  void Describe(Engine::Data::FieldVisitor& v) {
    v.Field("physical", physical);
    v.Field("fire", fire);
    v.Field("ice", ice);
    v.Field("poison", poison);
    v.Field("earth", earth);
  }

 private:
  int32_t* Slot(Elements e);
};

}  // namespace Vardune::Battles

namespace Vardune::Spinners {

enum class SpinnerRing : int32_t { ATTACK = 0, DEFENSE = 1, SPECIAL = 2 };
enum class SpinnerRegion : int32_t { NORMAL = 0, CRITICAL = 1, MISS = 2 };

// The region each ring stopped on.
struct SpinnerResult {
  SpinnerRegion attackResult = SpinnerRegion::NORMAL;
  SpinnerRegion defenseResult = SpinnerRegion::NORMAL;
  SpinnerRegion specialResult = SpinnerRegion::NORMAL;

  // Any other ring reads NORMAL and is not written.
  SpinnerRegion Item(SpinnerRing ring) const;
  void SetItem(SpinnerRing ring, SpinnerRegion region);
  bool operator==(const SpinnerResult&) const = default;
};

}  // namespace Vardune::Spinners

template <>
struct Engine::Data::EnumNames<Vardune::Battles::Elements> {
  static constexpr std::array<EnumName, 5> values{
      {{0, "PHYSICAL"}, {1, "FIRE"}, {2, "ICE"}, {3, "EARTH"}, {4, "POISON"}}};
};
template <>
struct Engine::Data::EnumNames<Vardune::Spinners::SpinnerRing> {
  static constexpr std::array<EnumName, 3> values{{{0, "ATTACK"}, {1, "DEFENSE"}, {2, "SPECIAL"}}};
};
template <>
struct Engine::Data::EnumNames<Vardune::Spinners::SpinnerRegion> {
  static constexpr std::array<EnumName, 3> values{{{0, "NORMAL"}, {1, "CRITICAL"}, {2, "MISS"}}};
};
