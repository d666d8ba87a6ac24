#include "engine/assets/sprite_sheet.h"

namespace Engine {

namespace {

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
}

const SpriteRect* SpriteSheet::FindSprite(std::string_view name) const {
  for (const auto& s : sprites) {
    if (s.Name() == name) return &s;
  }
  return nullptr;
}

}  // namespace Engine
