#pragma once
// Sprite sheets: a picture (an SVG drawn at the size it is shown, or a PNG) with a JSON sidecar
// asset of type "SpriteSheet" that names sprites in it. The sheet's sprites are its
// sub-objects, so a sprite is named "GUID[sprite]"; a reference to the sheet alone means its
// first sprite, or the whole picture when it names none.
//   {"guid": "...", "type": "SpriteSheet", "name": "Portrait_Hero"}            (hero.svg.json)
//   {"guid": "...", "type": "SpriteSheet", "image": "frames.svg",
//    "sprites": [{"name": "Frame_Panel", "border": {"left": 24, "bottom": 24, "right": 24, "top": 24}},
//                {"name": "idle", "rect": {"x": 0, "y": 0, "width": 32, "height": 32},
//                 "pivot": {"x": 0.5, "y": 0}}]}
// "image" is relative to the sidecar's folder; left out, it is the sidecar's own path without
// ".json" (hero.svg.json -> hero.svg). Rectangles and borders are in the picture's units (SVG
// user units, PNG pixels) from its top-left corner; a sprite without a rect is the whole picture.
// Pixels are the renderer's business.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/data/data_asset.h"

namespace Engine {

// The fixed edges of a nine-slice: they keep their size while the middle stretches.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  void Describe(Data::FieldVisitor& v) {
    v.Field("left", left);
    v.Field("bottom", bottom);
    v.Field("right", right);
    v.Field("top", top);
  }
};

// One named rectangle of a sheet, from the top-left corner (empty: the whole picture); pivot is
// a fraction of the rectangle.
struct SpriteRect : DataAssetOf<SpriteRect> {
  Rect rect;
  Vector2 pivot{0.5f, 0.5f};  // fraction of the rectangle
  SpriteBorder border;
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
  // Whether the sheet's picture is an SVG (else a PNG).
  bool IsVector() const;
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
