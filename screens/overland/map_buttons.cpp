/*
 * Anchors buttons at map points and turns taps into callbacks that carry the shown object's
 * reference. Both button kinds work alike: the tap receiver is subscribed to once at startup, a
 * Display call stores the reference and the callback, and SetAsOccupied or SetInteractable then
 * decides the colour and whether taps pass. Until both have happened, a tap does nothing.
 */
#include "screens/overland/map_buttons.h"

#include "engine/core/scene_object.h"
#include "screens/location/location_views.h"

namespace Vardune::World::Overland::UI {

using Vardune::World::Locations::UI::ShowImageOnLoad;

void PlaceOnMap(Engine::SceneObject& object, Engine::Vector2 mapPosition) {
  Engine::RectTransform& t = object.Transform();
  // Anchors are fractions of the parent: {0.5, 0.25} on a parent of 1600 by 900 is the point 800,
  // 225, and the button keeps to its place when the map is resized.
  t.anchorMin = t.anchorMax = mapPosition;
  t.anchoredPosition = {0, 0};
}

void LocationButton::Awake() {
  if (auto* b = _button.Get()) _pressed = b->PointerClick.Subscribe([this] { OnPressed(); });
}

void LocationButton::DisplayLocation(MapObject& location, const MapObject::AssetReference& reference,
                                     MapObjectPressed callback) {
  _locationReference = reference;
  _onPressedCallback = std::move(callback);
  PlaceOnMap(Object(), location.mapPosition);
  auto* image = _image.Get();
  auto* label = _label.Get();
  if (auto* place = dynamic_cast<Location*>(&location)) {
    // A location without a valid icon shows its background picture instead.
    const AtlasedSpriteReference& icon = place->IconSpriteAsset();
    // The icon is hidden until a picture has loaded into it.
    if (image) image->SetImage(icon.RuntimeKeyIsValid() ? icon : place->BackgroundSpriteAsset(), ShowImageOnLoad(*image));
    if (label) label->SetText(place->DisplayName());
  } else if (auto* portal = dynamic_cast<Portal*>(&location)) {
    if (image) image->SetImage(portal->icon, ShowImageOnLoad(*image));
    if (label) label->SetText(portal->displayName);
  }
}

void LocationButton::SetAsOccupied() {
  // The place the player stands on still takes taps; it differs from a reachable one by colour
  // only.
  _interactable = true;
  if (auto* f = _frame.Get()) f->SetColor(_occupiedFrameColor);
}

void LocationButton::SetInteractable(bool isInteractable) {
  _interactable = isInteractable;
  if (auto* f = _frame.Get()) f->SetColor(isInteractable ? _interactableFrameColor : _nonInteractableFrameColor);
}

void LocationButton::OnPressed() {
  // The callback is empty until DisplayLocation has run, and calling an empty std::function would
  // throw.
  if (!_interactable || !_onPressedCallback) return;
  // A copy: the callback may replace the screen and this button with it.
  MapObjectPressed callback = _onPressedCallback;
  callback(_locationReference);
}

void RoadNodeButton::Start() {
  if (auto* b = _button.Get()) _pressed = b->PointerClick.Subscribe([this] { OnPressed(); });
}

void RoadNodeButton::DisplayRoadNode(const MapObject::AssetReference& nodeRef, Road& road, const std::string& nodeName,
                                     MapObjectPressed callback) {
  _node = road.GetRoadWithName(nodeName);
  _nodeRef = nodeRef;
  _onPressedCallback = std::move(callback);
  if (_node) PlaceOnMap(Object(), _node->mapPosition);
}

void RoadNodeButton::SetAsOccupied() {
  _isInteractable = true;
  if (auto* i = _tintedImage.Get()) i->SetColor(_occupiedColor);
}

void RoadNodeButton::SetInteractable(bool isInteractable) {
  _isInteractable = isInteractable;
  if (auto* i = _tintedImage.Get()) i->SetColor(isInteractable ? _interactableColor : _nonInteractableColor);
}

void RoadNodeButton::OnPressed() {
  if (!_isInteractable || !_onPressedCallback) return;
  MapObjectPressed callback = _onPressedCallback;
  callback(_nodeRef);
}

}  // namespace Vardune::World::Overland::UI
