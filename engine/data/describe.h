#pragma once
// Field descriptions. Every content record and graph node declares its fields once, by their
// design names, and that one description drives JSON loading, graph ports, validation and dumps:
//
//   struct Location : MapObject {
//     void Describe(Engine::Data::FieldVisitor& v) override {
//       MapObject::Describe(v);
//       v.Field("_displayName", _displayName);
//       v.Field("characters", characters);
//     }
//   };
//
// Field kinds: bool, int32_t, int64_t, float, double, std::string, enumerations with
// EnumNames (read by name or number), Vector2, Vector3, Color, AssetReference and
// AssetReferenceOf<T>, nested records (any type with Describe(FieldVisitor&)), and
// std::vector of any of these.
//
// Graph nodes also mark fields as ports (see engine/graph/port.h); visitors that do not care
// about ports ignore those marks.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/assets/asset_reference.h"
#include "engine/core/math.h"

namespace Engine {
class DataAsset;
}

namespace Engine::Data {

class FieldVisitor;

enum class PortDirection { INPUT = 0, OUTPUT = 1 };

// How a graph port connects: the field it belongs to is an input or an output; a single port
// keeps one connection (a new one replaces the old); a strict port only connects to ports of
// exactly the same value type.
struct PortAttribute {
  PortDirection direction = PortDirection::INPUT;
  bool singleConnection = false;
  bool strictType = false;
  constexpr bool operator==(const PortAttribute&) const = default;
};

// Names of an enumeration's members by numeric value. Specialise for each enum:
//   template <> struct Engine::Data::EnumNames<Spinner::Ring> {
//     static constexpr std::array<EnumName, 3> values{{{0, "ATTACK"}, {1, "DEFENSE"}, {2, "SPECIAL"}}};
//   };
struct EnumName {
  int value;
  std::string_view name;
};
template <class E>
struct EnumNames;

template <class T, class = void>
struct HasEnumNames : std::false_type {};
template <class T>
struct HasEnumNames<T, std::void_t<decltype(EnumNames<T>::values)>> : std::true_type {};

template <class T, class = void>
struct IsDescribable : std::false_type {};
template <class T>
struct IsDescribable<T, std::void_t<decltype(std::declval<T&>().Describe(std::declval<FieldVisitor&>()))>>
    : std::true_type {};

// Type-erased access to a nested record.
class RecordAccess {
 public:
  virtual ~RecordAccess() = default;
  virtual void Describe(FieldVisitor& v) = 0;
  // The record as a data asset when it is one (sub-objects such as road nodes), else null.
  virtual DataAsset* AsDataAsset() { return nullptr; }
};

// Type-erased access to a list field: visitors resize it and visit elements by index.
class ListAccess {
 public:
  virtual ~ListAccess() = default;
  virtual size_t Size() const = 0;
  virtual void Resize(size_t n) = 0;
  virtual void VisitElement(FieldVisitor& v, size_t index) = 0;  // visits element as field "index"
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  template <class T>
  void Field(const char* name, T& value);

  // The primitives every visitor implements.
  virtual void Bool(const char* name, bool& v) = 0;
  virtual void Int(const char* name, int32_t& v) = 0;
  virtual void Int64(const char* name, int64_t& v) = 0;
  virtual void Float(const char* name, float& v) = 0;
  virtual void Double(const char* name, double& v) = 0;
  virtual void String(const char* name, std::string& v) = 0;
  virtual void Enum(const char* name, int& value, const EnumName* names, size_t count) = 0;
  virtual void Vec2(const char* name, Vector2& v) = 0;
  virtual void Vec3(const char* name, Vector3& v) = 0;
  virtual void Colour(const char* name, Color& v) = 0;
  // targetType is typeid(T*) of the record type T the reference must point at (a pointer so
  // that records may refer to types not yet complete), or typeid(void*) for any asset.
  virtual void Reference(const char* name, AssetReference& v, std::type_index targetType) = 0;
  virtual void Record(const char* name, RecordAccess& record) = 0;
  virtual void List(const char* name, ListAccess& list) = 0;
  // Marks the field of this name as a graph port whose values are of valueType.
  virtual void Port(const char* /*name*/, const PortAttribute& /*attribute*/, std::type_index /*valueType*/) {}
};

// A visitor interested in a few kinds of field: every field is passed over unless the subclass
// overrides its kind (records and lists too, so it descends only where it says so).
class FieldSkipper : public FieldVisitor {
 public:
  void Bool(const char*, bool&) override {}
  void Int(const char*, int32_t&) override {}
  void Int64(const char*, int64_t&) override {}
  void Float(const char*, float&) override {}
  void Double(const char*, double&) override {}
  void String(const char*, std::string&) override {}
  void Enum(const char*, int&, const EnumName*, size_t) override {}
  void Vec2(const char*, Vector2&) override {}
  void Vec3(const char*, Vector3&) override {}
  void Colour(const char*, Color&) override {}
  void Reference(const char*, AssetReference&, std::type_index) override {}
  void Record(const char*, RecordAccess&) override {}
  void List(const char*, ListAccess&) override {}
};

namespace Detail {

template <class T>
class RecordOf final : public RecordAccess {
 public:
  explicit RecordOf(T& r) : _r(r) {}
  void Describe(FieldVisitor& v) override { _r.Describe(v); }
  DataAsset* AsDataAsset() override {
    if constexpr (std::is_base_of_v<DataAsset, T>) {
      return &_r;
    } else {
      return nullptr;
    }
  }

