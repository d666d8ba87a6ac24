/*
 * Reads and writes the shares by region and brings their sum back to 1 after each write, taking
 * any excess from miss first, then normal, then critical.
 */
#include "world/content/spinner_probability_set.h"

namespace Vardune::Spinners {

float SpinnerProbabilitySet::Item(SpinnerRegion region) const {
  switch (region) {
    case SpinnerRegion::NORMAL: return normal;
    case SpinnerRegion::CRITICAL: return critical;
    case SpinnerRegion::MISS: return miss;
  }
  return 0.0f;
}

void SpinnerProbabilitySet::SetItem(SpinnerRegion region, float value) {
  switch (region) {
    case SpinnerRegion::NORMAL: normal = value; break;
    case SpinnerRegion::CRITICAL: critical = value; break;
    case SpinnerRegion::MISS: miss = value; break;
  }
  Validate();
}

void SpinnerProbabilitySet::Validate() {
  miss -= (normal + critical + miss) - 1.0f;
  // Normal 0.5 with critical 0.75 leaves miss at -0.25, so normal falls to 0.25.
  if (miss < 0) {
    normal += miss;
    miss = 0;
  }
  if (normal < 0) {
    critical += normal;
    normal = 0;
  }
}

}  // namespace Vardune::Spinners
