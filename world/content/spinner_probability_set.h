#pragma once
// The normal, critical and miss shares of one spinner ring, as fractions of a revolution.
#include "battles/engine/battle_stat.h"
#include "engine/data/describe.h"

namespace Vardune::Spinners {

struct SpinnerProbabilitySet {
  float normal = 0;
  float critical = 0;
  float miss = 0;

  // Any other region reads 0; every write re-derives miss.
  float Item(SpinnerRegion region) const;
  void SetItem(SpinnerRegion region, float value);
  float Sum() const { return normal + critical + miss; }
  // Normal and critical are authored; miss is derived so that the three sum to 1.
  void Validate();
  bool operator==(const SpinnerProbabilitySet&) const = default;

  void Describe(Engine::Data::FieldVisitor& v) {
    v.Field("normal", normal);
    v.Field("critical", critical);
    v.Field("miss", miss);
  }
};

}  // namespace Vardune::Spinners
