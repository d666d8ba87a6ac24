#include "world/navigation/game_starter.h"

#include "engine/core/app_info.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "world/state/state_variable.h"

namespace Vardune::GameState::Initialization {

StartNewGame::StartNewGame(WorldController& worldController, const ConversationReference& introConversation,
                           const Location::AssetReference& startLocation, IWorld& world, StartArgs* startArgs,
                           const Character::AssetReference& introConversant) {
  if (startArgs) {
    if (PlayerCharacter* player = world.GetPlayerCharacter()) {
      player->SetName(startArgs->playerName);
      player->SetIconAsset(startArgs->playerPortrait);
    }
  }
  worldController.SetLocation(World::Overland::MapObject::AssetReference(startLocation));
  worldController.OpenConversation(introConversation, introConversant, false);
}

StartLoadedGame::StartLoadedGame(WorldController& worldController, Audio::IAudioManager& audioManager,
                                 World::Exploration::ExplorationCooldown& cooldown,
                                 Battles::IBattleReportCache* battleReportCache,
                                 Conversations::IPostBattleConversationQueue* postBattleConversationQueue,
                                 SaveLoad::IWorldSerializer& serializer) {
  serializer.DeserializeWorldObject(&audioManager);
  serializer.DeserializeWorldObject(&cooldown);
  if (battleReportCache) serializer.DeserializeWorldObject(battleReportCache);
  if (postBattleConversationQueue) serializer.DeserializeWorldObject(postBattleConversationQueue);
  bool wasInOverland = serializer.GetWasInOverland();
  auto [place, parent] = serializer.GetSavePointLocation();
  if (!wasInOverland && place.RuntimeKeyIsValid()) {
    Location::AssetReference location(place);
    Location::AssetReference parentLocation(parent);
    worldController.OpenLocation(location, parent.RuntimeKeyIsValid() ? &parentLocation : nullptr, true);
    return;
  }
  worldController.SetLocation(place);
  worldController.OpenOverland();
}

std::string GameStarter::ValidSavePath(const SaveLoad::SaveFileReference& save, const std::string& dataFolder) {
  const std::string& name = save.fileName;
  // A bare file name only: nothing set in the game's values may reach outside the saves folder.
  if (IsBlank(name) || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\\') != std::string::npos)
    return {};
  std::string path = Engine::Files::Join(Engine::Files::Join(dataFolder, "Saves"), name);
  return Engine::Files::Exists(path) && !Engine::Files::IsDirectory(path) ? path : std::string();
}

void GameStarter::InstallBindings(Engine::DiContainer& container) const {
  if (container.HasBinding<SaveLoad::SaveDocument>()) {
    container.Bind<StartLoadedGame>().AsSingle().NonLazy();
    return;
  }
  const Engine::AppInfo* app = container.TryResolve<Engine::AppInfo>();
  std::string path = app ? ValidSavePath(_saveToLoad, app->persistentDataPath) : std::string();
  if (!path.empty()) {
    Engine::Config::ReadResult read = Engine::Config::Document::ReadFile(path);
    if (read) {
      container.Bind<SaveLoad::SaveDocument>().FromInstance(
          std::make_shared<SaveLoad::SaveDocument>(SaveLoad::SaveDocument{std::move(*read.document)}));
      container.Bind<StartLoadedGame>().AsSingle().NonLazy();
      return;
    }
    Engine::Log::Error("Unable to load game, starting a new game.");
  }
  container.Bind<StartNewGame>()
      .ToWithArguments<StartNewGame>(_introConversation, _startLocation, _introConversant)
      .AsSingle()
      .NonLazy();
}

}  // namespace Vardune::GameState::Initialization
