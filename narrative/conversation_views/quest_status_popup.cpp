/*
 * Takes the popup from closed to open and back with one tween sequence and one tap subscription.
 * DisplayPopup fills in the content, and the end of its fade subscribes the background tap; that
 * tap calls ClosePopup, whose end runs OnFadedOut to switch the canvas off and report the closing.
 * Without a tween manager both directions jump to their end state and run the same final steps at
 * once.
 */
#include "narrative/conversation_views/quest_status_popup.h"

#include "engine/core/scene_object.h"
#include "engine/ui/ui_tweens.h"

namespace Vardune::Conversations::UI {

void QuestStatusPopup::Awake() {
  if (auto* canvas = _canvas.Get()) canvas->SetEnabled(false);
  if (auto* group = _panelGroup.Get()) {
    group->SetBlocksTaps(false);
    group->SetInteractable(false);
  }
}

// The closing callback is not called from here.
void QuestStatusPopup::OnDestroy() {
  _bgClick.Reset();
  KillSequence();
}

float QuestStatusPopup::ParentWidth() const {
  // The slide is measured on the window's parent, or on this object's parent when no window is
  // set. With no parent the width is 0 and the window has no distance to travel.
  Engine::SceneObject* parent = _windowTransform ? _windowTransform->Parent() : Object().Parent();
  return parent ? parent->Transform().rect.width : 0;
}

void QuestStatusPopup::KillSequence() {
  if (_sequence.IsActive()) _sequence.Kill();
  _sequence = {};
}

void QuestStatusPopup::DisplayPopup(MessageType messageType, const std::string& questName,
                                    std::function<void()> onClosedCallback) {
  // A popup shown again while it is up takes the new content and keeps one close.
  _bgClick.Reset();
  // A fade-out still running from the last popup has to stop here, or its end would switch off the
  // canvas of the new one.
  KillSequence();
  _onClosedCallback = std::move(onClosedCallback);
  if (auto* name = _questNameText.Get()) name->SetText(questName);
  // Stays null for other message types or without a manifest; then nothing plays.
  const Audio::AudioClipReference* sound = nullptr;
  auto* window = _windowImage.Get();
  if (messageType == MessageType::COMPLETED) {
    if (window) window->SetSprite(_questCompletedSprite);
    if (_audioManifest) sound = &_audioManifest->questCompleted;
  } else if (messageType == MessageType::ACCEPTED) {
    if (window) window->SetSprite(_questAcceptedSprite);
    if (_audioManifest) sound = &_audioManifest->questAccepted;
  }
  auto* group = _panelGroup.Get();
  if (group) {
    // Taps are blocked from the start but not listened for until the fade is done, so an early tap
    // neither closes the popup nor reaches what lies beneath.
    group->SetBlocksTaps(true);
    group->SetInteractable(true);
    // Made transparent before the canvas is switched on, so that the popup does not flash at full
    // strength.
    group->SetAlpha(0);
  }
  if (auto* canvas = _canvas.Get()) canvas->SetEnabled(true);
  Object().SetAsLastSibling();
  if (sound && _audioManager && sound->RuntimeKeyIsValid()) _audioManager->PlayOneShot(*sound, 1);

  Engine::ComponentRef<QuestStatusPopup> self(this);
  auto listen = [self] {
    auto* s = self.Get();
    if (!s) return;
    s->_sequence = {};
    if (auto* tap = s->_bgButton.Get()) s->_bgClick = tap->PointerClick.Subscribe([self] {
      if (auto* p = self.Get()) p->ClosePopup();
    });
  };
  if (!_tweens) {
    if (group) group->SetAlpha(1);
    if (_windowTransform) _windowTransform->Transform().anchoredPosition.x = 0;
    listen();
    return;
  }
  Engine::Sequence sequence = _tweens->CreateSequence();
  sequence.SetTarget(this);
  if (group) sequence.Append(Engine::UI::DOFade(*_tweens, *group, 1, _fadeInDuration));
  if (_windowTransform) {
    auto move = Engine::UI::DOAnchorPosX(*_tweens, *_windowTransform, 0, _fadeInDuration);
    // Starts half the parent's width to the left: with a width of 800 the window slides from -400
    // to 0, and closing carries it on to 400.
    move.From(-0.5f * ParentWidth());
    sequence.Join(move);
  }
  sequence.OnComplete(listen);
  _sequence = sequence;
}

void QuestStatusPopup::ClosePopup() {
  _bgClick.Reset();
  // Closing may be called while the popup is still fading in; killing that sequence keeps its end
  // from subscribing a tap on a closing popup.
  KillSequence();
  auto* group = _panelGroup.Get();
  if (!_tweens) {
    if (group) group->SetAlpha(0);
    if (_windowTransform) _windowTransform->Transform().anchoredPosition.x = 0.5f * ParentWidth();
    OnFadedOut();
    return;
  }
  Engine::ComponentRef<QuestStatusPopup> self(this);
  Engine::Sequence sequence = _tweens->CreateSequence();
  sequence.SetTarget(this);
  if (group) sequence.Append(Engine::UI::DOFade(*_tweens, *group, 0, _fadeOutDuration));
  if (_windowTransform) sequence.Join(Engine::UI::DOAnchorPosX(*_tweens, *_windowTransform, 0.5f * ParentWidth(), _fadeOutDuration));
  sequence.OnComplete([self] {
    if (auto* s = self.Get()) s->OnFadedOut();
  });
  _sequence = sequence;
}

void QuestStatusPopup::OnFadedOut() {
  _sequence = {};
  if (auto* group = _panelGroup.Get()) {
    group->SetBlocksTaps(false);
    group->SetInteractable(false);
  }
  if (auto* canvas = _canvas.Get()) canvas->SetEnabled(false);
  // Moved out and cleared before the call, because the callback may show the popup again and store
  // a new callback that must not be erased afterwards.
  auto callback = std::move(_onClosedCallback);
  _onClosedCallback = nullptr;
  if (callback) callback();
}

}  // namespace Vardune::Conversations::UI
