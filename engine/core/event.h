#pragma once
// Multicast events. Subscribing returns a Subscription that unsubscribes when destroyed, so a
// dead subscriber can never be called. Raising with no subscriber does nothing; handlers may
// subscribe or unsubscribe (even themselves) while the event is being raised.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

namespace Detail {
struct EventStateBase {
  virtual ~EventStateBase() = default;
  virtual void Remove(uint64_t id) = 0;
};
}  // namespace Detail

class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<Detail::EventStateBase> state, uint64_t id) : _state(std::move(state)), _id(id) {}
  Subscription(Subscription&& o) noexcept : _state(std::move(o._state)), _id(std::exchange(o._id, 0)) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Reset();
      _state = std::move(o._state);
      _id = std::exchange(o._id, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (auto s = _state.lock(); s && _id) s->Remove(_id);
    _state.reset();
    _id = 0;
  }
  bool Active() const { return _id != 0 && !_state.expired(); }

 private:
  std::weak_ptr<Detail::EventStateBase> _state;
  uint64_t _id = 0;
};

// Owns several subscriptions; ending the owner ends them all.
class SubscriptionSet {
 public:
  void Add(Subscription s) { _subs.push_back(std::move(s)); }
  SubscriptionSet& operator+=(Subscription s) { Add(std::move(s)); return *this; }
  void Clear() { _subs.clear(); }
  size_t Size() const { return _subs.size(); }

 private:
  std::vector<Subscription> _subs;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : _state(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() { Clear(); }  // a raise still under way calls no one after this

  [[nodiscard]] Subscription Subscribe(Handler handler) {
    uint64_t id = ++_state->nextId;
    _state->slots.push_back({id, std::make_shared<Entry>(Entry{std::move(handler), true})});
    return Subscription(_state, id);
  }

  void Raise(Args... args) const {
    if (_state->slots.empty()) return;
    // Walk a snapshot; a slot removed meanwhile is skipped, one added meanwhile waits for the next
    // raise. The state is held so a handler may even destroy the event's owner.
    std::shared_ptr<State> state = _state;
    auto snapshot = state->slots;
    for (auto& slot : snapshot)
      if (slot.entry->alive) slot.entry->handler(args...);
  }
  void operator()(Args... args) const { Raise(args...); }

  bool HasSubscribers() const { return !_state->slots.empty(); }
  size_t SubscriberCount() const { return _state->slots.size(); }
  void Clear() {
    for (auto& s : _state->slots) s.entry->alive = false;
    _state->slots.clear();
  }

 private:
  struct Entry {
    Handler handler;
    bool alive;
  };
  struct Slot {
    uint64_t id;
    std::shared_ptr<Entry> entry;
  };
  struct State : Detail::EventStateBase {
    std::vector<Slot> slots;
    uint64_t nextId = 0;
    void Remove(uint64_t id) override {
      for (auto it = slots.begin(); it != slots.end(); ++it)
        if (it->id == id) {
          it->entry->alive = false;
          slots.erase(it);
          return;
        }
    }
  };
  std::shared_ptr<State> _state;
};

}  // namespace Engine
