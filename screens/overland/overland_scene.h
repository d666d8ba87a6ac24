#pragma once
// The overland map screen as a scene: the scrollable map with its place buttons and the player's
// marker, the explore button, and the world screens' menu bar.
#include <string>

#include "engine/core/runtime.h"

namespace Vardune::World::Overland::UI {

// Registers the scene under sceneName; each load builds a fresh screen.
void RegisterOverlandScene(Engine::Runtime& runtime, const std::string& sceneName);

}  // namespace Vardune::World::Overland::UI
