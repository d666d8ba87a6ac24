#pragma once
// The settings file "vardune.cfg" in the per-user data folder: read once at start, written when
// a game that auto-saves starts and when the service ends.
#include <string>

#include "engine/config/document.h"
#include "engine/core/app_info.h"
#include "engine/di/container.h"

namespace Vardune::Config {

class ConfigService : public Engine::IDisposable {
 public:
  static constexpr const char* CONFIG_FILE_NAME = "vardune.cfg";

  using Dependencies = Engine::Deps<Engine::AppInfo&>;
  explicit ConfigService(const Engine::AppInfo& app);

  // Written atomically; a failed write is logged and the old file stays whole.
  bool Save();
  void Dispose() override { Save(); }
  const std::string& ConfigFilePath() const { return _configFilePath; }

  Engine::Config::Document current;

 private:
  std::string _configFilePath;
};

class ConfigServiceInstaller {
 public:
  static void InstallBindings(Engine::DiContainer& container);
};

}  // namespace Vardune::Config
