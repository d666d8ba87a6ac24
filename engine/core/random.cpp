/*
 * Expands one 64-bit seed into four 32-bit state words and steps them to make every draw. The
 * integer and float ranges and the unit-interval methods all shape the output of NextUInt, so they
 * share one sequence and the order of calls decides the results.
 */
#include "engine/core/random.h"

#include <chrono>
#include <cmath>

namespace Engine {
namespace {

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void Random::Seed(uint64_t seed) {
  uint64_t x = seed;
  uint64_t a = SplitMix(x), b = SplitMix(x);
  _s[0] = static_cast<uint32_t>(a);
  _s[1] = static_cast<uint32_t>(a >> 32);
  _s[2] = static_cast<uint32_t>(b);
  _s[3] = static_cast<uint32_t>(b >> 32);
  // Zero state would stay zero through the xors and rotations, so every draw would be 0.
  if ((_s[0] | _s[1] | _s[2] | _s[3]) == 0) _s[0] = 1;
}

uint32_t Random::NextUInt() {
  uint32_t result = Rotl(_s[1] * 5, 7) * 9;
  uint32_t t = _s[1] << 9;
  _s[2] ^= _s[0];
  _s[3] ^= _s[1];
  _s[1] ^= _s[2];
  _s[0] ^= _s[3];
  _s[2] ^= t;
  _s[3] = Rotl(_s[3], 11);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widening first keeps the subtraction from overflowing for bounds at opposite ends of int. With
  // a span of 6, a draw of 0x80000000 gives r = 3.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Multiply-shift maps 32 random bits onto the span without a modulo's bias towards low values.
  uint64_t r = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
  return static_cast<int>(minInclusive + static_cast<int64_t>(r));
}

float Random::Value() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f); }

double Random::NextDouble() {
  // Takes two draws: 27 high and 26 low bits make one 53-bit fraction.
  uint64_t hi = NextUInt() >> 5, lo = NextUInt() >> 6;
  return (static_cast<double>(hi) * 67108864.0 + static_cast<double>(lo)) * (1.0 / 9007199254740992.0);
}

float Random::Range(float minInclusive, float maxInclusive) {
  // The negated comparison also catches NaN; an early return uses no draw.
  if (!(maxInclusive > minInclusive) || !std::isfinite(maxInclusive - minInclusive)) return minInclusive;
  float v = minInclusive + (maxInclusive - minInclusive) * (static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f));
  return v > maxInclusive ? maxInclusive : v;
}

uint64_t Random::ClockSeed() {
  return static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

}  // namespace Engine
