#pragma once
// An image whose picture is editor data (a screen's own art named in content/game.json): it
// loads the picture through its loader when it first runs and keeps it for the screen's life.
// The image stays hidden until the picture is there, so nothing flat shows meanwhile.
#include "engine/assets/asset_reference.h"
#include "engine/core/component.h"
#include "screens/widgets/async_image_loader.h"

namespace Vardune::UI {

class AuthoredImage final : public Engine::Component {
 public:
  Engine::AssetReference _picture;
  Engine::ComponentRef<AsyncImageLoader> _loader;

 protected:
  void Start() override {
    auto* loader = _loader.Get();
    if (!loader) return;
    loader->SetVisible(false);
    loader->SetImage(_picture, [this] {
      if (auto* shown = _loader.Get()) shown->SetVisible(true);
    });
  }
};

}  // namespace Vardune::UI
