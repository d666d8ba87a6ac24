#pragma once
// Tweens of UI values on the engine's tweening library: fades of panel groups and graphics,
// colours, anchored and world positions, scale, scroll positions and layout sizes. Each tween's
// target is the component (or, for rectangle tweens, the scene object) it drives, so
// TweenManager::KillTarget ends it; a tween whose object was destroyed stops writing.
#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

namespace Engine {
class SceneObject;
}

namespace Engine::UI {

class Graphic;
class LayoutElement;
class PanelGroup;
class ScrollView;

TweenOf<float> DOFade(TweenManager& tweens, PanelGroup& group, float endAlpha, float duration);
TweenOf<float> DOFade(TweenManager& tweens, Graphic& graphic, float endAlpha, float duration);
TweenOf<Color> DOColor(TweenManager& tweens, Graphic& graphic, Color end, float duration);

TweenOf<Vector2> DOAnchorPos(TweenManager& tweens, SceneObject& object, Vector2 end, float duration);
TweenOf<float> DOAnchorPosX(TweenManager& tweens, SceneObject& object, float end, float duration);
TweenOf<float> DOAnchorPosY(TweenManager& tweens, SceneObject& object, float end, float duration);
// World position of the pivot (screen pixels, y up).
TweenOf<Vector2> DOMove(TweenManager& tweens, SceneObject& object, Vector2 end, float duration);
TweenOf<Vector3> DOScale(TweenManager& tweens, SceneObject& object, Vector3 end, float duration);
TweenOf<Vector2> DOSizeDelta(TweenManager& tweens, SceneObject& object, Vector2 end, float duration);

TweenOf<Vector2> DONormalizedPos(TweenManager& tweens, ScrollView& scroll, Vector2 end, float duration);
TweenOf<float> DOVerticalNormalizedPos(TweenManager& tweens, ScrollView& scroll, float end, float duration);
TweenOf<float> DOHorizontalNormalizedPos(TweenManager& tweens, ScrollView& scroll, float end, float duration);

TweenOf<float> DOPreferredHeight(TweenManager& tweens, LayoutElement& element, float end, float duration);
TweenOf<float> DOMinHeight(TweenManager& tweens, LayoutElement& element, float end, float duration);

}  // namespace Engine::UI
