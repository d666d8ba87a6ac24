/*
 * Keeps the list of root tweens, advances them once per Update and builds shakes. New tweens wait
 * in _added until the next Update moves them to _active, where Step spends the delay, moves the
 * tween, carries out a deferred completion and kills what has finished. Killed tweens, and those
 * taken over by a sequence, are skipped and then erased. Handles share ownership of the cores, so
 * one may outlive both its list entry and the manager.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/log.h"

namespace Engine {

namespace {

// Shake points are counted from outside figures; keep their number bounded.
constexpr int MAX_SHAKE_POINTS = 4096;

float Snap(float v) { return std::round(v); }
Vector2 Snap(Vector2 v) { return {std::round(v.x), std::round(v.y)}; }
Vector3 Snap(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Vector3 Mul(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// Plays a path of offsets worked out in advance, added to the value read at the first start. The
// loop index is ignored, so YOYO loops run the same path forwards.
template <class T>
class ShakeCore final : public Detail::TweenCore {
 public:
  std::function<T()> getter;
  std::function<void(T)> setter;
  std::vector<T> offsets;  // first and last are zero: the shake leaves and returns to the origin
  bool snapping = false;

 protected:
  void Begin() override {
    if (getter) _origin = getter();
  }
  void Render(float local, int, bool) override {
    if (!setter) return;
    float f = duration > 0 ? Eased(local / duration) : 1.0f;
    // The end writes the origin itself, unsnapped, so the shake leaves no drift.
    if (f >= 1 || offsets.size() < 2) {
      setter(_origin);
      return;
    }
    // With 5 offsets and f 0.6, pos is 2.4: 40% of the way from offset 2 to offset 3. Negative
    // values from an ease are cut to 0 before the unsigned cast, and the limit on i keeps i + 1 in
    // range.
    float pos = std::max(0.0f, f) * static_cast<float>(offsets.size() - 1);
    size_t i = std::min(static_cast<size_t>(pos), offsets.size() - 2);
    float frac = pos - static_cast<float>(i);
    T value = _origin + offsets[i] + (offsets[i + 1] - offsets[i]) * frac;
    setter(snapping ? Snap(value) : value);
  }
  void ReleaseFunctions() override {
    getter = nullptr;
    setter = nullptr;
  }

 private:
  T _origin{};
};

// With fading and n 4, points 1 to 3 get 0.75, 0.5 and 0.25.
float Decay(int i, int n, bool fadeOut) { return fadeOut ? 1.0f - static_cast<float>(i) / n : 1.0f; }

// Sides alternate and randomness only shortens the swings: 0 keeps full strength, 90 draws a
// factor between 0.5 and 1. Like the other overloads it writes points 1 to n - 1, leaving both
// ends zero.
void FillOffsets(std::vector<float>& out, int n, float strength, float randomness, bool fadeOut, Random& rnd) {
  float sign = rnd.Value() < 0.5f ? -1.0f : 1.0f;
  for (int i = 1; i < n; ++i) {
    float spread = rnd.Range(1.0f - randomness / 180.0f, 1.0f);
    out[i] = sign * strength * Decay(i, n, fadeOut) * spread;
    sign = -sign;
  }
}

void FillOffsets(std::vector<Vector2>& out, int n, Vector2 strength, float randomness, bool fadeOut, Random& rnd) {
  constexpr float DEG = std::numbers::pi_v<float> / 180.0f;
  float angle = rnd.Range(0.0f, 360.0f);
  for (int i = 1; i < n; ++i) {
    Vector2 dir{std::cos(angle * DEG), std::sin(angle * DEG)};
    out[i] = Mul(dir, strength) * Decay(i, n, fadeOut);
    // Each point lies roughly opposite the last, off by up to randomness degrees.
    angle += 180.0f + rnd.Range(-randomness, randomness);
  }
}

void FillOffsets(std::vector<Vector3>& out, int n, Vector3 strength, float randomness, bool fadeOut, Random& rnd) {
  auto randomUnit = [&rnd] {
    for (int tries = 0; tries < 16; ++tries) {
      Vector3 v{rnd.Range(-1.0f, 1.0f), rnd.Range(-1.0f, 1.0f), rnd.Range(-1.0f, 1.0f)};
      float m = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
      // Points outside the unit ball are rejected because a cube's corners would favour diagonals,
      // and very short vectors because scaling them up is imprecise. After 16 misses the x axis is
      // used.
      if (m > 0.05f && m <= 1.0f) return v * (1.0f / m);
    }
    return Vector3{1, 0, 0};
  };
  Vector3 dir = randomUnit();
  float mix = randomness / 90.0f;
  for (int i = 1; i < n; ++i) {
    out[i] = Mul(dir, strength) * Decay(i, n, fadeOut);
    // Randomness 0 gives a plain reversal; at 90 the random part is as long as the reversed one.
    // The two can nearly cancel out, hence the length check before dividing.
    Vector3 next = dir * -1.0f + randomUnit() * mix;
    float m = std::sqrt(next.x * next.x + next.y * next.y + next.z * next.z);
    dir = m > 1e-4f ? next * (1.0f / m) : dir * -1.0f;
  }
}

}  // namespace

TweenManager::TweenManager(uint64_t shakeSeed) : _random(shakeSeed) {}

// Surviving handles find a killed core without a manager and become inert. Kill callbacks do not
// fire here.
TweenManager::~TweenManager() {
  for (auto* list : {&_active, &_added})
    for (auto& core : *list) {
      core->manager = nullptr;
      core->KillTree(false);
    }
}

// Waiting in _added leaves time to chain settings or hand the tween to a sequence before it
// starts.
void TweenManager::Register(const std::shared_ptr<Detail::TweenCore>& core) {
  core->manager = this;
  _added.push_back(core);
}

Sequence TweenManager::CreateSequence() {
  auto core = std::make_shared<Detail::SequenceCore>();
  Register(core);
  return Sequence(core);
}

// type_identity_t keeps the functions out of deduction: T comes from strength alone, so lambdas
// convert to std::function.
template <class T>
Tween TweenManager::Shake(std::type_identity_t<std::function<T()>> getter,
                          std::type_identity_t<std::function<void(T)>> setter, float duration, T strength, int vibrato,
                          float randomness, bool snapping, bool fadeOut) {
  auto core = std::make_shared<ShakeCore<T>>();
  core->getter = std::move(getter);
  core->setter = std::move(setter);
  core->duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
  core->ease = Ease::LINEAR;
  core->snapping = snapping;
  randomness = std::isfinite(randomness) ? std::clamp(randomness, 0.0f, 180.0f) : 90.0f;
  // vibrato counts points per second: 10 over 1.5 seconds gives 15 segments. The minimum of 2
  // leaves at least one point between the two zero ends.
  double points = std::ceil(static_cast<double>(std::max(vibrato, 0)) * core->duration);
  int n = static_cast<int>(std::clamp(points, 2.0, static_cast<double>(MAX_SHAKE_POINTS)));
  core->offsets.assign(static_cast<size_t>(n) + 1, T{});
  FillOffsets(core->offsets, n, strength, randomness, fadeOut, _random);
  Register(core);
  return Tween(core);
}

// The template body is in this source file, so the types other files can use are instantiated
// here.
template Tween TweenManager::Shake<float>(std::function<float()>, std::function<void(float)>, float, float, int,
                                          float, bool, bool);
template Tween TweenManager::Shake<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, float, Vector2,
                                            int, float, bool, bool);
template Tween TweenManager::Shake<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, float, Vector3,
                                            int, float, bool, bool);

void TweenManager::Step(const std::shared_ptr<Detail::TweenCore>& core, double dt) {
  if (core->killed || core->nested) return;
  core->busy = true;
  if (core->delayElapsed < core->delay) {
    core->delayElapsed += dt;
    if (core->delayElapsed < core->delay) {
      core->busy = false;
      return;
    }
    // Time beyond the delay goes to the tween: delay 1, elapsed 0.9 and dt 0.25 leave about 0.15.
    dt = core->delayElapsed - core->delay;
    core->delayElapsed = core->delay;
  }
  core->Goto(core->position + dt, true, true);
  core->busy = false;
  // busy must be false by now, or CompleteRoot would just defer the request again.
  if (core->pendingComplete && !core->killed) Detail::CompleteRoot(core, core->pendingComplete == 2);
  if (core->completed && !core->killed) core->KillTree(true);
}

void TweenManager::Update(float deltaTime) {
  if (_updating) {
    Log::Warning("tween: Update called from inside a tween callback; ignored");
    return;
  }
  // A negative or non-finite step counts as 0, yet tweens are still stepped, so those without
  // length finish.
  double dt = std::isfinite(deltaTime) && deltaTime > 0 ? deltaTime : 0.0;
  _updating = true;
  for (auto& core : _added)
    if (!core->killed && !core->nested) _active.push_back(std::move(core));
  // The moved-out entries are null and ForEachLive dereferences what it finds, so they must go
  // before callbacks run.
  _added.clear();
  // New tweens made by callbacks go to _added, so _active keeps its size meanwhile.
  for (size_t i = 0, n = _active.size(); i < n; ++i) Step(_active[i], dt);
  // A tween still in its delay can join a sequence after reaching _active; the sequence then keeps
  // it alive.
  std::erase_if(_active, [](const auto& c) { return c->killed || c->nested; });
  _updating = false;
}

template <class F>
void TweenManager::ForEachLive(F f) const {
  for (const auto* list : {&_active, &_added})
    for (const auto& core : *list)
      if (!core->killed && !core->nested) f(core);
}

// Null is refused because it is the target of tweens that were given none. A root carrying the
// target ends whole and counts as one; elsewhere only matching nested tweens are stopped, and
// complete does not apply to them.
int TweenManager::KillTarget(const void* target, bool complete) {
  if (!target) return 0;
  std::vector<std::shared_ptr<Detail::TweenCore>> whole;
  int count = 0;
  ForEachLive([&](const auto& core) {
    if (core->target == target) whole.push_back(core);
    else count += core->KillNestedTarget(target);
  });
  for (auto& core : whole) Detail::KillCore(core, complete);
  return count + static_cast<int>(whole.size());
}

// Works on a copy of the list, so tweens created by the callbacks it triggers stay alive.
void TweenManager::KillAll(bool complete) {
  std::vector<std::shared_ptr<Detail::TweenCore>> all;
  ForEachLive([&](const auto& core) { all.push_back(core); });
  for (auto& core : all) Detail::KillCore(core, complete);
}

bool TweenManager::IsTweening(const void* target) const {
  bool found = false;
  ForEachLive([&](const auto& core) { found = found || core->UsesTarget(target); });
  return found;
}

// A sequence counts as one whatever it holds, and tweens still waiting out their delay are
// included.
size_t TweenManager::ActiveCount() const {
  size_t n = 0;
  ForEachLive([&](const auto&) { ++n; });
  return n;
}

}  // namespace Engine
