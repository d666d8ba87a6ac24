#pragma once
// Sprites of the content's sprite sheets for the renderer: by "GUID:name" / "GUID[name]", by a
// sheet's GUID alone (its first sprite, or the whole picture), or by bare name across all sheets
// (the rich-text icons and the screens' frames name their sprites). Each sprite is made once; a
// key that names no sprite is an error line in the log, once. SVG pictures are opened once per
// file and drawn when first shown.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/assets/content_database.h"
#include "engine/render/texture.h"

namespace Engine {
struct SpriteSheet;
struct SpriteRect;
class VectorPicture;
class RasterWorkers;
}  // namespace Engine

namespace Engine {

// The sprite a loaded sprite asset stands for (a sheet: its first sprite or whole picture; one of
// its sprites), or null for any other asset.
std::shared_ptr<const Sprite> SpriteOfAsset(ISpriteProvider& sprites, const DataAsset* asset,
                                            const AssetReference& reference);

class ContentSpriteProvider final : public ISpriteProvider {
 public:
  ContentSpriteProvider(const ContentDatabase& content, ITextureProvider& textures)
      : _content(content), _textures(textures) {}
  std::shared_ptr<const Sprite> GetSprite(std::string_view key) override;
  // Called once a frame, after drawing: pictures not drawn for this many frames let go of their
  // pixels, so the screens left behind do not stay in memory.
  void ReleaseUnshownPictures();
  static constexpr int UNSHOWN_FRAMES = 300;
  // Pictures opened from now on are rasterised by these workers (null: at once).
  void SetRasterWorkers(std::shared_ptr<RasterWorkers> workers) { _workers = std::move(workers); }

 private:
  std::shared_ptr<const Sprite> Find(const std::string& key);
  std::shared_ptr<const Sprite> MakeSprite(const SpriteSheet& sheet, const SpriteRect* rect, const std::string& name);
  std::shared_ptr<const Sprite> Make(const SpriteSheet& sheet, const SpriteRect* rect, const std::string& name);
  std::shared_ptr<const VectorPicture> PictureOf(const SpriteSheet& sheet);

  const ContentDatabase& _content;
  ITextureProvider& _textures;
  std::unordered_map<std::string, std::shared_ptr<const Sprite>> _cache;  // by the key asked for
  std::unordered_map<std::string, std::shared_ptr<const Sprite>> _made;   // by sheet and sprite
  std::unordered_map<std::string, std::shared_ptr<const VectorPicture>> _pictures;
  struct Seen {
    uint64_t uses = 0;
    int unchanged = 0;
  };
  std::unordered_map<const VectorPicture*, Seen> _seen;
  std::shared_ptr<RasterWorkers> _workers;
};

}  // namespace Engine
