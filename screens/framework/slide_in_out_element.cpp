/*
 * Moves one element between its resting place and a position one element size away on its side of
 * the screen. Both directions take that position from OffsetValue, which relies on ElementSize,
 * and return a sequence for a screen's transition handler to place among its own steps.
 */
#include "screens/framework/slide_in_out_element.h"

#include <cassert>

#include "engine/core/scene_object.h"
#include "engine/ui/ui_tweens.h"
#include "screens/framework/screen_transition_handler.h"

namespace Vardune::UI {

// A screen can activate before this element has had its turn at injection, so it is injected on
// demand before the pointer is used.
Engine::TweenManager& SlideInOutElement::Tweens() {
  EnsureInjected(*this);
  assert(_tweens && "a slide element needs the tween manager");
  return *_tweens;
}

float ElementSize(const Engine::SceneObject& object, int axis) {
  const Engine::RectTransform& t = object.Transform();
  float span = axis == 0 ? t.anchorMax.x - t.anchorMin.x : t.anchorMax.y - t.anchorMin.y;
  float delta = axis == 0 ? t.sizeDelta.x : t.sizeDelta.y;
  // Anchors that coincide make sizeDelta the whole size. Otherwise the parent's size counts: in a
  // parent 1000 wide, anchors from 0 to 0.5 with a delta of -20 give 1000 * 0.5 - 20 = 480.
  if (span == 0) return delta;
  if (!object.Parent()) return axis == 0 ? t.rect.width : t.rect.height;
  return ElementSize(*object.Parent(), axis) * span + delta;
}

// An absolute anchored position, not a distance added to the resting place: an element 300 wide
// goes to x = -300 for LEFT and x = 300 for RIGHT.
float SlideInOutElement::OffsetValue() const {
  float size = ElementSize(Object(), Horizontal() ? 0 : 1);
  switch (_direction) {
    case Direction::LEFT: return -size;
    case Direction::RIGHT: return size;
    case Direction::UP: return size;
    case Direction::DOWN: return -size;
  }
  return 0;
}

Engine::Sequence SlideInOutElement::TransitionIn() {
  Engine::TweenManager& tweens = Tweens();
  Engine::Vector2& position = Transform().anchoredPosition;
  // Copied before the jump, as position refers to the live transform. Call this with the element
  // at rest, because wherever it stands now becomes the target.
  Engine::Vector2 rest = position;
  (Horizontal() ? position.x : position.y) = OffsetValue();
  Engine::Sequence s = tweens.CreateSequence();
  s.AppendInterval(_preDelayIn);
  Engine::Tween move = Horizontal() ? Engine::Tween(Engine::UI::DOAnchorPosX(tweens, Object(), rest.x, _durationIn))
                                    : Engine::Tween(Engine::UI::DOAnchorPosY(tweens, Object(), rest.y, _durationIn));
  move.SetEase(_easeIn);
  s.Append(move);
  s.AppendInterval(_postDelayIn);
  return s;
}

Engine::Sequence SlideInOutElement::TransitionOut() {
  Engine::TweenManager& tweens = Tweens();
  // The element stays at this offset afterwards; nothing here puts it back.
  float offset = OffsetValue();
  Engine::Sequence s = tweens.CreateSequence();
  s.AppendInterval(_preDelayOut);
  Engine::Tween move = Horizontal() ? Engine::Tween(Engine::UI::DOAnchorPosX(tweens, Object(), offset, _durationOut))
                                    : Engine::Tween(Engine::UI::DOAnchorPosY(tweens, Object(), offset, _durationOut));
  move.SetEase(_easeOut);
  s.Append(move);
  s.AppendInterval(_postDelayOut);
  return s;
}

}  // namespace Vardune::UI
