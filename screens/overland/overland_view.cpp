/*
 * Fills the overland screen for the place in its arguments, then carries out the move the player
 * picks. Inject finds the map around that place, starts its music and picture, walks the roads to
 * collect the keys of reachable places, and creates buttons enabled by that set. Start scrolls to
 * the opening view; the picture's arrival resizes the map and, once Start has run, scrolls again.
 * A tap locks further input and animates the marker and the scroll position before the world
 * controller acts. Place positions are fractions of the map, not pixels.
 */
#include "screens/overland/overland_view.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tweens.h"
#include "screens/framework/screen_transition_handler.h"
#include "world/state/state_variable.h"
#include "world/content/map_lookup.h"

namespace Vardune::World::Overland::UI {

namespace {

// A step along a road costs at least 1: shorter lengths in content would let the walk come back
// to a place with the budget it left with, and never end.
int32_t StepLength(int32_t length) { return std::max<int32_t>(length, 1); }

float InverseLerp(float a, float b, float v) {
  if (a == b) return 0;
  return std::clamp((v - a) / (b - a), 0.0f, 1.0f);
}

bool HasShortStep(const Road& road) {
  for (const Road::Segment& s : road.segments)
    if (s.length < 1) return true;
  return road.terminus.RuntimeKeyIsValid() && road.terminusSegmentLength < 1;
}

}  // namespace

void OverlandView::Inject(IWorld& world, WorldController& worldController, Engine::DiContainer& container, Args& args,
                          Audio::IAudioManager* audioManager, Vardune::UI::TapReceiver::InteractionContext& context,
                          Audio::AudioManifest* audioManifest, Engine::TweenManager& tweens, Engine::UI::UiSystem* ui) {
  _world = &world;
  _worldController = &worldController;
  _container = &container;
  _args = &args;
  _audioManager = audioManager;
  _context = &context;
  _audioManifest = audioManifest;
  _tweens = &tweens;
  _ui = ui;

  Map* map = ResolveMapContainingMapObject(_args->location);
  if (!map) {
    Engine::Log::Error("Failed to resolve map");
    // Shown anyway, empty: the menu bar stays usable, so the player is not left stuck behind
    // the previous screen, whose taps are already locked.
    ActivateScreen();
    return;
  }
  PlayMusic(*map);
  if (auto* loader = _mapImageLoader.Get(); loader && map->mapSprite.RuntimeKeyIsValid()) {
    // The loader sits below this object, so the scene may not have injected it yet.
    Vardune::UI::EnsureInjected(*loader);
    loader->SetImage(map->mapSprite, [this, map] { OnMapImageLoaded(*map); }, [this] { ActivateWithoutMapImage(); });
  } else {
    // No image to wait for: the same as a failed load.
    ActivateWithoutMapImage();
  }
  EvaluateMovement(MAX_MOVE_DISTANCE, map->roads);
  // Needed before CreateButtons: IsLocked answers false for every variable while there is no state
  // provider.
  _state = _world->GetStateProvider();
  CreateButtons(*map);
}

void OverlandView::OnDestroy() { _scroll.Kill(); }

void OverlandView::ActivateScreen() {
  if (auto* root = _screenRoot.Get()) root->Activate();
}

void OverlandView::LayoutNow() {
  if (_ui) {
    // A full layout when the UI system is known, else only the scroll area's subtree, which holds
    // the map and the viewport whose sizes are read.
    _ui->LayoutNow();
  } else if (auto* scroll = _scrollArea.Get()) {
    Engine::UI::Layout::ForceRebuildLayoutImmediate(scroll->Object());
  }
}

MapObject* OverlandView::ResolveMapObject(const MapObject::AssetReference& reference) {
  if (!_world) return nullptr;
  Engine::DataAsset* object = _world->GetWorldObject(reference, true);
  // A road node is addressed by its road's asset plus a sub-object name, so the road is fetched
  // first and then asked for the node. Other references name the map object itself.
  if (auto* road = dynamic_cast<Road*>(object)) return road->GetRoadWithName(reference.SubObjectName());
  return dynamic_cast<MapObject*>(object);
}

Map* OverlandView::ResolveMapContainingMapObject(const MapObject::AssetReference& obj) {
  return _world ? World::Overland::MapContaining(*_world, obj) : nullptr;
}

// The place's own music comes first, then the map's. When neither has any, no call is made and the
// audio is left as it is.
void OverlandView::PlayMusic(const Map& map) {
  if (!_audioManager) return;
  MapObject* place = ResolveMapObject(_args->location);
  if (place && place->bgMusic.RuntimeKeyIsValid()) {
    _audioManager->ChangeBackgroundMusic(place->bgMusic, place->bgMusicVolume, false);
    _audioManager->ChangeAmbientTrack(place->ambientTrack, place->ambientTrackVolume, false);
  } else if (map.bgMusic.RuntimeKeyIsValid()) {
    // The map's own music at the place's volumes; full volume when the place is unknown.
    _audioManager->ChangeBackgroundMusic(map.bgMusic, place ? place->bgMusicVolume : 1.0f, false);
    _audioManager->ChangeAmbientTrack({}, place ? place->ambientTrackVolume : 1.0f, false);
  }
}

void OverlandView::OnMapImageLoaded(const Map& map) {
  auto* loader = _mapImageLoader.Get();
  Engine::UI::Image* image = loader ? loader->ImageComponent() : nullptr;
  if (!image || !image->GetSprite()) {
    ActivateScreen();
    return;
  }
  image->SetColor(Engine::Color::White());
  const Engine::Rect& pixels = image->GetSprite()->rect;
  CoverMapArea(image->Object(), {pixels.width * map.zoomLevel, pixels.height * map.zoomLevel});
  ActivateScreen();
}

void OverlandView::CoverMapArea(Engine::SceneObject& mapObject, Engine::Vector2 size) {
  LayoutNow();  // the area's size, which a screen being built does not know yet
  auto* scroll = _scrollArea.Get();
  // Read before the resize, since a new content size can shift the scroll position. It is put back
  // only if Start has yet to run, which then picks the opening view itself.
  Engine::Vector2 remembered = scroll ? scroll->NormalizedPosition() : Engine::Vector2{0.5f, 0.5f};
  float width = size.x, height = size.y;
  if (Engine::SceneObject* parent = mapObject.Parent()) {
    const Engine::Rect& area = parent->Transform().rect;
    // Too small in either direction: grown, keeping its shape, until it covers the area.
    if ((width < area.width || height < area.height) && width > 0 && height > 0) {
      // The side that falls shorter of the area sets the scale. A map of 1600 by 900 in an area of
      // 1200 by 1000 has ratios of 1.33 and 0.9, so the height becomes 1000 and the width about
      // 1778.
      if (width / area.width < height / area.height) {
        height = height / width * area.width;
        width = area.width;
      } else {
        width = width / height * area.height;
        height = area.height;
      }
    }
  }
  mapObject.Transform().sizeDelta = {width, height};
  LayoutNow();
  // A position taken on the stand-in map would not show the same place on the real one; the
  // screen is still hidden, so nobody has moved the map yet.
  if (_started) ScrollToOpeningView();
  else if (scroll) scroll->SetNormalizedPosition(remembered);
}

void OverlandView::ActivateWithoutMapImage() {
  // The plain map the template draws still covers a window of any shape.
  if (auto* loader = _mapImageLoader.Get()) {
    Engine::SceneObject& mapObject = loader->Object();
    CoverMapArea(mapObject, mapObject.Transform().sizeDelta);
  }
  ActivateScreen();
}

bool OverlandView::IsLocked(const GameState::GlobalStateVariableReference& variable) const {
  return _state && _state->GetStateVariable(variable.id).BooleanValue();
}

void OverlandView::EvaluateMovement(int32_t maxDistance, const std::vector<Road::AssetReference>& roadRefs) {
  _availableMoves = {};
  std::vector<Road*> roads;
  for (const Road::AssetReference& reference : roadRefs) {
    auto* road = _world->GetWorldObject<Road>(reference, false);
    if (!road) continue;
    if (HasShortStep(*road))
      Engine::Log::Warning("Road '" + road->Name() + "' has a length below 1; each such step counts as 1");
    roads.push_back(road);
  }
  WalkRoadRecursively(_args->location, maxDistance, roads, nullptr);
}

// Walks depth first from one place and records each place the budget reaches, even with nothing
// left over. There is no visited check: a place met again is walked again, as the second way may
// arrive with more budget. The walk ends because each step costs at least 1.
void OverlandView::WalkRoadRecursively(const MapObject::AssetReference& startReference, int32_t remainingDistance,
                                       const std::vector<Road*>& allRoads, const Road* omitRoad) {
  // Callers may subtract a step without testing the result; a negative budget means the place is
  // out of reach.
  if (remainingDistance < 0) return;
  std::string key = startReference.RuntimeKey();
  _availableMoves.insert(key);
  if (remainingDistance == 0) return;
  for (Road* road : allRoads) {
    if (road == omitRoad) continue;
    // The index tells where on the road the place is: below 0 the origin, from the segment count
    // up the terminus, otherwise the node of that segment. A road without an entry does not touch
    // the place.
    auto found = road->intersectionIndices.find(key);
    if (found == road->intersectionIndices.end()) continue;
    const std::vector<Road::Segment>& segments = road->segments;
    const int32_t j = found->second;
    const int32_t n = static_cast<int32_t>(segments.size());
    const int32_t terminusLength = StepLength(road->terminusSegmentLength);
    if (j < 0) {
      if (n > 0) {
        // A segment's length is the way to its node from the place before it. Only the first node
        // is visited here; the call made from there continues down this same road, so no road is
        // omitted.
        WalkRoadRecursively(segments[0].assetReference, remainingDistance - StepLength(segments[0].length), allRoads,
                            nullptr);
      } else {
        WalkRoadRecursively(road->terminus, remainingDistance - terminusLength, allRoads, nullptr);
      }
    } else if (j >= n) {
      if (n > 0) {
        WalkRoadRecursively(segments[n - 1].assetReference, remainingDistance - terminusLength, allRoads, nullptr);
      } else {
        WalkRoadRecursively(road->origin, remainingDistance - terminusLength, allRoads, nullptr);
      }
    } else {
      int32_t d = remainingDistance;
      bool passedAll = true;
      // Towards the terminus. With lengths 2, 3, 1, a terminus length of 2 and a budget of 5 from
      // node 0, node 1 is reached with 2 left and node 2 with 1; the terminus would leave -1 and
      // is refused.
      for (int32_t k = j + 1; k < n; ++k) {
        d -= StepLength(segments[k].length);
        if (d < 0) {
          passedAll = false;
          break;
        }
        // This loop and the one below cover the road in both directions, so the call only has to
        // follow other roads that cross here.
        WalkRoadRecursively(segments[k].assetReference, d, allRoads, road);
      }
      if (passedAll) WalkRoadRecursively(road->terminus, d - terminusLength, allRoads, nullptr);

      d = remainingDistance;
      bool reachedFirst = true;
      // Towards the origin, leaving node k costs segment k's own length. In the same example from
      // node 2, node 1 is reached with 4 left and node 0 with 1, and the origin at a cost of 2 is
      // refused.
      for (int32_t k = j; k >= 1; --k) {
        d -= StepLength(segments[k].length);
        if (d < 0) {
          reachedFirst = false;
          break;
        }
        WalkRoadRecursively(segments[k - 1].assetReference, d, allRoads, road);
      }
      if (reachedFirst) WalkRoadRecursively(road->origin, d - StepLength(segments[0].length), allRoads, nullptr);
    }
  }
}

void OverlandView::CreateButtons(const Map& map) {
  if (!_mapRoot) return;
  auto pressed = [this](const MapObject::AssetReference& reference) { OnMapObjectSelected(reference); };
  const std::string current = _args->location.RuntimeKey();
  auto place = [&](MapObject& object, const MapObject::AssetReference& reference) {
    if (!_locationButtonTemplate) return;
    auto* button = _container->InstantiatePrefab(_locationButtonTemplate, *_mapRoot).GetComponent<LocationButton>();
    if (!button) return;
    button->DisplayLocation(object, reference, pressed);
    // Places are matched by asset alone; road nodes further down need the whole key, since nodes
    // of one road share its asset and differ by sub-object name.
    if (object.OwnReference().AssetGUID() == _args->location.AssetGUID()) {
      button->SetAsOccupied();
    } else {
      button->SetInteractable(_availableMoves.count(object.OwnReference().RuntimeKey()) > 0);
    }
    _locationButtons.push_back(button);
  };

  for (const Location::AssetReference& reference : map.locations) {
    auto* location = _world->GetWorldObject<Location>(reference, false);
    if (!location) continue;
    // A lock hides the place while its flag differs from the inverse setting.
    if (location->LockVariable().IsValid() && IsLocked(location->LockVariable()) != location->InverseLock()) continue;
    place(*location, reference);
  }
  for (const Portal::AssetReference& reference : map.portals) {
    auto* portal = _world->GetWorldObject<Portal>(reference, false);
    if (!portal) continue;
    if (portal->lockVariable.IsValid() && IsLocked(portal->lockVariable)) continue;
    place(*portal, reference);
  }
  for (const Road::AssetReference& reference : map.roads) {
    auto* road = _world->GetWorldObject<Road>(reference, false);
    if (!road) continue;
    if (road->lockVariable.IsValid() && IsLocked(road->lockVariable)) continue;
    if (!_roadNodeButtonTemplate) continue;
    for (const Road::Segment& segment : road->segments) {
      const std::string& nodeName = segment.assetReference.SubObjectName();
      // A segment naming no node of its road has nowhere to stand.
      if (!road->GetRoadWithName(nodeName)) continue;
      auto* button =
          _container->InstantiatePrefab(_roadNodeButtonTemplate, *_mapRoot).GetComponent<RoadNodeButton>();
      if (!button) continue;
      button->DisplayRoadNode(segment.assetReference, *road, nodeName, pressed);
      std::string key = segment.assetReference.RuntimeKey();
      if (key == current) {
        button->SetAsOccupied();
      } else {
        button->SetInteractable(_availableMoves.count(key) > 0);
      }
      _roadNodeButtons.push_back(button);
    }
  }
}

void OverlandView::Start() {
  _started = true;
  ScrollToOpeningView();
}

void OverlandView::ScrollToOpeningView() {
  auto* scroll = _scrollArea.Get();
  if (!scroll || !_args) return;
  LayoutNow();
  MapObject* place = ResolveMapObject(_args->location);
  scroll->SetNormalizedPosition(
      GetNormalizedScrollPosition(place ? OpeningViewPoint(place->mapPosition) : Engine::Vector2{0.5f, 0.5f}));
}

Engine::Vector2 OverlandView::OpeningViewPoint(Engine::Vector2 place) {
  auto* scroll = _scrollArea.Get();
  Engine::SceneObject* content = scroll ? scroll->Content() : nullptr;
  Engine::SceneObject* viewport = scroll ? scroll->Viewport() : nullptr;
  if (!content) return place;
  if (!viewport) viewport = &scroll->Object();
  const Engine::Vector2 s = content->Transform().rect.Size(), v = viewport->Transform().rect.Size();
  if (s.x <= 0 || s.y <= 0) return place;
  // Room for half a button on each side of a place counted as in view.
  const Engine::Vector2 margin{std::min(60.0f, v.x / 4), std::min(60.0f, v.y / 4)};
  std::vector<Engine::Vector2> moves;
  for (LocationButton* b : _locationButtons)
    if (b && b->IsInteractable()) moves.push_back(b->Object().Transform().anchorMin);
  for (RoadNodeButton* b : _roadNodeButtons)
    if (b && b->IsInteractable()) moves.push_back(b->Object().Transform().anchorMin);

  Engine::Vector2 n = GetNormalizedScrollPosition(place);
  // The window's low corner in map units. For a map 1600 wide, a viewport of 800 and a place at
  // 0.5 it is 0.5 * 800 = 400; with the margin of 60, places from 460 to 1140 count as in view.
  Engine::Vector2 low{n.x * std::max(s.x - v.x, 0.0f), n.y * std::max(s.y - v.y, 0.0f)};
  auto inView = [&](Engine::Vector2 p) {
    float x = p.x * s.x, y = p.y * s.y;
    return x >= low.x + margin.x && x <= low.x + v.x - margin.x && y >= low.y + margin.y && y <= low.y + v.y - margin.y;
  };
  // Also true for an empty list, so a place without next steps is centred by itself.
  if (std::all_of(moves.begin(), moves.end(), inView)) return place;
  // A narrow window centred on the place can leave the next step out of sight: centre the
  // place with its next steps when they fit together, else the place alone.
  Engine::Vector2 lo = place, hi = place;
  for (Engine::Vector2 m : moves) {
    lo = {std::min(lo.x, m.x), std::min(lo.y, m.y)};
    hi = {std::max(hi.x, m.x), std::max(hi.y, m.y)};
  }
  // In the same example a next step at 0.9 spans 0.4 * 1600 = 640, within 800 - 120 = 680, so the
  // view centres on 0.7.
  if ((hi.x - lo.x) * s.x > v.x - 2 * margin.x || (hi.y - lo.y) * s.y > v.y - 2 * margin.y) return place;
  return {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
}

Engine::Vector2 OverlandView::GetNormalizedScrollPosition(Engine::Vector2 p) {
  auto* scroll = _scrollArea.Get();
  Engine::SceneObject* content = scroll ? scroll->Content() : nullptr;
  Engine::SceneObject* viewport = scroll ? scroll->Viewport() : nullptr;
  if (!content) return {0.5f, 0.5f};
  if (!viewport) viewport = &scroll->Object();
  const Engine::Rect& s = content->Transform().rect;
  const Engine::Rect& v = viewport->Transform().rect;
  // The scroll position is 0 when the viewport's centre is half a viewport from the low edge and 1
  // at that distance from the high edge. On a map 1600 wide with a viewport of 800, the point 0.7
  // gives (1120 - 400) / 800 = 0.9; points nearer an edge are clamped.
  return {InverseLerp(v.width / 2, s.width - v.width / 2, p.x * s.width),
          InverseLerp(v.height / 2, s.height - v.height / 2, p.y * s.height)};
}

void OverlandView::OnMapObjectSelected(const MapObject::AssetReference& objectReference) {
  MapObject* object = ResolveMapObject(objectReference);
  if (!object || !_worldController) return;
  // Locked before the scroll starts: the action may run only when the scroll ends, and a second
  // tap meanwhile would begin another move.
  if (auto* group = _panelGroup.Get()) group->SetInteractable(false);
  if (_context) _context->isDisabled = true;
  Engine::Vector2 target = GetNormalizedScrollPosition(object->mapPosition);

  // The action may outlive this call inside the tween, so it captures the hub pointer and a copy
  // of the reference, and needs neither this view nor the button.
  WorldController* hub = _worldController;
  std::function<void()> action;
  bool isRoad = false;
  if (auto* node = dynamic_cast<RoadNode*>(object)) {
    isRoad = true;
    action = [hub, objectReference, node] {
      hub->SetLocation(objectReference);
      hub->OpenConversation(node->forcedConversation, node->forcedConversant, false);
    };
  } else if (auto* portal = dynamic_cast<Portal*>(object)) {
    action = [hub, portal] {
      hub->SetLocation(portal->destination);
      hub->OpenOverland();
    };
  } else if (auto* location = dynamic_cast<Location*>(object)) {
    action = [hub, location] { hub->OpenLocation(location, nullptr, false); };
  } else {
    return;
  }
  if (_audioManager && _audioManifest) _audioManager->PlayOneShot(_audioManifest->tap, 1.0f);

  auto* scroll = _scrollArea.Get();
  // Already there, or nothing to animate with: the action runs at once, without moving the marker
  // or hiding the explore button.
  if (objectReference.RuntimeKey() == _args->location.RuntimeKey() || !scroll || !_tweens) {
    action();
    return;
  }
  if (auto* explore = _exploreButton.Get()) explore->TransitionOut();
  if (auto* marker = _playerPositionIndicator.Get())
    marker->MoveToNormalizedPosition(object->mapPosition, MARKER_MOVE_DURATION, isRoad);
  _scroll.Kill();
  _scroll = Engine::UI::DONormalizedPos(*_tweens, *scroll, target, SCROLL_DURATION);
  // The action waits for the scroll alone, not for the marker's move or the explore button's
  // transition.
  _scroll.OnComplete(std::move(action));
}

}  // namespace Vardune::World::Overland::UI
