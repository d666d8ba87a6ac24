#include "screens/framework/screen_root.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_system.h"
#include "screens/framework/screen_transition_handler.h"

namespace Vardune::UI {

namespace {
// 16:11 as the nearest 32-bit float: screens at least this square follow the screen's shape.
constexpr float SQUARE_ASPECT_LIMIT = 1.4545455f;
}  // namespace

void ScreenRoot::Inject(Stack* stack, Engine::TweenManager& tweens, Engine::UI::UiSystem* ui) {
  _tweens = &tweens;
  _ui = ui;
  _stack = stack;
  if (_stack) _stack->screens.push_back(this);

  // Invisible and deaf until activated.
  if (auto* canvas = _rootCanvas.Get()) {
    canvas->SetSortOrder(-1);
    canvas->SetEnabled(false);
  }
  if (auto* group = _rootPanelGroup.Get()) {
    group->SetBlocksTaps(false);
    group->SetInteractable(false);
  }
  FixAspectRatio();
  if (_autoActivate || _activateOnInject) Activate();
}

void ScreenRoot::FixAspectRatio() {
  auto* canvas = _rootCanvas.Get();
  if (!canvas || !_ui) return;
  auto* scaler = canvas->GetComponent<Engine::UI::CanvasScaler>();
  // A scaler that matches the short side follows the screen's shape by itself; a reference
  // turned tall here would read as an upright layout and shrink the whole UI.
  if (!scaler || scaler->screenMatchMode == Engine::UI::CanvasScaler::ScreenMatchMode::SHORT_SIDE) return;
  const auto& screen = _ui->GetScreen();
  float aspect = static_cast<float>(screen.Width()) / static_cast<float>(screen.Height());
  if (aspect <= SQUARE_ASPECT_LIMIT) {
    float x = scaler->ReferenceResolution().x;
    scaler->SetReferenceResolution({x, x * aspect});
  }
}

void ScreenRoot::Activate() {
  if (!_stack) {
    _activateOnInject = true;
    return;
  }
  // Behind the current screen (sort order -1) and still without input.
  if (auto* canvas = _rootCanvas.Get()) canvas->SetEnabled(true);

  bool metActive = false;
  ScreenRoot* previous = nullptr;
  while (!_stack->screens.empty()) {
    ScreenRoot* popped = _stack->screens.back();
    _stack->screens.pop_back();
    if (popped == this) continue;
    if (!metActive) {
      if (popped->CurrentState() == State::PENDING) {
        // Injected but never finished opening: nobody will show it now. A screen it was still
        // replacing (an overlay closed during its rise leaves the screen below it up) is the
        // next one down, and this screen's to replace.
        ScreenRoot* below = popped->_replacing.Get();
        popped->TransitionOutImmediate();
        if (below && !below->_unloading && below != this) _stack->screens.push_back(below);
        continue;
      }
      metActive = true;
    }
    previous = popped;  // the deepest one wins
  }
  _replacing = previous;

  Engine::ComponentRef<ScreenRoot> self(this);
  Engine::ComponentRef<ScreenRoot> prev(previous);
  auto front = [self] {
    if (auto* s = self.Get()) s->BringToFront();
  };

  Engine::Sequence sequence = _tweens->CreateSequence();
  sequence.SetTarget(this);
  std::optional<Engine::Sequence> transition;
  if (auto* handler = _transitionHandler.Get()) {
    EnsureInjected(*handler);
    transition = handler->HandleTransitionIn(*this, previous, front);
  }
  if (transition) {
    sequence.Append(*transition);
  } else {
    sequence.AppendCallback([prev, front] {
      if (auto* p = prev.Get()) p->TransitionOutImmediate();
      front();
    });
  }
  sequence.AppendCallback([self] {
    auto* s = self.Get();
    if (!s) return;
    s->_currentState = State::ACTIVE;
    if (s->_screenActivateComplete.HasSubscribers()) s->_screenActivateComplete.Raise();
  });
}

void ScreenRoot::BringToFront() {
  // Once per activation even when a handler also lets the default step run.
  if (_stack && std::find(_stack->screens.begin(), _stack->screens.end(), this) == _stack->screens.end())
    _stack->screens.push_back(this);
  if (auto* canvas = _rootCanvas.Get()) canvas->SetSortOrder(0);
  if (auto* group = _rootPanelGroup.Get()) {
    group->SetInteractable(true);
    group->SetBlocksTaps(true);
  }
}

Engine::Sequence ScreenRoot::TransitionOut(const std::string& nextSceneName) {
  Engine::Sequence sequence = _tweens->CreateSequence();
  if (auto* handler = _transitionHandler.Get()) {
    EnsureInjected(*handler);
    if (auto out = handler->HandleTransitionOut(nextSceneName, *this)) sequence.Append(*out);
  }
  Engine::ComponentRef<ScreenRoot> self(this);
  sequence.AppendCallback([self] {
    if (auto* s = self.Get()) s->TransitionOutImmediate();
  });
  return sequence;
}

void ScreenRoot::TransitionOutImmediate() {
  _unloading = true;
  // A screen on its way out finishes no activation: its steps would bring it forward again or
  // unload a screen that another screen has taken over.
  if (_tweens) _tweens->KillTarget(this);
  if (auto* canvas = _rootCanvas.Get()) canvas->SetEnabled(false);
  if (auto* group = _rootPanelGroup.Get()) {
    group->SetBlocksTaps(false);
    group->SetInteractable(false);
  }
  if (auto* runtime = GetRuntime()) runtime->Scenes().UnloadSceneOf(Object());
}

std::string ScreenRoot::SceneName() const {
  Engine::Scene* scene = GetScene();
  return scene ? scene->Name() : std::string();
}

void ScreenRoot::OnDestroy() {
  // A screen unloaded some other way must not stay on the stack as a dangling entry.
  if (_stack) std::erase(_stack->screens, this);
}

}  // namespace Vardune::UI
