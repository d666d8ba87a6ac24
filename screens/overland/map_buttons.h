#pragma once
// The buttons the overland map puts on its places: one per location or portal, one per road
// node. A button shows whether the player stands there, can go there in one step, or cannot.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "screens/framework/tap_receiver.h"
#include "screens/widgets/async_image_loader.h"
#include "world/content/map_objects.h"

namespace Vardune::World::Overland::UI {

using MapObjectPressed = std::function<void(const MapObject::AssetReference&)>;

// Puts a map button on a map point: anchored there, centred on it.
void PlaceOnMap(Engine::SceneObject& object, Engine::Vector2 mapPosition);

class LocationButton final : public Engine::Component {
 public:
  // Editor-set.
  Engine::Color _occupiedFrameColor{1, 0.9215686f, 0.01568628f, 1};
  Engine::Color _interactableFrameColor = Engine::Color::White();
  Engine::Color _nonInteractableFrameColor{0, 0, 0, 1};
  Engine::ComponentRef<Vardune::UI::AsyncImageLoader> _image;
  Engine::ComponentRef<Engine::UI::Image> _frame;
  Engine::ComponentRef<Engine::UI::Text> _label;
  Engine::ComponentRef<Vardune::UI::TapReceiver> _button;

  // A location or a portal; any other kind of map object gets neither image nor label.
  void DisplayLocation(MapObject& location, const MapObject::AssetReference& reference, MapObjectPressed callback);
  void SetAsOccupied();
  void SetInteractable(bool isInteractable);
  void OnPressed();

  bool IsInteractable() const { return _interactable; }
  const MapObject::AssetReference& Reference() const { return _locationReference; }

 protected:
  void Awake() override;
  void OnDestroy() override { _pressed.Reset(); }

 private:
  MapObject::AssetReference _locationReference;
  bool _interactable = false;
  MapObjectPressed _onPressedCallback;
  Engine::Subscription _pressed;
};

class RoadNodeButton final : public Engine::Component {
 public:
  // Editor-set.
  Engine::Color _occupiedColor{1, 0.9215686f, 0.01568628f, 1};
  Engine::Color _interactableColor = Engine::Color::White();
  Engine::Color _nonInteractableColor{0.5f, 0.5f, 0.5f, 1};
  Engine::ComponentRef<Engine::UI::Image> _tintedImage;
  Engine::ComponentRef<Vardune::UI::TapReceiver> _button;

  // The node is the road's first of that name; a name the road lacks leaves the button unplaced.
  void DisplayRoadNode(const MapObject::AssetReference& nodeRef, Road& road, const std::string& nodeName,
                       MapObjectPressed callback);
  void SetAsOccupied();
  void SetInteractable(bool isInteractable);
  void OnPressed();

  bool IsInteractable() const { return _isInteractable; }
  const MapObject::AssetReference& Reference() const { return _nodeRef; }
  RoadNode* Node() const { return _node; }

 protected:
  void Start() override;
  void OnDestroy() override { _pressed.Reset(); }

 private:
  RoadNode* _node = nullptr;
  MapObject::AssetReference _nodeRef;
  MapObjectPressed _onPressedCallback;
  bool _isInteractable = false;
  Engine::Subscription _pressed;
};

}  // namespace Vardune::World::Overland::UI
