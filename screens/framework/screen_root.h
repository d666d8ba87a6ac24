#pragma once
// The root of one screen scene: hides the screen at injection, joins the game's screen stack,
// and on activation replaces the screen below it through its transition.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "world/save/saved_objects.h"

namespace Engine::UI {
class UiSystem;
}

namespace Vardune::UI {

class ScreenTransitionHandler;

class ScreenRoot final : public Engine::Component, public SaveLoad::IActivatableScreen {
 public:
  enum class State : int32_t { PENDING = 0, ACTIVE = 1 };

  // The screens of one running game; the top is the back of the list.
  class Stack {
   public:
    Stack() = default;
    std::vector<ScreenRoot*> screens;
  };

  // Editor-set.
  Engine::ComponentRef<Engine::UI::Canvas> _rootCanvas;
  Engine::ComponentRef<Engine::UI::PanelGroup> _rootPanelGroup;
  Engine::ComponentRef<ScreenTransitionHandler> _transitionHandler;
  bool _autoActivate = true;

  // The screen (UI system) is optional: without it the aspect fix is skipped.
  void Inject(Stack* stack, Engine::TweenManager& tweens, Engine::UI::UiSystem* ui);
  void Activate();
  // The handler's exit for the next scene (when it has one), then the immediate unload.
  Engine::Sequence TransitionOut(const std::string& nextSceneName);
  void TransitionOutImmediate();
  void FixAspectRatio();

  State CurrentState() const { return _currentState; }
  bool IsScreenActive() const override { return _currentState == State::ACTIVE; }
  Engine::Event<>& ScreenActivateComplete() override { return _screenActivateComplete; }
  // The name of the scene that holds this screen ("" when it is in none).
  std::string SceneName() const;

 protected:
  void OnDestroy() override;

 private:
  void BringToFront();

  Stack* _stack = nullptr;
  bool _activateOnInject = false;
  // The screen this one's activation took off the stack to replace. Should this screen itself be
  // replaced before its transition has seen to that one, the next screen takes it over.
  Engine::ComponentRef<ScreenRoot> _replacing;
  bool _unloading = false;
  State _currentState = State::PENDING;
  Engine::Event<> _screenActivateComplete;
  Engine::TweenManager* _tweens = nullptr;
  Engine::UI::UiSystem* _ui = nullptr;
};

}  // namespace Vardune::UI
