#pragma once
// A live scene with a full-screen canvas on a 1280x720 screen, and helpers to place rectangles
// and to press, move and release the pointer through the UI's real input path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_system.h"

namespace UiTest {

using namespace Engine;
using namespace Engine::UI;

// World-space bounds of an object's rectangle.
inline Rect WorldBounds(const SceneObject& o) {
  Vector2 c[4];
  o.Transform().GetWorldCorners(c);
  Vector2 lo = c[0], hi = c[0];
  for (auto& p : c) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Puts o at (x, y) from its parent's bottom-left corner with size (w, h).
inline SceneObject& Place(SceneObject& o, float x, float y, float w, float h) {
  RectTransform& t = o.Transform();
  t.anchorMin = t.anchorMax = {0, 0};
  t.pivot = {0, 0};
  t.anchoredPosition = {x, y};
  t.sizeDelta = {w, h};
  return o;
}

// Records the pointer events it receives as "name:event".
class Probe : public Component,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler {
 public:
  Probe(std::vector<std::string>* log, std::string name) : _log(log), _name(std::move(name)) {}
  void OnPointerDown(PointerEventData&) override { _log->push_back(_name + ":down"); }
  void OnPointerUp(PointerEventData&) override { _log->push_back(_name + ":up"); }
  void OnPointerClick(PointerEventData& e) override { _log->push_back(_name + (e.dragging ? ":click-dragging" : ":click")); }

 protected:
  std::vector<std::string>* _log;
  std::string _name;
};

class DragProbe : public Probe, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  using Probe::Probe;
  void OnBeginDrag(PointerEventData&) override { _log->push_back(_name + ":begin"); }
  void OnDrag(PointerEventData&) override { _log->push_back(_name + ":drag"); }
  void OnEndDrag(PointerEventData&) override { _log->push_back(_name + ":end"); }
};

class UiFixture : public ::testing::Test {
 protected:
  Runtime runtime;
  UiSystem& ui = UiSystem::Install(runtime);
  Scene& scene = runtime.Scenes().CreateScene("Main");
  SceneObject& canvasObject = scene.CreateRoot("Canvas");
  Canvas& canvas = canvasObject.AddComponent<Canvas>();

  SceneObject& Child(SceneObject& parent, const std::string& name, float x, float y, float w, float h) {
    return Place(parent.CreateChild(name), x, y, w, h);
  }
  SceneObject& ImageAt(SceneObject& parent, const std::string& name, float x, float y, float w, float h) {
    SceneObject& o = Child(parent, name, x, y, w, h);
    o.AddComponent<Image>();
    return o;
  }
  void Frame(int n = 1) { runtime.RunFrames(n); }
  void Tap(Vector2 p) {
    ui.PointerDown(p);
    Frame();
    ui.PointerUp(p);
    Frame();
  }
  // Press at a, move to b in steps (a frame each), release at b.
  void Drag(Vector2 a, Vector2 b, int steps = 5) {
    ui.PointerDown(a);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      ui.PointerMove(a + (b - a) * (static_cast<float>(i) / steps));
      Frame();
    }
    ui.PointerUp(b);
    Frame();
  }
};

}  // namespace UiTest
