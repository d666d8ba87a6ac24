#include "engine/services/content_sprite_provider.h"

#include "engine/assets/sprite_sheet.h"

namespace Engine {
namespace {

std::shared_ptr<const Sprite> MakeSprite(const SpriteSheet& sheet, const SpriteRect& r, ITextureProvider& textures) {
  auto texture = textures.LoadTexture(sheet.ImageFile());
  if (!texture) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  sprite->name = r.Name();
  sprite->texture = texture;
  // Sheets are authored with y down from the image's top; the renderer counts from the bottom.
  sprite->rect = {r.rect.x, static_cast<float>(texture->Height()) - r.rect.y - r.rect.height, r.rect.width,
                  r.rect.height};
  sprite->pivot = {r.pivot.x * r.rect.width, r.pivot.y * r.rect.height};
  return sprite;
}

}  // namespace

std::shared_ptr<const Sprite> ContentSpriteProvider::GetSprite(std::string_view key) {
  std::string k(key);
  if (auto it = _cache.find(k); it != _cache.end()) return it->second;
  std::shared_ptr<const Sprite> found;
  auto colon = k.find(':');
  auto bracket = k.find('[');
  if (colon != std::string::npos || bracket != std::string::npos) {
    std::string guid = k.substr(0, std::min(colon, bracket));
    std::string name = colon != std::string::npos ? k.substr(colon + 1)
                                                  : (k.back() == ']' ? k.substr(bracket + 1, k.size() - bracket - 2) : "");
    if (const auto* sheet = _content.Find<SpriteSheet>(AssetReference(guid)))
      if (const SpriteRect* r = sheet->FindSprite(name)) found = MakeSprite(*sheet, *r, _textures);
  } else {
    for (DataAsset* asset : _content.Assets()) {
      const auto* sheet = dynamic_cast<const SpriteSheet*>(asset);
      if (!sheet) continue;
      if (const SpriteRect* r = sheet->FindSprite(k)) {
        found = MakeSprite(*sheet, *r, _textures);
        break;
      }
    }
  }
  _cache[k] = found;
  return found;
}

}  // namespace Engine
