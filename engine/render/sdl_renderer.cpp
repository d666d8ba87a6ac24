#include "engine/render/sdl_renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <utility>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/render/soft_raster.h"
#include "engine/render/texture.h"
#include "engine/render/ttf_font.h"

namespace Engine {

namespace {
constexpr int ATLAS_SIZE = 1024;
constexpr int MAX_ATLASES = 8;

// How far in from its edges a picture is wholly opaque: 0 when every pixel is, up to 2 when
// only its outer rings are not (a picture rasterised a fraction of a pixel larger than its
// art leaves a part-covered last row and column), -1 otherwise.
int OpaqueInset(const uint32_t* px, int w, int h) {
  constexpr int MOST = 2;
  int inset = 0;
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = px + static_cast<size_t>(y) * w;
    for (int x = 0; x < w; ++x) {
      if ((row[x] >> 24) == 255) continue;
      int ring = std::min({x, y, w - 1 - x, h - 1 - y}) + 1;  // 1 for the outermost ring
      if (ring > MOST) return -1;
      inset = std::max(inset, ring);
    }
  }
  return inset;
}

SDL_Color ToSdl(const Color& c) {
  auto b = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}
}  // namespace

namespace {

// A GL that draws on the CPU (Mesa's llvmpipe and friends) is no faster at 2D than SDL's own
// software renderer, and it maps a compiler's worth of libraries and starts slowly.
bool IsSoftwareGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string(info.name).rfind("opengl", 0) != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
  if (!name) return false;
  std::string text(reinterpret_cast<const char*>(name));
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    if (text.find(soft) != std::string::npos) return true;
  return false;
}

// Whether this machine can have a graphics processor at all: a kernel render node or a vendor's
// device. Without one every accelerated renderer is software underneath, so it is not tried.
bool MayHaveGpu() {
  std::error_code ec;
  for (const char* path : {"/dev/dri", "/dev/nvidia0"})
    if (std::filesystem::exists(path, ec)) return true;
  return false;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  // The software renderer writes straight into the window's surface, not through a GL texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A renderer named in SDL_RENDER_DRIVER is taken as asked.
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  bool tryAccelerated = (asked && *asked) || MayHaveGpu();
  std::string why;
  if (tryAccelerated) {
    r->_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r->_renderer) {
      why = std::string("no accelerated renderer: ") + SDL_GetError();
    } else if (!(asked && *asked) && IsSoftwareGl(r->_renderer)) {
      why = "the accelerated renderer draws on the CPU";
      SDL_DestroyRenderer(r->_renderer);
      r->_renderer = nullptr;
    }
  } else {
    why = "no graphics device";
  }
  if (!r->_renderer) r->_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r->_renderer) {
    Log::Error(std::string("Cannot make a renderer: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(r->_renderer, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  r->_retained = SDL_GetRendererInfo(r->_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  r->_window = window;
  Log::Info("Renderer: " + r->Name() + (why.empty() ? std::string() : " (" + why + ")"));
  return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int width, int height, bool retained) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  r->_retained = retained;
  if (!r->ResizeOffscreen(width, height)) return nullptr;
  return r;
}

bool SdlRenderer::ResizeOffscreen(int width, int height) {
  width = std::clamp(width, 1, 16384);
  height = std::clamp(height, 1, 16384);
  if (_surface && _surface->w == width && _surface->h == height) return true;
  ReleaseTextures();
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_surface) SDL_FreeSurface(_surface);
  _renderer = nullptr;
  _havePrevious = false;
  DropLayer();
  // A kept surface stands in for a window's pixels, so it has their format: no alpha.
  _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, _retained ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_RGBA32);
  if (_surface) _renderer = SDL_CreateSoftwareRenderer(_surface);
  if (!_renderer) {
    Log::Error(std::string("Cannot make an offscreen renderer: ") + SDL_GetError());
    return false;
  }
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  return true;
}

SdlRenderer::~SdlRenderer() {
  ReleaseTextures();
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_surface) SDL_FreeSurface(_surface);
}

void SdlRenderer::ReleaseTextures() {
  for (auto& [k, t] : _textures) SDL_DestroyTexture(t.texture);
  _textures.clear();
  for (auto& [k, t] : _scaled) SDL_DestroyTexture(t.texture);
  _scaled.clear();
  _scaledSeen.clear();
  _scaledPixels = 0;
  for (auto& a : _atlases) SDL_DestroyTexture(a.texture);
  _atlases.clear();
  _glyphSlots.clear();
}

void SdlRenderer::SetFont(TtfFont* font) {
  if (font == _font) return;
  _font = font;
  // Slots point into the old font's glyph images.
  for (auto& a : _atlases) SDL_DestroyTexture(a.texture);
  _atlases.clear();
  _glyphSlots.clear();
  _glyphAsked.clear();
}

std::string SdlRenderer::Name() const {
  SDL_RendererInfo info{};
  if (!_renderer || SDL_GetRendererInfo(_renderer, &info) != 0 || !info.name) return "none";
  return std::string(info.name) + ((info.flags & SDL_RENDERER_ACCELERATED) ? " (accelerated)" : "");
}

void SdlRenderer::OutputSize(int& width, int& height) const {
  width = height = 0;
  if (_renderer) SDL_GetRendererOutputSize(_renderer, &width, &height);
}

