/*
 * Declares the marker component, which is placed once at start and then moved through a single
 * sequence that each new move replaces and destruction kills.
 */
#pragma once
// The player's marker on the overland map: the player's icon over the place they stand on.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "screens/widgets/async_image_loader.h"
#include "world/content/i_world.h"
#include "world/navigation/hand_off_records.h"

namespace Vardune::World::Overland::UI {

class PlayerPositionIndicator final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<Vardune::UI::AsyncImageLoader> _image;
  // The offsets lift the marker above its anchored point: 100 for a location or portal, 50 for a
  // road node.
  Engine::Vector2 _locationOffset{0, 100};
  Engine::Vector2 _roadOffset{0, 50};

  void Inject(IWorld& world, OverlandViewArgs& args, Engine::TweenManager& tweens);
  void MoveToNormalizedPosition(Engine::Vector2 position, float duration, bool isRoad);

 protected:
  void Start() override;
  void OnDestroy() override { _move.Kill(); }

 private:
  void PlaceAt(Engine::Vector2 position, Engine::Vector2 offset);

  // These are borrowed pointers, so what they point to must outlive the marker's use of it.
  IWorld* _world = nullptr;
  OverlandViewArgs* _args = nullptr;
  Engine::TweenManager* _tweens = nullptr;
  Engine::Sequence _move;
};

}  // namespace Vardune::World::Overland::UI
