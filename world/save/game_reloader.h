#pragma once
// Starts the current game again (after a lost battle that asks for it): from its save when the
// settings file names one that reads, else as a new game.
#include <memory>
#include <string>

#include "engine/core/app_info.h"
#include "engine/core/scene_manager.h"
#include "world/save/config_service.h"

namespace Vardune::SaveLoad {

// Bound in the game-root context by whoever starts a new game that auto-saves: the extra
// bindings that started it (its start arguments and its auto-save settings). A reload before the
// game's first save restarts that same new game instead of a nameless one.
struct NewGameRestart {
  Engine::Installer startBindings;
};

class GameReloader {
 public:
  GameReloader(Engine::SceneManager& sceneLoader, std::string gameRootScene, Vardune::Config::ConfigService& config,
               const Engine::AppInfo& app, std::shared_ptr<const NewGameRestart> newGame = nullptr);

  void Reload();

 private:
  Engine::SceneManager& _sceneLoader;
  std::string _gameRootScene;
  Vardune::Config::ConfigService& _config;
  Engine::AppInfo _app;
  std::shared_ptr<const NewGameRestart> _newGame;
};

}  // namespace Vardune::SaveLoad