SDL_Texture* SdlRenderer::TextureFor(const Texture* texture) {
  if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return nullptr;
  CachedTexture& c = _textures[texture];
  // A freed texture's address may come back for another one: check what it was.
  if (c.texture && (c.name != texture->Name() || c.width != texture->Width() || c.height != texture->Height())) {
    SDL_DestroyTexture(c.texture);
    c = CachedTexture{};
  }
  if (!c.texture) {
    c.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture->Width(),
                                  texture->Height());
    if (!c.texture) return nullptr;
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeLinear);
    c.name = texture->Name();
    c.width = texture->Width();
    c.height = texture->Height();
    c.version = 0;
  }
  if (c.version != texture->Version()) {
    SDL_UpdateTexture(c.texture, nullptr, texture->Pixels().data(), texture->Width() * 4);
    c.version = texture->Version();
    c.opaqueInset = OpaqueInset(texture->Pixels().data(), texture->Width(), texture->Height());
  }
  c.lastUsed = _frame;
  return c.texture;
}

namespace {
uint64_t GlyphKey(char32_t cp, int px, bool bold) {
  return (static_cast<uint64_t>(cp) << 20) | (static_cast<uint64_t>(px) << 1) | (bold ? 1u : 0u);
}
}  // namespace

SdlRenderer::GlyphSlot* SdlRenderer::GlyphFor(char32_t cp, int px, bool bold) {
  const uint64_t key = GlyphKey(cp, px, bold);
  if (auto it = _glyphSlots.find(key); it != _glyphSlots.end()) return &it->second;
  // Text growing in a tween asks for a new size every frame or two: until a size has been asked
  // for three frames running, a glyph already made at a size near it stands in, scaled.
  auto& [first, last] = _glyphAsked[key];
  if (last != _frame - 1 && last != _frame) first = _frame;
  last = _frame;
  if (_frame - first < 2)
    for (int d = 1; d <= std::max(1, px / 8); ++d)
      for (int near : {px - d, px + d})
        if (auto it = _glyphSlots.find(GlyphKey(cp, near, bold)); near > 0 && it != _glyphSlots.end())
          return &it->second;
  GlyphSlot slot;
  slot.pixelSize = px;
  SDL_Surface* s = _font ? _font->RenderGlyph(cp, px, bold) : nullptr;
  if (s && s->w > 0 && s->h > 0 && s->w <= ATLAS_SIZE && s->h <= ATLAS_SIZE && s->format &&
      s->format->format == SDL_PIXELFORMAT_RGBA32) {
    slot.image = s;
    slot.width = s->w;
    slot.height = s->h;
    slot.empty = false;
  }
  _glyphAsked.erase(key);
  return &(_glyphSlots[key] = slot);
}

bool SdlRenderer::PlaceInAtlas(GlyphSlot& slot) {
  if (slot.atlas) return true;
  if (slot.empty || !slot.image) return false;
  const int w = slot.width, h = slot.height;
  if (_atlases.empty() || _atlases.back().y + std::max(_atlases.back().rowHeight, h) > ATLAS_SIZE) {
    if (static_cast<int>(_atlases.size()) >= MAX_ATLASES) {
      // Full: start over rather than grow without bound; the glyphs keep their images.
      for (auto& a : _atlases) SDL_DestroyTexture(a.texture);
      _atlases.clear();
      for (auto& [key, other] : _glyphSlots) other.atlas = nullptr;
    }
    Atlas a;
    a.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, ATLAS_SIZE, ATLAS_SIZE);
    if (!a.texture) return false;
    SDL_SetTextureBlendMode(a.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(a.texture, SDL_ScaleModeLinear);
    std::vector<uint32_t> clear(static_cast<size_t>(ATLAS_SIZE) * ATLAS_SIZE, 0);
    SDL_UpdateTexture(a.texture, nullptr, clear.data(), ATLAS_SIZE * 4);
    _atlases.push_back(a);
  }
  Atlas& a = _atlases.back();
  if (a.x + w > ATLAS_SIZE) {
    a.x = 0;
    a.y += a.rowHeight + 1;
    a.rowHeight = 0;
  }
  if (a.y + h > ATLAS_SIZE) return false;
  SDL_Rect dst{a.x, a.y, w, h};
  SDL_UpdateTexture(a.texture, &dst, slot.image->pixels, slot.image->pitch);
  slot.atlas = a.texture;
  slot.u0 = static_cast<float>(a.x) / ATLAS_SIZE;
  slot.v0 = static_cast<float>(a.y) / ATLAS_SIZE;
  slot.u1 = static_cast<float>(a.x + w) / ATLAS_SIZE;
  slot.v1 = static_cast<float>(a.y + h) / ATLAS_SIZE;
  a.x += w + 1;
  a.rowHeight = std::max(a.rowHeight, h);
  return true;
}