 private:
  T& _r;
};

template <class T>
class ListOf final : public ListAccess {
 public:
  explicit ListOf(std::vector<T>& l) : _l(l) {}
  size_t Size() const override { return _l.size(); }
  void Resize(size_t n) override { _l.resize(n); }
  void VisitElement(FieldVisitor& v, size_t index) override {
    std::string key = std::to_string(index);
    if constexpr (std::is_same_v<T, bool>) {
      bool b = _l[index];
      v.Field(key.c_str(), b);
      _l[index] = b;
    } else {
      v.Field(key.c_str(), _l[index]);
    }
  }

 private:
  std::vector<T>& _l;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T, class = void>
struct ReferenceTarget {
  using type = void;
};
template <class T>
struct ReferenceTarget<T, std::void_t<typename T::Target>> {
  using type = typename T::Target;
};

template <class T>
struct AlwaysFalse : std::false_type {};

}  // namespace Detail

// Whether FieldVisitor::Field accepts a member of type T.
template <class T>
constexpr bool IsFieldKind() {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> ||
                std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
                std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Color> ||
                std::is_base_of_v<AssetReference, T>) {
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    return HasEnumNames<T>::value;
  } else if constexpr (Detail::IsVector<T>::value) {
    return IsFieldKind<typename T::value_type>();
  } else {
    return IsDescribable<T>::value;
  }
}

template <class T>
void FieldVisitor::Field(const char* name, T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    Bool(name, value);
  } else if constexpr (std::is_same_v<T, int32_t>) {
    Int(name, value);
  } else if constexpr (std::is_same_v<T, int64_t>) {
    Int64(name, value);
  } else if constexpr (std::is_same_v<T, float>) {
    Float(name, value);
  } else if constexpr (std::is_same_v<T, double>) {
    Double(name, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    String(name, value);
  } else if constexpr (std::is_enum_v<T>) {
    static_assert(HasEnumNames<T>::value, "specialise Engine::Data::EnumNames for this enumeration");
    int raw = static_cast<int>(value);
    const auto& names = EnumNames<T>::values;
    Enum(name, raw, names.data(), names.size());
    value = static_cast<T>(raw);
  } else if constexpr (std::is_same_v<T, Vector2>) {
    Vec2(name, value);
  } else if constexpr (std::is_same_v<T, Vector3>) {
    Vec3(name, value);
  } else if constexpr (std::is_same_v<T, Color>) {
    Colour(name, value);
  } else if constexpr (std::is_base_of_v<AssetReference, T>) {
    Reference(name, value, std::type_index(typeid(typename Detail::ReferenceTarget<T>::type*)));
  } else if constexpr (Detail::IsVector<T>::value) {
    Detail::ListOf<typename T::value_type> access(value);
    List(name, access);
  } else if constexpr (IsDescribable<T>::value) {
    Detail::RecordOf<T> access(value);
    Record(name, access);
  } else {
    static_assert(Detail::AlwaysFalse<T>::value, "unsupported field kind");
  }
}

}  // namespace Engine::Data
