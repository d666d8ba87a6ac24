/*
 * Decides at install time whether a scene gets a working console or the null one, and connects the
 * working one to the container and the terminal. InstallBindings creates the console object, binds
 * it with its adapter and the quest and journal tools, then attaches the terminal front end if the
 * container can resolve one. InstallDeveloperConsoleTerminal therefore has to run before the
 * consoles it should show are installed.
 */
#include "world/console/developer_console_installer.h"

#include <iostream>

#include "devtools/journal/journal_console_tools.h"
#include "engine/console/console_view.h"
#include "devtools/quests/quest_console_tools.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "world/console/developer_console_adapter.h"

namespace Copperloom::Utilities::Installers {

using Engine::Console::DeveloperConsole;

Engine::Prefab DeveloperConsoleInstaller::DefaultConsoleTemplate() {
  return Engine::Prefab{"DeveloperConsole", [](Engine::SceneObject& object) {
                          object.AddComponent<DeveloperConsole>();
                          object.AddComponent<Engine::Console::ConsoleView>();
                        }};
}

DeveloperConsole* DeveloperConsoleInstaller::InstallBindings(Engine::DiContainer& container,
                                                             Engine::SceneObject& installerObject) const {
  const Engine::AppInfo* info = container.TryResolve<Engine::AppInfo>();
  // Missing app info counts as not wanted, so the null console is bound.
  if (!info || !ConsoleWanted(*info)) {
    container.Bind<IDeveloperConsole>().To<DeveloperConsoleImpl::NullDeveloperConsole>().AsSingle();
    return nullptr;
  }
  Engine::SceneObject& object = Engine::Instantiate(_consoleTemplate ? _consoleTemplate : DefaultConsoleTemplate(),
                                                    installerObject);
  auto* console = object.GetComponentInChildren<DeveloperConsole>(true);
  if (!console) {
    Engine::Log::Warning("The developer console template holds no console; adding one");
    console = &object.AddComponent<DeveloperConsole>();
  }
  // A scene that is starting injects its objects itself; a live one needs it done here.
  if (installerObject.Live()) container.InjectObjectTree(object);
  // The scene object owns the component, so the pointer gets an empty deleter; a normal one would
  // delete the console a second time.
  container.Bind<DeveloperConsole>().FromInstance(std::shared_ptr<DeveloperConsole>(console, [](DeveloperConsole*) {}));
  container.Bind<IDeveloperConsole, DeveloperConsoleImpl::DeveloperConsoleAdapter>()
      .To<DeveloperConsoleImpl::DeveloperConsoleAdapter>()
      .AsSingle();
  // Nothing here asks for these tools, so NonLazy has the container create them anyway.
  container.Bind<Vardune::Quests::Debug::QuestConsoleTools>().AsSingle().NonLazy();
  container.Bind<Vardune::Quests::Debug::QuestEntryCompleter>().AsSingle().NonLazy();
  container.Bind<Vardune::Quests::Debug::QuestTaskCompleter>().AsSingle().NonLazy();
  container.Bind<Vardune::Journal::Debug::JournalConsoleTools>().AsSingle().NonLazy();
  if (auto* terminal = container.TryResolve<DeveloperConsoleTerminal>()) terminal->Attach(*console);
  return console;
}

void DeveloperConsoleTerminal::Attach(DeveloperConsole& console) {
  // The old front end goes first, so two never exist at once.
  _terminal.reset();
  _console = &console;
  _terminal = std::make_unique<Engine::Console::TerminalConsole>(console, std::cout, 0, _requireTerminal);
}

Engine::Console::TerminalConsole* DeveloperConsoleTerminal::Current() {
  // The front end was built on a reference to the console, so it is dropped as soon as that
  // console is gone. The result is null until the next Attach.
  if (!_console) _terminal.reset();
  return _terminal.get();
}

void InstallDeveloperConsoleTerminal(Engine::Runtime& runtime, bool requireTerminal) {
  Engine::DiContainer& project = runtime.ProjectContext();
  // A repeated call changes nothing, and its requireTerminal is ignored.
  if (project.HasBinding<DeveloperConsoleTerminal>()) return;
  auto made = std::make_shared<DeveloperConsoleTerminal>(requireTerminal);
  project.Bind<DeveloperConsoleTerminal>().FromInstance(made);
  // The frame step shares ownership, so the object stays alive for as long as the step does.
  Engine::Console::AddTerminalFrameStep(runtime, [made] { return made->Current(); });
}

}  // namespace Copperloom::Utilities::Installers
