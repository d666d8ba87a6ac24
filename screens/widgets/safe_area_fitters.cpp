/*
 * Converts the screen's safe area, measured in pixels, into positions and offsets in the parent
 * rectangle's units. Both components run the same cycle: Start stores the orientation and fits
 * once, then LateUpdate compares orientations and fits again only after a change. DoFit reads the
 * screen afresh on each call and can also be called directly.
 */
#include "screens/widgets/safe_area_fitters.h"

#include "engine/core/scene_object.h"
#include "engine/ui/ui_system.h"

namespace Vardune::UI {

using Engine::Vector2;
using Engine::UI::ScreenOrientation;

void FitCanvasToSafeArea::Start() {
  if (!_ui) return;
  _currentOrientation = _ui->GetScreen().Orientation();
  _fitted = true;
  DoFit();
}

void FitCanvasToSafeArea::LateUpdate() {
  // _fitted stays false when Start ran without a UI system, so injecting one later does not make
  // this begin fitting.
  if (!_ui || !_fitted) return;
  ScreenOrientation now = _ui->GetScreen().Orientation();
  if (now == _currentOrientation) return;
  _currentOrientation = now;
  DoFit();
}

void FitCanvasToSafeArea::DoFit() {
  Engine::SceneObject* parent = Object().Parent();
  if (_ui && parent) {
    const Engine::UI::Screen& screen = _ui->GetScreen();
    Engine::Rect safe = screen.SafeArea();
    Vector2 screenSize{static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    Engine::Rect parentRect = parent->Transform().rect;
    // Parent units per pixel. On a screen 2000 wide with a parent 1000 wide this is 0.5, and a
    // safe area ending at x 1900 gives a right inset of -50.
    float scale = parentRect.width / screenSize.x;
    float rightInset = -(screenSize.x - safe.XMax()) * scale;
    Engine::RectTransform& t = Transform();
    switch (_mode) {
      case Mode::FIT_ALL: {
        // Both anchors meet in one point, the safe area's centre, so sizeDelta below is the whole
        // size and not a difference from the parent's.
        Vector2 anchor{safe.Center().x / screenSize.x, safe.Center().y / screenSize.y};
        t.anchorMin = t.anchorMax = anchor;
        t.sizeDelta = {safe.width / screenSize.x * parentRect.width, safe.height / screenSize.y * parentRect.height};
        t.anchoredPosition = {0, 0};
        break;
      }
      case Mode::HORIZONTAL:
        t.SetOffsetMin({safe.x * scale, 0});
        t.SetOffsetMax({rightInset, 0});
        break;
      case Mode::TOP_OF_DEVICE_ONLY: {
        ScreenOrientation o = screen.Orientation();
        // Only the side where the device's top lies has the notch.
        if (o == ScreenOrientation::LANDSCAPE_RIGHT) {
          t.SetOffsetMin({0, 0});
          t.SetOffsetMax({rightInset, 0});
        } else if (o == ScreenOrientation::LANDSCAPE_LEFT) {
          t.SetOffsetMin({safe.x * scale, 0});
          t.SetOffsetMax({0, 0});
        } else {
          // Clears the insets that a fit in another orientation left behind.
          t.SetOffsetMin({0, 0});
          t.SetOffsetMax({0, 0});
        }
        break;
      }
    }
  }
  // Runs even when nothing was moved for want of a parent. Calling a copy lets the handler replace
  // FitUpdated while it runs.
  if (auto updated = FitUpdated) updated();
}

void MenuBarFitter::Start() {
  if (!_ui) return;
  _orientation = _ui->GetScreen().Orientation();
  _fitted = true;
  DoFit();
}

void MenuBarFitter::LateUpdate() {
  if (!_ui || !_fitted) return;
  ScreenOrientation now = _ui->GetScreen().Orientation();
  if (now == _orientation) return;
  _orientation = now;
  DoFit();
}

void MenuBarFitter::DoFit() {
  if (!_ui || !_menubarRectTrans || !_backFillTrans) return;
  const Engine::UI::Screen& screen = _ui->GetScreen();
  Engine::RectTransform& bar = _menubarRectTrans->Transform();
  Engine::RectTransform& back = _backFillTrans->Transform();
  // The background overhangs the bar by 20 at the top, bottom and right.
  if (screen.Orientation() == ScreenOrientation::LANDSCAPE_RIGHT) {
    Engine::SceneObject* parent = _menubarRectTrans->Parent();
    float parentWidth = parent ? parent->Transform().rect.width : 0;
    float width = static_cast<float>(screen.Width());
    // With the screen 2000 wide, a safe area ending at 1900 and a parent 1000 wide, the inset is
    // 50: the bar moves to -50 and the background's right offset grows from 20 to 70.
    float inset = parentWidth / width * (width - screen.SafeArea().XMax());
    bar.anchoredPosition = {-inset, 0};
    back.SetOffsetMin({0, -20});
    back.SetOffsetMax({inset + 20, 20});
  } else {
    back.SetOffsetMin({0, -20});
    back.SetOffsetMax({20, 20});
    bar.anchoredPosition = {0, 0};
  }
}

}  // namespace Vardune::UI
