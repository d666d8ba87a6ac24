/*
 * Decides between a new and a loaded game and opens the first screen. InstallBindings binds one of
 * two starters, whose constructors begin the work. A new game opens its conversation at once,
 * while a loaded one restores its state first and then waits in a routine for the world.
 */
#include "world/navigation/game_starter.h"

#include "engine/core/app_info.h"
#include "engine/core/log.h"
#include "world/save/save_repair.h"
#include "world/state/state_variable.h"

namespace Vardune::GameState::Initialization {

StartNewGame::StartNewGame(WorldController& worldController, const ConversationReference& introConversation,
                           const Location::AssetReference& startLocation, IWorld& world, StartArgs* startArgs,
                           const Character::AssetReference& introConversant) {
  // Without start arguments, or without a player character, name and portrait stay as they are.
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
                                 SaveLoad::IWorldSerializer& serializer, IWorld& world, Engine::RoutineScheduler& kernel,
                                 const Location::AssetReference& startLocation)
    : _worldController(worldController), _serializer(serializer), _world(world), _kernel(kernel) {
  // These parts are restored right away, before the routine is started; the two optional ones are
  // skipped when null.
  serializer.DeserializeWorldObject(static_cast<SaveLoad::ISavedAudio*>(&audioManager));
  serializer.DeserializeWorldObject(static_cast<SaveLoad::ISavedExplorationCooldown*>(&cooldown));
  if (battleReportCache) serializer.DeserializeWorldObject(battleReportCache);
  if (postBattleConversationQueue) serializer.DeserializeWorldObject(postBattleConversationQueue);
  // Whether the saved place still resolves is known only once the content has loaded.
  _kernel.Start(OpenSavePoint(startLocation), this);
}

StartLoadedGame::~StartLoadedGame() { Dispose(); }

void StartLoadedGame::Dispose() {
  if (_disposed) return;
  _disposed = true;
  // Stops the routine by the owner it was started with. It uses this object's members after each
  // wait, so it must not run on after destruction.
  _kernel.StopAll(this);
}

Engine::Routine StartLoadedGame::OpenSavePoint(Location::AssetReference startLocation) {
  while (!_world.IsLoaded()) co_await Engine::NextFrame{};
  using MapObjectReference = World::Overland::MapObject::AssetReference;
  SaveLoad::ResolvedSavePoint point =
      SaveLoad::ResolveSavePoint(_serializer, _world, MapObjectReference(startLocation));
  // Only a save made inside a location reopens one, with its parent if there is one. All other
  // cases go to the overland map.
  if (!point.wasInOverland && point.place) {
    // Both resolve: ResolveSavePoint keeps only registered locations.
    Location* location = _world.GetWorldObject<Location>(*point.place, false);
    Location* parent = point.parent ? _world.GetWorldObject<Location>(*point.parent, false) : nullptr;
    _worldController.OpenLocation(location, parent, true);
    co_return;
  }
  // Without a place, an empty reference is set before the overland opens.
  _worldController.SetLocation(point.place.value_or(MapObjectReference()));
  _worldController.OpenOverland();
}

bool BindLoadedSaveDocument(const SaveLoad::SaveFileReference& save, Engine::DiContainer& container) {
  const Engine::AppInfo* app = container.TryResolve<Engine::AppInfo>();
  if (!app) return false;
  SaveLoad::SaveFileRead read = SaveLoad::ReadSaveFile(save.GetFullPath(*app));
  if (!read.IsReadable()) {
    Engine::Log::Error("Unable to load game, starting a new game.");
    // False makes InstallBindings fall back to a new game; no document has been bound at this
    // point.
    return false;
  }
  container.Bind<Engine::Config::Document>().FromInstance(read.document);
  return true;
}

void GameStarter::InstallBindings(Engine::DiContainer& container) const {
  const Engine::AppInfo* app = container.TryResolve<Engine::AppInfo>();
  // The order matters: a document already bound wins, and the chosen save file is then not read.
  // Otherwise the app info must exist before the save can be checked and bound.
  if (container.HasBinding<Engine::Config::Document>() ||
      (app && _saveToLoad.IsValid(*app) && BindLoadedSaveDocument(_saveToLoad, container))) {
    container.Bind<StartLoadedGame>().ToWithArguments<StartLoadedGame>(_startLocation).AsSingle().NonLazy();
    // Returning here keeps the new-game starter from being bound as well.
    return;
  }
  container.Bind<StartNewGame>()
      .ToWithArguments<StartNewGame>(_introConversation, _startLocation, _introConversant)
      .AsSingle()
      .NonLazy();
}

}  // namespace Vardune::GameState::Initialization
