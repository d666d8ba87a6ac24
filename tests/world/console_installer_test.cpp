/*
 * Checks which console a container hands out once the installer has run, first in bare containers
 * with hand-set app flags, then in a running engine whose scene brings the installer along. The
 * runtime case is about order: a service that registers while it is being built has to reach the
 * console before the console starts. Consoles belong to a scene's container and the terminal to
 * the project context, so one terminal is followed across several scene changes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/console/developer_console.h"
#include "engine/core/runtime.h"
#include "engine/di/container.h"
#include "world/console/developer_console_adapter.h"
#include "world/console/developer_console_installer.h"

using namespace Copperloom::Utilities;
using Copperloom::Utilities::Installers::DeveloperConsoleInstaller;
using Copperloom::Utilities::Installers::DeveloperConsoleTerminal;
using Engine::Console::DeveloperConsole;

namespace {

// Registers a buffer toggle when the container creates it, as game services do.
class DeckService {
 public:
  using Dependencies = Engine::Deps<IDeveloperConsole&>;
  // Registration runs in the constructor, so it takes effect whenever the container builds the
  // service. The name and key given here come back in the scene test as the command show-card-deck
  // and the key d.
  explicit DeckService(IDeveloperConsole& console) {
    console.RegisterBufferOpenCloseCommand("card-deck", std::string("d"), BufferWindowSize::FULL);
  }
};

Engine::Runtime::Options WithApp(Engine::AppInfo info) {
  Engine::Runtime::Options options;
  options.appInfo = info;
  return options;
}

}  // namespace

TEST(DeveloperConsoleInstallerTest, BindsTheConsoleOnlyForDevelopersOffMobile) {
  struct Case {
    const char* name;
    bool editor, debug, mobile;
    bool console;
  };
  // The expected column equals editor || (debug && !mobile): the mobile flag counts only against a
  // debug build, and an editor keeps its console whatever the target.
  const Case cases[] = {
      {"editor", true, false, false, true},
      {"debug build", false, true, false, true},
      {"debug build on mobile", false, true, true, false},
      {"editor on a mobile target", true, false, true, true},
      {"release build", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::DiContainer container("scene");
    Engine::AppInfo info;
    info.isEditor = c.editor;
    info.isDebugBuild = c.debug;
    info.isMobilePlatform = c.mobile;
    // InstallBindings takes no flags as an argument, so they have to be bound before the call.
    container.Bind<Engine::AppInfo>().FromInstance(std::make_shared<Engine::AppInfo>(info));
    Engine::SceneObject installerObject("installers");
    DeveloperConsole* made = DeveloperConsoleInstaller{}.InstallBindings(container, installerObject);

    IDeveloperConsole& bound = container.Resolve<IDeveloperConsole>();
    EXPECT_EQ(dynamic_cast<DeveloperConsoleImpl::DeveloperConsoleAdapter*>(&bound) != nullptr, c.console);
    EXPECT_EQ(dynamic_cast<DeveloperConsoleImpl::NullDeveloperConsole*>(&bound) != nullptr, !c.console);
    EXPECT_EQ(&bound, &container.Resolve<IDeveloperConsole>());  // single
    EXPECT_EQ(made != nullptr, c.console);
    EXPECT_EQ(installerObject.ChildCount(), c.console ? 1u : 0u);
    if (made) {
      EXPECT_EQ(&made->Object(), &installerObject.Child(0));
    }
  }
}

TEST(DeveloperConsoleInstallerTest, AScenesServicesRegisterBeforeTheConsoleStartsAndTheTerminalFollowsIt) {
  Engine::AppInfo info;
  info.isDebugBuild = true;
  Engine::Runtime runtime(WithApp(info));
  Installers::InstallDeveloperConsoleTerminal(runtime, true);
  runtime.Scenes().Register("GameRoot", [](Engine::Scene& scene) {
    Engine::SceneObject& root = scene.CreateRoot("GameRoot");
    scene.AddInstaller([&root](Engine::DiContainer& c) {
      DeveloperConsoleInstaller{}.InstallBindings(c, root);
      // Nothing in this test resolves DeckService, so NonLazy is what gets its constructor run;
      // without it show-card-deck would not be registered.
      c.Bind<DeckService>().AsSingle().NonLazy();
    });
  });
  runtime.Scenes().Register("Other", [](Engine::Scene& scene) { scene.CreateRoot("Other"); });

  runtime.Scenes().Load("GameRoot", Engine::LoadSceneMode::SINGLE);
  runtime.RunFrames(2);
  Engine::Scene* scene = runtime.Scenes().FindLoaded("GameRoot");
  ASSERT_NE(scene, nullptr);
  DeveloperConsole& console = scene->Container().Resolve<DeveloperConsole>();
  EXPECT_TRUE(console.IsStarted());
  EXPECT_TRUE(console.HasCommand("show-card-deck"));
  EXPECT_TRUE(console.PressKey("d"));
  EXPECT_TRUE(console.BufferIsOpen("card-deck"));

  auto* terminal = runtime.ProjectContext().TryResolve<DeveloperConsoleTerminal>();
  ASSERT_NE(terminal, nullptr);
  EXPECT_NE(terminal->Current(), nullptr);

  // A new game root gets its own console; the same terminal moves over to it.
  runtime.Scenes().Load("Other", Engine::LoadSceneMode::SINGLE);
  runtime.RunFrames(2);
  // Other installs no console, so the terminal has to let go of the old one instead of keeping a
  // pointer into a replaced scene.
  EXPECT_EQ(terminal->Current(), nullptr);
  runtime.Scenes().Load("GameRoot", Engine::LoadSceneMode::SINGLE);
  runtime.RunFrames(2);
  EXPECT_EQ(runtime.ProjectContext().TryResolve<DeveloperConsoleTerminal>(), terminal);
  EXPECT_NE(terminal->Current(), nullptr);
}

TEST(DeveloperConsoleInstallerTest, ReleaseBuildsGetNoConsole) {
  Engine::Runtime runtime(WithApp(Engine::AppInfo{}));
  Engine::Scene& scene = runtime.Scenes().CreateScene("GameRoot");
  Engine::SceneObject& root = scene.CreateRoot("GameRoot");
  EXPECT_EQ(DeveloperConsoleInstaller{}.InstallBindings(scene.Container(), root), nullptr);
  IDeveloperConsole& console = scene.Container().Resolve<IDeveloperConsole>();
  // The null console accepts calls without effect: a registration yields an invalid handle and a
  // read yields null, so callers have to be ready for both.
  EXPECT_FALSE(console.RegisterCommand("toggle-autosave", std::nullopt, [] {}).IsValid());
  EXPECT_EQ(console.ReadInput<std::string>("Name:", ""), nullptr);
  // Release builds bind only the interface, so asking for the concrete type needs TryResolve and a
  // null check.
  EXPECT_EQ(scene.Container().TryResolve<DeveloperConsole>(), nullptr);
  EXPECT_EQ(root.ChildCount(), 0u);
}
