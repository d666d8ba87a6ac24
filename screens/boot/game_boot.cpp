#include "screens/boot/game_boot.h"

#include "engine/core/log.h"
#include "engine/data/type_registry.h"
#include "engine/di/container.h"
#include "world/content/content_types.h"

namespace Vardune::Boot {

namespace {
const char* const FIRST_SCENE = "Placeholder";
}

void RegisterGame(Engine::Runtime& runtime) {
  if (auto* types = runtime.ProjectContext().TryResolve<Engine::Data::TypeRegistry>()) Vardune::RegisterContentTypes(*types);
  runtime.Scenes().Register(FIRST_SCENE, [](Engine::Scene& scene) { scene.CreateRoot("Title"); });
}

void StartGame(Engine::Runtime& runtime) { runtime.Scenes().Load(FIRST_SCENE, Engine::LoadSceneMode::SINGLE); }

}  // namespace Vardune::Boot
