#pragma once
// Tween and sequence handles. A handle shares the tween's small state record, so it stays safe
// to query and to kill after the tween ended, was killed or its manager is gone: such a handle
// simply reports inactive and ignores commands. Tweens are made by TweenManager.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace Engine {

class TweenManager;

enum class LoopType { RESTART, YOYO };

namespace Detail {

// The state every tween kind shares; sequences and value tweens derive from it.
class TweenCore {
 public:
  virtual ~TweenCore() = default;

  float duration = 0;
  float delay = 0;
  int loops = 1;  // -1 loops forever
  LoopType loopType = LoopType::RESTART;
  Ease ease = DEFAULT_EASE;
  std::shared_ptr<const AnimationCurve> curve;
  const void* target = nullptr;
  std::function<void()> onStart, onUpdate, onComplete, onKill;

  TweenManager* manager = nullptr;  // cleared when the manager goes
  bool started = false;
  bool completed = false;
  bool killed = false;
  bool nested = false;  // owned and timed by a sequence
  bool busy = false;    // inside its own update; Complete is deferred meanwhile
  int pendingComplete = 0;  // 1 without nested callbacks, 2 with them
  int running = 0;          // depth of Goto: user functions may be executing
  double delayElapsed = 0;
  double position = 0;  // time since the delay ended, loops included

  double FullDuration() const;
  float Eased(float fraction) const;
  // Moves to time t (since the delay). ownCallbacks: this tween's start/update/complete;
  // childCallbacks: what a sequence's steps receive. force completes at t.
  void Goto(double t, bool ownCallbacks, bool childCallbacks, bool force = false);
  // Ends the tween and everything nested in it; kill callbacks fire when fire is set.
  virtual void KillTree(bool fire);
  // Kills nested tweens carrying target; returns how many.
  virtual int KillNestedTarget(const void*) { return 0; }
  virtual bool UsesTarget(const void* t) const { return target == t; }
  // Prepares for another forward pass of an enclosing sequence.
  virtual void Rewind() { completed = false; }

 protected:
  virtual void Begin() {}  // first start: capture start values
  virtual void Render(float local, int loopIndex, bool callbacks) = 0;
  virtual void ReleaseFunctions() {}

 private:
  void GotoRunning(double t, bool ownCallbacks, bool childCallbacks, bool force);
  void ReleaseAll();
};

class SequenceCore final : public TweenCore {
 public:
  struct Step {
    double start = 0;
    std::shared_ptr<TweenCore> tween;  // or a callback step
    std::function<void()> callback;
    bool done = false;
  };

  SequenceCore() { ease = Ease::LINEAR; }
  bool CanTake(const std::shared_ptr<TweenCore>& child) const;
  void Add(double start, std::shared_ptr<TweenCore> child, std::function<void()> callback);
  void AddInterval(float seconds);
  double lastStepStart = 0;

  void KillTree(bool fire) override;
  int KillNestedTarget(const void* t) override;
  bool UsesTarget(const void* t) const override;
  void Rewind() override;

 protected:
  void Render(float local, int loopIndex, bool callbacks) override;
  void ReleaseFunctions() override {
    for (auto& s : _steps) s.callback = nullptr;
  }

 private:
  void PassForward(double at, bool callbacks);
  void PassBackward(double at);
  std::vector<Step> _steps;  // ordered by start, insertion order among equals
  int _pass = -1;
};

// A value driven from a getter and setter; start is read when the tween starts unless From set it.
template <class T>
class ValueTweenCore final : public TweenCore {
 public:
  std::function<T()> getter;
  std::function<void(T)> setter;
  T start{}, end{};
  bool hasFrom = false;

  static T Interpolate(const T& a, const T& b, float e) {
    if constexpr (std::is_same_v<T, int>) {
      return Mathf::RoundToInt(static_cast<double>(a) + (static_cast<double>(b) - a) * e);
    } else if constexpr (std::is_same_v<T, Color>) {
      return {a.r + (b.r - a.r) * e, a.g + (b.g - a.g) * e, a.b + (b.b - a.b) * e, a.a + (b.a - a.a) * e};
    } else {
      return a + (b - a) * e;
    }
  }

