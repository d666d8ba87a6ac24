#pragma once
// The fade to black as a scene of its own: a black panel over every screen, played by
// FadeToBlackTransition with the Args its loader binds, and gone again when the fade ends.
#include <string>

#include "engine/core/runtime.h"

namespace Vardune::UI {

// Above every screen, dialog and pop-up, and above any screen that loads while it is black.
inline constexpr int FADE_TO_BLACK_SORT_ORDER = 100;

void RegisterFadeToBlackScene(Engine::Runtime& runtime, const std::string& sceneName);

}  // namespace Vardune::UI
