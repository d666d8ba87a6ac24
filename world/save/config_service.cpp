/*
 * Reads the settings file into a document in memory, which other code reads and changes directly,
 * and writes the whole document back on Save. A missing or unreadable file leaves that document
 * empty, and the game starts anyway.
 */
#include "world/save/config_service.h"

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "world/save/save_repair.h"

namespace Vardune::Config {

ConfigService::ConfigService(const Engine::AppInfo& app)
    : _configFilePath(Engine::Files::Join(app.persistentDataPath, CONFIG_FILE_NAME)) {
  if (!Engine::Files::Exists(_configFilePath)) return;
  // What reads is kept; the damaged file itself is kept aside before the first write replaces it.
  Engine::Config::ReadResult read = Engine::Config::Document::SalvageFile(_configFilePath);
  if (!read) {
    Engine::Log::Warning("Settings file '" + _configFilePath + "' could not be read (" + read.error.ToString() +
                         "); starting from empty settings.");
    return;
  }
  current = std::move(*read.document);
  for (const auto& problem : current.ReadProblems()) {
    Engine::Log::Warning("Settings file '" + _configFilePath + "', " + problem.ToString() + "; skipped.");
  }
}

bool ConfigService::Save() {
  // The substring keeps its trailing slash. For a path without one, npos + 1 wraps to 0, so the
  // folder is empty and no directory is created.
  std::string folder = _configFilePath.substr(0, _configFilePath.find_last_of('/') + 1);
  if (!folder.empty() && !Engine::Files::IsDirectory(folder) && !Engine::Files::CreateDirectories(folder)) {
    Engine::Log::Error("Could not create the folder of the settings file '" + _configFilePath + "'.");
    return false;
  }
  // No backup is asked for here, and a file that already holds these bytes is left alone, so
  // saving unchanged settings does not rewrite it.
  return SaveLoad::WriteKeepingOriginal(_configFilePath, current.ToText(),
                                       SaveLoad::KeepingWrite{false, false, &SaveLoad::ReadsAsCleanSettings,
                                                              Engine::Config::DateTime::Now()})
      .written;
}

void ConfigServiceInstaller::InstallBindings(Engine::DiContainer& container) {
  container.Bind<ConfigService>().AsSingle().NonLazy();
}

}  // namespace Vardune::Config
