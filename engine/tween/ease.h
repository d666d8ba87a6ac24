#pragma once
// Easing functions for tweens and the editor's keyframe curves.
#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

enum class Ease {
  LINEAR,
  IN_SINE, OUT_SINE, IN_OUT_SINE,
  IN_QUAD, OUT_QUAD, IN_OUT_QUAD,
  IN_CUBIC, OUT_CUBIC, IN_OUT_CUBIC,
  IN_QUART, OUT_QUART, IN_OUT_QUART,
  IN_QUINT, OUT_QUINT, IN_OUT_QUINT,
  IN_EXPO, OUT_EXPO, IN_OUT_EXPO,
  IN_CIRC, OUT_CIRC, IN_OUT_CIRC,
  IN_ELASTIC, OUT_ELASTIC, IN_OUT_ELASTIC,
  IN_BACK, OUT_BACK, IN_OUT_BACK,
  IN_BOUNCE, OUT_BOUNCE, IN_OUT_BOUNCE,
};

// What a tween uses when nobody chose an ease.
inline constexpr Ease DEFAULT_EASE = Ease::OUT_QUAD;

// Maps t in [0, 1] to the eased fraction; 0 -> 0 and 1 -> 1 for every kind (back and elastic
// overshoot in between). t outside [0, 1] is clamped.
float EvaluateEase(Ease ease, float t);

// "IN_OUT_QUAD" or "InOutQuad"; none for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

// A curve of keys with in and out tangents, evaluated by cubic Hermite interpolation between
// neighbouring keys; before the first key and after the last it holds their values. An infinite
// tangent makes the segment a step (holds the left key's value).
class AnimationCurve {
 public:
  struct Key {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
  };

  AnimationCurve() = default;
  // Keys are sorted by time; keys with a non-finite time or value are dropped.
  explicit AnimationCurve(std::vector<Key> keys);
  static AnimationCurve Linear01() { return AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}}); }

  const std::vector<Key>& Keys() const { return _keys; }
  bool Empty() const { return _keys.empty(); }
  // An empty curve gives 0.
  float Evaluate(float time) const;

 private:
  std::vector<Key> _keys;
};

}  // namespace Engine
