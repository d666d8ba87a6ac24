#pragma once
// Saves the running game under its file name whenever an auto-saving screen finishes opening,
// and records that file as the current game in the settings file.
#include <string>

#include "engine/di/container.h"
#include "world/console/developer_console.h"
#include "world/save/config_service.h"
#include "world/save/save_trigger.h"

namespace Vardune::SaveLoad {

class AutoSave : public Engine::IDisposable {
 public:
  struct Settings {
    std::string fileName;
  };
  static constexpr const char* CURRENT_GAME_FILE_NAME_SETTING = "CurrentGame";
  static constexpr const char* CURRENT_GAME_FILE_NAME_SECTION = "Misc";
  static constexpr const char* TOGGLE_AUTO_SAVE_COMMAND = "toggle-autosave";
  using IDeveloperConsole = Copperloom::Utilities::IDeveloperConsole;

  using Dependencies = Engine::Deps<Settings&, SaveTrigger&, Vardune::Config::ConfigService&, IDeveloperConsole*>;
  AutoSave(const Settings& settings, SaveTrigger& trigger, Vardune::Config::ConfigService& config,
           IDeveloperConsole* console);
  ~AutoSave() override;

  void TriggerSave();
  std::string ToggleAutosave();
  void Dispose() override;

 private:
  Settings _settings;
  SaveTrigger& _trigger;
  IDeveloperConsole* _console;
  bool _forceDisableAutoSave = false;
  Copperloom::Utilities::ConsoleRegistration _toggleCommand;
};

}  // namespace Vardune::SaveLoad
