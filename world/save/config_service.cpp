#include "world/save/config_service.h"

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace Vardune::Config {

ConfigService::ConfigService(const Engine::AppInfo& app)
    : _configFilePath(Engine::Files::Join(app.persistentDataPath, CONFIG_FILE_NAME)) {
  if (!Engine::Files::Exists(_configFilePath)) return;
  Engine::Config::ReadResult read = Engine::Config::Document::ReadFile(_configFilePath);
  if (read) {
    current = std::move(*read.document);
  } else {
    // The game still starts; the next write replaces the damaged file.
    Engine::Log::Warning("Settings file '" + _configFilePath + "' could not be read (" + read.error.ToString() +
                         "); starting from empty settings.");
  }
}

bool ConfigService::Save() {
  std::string folder = _configFilePath.substr(0, _configFilePath.find_last_of('/') + 1);
  if (!folder.empty() && !Engine::Files::IsDirectory(folder) && !Engine::Files::CreateDirectories(folder)) {
    Engine::Log::Error("Could not create the folder of the settings file '" + _configFilePath + "'.");
    return false;
  }
  return current.WriteFile(_configFilePath);
}

void ConfigServiceInstaller::InstallBindings(Engine::DiContainer& container) {
  container.Bind<ConfigService>().AsSingle().NonLazy();
}

}  // namespace Vardune::Config
