#pragma once
// A played card shown large on the table (and in the card pop-up): the card face with its own
// canvas and group, so it can be switched off and faded as a whole.
#include "engine/core/component.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "screens/widgets/card_views.h"

namespace Vardune::Battles::UI {

class CardView final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<Vardune::UI::PlayableCardView> _cardViewProxy;

  void Inject(Engine::TweenManager& tweens) { _tweens = &tweens; }

  Engine::RectTransform& RectTrans() const { return Transform(); }
  Engine::Vector2 DefaultAnchoredPosition() const { return _defaultAnchoredPosition; }
  Engine::UI::Canvas* Canvas() const { return _canvas; }
  Engine::UI::PanelGroup* PanelGroup() const { return _panelGroup; }

  void HideImmediate();
  void UpdateUI(const RuneCards::IPlayableCard* card);
  // Grows from startPosition (anchored, in this card's parent) into its place.
  Engine::Sequence GetEntrySequence(Engine::Vector2 startPosition, float duration, Engine::Ease ease);
  // Grows from a world position into where it stands now.
  Engine::Sequence GetEntrySequenceWorldSpace(Engine::Vector3 startPosition, float duration, Engine::Ease ease);
  Engine::Sequence GetExitSequence();

 protected:
  void Awake() override;

 private:
  void EnsureParts();

  Engine::TweenManager* _tweens = nullptr;
  Engine::UI::Canvas* _canvas = nullptr;
  Engine::UI::PanelGroup* _panelGroup = nullptr;
  Engine::Vector2 _defaultAnchoredPosition;
  bool _hasParts = false;
};

}  // namespace Vardune::Battles::UI
