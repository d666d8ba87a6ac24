#pragma once
// Shakes a rectangle's anchored position around where it rests. A shake measures from where the
// rectangle stands when it starts, so a shake asked for while one still runs first ends that one
// at rest: quick refusals would otherwise walk the rectangle away for good.
#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

namespace Vardune::UI {

class RestShake {
 public:
  void Play(Engine::TweenManager& tweens, Engine::SceneObject& target, float duration, float strength, int vibrato);
  // Puts the rectangle back at rest at once.
  void Stop() { _shake.Kill(true); }
  bool IsShaking() const { return _shake.IsActive(); }

 private:
  Engine::Tween _shake;
};

}  // namespace Vardune::UI
