#pragma once
// The location screen's ways out: one button per character with something to say, one per
// open sub-location, back (to the parent location or the map) and explore. The first navigation
// tap locks the screen's interaction context; the next screen replaces this one.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/di/container.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"
#include "screens/framework/tap_receiver.h"
#include "screens/widgets/async_image_loader.h"
#include "world/audio/audio_manager.h"
#include "world/audio/audio_manifest.h"
#include "world/content/i_world.h"
#include "world/navigation/exploration_cooldown.h"
#include "world/navigation/hand_off_records.h"
#include "world/navigation/world_controller.h"

namespace Vardune::World::Locations::UI {

// What every navigation button of the screen shares: the lock test, the tap sound, the lock.
class NavigationTap {
 public:
  void Inject(Vardune::UI::TapReceiver::InteractionContext* context, Audio::IAudioManager* audioManager,
              Audio::AudioManifest* audioManifest) {
    _context = context;
    _audioManager = audioManager;
    _audioManifest = audioManifest;
  }
  // False while the screen is locked; else plays the tap, locks the screen and returns true.
  bool Take();

 private:
  Vardune::UI::TapReceiver::InteractionContext* _context = nullptr;
  Audio::IAudioManager* _audioManager = nullptr;
  Audio::AudioManifest* _audioManifest = nullptr;
};

class NPCButton final : public Engine::Component, public Engine::UI::IPointerClickHandler {
 public:
  // Editor-set.
  Engine::ComponentRef<Vardune::UI::AsyncImageLoader> _image;
  // Optional: the character's name, so a button reads right without a portrait.
  Engine::ComponentRef<Engine::UI::Text> _nameText;

  void Inject(WorldController* worldController, Vardune::UI::TapReceiver::InteractionContext* context,
              Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest);
  void SetCharacter(const Character::AssetReference& characterReference, Character* character);
  void OnPointerClick(Engine::UI::PointerEventData& eventData) override;
  Character* GetCharacter() const { return _character; }

 private:
  WorldController* _worldController = nullptr;
  NavigationTap _tap;
  Character::AssetReference _characterReference;
  Character* _character = nullptr;
};

class NPCPanel final : public Engine::Component {
 public:
  // Editor-set.
  Engine::SceneObject* _contentParent = nullptr;
  Engine::Prefab _buttonTemplate;  // carries an NPCButton

  void Inject(IWorld& world, Vardune::Locations::LocationDisplayArgs* args, Engine::DiContainer& container);
  const std::vector<NPCButton*>& Buttons() const { return _buttons; }

 private:
  std::vector<NPCButton*> _buttons;
};

class SubLocationButton final : public Engine::Component, public Engine::UI::IPointerClickHandler {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::Text> _nameText;
  Engine::ComponentRef<Vardune::UI::AsyncImageLoader> _icon;

  void Inject(Vardune::UI::TapReceiver::InteractionContext* context, WorldController* worldController,
              Vardune::Locations::LocationDisplayArgs* args, Audio::IAudioManager* audioManager,
              Audio::AudioManifest* audioManifest);
  void SetLocation(Location* subLocation);
  void OnPointerClick(Engine::UI::PointerEventData& eventData) override;
  Location* GetLocation() const { return _subLocation; }

 private:
  WorldController* _worldController = nullptr;
  Vardune::Locations::LocationDisplayArgs* _args = nullptr;
  NavigationTap _tap;
  Location* _subLocation = nullptr;
};

class SubLocationPanel final : public Engine::Component {
 public:
  // Editor-set.
  Engine::Prefab _buttonTemplate;  // carries a SubLocationButton

  void Inject(IWorld& world, Vardune::Locations::LocationDisplayArgs* args, Engine::DiContainer& container);
  const std::vector<SubLocationButton*>& Buttons() const { return _buttons; }

 private:
  std::vector<SubLocationButton*> _buttons;
};

class LocationBackButton final : public Engine::Component, public Engine::UI::IPointerClickHandler {
 public:
  void Inject(Vardune::Locations::LocationDisplayArgs* args, WorldController* worldController,
              Vardune::UI::TapReceiver::InteractionContext* context, Audio::IAudioManager* audioManager,
              Audio::AudioManifest* audioManifest);
  void OnPointerClick(Engine::UI::PointerEventData& eventData) override;

 private:
  NavigationTap _tap;
  std::function<void()> _onClickDelegate;
};

// Shown only while the place may be explored again; it fades in a moment after the screen opens.
class ExploreLocationButton final : public Engine::Component {
 public:
  static constexpr float FADE_IN_DELAY = 0.5f;

  // Editor-set.
  float _fadeInDuration = 0.2f;

  void Inject(WorldController* worldController, IWorld& world, Exploration::ExplorationCooldown* cooldown,
              Vardune::Locations::LocationDisplayArgs* args, Engine::TweenManager& tweens);
  bool IsShown() const;

 protected:
  void OnDestroy() override;

 private:
  void OnClick();

  Vardune::UI::TapReceiver* _button = nullptr;
  Engine::UI::PanelGroup* _panelGroup = nullptr;
  Exploration::ExplorationCooldown* _cooldown = nullptr;
  WorldController* _worldController = nullptr;
  Vardune::Locations::LocationDisplayArgs* _args = nullptr;
  Engine::Subscription _click;
  Engine::Sequence _fadeIn;
};

}  // namespace Vardune::World::Locations::UI
