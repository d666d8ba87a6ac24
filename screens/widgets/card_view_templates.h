#pragma once
// Plain layouts of the card views and of a spinner ring, for screens built in code: each fills
// the object it is given (size it first) and wires the view's parts.
#include "engine/core/scene_object.h"
#include "screens/widgets/card_views.h"
#include "screens/widgets/spinner_ring_view.h"

namespace Vardune::UI {

PlayableCardView& BuildPlayableCardView(Engine::SceneObject& card);
CharacterCardView& BuildCharacterCardView(Engine::SceneObject& card);
EquipmentCardView& BuildEquipmentCardView(Engine::SceneObject& card);

// Three radial regions (normal, critical, miss) with their curved labels; labelRadius in pixels.
Spinners::UI::SpinnerRingView& BuildSpinnerRingView(Engine::SceneObject& ring, float labelRadius);

}  // namespace Vardune::UI
