/*
 * Makes tweens that read and write one value of a UI object or its rectangle. The public functions
 * each hand Drive a getter, a setter, an end value and a duration; Drive creates the tween on the
 * given manager and wraps both callbacks in a check of the owner's destroyed flag. The lambdas
 * passed in capture nothing, so the owner's pointer is held in one place and a new tween needs
 * only its two accessors.
 */
#include "engine/ui/ui_tweens.h"

#include <memory>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"

namespace Engine::UI {

namespace {

// A getter and setter pair that read a default and write nothing once the owner is gone.
template <class T, class Owner, class Get, class Set>
TweenOf<T> Drive(TweenManager& tweens, Owner& owner, const void* target, T end, float duration, Get get, Set set) {
  // The callbacks can run after the owner is freed, so they share ownership of the flag instead of
  // asking the owner for it. The flag stays readable for as long as the tween holds its callbacks.
  std::shared_ptr<const bool> gone = owner.DestroyedFlag();
  // A raw pointer keeps nothing alive. It may be dereferenced only after the flag has been read as
  // false, so both callbacks test the flag first.
  Owner* o = &owner;
  auto t = tweens.To<T>([o, gone, get]() -> T { return *gone ? T{} : get(*o); },
                        [o, gone, set](T v) {
                          if (!*gone) set(*o, v);
                        },
                        end, duration);
  // The target is the address of the object passed in: a fade made on a graphic is filed under
  // that graphic, not under the scene object that carries it.
  t.SetTarget(target);
  return t;
}

}  // namespace

TweenOf<float> DOFade(TweenManager& tw, PanelGroup& g, float end, float d) {
  return Drive<float>(tw, g, &g, end, d, [](PanelGroup& x) { return x.Alpha(); },
                      [](PanelGroup& x, float v) { x.SetAlpha(v); });
}

TweenOf<float> DOFade(TweenManager& tw, Graphic& g, float end, float d) {
  // Touches alpha alone, so red, green and blue set by other code during the fade are kept.
  return Drive<float>(tw, g, &g, end, d, [](Graphic& x) { return x.color.a; },
                      [](Graphic& x, float v) { x.color.a = v; });
}

TweenOf<Color> DOColor(TweenManager& tw, Graphic& g, Color end, float d) {
  // Writes the whole colour, alpha included. Run together with a DOFade on the same graphic, both
  // write alpha and the later write in a frame wins.
  return Drive<Color>(tw, g, &g, end, d, [](Graphic& x) { return x.color; }, [](Graphic& x, Color v) { x.color = v; });
}

TweenOf<Vector2> DOAnchorPos(TweenManager& tw, SceneObject& o, Vector2 end, float d) {
  return Drive<Vector2>(tw, o, &o, end, d, [](SceneObject& x) { return x.Transform().anchoredPosition; },
                        [](SceneObject& x, Vector2 v) { x.Transform().anchoredPosition = v; });
}

TweenOf<float> DOAnchorPosX(TweenManager& tw, SceneObject& o, float end, float d) {
  // Writes x and leaves y alone, so it can run beside DOAnchorPosY on the same object; DOAnchorPos
  // would overwrite both.
  return Drive<float>(tw, o, &o, end, d, [](SceneObject& x) { return x.Transform().anchoredPosition.x; },
                      [](SceneObject& x, float v) { x.Transform().anchoredPosition.x = v; });
}

TweenOf<float> DOAnchorPosY(TweenManager& tw, SceneObject& o, float end, float d) {
  return Drive<float>(tw, o, &o, end, d, [](SceneObject& x) { return x.Transform().anchoredPosition.y; },
                      [](SceneObject& x, float v) { x.Transform().anchoredPosition.y = v; });
}

TweenOf<Vector2> DOMove(TweenManager& tw, SceneObject& o, Vector2 end, float d) {
  // Depth takes no part in the move: the getter drops z, and each write sets the world z to 0
  // whatever it was before.
  return Drive<Vector2>(tw, o, &o, end, d, [](SceneObject& x) { return x.Transform().Position().XY(); },
                        [](SceneObject& x, Vector2 v) { x.Transform().SetPosition({v.x, v.y, 0}); });
}

TweenOf<Vector3> DOScale(TweenManager& tw, SceneObject& o, Vector3 end, float d) {
  return Drive<Vector3>(tw, o, &o, end, d, [](SceneObject& x) { return x.Transform().localScale; },
                        [](SceneObject& x, Vector3 v) { x.Transform().localScale = v; });
}

TweenOf<Vector2> DOSizeDelta(TweenManager& tw, SceneObject& o, Vector2 end, float d) {
  return Drive<Vector2>(tw, o, &o, end, d, [](SceneObject& x) { return x.Transform().sizeDelta; },
                        [](SceneObject& x, Vector2 v) { x.Transform().sizeDelta = v; });
}

TweenOf<Vector2> DONormalizedPos(TweenManager& tw, ScrollView& s, Vector2 end, float d) {
  return Drive<Vector2>(tw, s, &s, end, d, [](ScrollView& x) { return x.NormalizedPosition(); },
                        [](ScrollView& x, Vector2 v) { x.SetNormalizedPosition(v); });
}

TweenOf<float> DOVerticalNormalizedPos(TweenManager& tw, ScrollView& s, float end, float d) {
  return Drive<float>(tw, s, &s, end, d, [](ScrollView& x) { return x.VerticalNormalizedPosition(); },
                      [](ScrollView& x, float v) { x.SetVerticalNormalizedPosition(v); });
}

TweenOf<float> DOHorizontalNormalizedPos(TweenManager& tw, ScrollView& s, float end, float d) {
  return Drive<float>(tw, s, &s, end, d, [](ScrollView& x) { return x.HorizontalNormalizedPosition(); },
                      [](ScrollView& x, float v) { x.SetHorizontalNormalizedPosition(v); });
}

TweenOf<float> DOPreferredHeight(TweenManager& tw, LayoutElement& e, float end, float d) {
  // Only the field is written here, so the new height shows once layout next reads it.
  return Drive<float>(tw, e, &e, end, d, [](LayoutElement& x) { return x.preferredHeight; },
                      [](LayoutElement& x, float v) { x.preferredHeight = v; });
}

TweenOf<float> DOMinHeight(TweenManager& tw, LayoutElement& e, float end, float d) {
  return Drive<float>(tw, e, &e, end, d, [](LayoutElement& x) { return x.minHeight; },
                      [](LayoutElement& x, float v) { x.minHeight = v; });
}

}  // namespace Engine::UI
