#include "engine/ui/graphic.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/scene_object.h"

namespace Engine::UI {

namespace {
DrawVertex Vertex(const GraphicContext& ctx, Vector2 local, Vector2 uv, Color c) {
  return {ctx.toScreen.Apply(local), uv, c};
}
Color Tint(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
}  // namespace

void Graphic::AddRectQuad(DrawList& out, const GraphicContext& ctx, const Texture* texture, Rect r, Rect uv,
                          Engine::Color c) {
  DrawVertex v[4] = {
      Vertex(ctx, {r.x, r.YMax()}, {uv.x, uv.y}, c),
      Vertex(ctx, {r.XMax(), r.YMax()}, {uv.XMax(), uv.y}, c),
      Vertex(ctx, {r.XMax(), r.y}, {uv.XMax(), uv.YMax()}, c),
      Vertex(ctx, {r.x, r.y}, {uv.x, uv.YMax()}, c),
  };
  out.AddQuad(texture, v);
}

void Image::SetSpriteName(std::string name) {
  if (name == _spriteName) return;
  _spriteName = std::move(name);
  _named = nullptr;
  _namedLookedUp = false;
}

const Sprite* Image::Shown() const {
  if (_sprite && _sprite->IsStandIn() && _standInFor == _sprite && _resolved) return _resolved.get();
  return _sprite ? _sprite.get() : _named.get();
}

void Image::LookUpNamed(ISpriteProvider& sprites) {
  if (_sprite) {
    if (_sprite->IsStandIn() && _standInFor != _sprite) {
      _standInFor = _sprite;
      _resolved = sprites.GetSprite(_sprite->name);
    }
  } else if (!_spriteName.empty() && !_namedLookedUp) {
    _named = sprites.GetSprite(_spriteName);
    _namedLookedUp = true;
  }
}

void Image::Populate(DrawList& out, const GraphicContext& ctx) {
  Color c = Tint(color, ctx.alpha);
  if (c.a <= 0) return;
  if (ctx.sprites) LookUpNamed(*ctx.sprites);
  const Sprite* sprite = Shown();
  Rect r = Transform().rect;
  // The part of the sprite shown, as a fraction of its rectangle: all of it unless cropped.
  Rect crop{0, 0, 1, 1};
  if ((preserveAspect || cover) && sprite && sprite->rect.width > 0 && sprite->rect.height > 0 && r.height > 0 &&
      r.width > 0) {
    float aspect = sprite->rect.width / sprite->rect.height;
    bool wider = r.width / r.height > aspect;
    if (cover) {
      // Too wide a rectangle shows a band across the sprite's middle; too tall a column.
      if (wider) {
        crop.height = r.height * aspect / r.width;
        crop.y = (1 - crop.height) / 2;
      } else {
        crop.width = r.width / (r.height * aspect);
        crop.x = (1 - crop.width) / 2;
      }
    } else if (wider) {
      float w = r.height * aspect;
      r.x += (r.width - w) * Transform().pivot.x;
      r.width = w;
    } else {
      float h = r.width / aspect;
      r.y += (r.height - h) * Transform().pivot.y;
      r.height = h;
    }
  }
  if (type == Type::SLICED && sprite && sprite->HasBorder()) {
    PopulateSliced(out, ctx, *sprite, c);
    return;
  }
  const Texture* tex = nullptr;
  Rect uv{0, 0, 1, 1};
  if (sprite) {
    // As many pixels as the rectangle covers on screen.
    float scale = sprite->rect.width > 0 && sprite->rect.height > 0
                      ? ctx.pixelsPerUnit * std::max(r.width / sprite->rect.width, r.height / sprite->rect.height)
                      : ctx.pixelsPerUnit;
    tex = sprite->TextureAt(scale);
    Rect whole = sprite->Uv();
    uv = {whole.x + crop.x * whole.width, whole.y + crop.y * whole.height, whole.width * crop.width,
          whole.height * crop.height};
  }
  if (type == Type::FILLED) {
    if (_fillAmount <= 0) return;
    if (fillMethod == FillMethod::HORIZONTAL) {
      AddRectQuad(out, ctx, tex, {r.x, r.y, r.width * _fillAmount, r.height}, {uv.x, uv.y, uv.width * _fillAmount, uv.height}, c);
    } else if (fillMethod == FillMethod::VERTICAL) {
      float h = uv.height * _fillAmount;
      AddRectQuad(out, ctx, tex, {r.x, r.y, r.width, r.height * _fillAmount}, {uv.x, uv.YMax() - h, uv.width, h}, c);
    } else {
      PopulateRadial(out, ctx, tex, uv, c, r);
    }
    return;
  }
  AddRectQuad(out, ctx, tex, r, uv, c);
}

void Image::PopulateSliced(DrawList& out, const GraphicContext& ctx, const Sprite& s, Engine::Color c) {
  // Borders are canvas units: one unit of the sheet is one unit on the canvas.
  const Texture* tex = s.TextureAt(ctx.pixelsPerUnit);
  Rect r = Transform().rect;
  float l = s.borderLeft, b = s.borderBottom, rt = s.borderRight, t = s.borderTop;
  // Borders shrink together when the rectangle is smaller than both of them.
  if (l + rt > r.width && l + rt > 0) {
    float k = r.width / (l + rt);
    l *= k;
    rt *= k;
  }
  if (b + t > r.height && b + t > 0) {
    float k = r.height / (b + t);
    b *= k;
    t *= k;
  }
  Rect uv = s.Uv();
  Vector2 sheet = s.SheetSize();
  float tw = sheet.x > 0 ? sheet.x : 1, th = sheet.y > 0 ? sheet.y : 1;
  std::array<float, 4> xs{r.x, r.x + l, r.XMax() - rt, r.XMax()};
  std::array<float, 4> ys{r.y, r.y + b, r.YMax() - t, r.YMax()};
  std::array<float, 4> us{uv.x, uv.x + s.borderLeft / tw, uv.XMax() - s.borderRight / tw, uv.XMax()};
  std::array<float, 4> vs{uv.YMax(), uv.YMax() - s.borderBottom / th, uv.y + s.borderTop / th, uv.y};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      AddRectQuad(out, ctx, tex, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                  {us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]}, c);
    }
}

