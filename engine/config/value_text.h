#pragma once
// The raw text of the built-in value kinds of a configuration document: texts, integers, bytes,
// floats, flags, dates and lists of texts. Every parser returns nothing on text it cannot read;
// none of them throws or sizes anything from a number found in the text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Config {

// A local date and time to the second, as saves stamp them.
struct DateTime {
  int year = 1, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;

  static DateTime Now();  // local clock
  bool IsValid() const;
  bool operator==(const DateTime&) const = default;
};

namespace Text {

// Whitespace that reading trims from lines, names and values.
bool IsSpace(char c);
std::string_view Trim(std::string_view s);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// A raw value that begins with '{' and ends with '}' is a list, never a single value.
bool IsBraced(std::string_view raw);
// True when raw is exactly one double-quoted token: its opening quote is closed (backslash
// escapes honoured) by its last character.
bool IsQuotedToken(std::string_view raw);
// "..." with backslash, double quote, line feed and carriage return escaped.
std::string QuoteEscaped(std::string_view text);
// The text a value stands for: a quoted token loses its quotes and escapes; anything else loses
// the double quotes at its start and end.
std::string Unquote(std::string_view raw);

// How a raw value is written on its line: between double quotes when it holds a space, '#' or
// ';', unless it already begins and ends with a quote or is a list.
std::string ForLine(std::string_view raw);

}  // namespace Text

// Raw text of each built-in kind. Kind names appear in warnings.
template <class T>
struct ValueText;

template <>
struct ValueText<std::string> {
  static constexpr const char* KIND = "text";
  static std::string Format(std::string_view text);
  static std::optional<std::string> Parse(std::string_view raw);
};
template <>
struct ValueText<int32_t> {
  static constexpr const char* KIND = "integer";
  static std::string Format(int32_t v);
  static std::optional<int32_t> Parse(std::string_view raw);
};
template <>
struct ValueText<int64_t> {
  static constexpr const char* KIND = "64-bit integer";
  static std::string Format(int64_t v);
  static std::optional<int64_t> Parse(std::string_view raw);
};
template <>
struct ValueText<uint8_t> {
  static constexpr const char* KIND = "byte";
  static std::string Format(uint8_t v);
  static std::optional<uint8_t> Parse(std::string_view raw);
};
template <>
struct ValueText<float> {
  static constexpr const char* KIND = "float";
  static std::string Format(float v);
  static std::optional<float> Parse(std::string_view raw);
};
template <>
struct ValueText<double> {
  static constexpr const char* KIND = "double";
  static std::string Format(double v);
  static std::optional<double> Parse(std::string_view raw);
};
template <>
struct ValueText<bool> {
  static constexpr const char* KIND = "flag";
  static std::string Format(bool v);
  static std::optional<bool> Parse(std::string_view raw);
};
template <>
struct ValueText<DateTime> {
  static constexpr const char* KIND = "date and time";
  static std::string Format(const DateTime& v);
  static std::optional<DateTime> Parse(std::string_view raw);
};
// "{a,b}": each element written as a text value on its own; "{}" is the empty list.
template <>
struct ValueText<std::vector<std::string>> {
  static constexpr const char* KIND = "list of texts";
  static std::string Format(const std::vector<std::string>& list);
  static std::optional<std::vector<std::string>> Parse(std::string_view raw);
};

template <class T, class = void>
struct IsBuiltIn : std::false_type {};
template <class T>
struct IsBuiltIn<T, std::void_t<decltype(ValueText<T>::KIND)>> : std::true_type {};

}  // namespace Engine::Config
