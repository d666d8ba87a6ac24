/*
 * Numbers texture contents with process-wide versions, wraps textures or vector pictures in
 * sprites, and loads image files into textures. A sprite with both kinds of source takes its sheet
 * size and raster from the picture. Radii measured from a texture's pixels are cached against its
 * version, so code that writes pixels must call MarkChanged before the new ones are measured.
 */
#include "engine/render/texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/log.h"
#include "engine/render/vector_picture.h"

namespace Engine {

uint64_t Texture::NextVersion() {
  // Video frames are written on the main thread, but a texture may be made on any.
  static std::atomic<uint64_t> next{1};
  // Relaxed order is enough because only uniqueness matters. Counting from 1 leaves 0 free for
  // RadialExtent's cache, where it matches no texture and forces the first clear.
  return next.fetch_add(1, std::memory_order_relaxed);
}

Vector2 Texture::RadialExtent(Rect uv) const {
  if (_radialVersion != _version) {
    _radial.clear();
    _radialVersion = _version;
  }
  for (const auto& [part, extent] : _radial)
    if (part == uv) return extent;
  // Floor and ceil take in texels the part covers only partly; the clamps keep a part that reaches
  // past the sheet inside the pixel array.
  int x0 = std::clamp(static_cast<int>(std::floor(uv.x * _width)), 0, _width);
  int x1 = std::clamp(static_cast<int>(std::ceil(uv.XMax() * _width)), 0, _width);
  int y0 = std::clamp(static_cast<int>(std::floor(uv.y * _height)), 0, _height);
  int y1 = std::clamp(static_cast<int>(std::ceil(uv.YMax() * _height)), 0, _height);
  float cx = (uv.x + uv.width / 2) * static_cast<float>(_width), cy = (uv.y + uv.height / 2) * static_cast<float>(_height);
  float hw = uv.width * static_cast<float>(_width) / 2, hh = uv.height * static_cast<float>(_height) / 2;
  Vector2 extent{0, 0};
  if (hw > 0 && hh > 0) {
    float inner2 = std::numeric_limits<float>::max(), outer2 = -1;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        if ((_pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)] >> 24) == 0) continue;
        float dx = (static_cast<float>(x) + 0.5f - cx) / hw, dy = (static_cast<float>(y) + 0.5f - cy) / hh;
        float r2 = dx * dx + dy * dy;
        inner2 = std::min(inner2, r2);
        outer2 = std::max(outer2, r2);
      }
    if (outer2 >= 0) {
      // A pixel reaches half its diagonal past its centre.
      float reach = 0.75f / std::min(hw, hh);
      // Widened both ways so no visible pixel falls outside the band: with half sizes of 32, reach
      // is 0.75 / 32, about 0.023. A fully transparent part never gets here and stays {0, 0}.
      extent = {std::max(0.0f, std::sqrt(inner2) - reach), std::sqrt(outer2) + reach};
    }
  }
  _radial.emplace_back(uv, extent);
  return extent;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<const Texture> texture) {
  auto s = std::make_shared<Sprite>();
  if (texture) {
    s->name = texture->Name();
    s->rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    s->pivot = s->rect.Center();
  }
  s->texture = std::move(texture);
  return s;
}

std::shared_ptr<Sprite> Sprite::FromPicture(std::shared_ptr<const VectorPicture> picture, std::string name) {
  auto s = std::make_shared<Sprite>();
  if (picture) {
    s->name = name.empty() ? picture->Name() : std::move(name);
    s->rect = {0, 0, picture->Size().x, picture->Size().y};
    s->pivot = s->rect.Center();
  }
  s->picture = std::move(picture);
  return s;
}

std::shared_ptr<Sprite> Sprite::Named(std::string name) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  return s;
}

Vector2 Sprite::SheetSize() const {
  if (picture) return picture->Size();
  if (texture) return {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  return rect.Size();
}

const Texture* Sprite::TextureAt(float scale) const {
  if (picture) return picture->RasterAt(scale).get();
  return texture.get();
}

// On a 100 x 200 sheet, a rect at y 150 and 50 high has its top at 200, so v starts at 0 and spans
// 0.25.
Rect Sprite::Uv() const {
  Vector2 sheet = SheetSize();
  if (!(sheet.x > 0) || !(sheet.y > 0)) return {0, 0, 1, 1};
  // rect counts from the sheet's bottom; v counts from its top.
  return {rect.x / sheet.x, 1 - rect.YMax() / sheet.y, rect.width / sheet.x, rect.height / sheet.y};
}

// The cache holds weak pointers, so it keeps no texture alive: once the last user lets go, the
// next call reads the file again and replaces the entry. Failures are not cached, so a bad path is
// tried on every call.
std::shared_ptr<const Texture> FileTextureProvider::LoadTexture(const std::string& path) {
  if (auto it = _cache.find(path); it != _cache.end())
    if (auto t = it->second.lock()) return t;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    Log::Warning("Cannot load the image " + path + ": " + IMG_GetError());
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    Log::Warning("Cannot convert the image " + path);
    return nullptr;
  }
  auto texture = std::make_shared<Texture>(path, rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  // Copied row by row because a surface's pitch may exceed width * 4 bytes, while the texture's
  // rows are packed.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(texture->Pixels().data() + static_cast<size_t>(y) * rgba->w,
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  _cache[path] = texture;
  return texture;
}

}  // namespace Engine
