#pragma once
// Binds the developer console where developers run the game (the editor, debug builds off
// mobile platforms) and the do-nothing console everywhere else.
#include <memory>

#include "engine/console/terminal_console.h"
#include "engine/core/app_info.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/di/container.h"

namespace Engine {
class Runtime;
}

namespace Copperloom::Utilities::Installers {

class DeveloperConsoleInstaller {
 public:
  // The console object to copy; the default is an object holding just the console.
  Engine::Prefab _consoleTemplate = DefaultConsoleTemplate();

  static bool ConsoleWanted(const Engine::AppInfo& info) {
    return info.isEditor || (info.isDebugBuild && !info.isMobilePlatform);
  }
  static Engine::Prefab DefaultConsoleTemplate();

  // The console object goes under installerObject, a scene object of the container's scene.
  // Returns the console, or null where the null console was bound.
  Engine::Console::DeveloperConsole* InstallBindings(Engine::DiContainer& container,
                                                     Engine::SceneObject& installerObject) const;
};

// Shows the current developer console on the process's terminal. One per runtime, kept in the
// project context; it follows the console from scene to scene and goes quiet while there is none.
class DeveloperConsoleTerminal {
 public:
  void Attach(Engine::Console::DeveloperConsole& console);
  Engine::Console::TerminalConsole* Current();

 private:
  Engine::ComponentRef<Engine::Console::DeveloperConsole> _console;
  std::unique_ptr<Engine::Console::TerminalConsole> _terminal;
};

// The composition root's one call: installs the console into container (its object under
// installerObject) and, where the console is bound, hooks it to the terminal.
void InstallDeveloperConsole(Engine::Runtime& runtime, Engine::DiContainer& container,
                             Engine::SceneObject& installerObject);

}  // namespace Copperloom::Utilities::Installers
