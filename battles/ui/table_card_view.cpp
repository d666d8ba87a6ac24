/*
 * Shows or hides a card by switching its canvas, and builds the tween sequences that bring it in
 * and take it out. The tween manager must be injected before a sequence is requested. Entry
 * sequences switch the canvas on as their first step and the exit sequence switches it off as its
 * last, so the card is drawn throughout the motion.
 */
#include "battles/ui/table_card_view.h"

#include "engine/core/scene_object.h"
#include "engine/ui/ui_tweens.h"

namespace Vardune::Battles::UI {

using namespace Engine;

void CardView::Awake() { EnsureParts(); }

// Parts are taken when the view is created; a call before that (from a sibling's injection)
// takes them then.
void CardView::EnsureParts() {
  // The guard also protects the default position: it is read once, so a later call during an
  // animation can't record a halfway point as the card's place.
  if (_hasParts) return;
  _hasParts = true;
  _canvas = &Object().GetOrAddComponent<Engine::UI::Canvas>();
  _panelGroup = &Object().GetOrAddComponent<Engine::UI::PanelGroup>();
  _defaultAnchoredPosition = Transform().anchoredPosition;
}

void CardView::HideImmediate() {
  EnsureParts();
  _canvas->SetEnabled(false);
}

void CardView::UpdateUI(const RuneCards::IPlayableCard* card) {
  if (auto* proxy = _cardViewProxy.Get()) proxy->SetCard(card);
}

Sequence CardView::GetEntrySequence(Vector2 startPosition, float duration, Ease ease) {
  EnsureParts();
  Sequence s = _tweens->CreateSequence();
  Engine::UI::Canvas* canvas = _canvas;
  auto flag = Object().DestroyedFlag();
  // The canvas is enabled when the sequence reaches this step, not when it is built, so a card
  // waiting its turn stays hidden. The flag covers a card destroyed in the meantime.
  s.AppendCallback([canvas, flag] {
    if (!*flag) canvas->SetEnabled(true);
  });
  s.Append(Engine::UI::DOAnchorPos(*_tweens, Object(), _defaultAnchoredPosition, duration).From(startPosition).SetEase(ease));
  s.Join(Engine::UI::DOScale(*_tweens, Object(), Vector3::One(), duration).From(Vector3::Zero()).SetEase(ease));
  // The fade has its own 0.15 seconds whatever the duration, so on longer entries the card is
  // opaque well before it arrives.
  s.Join(Engine::UI::DOFade(*_tweens, *_panelGroup, 1, 0.15f).From(0));
  return s;
}

Sequence CardView::GetEntrySequenceWorldSpace(Vector3 startPosition, float duration, Ease ease) {
  EnsureParts();
  Sequence s = _tweens->CreateSequence();
  Engine::UI::Canvas* canvas = _canvas;
  auto flag = Object().DestroyedFlag();
  s.AppendCallback([canvas, flag] {
    if (!*flag) canvas->SetEnabled(true);
  });
  // The destination is read while the sequence is built, so moving the card afterwards doesn't
  // change where it lands.
  s.Append(Engine::UI::DOMove(*_tweens, Object(), Transform().Position().XY(), duration).From(startPosition.XY()).SetEase(ease));
  s.Join(Engine::UI::DOScale(*_tweens, Object(), Vector3::One(), duration).From(Vector3::Zero()).SetEase(ease));
  return s;
}

// The exit leaves the scale at 0.1 and the alpha at 0. The anchored entry sets both again through
// its From values and targets.
Sequence CardView::GetExitSequence() {
  EnsureParts();
  Sequence s = _tweens->CreateSequence();
  s.Append(Engine::UI::DOScale(*_tweens, Object(), Vector3{0.1f, 0.1f, 0.1f}, 0.35f));
  s.Join(Engine::UI::DOFade(*_tweens, *_panelGroup, 0, 0.25f));
  Engine::UI::Canvas* canvas = _canvas;
  auto flag = Object().DestroyedFlag();
  s.AppendCallback([canvas, flag] {
    if (!*flag) canvas->SetEnabled(false);
  });
  return s;
}

}  // namespace Vardune::Battles::UI
