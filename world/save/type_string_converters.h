#pragma once
// The text forms in which saves name content: a typed asset reference is "GUID" or
// "GUID:subObject", a list of them "count-GUID;GUID;..." (see engine/config/reference_converters.h).
// The installer registers one converter and one list converter per reference kind.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/config/converter_registry.h"
#include "engine/config/reference_converters.h"
#include "engine/config/value_text.h"
#include "engine/di/container.h"

namespace Vardune::SaveLoad::Converters {

template <class T>
class AssetReferenceStringConverter final : public Engine::Config::Converter<T> {
 public:
  using Constructor = std::function<T(const std::string& guid)>;
  explicit AssetReferenceStringConverter(Constructor constructor) : _constructor(std::move(constructor)) {}

  std::string ToText(const T& value) const override { return Engine::Config::ReferenceText::Format(value); }

  std::optional<T> FromText(std::string_view text) const override {
    // The library quotes a value holding a space; a sub-object name with one would otherwise
    // come back with the quote attached.
    std::string raw = Engine::Config::Text::IsQuotedToken(text) ? Engine::Config::Text::Unquote(text) : std::string(text);
    Engine::AssetReference parsed = Engine::Config::ReferenceText::Parse(raw);
    if (parsed.AssetGUID().empty() && parsed.SubObjectName().empty()) return T();
    T out = _constructor(parsed.AssetGUID());
    out.SetSubObjectName(parsed.SubObjectName());
    return out;
  }

 private:
  Constructor _constructor;
};

template <class T>
class AssetReferenceListStringConverter final : public Engine::Config::Converter<std::vector<T>> {
 public:
  using Constructor = std::function<T(const std::string& guid)>;
  explicit AssetReferenceListStringConverter(Constructor constructor) : _constructor(std::move(constructor)) {}

  std::string ToText(const std::vector<T>& value) const override {
    if (value.empty()) return {};
    std::string out = std::to_string(value.size());
    out += '-';
    for (const T& r : value) Engine::Config::ReferenceText::AppendListElement(out, r);
    return out;
  }

  // The count in front sizes nothing: only the elements found count.
  std::optional<std::vector<T>> FromText(std::string_view text) const override {
    std::vector<T> out;
    for (const Engine::AssetReference& r : Engine::Config::ReferenceText::ParseList(text)) {
      T element = _constructor(r.AssetGUID());
      element.SetSubObjectName(r.SubObjectName());
      out.push_back(std::move(element));
    }
    return out;
  }

 private:
  Constructor _constructor;
};

class TypeStringConverterInstaller {
 public:
  // Registers every reference kind's converters; a kind already registered is refused by the
  // library with its error and the rest still register. False when any was refused.
  static bool RegisterConverters(Engine::Config::ConverterRegistry& registry);
  // Binds a converter registry in the context (unless one is bound there already) and fills it.
  static void InstallBindings(Engine::DiContainer& container);
};

}  // namespace Vardune::SaveLoad::Converters
