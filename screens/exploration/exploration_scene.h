#pragma once
// The exploration screen as a scene: a road node's background and names, a back button to the
// map and the menu bar.
#include <string>

#include "engine/core/runtime.h"

namespace Vardune::World::Exploration::UI {

// Registers the scene under sceneName; each load builds a fresh screen from the bound
// ExploreDisplayArgs.
void RegisterExplorationScene(Engine::Runtime& runtime, const std::string& sceneName);

}  // namespace Vardune::World::Exploration::UI
