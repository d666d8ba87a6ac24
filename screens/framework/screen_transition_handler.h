#pragma once
// What a screen's transition decides: how the new screen replaces the previous one, and what
// the screen plays on its way out.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/di/container.h"
#include "engine/tween/tween.h"

namespace Vardune::UI {

class ScreenRoot;

// A screen activates while its scene is being injected, so the parts its transition uses may
// not have had their turn yet: inject them now (injection happens once either way).
inline void EnsureInjected(Engine::Component& component) {
  if (Engine::Scene* scene = component.GetScene()) scene->Container().Inject(component);
}

class ScreenTransitionHandler : public Engine::Component {
 public:
  // A returned sequence must itself see to the previous screen and call bringToFrontCallback;
  // none lets the screen root unload the previous screen at once and bring this one forward.
  virtual std::optional<Engine::Sequence> HandleTransitionIn(ScreenRoot& thisRoot, ScreenRoot* previousRoot,
                                                             std::function<void()> bringToFrontCallback) = 0;
  // Played before the screen unloads itself.
  virtual std::optional<Engine::Sequence> HandleTransitionOut(const std::string& nextSceneName, ScreenRoot& root) = 0;
};

}  // namespace Vardune::UI
