#include "engine/config/value_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace Engine::Config {

namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : DAYS[m - 1];
}

// The text of a single value, or nothing for a list.
std::optional<std::string> ScalarText(std::string_view raw) {
  raw = Text::Trim(raw);
  if (Text::IsBraced(raw)) return std::nullopt;
  std::string s = Text::Unquote(raw);
  return std::string(Text::Trim(s));
}

template <class I>
std::optional<I> ParseInteger(std::string_view raw) {
  auto text = ScalarText(raw);
  if (!text) return std::nullopt;
  std::string_view s = *text;
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+') return std::nullopt;
  I v{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

template <class F>
std::string FormatFloating(F v, int precision) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
  char buf[64];
  auto res = precision > 0 ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, precision)
                           : std::to_chars(buf, buf + sizeof buf, v);
  std::string s(buf, res.ptr);
  for (char& c : s) {
    if (c == 'e') c = 'E';
  }
  return s;
}

template <class F>
std::optional<F> ParseFloating(std::string_view raw) {
  auto text = ScalarText(raw);
  if (!text) return std::nullopt;
  std::string_view s = *text;
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (Text::EqualsIgnoreCase(s, "Infinity") || Text::EqualsIgnoreCase(s, "inf")) {
    return negative ? -INFINITY : INFINITY;
  }
  if (Text::EqualsIgnoreCase(s, "NaN")) return static_cast<F>(NAN);
  if (s.empty() || s.front() == '+' || s.front() == '-') return std::nullopt;
  F v{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  // Out-of-range text is refused rather than saturated.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return negative ? -v : v;
}

// Reads minDigits..maxDigits decimal digits.
bool ReadNumber(std::string_view& s, int minDigits, int maxDigits, int& out) {
  int n = 0, v = 0;
  while (n < maxDigits && n < static_cast<int>(s.size()) && s[n] >= '0' && s[n] <= '9') {
    v = v * 10 + (s[n] - '0');
    ++n;
  }
  if (n < minDigits) return false;
  s.remove_prefix(n);
  out = v;
  return true;
}

bool Expect(std::string_view& s, char c) {
  if (s.empty() || s.front() != c) return false;
  s.remove_prefix(1);
  return true;
}

// Splits the inside of a list at commas outside double quotes.
std::vector<std::string_view> SplitListElements(std::string_view inner) {
  std::vector<std::string_view> parts;
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i < inner.size(); ++i) {
    char c = inner[i];
    if (quoted) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      parts.push_back(inner.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(inner.substr(std::min(start, inner.size())));
  return parts;
}

}  // namespace

DateTime DateTime::Now() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

bool DateTime::IsValid() const {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
  if (day < 1 || day > DaysInMonth(year, month)) return false;
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

namespace Text {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool IsBraced(std::string_view raw) { return raw.size() >= 2 && raw.front() == '{' && raw.back() == '}'; }

bool IsQuotedToken(std::string_view raw) {
  if (raw.size() < 2 || raw.front() != '"') return false;
  for (size_t i = 1; i < raw.size(); ++i) {
    if (raw[i] == '\\') {
      ++i;
    } else if (raw[i] == '"') {
      return i == raw.size() - 1;
    }
  }
  return false;
}

std::string QuoteEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  out += '"';
  return out;
}

std::string Unquote(std::string_view raw) {
  if (IsQuotedToken(raw)) {
    std::string out;
    out.reserve(raw.size());
    std::string_view inner = raw.substr(1, raw.size() - 2);
    for (size_t i = 0; i < inner.size(); ++i) {
      char c = inner[i];
      if (c == '\\' && i + 1 < inner.size()) {
        char n = inner[++i];
        switch (n) {
          case '\\': out += '\\'; break;
          case '"': out += '"'; break;
          case 'n': out += '\n'; break;
          case 'r': out += '\r'; break;
          default:  // not one of ours: keep it as written
            out += '\\';
            out += n;
        }
      } else {
        out += c;
      }
    }
    return out;
  }
  while (!raw.empty() && raw.front() == '"') raw.remove_prefix(1);
  while (!raw.empty() && raw.back() == '"') raw.remove_suffix(1);
  return std::string(raw);
}

std::string ForLine(std::string_view raw) {
  bool quoted = raw.size() >= 2 && raw.front() == '"' && raw.back() == '"';
  if (quoted || IsBraced(raw)) return std::string(raw);
  if (raw.find_first_of(" #;") == std::string_view::npos) return std::string(raw);
  std::string out;
  out.reserve(raw.size() + 2);
  out += '"';
  out += raw;
  out += '"';
  return out;
}

}  // namespace Text

// A text is written as it is unless reading would change it; then it becomes one quoted,
// escaped token, so braces, quotes beside comment marks and line breaks all come back whole.
std::string ValueText<std::string>::Format(std::string_view text) {
  bool protect = text.find_first_of(" #;\"\n\r") != std::string_view::npos || Text::IsBraced(text) ||
                 (!text.empty() && (Text::IsSpace(text.front()) || Text::IsSpace(text.back())));
  return protect ? Text::QuoteEscaped(text) : std::string(text);
}

std::optional<std::string> ValueText<std::string>::Parse(std::string_view raw) {
  if (Text::IsBraced(raw)) return std::nullopt;
  return Text::Unquote(raw);
}

std::string ValueText<int32_t>::Format(int32_t v) { return std::to_string(v); }
std::optional<int32_t> ValueText<int32_t>::Parse(std::string_view raw) { return ParseInteger<int32_t>(raw); }
std::string ValueText<int64_t>::Format(int64_t v) { return std::to_string(v); }
std::optional<int64_t> ValueText<int64_t>::Parse(std::string_view raw) { return ParseInteger<int64_t>(raw); }
std::string ValueText<uint8_t>::Format(uint8_t v) { return std::to_string(static_cast<int>(v)); }
std::optional<uint8_t> ValueText<uint8_t>::Parse(std::string_view raw) {
  auto v = ParseInteger<int32_t>(raw);
  if (!v || *v < 0 || *v > 255) return std::nullopt;
  return static_cast<uint8_t>(*v);
}

std::string ValueText<float>::Format(float v) { return FormatFloating(v, 7); }
std::optional<float> ValueText<float>::Parse(std::string_view raw) { return ParseFloating<float>(raw); }
std::string ValueText<double>::Format(double v) { return FormatFloating(v, 0); }
std::optional<double> ValueText<double>::Parse(std::string_view raw) { return ParseFloating<double>(raw); }

std::string ValueText<bool>::Format(bool v) { return v ? "True" : "False"; }
std::optional<bool> ValueText<bool>::Parse(std::string_view raw) {
  auto text = ScalarText(raw);
  if (!text) return std::nullopt;
  if (Text::EqualsIgnoreCase(*text, "true")) return true;
  if (Text::EqualsIgnoreCase(*text, "false")) return false;
  return std::nullopt;
}

std::string ValueText<DateTime>::Format(const DateTime& v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", v.month, v.day, v.year, v.hour, v.minute,
                v.second);
  return buf;
}

