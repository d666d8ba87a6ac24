#pragma once
// Starting a game in the game root: the choice between a new and a saved game, and the two
// starters that ask the navigation hub for the first screen.
#include <string>

#include "engine/di/container.h"
#include "world/audio/audio_manager.h"
#include "world/content/i_world.h"
#include "battles/engine/battle_report.h"
#include "narrative/conversations/post_battle_conversation_queue.h"
#include "world/save/save_file_reference.h"
#include "world/save/world_serializer.h"
#include "world/navigation/exploration_cooldown.h"
#include "world/navigation/world_controller.h"

namespace Vardune::GameState::Initialization {

class StartNewGame {
 public:
  // Handed in by the new-game menu.
  struct StartArgs {
    std::string playerName;
    AtlasedSpriteReference playerPortrait;
  };

  using Dependencies = Engine::Deps<WorldController&, ConversationReference&, Location::AssetReference&, IWorld&,
                                    StartArgs*, Character::AssetReference&>;
  StartNewGame(WorldController& worldController, const ConversationReference& introConversation,
               const Location::AssetReference& startLocation, IWorld& world, StartArgs* startArgs,
               const Character::AssetReference& introConversant);
};

// Restores what the save holds beyond the registry's objects, then, once the world has loaded,
// opens the saved place as ResolveSavePoint decides it: a place that no longer resolves, or none,
// starts at the episode's start location instead of on a map that cannot be shown.
class StartLoadedGame final : public Engine::IDisposable {
 public:
  using Dependencies =
      Engine::Deps<WorldController&, Audio::IAudioManager&, World::Exploration::ExplorationCooldown&,
                   SaveLoad::ISavedBattleReportCache*, SaveLoad::ISavedConversationQueue*, SaveLoad::IWorldSerializer&,
                   IWorld&, Engine::RoutineScheduler&, Location::AssetReference&>;
  StartLoadedGame(WorldController& worldController, Audio::IAudioManager& audioManager,
                  World::Exploration::ExplorationCooldown& cooldown, SaveLoad::ISavedBattleReportCache* battleReportCache,
                  SaveLoad::ISavedConversationQueue* postBattleConversationQueue,
                  SaveLoad::IWorldSerializer& serializer, IWorld& world, Engine::RoutineScheduler& kernel,
                  const Location::AssetReference& startLocation);
  ~StartLoadedGame() override;
  void Dispose() override;

 private:
  Engine::Routine OpenSavePoint(Location::AssetReference startLocation);

  WorldController& _worldController;
  SaveLoad::IWorldSerializer& _serializer;
  IWorld& _world;
  Engine::RoutineScheduler& _kernel;
  bool _disposed = false;
};

// Reads the save the reference names and binds it as the loaded save document, so the world
// starts from it. False, with an error, when the file cannot be read.
bool BindLoadedSaveDocument(const SaveLoad::SaveFileReference& save, Engine::DiContainer& container);

class GameStarter {
 public:
  SaveLoad::SaveFileReference _saveToLoad;
  ConversationReference _introConversation;
  Location::AssetReference _startLocation;
  Character::AssetReference _introConversant;

  void Describe(Engine::Data::FieldVisitor& v) {
    v.Field("_saveToLoad", _saveToLoad);
    v.Field("_introConversation", _introConversation);
    v.Field("_startLocation", _startLocation);
    v.Field("_introConversant", _introConversant);
  }

  void InstallBindings(Engine::DiContainer& container) const;
};

}  // namespace Vardune::GameState::Initialization