void SdlRenderer::DrawGlyphs(const DrawList& list, const DrawCommand& cmd) {
  std::vector<SDL_Vertex> verts;
  SDL_Texture* current = nullptr;
  auto flush = [&] {
    if (!verts.empty()) SDL_RenderGeometry(_renderer, current, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
    verts.clear();
  };
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetScale(_renderer, &scaleX, &scaleY);
  PixelTarget target;
  // Upright glyphs are blended here straight from their images where the pixels are at hand;
  // SDL's textured triangles cost several times as much.
  const bool direct = scaleX == 1 && scaleY == 1 && TargetPixels(target, 1, 1);
  bool sdlPending = true;
  // What SDL has queued is drawn before pixels are written directly over it.
  auto beforeDirect = [&] {
    flush();
    if (sdlPending) SDL_RenderFlush(_renderer);
    sdlPending = false;
  };
  for (uint32_t i = cmd.first; i < cmd.first + cmd.count && i < list.glyphs.size(); ++i) {
    const GlyphQuad& g = list.glyphs[i];
    int px = std::clamp(static_cast<int>(std::lround(g.pixelSize)), 1, 256);
    GlyphSlot& slot = *GlyphFor(g.codepoint, px, g.bold);
    if (slot.empty) continue;
    // A stand-in of another size is drawn scaled to this one.
    const float scale = static_cast<float>(px) / static_cast<float>(slot.pixelSize);
    const float w = std::round(slot.width * scale), h = std::round(slot.height * scale);
    Vector2 k[4] = {g.corners[0], g.corners[1], g.corners[2], g.corners[3]};
    // An upright glyph drawn at the size of its image goes onto whole pixels, one texel to a
    // pixel: squeezed into its fractional box, a thin stem would lose a column and look faint.
    bool upright = std::fabs(k[0].y - k[1].y) < 0.01f && std::fabs(k[0].x - k[3].x) < 0.01f && k[1].x > k[0].x &&
                   k[3].y > k[0].y;
    // Its box's height tells whether it is scaled; its width is the advance, which a bold or
    // overhanging glyph's image may exceed.
    if (upright && std::fabs((k[3].y - k[0].y) - h) < 1.5f) {
      float x = std::round(k[0].x), y = std::round(k[0].y);
      if (direct) {
        beforeDirect();
        const auto* bytes = static_cast<const uint8_t*>(slot.image->pixels);
        DrawMask(target, bytes + 3, slot.width, slot.height, 4, slot.image->pitch, static_cast<int>(x),
                 static_cast<int>(y), static_cast<int>(w), static_cast<int>(h), g.color);
        continue;
      }
      k[0] = {x, y};
      k[1] = {x + w, y};
      k[2] = {x + w, y + h};
      k[3] = {x, y + h};
    }
    if (direct) {
      // Turned or squeezed: two textured triangles of our own.
      if (!slot.texture) {
        auto texture = std::make_shared<Texture>("glyph", slot.width, slot.height);
        for (int row = 0; row < slot.height; ++row)
          std::memcpy(texture->Pixels().data() + static_cast<size_t>(row) * slot.width,
                      static_cast<const uint8_t*>(slot.image->pixels) + static_cast<ptrdiff_t>(row) * slot.image->pitch,
                      static_cast<size_t>(slot.width) * 4);
        slot.texture = std::move(texture);
      }
      beforeDirect();
      const DrawVertex quad[6] = {{k[0], {0, 0}, g.color}, {k[1], {1, 0}, g.color}, {k[2], {1, 1}, g.color},
                                  {k[0], {0, 0}, g.color}, {k[2], {1, 1}, g.color}, {k[3], {0, 1}, g.color}};
      DrawTriangles(target, slot.texture.get(), quad, 6);
      continue;
    }
    if (!PlaceInAtlas(slot)) continue;
    if (slot.atlas != current) {
      flush();
      current = slot.atlas;
    }
    sdlPending = true;
    SDL_Color c = ToSdl(g.color);
    SDL_Vertex v[4] = {
        {{k[0].x, k[0].y}, c, {slot.u0, slot.v0}},
        {{k[1].x, k[1].y}, c, {slot.u1, slot.v0}},
        {{k[2].x, k[2].y}, c, {slot.u1, slot.v1}},
        {{k[3].x, k[3].y}, c, {slot.u0, slot.v1}},
    };
    for (int k : {0, 1, 2, 0, 2, 3}) verts.push_back(v[k]);
  }
  flush();
}

namespace {

// Where a command draws, in list pixels; empty for a clip change.
struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty = true;
  void Add(Vector2 p) {
    if (empty) {
      x0 = x1 = p.x;
      y0 = y1 = p.y;
      empty = false;
      return;
    }
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  void Add(const Box& b) {
    if (b.empty) return;
    Add(Vector2{b.x0, b.y0});
    Add(Vector2{b.x1, b.y1});
  }
};

Box BoundsOf(const DrawList& list, const DrawCommand& cmd) {
  Box box;
  if (cmd.kind == DrawCommand::Kind::TRIANGLES) {
    for (uint32_t i = cmd.first; i < cmd.first + cmd.count && i < list.vertices.size(); ++i)
      box.Add(list.vertices[i].position);
  } else if (cmd.kind == DrawCommand::Kind::GLYPHS) {
    // A glyph's image may overhang its box by a little (bold, italics): the margin covers it.
    for (uint32_t i = cmd.first; i < cmd.first + cmd.count && i < list.glyphs.size(); ++i)
      for (const Vector2& c : list.glyphs[i].corners) box.Add(c);
  }
  return box;
}

bool SameCommand(const DrawList& a, const DrawCommand& x, const DrawList& b, const DrawCommand& y) {
  if (x.kind != y.kind || x.texture != y.texture || x.textureVersion != y.textureVersion || x.count != y.count ||
      x.clipped != y.clipped || !(x.clip == y.clip))
    return false;
  if (x.kind == DrawCommand::Kind::TRIANGLES) {
    if (x.first + x.count > a.vertices.size() || y.first + y.count > b.vertices.size()) return false;
    return std::equal(a.vertices.begin() + x.first, a.vertices.begin() + x.first + x.count,
                      b.vertices.begin() + y.first);
  }
  if (x.kind == DrawCommand::Kind::GLYPHS) {
    if (x.first + x.count > a.glyphs.size() || y.first + y.count > b.glyphs.size()) return false;
    return std::equal(a.glyphs.begin() + x.first, a.glyphs.begin() + x.first + x.count, b.glyphs.begin() + y.first);
  }
  return true;
}

}  // namespace

namespace {

float AreaOf(const Box& b) { return b.empty ? 0 : (b.x1 - b.x0) * (b.y1 - b.y0); }

Box Union(const Box& a, const Box& b) {
  Box u = a;
  u.Add(b);
  return u;
}

// Boxes to draw again, kept few: a box joins another when they overlap or lie so close that one
// pass over both costs about what two would.
class BoxSet {
 public:
  explicit BoxSet(size_t most) : _most(most) {}
  void Add(Box b) {
    if (b.empty) return;
    for (;;) {
      auto near = std::find_if(_boxes.begin(), _boxes.end(), [&](const Box& o) {
        return AreaOf(Union(o, b)) <= AreaOf(o) + AreaOf(b) + SLACK;
      });
      if (near == _boxes.end()) break;
      b = Union(*near, b);
      _boxes.erase(near);
    }
    _boxes.push_back(b);
    while (_boxes.size() > _most) MergeCheapestPair();
  }
  const std::vector<Box>& Boxes() const { return _boxes; }

 private:
  static constexpr float SLACK = 64 * 64;
  void MergeCheapestPair() {
    size_t bi = 0, bj = 1;
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < _boxes.size(); ++i)
      for (size_t j = i + 1; j < _boxes.size(); ++j) {
        float grow = AreaOf(Union(_boxes[i], _boxes[j])) - AreaOf(_boxes[i]) - AreaOf(_boxes[j]);
        if (grow < best) {
          best = grow;
          bi = i;
          bj = j;
        }
      }
    _boxes[bi] = Union(_boxes[bi], _boxes[bj]);
    _boxes.erase(_boxes.begin() + static_cast<std::ptrdiff_t>(bj));
  }
  size_t _most;
  std::vector<Box> _boxes;
};

// Two commands of one kind, texture and size are compared triangle by triangle (glyph by
// glyph): a batch spanning the screen whose one bar grew redraws the bar, not the screen.
void AddDifference(const DrawList& a, const DrawCommand& x, const DrawList& b, const DrawCommand& y, BoxSet& out) {
  bool comparable = x.kind == y.kind && x.texture == y.texture && x.textureVersion == y.textureVersion &&
                    x.count == y.count;
  if (comparable && x.kind == DrawCommand::Kind::TRIANGLES && x.first + x.count <= a.vertices.size() &&
      y.first + y.count <= b.vertices.size()) {
    for (uint32_t k = 0; k + 3 <= x.count; k += 3) {
      const DrawVertex* p = &a.vertices[x.first + k];
      const DrawVertex* q = &b.vertices[y.first + k];
      if (p[0] == q[0] && p[1] == q[1] && p[2] == q[2]) continue;
      Box box;
      for (int i = 0; i < 3; ++i) {
        box.Add(p[i].position);
        box.Add(q[i].position);
      }
      out.Add(box);
    }
    return;
  }
  if (comparable && x.kind == DrawCommand::Kind::GLYPHS && x.first + x.count <= a.glyphs.size() &&
      y.first + y.count <= b.glyphs.size()) {
    for (uint32_t k = 0; k < x.count; ++k) {
      const GlyphQuad& p = a.glyphs[x.first + k];
      const GlyphQuad& q = b.glyphs[y.first + k];
      if (p == q) continue;
      Box box;
      for (int i = 0; i < 4; ++i) {
        box.Add(p.corners[i]);
        box.Add(q.corners[i]);
      }
      out.Add(box);
    }
    return;
  }
  out.Add(BoundsOf(a, x));
  out.Add(BoundsOf(b, y));
}

// The clip in force after the first n commands.
std::pair<bool, Rect> ClipAfter(const DrawList& list, size_t n) {
  for (size_t i = n; i-- > 0;) {
    const DrawCommand& c = list.commands[i];
    if (c.kind == DrawCommand::Kind::CLIP) return {c.clipped, c.clipped ? c.clip : Rect{}};
  }
  return {false, Rect{}};
}

}  // namespace

