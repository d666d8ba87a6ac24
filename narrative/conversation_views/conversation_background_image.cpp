/*
 * Picks one backdrop for the conversation, loads its picture and then activates the screen. Load
 * tries the location record, the explore record and the player's place on the map, in that order.
 * Each choice goes through LoadSprite or straight to a fallback, and the paths end in
 * ActivateScreen, so a missing picture doesn't keep the screen hidden. Load and Inject may come in
 * either order.
 */
#include "narrative/conversation_views/conversation_background_image.h"

#include "engine/core/scene_object.h"
#include "engine/ui/layout.h"
#include "world/content/map_lookup.h"

namespace Vardune::Conversations::UI {

using World::Overland::Map;
using World::Overland::MapObject;
using World::Overland::Road;
using World::Overland::RoadNode;

void ConversationBackgroundImage::Inject(IWorld& world, WorldController* worldController,
                                         Locations::LocationDisplayArgs* locationArgs,
                                         Locations::ExploreDisplayArgs* exploreArgs) {
  _world = &world;
  _worldController = worldController;
  _locationArgs = locationArgs;
  _exploreArgs = exploreArgs;
  _hasInjected = true;
  // Makes up for a Load that came before the injection.
  if (_triggerLoadOnInject) Load();
}

void ConversationBackgroundImage::Load() {
  if (!_hasInjected) {
    _triggerLoadOnInject = true;
    return;
  }
  // The backdrop is chosen once; later calls change nothing, even if the records have changed.
  if (_hasStartedLoad) return;
  _hasStartedLoad = true;

  if (_locationArgs && _locationArgs->location) {
    _backgroundTintColor = _locationArgs->location->BackgroundTintColor();
    ShowLocationBackdrop(*_locationArgs->location);
    return;
  }
  if (_exploreArgs) {
    ShowExploreBackdrop(_exploreArgs->road, _exploreArgs->roadNode);
    return;
  }
  MapObject::AssetReference place = _worldController ? _worldController->GetMapLocation() : MapObject::AssetReference();
  // With no known place there is nothing to load, so the screen opens with the image as it stands.
  if (!place.RuntimeKeyIsValid()) {
    ActivateScreen();
    return;
  }
  if (auto* location = _world->GetWorldObject<Location>(place, true)) {
    _backgroundTintColor = location->BackgroundTintColor();
    ShowLocationBackdrop(*location);
    return;
  }
  // The place is valid but isn't a location, so the map around it is shown.
  ShowOverlandBackdrop();
}

void ConversationBackgroundImage::LoadSprite(const Engine::AssetReference& sprite, std::function<void()> onLoaded) {
  auto* image = _image.Get();
  // Without an image or a valid key onLoaded is dropped; the flat backdrop activates the screen in
  // its stead.
  if (!image || !sprite.RuntimeKeyIsValid()) {
    ShowFlatBackdrop();
    return;
  }
  // The load may finish after this component is gone, so the callbacks look it up again through
  // the reference instead of holding this.
  Engine::ComponentRef<ConversationBackgroundImage> self(this);
  image->SetImage(sprite, std::move(onLoaded), [self] {
    if (auto* s = self.Get()) s->ShowFlatBackdrop();
  });
}

void ConversationBackgroundImage::ShowLocationBackdrop(const Location& location) {
  Engine::ComponentRef<ConversationBackgroundImage> self(this);
  LoadSprite(location.BackgroundSpriteAsset(), [self] {
    if (auto* s = self.Get()) s->ActivateScreen();
  });
}

void ConversationBackgroundImage::ShowExploreBackdrop(const Road* road, const RoadNode* node) {
  const Engine::AssetReference* sprite = nullptr;
  // The node's own picture wins over the road's default; with neither, the overland map is used.
  if (node && node->backgroundSprite.RuntimeKeyIsValid()) {
    sprite = &node->backgroundSprite;
  } else if (road && road->defaultNodeBGImage.RuntimeKeyIsValid()) {
    sprite = &road->defaultNodeBGImage;
  }
  if (!sprite) {
    ShowOverlandBackdrop();
    return;
  }
  Engine::ComponentRef<ConversationBackgroundImage> self(this);
  LoadSprite(*sprite, [self] {
    if (auto* s = self.Get()) s->ActivateScreen();
  });
}

void ConversationBackgroundImage::ShowOverlandBackdrop() {
  // Kept in a member because CropMap needs the map's zoom once the sprite has loaded.
  _map = MapContaining(_worldController ? _worldController->GetMapLocation() : MapObject::AssetReference());
  if (!_map) {
    ShowFlatBackdrop();
    return;
  }
  Engine::ComponentRef<ConversationBackgroundImage> self(this);
  LoadSprite(_map->mapSprite, [self] {
    if (auto* s = self.Get()) s->CropMap();
  });
}

void ConversationBackgroundImage::ShowFlatBackdrop() {
  // The tint is the location's if Load found one, otherwise the editor's.
  if (auto* loader = _image.Get())
    if (auto* image = loader->ImageComponent()) image->SetColor(_backgroundTintColor);
  ActivateScreen();
}

Map* ConversationBackgroundImage::MapContaining(const MapObject::AssetReference& place) const {
  return _world ? World::Overland::MapContaining(*_world, place) : nullptr;
}

void ConversationBackgroundImage::CropMap() {
  auto* loader = _image.Get();
  Engine::UI::Image* image = loader ? loader->ImageComponent() : nullptr;
  MapObject::AssetReference place = _worldController ? _worldController->GetMapLocation() : MapObject::AssetReference();
  MapObject* mapObject = _world ? _world->GetWorldObject<MapObject>(place, false) : nullptr;
  // A road stands for many points, so the node named by the reference's sub-object takes its
  // place; a null result is caught below.
  if (auto* road = dynamic_cast<Road*>(mapObject)) mapObject = road->GetRoadWithName(place.SubObjectName());
  // An unknown place or road node leaves the map uncropped.
  if (!image || !mapObject || !_map || !image->GetSprite()) {
    ActivateScreen();
    return;
  }
  Engine::SceneObject& object = image->Object();
  if (auto* fitter = loader->_fitter.Get()) {
    // The fitter must be off, or it could overwrite the size set below.
    fitter->aspectMode = Engine::UI::AspectRatioFitter::AspectMode::NONE;
    fitter->SetEnabled(false);
  }
  Engine::Vector2 p = mapObject->mapPosition;
  Engine::RectTransform& t = object.Transform();
  t.anchorMin = t.anchorMax = {0.5f, 0.5f};
  // mapPosition is a fraction of the map's size. With the pivot on that point and the anchors at
  // the parent's centre, an offset of zero centres the place on the screen.
  t.pivot = p;
  float w = image->GetSprite()->rect.width * _map->zoomLevel;
  float ht = image->GetSprite()->rect.height * _map->zoomLevel;
  t.sizeDelta = {w, ht};
  Engine::SceneObject* parent = object.Parent();
  float hw = parent ? parent->Transform().rect.width / 2 : 0;
  float hh = parent ? parent->Transform().rect.height / 2 : 0;
  float left = p.x * w, right = (1 - p.x) * w, below = p.y * ht, above = (1 - p.y) * ht;
  // Shifts the map where centring would bare the parent's edge. A sprite 1000 wide at zoom 2 gives
  // w = 2000; with p.x = 0.1 and hw = 500, left is 200, so x = -300 and the map's left edge lands
  // at -500, flush with the parent. The other sides work the same way.
  float x = left < hw ? left - hw : (right < hw ? hw - right : 0);
  float y = below < hh ? below - hh : (above < hh ? hh - above : 0);
  t.anchoredPosition = {x, y};
  ActivateScreen();
}

void ConversationBackgroundImage::ActivateScreen() {
  if (auto* root = _screenRoot.Get()) root->Activate();
}

}  // namespace Vardune::Conversations::UI
