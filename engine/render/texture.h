#pragma once
// Pixels the UI draws from: textures loaded from PNG files, render textures written by code
// (video frames), sprites cut from textures, and the provider interfaces the content database
// implements to hand them out.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace Engine {

// RGBA pixels, 8 bits per channel, rows from the top. A renderer uploads them again whenever
// the version changes, so a render texture bumps it after writing a frame.
class Texture {
 public:
  Texture(std::string name, int width, int height)
      : _name(std::move(name)), _width(width), _height(height),
        _pixels(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)), 0) {}
  const std::string& Name() const { return _name; }
  int Width() const { return _width; }
  int Height() const { return _height; }
  std::vector<uint32_t>& Pixels() { return _pixels; }  // 0xAABBGGRR in memory order R,G,B,A
  const std::vector<uint32_t>& Pixels() const { return _pixels; }
  uint64_t Version() const { return _version; }
  void MarkChanged() { ++_version; }

 private:
  std::string _name;
  int _width, _height;
  std::vector<uint32_t> _pixels;
  uint64_t _version = 1;
};

// A texture written by code at run time, e.g. video frames.
using RenderTexture = Texture;

// A rectangle of a texture. rect is in texture pixels from the texture's bottom-left corner;
// pivot is in pixels from the rect's bottom-left corner; border (left, bottom, right, top)
// marks the fixed edges of a nine-slice.
struct Sprite {
  std::string name;
  std::shared_ptr<const Texture> texture;
  Rect rect;
  Vector2 pivot;
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
  bool HasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
  // The whole texture with a centred pivot.
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<const Texture> texture);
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
