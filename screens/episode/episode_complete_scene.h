#pragma once
// The screen that closes the episode: what the player did, and the way back to the main menu.
// The running game is left without saving again: the last auto-save stays the save on disk, so
// Continue resumes at the episode's last place.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/data/describe.h"
#include "screens/framework/tap_receiver.h"
#include "world/audio/audio_manager.h"
#include "world/audio/audio_manifest.h"
#include "world/navigation/scene_directory.h"

namespace Vardune::UI {

class EpisodeCompleteView final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<TapReceiver> _mainMenuButton;

  void Inject(GameState::SceneDirectory* sceneDirectory, TapReceiver::InteractionContext* context,
              Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest, Engine::SceneManager* scenes);

  void OnMainMenuPressed();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  GameState::SceneDirectory* _sceneDirectory = nullptr;
  TapReceiver::InteractionContext* _context = nullptr;
  Audio::IAudioManager* _audioManager = nullptr;
  Audio::AudioManifest* _audioManifest = nullptr;
  Engine::SceneManager* _scenes = nullptr;
  Engine::Subscription _pressed;
};

// The screen's words, authored with the episode.
struct EpisodeCompleteValues {
  std::string _heading = "Episode complete";
  std::string _message;
  std::string _mainMenuLabel = "Return to the main menu";

  void Describe(Engine::Data::FieldVisitor& v) {
    v.Field("_heading", _heading);
    v.Field("_message", _message);
    v.Field("_mainMenuLabel", _mainMenuLabel);
  }
};

void RegisterEpisodeCompleteScene(Engine::Runtime& runtime, const std::string& sceneName,
                                  EpisodeCompleteValues values = {});

}  // namespace Vardune::UI
