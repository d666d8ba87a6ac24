/*
 * Loads one sprite at a time for an image and shows it when the load completes. SetImage drops the
 * previous load, then either applies the null-reference behaviour or starts a new load that ends
 * in OnLoadComplete. That handler fits the image to the sprite and reports through the stored
 * callbacks. Inject has to come before SetImage, since without a loader a valid reference counts
 * as a failed load.
 */
#include "screens/widgets/async_image_loader.h"

#include "engine/assets/sprite_sheet.h"
#include "engine/services/content_sprite_provider.h"
#include "engine/core/scene_object.h"

namespace Vardune::UI {

void AsyncImageLoader::Inject(Engine::IAssetLoader* loader, Engine::ISpriteProvider* sprites) {
  _loader = loader;
  _sprites = sprites;
}

void AsyncImageLoader::SetImage(const Engine::AssetReference& reference, std::function<void()> loadCompleteCallback,
                                std::function<void()> failCallback) {
  // Released first, so a slow earlier load can't finish later and overwrite the new picture.
  ReleaseImage();
  if (!reference.RuntimeKeyIsValid()) {
    ApplyNullReferenceBehavior();
    return;
  }
  // Stored before the load starts, because Completed may run OnLoadComplete at once and that reads
  // them.
  _loadCompleteCallback = std::move(loadCompleteCallback);
  _failCallback = std::move(failCallback);
  if (!_loader) {
    // Nothing can load it: the same as a failed load.
    ApplyNullReferenceBehavior();
    if (auto fail = _failCallback) fail();
    return;
  }
  _loadOP = _loader->LoadAssetAsync<Engine::DataAsset>(reference);
  // Runs at once when the sprite is already in memory; never once the handle is released.
  _loadOP.Completed([this](Engine::AssetHandle<Engine::DataAsset> done) { OnLoadComplete(done); });
}

std::shared_ptr<const Engine::Sprite> AsyncImageLoader::SpriteOf(
    const Engine::AssetHandle<Engine::DataAsset>& handle) const {
  // Without a provider the result is null, which OnLoadComplete treats as a failure even if the
  // asset itself loaded.
  return _sprites ? Engine::SpriteOfAsset(*_sprites, handle.Result(), handle.Reference()) : nullptr;
}

void AsyncImageLoader::OnLoadComplete(Engine::AssetHandle<Engine::DataAsset> handle) {
  if (handle.Status() == Engine::AsyncOperationStatus::NONE) return;
  std::shared_ptr<const Engine::Sprite> sprite =
      handle.Status() == Engine::AsyncOperationStatus::SUCCEEDED ? SpriteOf(handle) : nullptr;
  if (!sprite) {
    ApplyNullReferenceBehavior();
    if (auto fail = _failCallback) fail();
    return;
  }
  if (auto* image = _image.Get()) {
    image->SetSprite(sprite);
    // Hidden while there was nothing to show, as this loader hides it: a sprite to show shows it.
    if (_nullRefBehavior == NullReferenceBehavior::DISABLE_IMAGE) image->SetEnabled(true);
    // The transform takes the pivot as a fraction of the size: 32, 16 on a 64 by 64 sprite becomes
    // 0.5, 0.25. The size check prevents a division by zero.
    if (_setSpritePivot && sprite->rect.width > 0 && sprite->rect.height > 0)
      image->Object().Transform().pivot = {sprite->pivot.x / sprite->rect.width, sprite->pivot.y / sprite->rect.height};
  }
  if (auto* fitter = _fitter.Get(); fitter && sprite->rect.height > 0)
    fitter->SetAspectRatio(sprite->rect.width / sprite->rect.height);
  // A copy: the callback may start another load, which replaces the stored one.
  if (auto complete = _loadCompleteCallback) complete();
}

void AsyncImageLoader::ApplyNullReferenceBehavior() {
  auto* image = _image.Get();
  if (!image) return;
  switch (_nullRefBehavior) {
    case NullReferenceBehavior::DISABLE_IMAGE: image->SetEnabled(false); break;
    case NullReferenceBehavior::USE_NULL_SPRITE: image->SetSprite(nullptr); break;
    case NullReferenceBehavior::IGNORE: break;
  }
}

void AsyncImageLoader::ReleaseImage() {
  // Without a valid handle there is nothing to undo, so a second call in a row changes nothing.
  if (!_loadOP.IsValid()) return;
  if (auto* image = _image.Get()) image->SetSprite(_defaultSprite);
  if (auto* fitter = _fitter.Get())
    fitter->SetAspectRatio(_defaultSprite && _defaultSprite->rect.height > 0
                               ? _defaultSprite->rect.width / _defaultSprite->rect.height
                               : 1.0f);
  _loadOP.Release();
  _loadOP = {};
}

void AsyncImageLoader::SetVisible(bool visible) {
  if (auto* image = _image.Get()) image->SetEnabled(visible);
}

}  // namespace Vardune::UI