std::optional<DateTime> ValueText<DateTime>::Parse(std::string_view raw) {
  auto text = ScalarText(raw);
  if (!text) return std::nullopt;
  std::string_view s = *text;
  DateTime d;
  bool ok = ReadNumber(s, 1, 2, d.month) && Expect(s, '/') && ReadNumber(s, 1, 2, d.day) && Expect(s, '/') &&
            ReadNumber(s, 4, 4, d.year) && Expect(s, ' ');
  if (!ok) return std::nullopt;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  ok = ReadNumber(s, 1, 2, d.hour) && Expect(s, ':') && ReadNumber(s, 1, 2, d.minute) && Expect(s, ':') &&
       ReadNumber(s, 1, 2, d.second) && s.empty();
  if (!ok || !d.IsValid()) return std::nullopt;
  return d;
}

std::string ValueText<std::vector<std::string>>::Format(const std::vector<std::string>& list) {
  std::string out = "{";
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0) out += ',';
    std::string element = ValueText<std::string>::Format(list[i]);
    // An empty element or one holding a comma would not survive the split on its own.
    if (!Text::IsQuotedToken(element) && (element.empty() || element.find(',') != std::string::npos)) {
      element = Text::QuoteEscaped(list[i]);
    }
    out += Text::ForLine(element);
  }
  out += '}';
  return out;
}

std::optional<std::vector<std::string>> ValueText<std::vector<std::string>>::Parse(std::string_view raw) {
  raw = Text::Trim(raw);
  std::vector<std::string> list;
  if (raw.empty()) return list;
  if (!Text::IsBraced(raw)) return std::nullopt;
  std::string_view inner = Text::Trim(raw.substr(1, raw.size() - 2));
  if (inner.empty()) return list;
  for (std::string_view part : SplitListElements(inner)) {
    list.push_back(Text::Unquote(Text::Trim(part)));
  }
  return list;
}

}  // namespace Engine::Config
