#pragma once
// Lays rich text out in a label's box: line breaks and wrapping, alignment, the letter-by-letter
// visible limit, text set on a circle and text turned by 90 degrees. The result is a list of
// positioned quads (glyphs and inline sprites) that a renderer draws; it knows no fonts itself and
// measures through IFontMetrics.
//
// Coordinates are the label's own: origin at the box's top-left corner, x to the right, y down,
// in pixels. A quad's rect is its unrotated box; rotation turns it about the rect's centre.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/text/rich_text.h"

namespace Engine {

class IFontMetrics {
 public:
  virtual ~IFontMetrics() = default;
  virtual float Advance(char32_t codepoint, float size, bool bold) const = 0;
  // Distance between baselines of two lines at this size.
  virtual float LineHeight(float size) const = 0;
  virtual float Ascent(float size) const = 0;
  // Width of an inline sprite at a font size; square unless the sheet says otherwise.
  virtual float SpriteWidth(std::string_view /*name*/, float size) const { return size; }
};

// Every glyph the same width: headless runs and tests.
class MonospaceFontMetrics final : public IFontMetrics {
 public:
  explicit MonospaceFontMetrics(float advance = 0.5f, float lineHeight = 1.2f, float ascent = 0.9f)
      : _advance(advance), _lineHeight(lineHeight), _ascent(ascent) {}
  float Advance(char32_t, float size, bool) const override { return size * _advance; }
  float LineHeight(float size) const override { return size * _lineHeight; }
  float Ascent(float size) const override { return size * _ascent; }

 private:
  float _advance, _lineHeight, _ascent;
};

enum class HorizontalAlignment { LEFT, CENTER, RIGHT };
enum class VerticalAlignment { TOP, MIDDLE, BOTTOM };

// Text set on a circle centred in the box: reads clockwise, centred on the angular offset.
// Angles in degrees, counter-clockwise from the circle's right (90 is the top). arcDegrees is
// the angle the widest line spans; 0 keeps the glyphs' natural spacing along the circle.
struct TextCurve {
  float radius = 100;
  float arcDegrees = 0;
  float angularOffsetDegrees = 90;
};

struct TextLayoutSettings {
  float fontSize = 36;
  Color color = Color::White();
  Vector2 boxSize;  // a width of 0 never wraps; a height of 0 aligns to the text's own height
  bool wrap = true;
  HorizontalAlignment horizontal = HorizontalAlignment::LEFT;
  VerticalAlignment vertical = VerticalAlignment::TOP;
  int maxVisibleCharacters = -1;  // -1 shows all
  std::optional<TextCurve> curve;  // one line per circle; no wrapping
  // Turned a quarter counter-clockwise (reads upwards); lines run along the box's height.
  bool turned90 = false;
};

struct TextQuad {
  enum class Kind { GLYPH, SPRITE };
  Kind kind = Kind::GLYPH;
  char32_t codepoint = 0;
  int sprite = -1;  // index into TextLayout::sprites
  Rect rect;        // a glyph's rect is its advance wide and a line high, top at the line's ascent
  float rotation = 0;  // degrees, clockwise on screen
  float fontSize = 0;
  bool bold = false;
  Color color;
  int characterIndex = 0;
  bool visible = true;
};

struct TextLine {
  float top = 0, height = 0, baseline = 0, width = 0;
  int firstCharacter = 0, characterCount = 0;
};

struct TextLayout {
  std::vector<TextQuad> quads;  // spaces and line breaks take room but have no quad
  std::vector<TextSprite> sprites;
  std::vector<TextLine> lines;
  int characterCount = 0;  // every character and sprite, spaces and line breaks included
  Vector2 size;  // width of the widest line, height of all lines
};

void LayoutText(const RichText& text, const IFontMetrics& metrics, const TextLayoutSettings& settings,
                TextLayout& out);
TextLayout LayoutText(const RichText& text, const IFontMetrics& metrics, const TextLayoutSettings& settings);
// Shows the first count characters (-1 all) without laying out again.
void SetVisibleCharacters(TextLayout& layout, int count);

}  // namespace Engine
