#pragma once
// The six item pickers as scenes: rune card, special card, consumable, weapon, armor and ally.
// Each shows the owned items of its kind in use and available, the item being replaced, and a
// detail panel for the item tapped.
#include "engine/core/runtime.h"
#include "world/navigation/scene_directory.h"

namespace Vardune::Inventory::UI {

// Registers each picker under its name in the directory (blank names are skipped); each load
// builds a fresh picker.
void RegisterPickerScenes(Engine::Runtime& runtime, const GameState::SceneDirectory& directory);

}  // namespace Vardune::Inventory::UI
