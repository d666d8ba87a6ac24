/*
 * Fills the road screen from the display arguments and leads back to the map. The background picks
 * a sprite and keeps the screen inactive until that load has ended either way, the names are
 * written or hidden, and the back button passes an accepted tap to the world controller.
 */
#include "screens/exploration/exploration_views.h"

#include "engine/core/scene_object.h"
#include "world/state/state_variable.h"

namespace Vardune::World::Exploration::UI {

void ExploreImage::Inject(Vardune::Locations::ExploreDisplayArgs* args) {
  // The node's own background wins, then the road's default. With neither, or without a loader,
  // the screen is activated at once, since no callback would do it later.
  const Engine::AssetReference* sprite = nullptr;
  if (args && args->roadNode && args->roadNode->backgroundSprite.RuntimeKeyIsValid()) {
    sprite = &args->roadNode->backgroundSprite;
  } else if (args && args->road && args->road->defaultNodeBGImage.RuntimeKeyIsValid()) {
    sprite = &args->road->defaultNodeBGImage;
  }
  auto* image = _image.Get();
  if (!sprite || !image) {
    Activate();
    return;
  }
  // The load can outlast the screen, so the callbacks hold a component reference and check it
  // instead of capturing this.
  Engine::ComponentRef<ExploreImage> self(this);
  image->SetImage(
      *sprite,
      [self] {
        auto* s = self.Get();
        if (!s) return;
        if (auto* loader = s->_image.Get())
          if (auto* picture = loader->ImageComponent()) picture->SetColor(Engine::Color::White());
        s->Activate();
      },
      [self] {
        // A failed load still activates the screen, which then keeps its plain background colour.
        if (auto* s = self.Get()) s->Activate();
      });
}

void ExploreImage::Activate() {
  if (auto* root = _screenRoot.Get()) root->Activate();
}

void ExploreNameView::Inject(Vardune::Locations::ExploreDisplayArgs* args, Engine::UI::UiSystem* ui) {
  _ui = ui;
  const Overland::RoadNode* node = args ? args->roadNode : nullptr;
  std::string region = node ? node->regionDisplayName : std::string();
  std::string name = node ? node->nodeDisplayName : std::string();
  // Hidden only when both names are blank: a region without a node name still shows, with an empty
  // second line.
  if (GameState::IsBlank(region) && GameState::IsBlank(name)) {
    Object().SetActive(false);
    return;
  }
  if (auto* t = _regionTitle.Get()) t->SetText(region);
  if (auto* t = _nodeTitle.Get()) t->SetText(name);
  _fit.Fit(_layoutGroup.Get(), ui);
}

void ExploreBackButton::Inject(WorldController* worldController, Vardune::UI::TapReceiver::InteractionContext* context,
                               Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest) {
  _worldController = worldController;
  _tap.Inject(context, audioManager, audioManifest);
}

void ExploreBackButton::OnPointerClick(Engine::UI::PointerEventData&) {
  if (!_tap.Take()) return;
  if (_worldController) _worldController->OpenOverland();
}

}  // namespace Vardune::World::Exploration::UI
