/*
 * Describes a sprite's fields to a visitor, and answers a sheet's questions about its sprites and
 * picture type.
 */
#include "engine/assets/sprite_sheet.h"

namespace Engine {

namespace {

// Holds a reference, so what a visitor writes lands in the sprite's own rect.
struct RectFields {
  Rect& r;
  void Describe(Data::FieldVisitor& v) {
    v.Field("x", r.x);
    v.Field("y", r.y);
    v.Field("width", r.width);
    v.Field("height", r.height);
  }
};

}  // namespace

void SpriteRect::Describe(Data::FieldVisitor& v) {
  RectFields fields{rect};
  v.Field("rect", fields);
  v.Field("pivot", pivot);
  v.Field("border", border);
}

bool SpriteSheet::IsVector() const {
  const std::string& file = _imageFile.empty() ? image : _imageFile;
  // The length test comes first because size() - 4 would wrap around for a shorter name.
  return file.size() >= 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
}

const SpriteRect* SpriteSheet::FindSprite(std::string_view name) const {
  for (const auto& s : sprites) {
    if (s.Name() == name) return &s;
  }
  return nullptr;
}

}  // namespace Engine
