#pragma once
// The overland map's explore button: shown on a road node whose exploration has cooled down,
// it opens the exploration screen for that node.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "screens/framework/tap_receiver.h"
#include "world/audio/audio_manager.h"
#include "world/audio/audio_manifest.h"
#include "world/navigation/exploration_cooldown.h"
#include "world/navigation/hand_off_records.h"
#include "world/navigation/world_controller.h"

namespace Vardune::World::Overland::UI {

class ExploreButton final : public Engine::Component {
 public:
  // Editor-set.
  float _fadeInDuration = 0.2f;
  float _fadeOutDuration = 0.2f;

  // Without a cooldown nothing can be explored: the button stays hidden.
  void Inject(WorldController& worldController, IWorld& world, Exploration::ExplorationCooldown* cooldown,
              OverlandViewArgs& args, Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest,
              Engine::TweenManager& tweens);
  Engine::Tween TransitionIn();
  Engine::Tween TransitionOut();
  void OnClicked();

  bool IsOffered() const { return _clicked.Active(); }

 protected:
  void OnDestroy() override;

 private:
  void SetTakesTaps(bool takesTaps);

  Vardune::UI::TapReceiver* _button = nullptr;
  Engine::UI::PanelGroup* _panelGroup = nullptr;
  Exploration::ExplorationCooldown* _cooldown = nullptr;
  WorldController* _worldController = nullptr;
  MapObject::AssetReference _mapObjectReference;
  Road* _road = nullptr;
  RoadNode* _node = nullptr;
  Audio::IAudioManager* _audioManager = nullptr;
  Audio::AudioManifest* _audioManifest = nullptr;
  Engine::TweenManager* _tweens = nullptr;
  Engine::Tween _fade;
  Engine::Subscription _clicked;
};

}  // namespace Vardune::World::Overland::UI
