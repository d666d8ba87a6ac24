#pragma once
// Converters between values of a type and their raw text, kept one per value type. The game
// registers its converters (asset references and lists of them) once, before any document is
// read or written; the built-in kinds of value_text.h need none.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset_reference.h"
#include "engine/config/value_text.h"

namespace Engine::Config {

// A readable name of a type for messages ("Engine::AssetReference").
std::string TypeName(const std::type_info& type);
std::string TypeName(std::type_index type);

class ConverterBase {
 public:
  virtual ~ConverterBase() = default;
};

template <class T>
class Converter : public ConverterBase {
 public:
  virtual std::string ToText(const T& value) const = 0;
  // The value the raw text stands for, or nothing when it stands for none of type T.
  virtual std::optional<T> FromText(std::string_view text) const = 0;
};

namespace Detail {

// Record fields reach references through their base class and the record type they point at;
// these adapt a typed converter to that view.
class ReferenceCodec {
 public:
  virtual ~ReferenceCodec() = default;
  virtual std::string ToText(const AssetReference& value) const = 0;
  virtual std::optional<AssetReference> FromText(std::string_view text) const = 0;
};

class ReferenceListCodec {
 public:
  virtual ~ReferenceListCodec() = default;
  virtual std::string ToText(const std::vector<AssetReference>& value) const = 0;
  virtual std::optional<std::vector<AssetReference>> FromText(std::string_view text) const = 0;
};

template <class R>
R AsReference(const AssetReference& base) {
  R r;
  static_cast<AssetReference&>(r) = base;
  return r;
}

template <class R>
class ReferenceCodecOf final : public ReferenceCodec {
 public:
  explicit ReferenceCodecOf(const Converter<R>& c) : _c(c) {}
  std::string ToText(const AssetReference& value) const override { return _c.ToText(AsReference<R>(value)); }
  std::optional<AssetReference> FromText(std::string_view text) const override {
    auto v = _c.FromText(text);
    if (!v) return std::nullopt;
    return static_cast<const AssetReference&>(*v);
  }

 private:
  const Converter<R>& _c;
};

template <class R>
class ReferenceListCodecOf final : public ReferenceListCodec {
 public:
  explicit ReferenceListCodecOf(const Converter<std::vector<R>>& c) : _c(c) {}
  std::string ToText(const std::vector<AssetReference>& value) const override {
    std::vector<R> typed;
    typed.reserve(value.size());
    for (const auto& r : value) typed.push_back(AsReference<R>(r));
    return _c.ToText(typed);
  }
  std::optional<std::vector<AssetReference>> FromText(std::string_view text) const override {
    auto v = _c.FromText(text);
    if (!v) return std::nullopt;
    std::vector<AssetReference> out;
    out.reserve(v->size());
    for (const auto& r : *v) out.push_back(static_cast<const AssetReference&>(r));
    return out;
  }

 private:
  const Converter<std::vector<R>>& _c;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T, class = void>
struct TargetOf {
  using type = void;
};
template <class T>
struct TargetOf<T, std::void_t<typename T::Target>> {
  using type = typename T::Target;
};

template <class T>
constexpr bool IsReference() {
  return std::is_base_of_v<AssetReference, T> && std::is_default_constructible_v<T>;
}

}  // namespace Detail

class ConverterRegistry {
 public:
  ConverterRegistry() = default;
  ConverterRegistry(const ConverterRegistry&) = delete;
  ConverterRegistry& operator=(const ConverterRegistry&) = delete;

  // A second converter for one type is refused with "A converter for type '{0}' is already
  // registered." (logged as an error, and copied to *error when given).
  template <class T>
  bool Register(std::unique_ptr<Converter<T>> converter, std::string* error = nullptr);

  template <class T>
  const Converter<T>* Find() const {
    auto it = _converters.find(std::type_index(typeid(T)));
    return it == _converters.end() ? nullptr : static_cast<const Converter<T>*>(it->second.get());
  }

  // Converters of references, and of lists of references, by the type of record referred to
  // (typeid(Record*), or typeid(void*) for plain references); the first registered wins.
  const Detail::ReferenceCodec* FindReference(std::type_index target) const;
  const Detail::ReferenceListCodec* FindReferenceList(std::type_index target) const;

 private:
  bool Claim(std::type_index type, const std::type_info& info, std::string* error);

  std::unordered_map<std::type_index, std::unique_ptr<ConverterBase>> _converters;
  std::unordered_map<std::type_index, std::unique_ptr<Detail::ReferenceCodec>> _references;
  std::unordered_map<std::type_index, std::unique_ptr<Detail::ReferenceListCodec>> _referenceLists;
};

template <class T>
bool ConverterRegistry::Register(std::unique_ptr<Converter<T>> converter, std::string* error) {
  static_assert(!IsBuiltIn<T>::value, "built-in value kinds have fixed converters");
  if (!converter) return false;
  if (!Claim(std::type_index(typeid(T)), typeid(T), error)) return false;
  const Converter<T>& typed = *converter;
  _converters.emplace(std::type_index(typeid(T)), std::move(converter));
  if constexpr (Detail::IsReference<T>()) {
    std::type_index target(typeid(typename Detail::TargetOf<T>::type*));
    if (!_references.count(target)) _references.emplace(target, std::make_unique<Detail::ReferenceCodecOf<T>>(typed));
  } else if constexpr (Detail::IsVector<T>::value) {
    using E = typename T::value_type;
    if constexpr (Detail::IsReference<E>()) {
      std::type_index target(typeid(typename Detail::TargetOf<E>::type*));
      if (!_referenceLists.count(target)) {
        _referenceLists.emplace(target, std::make_unique<Detail::ReferenceListCodecOf<E>>(typed));
      }
    }
  }
  return true;
}

}  // namespace Engine::Config
