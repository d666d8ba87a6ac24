#pragma once
// Per-frame routines as C++20 coroutines:
//   Engine::Routine Blink() { co_await Engine::Seconds{0.5}; ...; co_await Engine::NextFrame{}; }
// A routine's first step runs at once when it is started on a host; each wait resumes on a later
// frame's routine step, never the frame it suspended in. A routine ends when its host ends.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

class Clock;
class RoutineScheduler;

struct NextFrame {};
struct Seconds {
  double seconds;
};
struct Until {
  // Not an aggregate on purpose: g++ 12 destroys an aggregate co_await operand twice, which frees
  // a condition whose captures live on the heap twice.
  Until(std::function<bool()> c) : condition(std::move(c)) {}  // NOLINT: Until{pred} reads best
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    const void* owner = nullptr;
    int64_t waitFrame = 0;   // resume no earlier than a frame after this one
    double waitUntilTime = 0;
    std::function<bool()> waitCondition;
    std::shared_ptr<bool> done = std::make_shared<bool>(false);

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      *done = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(Seconds s);
    std::suspend_always await_transform(Until u);
    // Awaiting another routine starts it on the same host and waits until it has finished.
    std::suspend_always await_transform(Routine&& child);
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (_handle) _handle.destroy();
      _handle = std::exchange(o._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (_handle) _handle.destroy();
  }
  bool Valid() const { return static_cast<bool>(_handle); }

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle h) : _handle(h) {}
  Handle Release() { return std::exchange(_handle, {}); }
  Handle _handle;
};

// Identifies a started routine; stays safe to use after the routine ended.
struct RoutineHandle {
  uint64_t id = 0;
  std::shared_ptr<const bool> done;
  bool IsDone() const { return !done || *done; }
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock) : _clock(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the first step at once; the routine then lives until it finishes or its owner's routines stop.
  RoutineHandle Start(Routine routine, const void* owner);
  void Stop(const RoutineHandle& handle);
  void StopAll(const void* owner);
  // The frame's routine step: resumes every routine whose wait is over.
  void Step();
  size_t Count() const { return _routines.size(); }
  size_t CountFor(const void* owner) const;
  const Clock& GetClock() const { return _clock; }

 private:
  friend struct Routine::promise_type;
  struct Entry {
    uint64_t id;
    Routine::Handle handle;
    bool stopRequested = false;
  };
  bool Ready(Routine::promise_type& p) const;
  bool StoppingCurrent();
  void Resume(uint64_t id);
  void Erase(uint64_t id);

  Entry* Find(uint64_t id);

  const Clock& _clock;
  std::unordered_map<uint64_t, Entry> _routines;
  std::vector<uint64_t> _order;  // start order; ids of ended routines are dropped lazily
  uint64_t _nextId = 1;
  std::vector<uint64_t> _stack;  // routines being resumed, innermost last
};

}  // namespace Engine
