#pragma once
// Fitting a landscape screen to the device's safe area (notches, rounded corners): the whole
// canvas, or the menu bar with its background. Both fit on their first run and again only when
// the screen's orientation changes.
#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/ui/screen.h"

namespace Engine::UI {
class UiSystem;
}

namespace Vardune::UI {

class FitCanvasToSafeArea final : public Engine::Component {
 public:
  enum class Mode : int32_t { FIT_ALL = 0, HORIZONTAL = 1, TOP_OF_DEVICE_ONLY = 2 };

  // Editor-set.
  Mode _mode = Mode::HORIZONTAL;
  // Raised after every fit; may be empty.
  std::function<void()> FitUpdated;

  void Inject(Engine::UI::UiSystem* ui) { _ui = ui; }
  void DoFit();

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  Engine::UI::ScreenOrientation _currentOrientation = Engine::UI::ScreenOrientation::LANDSCAPE_LEFT;
  bool _fitted = false;
  Engine::UI::UiSystem* _ui = nullptr;
};

class MenuBarFitter final : public Engine::Component {
 public:
  // Editor-set.
  Engine::SceneObject* _menubarRectTrans = nullptr;
  Engine::SceneObject* _backFillTrans = nullptr;

  void Inject(Engine::UI::UiSystem* ui) { _ui = ui; }
  void DoFit();

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  Engine::UI::ScreenOrientation _orientation = Engine::UI::ScreenOrientation::LANDSCAPE_LEFT;
  bool _fitted = false;
  Engine::UI::UiSystem* _ui = nullptr;
};

}  // namespace Vardune::UI
