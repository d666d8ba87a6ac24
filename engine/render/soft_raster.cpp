#include "engine/render/soft_raster.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

struct Edge {
  double a = 0, b = 0, c = 0;  // a*x + b*y + c >= 0 inside
  bool inclusive = false;      // pixels whose centre lies on the edge: one of two triangles takes them
};

Edge MakeEdge(Vector2 p, Vector2 q) {
  // Worked out from the same end whichever way it runs, so two triangles sharing the edge get
  // exactly opposite values: a pixel centre on it belongs to one of them, never to none.
  bool flip = q.x < p.x || (q.x == p.x && q.y < p.y);
  if (flip) std::swap(p, q);
  Edge e;
  e.a = -(static_cast<double>(q.y) - p.y);
  e.b = static_cast<double>(q.x) - p.x;
  e.c = -(e.a * p.x + e.b * p.y);
  if (flip) {
    e.a = -e.a;
    e.b = -e.b;
    e.c = -e.c;
  }
  e.inclusive = e.a > 0 || (e.a == 0 && e.b > 0);
  return e;
}

struct Blender {
  const PixelTarget& t;
  uint32_t mr, mg, mb, ma;
  bool modulate;

  // Source over, in the renderer's arithmetic: the source is premultiplied, then the destination
  // keeps what the source's alpha leaves.
  inline void Put(uint32_t* d, uint32_t sr, uint32_t sg, uint32_t sb, uint32_t sa) const {
    if (modulate) {
      sr = Div255(sr * mr);
      sg = Div255(sg * mg);
      sb = Div255(sb * mb);
      sa = Div255(sa * ma);
    }
    if (sa == 0) return;
    uint32_t dv = *d;
    uint32_t dr, dg, db;
    if (sa == 255) {
      dr = sr;
      dg = sg;
      db = sb;
    } else {
      uint32_t keep = 255 - sa;
      dr = Div255(sr * sa) + Div255(((dv >> t.rShift) & 255) * keep);
      dg = Div255(sg * sa) + Div255(((dv >> t.gShift) & 255) * keep);
      db = Div255(sb * sa) + Div255(((dv >> t.bShift) & 255) * keep);
    }
    uint32_t out = (dr << t.rShift) | (dg << t.gShift) | (db << t.bShift);
    if (t.aShift >= 0) {
      uint32_t da = (dv >> t.aShift) & 255;
      out |= (sa + Div255(da * (255 - sa))) << t.aShift;
    } else {
      out |= dv & ~((255u << t.rShift) | (255u << t.gShift) | (255u << t.bShift));
    }
    *d = out;
  }
};

