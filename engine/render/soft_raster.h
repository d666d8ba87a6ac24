#pragma once
// Textured, tinted triangles drawn on the CPU straight into 32-bit pixels. SDL's software
// renderer draws a turned triangle through a generic per-pixel path (about 20 ns a pixel here);
// the spinner rings turn every frame, so they come here instead: one span per row, texture
// coordinates stepped along it, nearest texel, the same blend (source over) as the renderer's.
#include <cstdint>

#include "engine/render/draw_list.h"

namespace Engine {

// 32-bit pixels to draw into; the shifts say where each channel sits in a pixel's word.
struct PixelTarget {
  uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  int pitch = 0;  // in pixels
  int rShift = 0, gShift = 8, bShift = 16;
  int aShift = -1;  // -1: no alpha channel (a window's pixels)
  // Only these pixels are written: x0 <= x < x1, y0 <= y < y1.
  int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
};

// Draws count vertices (three a triangle, positions in target pixels after scale) with the
// texture's pixels, each triangle in its first vertex's colour. A null or empty texture draws
// the colour flat.
void DrawTriangles(PixelTarget& target, const Texture* texture, const DrawVertex* vertices, uint32_t count,
                   Vector2 scale = {1, 1});

// Blends `color` through an 8-bit coverage mask of w x h (a glyph's image), whose bytes lie
// `stride` apart along a row and `pitch` apart between rows, onto the toW x toH pixels from
// (x, y): one to one, or scaled to the nearest mask byte.
void DrawMask(PixelTarget& target, const uint8_t* mask, int w, int h, int stride, int pitch, int x, int y, int toW,
              int toH, Color color);

// Whether a triangle's three vertices have one colour (what DrawTriangles draws them with).
bool UniformColour(const DrawVertex* triangle);

}  // namespace Engine
