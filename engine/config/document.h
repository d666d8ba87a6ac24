#pragma once
// Configuration documents: ordered named sections of ordered named settings, each setting a raw
// value text read and written through typed accessors. Saves and the settings file use this.
//
//   Document doc;
//   doc["Player"]["Name"].SetValue(std::string("Ann Lee"));
//   int health = doc["Player"]["CurrentHealth"].GetValueOrDefault(100);
//   std::string text = doc.ToText();
//   ReadResult read = Document::Read(text);   // fails whole, with a line number
//   ReadResult kept = Document::Salvage(text); // keeps every line that reads, notes the rest
//
// Names compare without regard to ASCII letter case; the first match wins. Asking for a section
// or setting that is missing appends an empty one. References to sections and settings stay valid
// while more are added.
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/config/converter_registry.h"
#include "engine/config/value_text.h"
#include "engine/core/log.h"

namespace Engine::Config {

class Setting {
 public:
  Setting() = default;
  Setting(std::string name, std::string rawValue) : _name(std::move(name)), _rawValue(std::move(rawValue)) {}

  const std::string& Name() const { return _name; }
  const std::string& RawValue() const { return _rawValue; }
  void SetRawValue(std::string raw) { _rawValue = std::move(raw); }
  bool IsEmpty() const { return _rawValue.empty(); }

  // The value as a built-in kind, or nothing when the text does not read as one.
  template <class T>
  std::optional<T> TryGetValue() const {
    static_assert(IsBuiltIn<T>::value, "pass the converter registry for this type");
    return ValueText<T>::Parse(_rawValue);
  }
  // Built-in kinds, else the registered converter (nothing when there is none).
  template <class T>
  std::optional<T> TryGetValue(const ConverterRegistry& converters) const;

  // The default when the setting is empty; a text that does not read as T logs a warning and
  // also gives the default.
  template <class T>
  T GetValueOrDefault(const T& fallback) const {
    static_assert(IsBuiltIn<T>::value, "pass the converter registry for this type");
    if (IsEmpty()) return fallback;
    auto v = ValueText<T>::Parse(_rawValue);
    if (v) return *v;
    WarnUnreadable(ValueText<T>::KIND);
    return fallback;
  }
  template <class T>
  T GetValueOrDefault(const ConverterRegistry& converters, const T& fallback) const;

  template <class T>
  void SetValue(const T& value) {
    static_assert(IsBuiltIn<T>::value, "pass the converter registry for this type");
    _rawValue = ValueText<T>::Format(value);
  }
  void SetValue(const char* text) { _rawValue = ValueText<std::string>::Format(text ? text : ""); }
  // False (logged) when no converter handles T; the value is then left as it was.
  template <class T>
  bool SetValue(const ConverterRegistry& converters, const T& value);

 private:
  void WarnUnreadable(std::string_view kind) const;
  void ErrorNoConverter(const std::type_info& type) const;

  std::string _name;
  std::string _rawValue;
};

class Section {
 public:
  Section() = default;
  explicit Section(std::string name) : _name(std::move(name)) {}

  const std::string& Name() const { return _name; }
  const std::deque<Setting>& Settings() const { return _settings; }
  size_t SettingCount() const { return _settings.size(); }

  Setting& GetSetting(std::string_view name);
  Setting& operator[](std::string_view name) { return GetSetting(name); }
  Setting* FindSetting(std::string_view name);
  const Setting* FindSetting(std::string_view name) const;
  // Appends even when a setting of that name exists (a read document keeps what the file says).
  Setting& AddSetting(std::string name, std::string rawValue = {});

 private:
  std::string _name;
  std::deque<Setting> _settings;
};

struct ParseError {
  int line = 0;  // 1-based; 0 when the text could not be had at all
  std::string message;
  std::string ToString() const;
};

struct ReadResult;

class Document {
 public:
  const std::deque<Section>& Sections() const { return _sections; }
  size_t SectionCount() const { return _sections.size(); }

  Section& GetSection(std::string_view name);
  Section& operator[](std::string_view name) { return GetSection(name); }
  Section* FindSection(std::string_view name);
  const Section* FindSection(std::string_view name) const;
  Section& AddSection(std::string name);

  // The whole text form. Sections and settings whose names could not be read back are left out
  // and logged as errors, so what is written always reads.
  std::string ToText() const;
  static ReadResult Read(std::string_view text);
  // Never fails: lines that do not read (and the settings under a section header that does not
  // read, which could belong to any section) are skipped, and each skip, each NUL byte and each
  // section or setting that a first match hides is noted in ReadProblems. A damaged file is
  // thus kept as far as it goes.
  static ReadResult Salvage(std::string_view text);
  // What Salvage skipped or found hidden; empty for a clean text and for documents built in memory.
  const std::vector<ParseError>& ReadProblems() const { return _readProblems; }
  // For readers that know more of what the text should hold (a save that ends early).
  void AddReadProblem(ParseError problem) { _readProblems.push_back(std::move(problem)); }

  // Writes atomically: a failed write is logged and leaves the old file as it was.
  bool WriteFile(const std::string& path) const;
  static ReadResult ReadFile(const std::string& path);
  static ReadResult SalvageFile(const std::string& path);

  static bool IsWritableSectionName(std::string_view name);
  static bool IsWritableSettingName(std::string_view name);

 private:
  static ReadResult Parse(std::string_view text, bool salvage);

  std::deque<Section> _sections;
  std::vector<ParseError> _readProblems;
};

// A document, or why none could be read.
struct ReadResult {
  std::optional<Document> document;  // set on success
  ParseError error;                  // meaningful when document is empty
  explicit operator bool() const { return document.has_value(); }
};

template <class T>
std::optional<T> Setting::TryGetValue(const ConverterRegistry& converters) const {
  if constexpr (IsBuiltIn<T>::value) {
    return ValueText<T>::Parse(_rawValue);
  } else {
    const Converter<T>* c = converters.Find<T>();
    if (!c) {
      ErrorNoConverter(typeid(T));
      return std::nullopt;
    }
    return c->FromText(_rawValue);
  }
}

template <class T>
T Setting::GetValueOrDefault(const ConverterRegistry& converters, const T& fallback) const {
  if constexpr (IsBuiltIn<T>::value) {
    return GetValueOrDefault(fallback);
  } else {
    if (IsEmpty()) return fallback;
    const Converter<T>* c = converters.Find<T>();
    if (!c) {
      ErrorNoConverter(typeid(T));
      return fallback;
    }
    auto v = c->FromText(_rawValue);
    if (v) return *v;
    WarnUnreadable(TypeName(typeid(T)));
    return fallback;
  }
}

template <class T>
bool Setting::SetValue(const ConverterRegistry& converters, const T& value) {
  if constexpr (IsBuiltIn<T>::value) {
    SetValue(value);
    return true;
  } else {
    const Converter<T>* c = converters.Find<T>();
    if (!c) {
      ErrorNoConverter(typeid(T));
      return false;
    }
    _rawValue = c->ToText(value);
    return true;
  }
}

}  // namespace Engine::Config