 protected:
  void Begin() override {
    if (!hasFrom && getter) start = getter();
  }
  void Render(float local, int loopIndex, bool) override {
    float f = duration > 0 ? local / duration : 1.0f;
    if (loopType == LoopType::YOYO && loopIndex % 2 == 1) f = 1 - f;
    if (setter) setter(Interpolate(start, end, Eased(f)));
  }
  void ReleaseFunctions() override {
    getter = nullptr;
    setter = nullptr;
  }
};

// Both take the core by value: a callback may drop the handle the call came through.
void CompleteRoot(std::shared_ptr<TweenCore> core, bool withCallbacks);
void KillCore(std::shared_ptr<TweenCore> core, bool complete);

}  // namespace Detail

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<Detail::TweenCore> core) : _core(std::move(core)) {}

  // Refers to a tween at all (a default handle does not).
  bool IsValid() const { return _core != nullptr; }
  // Until it is killed or has completed (a finished tween is killed right after completing).
  bool IsActive() const { return _core && !_core->killed; }
  bool IsComplete() const { return _core && _core->completed; }
  // Past its delay and begun.
  bool IsStarted() const { return _core && _core->started; }
  // One loop's duration, or all loops (infinite for endless loops).
  float Duration(bool includeLoops = true) const;
  float Elapsed() const { return _core ? static_cast<float>(_core->position) : 0.0f; }
  const void* Target() const { return _core ? _core->target : nullptr; }

  // Settings. Delay and loops only take effect before the tween starts or joins a sequence.
  Tween& SetEase(Ease ease);
  Tween& SetEase(AnimationCurve curve);
  Tween& SetDelay(float seconds);
  // loops -1 repeats forever (not inside a sequence, where it counts as 1).
  Tween& SetLoops(int loops, LoopType type = LoopType::RESTART);
  // The object the tween animates; TweenManager::KillTarget ends every tween carrying it.
  Tween& SetTarget(const void* target);

  Tween& OnStart(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);
  // Fires once when the tween ends for any reason: killed, or finished (after OnComplete).
  Tween& OnKill(std::function<void()> callback);

  // Stops the tween where it is. complete = jump to the end first (every callback of nested
  // steps included), as Complete(true) does. A tween nested in a sequence stops being applied
  // while the sequence plays on.
  void Kill(bool complete = false);
  // Jumps to the end and completes: OnComplete and OnKill fire. withCallbacks decides whether
  // the callbacks of the steps of a sequence (and of nested tweens) fire on the way.
  // Not for a tween nested in a sequence (complete its sequence).
  void Complete(bool withCallbacks = false);

  bool operator==(const Tween& o) const { return _core == o._core; }

 protected:
  std::shared_ptr<Detail::TweenCore> _core;
  friend class Sequence;
};

// A tween of a value; From sets where it starts.
template <class T>
class TweenOf : public Tween {
 public:
  TweenOf() = default;
  explicit TweenOf(std::shared_ptr<Detail::TweenCore> core) : Tween(std::move(core)) {}
  // Starts from value instead of the getter's value at start, and applies it at once.
  TweenOf& From(T value);
};

// Steps placed on a timeline. Append puts a step after everything already there; Join starts
// it at the same time as the step added last (a callback or interval counts as a step); Insert
// puts it at a time. Steps can only be added before the sequence starts playing.
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<Detail::SequenceCore> core) : Tween(std::move(core)) {}

  Sequence& Append(const Tween& tween);
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float atTime, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& JoinCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atTime, std::function<void()> callback);

 private:
  Detail::SequenceCore* Core() const { return static_cast<Detail::SequenceCore*>(_core.get()); }
  Sequence& AddAt(double start, const Tween& tween);
  Sequence& AddCallbackAt(double start, std::function<void()> callback);
};

template <class T>
TweenOf<T>& TweenOf<T>::From(T value) {
  auto* core = static_cast<Detail::ValueTweenCore<T>*>(_core.get());
  if (!core || core->killed || core->started) return *this;
  core->start = value;
  core->hasFrom = true;
  if (core->setter) core->setter(value);
  return *this;
}

}  // namespace Engine
