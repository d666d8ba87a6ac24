#pragma once
// Writes the running game to a save file: on auto-save and from the console's "save-game".
#include <string>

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
  // False, logged, when the name would leave the save folder or the write failed; the old file
  // is then untouched.
  bool TriggerSave(const std::string& fileName);
  void SaveGame_Console(const std::string& saveName, bool showText);
  void Dispose() override;

 private:
  bool Write(const std::string& fileName, std::string* text);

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
};

}  // namespace Vardune::SaveLoad
