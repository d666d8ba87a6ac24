#include "screens/boot/game_boot.h"

#include "engine/core/log.h"

namespace Vardune::Boot {

namespace {
const char* const FIRST_SCENE = "Placeholder";
}

void RegisterGame(Engine::Runtime& runtime) {
  runtime.Scenes().Register(FIRST_SCENE, [](Engine::Scene& scene) { scene.CreateRoot("Title"); });
}

void StartGame(Engine::Runtime& runtime) { runtime.Scenes().Load(FIRST_SCENE, Engine::LoadSceneMode::SINGLE); }

}  // namespace Vardune::Boot
