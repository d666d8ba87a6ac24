/*
 * Moves tweens and sequences through time and carries out the commands given through their
 * handles. A time step enters at Goto, which works out the loop and the time within it, calls
 * Render and then fires callbacks; a sequence's Render calls Goto on its steps, so nesting is
 * plain recursion. User functions may end the tween that is calling them, so killed is checked
 * again after they run, and their release waits until the outermost Goto returns. Settings that
 * shape the timeline are accepted only before the start, because sequences measure a step when it
 * is added.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"

namespace Engine {
namespace Detail {

// Zero duration is tested before loops, so an endless tween of no length finishes at once instead
// of being infinite. Duration 2 with 3 loops gives 6.
double TweenCore::FullDuration() const {
  if (duration <= 0) return 0;
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(duration) * std::max(loops, 1);
}

// A curve without keys counts as no curve and falls back to the ease.
float TweenCore::Eased(float fraction) const {
  if (curve && !curve->Empty()) return curve->Evaluate(fraction);
  return EvaluateEase(ease, fraction);
}

// The running count keeps std::function objects alive while they execute: KillTree releases them
// itself only at depth 0, otherwise the outermost call does it here.
void TweenCore::Goto(double t, bool ownCallbacks, bool childCallbacks, bool force) {
  if (killed) return;
  ++running;
  GotoRunning(t, ownCallbacks, childCallbacks, force);
  // A function that ended its own tween while running is released only now.
  if (--running == 0 && killed) ReleaseAll();
}

void TweenCore::GotoRunning(double t, bool ownCallbacks, bool childCallbacks, bool force) {
  if (!started) {
    started = true;
    Begin();
    if (ownCallbacks && onStart) onStart();
    if (killed) return;
  }
  // Written as a negation so that NaN also becomes 0.
  if (!(t >= 0)) t = 0;
  double full = FullDuration();
  bool done = force || duration <= 0 || t >= full;
  int loopIndex = 0;
  float local = duration;
  if (duration > 0) {
    // A finished tween renders its last loop at full local time, landing exactly on the end. With
    // 2 YOYO loops that is loop 1, played backwards, so it ends on the start value.
    if (done && loops >= 0) {
      loopIndex = std::max(loops, 1) - 1;
    } else if (done) {
      // An endless tween completed by hand ends its current loop.
      loopIndex = std::max(0, static_cast<int>(std::ceil(t / duration)) - 1);
    } else {
      // With duration 2 and t 5, index is 2 and local is 1. The cap only keeps the cast within int
      // on very long runs; local still uses the uncapped index.
      double index = std::floor(t / duration);
      loopIndex = static_cast<int>(std::min(index, 2.0e9));
      local = static_cast<float>(t - index * duration);
    }
  }
  position = std::min(t, full);
  Render(local, loopIndex, childCallbacks);
  if (killed) return;
  if (ownCallbacks && onUpdate) onUpdate();
  if (killed) return;
  // The flag makes onComplete fire once until Rewind clears it for another pass of an enclosing
  // sequence.
  if (done && !completed) {
    completed = true;
    if (ownCallbacks && onComplete) onComplete();
  }
}

void TweenCore::ReleaseAll() {
  // Dropping the functions breaks cycles of callbacks that hold their own tween's handle.
  onStart = nullptr;
  onUpdate = nullptr;
  onComplete = nullptr;
  ReleaseFunctions();
}

// Setting killed first turns calls made from the kill callback into no-ops. onKill is moved to a
// local, so it outlives the release and cannot fire twice.
void TweenCore::KillTree(bool fire) {
  if (killed) return;
  killed = true;
  auto kill = std::move(onKill);
  onKill = nullptr;
  if (running == 0) ReleaseAll();
  if (fire && kill) kill();
}

// Refusing new steps once nested keeps the length measured by the parent valid. It also rules out
// cycles: when A holds B, B can no longer take A.
bool SequenceCore::CanTake(const std::shared_ptr<TweenCore>& child) const {
  if (!child || child.get() == this) return false;
  if (started || killed || nested) return false;
  if (child->started || child->killed || child->nested) return false;
  return child->manager == manager;
}

void SequenceCore::Add(double start, std::shared_ptr<TweenCore> child, std::function<void()> callback) {
  start = std::max(0.0, start);
  if (child) {
    if (child->loops < 0) {
      Log::Warning("tween: an endless loop inside a sequence plays once");
      child->loops = 1;
    }
    // The delay becomes part of the start, since the sequence calls Goto without consulting delay.
    // A child of duration 4 and delay 1 added at 2 starts at 3 and ends at 7.
    start += std::max(0.0f, child->delay);
    child->delay = 0;
    child->nested = true;
  }
  double end = start + (child ? child->FullDuration() : 0.0);
  // upper_bound puts the step after those with an equal start, and PassForward's early break
  // depends on this order.
  auto at = std::upper_bound(_steps.begin(), _steps.end(), start,
                             [](double s, const Step& step) { return s < step.start; });
  _steps.insert(at, Step{start, std::move(child), std::move(callback), false});
  duration = static_cast<float>(std::max(static_cast<double>(duration), end));
  lastStepStart = start;
}

// An interval stores no step, it only moves the end. From duration 3, adding 2 gives 5: a
// following Join starts at 3, an Append at 5.
void SequenceCore::AddInterval(float seconds) {
  lastStepStart = duration;
  duration += std::max(0.0f, seconds);
}

void SequenceCore::Render(float local, int loopIndex, bool callbacks) {
  bool backward = loopType == LoopType::YOYO && loopIndex % 2 == 1;
  double at = 0;
  if (duration > 0) {
    float f = local / duration;
    if (backward) f = 1 - f;
    // Easing bends the time of the whole timeline, and the clamp holds back eases that overshoot.
    // With duration 4, linear ease and local 1, a backward loop gives time 3.
    at = std::clamp(static_cast<double>(Eased(f)) * duration, 0.0, static_cast<double>(duration));
  }
  // A large time step can cross a loop boundary, so steps the old pass had not finished are
  // brought to their end first. A _pass of -1 means there is no old pass.
  if (loopIndex != _pass) {
    if (_pass >= 0) {
      // Finish what is left of the previous pass before starting the next.
      bool wasBackward = loopType == LoopType::YOYO && _pass % 2 == 1;
      if (wasBackward) PassBackward(0);
      else PassForward(duration, callbacks);
      if (killed) return;
      // Rewinding lets the children complete again on a forward pass. A backward pass needs none
      // of this, as it fires no callbacks.
      if (!backward)
        for (auto& s : _steps)
          if (s.tween) s.tween->Rewind();
    }
    _pass = loopIndex;
    for (auto& s : _steps) s.done = false;
  }
  if (backward) PassBackward(at);
  else PassForward(at, callbacks);
}

// For a step at 1 lasting 2, time 2.5 sends it to 1.5, and time 4 sends it to exactly 2 and marks
// it done for this pass. A killed step is skipped but its time on the timeline remains.
void SequenceCore::PassForward(double at, bool callbacks) {
  for (auto& s : _steps) {
    if (s.start > at) break;
    if (s.done) continue;
    if (s.tween) {
      if (s.tween->killed) {
        s.done = true;
        continue;
      }
      double full = s.tween->FullDuration();
      double t = at - s.start;
      if (t >= full) s.done = true;
      s.tween->Goto(std::min(t, full), callbacks, callbacks);
    } else {
      s.done = true;
      if (callbacks && s.callback) s.callback();
    }
    // A step's callback may have killed this sequence.
    if (killed) return;
  }
}

// Going from the latest step to the earliest lets the earlier one write last when two drive the
// same value.
void SequenceCore::PassBackward(double at) {
  // Played backwards, tweens retrace their values; callbacks fire only going forwards.
  for (auto it = _steps.rbegin(); it != _steps.rend(); ++it) {
    Step& s = *it;
    if (s.done) continue;
    if (!s.tween || s.tween->killed) {
      s.done = true;
      continue;
    }
    double t = at - s.start;
    // Time has not yet come down to this step's end, so it stays pending for a later call.
    if (t > s.tween->FullDuration()) continue;
    if (t <= 0) s.done = true;
    s.tween->Goto(std::max(t, 0.0), false, false);
    if (killed) return;
  }
}

// The sequence's own kill callback fires before those of its steps.
void SequenceCore::KillTree(bool fire) {
  if (killed) return;
  TweenCore::KillTree(fire);
  for (auto& s : _steps)
    if (s.tween) s.tween->KillTree(fire);
}

// A matching step counts as one together with everything nested in it; only steps that don't match
// are searched deeper.
int SequenceCore::KillNestedTarget(const void* t) {
  int count = 0;
  for (auto& s : _steps) {
    if (!s.tween || s.tween->killed) continue;
    if (s.tween->target == t) {
      s.tween->KillTree(true);
      ++count;
    } else {
      count += s.tween->KillNestedTarget(t);
    }
  }
  return count;
}

bool SequenceCore::UsesTarget(const void* t) const {
  if (target == t) return true;
  for (const auto& s : _steps)
    if (s.tween && !s.tween->killed && s.tween->UsesTarget(t)) return true;
  return false;
}

// Resetting _pass makes the next Render begin afresh without finishing the old pass. started stays
// set, so start values are not captured again.
void SequenceCore::Rewind() {
  TweenCore::Rewind();
  _pass = -1;
  for (auto& s : _steps) {
    s.done = false;
    if (s.tween) s.tween->Rewind();
  }
}

void CompleteRoot(std::shared_ptr<TweenCore> core, bool withCallbacks) {
  if (!core || core->killed || core->nested) return;
  if (core->busy) {
    // Taking the larger value keeps a request with nested callbacks from being weakened by a later
    // one without them.
    core->pendingComplete = std::max(core->pendingComplete, withCallbacks ? 2 : 1);
    return;
  }
  core->busy = true;
  core->delayElapsed = core->delay;
  // An endless tween has no finite end, so it stays at its position and force finishes the current
  // loop: duration 2 at position 5 ends loop 2.
  double t = core->loops < 0 ? core->position : core->FullDuration();
  core->Goto(t, true, withCallbacks, true);
  core->busy = false;
  // Requests made by callbacks during this completion are already met.
  core->pendingComplete = 0;
  if (!core->killed) core->KillTree(true);
}

// If the tween is inside its own update, completing is only recorded, so it may still be alive on
// return. For a nested tween, complete is ignored.
void KillCore(std::shared_ptr<TweenCore> core, bool complete) {
  if (!core || core->killed) return;
  if (complete && !core->nested) {
    CompleteRoot(core, true);
    return;
  }
  core->KillTree(true);
}

}  // namespace Detail

float Tween::Duration(bool includeLoops) const {
  if (!_core) return 0;
  return includeLoops ? static_cast<float>(_core->FullDuration()) : _core->duration;
}

Tween& Tween::SetEase(Ease ease) {
  if (_core && !_core->killed) {
    _core->ease = ease;
    // Eased prefers a curve, so a leftover one would hide the new ease.
    _core->curve.reset();
  }
  return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
  if (_core && !_core->killed) _core->curve = std::make_shared<const AnimationCurve>(std::move(curve));
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (_core && !_core->killed && !_core->started && !_core->nested)
    _core->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (_core && !_core->killed && !_core->started && !_core->nested) {
    // Any negative count becomes -1, and 0 becomes 1.
    _core->loops = loops < 0 ? -1 : std::max(loops, 1);
    _core->loopType = type;
  }
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  if (_core && !_core->killed) _core->target = target;
  return *this;
}

// Each event holds one callback, so setting it again replaces the earlier one.
Tween& Tween::OnStart(std::function<void()> callback) {
  if (_core && !_core->killed) _core->onStart = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (_core && !_core->killed) _core->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (_core && !_core->killed) _core->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (_core && !_core->killed) _core->onKill = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) { Detail::KillCore(_core, complete); }  // copies the pointer

void Tween::Complete(bool withCallbacks) {
  if (_core && _core->nested && !_core->killed) {
    Log::Warning("tween: a tween inside a sequence completes with its sequence");
    return;
  }
  Detail::CompleteRoot(_core, withCallbacks);
}

Sequence& Sequence::AddAt(double start, const Tween& tween) {
  auto* core = Core();
  if (!core) return *this;
  if (!core->CanTake(tween._core)) {
    Log::Warning("tween: a step was not added (the sequence has started, or the tween is playing, ended or taken)");
    return *this;
  }
  core->Add(start, tween._core, nullptr);
  return *this;
}

Sequence& Sequence::AddCallbackAt(double start, std::function<void()> callback) {
  auto* core = Core();
  if (!core) return *this;
  if (core->started || core->killed || core->nested) {
    Log::Warning("tween: a callback was not added (the sequence has started, ended or is nested)");
    return *this;
  }
  core->Add(start, nullptr, std::move(callback));
  return *this;
}

// After appending A of 2 seconds and B of 3, B starts at 2; a joined step also starts at 2, and
// the next Append at 5 if that step is no longer than B.
Sequence& Sequence::Append(const Tween& tween) { return AddAt(Core() ? Core()->duration : 0, tween); }
Sequence& Sequence::Join(const Tween& tween) { return AddAt(Core() ? Core()->lastStepStart : 0, tween); }
Sequence& Sequence::Insert(float atTime, const Tween& tween) { return AddAt(atTime, tween); }

Sequence& Sequence::AppendInterval(float seconds) {
  auto* core = Core();
  if (core && !core->started && !core->killed && !core->nested && std::isfinite(seconds)) core->AddInterval(seconds);
  return *this;
}

// A callback at the very end still fires, because PassForward includes steps whose start equals
// the current time.
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  return AddCallbackAt(Core() ? Core()->duration : 0, std::move(callback));
}
Sequence& Sequence::JoinCallback(std::function<void()> callback) {
  return AddCallbackAt(Core() ? Core()->lastStepStart : 0, std::move(callback));
}
Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
  return AddCallbackAt(atTime, std::move(callback));
}

}  // namespace Engine
