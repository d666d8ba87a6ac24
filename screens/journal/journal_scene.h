#pragma once
// The journal overlay as a scene built in code: the tab column, the quest log and one entry list
// per journal category, and the menu bar that carries the overlay's close button.
#include <string>

#include "engine/core/runtime.h"

namespace Vardune::Journal::UI {

// The menu bar's object in the journal scene's root panel.
inline constexpr const char* MENU_BAR_NAME = "MenuBar";

// Registers the scene under sceneName; each load builds a fresh journal.
void RegisterJournalScene(Engine::Runtime& runtime, const std::string& sceneName);

}  // namespace Vardune::Journal::UI
