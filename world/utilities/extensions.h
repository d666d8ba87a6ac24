#pragma once
// Small stateless helpers used across screens, the card table and behaviour graphs.
#include <cstddef>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace Copperloom::Utilities::Extensions {

// The object's component of type T, added when it has none.
template <class T>
T& GetOrAddComponent(Engine::SceneObject& object) {
  return object.GetOrAddComponent<T>();
}

// An index drawn uniformly from 0 to size - 1; 0 for an empty list.
template <class List>
int GetRandomIndex(const List& list, Engine::Random& random) {
  return list.empty() ? 0 : random.Range(0, static_cast<int>(list.size()));
}

// The same drawn from the engine's shared generator (the one a seeded run replays).
template <class List>
int GetRandomIndex(const List& list, Engine::Runtime& runtime) {
  return GetRandomIndex(list, runtime.GetRandom());
}

// A uniformly drawn element, or none for an empty list.
template <class List>
auto GetRandom(List& list, Engine::Random& random) -> decltype(&list[0]) {
  if (list.empty()) return nullptr;
  return &list[static_cast<size_t>(GetRandomIndex(list, random))];
}

template <class List>
auto GetRandom(List& list, Engine::Runtime& runtime) -> decltype(&list[0]) {
  return GetRandom(list, runtime.GetRandom());
}

// The last element, or none for an empty list.
template <class List>
auto Last(List& list) -> decltype(&list[0]) {
  return list.empty() ? nullptr : &list[list.size() - 1];
}

// True for an object that belongs to no loaded scene with objects: a template to copy, not a
// part of what is shown.
inline bool IsTemplateAsset(const Engine::SceneObject& object) {
  const Engine::Scene* scene = object.GetScene();
  return !scene || scene->Roots().empty();
}

inline Engine::Color WithAlpha(Engine::Color color, float alpha) { return color.WithAlpha(alpha); }

}  // namespace Copperloom::Utilities::Extensions
