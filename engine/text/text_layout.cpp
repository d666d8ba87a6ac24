/*
 * Turns rich text into positioned quads in four passes that must run in order: measure each
 * character, break the text into lines, stack the lines, then emit the quads. Each pass reads what
 * the earlier ones left in the layouter's arrays or in the output. Until the last pass, positions
 * count from the left edge of a character's own line and from the top of the text. Alignment, the
 * circle and the quarter turn are applied only while emitting, so breaking and stacking lines need
 * not know about them.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr float MAX_FONT_SIZE = 1000;  // the largest glyphs a label asks the renderer for
constexpr float SUPERSCRIPT_SCALE = 0.7f;
constexpr float SUPERSCRIPT_RAISE = 0.35f;  // of the ascent at the surrounding size

bool IsSpace(char32_t c) { return c == ' ' || c == '\t'; }
// Blanks take room on the line but get no quad and do not widen it, so a trailing space does not
// push centred or right-aligned text aside.
bool IsBlank(const RichTextChar& c) { return c.sprite < 0 && (IsSpace(c.codepoint) || c.codepoint == '\n'); }

// Keeps NaN and infinity out of the sums, where a single bad width would spoil the position of
// everything after it.
float Finite(float v, float fallback = 0) { return std::isfinite(v) ? v : fallback; }

// A half-open range of character indexes: end is one past the last, and first == end is an empty
// line.
struct Span {
  int first = 0, end = 0;
};

// Works on references to the caller's text, metrics, settings and output, so it is meant to live
// for one call only.
class Layouter {
 public:
  Layouter(const RichText& text, const IFontMetrics& metrics, const TextLayoutSettings& settings, TextLayout& out)
      : _text(text), _metrics(metrics), _settings(settings), _out(out) {}

  void Run() {
    const int n = _text.CharacterCount();
    _out.quads.clear();
    _out.lines.clear();
    _out.sprites = _text.sprites;
    _out.characterCount = n;
    _out.size = {};

    float base = std::clamp(Finite(_settings.fontSize), 0.0f, MAX_FONT_SIZE);
    _styleSize.resize(_text.styles.size());
    for (size_t i = 0; i < _text.styles.size(); ++i) {
      const TextStyle& s = _text.styles[i];
      // A percentage is of the label's own size, not of an enclosing size tag: 120% at 36 gives
      // 43.2, however deeply it is nested.
      float size = !s.hasSize ? base : s.sizeIsPercent ? base * s.size / 100.0f : s.size;
      _styleSize[i] = std::min(size, MAX_FONT_SIZE);
    }
    Vector2 box{std::max(0.0f, Finite(_settings.boxSize.x)), std::max(0.0f, Finite(_settings.boxSize.y))};
    // Turned text runs along the box's height, so the two sides swap here and the later passes
    // work in the text's own frame.
    _width = _settings.turned90 ? box.y : box.x;
    _height = _settings.turned90 ? box.x : box.y;
    _wrap = _settings.wrap && !_settings.curve && _width > 0;

    Measure(n);
    BreakLines(n);
    PlaceLines(base);
    Emit();
  }

 private:
  float SizeOf(const RichTextChar& c) const { return _styleSize[c.style]; }
  // The size a character is drawn at. SizeOf stays the surrounding size, which sets line heights
  // and how far a superscript is raised.
  float RenderSize(const RichTextChar& c) const {
    return _text.styles[c.style].superscript ? SizeOf(c) * SUPERSCRIPT_SCALE : SizeOf(c);
  }

  // A line break keeps an advance of 0. Widths use the drawn size, so superscripts take less room.
  void Measure(int n) {
    _x.assign(n, 0);
    _adv.assign(n, 0);
    for (int i = 0; i < n; ++i) {
      const RichTextChar& c = _text.chars[i];
      float size = RenderSize(c);
      if (c.sprite >= 0) _adv[i] = Finite(_metrics.SpriteWidth(_text.sprites[c.sprite].name, size));
      else if (c.codepoint != '\n') _adv[i] = Finite(_metrics.Advance(c.codepoint, size, _text.styles[c.style].bold));
    }
  }

  // Fills each line as far as it goes. pen is where the next character would start, and lastBreak
  // is the index just after the latest space on the line, or -1 when there is none.
  void BreakLines(int n) {
    _spans.clear();
    int lineStart = 0, lastBreak = -1;
    float pen = 0;
    auto close = [&](int end) { _spans.push_back({lineStart, end}); };
    for (int i = 0; i < n; ++i) {
      const RichTextChar& c = _text.chars[i];
      if (c.sprite < 0 && c.codepoint == '\n') {
        _x[i] = pen;
        // The line break belongs to the line it ends, so its style counts towards that line's
        // height and spacing.
        close(i + 1);
        lineStart = i + 1;
        pen = 0;
        lastBreak = -1;
        continue;
      }
      if (c.sprite < 0 && IsSpace(c.codepoint)) {
        // Spaces may hang past the edge; the next word decides.
        _x[i] = pen;
        pen += _adv[i];
        lastBreak = i + 1;
        continue;
      }
      // The i > lineStart test leaves at least one character on each wrapped line, even when that
      // character is wider than the box.
      if (_wrap && i > lineStart && pen + _adv[i] > _width) {
        // Moves the word begun after the last space to a new line. With advances of 10 and a width
        // of 50, the second b of "aaa bbb" overflows: the line closes at 4, the shift is 40, the
        // first b moves to 0 and the second lands at 10.
        if (lastBreak > lineStart) {
          close(lastBreak);
          // When the overflowing character starts the word it has no place yet: the word starts at the pen.
          float shift = lastBreak < i ? _x[lastBreak] : pen;
          for (int k = lastBreak; k < i; ++k) _x[k] -= shift;
          pen -= shift;
          lineStart = lastBreak;
        }
        // A word wider than the box breaks between characters.
        if (i > lineStart && pen + _adv[i] > _width) {
          close(i);
          lineStart = i;
          pen = 0;
        }
        lastBreak = -1;
      }
      _x[i] = pen;
      pen += _adv[i];
    }
    // Empty text still gives one empty line, and a final line break opens another: "a\n" gives the
    // ranges 0 to 2 and 2 to 2. The n == 0 test must come before the look at the last character.
    if (lineStart < n || n == 0 || _text.chars[n - 1].codepoint == '\n') close(n);
  }

  void PlaceLines(float base) {
    float y = 0, widest = 0;
    for (size_t li = 0; li < _spans.size(); ++li) {
      const Span& s = _spans[li];
      TextLine line;
      line.firstCharacter = s.first;
      line.characterCount = s.end - s.first;
      float ascent = 0, height = 0;
      for (int i = s.first; i < s.end; ++i) {
        const RichTextChar& c = _text.chars[i];
        // Uses the surrounding size, so a superscript does not lower its line. The tallest
        // character decides, blanks included.
        float size = SizeOf(c);
        height = std::max(height, Finite(_metrics.LineHeight(size)));
        ascent = std::max(ascent, Finite(_metrics.Ascent(size)));
        if (!IsBlank(c)) line.width = std::max(line.width, _x[i] + _adv[i]);
      }
      // With no characters to measure, an empty line takes the label's own size.
      if (s.first == s.end) {
        height = Finite(_metrics.LineHeight(base));
        ascent = Finite(_metrics.Ascent(base));
      }
      line.top = y;
      line.height = height;
      line.baseline = y + ascent;
      // The style of a line's last character sets the distance to the next line. A height of 43.2
      // at 70% moves it down 30.24. The last line adds its full height, so the text's size still
      // covers it.
      float factor = s.end > s.first ? _text.styles[_text.chars[s.end - 1].style].lineHeight : 1.0f;
      if (li + 1 < _spans.size()) y += height * factor;
      else y += height;
      widest = std::max(widest, line.width);
      _out.lines.push_back(line);
    }
    _out.size = {widest, y};
  }

  void Emit() {
    const TextCurve* curve = _settings.curve ? &*_settings.curve : nullptr;
    // Where the box has no width or height, the text aligns within its own size instead.
    float areaWidth = _width > 0 ? _width : _out.size.x;
    float areaHeight = _height > 0 ? _height : _out.size.y;
    float dy = 0;
    if (_settings.vertical == VerticalAlignment::MIDDLE) dy = (areaHeight - _out.size.y) / 2;
    else if (_settings.vertical == VerticalAlignment::BOTTOM) dy = areaHeight - _out.size.y;
    if (curve) dy = 0;

    float degreesPerPixel = 0;
    if (curve) {
      // Spreads the widest line over the arc: 90 degrees over 300 pixels is 0.3 per pixel.
      // Otherwise a pixel of text takes a pixel of the circle, about 0.57 degrees at radius 100.
      if (curve->arcDegrees > 0 && _out.size.x > 0) degreesPerPixel = curve->arcDegrees / _out.size.x;
      else if (curve->radius > 0) degreesPerPixel = 180.0f / (std::numbers::pi_v<float> * curve->radius);
    }
    const int limit = _settings.maxVisibleCharacters;

    for (const TextLine& line : _out.lines) {
      // Worked out per line. It goes negative when a line is wider than the area, and the text
      // then hangs over the edge.
      float dx = 0;
      if (_settings.horizontal == HorizontalAlignment::CENTER) dx = (areaWidth - line.width) / 2;
      else if (_settings.horizontal == HorizontalAlignment::RIGHT) dx = areaWidth - line.width;
      for (int i = line.firstCharacter; i < line.firstCharacter + line.characterCount; ++i) {
        const RichTextChar& c = _text.chars[i];
        if (IsBlank(c)) continue;
        const TextStyle& style = _text.styles[c.style];
        float size = RenderSize(c);
        float raise = style.superscript ? Finite(_metrics.Ascent(SizeOf(c))) * SUPERSCRIPT_RAISE : 0;
        float top = line.baseline - raise - Finite(_metrics.Ascent(size));
        TextQuad q;
        q.characterIndex = i;
        // Hidden characters still get quads, so SetVisibleCharacters can reveal them later. The
        // index counts blanks too.
        q.visible = limit < 0 || i < limit;
        q.fontSize = size;
        q.bold = style.bold;
        Color textColor = style.hasColor ? style.color : _settings.color;
        if (c.sprite >= 0) {
          const TextSprite& sprite = _text.sprites[c.sprite];
          q.kind = TextQuad::Kind::SPRITE;
          q.sprite = c.sprite;
          // Tint wins over a fixed colour when a sprite has both.
          q.color = sprite.tint ? textColor : sprite.hasColor ? sprite.color : Color::White();
          q.rect = {_x[i], top, _adv[i], size};
        } else {
          q.codepoint = c.codepoint;
          q.color = textColor;
          q.rect = {_x[i], top, _adv[i], Finite(_metrics.LineHeight(size))};
        }
        // A curve takes precedence: the alignment offsets and the quarter turn are skipped.
        if (curve) PlaceOnCurve(q, line, *curve, degreesPerPixel);
        else {
          q.rect.x += dx;
          q.rect.y += dy;
          if (_settings.turned90) TurnQuarter(q, areaWidth);
        }
        _out.quads.push_back(q);
      }
    }
    if (_settings.turned90 && !curve) _out.size = {_out.size.y, _out.size.x};
  }

  // Places the quad by its distance from the middle of its line. Angles fall to the right, which
  // reads clockwise, and each further line sits on a smaller circle. At 90 degrees, the top, the
  // rotation is 0.
  void PlaceOnCurve(TextQuad& q, const TextLine& line, const TextCurve& curve, float degreesPerPixel) {
    constexpr float DEG = std::numbers::pi_v<float> / 180.0f;
    float along = q.rect.x + q.rect.width / 2 - line.width / 2;
    float angle = curve.angularOffsetDegrees - along * degreesPerPixel;
    float lineRadius = curve.radius - (line.baseline - _out.lines.front().baseline);
    float radius = lineRadius + (line.baseline - (q.rect.y + q.rect.height / 2));
    Vector2 centre = _settings.boxSize / 2;
    Vector2 at{centre.x + radius * std::cos(angle * DEG), centre.y - radius * std::sin(angle * DEG)};
    q.rect.x = at.x - q.rect.width / 2;
    q.rect.y = at.y - q.rect.height / 2;
    q.rotation = 90 - angle;
  }

  // The text's frame turned a quarter counter-clockwise into the box: its left edge is the box's
  // bottom edge.
  static void TurnQuarter(TextQuad& q, float frameWidth) {
    // Moves only the centre; the rect keeps its unrotated width and height. In a frame 200 wide, a
    // centre at (30, 10) goes to (10, 170), near the bottom.
    Vector2 c = q.rect.Center();
    Vector2 turned{c.y, frameWidth - c.x};
    q.rect.x = turned.x - q.rect.width / 2;
    q.rect.y = turned.y - q.rect.height / 2;
    q.rotation = -90;
  }

  const RichText& _text;
  const IFontMetrics& _metrics;
  const TextLayoutSettings& _settings;
  TextLayout& _out;
  // _styleSize is indexed by style, the other two by character.
  std::vector<float> _styleSize, _x, _adv;
  std::vector<Span> _spans;
  float _width = 0, _height = 0;
  bool _wrap = false;
};

}  // namespace

void LayoutText(const RichText& text, const IFontMetrics& metrics, const TextLayoutSettings& settings,
                TextLayout& out) {
  Layouter(text, metrics, settings, out).Run();
}

TextLayout LayoutText(const RichText& text, const IFontMetrics& metrics, const TextLayoutSettings& settings) {
  TextLayout out;
  LayoutText(text, metrics, settings, out);
  return out;
}

// Uses the same test as the layout itself, so the result matches laying out again with this limit.
void SetVisibleCharacters(TextLayout& layout, int count) {
  for (TextQuad& q : layout.quads) q.visible = count < 0 || q.characterIndex < count;
}

}  // namespace Engine
