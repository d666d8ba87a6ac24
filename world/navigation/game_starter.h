#pragma once
// Starting a game in the game root: the choice between a new and a saved game, and the two
// starters that ask the navigation hub for the first screen.
#include <string>

#include "engine/di/container.h"
#include "world/audio/audio_manager.h"
#include "world/content/i_world.h"
#include "world/installers/pending_services.h"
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

class StartLoadedGame {
 public:
  using Dependencies =
      Engine::Deps<WorldController&, Audio::IAudioManager&, World::Exploration::ExplorationCooldown&,
                   Battles::IBattleReportCache*, Conversations::IPostBattleConversationQueue*, SaveLoad::IWorldSerializer&>;
  StartLoadedGame(WorldController& worldController, Audio::IAudioManager& audioManager,
                  World::Exploration::ExplorationCooldown& cooldown, Battles::IBattleReportCache* battleReportCache,
                  Conversations::IPostBattleConversationQueue* postBattleConversationQueue,
                  SaveLoad::IWorldSerializer& serializer);
};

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

  // The full path of a save file when its name is usable and the file exists, else empty.
  static std::string ValidSavePath(const SaveLoad::SaveFileReference& save, const std::string& dataFolder);

  void InstallBindings(Engine::DiContainer& container) const;
};

}  // namespace Vardune::GameState::Initialization
