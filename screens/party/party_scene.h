#pragma once
// The party screen as a scene: the overlay with its accordion of parties and the open party's
// detail panel, wired to the party components.
#include <string>

#include "engine/core/runtime.h"

namespace Vardune::Inventory::UI {

// Registers the scene under sceneName; each load builds a fresh screen.
void RegisterPartyScene(Engine::Runtime& runtime, const std::string& sceneName);

}  // namespace Vardune::Inventory::UI
