#pragma once
// The screen the UI lays out on: size in pixels, density, orientation and the safe area (the part
// not covered by notches or rounded corners). The platform sets the real values; tests set their own.
#include <optional>

#include "engine/core/math.h"

namespace Engine::UI {

enum class ScreenOrientation { PORTRAIT = 0, PORTRAIT_UPSIDE_DOWN = 1, LANDSCAPE_LEFT = 2, LANDSCAPE_RIGHT = 3 };

class Screen {
 public:
  int Width() const { return _width; }
  int Height() const { return _height; }
  float Dpi() const { return _dpi; }
  // A set orientation wins; otherwise landscape-left when wider than tall, else portrait.
  ScreenOrientation Orientation() const {
    if (_orientation) return *_orientation;
    return _width >= _height ? ScreenOrientation::LANDSCAPE_LEFT : ScreenOrientation::PORTRAIT;
  }
  // In pixels from the bottom-left corner; the whole screen unless set.
  Rect SafeArea() const {
    if (_safeArea) return *_safeArea;
    return {0, 0, static_cast<float>(_width), static_cast<float>(_height)};
  }

  void SetSize(int width, int height) {
    _width = std::max(width, 1);
    _height = std::max(height, 1);
  }
  void SetDpi(float dpi) { _dpi = dpi > 0 ? dpi : 96; }
  void SetOrientation(std::optional<ScreenOrientation> orientation) { _orientation = orientation; }
  void SetSafeArea(std::optional<Rect> safeArea) { _safeArea = safeArea; }

 private:
  int _width = 1280, _height = 720;
  float _dpi = 96;
  std::optional<ScreenOrientation> _orientation;
  std::optional<Rect> _safeArea;
};

}  // namespace Engine::UI
