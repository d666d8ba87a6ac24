/*
 * Pins the player's marker to a point of the map and slides it to others later. Start sets the
 * spot directly from the screen's arguments, while moves animate the same transform fields, so
 * both agree on what a position means. Injection must come before Start, which does nothing
 * without the world and the arguments.
 */
#include "screens/overland/player_position_indicator.h"

#include "engine/core/scene_object.h"
#include "engine/ui/ui_tweens.h"
#include "world/content/character.h"
#include "world/content/map_objects.h"

namespace Vardune::World::Overland::UI {

void PlayerPositionIndicator::Inject(IWorld& world, OverlandViewArgs& args, Engine::TweenManager& tweens) {
  _world = &world;
  _args = &args;
  _tweens = &tweens;
}

// Collapsing both anchors to one point makes position a fraction of the parent: {0.25, 0.5} in a
// 2000 by 1000 parent is the point 500, 500. The offset is added in plain units and does not scale
// with the map.
void PlayerPositionIndicator::PlaceAt(Engine::Vector2 position, Engine::Vector2 offset) {
  Engine::RectTransform& t = Object().Transform();
  t.anchorMin = t.anchorMax = position;
  t.anchoredPosition = offset;
}

void PlayerPositionIndicator::Start() {
  if (!_world || !_args) return;
  if (auto* image = _image.Get())
    if (PlayerCharacter* player = _world->GetPlayerCharacter()) image->SetImage(player->IconAsset());
  // Above the map's buttons.
  Object().SetAsLastSibling();
  auto* place = _world->GetWorldObject<MapObject>(_args->location, true);
  if (!place) {
    Object().SetActive(false);
    return;
  }
  if (auto* road = dynamic_cast<Road*>(place)) {
    // The position belongs to a node, not to the road, so the reference's sub-object name picks
    // the node.
    RoadNode* node = road->GetRoadWithName(_args->location.SubObjectName());
    // A node the road lacks is nowhere on the map.
    if (!node) {
      Object().SetActive(false);
      return;
    }
    PlaceAt(node->mapPosition, _roadOffset);
  } else if (dynamic_cast<Location*>(place) || dynamic_cast<Portal*>(place)) {
    PlaceAt(place->mapPosition, _locationOffset);
  }
}

void PlayerPositionIndicator::MoveToNormalizedPosition(Engine::Vector2 position, float duration, bool isRoad) {
  if (!_tweens) return;
  Engine::SceneObject* self = &Object();
  std::shared_ptr<const bool> gone = self->DestroyedFlag();
  // Each callback shares the destroyed flag and tests it first, so a tween that outlasts the
  // marker touches no dead transform.
  auto anchor = [self, gone](Engine::Vector2 Engine::RectTransform::*field) {
    return std::make_pair(
        std::function<Engine::Vector2()>([self, gone, field] { return *gone ? Engine::Vector2{} : self->Transform().*field; }),
        std::function<void(Engine::Vector2)>([self, gone, field](Engine::Vector2 v) {
          if (!*gone) self->Transform().*field = v;
        }));
  };
  auto [minGet, minSet] = anchor(&Engine::RectTransform::anchorMin);
  auto [maxGet, maxSet] = anchor(&Engine::RectTransform::anchorMax);
  // The old move must end first, or two sequences would write the same anchors. The joined tweens
  // run beside the appended one, so anchors and offset arrive together.
  _move.Kill();
  _move = _tweens->CreateSequence();
  _move.Append(_tweens->To<Engine::Vector2>(minGet, minSet, position, duration));
  _move.Join(_tweens->To<Engine::Vector2>(maxGet, maxSet, position, duration));
  _move.Join(Engine::UI::DOAnchorPos(*_tweens, *self, isRoad ? _roadOffset : _locationOffset, duration));
  _move.SetTarget(self);
}

}  // namespace Vardune::World::Overland::UI
