#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "engine/render/soft_raster.h"

using namespace Engine;

namespace {

struct Canvas {
  std::vector<uint32_t> pixels;
  PixelTarget target;
  explicit Canvas(int w, int h, uint32_t fill = 0) : pixels(static_cast<size_t>(w) * h, fill) {
    target.pixels = pixels.data();
    target.width = target.pitch = w;
    target.height = h;
    target.aShift = 24;
    target.clipX1 = w;
    target.clipY1 = h;
  }
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * target.width + x]; }
  int Red(int x, int y) const { return static_cast<int>(At(x, y) & 255); }
};

DrawVertex V(float x, float y, Color c = {1, 1, 1, 1}, float u = 0, float v = 0) { return {{x, y}, {u, v}, c}; }

// A fan of triangles around (cx, cy) out to the square of half-side r, cut at the given angles.
std::vector<DrawVertex> Fan(float cx, float cy, float r, const std::vector<float>& degrees, Color c) {
  std::vector<DrawVertex> out;
  auto edge = [&](float deg) {
    float a = deg * 3.14159265f / 180;
    float dx = std::cos(a), dy = std::sin(a);
    float k = r / std::max(std::fabs(dx), std::fabs(dy));
    return V(cx + dx * k, cy + dy * k, c);
  };
  for (size_t i = 0; i + 1 < degrees.size(); ++i) {
    out.push_back(V(cx, cy, c));
    out.push_back(edge(degrees[i]));
    out.push_back(edge(degrees[i + 1]));
  }
  return out;
}

}  // namespace

// Triangles that share edges cover every pixel once: a half-transparent fan blends each pixel
// of its square exactly once, with no seam left bare or drawn twice, wherever its centre lies
// and whichever way its triangles wind.
TEST(SoftRasterTest, SharedEdgesLeaveNoSeam) {
  struct Case {
    float cx, cy;
    std::vector<float> degrees;
  };
  std::vector<Case> cases = {
      {32, 32, {-45, 45, 135, 225, 315}},           // corners on pixel corners, 45-degree edges
      {32.5f, 32.5f, {-45, 45, 135, 225, 315}},     // corners on pixel centres
      {31.3f, 32.7f, {0, 30, 45, 100, 135, 200, 225, 300, 315, 360}},
      {32, 32, {315, 225, 135, 45, -45}},            // the other winding
  };
  // A corner two triangles share, worked out twice with a rounding apart.
  {
    Canvas canvas(64, 64);
    Color half{1, 1, 1, 0.5f};
    std::vector<DrawVertex> fan = {V(12, 52, half), V(12, 12, half),          V(52, 12, half),
                                   V(12, 52, half), V(52, 12.00001f, half),   V(52, 52, half)};
    DrawTriangles(canvas.target, nullptr, fan.data(), static_cast<uint32_t>(fan.size()));
    for (int i = 13; i < 51; ++i) EXPECT_NEAR(canvas.Red(i, 63 - i), 128, 1) << i;
  }
  for (const Case& c : cases) {
    Canvas canvas(64, 64);
    std::vector<DrawVertex> fan = Fan(c.cx, c.cy, 20, c.degrees, {1, 1, 1, 0.5f});
    DrawTriangles(canvas.target, nullptr, fan.data(), static_cast<uint32_t>(fan.size()));
    std::map<int, int> seen;
    for (int y = static_cast<int>(c.cy) - 17; y < static_cast<int>(c.cy) + 17; ++y)
      for (int x = static_cast<int>(c.cx) - 17; x < static_cast<int>(c.cx) + 17; ++x) ++seen[canvas.Red(x, y)];
    EXPECT_EQ(seen.size(), 1u) << "centre " << c.cx << "," << c.cy << ": " << seen.begin()->first << " x"
                               << seen.begin()->second;
    EXPECT_NEAR(seen.begin()->first, 128, 1);
    EXPECT_EQ(canvas.At(2, 2), 0u);  // outside the square: untouched
  }
}

