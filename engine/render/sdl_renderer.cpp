#include "engine/render/sdl_renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/render/ttf_font.h"

namespace Engine {

namespace {
constexpr int ATLAS_SIZE = 1024;
constexpr int MAX_ATLASES = 8;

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
  Log::Info("Renderer: " + r->Name() + (why.empty() ? std::string() : " (" + why + ")"));
  return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int width, int height) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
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
  _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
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
  for (auto& a : _atlases) SDL_DestroyTexture(a.texture);
  _atlases.clear();
  _glyphSlots.clear();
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
  }
  c.lastUsed = _frame;
  return c.texture;
}

SdlRenderer::GlyphSlot SdlRenderer::GlyphFor(char32_t cp, int px, bool bold) {
  uint64_t key = (static_cast<uint64_t>(cp) << 20) | (static_cast<uint64_t>(px) << 1) | (bold ? 1u : 0u);
  if (auto it = _glyphSlots.find(key); it != _glyphSlots.end()) return it->second;
  GlyphSlot slot;
  SDL_Surface* s = _font ? _font->RenderGlyph(cp, px, bold) : nullptr;
  if (s && s->w > 0 && s->h > 0 && s->w <= ATLAS_SIZE && s->h <= ATLAS_SIZE) {
    if (_atlases.empty() || _atlases.back().y + std::max(_atlases.back().rowHeight, s->h) > ATLAS_SIZE) {
      if (static_cast<int>(_atlases.size()) >= MAX_ATLASES) {
        // Full: start over rather than grow without bound.
        for (auto& a : _atlases) SDL_DestroyTexture(a.texture);
        _atlases.clear();
        _glyphSlots.clear();
      }
      Atlas a;
      a.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, ATLAS_SIZE, ATLAS_SIZE);
      if (!a.texture) return slot;
      SDL_SetTextureBlendMode(a.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(a.texture, SDL_ScaleModeLinear);
      std::vector<uint32_t> clear(static_cast<size_t>(ATLAS_SIZE) * ATLAS_SIZE, 0);
      SDL_UpdateTexture(a.texture, nullptr, clear.data(), ATLAS_SIZE * 4);
      _atlases.push_back(a);
    }
    Atlas& a = _atlases.back();
    if (a.x + s->w > ATLAS_SIZE) {
      a.x = 0;
      a.y += a.rowHeight + 1;
      a.rowHeight = 0;
    }
    if (a.y + s->h <= ATLAS_SIZE) {
      SDL_Rect dst{a.x, a.y, s->w, s->h};
      SDL_UpdateTexture(a.texture, &dst, s->pixels, s->pitch);
      slot.atlas = a.texture;
      slot.u0 = static_cast<float>(a.x) / ATLAS_SIZE;
      slot.v0 = static_cast<float>(a.y) / ATLAS_SIZE;
      slot.u1 = static_cast<float>(a.x + s->w) / ATLAS_SIZE;
      slot.v1 = static_cast<float>(a.y + s->h) / ATLAS_SIZE;
      slot.width = s->w;
      slot.height = s->h;
      slot.empty = false;
      a.x += s->w + 1;
      a.rowHeight = std::max(a.rowHeight, s->h);
    }
  }
  _glyphSlots[key] = slot;
  return slot;
}

void SdlRenderer::DrawGlyphs(const DrawList& list, const DrawCommand& cmd) {
  std::vector<SDL_Vertex> verts;
  SDL_Texture* current = nullptr;
  auto flush = [&] {
    if (!verts.empty()) SDL_RenderGeometry(_renderer, current, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
    verts.clear();
  };
  for (uint32_t i = cmd.first; i < cmd.first + cmd.count && i < list.glyphs.size(); ++i) {
    const GlyphQuad& g = list.glyphs[i];
    int px = std::clamp(static_cast<int>(std::lround(g.pixelSize)), 1, 256);
    GlyphSlot slot = GlyphFor(g.codepoint, px, g.bold);
    if (slot.empty) continue;
    if (slot.atlas != current) {
      flush();
      current = slot.atlas;
    }
    SDL_Color c = ToSdl(g.color);
    Vector2 k[4] = {g.corners[0], g.corners[1], g.corners[2], g.corners[3]};
    // An upright glyph drawn at the size of its image goes onto whole pixels, one texel to a
    // pixel: squeezed into its fractional box, a thin stem would lose a column and look faint.
    bool upright = std::fabs(k[0].y - k[1].y) < 0.01f && std::fabs(k[0].x - k[3].x) < 0.01f && k[1].x > k[0].x &&
                   k[3].y > k[0].y;
    // Its box's height tells whether it is scaled; its width is the advance, which a bold or
    // overhanging glyph's image may exceed.
    if (upright && std::fabs((k[3].y - k[0].y) - slot.height) < 1.5f) {
      float x = std::round(k[0].x), y = std::round(k[0].y);
      float w = static_cast<float>(slot.width), h = static_cast<float>(slot.height);
      k[0] = {x, y};
      k[1] = {x + w, y};
      k[2] = {x + w, y + h};
      k[3] = {x, y + h};
    }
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

void SdlRenderer::Draw(const DrawList& list, Color background) {
  if (!_renderer) return;
  ++_frame;
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_Color bg = ToSdl(background);
  SDL_SetRenderDrawColor(_renderer, bg.r, bg.g, bg.b, bg.a);
  SDL_RenderClear(_renderer);
  // The list is laid out for the screen's size; a renderer of another size scales it.
  int ow = 0, oh = 0;
  OutputSize(ow, oh);
  float sx = list.width > 0 ? static_cast<float>(ow) / list.width : 1;
  float sy = list.height > 0 ? static_cast<float>(oh) / list.height : 1;
  SDL_RenderSetScale(_renderer, sx, sy);
  std::vector<SDL_Vertex> verts;
  for (const DrawCommand& cmd : list.commands) {
    switch (cmd.kind) {
      case DrawCommand::Kind::CLIP:
        if (cmd.clipped) {
          SDL_Rect r{static_cast<int>(std::floor(cmd.clip.x)), static_cast<int>(std::floor(cmd.clip.y)),
                     static_cast<int>(std::ceil(cmd.clip.width)), static_cast<int>(std::ceil(cmd.clip.height))};
          SDL_RenderSetClipRect(_renderer, &r);
        } else {
          SDL_RenderSetClipRect(_renderer, nullptr);
        }
        break;
      case DrawCommand::Kind::TRIANGLES: {
        SDL_Texture* tex = TextureFor(cmd.texture);
        verts.clear();
        for (uint32_t i = cmd.first; i < cmd.first + cmd.count && i < list.vertices.size(); ++i) {
          const DrawVertex& v = list.vertices[i];
          verts.push_back({{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
        }
        if (!verts.empty()) SDL_RenderGeometry(_renderer, tex, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
        break;
      }
      case DrawCommand::Kind::GLYPHS:
        DrawGlyphs(list, cmd);
        break;
    }
  }
  SDL_RenderSetClipRect(_renderer, nullptr);
  // Textures no frame has used for a while go.
  for (auto it = _textures.begin(); it != _textures.end();) {
    if (_frame - it->second.lastUsed > 600) {
      SDL_DestroyTexture(it->second.texture);
      it = _textures.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderer::Present() {
  if (_renderer && !_surface) SDL_RenderPresent(_renderer);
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
