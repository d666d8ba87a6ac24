/*
 * Shows the opponent's taunt in a bubble that slides up into place and back down. A taunt that
 * arrives after Inject is stored with a flag, and DisplayQueuedTaunts shows it; one already
 * waiting at Inject is shown by a short routine without that flag. ClearStatement is the shared
 * way out for the statement view's callback and ClearIfVisible.
 */
#include "battles/ui/ai_taunt_display.h"

#include "engine/core/scene_object.h"
#include "engine/ui/ui_tweens.h"
#include "world/content/character.h"

namespace Vardune::Battles::UI {

using namespace Engine;

void AITauntDisplay::Inject(AI::AIInterpreter& ai, Battle& battle, TweenManager& tweens) {
  _ai = &ai;
  _battle = &battle;
  _tweens = &tweens;
  if (auto* canvas = _canvas.Get()) canvas->SetEnabled(false);
  _tauntSubscription = ai.TauntQueued.Subscribe([this](const std::string& taunt) { OnTauntQueued(taunt); });
  // Recorded once, before any slide moves the content; both slides are computed from it, so
  // repeated showing and hiding cannot drift.
  if (_contentTransform) _contentDefaultPosition = _contentTransform->Transform().anchoredPosition;
  // A taunt sent while the battle was set up, before this bubble listened.
  if (!ai.QueuedTaunt().empty()) {
    _queuedTaunt = ai.QueuedTaunt();
    ai.ClearQueuedTaunt();
    StartRoutine(ShowShortlyAfter());
  }
}

Routine AITauntDisplay::ShowShortlyAfter() {
  co_await Seconds{0.1};
  Show();
}

void AITauntDisplay::OnTauntQueued(const std::string& taunt) {
  _queuedTaunt = taunt;
  _hasQueuedTaunt = true;
  if (_ai) _ai->ClearQueuedTaunt();
}

float AITauntDisplay::ContentHeight() const {
  if (!_contentTransform) return 0;
  const RectTransform& t = _contentTransform->Transform();
  // With equal vertical anchors the height is sizeDelta.y itself; otherwise it depends on the
  // parent and is read from rect. At 120 high and a resting y of 0, the bubble slides in from
  // -120.
  return t.anchorMin.y == t.anchorMax.y ? t.sizeDelta.y : t.rect.height;
}

void AITauntDisplay::Show() {
  Character* opponent = _battle ? _battle->Opponent() : nullptr;
  if (auto* view = _statementView.Get()) {
    ComponentRef<AITauntDisplay> self(this);
    view->DisplayStatement(_queuedTaunt, opponent ? opponent->IconAsset() : AtlasedSpriteReference(), false, true,
                           [self] {
                             if (auto* s = self.Get()) s->ClearStatement();
                           },
                           opponent ? opponent->Name() : std::string(), false);
  }
  if (_contentTransform) {
    // Ends a slide-out still running, whose completion would otherwise disable the canvas under
    // the new taunt.
    _tweens->KillTarget(_contentTransform);
    const float height = ContentHeight();
    Engine::UI::DOAnchorPos(*_tweens, *_contentTransform, _contentDefaultPosition, 0.2f)
        .From(_contentDefaultPosition - Vector2{0, height});
  }
  if (auto* canvas = _canvas.Get()) canvas->SetEnabled(true);
  _isVisible = true;
}

void AITauntDisplay::ClearStatement() {
  _isVisible = false;
  // The completion callback holds only this reference, so it does not need the display to be
  // alive.
  ComponentRef<Engine::UI::Canvas> canvas = _canvas;
  if (!_contentTransform) {
    if (auto* c = canvas.Get()) c->SetEnabled(false);
    return;
  }
  _tweens->KillTarget(_contentTransform);
  Engine::UI::DOAnchorPos(*_tweens, *_contentTransform, _contentDefaultPosition - Vector2{0, ContentHeight()}, 0.2f)
      .OnComplete([canvas] {
        if (auto* c = canvas.Get()) c->SetEnabled(false);
      });
}

void AITauntDisplay::ClearIfVisible() {
  if (_isVisible) ClearStatement();
}

void AITauntDisplay::DisplayQueuedTaunts() {
  if (!_hasQueuedTaunt) return;
  _hasQueuedTaunt = false;
  Show();
}

}  // namespace Vardune::Battles::UI
