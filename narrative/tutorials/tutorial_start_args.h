#pragma once
// The one record every opener of the tutorial player fills in place before loading the player's
// scene, and the installer that binds it where the openers and the player both see it.
#include <functional>

#include "engine/di/container.h"
#include "world/content/world_object.h"

namespace Vardune::Tutorials {

struct TutorialStartArgs {
  TutorialReference tutorialToShow;
  // Called once when the player closes after the last page.
  std::function<void()> tutorialCompleteCallback;
};

}  // namespace Vardune::Tutorials

namespace Vardune::Tutorials::Installers {

class TutorialStartArgsInstaller {
 public:
  // Made by the container and never cleared: openers overwrite it.
  static void InstallBindings(Engine::DiContainer& container) { container.Bind<TutorialStartArgs>().AsSingle(); }
};

}  // namespace Vardune::Tutorials::Installers
