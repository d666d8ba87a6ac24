/*
 * Ties a running game to one file name: construction writes that name into the settings document
 * and saves it, so that a later reload can find the game, and triggers then pass the same name to
 * the save trigger. When a console is given, a command registered on it flips a flag that mutes
 * those triggers.
 */
#include "world/save/auto_save.h"

#include "engine/core/log.h"
#include "world/save/save_file_reference.h"

namespace Vardune::SaveLoad {

AutoSave::AutoSave(const Settings& settings, SaveTrigger& trigger, Vardune::Config::ConfigService& config,
                   IDeveloperConsole* console)
    : _settings(settings), _trigger(trigger), _console(console) {
  if (SaveFileReference::IsSafeFileName(_settings.fileName)) {
    config.current[CURRENT_GAME_FILE_NAME_SECTION][CURRENT_GAME_FILE_NAME_SETTING].SetValue(_settings.fileName);
    config.Save();
  } else {
    Engine::Log::Error("Auto-save file name '" + _settings.fileName + "' is not a file name inside the save folder.");
  }
  if (_console) {
    _toggleCommand = _console->RegisterCommand(TOGGLE_AUTO_SAVE_COMMAND, std::nullopt,
                                               [this]() -> std::string { return ToggleAutosave(); });
  }
}

AutoSave::~AutoSave() { Dispose(); }

void AutoSave::Dispose() {
  // The registration is cleared afterwards, so the destructor running after an explicit Dispose
  // does not unregister the command twice.
  if (_console && _toggleCommand.IsValid()) _console->UnregisterCommand(_toggleCommand);
  _toggleCommand = {};
}

void AutoSave::TriggerSave() {
  if (!_forceDisableAutoSave) _trigger.TriggerSave(_settings.fileName);
}

std::string AutoSave::ToggleAutosave() {
  _forceDisableAutoSave = !_forceDisableAutoSave;
  return _forceDisableAutoSave ? "Autosave disabled" : "Autosave enabled";
}

}  // namespace Vardune::SaveLoad
