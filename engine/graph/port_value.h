#pragma once
// The value carried through a graph port: nothing, a bool, an int, a float, a text, an asset
// reference, or a borrowed pointer to an object of a known exact type.
#include <cstdint>
#include <string>
#include <typeindex>
#include <variant>

#include "engine/assets/asset_reference.h"

namespace Engine::Graph {

class ObjectPointer {
 public:
  template <class T>
  explicit ObjectPointer(T* object) : _object(const_cast<void*>(static_cast<const void*>(object))), _type(typeid(T)) {}

  // The object when it was stored as exactly T, else null.
  template <class T>
  T* As() const {
    return _type == std::type_index(typeid(T)) ? static_cast<T*>(_object) : nullptr;
  }
  std::type_index Type() const { return _type; }
  bool operator==(const ObjectPointer& o) const { return _object == o._object && _type == o._type; }

 private:
  void* _object;
  std::type_index _type;
};

class PortValue {
 public:
  using Storage = std::variant<std::monostate, bool, int32_t, float, std::string, AssetReference, ObjectPointer>;

  PortValue() = default;
  PortValue(bool v) : _v(v) {}
  PortValue(int32_t v) : _v(v) {}
  PortValue(float v) : _v(v) {}
  PortValue(double v) : _v(static_cast<float>(v)) {}
  PortValue(std::string v) : _v(std::move(v)) {}
  PortValue(const char* v) : _v(std::string(v)) {}
  PortValue(const AssetReference& v) : _v(v) {}
  PortValue(ObjectPointer v) : _v(v) {}
  template <class T>
  static PortValue Object(T* object) {
    return object ? PortValue(ObjectPointer(object)) : PortValue();
  }

  bool IsNone() const { return std::holds_alternative<std::monostate>(_v); }
  template <class T>
  bool Is() const {
    return std::holds_alternative<T>(_v);
  }
  // The value when it holds a T, else null.
  template <class T>
  const T* Get() const {
    return std::get_if<T>(&_v);
  }
  template <class T>
  T* GetObject() const {
    const ObjectPointer* p = std::get_if<ObjectPointer>(&_v);
    return p ? p->As<T>() : nullptr;
  }
  const Storage& Value() const { return _v; }
  bool operator==(const PortValue& o) const { return _v == o._v; }

 private:
  Storage _v;
};

}  // namespace Engine::Graph
