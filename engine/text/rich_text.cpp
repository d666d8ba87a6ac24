/*
 * Turns tagged UTF-8 into a flat list of characters, each holding an index into a shared list of
 * styles and, for an inline picture, an index into a list of sprites. The parser walks the bytes
 * once: at a '<' it tries to read a tag, and when the tag is refused it carries on and decodes the
 * '<' as ordinary text. Accepted tags change stacks and counters, which are folded into one
 * pending style; that style joins the output only when the next character needs it. Encoding back
 * to UTF-8 serves the plain-text form.
 */
#include "engine/text/rich_text.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace Engine {

namespace {

// A '<' with no '>' this close is plain text; keeps scanning linear on hostile input.
constexpr size_t MAX_TAG_LENGTH = 160;
// Sizes beyond this are refused: a renderer would rasterise glyphs of that many pixels.
constexpr float MAX_SIZE = 1000;
constexpr char32_t REPLACEMENT = 0xFFFD;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB" or "#RRGGBBAA" ('$' accepted in place of '#').
std::optional<Color> ParseHexColor(std::string_view s) {
  // Both accepted lengths are odd, so after the leading sign the digits pair up and s[i + 1] stays
  // in range. Without an alpha pair the fourth part keeps its 1: "#FF8000" gives 1, 128/255, 0, 1.
  if (s.size() != 7 && s.size() != 9) return std::nullopt;
  if (s[0] != '#' && s[0] != '$') return std::nullopt;
  float parts[4] = {1, 1, 1, 1};
  for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
    int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    parts[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{parts[0], parts[1], parts[2], parts[3]};
}

std::string_view Unquote(std::string_view s) {
  // Needs two characters, so that a lone quote is not taken as both the opening and the closing
  // one.
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
  return s;
}

// "72" or "120%": a positive number up to MAX_SIZE.
bool ParseAmount(std::string_view s, bool allowPixels, float& value, bool& percent) {
  s = Unquote(s);
  percent = !s.empty() && s.back() == '%';
  if (percent) s.remove_suffix(1);
  if (!percent && !allowPixels) return false;
  if (s.empty()) return false;
  float v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The number must use up the whole text, so "72px" is refused. The negated test below also
  // refuses NaN, and infinity fails the upper limit. value is written only on success, but percent
  // is set either way.
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  if (!(v > 0) || v > MAX_SIZE) return false;
  value = v;
  return true;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Decodes one code point at text[i]; advances i. Bad sequences give U+FFFD and skip one byte.
char32_t DecodeUtf8(std::string_view text, size_t& i) {
  auto b0 = static_cast<unsigned char>(text[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int len = b0 >= 0xF0 && b0 <= 0xF4 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 && b0 <= 0xDF ? 2 : 0;
  if (len == 0 || i + len > text.size()) {
    ++i;
    return REPLACEMENT;
  }
  // Keeps the payload bits of the lead byte. For E2 82 AC the length is 3, the mask is 0x0F and cp
  // goes 0x2, 0x82, 0x20AC.
  char32_t cp = b0 & (0xFF >> (len + 1));
  for (int k = 1; k < len; ++k) {
    auto b = static_cast<unsigned char>(text[i + k]);
    // Skips only the lead byte, so the byte that broke the sequence gets its own chance to start a
    // character: E2 41 42 reads as U+FFFD, 'A', 'B'.
    if ((b & 0xC0) != 0x80) {
      ++i;
      return REPLACEMENT;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // Two-byte overlong forms need no test here, because lead bytes C0 and C1 already got length 0.
  // Surrogates are refused since they are not characters in UTF-8.
  bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return REPLACEMENT;
  }
  i += len;
  return cp;
}

// Holds the state of one pass over one text and writes straight into the RichText it was given,
// which must outlive it.
class Parser {
 public:
  explicit Parser(RichText& out) : _out(out) {}

  void Run(std::string_view text) {
    // Style 0 is the plain style. It has to be there before the first character, because
    // CurrentStyle compares with the last entry.
    _out.styles.push_back(TextStyle{});
    // Each entry uses up at least one byte of text, so the byte count is enough room for all of
    // them.
    _out.chars.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
      char c = text[i];
      if (c == '<') {
        size_t close = FindTagEnd(text, i);
        if (close != std::string_view::npos && ApplyTag(text.substr(i + 1, close - i - 1))) {
          i = close + 1;
          continue;
        }
      }
      if (c == '\r') {
        ++i;
        continue;
      }
      char32_t cp = DecodeUtf8(text, i);
      _out.chars.push_back({cp, CurrentStyle(), -1});
    }
  }

 private:
  // Returns the index of the closing '>', or npos. A second '<' ends the search, so in "<<b>" the
  // first '<' is shown and the bold tag still works. Quotes are not looked at: a '>' inside a
  // quoted name ends the tag.
  static size_t FindTagEnd(std::string_view text, size_t open) {
    size_t limit = std::min(text.size(), open + MAX_TAG_LENGTH);
    for (size_t j = open + 1; j < limit; ++j) {
      if (text[j] == '>') return j;
      if (text[j] == '<') return std::string_view::npos;
    }
    return std::string_view::npos;
  }

  // Adds the pending style on first use, so "<b></b>x" adds none. It compares with the last entry
  // only: "a<b>b</b>c" makes three styles, the third equal to the first.
  uint32_t CurrentStyle() {
    if (_dirty) {
      _dirty = false;
      if (!(_out.styles.back() == _style)) _out.styles.push_back(_style);
    }
    return static_cast<uint32_t>(_out.styles.size() - 1);
  }

  // Rebuilds the pending style from the stacks and counters, so closing a tag brings back whatever
  // the enclosing tag had set. It must run after each change to them.
  void Changed() {
    _dirty = true;
    _style.hasColor = !_colors.empty();
    if (_style.hasColor) _style.color = _colors.back();
    _style.hasSize = !_sizes.empty();
    if (_style.hasSize) {
      _style.size = _sizes.back().value;
      _style.sizeIsPercent = _sizes.back().percent;
    } else {
      _style.size = 0;
      _style.sizeIsPercent = false;
    }
    _style.lineHeight = _lineHeights.empty() ? 1.0f : _lineHeights.back();
    _style.bold = _bold > 0;
    _style.superscript = _sup > 0;
  }

  template <class T>
  static void Pop(std::vector<T>& stack) {
    if (!stack.empty()) stack.pop_back();
  }

  // Returns false to leave the tag as text. Values are checked before any state changes, so a
  // refused tag has no effect on the style. Names match exactly: "<B>" is not bold.
  bool ApplyTag(std::string_view tag) {
    // Counted instead of flagged, so nested bold stays on until the outermost close.
    if (tag == "b") { ++_bold; Changed(); return true; }
    if (tag == "/b") { if (_bold > 0) --_bold; Changed(); return true; }
    if (tag == "sup") { ++_sup; Changed(); return true; }
    if (tag == "/sup") { if (_sup > 0) --_sup; Changed(); return true; }
    if (tag == "/color") { Pop(_colors); Changed(); return true; }
    if (tag == "/size") { Pop(_sizes); Changed(); return true; }
    if (tag == "/line-height") { Pop(_lineHeights); Changed(); return true; }
    if (StartsWith(tag, "color=") || StartsWith(tag, "#")) {
      std::string_view value = tag[0] == '#' ? tag : Unquote(tag.substr(6));
      // ParseHexColor also takes '$', which is meant for sprites; this test keeps it out of colour
      // tags.
      if (value.empty() || value[0] != '#') return false;
      auto color = ParseHexColor(value);
      if (!color) return false;
      _colors.push_back(*color);
      Changed();
      return true;
    }
    if (StartsWith(tag, "size=")) {
      Size s;
      if (!ParseAmount(tag.substr(5), true, s.value, s.percent)) return false;
      _sizes.push_back(s);
      Changed();
      return true;
    }
    if (StartsWith(tag, "line-height=")) {
      float v = 0;
      bool percent = false;
      // Pixels are not allowed here, so the '%' is required: "70%" becomes 0.7, while a bare "70"
      // leaves the tag as text.
      if (!ParseAmount(tag.substr(12), false, v, percent)) return false;
      _lineHeights.push_back(v / 100.0f);
      Changed();
      return true;
    }
    if (StartsWith(tag, "sprite ")) return ApplySprite(tag.substr(7));
    return false;
  }

  // Attributes: name="X" (required), tint, tint=0/1, color=#RRGGBB or color=$RRGGBB.
  bool ApplySprite(std::string_view attrs) {
    TextSprite sprite;
    bool named = false;
    size_t i = 0;
    while (i < attrs.size()) {
      if (attrs[i] == ' ') {
        ++i;
        continue;
      }
      size_t keyEnd = i;
      while (keyEnd < attrs.size() && attrs[keyEnd] != '=' && attrs[keyEnd] != ' ') ++keyEnd;
      std::string_view key = attrs.substr(i, keyEnd - i);
      std::string_view value;
      bool hasValue = keyEnd < attrs.size() && attrs[keyEnd] == '=';
      i = keyEnd;
      if (hasValue) {
        ++i;
        size_t valueEnd = i;
        // A quoted value may contain spaces; without its closing quote the whole tag is refused.
        if (valueEnd < attrs.size() && attrs[valueEnd] == '"') {
          valueEnd = attrs.find('"', valueEnd + 1);
          if (valueEnd == std::string_view::npos) return false;
          value = attrs.substr(i + 1, valueEnd - i - 1);
          i = valueEnd + 1;
        } else {
          while (valueEnd < attrs.size() && attrs[valueEnd] != ' ') ++valueEnd;
          value = attrs.substr(i, valueEnd - i);
          i = valueEnd;
        }
      }
      if (key == "name" && hasValue && !value.empty()) {
        sprite.name = std::string(value);
        named = true;
      } else if (key == "tint" && (!hasValue || value == "1" || value == "0")) {
        sprite.tint = !hasValue || value == "1";
      } else if (key == "color" && hasValue) {
        auto color = ParseHexColor(value);
        if (!color) return false;
        sprite.hasColor = true;
        sprite.color = *color;
      } else {
        return false;
      }
    }
    if (!named) return false;
    int index = -1;
    // Equal sprites share one entry, so a repeated icon does not grow the list. The colour counts
    // only when one was given.
    for (size_t k = 0; k < _out.sprites.size(); ++k) {
      const TextSprite& s = _out.sprites[k];
      if (s.name == sprite.name && s.tint == sprite.tint && s.hasColor == sprite.hasColor &&
          (!s.hasColor || s.color == sprite.color)) {
        index = static_cast<int>(k);
        break;
      }
    }
    if (index < 0) {
      index = static_cast<int>(_out.sprites.size());
      _out.sprites.push_back(std::move(sprite));
    }
    // The sprite takes the style in force, so size and superscript tags around it apply to it too.
    _out.chars.push_back({0, CurrentStyle(), index});
    return true;
  }

  struct Size {
    float value = 0;
    bool percent = false;
  };

  RichText& _out;
  TextStyle _style;
  // Set when _style may differ from the last entry of the styles list.
  bool _dirty = false;
  std::vector<Color> _colors;
  std::vector<Size> _sizes;
  std::vector<float> _lineHeights;
  int _bold = 0;
  int _sup = 0;
};

}  // namespace

// Expects a code point no higher than U+10FFFF and does not check it. U+20AC falls in the
// three-byte range and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

RichText RichText::Parse(std::string_view text) {
  RichText out;
  Parser(out).Run(text);
  return out;
}

std::string RichText::PlainText() const {
  std::string s;
  s.reserve(chars.size());
  // Writes one code point per entry, so the nth code point of the result belongs to chars[n].
  for (const auto& c : chars) AppendUtf8(s, c.sprite >= 0 ? char32_t{0xFFFC} : c.codepoint);
  return s;
}

}  // namespace Engine
