#pragma once
// The world screens' journal and party buttons and the overlays' close button. Each takes the
// pointer click on its own rectangle (give its object a graphic that takes taps), lets only the
// first navigation tap of a screen through, and hands the switch to the navigation hub.
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/pointer_events.h"
#include "screens/framework/tap_receiver.h"
#include "screens/widgets/rest_shake.h"
#include "world/audio/audio_manager.h"
#include "world/audio/audio_manifest.h"
#include "world/navigation/world_controller.h"

namespace Vardune::GameState::UI {

// Every dependency is optional, so a screen built without the game root (tools, tests) still
// builds: a button without the hub stays silent and leaves the screen unlocked.
class OpenJournalButton final : public Engine::Component, public Engine::UI::IPointerClickHandler {
 public:
  void Inject(WorldController* world, Vardune::UI::TapReceiver::InteractionContext* context,
              Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest);
  void OnPointerClick(Engine::UI::PointerEventData& eventData) override;

 private:
  WorldController* _world = nullptr;
  Vardune::UI::TapReceiver::InteractionContext* _context = nullptr;
  Audio::IAudioManager* _audioManager = nullptr;
  Audio::AudioManifest* _audioManifest = nullptr;
};

class OpenPartyButton final : public Engine::Component, public Engine::UI::IPointerClickHandler {
 public:
  // Editor-set.
  bool _disableMenuAccess = false;
  Engine::SceneObject* _shakeTransform = nullptr;
  float _shakeStrength = 10;
  int _shakeVibrato = 10;
  float _shakeDuration = 0.25f;

  void Inject(WorldController* world, Vardune::UI::TapReceiver::InteractionContext* context,
              Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest, Engine::TweenManager* tweens);
  void OnPointerClick(Engine::UI::PointerEventData& eventData) override;

 protected:
  void OnDestroy() override { _shake.Stop(); }

 private:
  void Shake();

  WorldController* _world = nullptr;
  Vardune::UI::TapReceiver::InteractionContext* _context = nullptr;
  Audio::IAudioManager* _audioManager = nullptr;
  Audio::AudioManifest* _audioManifest = nullptr;
  Engine::TweenManager* _tweens = nullptr;
  Vardune::UI::RestShake _shake;
};

class CloseOverlayButton final : public Engine::Component, public Engine::UI::IPointerClickHandler {
 public:
  void Inject(WorldController* world, Vardune::UI::TapReceiver::InteractionContext* context,
              Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest);
  void OnPointerClick(Engine::UI::PointerEventData& eventData) override;

 private:
  WorldController* _world = nullptr;
  Vardune::UI::TapReceiver::InteractionContext* _context = nullptr;
  Audio::IAudioManager* _audioManager = nullptr;
  Audio::AudioManifest* _audioManifest = nullptr;
};

}  // namespace Vardune::GameState::UI
