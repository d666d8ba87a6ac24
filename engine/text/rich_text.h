#pragma once
// Rich text as the game writes it: UTF-8 with inline tags.
//   <color=#RRGGBB> or <color=#RRGGBBAA> or <#RRGGBB> ... </color>
//   <size=72> (pixels) or <size=120%> (of the label's size) ... </size>; at most 1000 either way
//   <line-height=70%> ... </line-height>   the distance to the next line, as a share of normal
//   <b> ... </b>   <sup> ... </sup>
//   <sprite name="Icon_Might">, with "tint" (or tint=1) to take the text colour, or
//   color=#RRGGBB / color=$RRGGBB for a fixed colour
// A tag that is not one of these, or is malformed, stays as literal text. Closing a tag that is
// not open does nothing. Invalid UTF-8 shows as U+FFFD per bad byte; "\r" is dropped.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace Engine {

struct TextStyle {
  bool hasColor = false;  // else the label's colour
  Color color;
  bool hasSize = false;  // else the label's size
  bool sizeIsPercent = false;
  float size = 0;
  float lineHeight = 1;  // share of the normal line distance
  bool bold = false;
  bool superscript = false;
  bool operator==(const TextStyle&) const = default;
};

struct TextSprite {
  std::string name;
  bool tint = false;  // drawn in the text colour
  bool hasColor = false;
  Color color;  // fixed colour when hasColor
};

struct RichTextChar {
  char32_t codepoint = 0;  // 0 for a sprite
  uint32_t style = 0;      // index into RichText::styles
  int32_t sprite = -1;     // index into RichText::sprites, or -1
};

class RichText {
 public:
  static RichText Parse(std::string_view text);

  // One entry per shown character: every character of the text (spaces and line breaks
  // included) and every inline sprite. This is the count a letter-by-letter reveal runs to.
  std::vector<RichTextChar> chars;
  std::vector<TextStyle> styles;  // never empty after Parse
  std::vector<TextSprite> sprites;

  int CharacterCount() const { return static_cast<int>(chars.size()); }
  // The text without tags, each sprite as U+FFFC.
  std::string PlainText() const;
};

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t codepoint);

}  // namespace Engine
