#pragma once
// The game's composition root: registers the game's scenes and project-wide installers with the
// engine and loads the first scene: the main menu, or a test scene named on the command line.
#include <string>

#include "engine/core/runtime.h"

namespace Vardune::Boot {

void RegisterGame(Engine::Runtime& runtime);
void StartGame(Engine::Runtime& runtime, const std::string& firstScene = {});

}  // namespace Vardune::Boot
