#pragma once
// Declaring graph ports on node fields, inside a node's Describe:
//
//   void Describe(Engine::Data::FieldVisitor& v) override {
//     Engine::Graph::Port(v, "caller", caller, Engine::Graph::SINGLE_INPUT);
//     Engine::Graph::Port(v, "a", a, Engine::Graph::TYPED_INPUT);
//     v.Field("label", label);   // a plain field, no port
//   }
//
// The port takes the field's name and the field's type as its value type. Fields whose type
// is no field kind (empty flow markers, run-time objects) are ports only and are not loaded.
#include <typeindex>

#include "engine/data/describe.h"

namespace Engine::Graph {

using Data::PortAttribute;
using Data::PortDirection;

// Any number of connections, any value type.
inline constexpr PortAttribute INPUT{PortDirection::INPUT, false, false};
inline constexpr PortAttribute OUTPUT{PortDirection::OUTPUT, false, false};
// One connection; a new connection replaces the old.
inline constexpr PortAttribute SINGLE_INPUT{PortDirection::INPUT, true, false};
inline constexpr PortAttribute SINGLE_OUTPUT{PortDirection::OUTPUT, true, false};
// One connection, only to a port of exactly the same value type.
inline constexpr PortAttribute TYPED_INPUT{PortDirection::INPUT, true, true};
inline constexpr PortAttribute TYPED_OUTPUT{PortDirection::OUTPUT, true, true};

template <class T>
void Port(Data::FieldVisitor& v, const char* name, T& field, const PortAttribute& attribute) {
  if constexpr (Data::IsFieldKind<T>()) {
    v.Field(name, field);
  } else {
    (void)field;
  }
  v.Port(name, attribute, std::type_index(typeid(T)));
}

}  // namespace Engine::Graph
