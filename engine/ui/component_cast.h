#pragma once
// dynamic_cast from a component to one of the UI's interfaces, memoised per concrete type: the
// layout and draw passes ask this for every component every frame. Main thread only.
#include <cstddef>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/component.h"

namespace Engine::UI::Detail {

template <class T>
T* ComponentAs(const Component* c) {
  constexpr std::ptrdiff_t NOT_A = PTRDIFF_MIN;
  // The offset from a component to its T part is fixed for each concrete type.
  static std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
  Component* m = const_cast<Component*>(c);
  const std::type_info* type = &typeid(*m);
  auto it = offsets.find(type);
  if (it == offsets.end()) {
    T* t = dynamic_cast<T*>(m);
    std::ptrdiff_t off = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(m) : NOT_A;
    it = offsets.emplace(type, off).first;
  }
  return it->second == NOT_A ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(m) + it->second);
}

}  // namespace Engine::UI::Detail