std::vector<Rect> ChangedAreas(const DrawList& before, const DrawList& after, size_t most, size_t* sharedHead) {
  const std::vector<Rect> whole{{0, 0, static_cast<float>(after.width), static_cast<float>(after.height)}};
  if (sharedHead) *sharedHead = 0;
  if (before.width != after.width || before.height != after.height) return whole;
  const auto& bc = before.commands;
  const auto& ac = after.commands;
  // What the two share at their start and their end draws the same; the difference lies between.
  size_t head = 0;
  while (head < bc.size() && head < ac.size() && SameCommand(before, bc[head], after, ac[head])) ++head;
  if (sharedHead) *sharedHead = head;
  size_t tail = 0;
  while (tail < bc.size() - head && tail < ac.size() - head &&
         SameCommand(before, bc[bc.size() - 1 - tail], after, ac[ac.size() - 1 - tail]))
    ++tail;
  BoxSet changed(std::max<size_t>(most, 1));
  const size_t bEnd = bc.size() - tail, aEnd = ac.size() - tail;
  if (bEnd - head == aEnd - head) {
    for (size_t i = head; i < bEnd; ++i) {
      if (SameCommand(before, bc[i], after, ac[i])) continue;
      // A changed clip changes what everything after it shows.
      if (bc[i].kind == DrawCommand::Kind::CLIP || ac[i].kind == DrawCommand::Kind::CLIP) return whole;
      AddDifference(before, bc[i], after, ac[i], changed);
    }
  } else {
    // Commands came or went: all of both middles, as long as the end is drawn under one clip.
    if (ClipAfter(before, bEnd) != ClipAfter(after, aEnd)) return whole;
    for (size_t i = head; i < bEnd; ++i) changed.Add(BoundsOf(before, bc[i]));
    for (size_t i = head; i < aEnd; ++i) changed.Add(BoundsOf(after, ac[i]));
  }
  std::vector<Rect> out;
  for (const Box& b : changed.Boxes()) out.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
  return out;
}

Rect ChangedArea(const DrawList& before, const DrawList& after) {
  Box all;
  for (const Rect& r : ChangedAreas(before, after, 1)) all.Add(Box{r.x, r.y, r.XMax(), r.YMax(), false});
  if (all.empty) return {};
  return {all.x0, all.y0, all.x1 - all.x0, all.y1 - all.y0};
}

