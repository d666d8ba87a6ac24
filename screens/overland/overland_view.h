#pragma once
// The overland map screen's controller: shows the map that holds the player's place, a button
// on every visible place, and lets the player move one step along the roads.
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/di/container.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_system.h"
#include "screens/framework/screen_root.h"
#include "screens/framework/tap_receiver.h"
#include "screens/overland/explore_button.h"
#include "screens/overland/map_buttons.h"
#include "screens/overland/player_position_indicator.h"
#include "screens/widgets/async_image_loader.h"
#include "world/audio/audio_manager.h"
#include "world/audio/audio_manifest.h"
#include "world/content/i_world.h"
#include "world/content/map_objects.h"
#include "world/navigation/hand_off_records.h"
#include "world/navigation/world_controller.h"

namespace Vardune::World::Overland::UI {

class OverlandView final : public Engine::Component {
 public:
  using Args = OverlandViewArgs;

  // How far the player may move in one go.
  static constexpr int32_t MAX_MOVE_DISTANCE = 1;
  static constexpr float MARKER_MOVE_DURATION = 0.2f;
  static constexpr float SCROLL_DURATION = 0.35f;

  // Editor-set.
  Engine::ComponentRef<Vardune::UI::ScreenRoot> _screenRoot;
  Engine::ComponentRef<Vardune::UI::AsyncImageLoader> _mapImageLoader;
  Engine::Prefab _locationButtonTemplate;  // its root carries a LocationButton
  Engine::Prefab _roadNodeButtonTemplate;  // its root carries a RoadNodeButton
  Engine::SceneObject* _mapRoot = nullptr;
  Engine::ComponentRef<Engine::UI::ScrollView> _scrollArea;
  Engine::ComponentRef<Engine::UI::PanelGroup> _panelGroup;
  Engine::ComponentRef<ExploreButton> _exploreButton;
  Engine::ComponentRef<PlayerPositionIndicator> _playerPositionIndicator;

  // The UI (for an up-to-date layout before the first frame) and the audio are optional.
  void Inject(IWorld& world, WorldController& worldController, Engine::DiContainer& container, Args& args,
              Audio::IAudioManager* audioManager, Vardune::UI::TapReceiver::InteractionContext& context,
              Audio::AudioManifest* audioManifest, Engine::TweenManager& tweens, Engine::UI::UiSystem* ui);

  void OnMapObjectSelected(const MapObject::AssetReference& objectReference);
  MapObject* ResolveMapObject(const MapObject::AssetReference& reference);
  Map* ResolveMapContainingMapObject(const MapObject::AssetReference& obj);
  void EvaluateMovement(int32_t maxDistance, const std::vector<Road::AssetReference>& roadRefs);
  void WalkRoadRecursively(const MapObject::AssetReference& startReference, int32_t remainingDistance,
                           const std::vector<Road*>& allRoads, const Road* omitRoad);
  Engine::Vector2 GetNormalizedScrollPosition(Engine::Vector2 normalizedMapPosition);
  // The map point the screen opens on: the current place, or the middle of the place and the
  // places one step away when centring the place alone would leave one of them out of view.
  Engine::Vector2 OpeningViewPoint(Engine::Vector2 place);
  void ScrollToOpeningView();

  // Run-time keys of the places the player can reach now, the current one included.
  const std::unordered_set<std::string>& AvailableMoves() const { return _availableMoves; }
  const std::vector<LocationButton*>& LocationButtons() const { return _locationButtons; }
  const std::vector<RoadNodeButton*>& RoadNodeButtons() const { return _roadNodeButtons; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool _started = false;  // the opening scroll has been set once
  void PlayMusic(const Map& map);
  void OnMapImageLoaded(const Map& map);
  void ActivateWithoutMapImage();
  // Sizes the map to size, grown to cover the scroll view's area where it falls short.
  void CoverMapArea(Engine::SceneObject& mapObject, Engine::Vector2 size);
  void ActivateScreen();
  void CreateButtons(const Map& map);
  bool IsLocked(const GameState::GlobalStateVariableReference& variable) const;
  void LayoutNow();

  IWorld* _world = nullptr;
  WorldController* _worldController = nullptr;
  Engine::DiContainer* _container = nullptr;
  Args* _args = nullptr;
  Audio::IAudioManager* _audioManager = nullptr;
  Vardune::UI::TapReceiver::InteractionContext* _context = nullptr;
  Audio::AudioManifest* _audioManifest = nullptr;
  Engine::TweenManager* _tweens = nullptr;
  Engine::UI::UiSystem* _ui = nullptr;
  GameState::IStateProvider* _state = nullptr;
  std::unordered_set<std::string> _availableMoves;
  std::vector<LocationButton*> _locationButtons;
  std::vector<RoadNodeButton*> _roadNodeButtons;
  Engine::Tween _scroll;
};

}  // namespace Vardune::World::Overland::UI
