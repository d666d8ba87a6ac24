#pragma once
// A value delivered later to completion callbacks, e.g. what the user answers a console prompt.
// A default-made Deferred is "none": it never resolves and Then does nothing.
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Engine {

template <class T>
class Deferred {
 public:
  Deferred() = default;
  static Deferred Make() {
    Deferred d;
    d._state = std::make_shared<State>();
    return d;
  }

  explicit operator bool() const { return _state != nullptr; }
  bool IsResolved() const { return _state && _state->value.has_value(); }
  const T* Value() const { return IsResolved() ? &*_state->value : nullptr; }

  // Runs at once when the value is already there.
  void Then(std::function<void(const T&)> callback) {
    if (!_state || !callback) return;
    if (_state->value) {
      callback(*_state->value);
      return;
    }
    _state->callbacks.push_back(std::move(callback));
  }
  // The first value wins; later ones are ignored.
  void Resolve(T value) {
    if (!_state || _state->value) return;
    _state->value = std::move(value);
    auto callbacks = std::move(_state->callbacks);
    _state->callbacks.clear();
    auto keep = _state;  // a callback may drop the last other holder
    for (auto& c : callbacks) c(*keep->value);
  }

 private:
  struct State {
    std::optional<T> value;
    std::vector<std::function<void(const T&)>> callbacks;
  };
  std::shared_ptr<State> _state;
};

}  // namespace Engine
