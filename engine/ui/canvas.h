#pragma once
// Canvases (roots of UI trees, drawn in sort order), the scaler that sizes a canvas from a
// reference resolution, and panel groups (opacity multiplied down the tree, interactivity,
// whether taps stop on them).
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Engine::UI {

// A canvas with no canvas above it fills the screen and is drawn by sort order; equal orders
// draw in scene load order (later on top). A disabled canvas hides its subtree and takes no taps.
// A canvas inside another draws in its parent's order; disabling it hides its subtree.
class Canvas : public Component {
 public:
  int SortOrder() const { return _sortOrder; }
  void SetSortOrder(int order) { _sortOrder = order; }
  // The factor from canvas units to pixels (from the scaler when there is one).
  float ScaleFactor() const { return _scaleFactor; }
  void SetScaleFactor(float f) { _scaleFactor = f; }
  bool IsRootCanvas() const;

 private:
  int _sortOrder = 0;
  float _scaleFactor = 1;
};

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { CONSTANT_PIXEL_SIZE = 0, SCALE_WITH_SCREEN_SIZE = 1 };
  // How a screen of another shape than the reference is matched against it.
  // MATCH_WIDTH_OR_HEIGHT follows `matchWidthOrHeight`. SHORT_SIDE spans the reference's short
  // side over the screen's short side, so text and controls keep their size in a window squarer
  // than the reference, and the long side shows less of the reference (the screens flex along
  // it); only when the long side would then show less than `minimumLongSideShare` of the
  // reference does the long side decide, and the whole UI shrinks.
  enum class ScreenMatchMode { MATCH_WIDTH_OR_HEIGHT = 0, SHORT_SIDE = 1 };
  ScaleMode uiScaleMode = ScaleMode::SCALE_WITH_SCREEN_SIZE;
  ScreenMatchMode screenMatchMode = ScreenMatchMode::SHORT_SIDE;
  float matchWidthOrHeight = 0;  // 0 follows width, 1 height, between: geometric blend
  float minimumLongSideShare = 0.75f;
  float scaleFactor = 1;         // constant pixel size
  // An upright screen is measured against the reference turned upright (and a wide one against a
  // wide reference), so a layout drawn for landscape keeps its sizes when the phone is turned.
  bool turnsWithScreen = true;

  Vector2 ReferenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(Vector2 r) { _referenceResolution = r; }
  float ComputeScale(float screenWidth, float screenHeight) const;

 private:
  Vector2 _referenceResolution{1280, 720};
};

class PanelGroup : public Component {
 public:
  float Alpha() const { return _alpha; }
  void SetAlpha(float alpha) { _alpha = Mathf::Clamp01(alpha); }
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool v) { _interactable = v; }
  bool BlocksTaps() const { return _blocksTaps; }
  void SetBlocksTaps(bool v) { _blocksTaps = v; }

 private:
  float _alpha = 1;
  bool _interactable = true;
  bool _blocksTaps = true;
};

}  // namespace Engine::UI
