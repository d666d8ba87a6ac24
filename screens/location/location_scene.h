#pragma once
// The location screen as a scene: the place's background and titles, its characters and
// sub-locations, back and explore buttons, the player's status panel and the menu bar.
#include <string>

#include "engine/core/runtime.h"

namespace Vardune::World::Locations::UI {

// The layout's named objects, for the menu bar's buttons and for automation.
inline constexpr const char* MENU_BAR_OBJECT = "MenuBar";

// Registers the scene under sceneName; each load builds a fresh screen from the bound
// LocationDisplayArgs.
void RegisterLocationScene(Engine::Runtime& runtime, const std::string& sceneName);

}  // namespace Vardune::World::Locations::UI
