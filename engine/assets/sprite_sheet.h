#pragma once
// Sprite sheets: a PNG with a JSON sidecar asset of type "SpriteSheet" that names rectangles
// in it. The sheet's sprites are its sub-objects, so a sprite is named "GUID[sprite]".
//   {"guid": "...", "type": "SpriteSheet", "image": "hero.png",
//    "sprites": [{"name": "idle", "rect": {"x": 0, "y": 0, "width": 32, "height": 32},
//                 "pivot": {"x": 0.5, "y": 0}}]}
// "image" is relative to the sidecar's folder; left out, it is the sidecar's own path without
// ".json" (hero.png.json -> hero.png). Pixels are the renderer's business.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/data/data_asset.h"

namespace Engine {

// One named rectangle of a sheet, in image pixels from the top-left corner; pivot is a
// fraction of the rectangle.
struct SpriteRect : DataAssetOf<SpriteRect> {
  Rect rect;
  Vector2 pivot{0.5f, 0.5f};  // fraction of the rectangle
  void Describe(Data::FieldVisitor& v) override;
};

struct SpriteSheet : DataAssetOf<SpriteSheet> {
  std::string image;
  std::vector<SpriteRect> sprites;
  void Describe(Data::FieldVisitor& v) override {
    v.Field("image", image);
    v.Field("sprites", sprites);
  }

  // The first sprite of that name, or null.
  const SpriteRect* FindSprite(std::string_view name) const;
  // Full path of the PNG, set when the content database indexed the sheet.
  const std::string& ImageFile() const { return _imageFile; }
  void SetImageFile(std::string path) { _imageFile = std::move(path); }

 private:
  std::string _imageFile;
};

// A plain sprite: the sheet's GUID, and the sprite's name when the sheet holds several.
class SpriteReference : public AssetReferenceOf<SpriteSheet> {
 public:
  using AssetReferenceOf<SpriteSheet>::AssetReferenceOf;
};

// A sprite inside an atlas: the atlas's GUID and the sprite's name.
class AtlasedSpriteReference : public AssetReferenceOf<SpriteSheet> {
 public:
  using AssetReferenceOf<SpriteSheet>::AssetReferenceOf;
};

}  // namespace Engine
