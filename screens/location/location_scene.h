#pragma once
// The location screen as a scene: the place's background and titles, its characters and
// sub-locations, back and explore buttons, the player's status panel and the menu bar.
#include <string>

#include "engine/core/runtime.h"

namespace Vardune::World::Locations::UI {

// Registers the scene under sceneName; each load builds a fresh screen from the bound
// LocationDisplayArgs.
void RegisterLocationScene(Engine::Runtime& runtime, const std::string& sceneName);

}  // namespace Vardune::World::Locations::UI
