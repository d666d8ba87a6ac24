#pragma once
// Pixels the UI draws from: textures loaded from PNG files, render textures written by code
// (video frames), sprites cut from textures, and the provider interfaces the content database
// implements to hand them out.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace Engine {

class VectorPicture;

// RGBA pixels, 8 bits per channel, rows from the top. A renderer uploads them again whenever
// the version changes, so a render texture bumps it after writing a frame. Versions are unique
// across all textures of the process: a texture freed and another made at its address never
// look the same to a renderer comparing (address, version).
class Texture {
 public:
  Texture(std::string name, int width, int height)
      : _name(std::move(name)), _width(width), _height(height),
        _pixels(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)), 0),
        _version(NextVersion()) {}
  const std::string& Name() const { return _name; }
  int Width() const { return _width; }
  int Height() const { return _height; }
  std::vector<uint32_t>& Pixels() { return _pixels; }  // 0xAABBGGRR in memory order R,G,B,A
  const std::vector<uint32_t>& Pixels() const { return _pixels; }
  uint64_t Version() const { return _version; }
  void MarkChanged() { _version = NextVersion(); }

  // Where the pixels of the part uv (0..1, v down) that are not fully transparent lie, as radii
  // from the part's centre in halves of its size (1 touches the middle of each edge): a ring's
  // band lies between x and y. Worked out once per part and version.
  Vector2 RadialExtent(Rect uv) const;

 private:
  std::string _name;
  int _width, _height;
  std::vector<uint32_t> _pixels;
  uint64_t _version;
  mutable std::vector<std::pair<Rect, Vector2>> _radial;
  mutable uint64_t _radialVersion = 0;
  static uint64_t NextVersion();
};

// A texture written by code at run time, e.g. video frames.
using RenderTexture = Texture;

// A rectangle of a texture, or of a picture drawn at the size it is shown. rect is in texture
// pixels (picture units) from the sheet's bottom-left corner; pivot is in the same units from the
// rect's bottom-left corner; border (left, bottom, right, top) marks the fixed edges of a
// nine-slice, which draw at one canvas unit per unit.
struct Sprite {
  std::string name;
  std::shared_ptr<const Texture> texture;
  std::shared_ptr<const VectorPicture> picture;  // instead of texture
  Rect rect;
  Vector2 pivot;
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
  bool HasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
  bool HasPixels() const { return texture || picture; }
  // The size of the whole sheet rect lies in: the texture's, or the picture's.
  Vector2 SheetSize() const;
  // The pixels to draw with when one unit of rect covers scale screen pixels: the texture, or
  // the picture's raster at that scale. Valid while the sprite lives; null when there are none.
  const Texture* TextureAt(float scale) const;
  // rect as texture coordinates (u to the right, v down from the top), whatever the raster's size.
  Rect Uv() const;
  // The whole texture with a centred pivot.
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<const Texture> texture);
  // The whole picture with a centred pivot.
  static std::shared_ptr<Sprite> FromPicture(std::shared_ptr<const VectorPicture> picture, std::string name = "");
  // A stand-in without pixels for the content's sprite of that name, which an image looks up when
  // it first draws it: screens built in code name their art before the content is at hand.
  static std::shared_ptr<Sprite> Named(std::string name);
  bool IsStandIn() const { return !HasPixels() && !name.empty(); }
};

class ITextureProvider {
 public:
  virtual ~ITextureProvider() = default;
  // Null when the file cannot be read.
  virtual std::shared_ptr<const Texture> LoadTexture(const std::string& path) = 0;
};

class ISpriteProvider {
 public:
  virtual ~ISpriteProvider() = default;
  // A sprite by its key (sheet and name as the content database defines it); null when unknown.
  virtual std::shared_ptr<const Sprite> GetSprite(std::string_view key) = 0;
};

// Loads PNG files through SDL_image and keeps each one once.
class FileTextureProvider final : public ITextureProvider {
 public:
  std::shared_ptr<const Texture> LoadTexture(const std::string& path) override;

 private:
  std::unordered_map<std::string, std::weak_ptr<const Texture>> _cache;
};

}  // namespace Engine
