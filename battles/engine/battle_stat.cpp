/*
 * Implements the arithmetic and the keyed access of the battle's small value types. BattleStat's
 * Item and SetItem both go through Slot, which maps an element to its field, and the operators
 * work field by field. SpinnerResult offers the same kind of access by ring.
 */
#include "battles/engine/battle_stat.h"

#include <algorithm>

namespace Vardune::Battles {

// Maps by name because the orders differ: EARTH is 3 and POISON 4, yet poison is declared before
// earth, so indexing the fields by enum value would swap the two.
int32_t* BattleStat::Slot(Elements e) {
  switch (e) {
    case Elements::PHYSICAL: return &physical;
    case Elements::FIRE: return &fire;
    case Elements::ICE: return &ice;
    case Elements::EARTH: return &earth;
    case Elements::POISON: return &poison;
  }
  return nullptr;
}

int32_t BattleStat::Item(Elements e) const {
  const int32_t* slot = const_cast<BattleStat*>(this)->Slot(e);
  return slot ? *slot : 0;
}

void BattleStat::SetItem(Elements e, int32_t value) {
  if (int32_t* slot = Slot(e)) *slot = value;
}

// Field-wise on 32-bit integers: wrap like the game's arithmetic rather than trap.
static int32_t Add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
static int32_t Sub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }

BattleStat BattleStat::operator+(const BattleStat& o) const {
  // The braces fill fields in declaration order, so poison must come before earth here.
  return {Add(physical, o.physical), Add(fire, o.fire), Add(ice, o.ice), Add(poison, o.poison), Add(earth, o.earth)};
}

BattleStat BattleStat::operator-(const BattleStat& o) const {
  return {Sub(physical, o.physical), Sub(fire, o.fire), Sub(ice, o.ice), Sub(poison, o.poison), Sub(earth, o.earth)};
}

BattleStat BattleStat::ClampToNonNegative() {
  for (int32_t* f : {&physical, &fire, &ice, &poison, &earth}) *f = std::max(*f, 0);
  return *this;
}

BattleStat BattleStat::ClampToValidAttackValues() { return ClampToNonNegative(); }

// Physical has no upper limit, so 250 stays 250 and -5 becomes 0; a fire value of 130 becomes 100
// and -130 becomes -100.
BattleStat BattleStat::ClampToValidDefenseValues() {
  physical = std::max(physical, 0);
  for (int32_t* f : {&fire, &ice, &poison, &earth}) *f = std::clamp(*f, -100, 100);
  return *this;
}

}  // namespace Vardune::Battles

namespace Vardune::Spinners {

SpinnerRegion SpinnerResult::Item(SpinnerRing ring) const {
  switch (ring) {
    case SpinnerRing::ATTACK: return attackResult;
    case SpinnerRing::DEFENSE: return defenseResult;
    case SpinnerRing::SPECIAL: return specialResult;
  }
  return SpinnerRegion::NORMAL;
}

void SpinnerResult::SetItem(SpinnerRing ring, SpinnerRegion region) {
  switch (ring) {
    case SpinnerRing::ATTACK: attackResult = region; break;
    case SpinnerRing::DEFENSE: defenseResult = region; break;
    case SpinnerRing::SPECIAL: specialResult = region; break;
  }
}

}  // namespace Vardune::Spinners
