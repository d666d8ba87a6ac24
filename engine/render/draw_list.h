#pragma once
// What the UI asks the renderer to draw this frame: a plain list of textured, tinted triangles,
// glyph quads and clip rectangles, in screen pixels (origin top left, y down). Building it needs
// no graphics library, so layout and drawing can be tested and measured headless.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace Engine {

class Texture;

struct DrawVertex {
  Vector2 position;
  Vector2 uv;  // 0..1 across the texture, v from the top
  Color color;
  bool operator==(const DrawVertex&) const = default;
};

// One glyph: the renderer maps the glyph's image from its atlas onto the four corners
// (top-left, top-right, bottom-right, bottom-left).
struct GlyphQuad {
  char32_t codepoint = 0;
  float pixelSize = 0;
  bool bold = false;
  Vector2 corners[4];
  Color color;
  bool operator==(const GlyphQuad&) const = default;
};

struct DrawCommand {
  enum class Kind : uint8_t { TRIANGLES, GLYPHS, CLIP };
  Kind kind = Kind::TRIANGLES;
  const Texture* texture = nullptr;  // null draws flat colour
  uint32_t first = 0;  // into vertices (TRIANGLES, three per triangle) or glyphs
  uint32_t count = 0;
  bool clipped = false;  // CLIP: whether clip applies from here on
  Rect clip;
  bool operator==(const DrawCommand&) const = default;
};

struct DrawList {
  std::vector<DrawVertex> vertices;
  std::vector<GlyphQuad> glyphs;
  std::vector<DrawCommand> commands;
  int width = 0, height = 0;

  void Clear() {
    vertices.clear();
    glyphs.clear();
    commands.clear();
  }
  bool operator==(const DrawList&) const = default;

  void SetClip(bool clipped, Rect clip) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::CLIP;
    c.clipped = clipped;
    c.clip = clip;
    commands.push_back(c);
  }
  // Starts or extends a triangle batch with this texture.
  void AddTriangle(const Texture* texture, const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    if (commands.empty() || commands.back().kind != DrawCommand::Kind::TRIANGLES || commands.back().texture != texture) {
      DrawCommand cmd;
      cmd.texture = texture;
      cmd.first = static_cast<uint32_t>(vertices.size());
      commands.push_back(cmd);
    }
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    commands.back().count += 3;
  }
  void AddQuad(const Texture* texture, const DrawVertex v[4]) {
    AddTriangle(texture, v[0], v[1], v[2]);
    AddTriangle(texture, v[0], v[2], v[3]);
  }
  void AddGlyph(const GlyphQuad& g) {
    if (commands.empty() || commands.back().kind != DrawCommand::Kind::GLYPHS) {
      DrawCommand cmd;
      cmd.kind = DrawCommand::Kind::GLYPHS;
      cmd.first = static_cast<uint32_t>(glyphs.size());
      commands.push_back(cmd);
    }
    glyphs.push_back(g);
    commands.back().count += 1;
  }
};

}  // namespace Engine
