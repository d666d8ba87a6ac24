#pragma once
// The conversation's backdrop: the location's picture, the road node's, a crop of the overland
// map around where the player stands, or a flat tint. The conversation screen shows itself once
// the backdrop is ready (or could not be had).
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "screens/framework/screen_root.h"
#include "screens/widgets/async_image_loader.h"
#include "world/content/i_world.h"
#include "world/navigation/hand_off_records.h"
#include "world/navigation/world_controller.h"

namespace Vardune::Conversations::UI {

class ConversationBackgroundImage final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<Vardune::UI::AsyncImageLoader> _image;
  Engine::ComponentRef<Vardune::UI::ScreenRoot> _screenRoot;
  Engine::Color _backgroundTintColor{0.5f, 0.5f, 0.5f, 1};

  // Either record may be absent; so may the hub outside the game.
  void Inject(IWorld& world, WorldController* worldController, Locations::LocationDisplayArgs* locationArgs,
              Locations::ExploreDisplayArgs* exploreArgs);
  void Load();
  bool HasStartedLoad() const { return _hasStartedLoad; }

 private:
  void ShowLocationBackdrop(const Location& location);
  void ShowExploreBackdrop(const World::Overland::Road* road, const World::Overland::RoadNode* node);
  void ShowOverlandBackdrop();
  void ShowFlatBackdrop();
  void LoadSprite(const Engine::AssetReference& sprite, std::function<void()> onLoaded);
  void CropMap();
  void ActivateScreen();
  World::Overland::Map* MapContaining(const World::Overland::MapObject::AssetReference& place) const;

  Locations::LocationDisplayArgs* _locationArgs = nullptr;
  Locations::ExploreDisplayArgs* _exploreArgs = nullptr;
  IWorld* _world = nullptr;
  WorldController* _worldController = nullptr;
  World::Overland::Map* _map = nullptr;
  bool _hasInjected = false;
  bool _triggerLoadOnInject = false;
  bool _hasStartedLoad = false;
};

}  // namespace Vardune::Conversations::UI
