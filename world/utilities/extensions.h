#pragma once
// Small stateless helpers used across screens, the card table and behaviour graphs.
#include <cstddef>

#include "engine/core/math.h"
#include "engine/core/random.h"

namespace Copperloom::Utilities::Extensions {

// An index drawn uniformly from 0 to size - 1; 0 for an empty list.
template <class List>
int GetRandomIndex(const List& list, Engine::Random& random) {
  return list.empty() ? 0 : random.Range(0, static_cast<int>(list.size()));
}

// A uniformly drawn element, or none for an empty list.
template <class List>
auto GetRandom(List& list, Engine::Random& random) -> decltype(&list[0]) {
  if (list.empty()) return nullptr;
  return &list[static_cast<size_t>(GetRandomIndex(list, random))];
}

// The last element, or none for an empty list.
template <class List>
auto Last(List& list) -> decltype(&list[0]) {
  return list.empty() ? nullptr : &list[list.size() - 1];
}

inline Engine::Color WithAlpha(Engine::Color color, float alpha) { return color.WithAlpha(alpha); }

}  // namespace Copperloom::Utilities::Extensions
