#pragma once
// The game root's installers, in their order. The scene starters build their test scenes from the
// same list with their own world and start steps.
#include <functional>
#include <memory>

#include "engine/core/scene.h"
#include "game/game_values.h"

namespace Vardune::Boot {

struct GameRootSteps {
  using Step = std::function<void(Engine::DiContainer&)>;
  Step world;      // the world bindings with the player; none leaves them to a later step
  bool inventory = true;
  Step start;      // what runs once the world is bound: the game starter, or a scene starter
};

// The game's own steps: the world installer with its template, then the game starter.
GameRootSteps GameStartSteps(std::shared_ptr<const GameValues> values);

// root is the scene's root object: the console and the routine host live on it.
void AddGameRootInstallers(Engine::Scene& scene, Engine::SceneObject& root, std::shared_ptr<const GameValues> values,
                           GameRootSteps steps);

}  // namespace Vardune::Boot
