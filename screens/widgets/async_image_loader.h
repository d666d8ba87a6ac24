#pragma once
// An image whose sprite is loaded asynchronously from a sprite reference. It holds at most one
// load and releases it when the sprite is replaced, released or the component goes.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/assets/asset_loader.h"
#include "engine/core/component.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace Vardune::UI {

class AsyncImageLoader final : public Engine::Component {
 public:
  enum class NullReferenceBehavior : int32_t { IGNORE = 0, USE_NULL_SPRITE = 1, DISABLE_IMAGE = 2 };

  // Editor-set.
  Engine::ComponentRef<Engine::UI::Image> _image;
  std::shared_ptr<const Engine::Sprite> _defaultSprite;
  Engine::ComponentRef<Engine::UI::AspectRatioFitter> _fitter;
  NullReferenceBehavior _nullRefBehavior = NullReferenceBehavior::IGNORE;
  bool _setSpritePivot = false;

  // The loader reads the sprite's record; the sprite provider turns it into pixels.
  void Inject(Engine::IAssetLoader* loader, Engine::ISpriteProvider* sprites);

  // An empty or invalid reference applies the null-reference behaviour and calls neither callback.
  // With DISABLE_IMAGE the image is shown again once a sprite has loaded.
  void SetImage(const Engine::AssetReference& reference, std::function<void()> loadCompleteCallback = {},
                std::function<void()> failCallback = {});
  void ReleaseImage();
  void CancelLoad() { ReleaseImage(); }
  void SetVisible(bool visible);
  Engine::UI::Image* ImageComponent() const { return _image.Get(); }

 protected:
  void OnDestroy() override { ReleaseImage(); }

 private:
  void OnLoadComplete(Engine::AssetHandle<Engine::DataAsset> handle);
  void ApplyNullReferenceBehavior();
  std::shared_ptr<const Engine::Sprite> SpriteOf(const Engine::AssetHandle<Engine::DataAsset>& handle) const;

  Engine::IAssetLoader* _loader = nullptr;
  Engine::ISpriteProvider* _sprites = nullptr;
  Engine::AssetHandle<Engine::DataAsset> _loadOP;
  std::function<void()> _loadCompleteCallback;
  std::function<void()> _failCallback;
};

}  // namespace Vardune::UI
