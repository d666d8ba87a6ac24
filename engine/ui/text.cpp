#include "engine/ui/text.h"

#include <cmath>

#include "engine/core/scene_object.h"

namespace Engine::UI {

namespace {
const IFontMetrics& FallbackMetrics() {
  static const MonospaceFontMetrics metrics;
  return metrics;
}
}  // namespace

void Text::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  _rich = RichText::Parse(_text);
  _dirty = true;
}

void Text::SetFontSize(float size) {
  if (!std::isfinite(size) || size < 0) size = 0;
  if (size == _settings.fontSize) return;
  _settings.fontSize = size;
  _dirty = true;
}

void Text::SetAlignment(HorizontalAlignment h, VerticalAlignment v) {
  _settings.horizontal = h;
  _settings.vertical = v;
  _dirty = true;
}

void Text::SetWrap(bool wrap) {
  _settings.wrap = wrap;
  _dirty = true;
}

void Text::SetMaxVisibleCharacters(int count) {
  if (count == _settings.maxVisibleCharacters) return;
  _settings.maxVisibleCharacters = count;
  // The reveal changes visibility only, not the lines.
  if (!_dirty) SetVisibleCharacters(_layout, count);
}

void Text::SetCurve(std::optional<TextCurve> curve) {
  _settings.curve = curve;
  _dirty = true;
}

void Text::SetTurned90(bool turned) {
  _settings.turned90 = turned;
  _dirty = true;
}

void Text::SetFontMetrics(const IFontMetrics* metrics) {
  if (metrics == _metrics) return;
  _metrics = metrics;
  _dirty = true;
}

const IFontMetrics& Text::Metrics() const { return _metrics ? *_metrics : FallbackMetrics(); }

void Text::Relayout(Vector2 box) {
  if (!_dirty && box == _laidOutBox && _laidOutMetrics == &Metrics()) return;
  _settings.boxSize = box;
  _settings.color = Color::White();  // tinted when drawn, so colour changes need no new layout
  LayoutText(_rich, Metrics(), _settings, _layout);
  _laidOutBox = box;
  _laidOutMetrics = &Metrics();
  _dirty = false;
}

void Text::ForceMeshUpdate() {
  _dirty = true;
  Relayout(Transform().rect.Size());
}

const TextLayout& Text::GetLayout() {
  Relayout(Transform().rect.Size());
  return _layout;
}

void Text::CalculateLayoutInputHorizontal() {
  // The unwrapped width of the text.
  TextLayoutSettings s = _settings;
  s.boxSize = {0, 0};
  s.curve.reset();
  TextLayout unwrapped = LayoutText(_rich, Metrics(), s);
  _preferred.x = _settings.turned90 ? unwrapped.size.y : unwrapped.size.x;
}

void Text::CalculateLayoutInputVertical() {
  const TextLayout& l = GetLayout();
  _preferred.y = _settings.turned90 ? l.size.x : l.size.y;
}

void Text::Populate(DrawList& out, const GraphicContext& ctx) {
  const TextLayout& l = GetLayout();
  Rect r = Transform().rect;
  float det = std::fabs(ctx.toScreen.a * ctx.toScreen.d - ctx.toScreen.b * ctx.toScreen.c);
  float scale = std::sqrt(det);
  for (const TextQuad& q : l.quads) {
    if (!q.visible || q.kind != TextQuad::Kind::GLYPH) continue;
    Color qc = q.color;  // white unless a tag gave a colour
    Color c{qc.r * color.r, qc.g * color.g, qc.b * color.b, qc.a * color.a * ctx.alpha};
    if (c.a <= 0) continue;
    // Label space has y down from the top-left corner; local space has y up.
    Vector2 centre{q.rect.x + q.rect.width / 2, q.rect.y + q.rect.height / 2};
    float rad = q.rotation * 3.14159265358979f / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    Vector2 offs[4] = {{-q.rect.width / 2, -q.rect.height / 2},
                       {q.rect.width / 2, -q.rect.height / 2},
                       {q.rect.width / 2, q.rect.height / 2},
                       {-q.rect.width / 2, q.rect.height / 2}};
    GlyphQuad g;
    g.codepoint = q.codepoint;
    g.pixelSize = q.fontSize * scale;
    g.bold = q.bold;
    g.color = c;
    for (int i = 0; i < 4; ++i) {
      // Clockwise on screen in a y-down space.
      Vector2 p{centre.x + offs[i].x * cs - offs[i].y * sn, centre.y + offs[i].x * sn + offs[i].y * cs};
      g.corners[i] = ctx.toScreen.Apply({r.x + p.x, r.YMax() - p.y});
    }
    out.AddGlyph(g);
  }
}

}  // namespace Engine::UI
