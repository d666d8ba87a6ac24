/*
 * Slides a message banner in and out by animating its horizontal position and toggling its canvas.
 * Showing and hiding both run the one-time setup, drop the running tween and start their own.
 * Without a tween manager they jump to the end position and call the same callbacks directly.
 */
#include "narrative/conversation_views/conversation_notification_panel.h"

#include "engine/core/scene_object.h"
#include "engine/ui/ui_tweens.h"

namespace Vardune::Conversations::UI {

void ConversationNotificationPanel::FirstRun() {
  if (_hasRun) return;
  _hasRun = true;
  _rectTransform = &Transform();
  if (Engine::SceneObject* parent = Object().Parent()) _parentRect = &parent->Transform();
  if (auto* canvas = _canvas.Get()) canvas->SetEnabled(false);
  Engine::ComponentRef<ConversationNotificationPanel> self(this);
  // The callbacks go through a reference, so one that fires after the panel is gone does nothing.
  _onEntryTweenStart = [self] {
    if (auto* s = self.Get())
      if (auto* canvas = s->_canvas.Get()) canvas->SetEnabled(true);
  };
  _onEntryTweenComplete = [self] {
    if (auto* s = self.Get()) s->_currentTween = {};
  };
  _onExitTweenComplete = [self] {
    if (auto* s = self.Get()) {
      // Turned off at the end of the slide, so the banner stays visible on its way out.
      if (auto* canvas = s->_canvas.Get()) canvas->SetEnabled(false);
      s->_currentTween = {};
    }
  };
}

float ConversationNotificationPanel::ParentWidth() const { return _parentRect ? _parentRect->rect.width : 0; }

void ConversationNotificationPanel::KillCurrentTween() {
  // Two live tweens would fight over the same position.
  if (_currentTween.IsActive()) _currentTween.Kill();
  _currentTween = {};
}

void ConversationNotificationPanel::ShowWithMessage(bool positive, const std::string& message) {
  // A show can come before Start, and the code below needs the rect and callbacks set up here.
  FirstRun();
  KillCurrentTween();
  if (auto* bg = _bgImage.Get()) bg->SetSprite(positive ? _positiveBGSprite : _negativeBGSprite);
  if (auto* text = _messageText.Get()) {
    text->SetColor(positive ? _positiveTextColor : _negativeTextColor);
    text->SetText(message);
  }
  if (!_tweens) {
    _rectTransform->anchoredPosition.x = 0;
    _onEntryTweenStart();
    return;
  }
  auto tween = Engine::UI::DOAnchorPosX(*_tweens, Object(), 0, _animDuration);
  // With a parent 1000 wide the banner enters from -1000 to 0, and Hide sends it on to 1000.
  tween.From(-ParentWidth());
  tween.OnStart(_onEntryTweenStart).OnComplete(_onEntryTweenComplete);
  _currentTween = tween;
}

void ConversationNotificationPanel::Hide() {
  FirstRun();
  KillCurrentTween();
  if (!_tweens) {
    _rectTransform->anchoredPosition.x = ParentWidth();
    _onExitTweenComplete();
    return;
  }
  auto tween = Engine::UI::DOAnchorPosX(*_tweens, Object(), ParentWidth(), _animDuration);
  tween.OnComplete(_onExitTweenComplete);
  _currentTween = tween;
}

// Stops a running tween from moving an object that is being destroyed.
void ConversationNotificationPanel::OnDestroy() { KillCurrentTween(); }

}  // namespace Vardune::Conversations::UI
