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
  _dirty = _widthDirty = true;
}

void Text::SetFontSize(float size) {
  if (!std::isfinite(size) || size < 0) size = 0;
  if (size == _settings.fontSize) return;
  _settings.fontSize = size;
  _dirty = _widthDirty = true;
}

void Text::SetAlignment(HorizontalAlignment h, VerticalAlignment v) {
  _settings.horizontal = h;
  _settings.vertical = v;
  _dirty = _widthDirty = true;
}

void Text::SetWrap(bool wrap) {
  _settings.wrap = wrap;
  _dirty = _widthDirty = true;
}

void Text::SetMaxVisibleCharacters(int count) {
  if (count == _settings.maxVisibleCharacters) return;
  _settings.maxVisibleCharacters = count;
  // The reveal changes visibility only, not the lines.
  if (!_dirty) SetVisibleCharacters(_layout, count);
}

void Text::SetCurve(std::optional<TextCurve> curve) {
  _settings.curve = curve;
  _dirty = _widthDirty = true;
}

void Text::SetTurned90(bool turned) {
  _settings.turned90 = turned;
  _dirty = _widthDirty = true;
}

void Text::SetFontMetrics(const IFontMetrics* metrics) {
  if (metrics == _metrics) return;
  _metrics = metrics;
  _dirty = _widthDirty = true;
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
  _dirty = _widthDirty = true;
  Relayout(Transform().rect.Size());
}

const TextLayout& Text::GetLayout() {
  Relayout(Transform().rect.Size());
  return _layout;
}

void Text::CalculateLayoutInputHorizontal() {
  // The unwrapped width of the text; it changes only with the text, its settings or the font.
  if (!_widthDirty && _preferredWidthMetrics == &Metrics()) return;
  _widthDirty = false;
  _preferredWidthMetrics = &Metrics();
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

namespace {
// A quad's corners on screen, top-left first and clockwise, turned about its centre by its
// rotation. Label space has y down from the box's top-left corner; local space has y up.
void ScreenCorners(const GraphicContext& ctx, const TextQuad& q, Rect r, Vector2 out[4]) {
  Vector2 centre{q.rect.x + q.rect.width / 2, q.rect.y + q.rect.height / 2};
  float rad = q.rotation * 3.14159265358979f / 180.0f;
  float cs = std::cos(rad), sn = std::sin(rad);
  Vector2 offs[4] = {{-q.rect.width / 2, -q.rect.height / 2},
                     {q.rect.width / 2, -q.rect.height / 2},
                     {q.rect.width / 2, q.rect.height / 2},
                     {-q.rect.width / 2, q.rect.height / 2}};
  for (int i = 0; i < 4; ++i) {
    Vector2 p{centre.x + offs[i].x * cs - offs[i].y * sn, centre.y + offs[i].x * sn + offs[i].y * cs};
    out[i] = ctx.toScreen.Apply({r.x + p.x, r.YMax() - p.y});
  }
}
}  // namespace

void Text::Populate(DrawList& out, const GraphicContext& ctx) {
  const TextLayout& l = GetLayout();
  Rect r = Transform().rect;
  float det = std::fabs(ctx.toScreen.a * ctx.toScreen.d - ctx.toScreen.b * ctx.toScreen.c);
  float scale = std::sqrt(det);
  for (const TextQuad& q : l.quads) {
    if (!q.visible) continue;
    if (q.kind == TextQuad::Kind::SPRITE) {
      PopulateSprite(out, ctx, q, r);
      continue;
    }
    Color qc = q.color;  // white unless a tag gave a colour
    Color c{qc.r * color.r, qc.g * color.g, qc.b * color.b, qc.a * color.a * ctx.alpha};
    if (c.a <= 0) continue;
    GlyphQuad g;
    g.codepoint = q.codepoint;
    g.pixelSize = q.fontSize * scale;
    g.bold = q.bold;
    g.color = c;
    ScreenCorners(ctx, q, r, g.corners);
    out.AddGlyph(g);
  }
}

void Text::PopulateSprite(DrawList& out, const GraphicContext& ctx, const TextQuad& q, Rect r) {
  if (!ctx.sprites || q.sprite < 0 || q.sprite >= static_cast<int>(_layout.sprites.size())) return;
  const TextSprite& ts = _layout.sprites[static_cast<size_t>(q.sprite)];
  std::shared_ptr<const Sprite> sprite = ctx.sprites->GetSprite(ts.name);
  if (!sprite || !sprite->HasPixels()) return;
  // Its own colours, unless the tag asks for the text's colour (which the label's colour tints)
  // or gives a colour of its own; the label's opacity fades it either way.
  Color c = ts.tint ? Color{q.color.r * color.r, q.color.g * color.g, q.color.b * color.b, q.color.a * color.a}
                    : Color{q.color.r, q.color.g, q.color.b, q.color.a * color.a};
  c.a *= ctx.alpha;
  if (c.a <= 0) return;
  float scale = sprite->rect.height > 0 ? ctx.pixelsPerUnit * q.rect.height / sprite->rect.height : ctx.pixelsPerUnit;
  const Texture* texture = sprite->TextureAt(scale);
  Rect uv = sprite->Uv();
  // Turned with its line on a curve, like the glyphs beside it.
  Vector2 corners[4];
  ScreenCorners(ctx, q, r, corners);
  Vector2 uvs[4] = {{uv.x, uv.y}, {uv.XMax(), uv.y}, {uv.XMax(), uv.YMax()}, {uv.x, uv.YMax()}};
  DrawVertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {corners[i], uvs[i], c};
  out.AddQuad(texture, v);
}

}  // namespace Engine::UI
