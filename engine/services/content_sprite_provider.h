#pragma once
// Sprites of the content's sprite sheets for the renderer: by "GUID:name" / "GUID[name]", or by
// bare name across all sheets (the rich-text icons name sprites of the shared sheet).
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/assets/content_database.h"
#include "engine/render/texture.h"

namespace Engine {

class ContentSpriteProvider final : public ISpriteProvider {
 public:
  ContentSpriteProvider(const ContentDatabase& content, ITextureProvider& textures)
      : _content(content), _textures(textures) {}
  std::shared_ptr<const Sprite> GetSprite(std::string_view key) override;

 private:
  const ContentDatabase& _content;
  ITextureProvider& _textures;
  std::unordered_map<std::string, std::shared_ptr<const Sprite>> _cache;
};

}  // namespace Engine
