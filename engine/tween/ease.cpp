/*
 * Bends a progress from 0 to 1 along a named ease, converts eases to and from their names, and
 * evaluates curves made of keys. The two ends are settled before any formula runs, so the formulas
 * only see values strictly between them. Most shapes are written once as an "in" form; mirroring
 * it gives the "out" form, and joining both halves gives the "in-out" form. Key curves are
 * filtered and sorted when built, and their evaluation relies on that order.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// Sets how far the back eases overshoot: with it IN_BACK stays below 0 until t reaches BACK /
// (BACK + 1), about 0.63.
constexpr float BACK = 1.70158f;
constexpr float BACK_IN_OUT = BACK * 1.525f;

// Four parabolas that meet at 1, each shifted so that its lowest point falls inside its own
// stretch. The second one bottoms out at 0.75, where t is 1.5 / 2.75.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Builds an in-out ease from its in half.
template <class F>
float InOut(float t, F in) {
  // The second half is the first turned about the middle point. With a square as the in half, 0.25
  // gives 0.125 and 0.75 gives 0.875.
  return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2;
}

// Expects p of at least 1; the loop multiplies p - 1 times.
float InPow(float t, int p) {
  float r = t;
  for (int i = 1; i < p; ++i) r *= t;
  return r;
}

float InElastic(float t) {
  // The formula does not reach exactly 0 at the start, so the ends are fixed here. They do occur:
  // InOut passes 1 at its midpoint, and 1 - t rounds to 1 for a tiny t.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  constexpr float c = 2 * PI / 3;
  return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c);
}

struct NamedEase {
  Ease ease;
  std::string_view upper;
  std::string_view camel;
};

// Used in both directions, so a new ease needs a row here as well as a case in EvaluateEase, and
// the array's size must grow with it.
constexpr std::array<NamedEase, 31> NAMES = {{
    {Ease::LINEAR, "LINEAR", "Linear"},
    {Ease::IN_SINE, "IN_SINE", "InSine"},
    {Ease::OUT_SINE, "OUT_SINE", "OutSine"},
    {Ease::IN_OUT_SINE, "IN_OUT_SINE", "InOutSine"},
    {Ease::IN_QUAD, "IN_QUAD", "InQuad"},
    {Ease::OUT_QUAD, "OUT_QUAD", "OutQuad"},
    {Ease::IN_OUT_QUAD, "IN_OUT_QUAD", "InOutQuad"},
    {Ease::IN_CUBIC, "IN_CUBIC", "InCubic"},
    {Ease::OUT_CUBIC, "OUT_CUBIC", "OutCubic"},
    {Ease::IN_OUT_CUBIC, "IN_OUT_CUBIC", "InOutCubic"},
    {Ease::IN_QUART, "IN_QUART", "InQuart"},
    {Ease::OUT_QUART, "OUT_QUART", "OutQuart"},
    {Ease::IN_OUT_QUART, "IN_OUT_QUART", "InOutQuart"},
    {Ease::IN_QUINT, "IN_QUINT", "InQuint"},
    {Ease::OUT_QUINT, "OUT_QUINT", "OutQuint"},
    {Ease::IN_OUT_QUINT, "IN_OUT_QUINT", "InOutQuint"},
    {Ease::IN_EXPO, "IN_EXPO", "InExpo"},
    {Ease::OUT_EXPO, "OUT_EXPO", "OutExpo"},
    {Ease::IN_OUT_EXPO, "IN_OUT_EXPO", "InOutExpo"},
    {Ease::IN_CIRC, "IN_CIRC", "InCirc"},
    {Ease::OUT_CIRC, "OUT_CIRC", "OutCirc"},
    {Ease::IN_OUT_CIRC, "IN_OUT_CIRC", "InOutCirc"},
    {Ease::IN_ELASTIC, "IN_ELASTIC", "InElastic"},
    {Ease::OUT_ELASTIC, "OUT_ELASTIC", "OutElastic"},
    {Ease::IN_OUT_ELASTIC, "IN_OUT_ELASTIC", "InOutElastic"},
    {Ease::IN_BACK, "IN_BACK", "InBack"},
    {Ease::OUT_BACK, "OUT_BACK", "OutBack"},
    {Ease::IN_OUT_BACK, "IN_OUT_BACK", "InOutBack"},
    {Ease::IN_BOUNCE, "IN_BOUNCE", "InBounce"},
    {Ease::OUT_BOUNCE, "OUT_BOUNCE", "OutBounce"},
    {Ease::IN_OUT_BOUNCE, "IN_OUT_BOUNCE", "InOutBounce"},
}};

}  // namespace

// The ends are exact for each ease, but in between the back and elastic ones go outside 0 to 1, so
// callers must not count on that range.
float EvaluateEase(Ease ease, float t) {
  if (!(t > 0)) return 0;  // NaN too
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::LINEAR: return t;
    case Ease::IN_SINE: return 1 - std::cos(t * PI / 2);
    case Ease::OUT_SINE: return std::sin(t * PI / 2);
    case Ease::IN_OUT_SINE: return -(std::cos(PI * t) - 1) / 2;
    case Ease::IN_QUAD: return InPow(t, 2);
    case Ease::OUT_QUAD: return 1 - InPow(1 - t, 2);
    case Ease::IN_OUT_QUAD: return InOut(t, [](float x) { return InPow(x, 2); });
    case Ease::IN_CUBIC: return InPow(t, 3);
    case Ease::OUT_CUBIC: return 1 - InPow(1 - t, 3);
    case Ease::IN_OUT_CUBIC: return InOut(t, [](float x) { return InPow(x, 3); });
    case Ease::IN_QUART: return InPow(t, 4);
    case Ease::OUT_QUART: return 1 - InPow(1 - t, 4);
    case Ease::IN_OUT_QUART: return InOut(t, [](float x) { return InPow(x, 4); });
    case Ease::IN_QUINT: return InPow(t, 5);
    case Ease::OUT_QUINT: return 1 - InPow(1 - t, 5);
    case Ease::IN_OUT_QUINT: return InOut(t, [](float x) { return InPow(x, 5); });
    // Starts from 2 to the power -10, about 0.001, just above t = 0, a tiny step up from the 0
    // returned there.
    case Ease::IN_EXPO: return std::pow(2.0f, 10 * t - 10);
    case Ease::OUT_EXPO: return 1 - std::pow(2.0f, -10 * t);
    case Ease::IN_OUT_EXPO: return InOut(t, [](float x) { return x <= 0 ? 0.0f : std::pow(2.0f, 10 * x - 10); });
    case Ease::IN_CIRC: return 1 - std::sqrt(1 - t * t);
    case Ease::OUT_CIRC: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::IN_OUT_CIRC: return InOut(t, [](float x) { return 1 - std::sqrt(std::max(0.0f, 1 - x * x)); });
    case Ease::IN_ELASTIC: return InElastic(t);
    case Ease::OUT_ELASTIC: return 1 - InElastic(1 - t);
    case Ease::IN_OUT_ELASTIC: return InOut(t, InElastic);
    case Ease::IN_BACK: return t * t * ((BACK + 1) * t - BACK);
    case Ease::OUT_BACK: { float u = 1 - t; return 1 - u * u * ((BACK + 1) * u - BACK); }
    case Ease::IN_OUT_BACK: return InOut(t, [](float x) { return x * x * ((BACK_IN_OUT + 1) * x - BACK_IN_OUT); });
    case Ease::IN_BOUNCE: return 1 - OutBounce(1 - t);
    case Ease::OUT_BOUNCE: return OutBounce(t);
    case Ease::IN_OUT_BOUNCE: return InOut(t, [](float x) { return 1 - OutBounce(1 - x); });
  }
  // Reached only by a value that is none of the cases above, which is then treated as linear.
  return t;
}

// Accepts either spelling, matched exactly with case; an unknown name gives nullopt and leaves the
// fallback to the caller.
std::optional<Ease> EaseFromName(std::string_view name) {
  for (const auto& n : NAMES)
    if (name == n.upper || name == n.camel) return n.ease;
  return std::nullopt;
}

// Gives the upper-case spelling. The view points at a string literal, so it stays valid for the
// whole run.
std::string_view EaseName(Ease ease) {
  for (const auto& n : NAMES)
    if (n.ease == ease) return n.upper;
  return "LINEAR";
}

// Keys with a NaN or infinite time or value are dropped before sorting, since NaN has no place in
// the order. Tangents are not checked here, because Evaluate gives non-finite ones a meaning.
AnimationCurve::AnimationCurve(std::vector<Key> keys) {
  for (const Key& k : keys)
    if (std::isfinite(k.time) && std::isfinite(k.value)) _keys.push_back(k);
  // Stable, so keys at the same time keep the order they were given in, which decides the value
  // after a jump.
  std::stable_sort(_keys.begin(), _keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
  // A curve without keys is 0 everywhere; otherwise the first and last values hold beyond the
  // ends.
  if (_keys.empty()) return 0;
  if (!(time > _keys.front().time)) return _keys.front().value;  // NaN holds the first key
  if (time >= _keys.back().time) return _keys.back().value;
  // Finds the first key later than time. The end checks above ensure there is one and that another
  // stands before it, so next - 1 is valid. With two inner keys at time 1, the later one applies
  // from exactly 1 on.
  auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                               [](float t, const Key& k) { return t < k.time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  float span = b.time - a.time;
  if (span <= 0) return b.value;
  // A non-finite tangent on either side makes a step: the earlier value holds until the next key.
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  // Cubic Hermite between the two keys. Tangents are in value per unit of time, hence the factor
  // span. From (0, 0) to (2, 10) with flat tangents, time 1 gives s = 0.5, h01 = 0.5 and a result
  // of 5.
  float s = (time - a.time) / span;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace Engine
