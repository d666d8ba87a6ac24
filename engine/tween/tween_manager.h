#pragma once
// Makes and plays tweens and sequences. The frame loop calls Update once a frame with the engine
// clock's frame time; everything (callbacks included) runs inside that call on the main thread.
//
//   auto t = tweens.To([&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0.25f);
//   t.SetEase(Ease::IN_QUAD).SetTarget(&group).OnComplete([&] { ... });
//
// A new tween or sequence starts playing at the next Update (its start value is read then), and a
// finished one is dropped. Tweens made inside a callback start at the following Update.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"

namespace Engine {

class TweenManager {
 public:
  explicit TweenManager(uint64_t shakeSeed = 0x5EEDu);
  // Ends every tween without running its callbacks; handles stay safe and report inactive.
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Advances every playing tween by deltaTime seconds (negative or NaN counts as 0).
  void Update(float deltaTime);

  // Tweens a value from its getter's value (read at start) to end over duration seconds. The
  // type of end picks the kind: float, int (rounded, halves to even), Vector2, Vector3, Color.
  template <class T>
  TweenOf<T> To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                T end, float duration);

  Sequence CreateSequence();

  // Shakes a value around where it stands at start and ends exactly there. vibrato: direction
  // changes per second; randomness: degrees of deviation from the opposite direction (0..180);
  // snapping rounds the values shown to whole numbers; fadeOut shrinks the shake towards the end.
  template <class T>
  Tween Shake(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
              float duration, T strength, int vibrato = 10, float randomness = 90, bool snapping = false,
              bool fadeOut = true);

  // Ends the tweens carrying target, and the steps carrying it inside sequences (their sequences
  // play on without them). complete applies to whole tweens only. Returns how many ended.
  int KillTarget(const void* target, bool complete = false);
  void KillAll(bool complete = false);
  bool IsTweening(const void* target) const;
  // Tweens and sequences not nested in a sequence that have not ended yet.
  size_t ActiveCount() const;

 private:
  void Register(const std::shared_ptr<Detail::TweenCore>& core);
  void Step(const std::shared_ptr<Detail::TweenCore>& core, double dt);
  std::shared_ptr<Detail::TweenCore> MakeShake(float duration, int vibrato, float randomness, int dims);
  template <class F>
  void ForEachLive(F f) const;

  std::vector<std::shared_ptr<Detail::TweenCore>> _active;
  std::vector<std::shared_ptr<Detail::TweenCore>> _added;
  bool _updating = false;
  Random _random;
};

template <class T>
TweenOf<T> TweenManager::To(std::type_identity_t<std::function<T()>> getter,
                            std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
  static_assert(std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vector2> ||
                    std::is_same_v<T, Vector3> || std::is_same_v<T, Color>,
                "tweens drive float, int, Vector2, Vector3 or Color values");
  auto core = std::make_shared<Detail::ValueTweenCore<T>>();
  core->getter = std::move(getter);
  core->setter = std::move(setter);
  core->end = end;
  core->duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
  Register(core);
  return TweenOf<T>(core);
}

}  // namespace Engine
