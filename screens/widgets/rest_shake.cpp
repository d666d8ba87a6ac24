/*
 * Runs one shake at a time on a rectangle's anchored position, keeping the handle so that Stop and
 * IsShaking can act on it.
 */
#include "screens/widgets/rest_shake.h"

#include <memory>

namespace Vardune::UI {

void RestShake::Play(Engine::TweenManager& tweens, Engine::SceneObject& target, float duration, float strength,
                     int vibrato) {
  // Must precede the new shake, which would otherwise take a displaced position as its rest.
  Stop();
  Engine::SceneObject* object = &target;
  // The shared flag outlives the object, so a late tween step reads a zero vector and writes
  // nothing instead of using a dead pointer.
  std::shared_ptr<const bool> gone = target.DestroyedFlag();
  _shake = tweens.Shake<Engine::Vector2>(
      [object, gone] { return *gone ? Engine::Vector2{} : object->Transform().anchoredPosition; },
      [object, gone](Engine::Vector2 p) {
        if (!*gone) object->Transform().anchoredPosition = p;
      },
      duration, Engine::Vector2{strength, strength}, vibrato, 90, false, true);
  _shake.SetTarget(object);
}

}  // namespace Vardune::UI