// A fan around the centre; angles are taken in the unit square the rectangle maps to, with
// the square's corners as extra stops so every edge stays straight. On a ring-shaped sprite the
// texture's empty middle leaves a wedge of the ring.
void Image::PopulateRadial(DrawList& out, const GraphicContext& ctx, const Texture* tex, Rect uv, Engine::Color c,
                           Rect r) {
  constexpr float kPi = 3.14159265358979f;
  float start = static_cast<float>(static_cast<int>(fillOrigin)) * 0.5f * kPi - 0.5f * kPi;  // BOTTOM = -90°
  float sweep = _fillAmount * 2 * kPi * (fillClockwise ? -1.0f : 1.0f);
  std::vector<float> stops{0.0f};
  for (int k = 0; k < 8; ++k) {
    float corner = kPi / 4 + kPi / 2 * static_cast<float>(k - 4);
    float rel = corner - start;
    if (fillClockwise) rel = -rel;
    while (rel <= 0) rel += 2 * kPi;
    while (rel > 2 * kPi) rel -= 2 * kPi;
    if (rel < std::fabs(sweep)) stops.push_back(rel);
  }
  stops.push_back(std::fabs(sweep));
  std::sort(stops.begin(), stops.end());
  auto point = [&](float rel) {
    float a = start + (fillClockwise ? -rel : rel);
    float dx = std::cos(a), dy = std::sin(a);
    float k = 1.0f / std::max(std::fabs(dx), std::fabs(dy));
    Vector2 n{dx * k, dy * k};  // on the unit square's edge, -1..1
    Vector2 local{r.x + (n.x + 1) * 0.5f * r.width, r.y + (n.y + 1) * 0.5f * r.height};
    Vector2 tuv{uv.x + (n.x + 1) * 0.5f * uv.width, uv.YMax() - (n.y + 1) * 0.5f * uv.height};
    return Vertex(ctx, local, tuv, c);
  };
  DrawVertex centre = Vertex(ctx, r.Center(), {uv.x + uv.width / 2, uv.y + uv.height / 2}, c);
  if (PopulateBand(out, ctx, tex, uv, c, r, start, std::fabs(sweep))) return;
  for (size_t i = 0; i + 1 < stops.size(); ++i) {
    if (stops[i + 1] - stops[i] <= 1e-6f) continue;
    out.AddTriangle(tex, centre, point(stops[i]), point(stops[i + 1]));
  }
}

// A wedge of a ring-shaped picture drawn as a band of quads between the radii its pixels lie
// in: the same pixels as the fan, without visiting the empty middle and corners. False when the
// pixels reach past the circle the rectangle holds (the fan draws those).
bool Image::PopulateBand(DrawList& out, const GraphicContext& ctx, const Texture* tex, Rect uv, Engine::Color c,
                         Rect r, float start, float sweep) {
  constexpr float kPi = 3.14159265358979f;
  constexpr float MAX_STEP = 2 * kPi / 64;
  if (!tex || sweep <= 0) return false;
  Vector2 extent = tex->RadialExtent(uv);
  int steps = std::max(1, static_cast<int>(std::ceil(sweep / MAX_STEP)));
  float step = sweep / static_cast<float>(steps);
  // The outer edge runs along chords: their corners lie out far enough that the chords clear
  // the band, and no further than the rectangle's edge, or a texel or two past it where the
  // picture is the whole texture (its edge texels stand in for what lies beyond).
  float outer = extent.y / std::cos(step / 2);
  float limit = 1.0f;
  if (uv == Rect{0, 0, 1, 1} && tex->Width() > 0 && tex->Height() > 0)
    limit += 4.0f / static_cast<float>(std::min(tex->Width(), tex->Height()));
  if (outer > limit || extent.y <= extent.x) return false;
  float inner = extent.x;
  auto at = [&](float angle, float radius) {
    float dx = std::cos(angle) * radius, dy = std::sin(angle) * radius;
    Vector2 local{r.x + (dx + 1) * 0.5f * r.width, r.y + (dy + 1) * 0.5f * r.height};
    Vector2 tuv{uv.x + (dx + 1) * 0.5f * uv.width, uv.YMax() - (dy + 1) * 0.5f * uv.height};
    return Vertex(ctx, local, tuv, c);
  };
  float dir = fillClockwise ? -1.0f : 1.0f;
  DrawVertex in0 = at(start, inner), out0 = at(start, outer);
  for (int k = 1; k <= steps; ++k) {
    float a = start + dir * (k == steps ? sweep : step * static_cast<float>(k));
    DrawVertex in1 = at(a, inner), out1 = at(a, outer);
    out.AddTriangle(tex, in0, out0, out1);
    if (inner > 0) out.AddTriangle(tex, in0, out1, in1);
    in0 = in1;
    out0 = out1;
  }
  return true;
}

void RawImage::Populate(DrawList& out, const GraphicContext& ctx) {
  Color c = Tint(color, ctx.alpha);
  if (c.a <= 0) return;
  Rect uv{uvRect.x, 1 - uvRect.YMax(), uvRect.width, uvRect.height};
  AddRectQuad(out, ctx, _texture.get(), Transform().rect, uv, c);
}

}  // namespace Engine::UI