// A turned, tinted quad takes each pixel from the nearest texel of its texture, blends source
// over what lies below, writes nothing outside the clip, and puts the channels where the target's
// format has them.
TEST(SoftRasterTest, SamplesTintsClipsAndKeepsTheTargetFormat) {
  Texture tex("quarters", 2, 2);
  tex.Pixels() = {0xFF0000FFu, 0xFF00FF00u,   // red, green (top row)
                  0xFFFF0000u, 0x00000000u};  // blue, clear
  // The quad turned by 90 degrees: the texture's top-left lands at the bottom-left.
  Color tint{1, 1, 1, 1};
  std::vector<DrawVertex> quad = {V(10, 50, tint, 0, 0), V(10, 10, tint, 1, 0), V(50, 10, tint, 1, 1),
                                  V(10, 50, tint, 0, 0), V(50, 10, tint, 1, 1), V(50, 50, tint, 0, 1)};
  Canvas canvas(64, 64, 0xFF404040u);
  DrawTriangles(canvas.target, &tex, quad.data(), 6);
  EXPECT_EQ(canvas.At(15, 45), 0xFF0000FFu);  // red
  EXPECT_EQ(canvas.At(15, 15), 0xFF00FF00u);  // green
  EXPECT_EQ(canvas.At(45, 45), 0xFFFF0000u);  // blue
  EXPECT_EQ(canvas.At(45, 15), 0xFF404040u);  // clear: what was there
  EXPECT_EQ(canvas.At(5, 5), 0xFF404040u);

  // Half-transparent grey tint over a window's pixels (red high, no alpha), clipped to the left.
  Canvas window(64, 64, 0xAA000000u);
  window.target.rShift = 16;
  window.target.bShift = 0;
  window.target.aShift = -1;
  window.target.clipX1 = 30;
  for (DrawVertex& v : quad) v.color = {0.5f, 0.5f, 0.5f, 0.5f};
  DrawTriangles(window.target, &tex, quad.data(), 6);
  EXPECT_EQ(window.At(15, 45), 0xAA400000u);  // red halved, at half strength, in the high byte
  EXPECT_EQ(window.At(45, 45), 0xAA000000u);  // past the clip

  // An opaque grey tint: a run of pixels from one texel each get the same colour, and each keeps
  // its own spare byte.
  Canvas spares(64, 64);
  for (size_t i = 0; i < spares.pixels.size(); ++i) spares.pixels[i] = static_cast<uint32_t>(i % 251) << 24;
  spares.target.rShift = 16;
  spares.target.bShift = 0;
  spares.target.aShift = -1;
  for (DrawVertex& v : quad) v.color = {0.5f, 0.5f, 0.5f, 1};
  DrawTriangles(spares.target, &tex, quad.data(), 6);
  for (int x : {12, 13, 14, 20, 28})
    EXPECT_EQ(spares.At(x, 45), (static_cast<uint32_t>((45 * 64 + x) % 251) << 24) | 0x800000u) << x;

  // Flat colour, opaque and half, the same way round.
  std::vector<DrawVertex> flat = {V(0, 0, {1, 0, 0, 1}), V(8, 0, {1, 0, 0, 1}), V(8, 8, {1, 0, 0, 1}),
                                  V(0, 0, {0, 0, 1, 0.5f}), V(8, 8, {0, 0, 1, 0.5f}), V(0, 8, {0, 0, 1, 0.5f})};
  DrawTriangles(window.target, nullptr, flat.data(), 6);
  EXPECT_EQ(window.At(6, 1), 0xAAFF0000u);  // red in the high byte, the spare byte kept
  EXPECT_EQ(window.At(1, 6), 0xAA000080u);  // half blue over black
}

// A glyph's coverage blends its colour over what is there: one to one, clipped, and scaled to
// the nearest coverage byte when a glyph of a near size stands in.
TEST(SoftRasterTest, MaskBlendsItsColourByCoverage) {
  // 2 x 2 coverage, as the alpha bytes of RGBA pixels: full, half / none, full.
  const uint8_t rgba[] = {255, 255, 255, 255, 255, 255, 255, 128, 255, 255, 255, 0, 255, 255, 255, 255};
  Canvas canvas(8, 8, 0xFF000000u);
  canvas.target.clipX1 = 7;
  DrawMask(canvas.target, rgba + 3, 2, 2, 4, 8, 1, 1, 2, 2, {1, 0, 0, 1});
  EXPECT_EQ(canvas.At(1, 1), 0xFF0000FFu);  // full: red
  EXPECT_EQ(canvas.At(2, 1), 0xFF000080u);  // half: half red over black
  EXPECT_EQ(canvas.At(1, 2), 0xFF000000u);  // none: untouched
  EXPECT_EQ(canvas.At(2, 2), 0xFF0000FFu);
  // Twice the size from (4, 4): each byte covers two by two pixels; the clip stops column 7.
  DrawMask(canvas.target, rgba + 3, 2, 2, 4, 8, 4, 4, 4, 4, {0, 1, 0, 0.5f});
  EXPECT_EQ(canvas.At(4, 4), 0xFF008000u);  // half green
  EXPECT_EQ(canvas.At(5, 5), 0xFF008000u);
  EXPECT_EQ(canvas.At(6, 4), 0xFF004000u);  // half coverage at half strength
  EXPECT_EQ(canvas.At(4, 6), 0xFF000000u);
  EXPECT_EQ(canvas.At(6, 6), 0xFF008000u);
  EXPECT_EQ(canvas.At(7, 6), 0xFF000000u);  // past the clip
}