// A span of flat colour: the most common thing drawn (panels, dimmers, bars), so its source is
// worked out once for the whole span and each pixel keeps two channels a multiply.
void FillSpan(const PixelTarget& t, uint32_t* from, uint32_t* to, const Blender& blend) {
  const uint32_t a = blend.ma, keep = 255 - a;
  const uint32_t rgbMask = (255u << t.rShift) | (255u << t.gShift) | (255u << t.bShift);
  uint32_t source = (Div255(blend.mr * a) << t.rShift) | (Div255(blend.mg * a) << t.gShift) |
                    (Div255(blend.mb * a) << t.bShift);
  if (t.aShift >= 0) source |= a << t.aShift;
  const uint32_t keepMask = t.aShift >= 0 ? 0xFFFFFFFFu : rgbMask;
  if (a == 255) {
    if (t.aShift >= 0) {
      std::fill(from, to, source);
    } else {
      for (uint32_t* d = from; d < to; ++d) *d = source | (*d & ~rgbMask);
    }
    return;
  }
  for (uint32_t* d = from; d < to; ++d) {
    const uint32_t dv = *d;
    // Bytes 0 and 2, then 1 and 3, each scaled by keep/255 with rounding.
    uint32_t lo = (dv & 0x00FF00FFu) * keep + 0x00800080u;
    lo = ((lo + ((lo >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t hi = ((dv >> 8) & 0x00FF00FFu) * keep + 0x00800080u;
    hi = (hi + ((hi >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    *d = ((source + (lo | hi)) & keepMask) | (dv & ~keepMask);
  }
}

void DrawOne(PixelTarget& t, const Texture* tex, const DrawVertex* v, Vector2 scale) {
  Vector2 p[3];
  Vector2 uv[3];
  bool textured = tex && tex->Width() > 0 && tex->Height() > 0 &&
                  tex->Pixels().size() >= static_cast<size_t>(tex->Width()) * static_cast<size_t>(tex->Height());
  float tw = textured ? static_cast<float>(tex->Width()) : 1, th = textured ? static_cast<float>(tex->Height()) : 1;
  // Corners snap to a 1/256-pixel grid: the same corner worked out twice (two triangles of a
  // fan) may differ in its last bits, and an edge through pixel centres would leave a seam.
  auto snap = [](float f) { return std::round(f * 256.0f) / 256.0f; };
  for (int i = 0; i < 3; ++i) {
    p[i] = {snap(v[i].position.x * scale.x), snap(v[i].position.y * scale.y)};
    uv[i] = {v[i].uv.x * tw, v[i].uv.y * th};
    if (!std::isfinite(p[i].x) || !std::isfinite(p[i].y) || !std::isfinite(uv[i].x) || !std::isfinite(uv[i].y))
      return;
  }
  double area = (static_cast<double>(p[1].x) - p[0].x) * (static_cast<double>(p[2].y) - p[0].y) -
                (static_cast<double>(p[1].y) - p[0].y) * (static_cast<double>(p[2].x) - p[0].x);
  if (std::fabs(area) < 1e-9) return;
  if (area < 0) {
    std::swap(p[1], p[2]);
    std::swap(uv[1], uv[2]);
    area = -area;
  }
  int x0 = std::max(t.clipX0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
  int x1 = std::min(t.clipX1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))) + 1);
  int y0 = std::max(t.clipY0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
  int y1 = std::min(t.clipY1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))) + 1);
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, t.width);
  y1 = std::min(y1, t.height);
  if (x1 <= x0 || y1 <= y0) return;

  // Edge i lies opposite vertex i, so its value over the area is vertex i's weight.
  Edge e[3] = {MakeEdge(p[1], p[2]), MakeEdge(p[2], p[0]), MakeEdge(p[0], p[1])};
  auto plane = [&](float Vector2::*axis, double& dx, double& dy, double& k) {
    dx = (e[0].a * uv[0].*axis + e[1].a * uv[1].*axis + e[2].a * uv[2].*axis) / area;
    dy = (e[0].b * uv[0].*axis + e[1].b * uv[1].*axis + e[2].b * uv[2].*axis) / area;
    k = (e[0].c * uv[0].*axis + e[1].c * uv[1].*axis + e[2].c * uv[2].*axis) / area;
  };
  double dudx, dudy, uk, dvdx, dvdy, vk;
  plane(&Vector2::x, dudx, dudy, uk);
  plane(&Vector2::y, dvdx, dvdy, vk);

  Blender blend{t, Byte(v[0].color.r), Byte(v[0].color.g), Byte(v[0].color.b), Byte(v[0].color.a), false};
  blend.modulate = blend.mr != 255 || blend.mg != 255 || blend.mb != 255 || blend.ma != 255;
  if (blend.ma == 0) return;
  const uint32_t* texels = textured ? tex->Pixels().data() : nullptr;
  const bool opaqueTint = blend.ma == 255;
  // Bits of a pixel the blend keeps from what was there (a window's unused byte).
  const uint32_t spare =
      t.aShift >= 0 ? 0u : ~((255u << t.rShift) | (255u << t.gShift) | (255u << t.bShift));
  const int texW = textured ? tex->Width() : 0, texH = textured ? tex->Height() : 0;
  constexpr double FIX = 65536.0;
  const auto stepU = static_cast<int64_t>(std::llround(dudx * FIX));
  const auto stepV = static_cast<int64_t>(std::llround(dvdx * FIX));
  const int64_t maxU = static_cast<int64_t>(texW) * 65536 - 1, maxV = static_cast<int64_t>(texH) * 65536 - 1;

  for (int y = y0; y < y1; ++y) {
    double yc = y + 0.5;
    double lo = x0, hi = x1;  // pixels lo <= x < hi
    bool empty = false;
    for (const Edge& edge : e) {
      double k = edge.b * yc + edge.c;
      if (edge.a == 0) {
        if (!(k > 0 || (k == 0 && edge.inclusive))) empty = true;
        continue;
      }
      double at = -k / edge.a - 0.5;  // the pixel whose centre lies on the edge
      if (edge.a > 0) lo = std::max(lo, edge.inclusive ? std::ceil(at) : std::floor(at) + 1);
      else hi = std::min(hi, (edge.inclusive ? std::floor(at) : std::ceil(at) - 1) + 1);
    }
    if (empty || hi <= lo) continue;
    int xa = static_cast<int>(lo), xb = static_cast<int>(hi);
    uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.pitch;
    if (!texels) {
      FillSpan(t, row + xa, row + xb, blend);
      continue;
    }
    double xc = xa + 0.5;
    auto u = static_cast<int64_t>(std::llround((dudx * xc + dudy * yc + uk) * FIX));
    auto w = static_cast<int64_t>(std::llround((dvdx * xc + dvdy * yc + vk) * FIX));
    // Neighbouring pixels mostly take the same texel (art in flat colours): an opaque texel's
    // result does not depend on what lies below, so the last one is reused.
    uint32_t lastTexel = 0, lastOut = 0;
    for (int x = xa; x < xb; ++x, u += stepU, w += stepV) {
      int64_t cu = std::clamp<int64_t>(u, 0, maxU), cv = std::clamp<int64_t>(w, 0, maxV);
      uint32_t s = texels[static_cast<size_t>(cv >> 16) * static_cast<size_t>(texW) + static_cast<size_t>(cu >> 16)];
      uint32_t sa = s >> 24;
      if (sa == 0) continue;
      uint32_t* d = row + x;
      if (s == lastTexel) {
        *d = lastOut | (*d & spare);
        continue;
      }
      blend.Put(d, s & 255, (s >> 8) & 255, (s >> 16) & 255, sa);
      if (sa == 255 && opaqueTint) {
        lastTexel = s;
        lastOut = *d & ~spare;
      }
    }
  }
}

}  // namespace

void DrawMask(PixelTarget& t, const uint8_t* mask, int w, int h, int stride, int pitch, int x, int y, int toW,
              int toH, Color color) {
  if (!t.pixels || !mask || w <= 0 || h <= 0 || toW <= 0 || toH <= 0) return;
  const Blender blend{t, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a), false};
  if (blend.ma == 0) return;
  const int x0 = std::max({x, t.clipX0, 0}), x1 = std::min({x + toW, t.clipX1, t.width});
  const int y0 = std::max({y, t.clipY0, 0}), y1 = std::min({y + toH, t.clipY1, t.height});
  const bool same = w == toW && h == toH;
  for (int py = y0; py < y1; ++py) {
    const int my = same ? py - y : static_cast<int>(static_cast<int64_t>(py - y) * h / toH);
    const uint8_t* line = mask + static_cast<ptrdiff_t>(my) * pitch;
    uint32_t* row = t.pixels + static_cast<ptrdiff_t>(py) * t.pitch;
    for (int px = x0; px < x1; ++px) {
      const int mx = same ? px - x : static_cast<int>(static_cast<int64_t>(px - x) * w / toW);
      const uint32_t cover = line[static_cast<ptrdiff_t>(mx) * stride];
      if (cover == 0) continue;
      const uint32_t sa = blend.ma == 255 ? cover : Div255(cover * blend.ma);
      if (sa != 0) blend.Put(row + px, blend.mr, blend.mg, blend.mb, sa);
    }
  }
}

bool UniformColour(const DrawVertex* tri) { return tri[0].color == tri[1].color && tri[0].color == tri[2].color; }

void DrawTriangles(PixelTarget& target, const Texture* texture, const DrawVertex* vertices, uint32_t count,
                   Vector2 scale) {
  if (!target.pixels || target.width <= 0 || target.height <= 0) return;
  for (uint32_t i = 0; i + 2 < count; i += 3) DrawOne(target, texture, vertices + i, scale);
}

}  // namespace Engine
