#include "world/navigation/game_starter.h"

#include "engine/core/app_info.h"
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
                                 SaveLoad::ISavedBattleReportCache* battleReportCache,
                                 SaveLoad::ISavedConversationQueue* postBattleConversationQueue,
                                 SaveLoad::IWorldSerializer& serializer) {
  serializer.DeserializeWorldObject(static_cast<SaveLoad::ISavedAudio*>(&audioManager));
  serializer.DeserializeWorldObject(static_cast<SaveLoad::ISavedExplorationCooldown*>(&cooldown));
  if (battleReportCache) serializer.DeserializeWorldObject(battleReportCache);
  if (postBattleConversationQueue) serializer.DeserializeWorldObject(postBattleConversationQueue);
  bool wasInOverland = serializer.GetWasInOverland();
  auto [savedPlace, savedParent] = serializer.GetSavePointLocation();
  World::Overland::MapObject::AssetReference place = savedPlace.value_or(World::Overland::MapObject::AssetReference());
  World::Overland::MapObject::AssetReference parent = savedParent.value_or(World::Overland::MapObject::AssetReference());
  if (!wasInOverland && place.RuntimeKeyIsValid()) {
    Location::AssetReference location(place);
    Location::AssetReference parentLocation(parent);
    worldController.OpenLocation(location, parent.RuntimeKeyIsValid() ? &parentLocation : nullptr, true);
    return;
  }
  worldController.SetLocation(place);
  worldController.OpenOverland();
}

bool BindLoadedSaveDocument(const SaveLoad::SaveFileReference& save, Engine::DiContainer& container) {
  const Engine::AppInfo* app = container.TryResolve<Engine::AppInfo>();
  if (!app) return false;
  Engine::Config::ReadResult read = Engine::Config::Document::ReadFile(save.GetFullPath(*app));
  if (!read) {
    Engine::Log::Error("Unable to load game, starting a new game.");
    return false;
  }
  container.Bind<Engine::Config::Document>().FromInstance(std::make_shared<Engine::Config::Document>(std::move(*read.document)));
  return true;
}

void GameStarter::InstallBindings(Engine::DiContainer& container) const {
  const Engine::AppInfo* app = container.TryResolve<Engine::AppInfo>();
  if (container.HasBinding<Engine::Config::Document>() ||
      (app && _saveToLoad.IsValid(*app) && BindLoadedSaveDocument(_saveToLoad, container))) {
    container.Bind<StartLoadedGame>().AsSingle().NonLazy();
    return;
  }
  container.Bind<StartNewGame>()
      .ToWithArguments<StartNewGame>(_introConversation, _startLocation, _introConversant)
      .AsSingle()
      .NonLazy();
}

}  // namespace Vardune::GameState::Initialization
