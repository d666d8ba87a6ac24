#pragma once
// Seedable pseudo-random generators. The algorithm is our own (xoshiro128**) so one seed
// gives one sequence on every build and standard library.
#include <cstdint>

namespace Engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5EEDu) { Seed(seed); }
  void Seed(uint64_t seed);

  uint32_t NextUInt();
  // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive]; NaN or reversed bounds give minInclusive.
  float Range(float minInclusive, float maxInclusive);
  // Uniform in [0, 1).
  float Value();
  double NextDouble();

  // Seeds from the wall clock, for the few draws that are meant to differ each run.
  static uint64_t ClockSeed();

 private:
  uint32_t _s[4];
};

}  // namespace Engine
