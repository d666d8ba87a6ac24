#pragma once
// The tutorial player as a scene of its own, added over whatever screen shows.
#include <string>

#include "engine/core/runtime.h"

namespace Vardune::Tutorials {

// Registers the scene under sceneName; each load builds a fresh player for the tutorial the
// shared start record names.
void RegisterTutorialPlayerScene(Engine::Runtime& runtime, const std::string& sceneName);

}  // namespace Vardune::Tutorials
