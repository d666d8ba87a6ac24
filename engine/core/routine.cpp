/*
 * Runs coroutines frame by frame on behalf of an owner pointer. Each co_await passes through an
 * await_transform that records in the promise what to wait for; Step later tests that record and
 * resumes the routine. The scheduler owns the coroutine frames through its id map, while _order
 * keeps the start order and _stack the ids now running. Stopping a routine found on _stack only
 * marks it, and its frame is destroyed once control has come back out of it.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace Engine {

void Routine::promise_type::unhandled_exception() {
  // A throwing routine ends; the frame goes on.
  try {
    // Rethrows the current exception so that the handlers below can tell its type.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("Routine ended by an exception");
  }
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  waitFrame = scheduler->GetClock().FrameCount();
  waitUntilTime = 0;
  // Ready tests a condition before the time, so one left from an earlier wait would override this
  // wait.
  waitCondition = nullptr;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Seconds s) {
  waitFrame = scheduler->GetClock().FrameCount();
  waitUntilTime = scheduler->GetClock().Time() + s.seconds;
  waitCondition = nullptr;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Until u) {
  waitFrame = scheduler->GetClock().FrameCount();
  waitUntilTime = 0;
  waitCondition = std::move(u.condition);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& child) {
  // A routine stopped while running (its host destroyed) starts nothing more on that host.
  if (scheduler->StoppingCurrent()) {
    // Taking the child over destroys its unstarted frame here. The parent still suspends, and
    // Resume then erases it because its stop flag is set.
    Routine discard = std::move(child);
    return {};
  }
  // The child's first step runs inside this call, before the parent suspends. Even if it finishes
  // at once, the parent waits for a later frame.
  RoutineHandle h = scheduler->Start(std::move(child), owner);
  waitFrame = scheduler->GetClock().FrameCount();
  waitUntilTime = 0;
  // The handle shares the done flag, so the test still works after the child's frame is gone. An
  // empty child yields a handle without a flag, which counts as done.
  waitCondition = [h] { return h.IsDone(); };
  return {};
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& [id, e] : _routines) e.handle.destroy();
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) {
  auto it = _routines.find(id);
  return it == _routines.end() ? nullptr : &it->second;
}

RoutineHandle RoutineScheduler::Start(Routine routine, const void* owner) {
  if (!routine.Valid()) return {};
  Routine::Handle h = routine.Release();
  h.promise().scheduler = this;
  h.promise().owner = owner;
  uint64_t id = _nextId++;
  RoutineHandle handle{id, h.promise().done};
  _routines.emplace(id, Entry{id, h});
  _order.push_back(id);
  Resume(id);
  return handle;
}

void RoutineScheduler::Erase(uint64_t id) {
  Entry* e = Find(id);
  if (!e) return;
  Routine::Handle h = e->handle;
  // The entry goes before the frame, so destructors of the routine's locals that call Stop for
  // this id find nothing and cannot destroy the frame twice.
  _routines.erase(id);
  *h.promise().done = true;
  h.destroy();
}

void RoutineScheduler::Resume(uint64_t id) {
  Entry* e = Find(id);
  if (!e) return;
  Routine::Handle h = e->handle;
  _stack.push_back(id);
  h.resume();
  _stack.pop_back();
  e = Find(id);
  if (e && (h.done() || e->stopRequested)) Erase(id);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  Entry* e = Find(handle.id);
  if (!e) return;
  e->stopRequested = true;
  // A routine that is running (it stopped itself, or a routine it awaits did) ends when it returns.
  if (std::find(_stack.begin(), _stack.end(), handle.id) == _stack.end()) Erase(handle.id);
}

void RoutineScheduler::StopAll(const void* owner) {
  // The ids are gathered first because destroying a frame runs destructors, which may start
  // routines and so grow _order.
  std::vector<uint64_t> ids;
  for (uint64_t id : _order)
    if (Entry* e = Find(id); e && e->handle.promise().owner == owner) ids.push_back(id);
  for (uint64_t id : ids) Stop(RoutineHandle{id, nullptr});
}

size_t RoutineScheduler::CountFor(const void* owner) const {
  size_t n = 0;
  for (auto& [id, e] : _routines)
    if (e.handle.promise().owner == owner) ++n;
  return n;
}

bool RoutineScheduler::StoppingCurrent() {
  if (_stack.empty()) return false;
  Entry* e = Find(_stack.back());
  return e && e->stopRequested;
}

bool RoutineScheduler::Ready(Routine::promise_type& p) const {
  // A routine that suspended in frame 10 can be ready from frame 11 on, even after a wait of zero
  // seconds.
  if (_clock.FrameCount() <= p.waitFrame) return false;
  if (p.waitCondition) return p.waitCondition();
  return _clock.Time() >= p.waitUntilTime;
}

void RoutineScheduler::Step() {
  // Routines started during the step wait for the next one.
  size_t count = _order.size();
  for (size_t i = 0; i < count; ++i) {
    uint64_t id = _order[i];
    Entry* e = Find(id);
    if (!e || e->stopRequested) continue;
    // The wait condition is the routine's own code: while it runs the routine counts as running,
    // so a condition that destroys its host does not free itself mid-call.
    bool ready = false;
    _stack.push_back(id);
    try {
      ready = Ready(e->handle.promise());
    } catch (const std::exception& ex) {
      Log::Error(std::string("Routine ended by an exception in its wait condition: ") + ex.what());
      // The id is still on _stack here, so Stop can only have marked the entry and Find cannot
      // return null.
      Find(id)->stopRequested = true;
    } catch (...) {
      Log::Error("Routine ended by an exception in its wait condition");
      Find(id)->stopRequested = true;
    }
    _stack.pop_back();
    e = Find(id);
    if (e && e->stopRequested) {
      Erase(id);
    } else if (e && ready) {
      Resume(id);
    }
  }
  // Ended ids are dropped after the loop, so the indexes it uses stay valid.
  std::erase_if(_order, [&](uint64_t id) { return !Find(id); });
}

}  // namespace Engine
