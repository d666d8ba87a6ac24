/*
 * Builds a scene root's ordered list of installers. GameStartSteps fills the two open steps with
 * the world installer and the game starter, and AddGameRootInstallers queues them around the fixed
 * ones, world before the content installers and start at the end. The lambdas share ownership of
 * the values, so these live as long as the scene keeps its installers.
 */
#include "game/game_root.h"

#include "engine/core/scene_object.h"
#include "narrative/tutorials/tutorial_start_args.h"
#include "world/console/developer_console_installer.h"

namespace Vardune::Boot {

GameRootSteps GameStartSteps(std::shared_ptr<const GameValues> values) {
  GameRootSteps steps;
  steps.world = [values](Engine::DiContainer& c) { values->worldInstaller.BindWithPlayerCharacter(c); };
  steps.start = [values](Engine::DiContainer& c) { values->gameStarter.InstallBindings(c); };
  return steps;
}

void AddGameRootInstallers(Engine::Scene& scene, Engine::SceneObject& root, std::shared_ptr<const GameValues> values,
                           GameRootSteps steps) {
  // The console lives with the game root, where the services that register commands live; its
  // object is a root of its own, so that its window draws above every screen.
  Engine::SceneObject& tools = scene.CreateRoot("DeveloperTools");
  // Captured by reference: the tools object, like root below, must still exist when the installer
  // runs.
  scene.AddInstaller([&tools](Engine::DiContainer& c) { Copperloom::Utilities::Installers::DeveloperConsoleInstaller{}.InstallBindings(c, tools); });
  // An unset step is an empty std::function, which tests false; calling it would throw
  // std::bad_function_call.
  if (steps.world) scene.AddInstaller(steps.world);
  if (steps.inventory) scene.AddInstaller([values](Engine::DiContainer& c) { values->inventoryInstaller.InstallBindings(c); });
  scene.AddInstaller([values](Engine::DiContainer& c) { values->journalInstaller.InstallBindings(c); });
  scene.AddInstaller([values](Engine::DiContainer& c) { values->nonSellableItemsInstaller.InstallBindings(c); });
  scene.AddInstaller([values](Engine::DiContainer& c) { values->spinnerSettingsInstaller.InstallBindings(c); });
  scene.AddInstaller([&root](Engine::DiContainer& c) { Utilties::Installers::RoutineHostInstaller::InstallBindings(c, root); });
  scene.AddInstaller([values](Engine::DiContainer& c) { values->colorSettingsInstaller.InstallBindings(c); });
  scene.AddInstaller([](Engine::DiContainer& c) { Tutorials::Installers::TutorialStartArgsInstaller::InstallBindings(c); });
  // Stays last, since the start step counts on the bindings queued before it.
  if (steps.start) scene.AddInstaller(steps.start);
}

}  // namespace Vardune::Boot