namespace {
// Two triangles (a, b, c) and (a, c, d) making a rectangle with upright sides, in one colour:
// SDL copies those as a rectangle.
bool UprightQuad(const DrawVertex* v) {
  auto same = [](float p, float q) { return std::fabs(p - q) < 0.001f; };
  const Vector2 &a = v[0].position, &b = v[1].position, &c = v[2].position, &d = v[5].position;
  if (!(v[3] == v[0]) || !(v[4] == v[2])) return false;
  if (!(v[0].color == v[1].color && v[0].color == v[2].color && v[0].color == v[5].color)) return false;
  return (same(a.y, b.y) && same(b.x, c.x) && same(c.y, d.y) && same(d.x, a.x)) ||
         (same(a.x, b.x) && same(b.y, c.y) && same(c.x, d.x) && same(d.y, a.y));
}
}  // namespace

SdlRenderer::Copied SdlRenderer::CopyUprightQuad(const DrawCommand& cmd, const DrawVertex* q, float scaleX, float scaleY) {
  const Texture* texture = cmd.texture;
  if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return Copied::TURNED;
  const DrawVertex* corners[4] = {&q[0], &q[1], &q[2], &q[5]};
  float x0 = corners[0]->position.x, x1 = x0, y0 = corners[0]->position.y, y1 = y0;
  float u0 = corners[0]->uv.x, u1 = u0, v0 = corners[0]->uv.y, v1 = v0;
  for (const DrawVertex* c : corners) {
    x0 = std::min(x0, c->position.x);
    x1 = std::max(x1, c->position.x);
    y0 = std::min(y0, c->position.y);
    y1 = std::max(y1, c->position.y);
    u0 = std::min(u0, c->uv.x);
    u1 = std::max(u1, c->uv.x);
    v0 = std::min(v0, c->uv.y);
    v1 = std::max(v1, c->uv.y);
  }
  // The texture's left edge must lie on the left, its top on top: no mirror, no quarter turn.
  for (const DrawVertex* c : corners)
    if ((c->position.x == x0) != (c->uv.x == u0) || (c->position.y == y0) != (c->uv.y == v0)) return Copied::TURNED;
  SDL_Rect dst{static_cast<int>(std::lround(x0 * scaleX)), static_cast<int>(std::lround(y0 * scaleY)), 0, 0};
  dst.w = static_cast<int>(std::lround(x1 * scaleX)) - dst.x;
  dst.h = static_cast<int>(std::lround(y1 * scaleY)) - dst.y;
  const int tw = texture->Width(), th = texture->Height();
  SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)), 0, 0};
  src.w = std::min(tw, static_cast<int>(std::lround(u1 * tw))) - src.x;
  src.h = std::min(th, static_cast<int>(std::lround(v1 * th))) - src.y;
  if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0) return Copied::DONE;  // nothing to see
  SDL_Texture* tex = nullptr;
  int inset = -1;
  SDL_Rect from = src, texels{0, 0, tw, th};
  if (src.w == dst.w && src.h == dst.h) {
    tex = TextureFor(texture);
    if (auto it = _textures.find(texture); it != _textures.end()) inset = it->second.opaqueInset;
  } else {
    ScaledKey key{static_cast<int64_t>(texture->Version()), src.x, src.y, src.w, src.h, dst.w, dst.h};
    auto found = _scaled.find(key);
    if (found == _scaled.end()) {
      // A size seen in one frame only (a quad growing in a tween) is not worth a copy.
      auto seen = _scaledSeen.find(key);
      if (seen == _scaledSeen.end() || seen->second == _frame) {
        _scaledSeen[key] = _frame;
        return Copied::UNKEPT;
      }
      _scaledSeen.erase(seen);
      found = _scaled.emplace(key, ScaledTexture{}).first;
    }
    ScaledTexture& entry = found->second;
    if (!entry.texture) {
      // Scaled as SDL scales when it draws: linear, straight from the texels.
      SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(texture->Pixels().data()), tw, th,
                                                              32, tw * 4, SDL_PIXELFORMAT_RGBA32);
      SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, dst.w, dst.h, 32, SDL_PIXELFORMAT_RGBA32);
      if (whole && scaled && SDL_SoftStretchLinear(whole, &src, scaled, nullptr) == 0) {
        entry.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, dst.w, dst.h);
        if (entry.texture) {
          SDL_UpdateTexture(entry.texture, nullptr, scaled->pixels, scaled->pitch);
          const auto* px = static_cast<const uint32_t*>(scaled->pixels);
          entry.opaqueInset = OpaqueInset(px, dst.w, dst.h);
          entry.pixels = static_cast<int64_t>(dst.w) * dst.h;
          _scaledPixels += entry.pixels;
        }
      }
      if (whole) SDL_FreeSurface(whole);
      if (scaled) SDL_FreeSurface(scaled);
      if (!entry.texture) {
        _scaled.erase(key);
        return Copied::UNKEPT;
      }
    }
    entry.lastUsed = _frame;
    tex = entry.texture;
    inset = entry.opaqueInset;
    from = texels = {0, 0, dst.w, dst.h};
  }
  if (!tex) return Copied::UNKEPT;
  SDL_Color c = ToSdl(q[0].color);
  SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(tex, c.a);
  // The renderer's scale would scale the rectangle again: it is in output pixels already.
  SDL_RenderSetScale(_renderer, 1, 1);
  // Texels go one to a pixel now. Where they are opaque they are copied without blending, a
  // good deal faster; a part-covered edge is blended on its own.
  auto copy = [&](const SDL_Rect& part, SDL_BlendMode mode) {
    if (part.w <= 0 || part.h <= 0) return;
    SDL_Rect to{dst.x + part.x - from.x, dst.y + part.y - from.y, part.w, part.h};
    SDL_SetTextureBlendMode(tex, mode);
    SDL_RenderCopy(_renderer, tex, &part, &to);
  };
  SDL_Rect solid{};
  SDL_Rect opaqueTexels{texels.x + inset, texels.y + inset, texels.w - 2 * inset, texels.h - 2 * inset};
  if (inset < 0 || c.a != 255 || !SDL_IntersectRect(&from, &opaqueTexels, &solid)) {
    copy(from, SDL_BLENDMODE_BLEND);
  } else {
    copy(solid, SDL_BLENDMODE_NONE);
    const int right = solid.x + solid.w, bottom = solid.y + solid.h;
    copy({from.x, from.y, from.w, solid.y - from.y}, SDL_BLENDMODE_BLEND);
    copy({from.x, bottom, from.w, from.y + from.h - bottom}, SDL_BLENDMODE_BLEND);
    copy({from.x, solid.y, solid.x - from.x, solid.h}, SDL_BLENDMODE_BLEND);
    copy({right, solid.y, from.x + from.w - right, solid.h}, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderSetScale(_renderer, scaleX, scaleY);
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  return Copied::DONE;
}

bool SdlRenderer::TargetPixels(PixelTarget& t, float scaleX, float scaleY) {
  SDL_Surface* s = PixelSurface();
  if (!s) return false;
  const SDL_PixelFormat* f = s->format;
  // Eight bits a channel on byte boundaries, as the rasteriser writes them.
  auto byteChannel = [](Uint32 mask, Uint8 shift) { return shift % 8 == 0 && mask == (0xFFu << shift); };
  if (!byteChannel(f->Rmask, f->Rshift) || !byteChannel(f->Gmask, f->Gshift) || !byteChannel(f->Bmask, f->Bshift) ||
      (f->Amask && !byteChannel(f->Amask, f->Ashift)))
    return false;
  t.pixels = static_cast<uint32_t*>(s->pixels);
  t.width = s->w;
  t.height = s->h;
  t.pitch = s->pitch / 4;
  t.rShift = f->Rshift;
  t.gShift = f->Gshift;
  t.bShift = f->Bshift;
  t.aShift = f->Amask ? f->Ashift : -1;
  t.clipX0 = 0;
  t.clipY0 = 0;
  t.clipX1 = s->w;
  t.clipY1 = s->h;
  if (_clipped) {
    // SDL's clip is in list pixels; it scales it as it scales the drawing.
    t.clipX0 = std::max(0, static_cast<int>(std::floor(_clip.x * scaleX)));
    t.clipY0 = std::max(0, static_cast<int>(std::floor(_clip.y * scaleY)));
    t.clipX1 = std::min(s->w, static_cast<int>(std::ceil((_clip.x + _clip.w) * scaleX)));
    t.clipY1 = std::min(s->h, static_cast<int>(std::ceil((_clip.y + _clip.h) * scaleY)));
  }
  return true;
}

namespace {
SDL_Rect ClipRect(const Rect& clip) {
  return {static_cast<int>(std::floor(clip.x)), static_cast<int>(std::floor(clip.y)),
          static_cast<int>(std::ceil(clip.width)), static_cast<int>(std::ceil(clip.height))};
}
}  // namespace

void SdlRenderer::DrawCommands(const DrawList& list, const SDL_Rect* area, size_t first, size_t last) {
  auto clipTo = [&](const SDL_Rect* r) {
    _clipped = r || area;
    if (!area) {
      SDL_RenderSetClipRect(_renderer, r);
      if (r) _clip = {r->x, r->y, r->w, r->h};
      return;
    }
    SDL_Rect both = *area;
    if (r && !SDL_IntersectRect(r, area, &both)) both = {area->x, area->y, 0, 0};
    SDL_RenderSetClipRect(_renderer, &both);
    _clip = {both.x, both.y, both.w, both.h};
  };
  last = std::min(last, list.commands.size());
  // Starting part way, the clip is the one the commands before set.
  if (auto [clipped, clip] = ClipAfter(list, first); clipped) {
    SDL_Rect r = ClipRect(clip);
    clipTo(&r);
  } else {
    clipTo(nullptr);
  }
  std::vector<SDL_Vertex>& verts = _vertexScratch;
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetScale(_renderer, &scaleX, &scaleY);
  for (size_t index = first; index < last; ++index) {
    const DrawCommand& cmd = list.commands[index];
    switch (cmd.kind) {
      case DrawCommand::Kind::CLIP:
        if (cmd.clipped) {
          SDL_Rect r = ClipRect(cmd.clip);
          clipTo(&r);
        } else {
          clipTo(nullptr);
        }
        break;
      case DrawCommand::Kind::TRIANGLES: {
        if (area) {
          Box b = BoundsOf(list, cmd);
          if (b.empty || b.x1 < area->x || b.y1 < area->y || b.x0 > area->x + area->w || b.y0 > area->y + area->h)
            break;
        }
        const uint32_t end = std::min<uint32_t>(cmd.first + cmd.count, static_cast<uint32_t>(list.vertices.size()));
        SDL_Texture* tex = nullptr;
        bool texLooked = false;
        verts.clear();
        auto flushSdl = [&] {
          if (verts.empty()) return;
          if (!texLooked) {
            tex = TextureFor(cmd.texture);
            texLooked = true;
          }
          SDL_RenderGeometry(_renderer, tex, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
          verts.clear();
        };
        // Upright quads SDL copies as rectangles, quickly and filtered; turned triangles go to
        // our own rasteriser where the target's pixels are at hand.
        for (uint32_t i = cmd.first; i < end;) {
          uint32_t n = i + 6 <= end && UprightQuad(&list.vertices[i]) ? 6 : std::min<uint32_t>(3, end - i);
          if (n == 6 && cmd.texture) {
            flushSdl();
            Copied copied = CopyUprightQuad(cmd, &list.vertices[i], scaleX, scaleY);
            if (copied == Copied::DONE) {
              i += 6;
              continue;
            }
            // At a size with no kept copy yet (a card growing in a tween): nearest texels, as
            // this size will not be seen for long. A mirrored quad SDL copies filtered.
            if (PixelTarget target; copied == Copied::UNKEPT && TargetPixels(target, scaleX, scaleY)) {
              SDL_RenderFlush(_renderer);
              DrawTriangles(target, cmd.texture, &list.vertices[i], 6, {scaleX, scaleY});
              i += 6;
              continue;
            }
          }
          // Flat colour comes here whole, upright or not: SDL blends a filled rectangle slowly.
          if ((n == 3 || !cmd.texture) && i + 3 <= end && UniformColour(&list.vertices[i])) {
            uint32_t j = i;
            while (j + 3 <= end && UniformColour(&list.vertices[j]) &&
                   (!cmd.texture || !(j + 6 <= end && UprightQuad(&list.vertices[j]))))
              j += 3;
            if (PixelTarget target; TargetPixels(target, scaleX, scaleY)) {
              flushSdl();
              SDL_RenderFlush(_renderer);
              DrawTriangles(target, cmd.texture, &list.vertices[i], j - i, {scaleX, scaleY});
              i = j;
              continue;
            }
          }
          for (uint32_t k = i; k < i + n; ++k) {
            const DrawVertex& v = list.vertices[k];
            verts.push_back({{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
          }
          i += n;
        }
        flushSdl();
        break;
      }
      case DrawCommand::Kind::GLYPHS:
        DrawGlyphs(list, cmd);
        break;
    }
  }
  SDL_RenderSetClipRect(_renderer, nullptr);
}

bool SdlRenderer::Draw(const DrawList& list, Color background) {
  if (!_renderer) return false;
  ++_frame;
  int ow = 0, oh = 0;
  OutputSize(ow, oh);
  // Only what changed is drawn again where the pixels stay, one pass per changed part; each is
  // clipped to whole pixels with a margin for smoothing.
  _areas.clear();
  bool partial = _retained && _havePrevious && ow == _previousW && oh == _previousH && list.width == ow &&
                 list.height == oh;
  size_t head = 0;
  long changed = 0;
  if (partial) {
    constexpr int MARGIN = 2;
    for (const Rect& area : ChangedAreas(_previous, list, MAX_AREAS, &head)) {
      int x0 = std::max(0, static_cast<int>(std::floor(area.x)) - MARGIN);
      int y0 = std::max(0, static_cast<int>(std::floor(area.y)) - MARGIN);
      int x1 = std::min(ow, static_cast<int>(std::ceil(area.XMax())) + MARGIN);
      int y1 = std::min(oh, static_cast<int>(std::ceil(area.YMax())) + MARGIN);
      if (x1 > x0 && y1 > y0) {
        _areas.push_back({x0, y0, x1 - x0, y1 - y0});
        changed += static_cast<long>(x1 - x0) * (y1 - y0);
      }
    }
    if (_areas.empty()) {
      _lastShare = 0;
      return false;
    }
  }
  // The layer holds for this list while the commands under it are the same.
  if (!partial || head < _layer.commands) DropLayer();
  const float changedShare = ow > 0 && oh > 0 ? static_cast<float>(changed) / (static_cast<float>(ow) * oh) : 1.0f;
  // A layer is taken when the same command changed much of the screen twice running: it will
  // likely go on (a fade), and drawing all under it every frame is most of the cost.
  const bool takeLayer = partial && !_layer.valid && head > 0 && head == _lastHead &&
                         changedShare >= LAYER_SHARE && _lastChangedShare >= LAYER_SHARE;
  _lastHead = partial ? head : 0;
  _lastChangedShare = changedShare;
  SDL_Surface* surface = (_layer.valid || takeLayer) ? PixelSurface() : nullptr;
  uint32_t* out = surface && surface->w == ow && surface->h == oh ? static_cast<uint32_t*>(surface->pixels) : nullptr;
  const int pitch = out ? surface->pitch / 4 : 0;
  if (!out) DropLayer();
  SDL_Color bg = ToSdl(background);
  SDL_SetRenderDrawColor(_renderer, bg.r, bg.g, bg.b, bg.a);
  // The list is laid out for the screen's size; a renderer of another size scales it.
  float sx = list.width > 0 ? static_cast<float>(ow) / list.width : 1;
  float sy = list.height > 0 ? static_cast<float>(oh) / list.height : 1;
  long drawn = 0;
  if (!partial || (takeLayer && out)) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_RenderSetScale(_renderer, 1, 1);
    SDL_RenderClear(_renderer);
    SDL_RenderSetScale(_renderer, sx, sy);
    if (partial) {
      DrawCommands(list, nullptr, 0, head);
      SDL_RenderFlush(_renderer);
      _layer.pixels.resize(static_cast<size_t>(ow) * oh);
      for (int y = 0; y < oh; ++y)
        std::copy_n(out + static_cast<size_t>(y) * pitch, ow, _layer.pixels.data() + static_cast<size_t>(y) * ow);
      _layer.commands = head;
      _layer.valid = true;
      DrawCommands(list, nullptr, head);
      partial = false;  // the whole screen was drawn
    } else {
      DrawCommands(list, nullptr);
    }
  } else {
    SDL_RenderSetScale(_renderer, sx, sy);
    for (const Area& a : _areas) {
      SDL_Rect r{a.x, a.y, a.w, a.h};
      if (_layer.valid) {
        SDL_RenderFlush(_renderer);
        for (int y = a.y; y < a.y + a.h; ++y)
          std::copy_n(_layer.pixels.data() + static_cast<size_t>(y) * ow + a.x, a.w, out + static_cast<size_t>(y) * pitch + a.x);
        DrawCommands(list, &r, _layer.commands);
      } else {
        // Not SDL_RenderClear: it clears the whole target whatever the clip, wiping the parts
        // drawn before this one.
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(_renderer, &r);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        DrawCommands(list, &r);
      }
      drawn += static_cast<long>(a.w) * a.h;
    }
  }
  _partial = partial;
  _lastShare = partial && ow > 0 && oh > 0 ? static_cast<float>(drawn) / (static_cast<float>(ow) * oh) : 1.0f;
  if (_retained) {
    _previous = list;
    _previousW = ow;
    _previousH = oh;
    _havePrevious = true;
  }
  // What is on screen counts as used, drawn again this time or not; textures nothing has shown
  // for a while go.
  if (partial) {
    std::vector<int64_t> shown;
    for (const DrawCommand& cmd : list.commands)
      if (cmd.texture) {
        if (auto it = _textures.find(cmd.texture); it != _textures.end()) it->second.lastUsed = _frame;
        shown.push_back(static_cast<int64_t>(cmd.textureVersion));
      }
    std::sort(shown.begin(), shown.end());
    for (auto& [key, entry] : _scaled)
      if (std::binary_search(shown.begin(), shown.end(), key[0])) entry.lastUsed = _frame;
  }
  for (auto it = _textures.begin(); it != _textures.end();) {
    if (_frame - it->second.lastUsed > UNUSED_FRAMES) {
      SDL_DestroyTexture(it->second.texture);
      it = _textures.erase(it);
    } else {
      ++it;
    }
  }
  ReleaseUnusedTextures();
  // Scaled copies go when unused, and the longest unused first past a budget of a few screens.
  auto dropScaled = [&](std::map<ScaledKey, ScaledTexture>::iterator it) {
    SDL_DestroyTexture(it->second.texture);
    _scaledPixels -= it->second.pixels;
    return _scaled.erase(it);
  };
  for (auto it = _scaled.begin(); it != _scaled.end();)
    it = _frame - it->second.lastUsed > UNUSED_FRAMES ? dropScaled(it) : std::next(it);
  for (auto it = _scaledSeen.begin(); it != _scaledSeen.end();)
    it = _frame - it->second > 2 ? _scaledSeen.erase(it) : std::next(it);
  for (auto it = _glyphAsked.begin(); it != _glyphAsked.end();)
    it = _frame - it->second.second > 2 ? _glyphAsked.erase(it) : std::next(it);
  while (_scaledPixels > static_cast<int64_t>(SCALED_BUDGET_SCREENS) * std::max(ow * oh, 1) && !_scaled.empty())
    dropScaled(std::min_element(_scaled.begin(), _scaled.end(), [](const auto& a, const auto& b) {
      return a.second.lastUsed < b.second.lastUsed;
    }));
  return true;
}

SDL_Surface* SdlRenderer::PixelSurface() const {
  SDL_Surface* s = _surface ? _surface : (_window ? SDL_GetWindowSurface(_window) : nullptr);
  if (!s || !s->format || s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s) || !s->pixels) return nullptr;
  return s;
}

void SdlRenderer::DropLayer() {
  if (_layer.pixels.empty() && !_layer.valid) return;
  std::vector<uint32_t>().swap(_layer.pixels);  // the memory goes back, not just the size
  _layer.commands = 0;
  _layer.valid = false;
}

size_t SdlRenderer::CachedTextureBytes() const {
  size_t bytes = 0;
  for (auto& [texture, c] : _textures) bytes += static_cast<size_t>(c.width) * static_cast<size_t>(c.height) * 4;
  return bytes;
}

void SdlRenderer::ReleaseUnusedTextures() {
  // A picture left behind (or a raster replaced by another size) keeps its copy here until
  // nothing has drawn it for a while; past a few megabytes of such copies the oldest go at once.
  // They are uploaded again if drawn again.
  std::vector<std::pair<int64_t, const Texture*>> unused;
  size_t bytes = 0;
  for (auto& [texture, c] : _textures)
    if (c.lastUsed != _frame) {
      unused.emplace_back(c.lastUsed, texture);
      bytes += static_cast<size_t>(c.width) * static_cast<size_t>(c.height) * 4;
    }
  if (bytes <= UNUSED_TEXTURE_BYTES) return;
  std::sort(unused.begin(), unused.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [lastUsed, texture] : unused) {
    if (bytes <= UNUSED_TEXTURE_BYTES) break;
    auto it = _textures.find(texture);
    bytes -= static_cast<size_t>(it->second.width) * static_cast<size_t>(it->second.height) * 4;
    SDL_DestroyTexture(it->second.texture);
    _textures.erase(it);
  }
}

void SdlRenderer::Present() {
  if (!_renderer || _surface) return;
  // The software renderer draws into the window's own pixels; of those only the changed parts
  // go to the screen.
  if (_retained && _partial && _window && !_areas.empty()) {
    std::vector<SDL_Rect> rects;
    for (const Area& a : _areas) rects.push_back({a.x, a.y, a.w, a.h});
    SDL_RenderFlush(_renderer);
    if (SDL_UpdateWindowSurfaceRects(_window, rects.data(), static_cast<int>(rects.size())) == 0) return;
  }
  SDL_RenderPresent(_renderer);
}

bool SdlRenderer::SavePng(const std::string& path) {
  if (!_renderer) return false;
  bool ok = false;
  if (_surface) {
    ok = IMG_SavePNG(_surface, path.c_str()) == 0;
  } else {
    int w = 0, h = 0;
    OutputSize(w, h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (s && SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0)
      ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (s) SDL_FreeSurface(s);
  }
  if (!ok) Log::Error("Cannot save the picture " + path + ": " + IMG_GetError());
  return ok;
}

}  // namespace Engine
