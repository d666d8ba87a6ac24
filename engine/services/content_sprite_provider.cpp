/*
 * Turns a text key into a sprite cut from a sheet's image, remembering results at three levels:
 * the key asked for, the sprite itself and the opened SVG file. GetSprite answers from its cache
 * or calls Find, which picks the sheet and rectangle; MakeSprite then shares one sprite among all
 * its keys, and Make builds it. ReleaseUnshownPictures runs apart from this, once a frame, and
 * watches the use counters of the opened pictures.
 */
#include "engine/services/content_sprite_provider.h"

#include "engine/assets/sprite_sheet.h"
#include "engine/core/log.h"
#include "engine/render/vector_picture.h"

namespace Engine {

std::shared_ptr<const Sprite> SpriteOfAsset(ISpriteProvider& sprites, const DataAsset* asset,
                                            const AssetReference& reference) {
  // A null asset fails both casts and gives null as well. The lookup itself goes by the
  // reference's key, not by the asset.
  if (!dynamic_cast<const SpriteRect*>(asset) && !dynamic_cast<const SpriteSheet*>(asset)) return nullptr;
  return sprites.GetSprite(reference.RuntimeKey());
}

std::shared_ptr<const VectorPicture> ContentSpriteProvider::PictureOf(const SpriteSheet& sheet) {
  const std::string& file = sheet.ImageFile();
  if (auto it = _pictures.find(file); it != _pictures.end()) return it->second;
  std::string error;
  std::shared_ptr<VectorPicture> picture = VectorPicture::Open(file, &error);
  if (!picture) Log::Error("Cannot open the picture " + file + ": " + error);
  // This is the last point where the picture is not const, so workers set on the provider later do
  // not reach pictures already opened.
  if (picture) picture->SetWorkers(_workers);
  // A null is stored too, so a file that cannot be opened is tried and logged once.
  _pictures[file] = picture;
  return picture;
}

std::shared_ptr<const Sprite> ContentSpriteProvider::MakeSprite(const SpriteSheet& sheet, const SpriteRect* r,
                                                                const std::string& name) {
  // One sprite however it is named: by key, by the sheet alone or by name.
  std::string canonical = sheet.SourceReference().AssetGUID() + "[" + (r ? r->Name() : std::string()) + "]";
  // "GUID:coin", "GUID[coin]" and plain "coin" all arrive here as "GUID[coin]" and get the same
  // object. A stored null is returned like any other result.
  if (auto it = _made.find(canonical); it != _made.end()) return it->second;
  std::shared_ptr<const Sprite> made = Make(sheet, r, name);
  _made[canonical] = made;
  return made;
}

std::shared_ptr<const Sprite> ContentSpriteProvider::Make(const SpriteSheet& sheet, const SpriteRect* r,
                                                          const std::string& name) {
  if (sheet.ImageFile().empty()) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  Vector2 size;
  if (sheet.IsVector()) {
    sprite->picture = PictureOf(sheet);
    if (!sprite->picture) return nullptr;
    // For an SVG the size, and so the rectangle below, is in the picture's own units and does not
    // depend on the scale it is drawn at.
    size = sprite->picture->Size();
  } else {
    sprite->texture = _textures.LoadTexture(sheet.ImageFile());
    if (!sprite->texture) return nullptr;
    size = {static_cast<float>(sprite->texture->Width()), static_cast<float>(sprite->texture->Height())};
  }
  // A rectangle without area stands for the whole picture. The flip below works like this: in a
  // picture 100 high, a rectangle at y 10 with height 30 ends up at 100 - 10 - 30 = 60.
  Rect rect = r && r->rect.width > 0 && r->rect.height > 0 ? r->rect : Rect{0, 0, size.x, size.y};
  // Sheets are authored with y down from the picture's top; the renderer counts from the bottom.
  sprite->rect = {rect.x, size.y - rect.y - rect.height, rect.width, rect.height};
  // The pivot is a fraction of the rectangle and is stored as a distance: 0.5, 0.5 of a 40 by 30
  // sprite becomes 20, 15.
  Vector2 pivot = r ? r->pivot : Vector2{0.5f, 0.5f};
  sprite->pivot = {pivot.x * rect.width, pivot.y * rect.height};
  if (r) {
    sprite->borderLeft = r->border.left;
    sprite->borderBottom = r->border.bottom;
    sprite->borderRight = r->border.right;
    sprite->borderTop = r->border.top;
  }
  return sprite;
}

std::shared_ptr<const Sprite> ContentSpriteProvider::Find(const std::string& k) {
  auto colon = k.find(':');
  auto bracket = k.find('[');
  if (colon != std::string::npos || bracket != std::string::npos) {
    // npos is the largest value, so min picks whichever mark is present, or the earlier of the
    // two.
    std::string guid = k.substr(0, std::min(colon, bracket));
    std::string name = colon != std::string::npos ? k.substr(colon + 1)
                                                  : (k.back() == ']' ? k.substr(bracket + 1, k.size() - bracket - 2) : "");
    if (const auto* sheet = _content.Find<SpriteSheet>(AssetReference(guid)))
      if (const SpriteRect* r = sheet->FindSprite(name)) return MakeSprite(*sheet, r, r->Name());
    // A key with a mark never falls through to the search by bare name.
    return nullptr;
  }
  // A sheet's GUID alone: its first sprite, or the whole picture.
  if (const auto* sheet = _content.Find<SpriteSheet>(AssetReference(k)))
    return sheet->sprites.empty() ? MakeSprite(*sheet, nullptr, sheet->Name())
                                  : MakeSprite(*sheet, &sheet->sprites.front(), sheet->sprites.front().Name());
  // A bare name, as texts name their icons: a sprite of any sheet, or a sheet that is one picture.
  for (DataAsset* asset : _content.Assets()) {
    const auto* sheet = dynamic_cast<const SpriteSheet*>(asset);
    if (!sheet) continue;
    // The first match in the order of Assets() wins when several sheets use the same name.
    if (const SpriteRect* r = sheet->FindSprite(k)) return MakeSprite(*sheet, r, r->Name());
    if (sheet->sprites.empty() && sheet->Name() == k) return MakeSprite(*sheet, nullptr, k);
  }
  return nullptr;
}

void ContentSpriteProvider::ReleaseUnshownPictures() {
  for (auto& [file, picture] : _pictures) {
    // The count covers rasters ever made, so this skips only pictures that have never been drawn.
    if (!picture || picture->RasterCount() == 0) continue;
    // The raw pointer is a lasting key because _pictures holds on to every picture it has opened.
    Seen& seen = _seen[picture.get()];
    if (picture->Uses() != seen.uses) {
      seen = {picture->Uses(), 0};
    } else if (++seen.unchanged == UNSHOWN_FRAMES) {
      // Testing for equality releases once per quiet spell: a picture last drawn in frame 1000
      // lets go in frame 1300 and is then left alone until it is used again.
      picture->ReleaseRasters();
    }
  }
}

std::shared_ptr<const Sprite> ContentSpriteProvider::GetSprite(std::string_view key) {
  std::string k(key);
  if (auto it = _cache.find(k); it != _cache.end()) return it->second;
  std::shared_ptr<const Sprite> found = k.empty() ? nullptr : Find(k);
  // Said once: every frame asks again, and gets the same answer from the cache.
  if (!found) Log::Error("No sprite \"" + k + "\" in the content");
  // Misses are stored as null, so a missing key costs one search over the content, not one per
  // frame.
  _cache[k] = found;
  return found;
}

}  // namespace Engine
