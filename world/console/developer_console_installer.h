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
  // The console object to copy; the default holds the console and its in-window view.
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
  // requireTerminal: read standard input only when it is a terminal.
  explicit DeveloperConsoleTerminal(bool requireTerminal = true) : _requireTerminal(requireTerminal) {}
  void Attach(Engine::Console::DeveloperConsole& console);
  Engine::Console::TerminalConsole* Current();

 private:
  bool _requireTerminal;
  Engine::ComponentRef<Engine::Console::DeveloperConsole> _console;
  std::unique_ptr<Engine::Console::TerminalConsole> _terminal;
};

// The program's one call where the console is wanted: puts the terminal front end into the
// project context, where every console installed later finds it and attaches to it.
void InstallDeveloperConsoleTerminal(Engine::Runtime& runtime, bool requireTerminal);

}  // namespace Copperloom::Utilities::Installers
