/*
 * Turns whatever a port value holds into a bool, integer, float or text. Each converter tests the
 * possible held types in turn and ends in a neutral default, so an empty or foreign value drops
 * through to the last return. Text takes a longer path: it is trimmed and parsed as a double, and
 * integers then go through RoundToInt.
 */
#include "narrative/nodes/value_conversion.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace Vardune::Utilties::Nodes::ValueConversion {

namespace {

using Engine::AssetReference;
using Engine::Graph::ObjectPointer;

// Returns a view into the caller's text, which must outlive it. The cast to unsigned char is
// needed because isspace is undefined for negative char values.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // Equal length is also what makes indexing `b` valid in the loop.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

std::optional<double> ParseNumber(std::string_view text) {
  text = Trim(text);
  // from_chars accepts neither leading spaces nor a plus sign, hence the trimming and this step: "
  // +12 " becomes "12".
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed, so "12abc" is rejected instead of read as 12. A number too
  // large for a double, such as "1e999", is rejected too.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

int32_t RoundToInt(double value) {
  if (!std::isfinite(value)) return 0;
  // For example 2.5 gives 2 and 3.5 gives 4.
  double rounded = std::nearbyint(value);  // the default rounding mode sends halves to even
  // Both limits are exact as doubles, and the test precedes the cast: 3e9 gives 2147483647.
  if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(rounded);
}

bool ToBool(const Engine::Graph::PortValue& value) {
  if (const bool* b = value.Get<bool>()) return *b;
  if (const int32_t* i = value.Get<int32_t>()) return *i != 0;
  if (const float* f = value.Get<float>()) return *f != 0.0f;
  if (const std::string* s = value.Get<std::string>()) {
    std::string_view text = Trim(*s);
    if (EqualsIgnoringCase(text, "true")) return true;
    if (EqualsIgnoringCase(text, "false")) return false;
    std::optional<double> number = ParseNumber(text);
    // Any nonzero number counts as true, so "0.5" is true here although ToInt turns it into 0.
    return number && *number != 0.0;
  }
  return false;
}

int32_t ToInt(const Engine::Graph::PortValue& value) {
  if (const int32_t* i = value.Get<int32_t>()) return *i;
  if (const bool* b = value.Get<bool>()) return *b ? 1 : 0;
  if (const float* f = value.Get<float>()) return RoundToInt(*f);
  if (const std::string* s = value.Get<std::string>()) {
    // The words "true" and "false" are not numbers, so as text both give 0, while a real bool true
    // gives 1.
    std::optional<double> number = ParseNumber(*s);
    return number ? RoundToInt(*number) : 0;
  }
  return 0;
}

float ToFloat(const Engine::Graph::PortValue& value) {
  if (const float* f = value.Get<float>()) return *f;
  // Integers beyond 24 bits may be rounded: 16777217 becomes 16777216.
  if (const int32_t* i = value.Get<int32_t>()) return static_cast<float>(*i);
  if (const bool* b = value.Get<bool>()) return *b ? 1.0f : 0.0f;
  if (const std::string* s = value.Get<std::string>()) {
    std::optional<double> number = ParseNumber(*s);
    return number ? static_cast<float>(*number) : 0.0f;
  }
  return 0.0f;
}

std::string ToText(const Engine::Graph::PortValue& value) {
  if (const std::string* s = value.Get<std::string>()) return *s;
  if (const bool* b = value.Get<bool>()) return *b ? "true" : "false";
  if (const int32_t* i = value.Get<int32_t>()) return std::to_string(*i);
  if (const float* f = value.Get<float>()) {
    char buffer[32];
    // Writes the shortest text that reads back as the same float, so 0.1f gives "0.1". No
    // terminator is written, which is why the string is built from the two pointers.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, *f);
    return error == std::errc() ? std::string(buffer, end) : std::string();
  }
  if (const AssetReference* r = value.Get<AssetReference>()) return r->RuntimeKey();
  return {};
}

}  // namespace Vardune::Utilties::Nodes::ValueConversion
