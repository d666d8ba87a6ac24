#pragma once
// What `vardune --check-content DIR` reports: every problem of the content under dir, empty when
// the content is sound.
#include <string>
#include <vector>

#include "engine/data/type_registry.h"

namespace Vardune::Boot {

// The assets' own problems and their conversation graphs', then the editor-set values' (game.json)
// references that name no asset or one of the wrong kind, then sound files the game cannot play.
std::vector<std::string> CheckGameContent(const std::string& dir, const Engine::Data::TypeRegistry& types);

}  // namespace Vardune::Boot
