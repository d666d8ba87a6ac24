/*
 * Chooses between three ways to load the game-root scene: with the salvaged save and its auto-save
 * name bound, with the bindings that started the new game, or with no extra bindings. A later way
 * is used only when the earlier ones do not apply, and each call ends in a single scene load.
 */
#include "world/save/game_reloader.h"

#include "engine/config/document.h"
#include "engine/core/log.h"
#include "world/save/auto_save.h"
#include "world/save/save_file_reference.h"
#include "world/save/save_repair.h"

namespace Vardune::SaveLoad {

GameReloader::GameReloader(Engine::SceneManager& sceneLoader, std::string gameRootScene,
                           Vardune::Config::ConfigService& config, const Engine::AppInfo& app,
                           std::shared_ptr<const NewGameRestart> newGame)
    : _sceneLoader(sceneLoader),
      _gameRootScene(std::move(gameRootScene)),
      _config(config),
      _app(app),
      _newGame(std::move(newGame)) {}

void GameReloader::Reload() {
  std::string fileName;
  const Engine::Config::Document& settings = _config.current;
  if (const auto* misc = settings.FindSection(AutoSave::CURRENT_GAME_FILE_NAME_SECTION)) {
    if (const auto* s = misc->FindSetting(AutoSave::CURRENT_GAME_FILE_NAME_SETTING)) {
      fileName = s->GetValueOrDefault(std::string());
    }
  }
  // A missing section or setting leaves the name empty, which IsValid rejects as blank, so control
  // falls through to the new-game paths below.
  SaveFileReference save{fileName};
  if (save.IsValid(_app)) {
    // The game wrote this file itself, so a damaged one is rare; its backup is the next best.
    std::string path = save.GetFullPath(_app);
    SaveFileRead read = ReadSaveFile(path);
    if (!read.IsReadable()) read = ReadSaveFile(BackupPathOf(path));
    if (read.IsReadable()) {
      std::shared_ptr<Engine::Config::Document> document = read.document;
      auto autoSave = std::make_shared<AutoSave::Settings>(AutoSave::Settings{fileName});
      // The lambda holds both shared pointers by value, so the document and the settings stay
      // alive even if it runs after this function returns.
      _sceneLoader.Load(_gameRootScene, Engine::LoadSceneMode::SINGLE, [document, autoSave](Engine::DiContainer& c) {
        c.Bind<Engine::Config::Document>().FromInstance(document);
        c.Bind<AutoSave::Settings>().FromInstance(autoSave);
      });
      return;
    }
    Engine::Log::Warning("The current save '" + fileName + "' could not be read (" + read.error +
                         "); starting a new game.");
  }
  if (_newGame && _newGame->startBindings) {
    auto restart = _newGame;
    _sceneLoader.Load(_gameRootScene, Engine::LoadSceneMode::SINGLE, [restart](Engine::DiContainer& c) {
      restart->startBindings(c);
      // Bound again so that the reloaded game can itself be restarted the same way. The const is
      // cast away because the binding names the non-const type.
      c.Bind<NewGameRestart>().FromInstance(std::const_pointer_cast<NewGameRestart>(restart));
    });
    return;
  }
  _sceneLoader.Load(_gameRootScene, Engine::LoadSceneMode::SINGLE);
}

}  // namespace Vardune::SaveLoad
