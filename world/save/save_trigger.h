#pragma once
// Writes the running game to a save file: on auto-save and from the console's "save-game".
#include <functional>
#include <string>

#include "engine/core/event.h"

#include "engine/core/app_info.h"
#include "engine/di/container.h"
#include "world/console/developer_console.h"
#include "world/content/i_world.h"
#include "world/save/saved_objects.h"
#include "world/save/world_serializer.h"
#include "world/state/state_variable.h"

namespace Vardune::SaveLoad {

class SaveTrigger : public Engine::IDisposable {
 public:
  static constexpr const char* EDITOR_SAVE_CMD = "save-game";
  static constexpr const char* EDITOR_SAVE_BUFFER = "SaveBuffer";
  using IDeveloperConsole = Copperloom::Utilities::IDeveloperConsole;

  using Dependencies =
      Engine::Deps<IWorld&, ISavedPlace&, IWorldSerializer&, GameState::GlobalStateDirectory&, ISavedInventory&,
                   Engine::DiContainer&, ISavedAudio&, ISavedExplorationCooldown&, IDeveloperConsole*, Engine::AppInfo&>;
  SaveTrigger(IWorld& world, ISavedPlace& worldController, IWorldSerializer& serializer,
              GameState::GlobalStateDirectory& globalState, ISavedInventory& inventory, Engine::DiContainer& container,
              ISavedAudio& audioManager, ISavedExplorationCooldown& explorationCooldown, IDeveloperConsole* console,
              const Engine::AppInfo& app);
  ~SaveTrigger() override;

  // Writes the save folder's file of that name (extension included), replacing it atomically.
  // The file it replaces is kept first: as "<name>.bak" when it read cleanly, else (and when it
  // is the loaded save and that was read with problems) as a damaged copy beside it. False,
  // logged, when the name would leave the save folder or a write failed; the old file is then
  // untouched.
  bool TriggerSave(const std::string& fileName);
  void SaveGame_Console(const std::string& saveName, bool showText);
  void Dispose() override;
  // The stamp of damaged copies (the local clock unless replaced).
  void SetClock(std::function<Engine::Config::DateTime()> clock) { _clock = std::move(clock); }

  // Raised with the full path of the kept original when a save had to be repaired.
  Engine::Event<const std::string&> SaveRepaired;

 private:
  bool Write(const std::string& fileName, std::string* text);
  bool IsTheLoadedSave(const std::string& fileName);

  IWorld& _world;
  ISavedPlace& _worldController;
  IWorldSerializer& _serializer;
  GameState::IStateProvider& _globalState;
  ISavedInventory& _inventory;
  Engine::DiContainer& _container;
  ISavedAudio& _audioManager;
  ISavedExplorationCooldown& _explorationCooldown;
  IDeveloperConsole* _console;
  Engine::AppInfo _app;
  Copperloom::Utilities::ConsoleRegistration _saveCommand;
  std::function<Engine::Config::DateTime()> _clock = &Engine::Config::DateTime::Now;
  bool _loadedOriginalKept = false;
};

}  // namespace Vardune::SaveLoad
