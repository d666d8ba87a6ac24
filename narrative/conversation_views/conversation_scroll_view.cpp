/*
 * Turns drag events and scroll requests into changes of the column's anchored y. A pending wait or
 * a return move is held in _currentSequence, and a new request, a drag or the exit kills it first.
 * _isDragging holds back automatic scrolling until the finger lifts. _isExiting, set by Scrollout
 * and not reset here, shuts out later drags and scrolls.
 */
#include "narrative/conversation_views/conversation_scroll_view.h"

#include "engine/core/scene_object.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tweens.h"

namespace Vardune::Conversations::UI {

namespace {
// A breath after the last of a burst of insertions, so the burst scrolls once.
constexpr float SETTLE_DELAY = 0.1f;
}  // namespace

void ConversationScrollView::Inject(Engine::TweenManager& tweens, Audio::IAudioManager* audioManager,
                                    Audio::AudioManifest* audioManifest, Engine::UI::UiSystem* ui) {
  _tweens = &tweens;
  _audioManager = audioManager;
  _audioManifest = audioManifest;
  _ui = ui;
}

void ConversationScrollView::Awake() { _rectTransform = &Transform(); }

void ConversationScrollView::OnEnable() {
  auto* receiver = _interactionReceiver.Get();
  if (!receiver) return;
  // Clearing first keeps a repeated enable from handling each drag twice.
  _dragSubscriptions.Clear();
  _dragSubscriptions += receiver->BeginDrag.Subscribe([this](Engine::UI::PointerEventData& e) { OnBeginDrag(e); });
  _dragSubscriptions += receiver->Drag.Subscribe([this](Engine::UI::PointerEventData& e) { OnDrag(e); });
  _dragSubscriptions += receiver->EndDrag.Subscribe([this](Engine::UI::PointerEventData& e) { OnEndDrag(e); });
}

void ConversationScrollView::OnDisable() { _dragSubscriptions.Clear(); }

void ConversationScrollView::OnDestroy() {
  _dragSubscriptions.Clear();
  KillCurrentSequence();
}

float ConversationScrollView::ColumnHeight() const { return _rectTransform ? _rectTransform->rect.height : 0; }

float ConversationScrollView::ViewportHeight() const {
  Engine::SceneObject* parent = Object().Parent();
  return parent ? parent->Transform().rect.height : 0;
}

void ConversationScrollView::KillCurrentSequence() {
  if (_currentSequence.IsActive()) _currentSequence.Kill();
  _currentSequence = {};
}

void ConversationScrollView::ScrollToBottom(float delay) {
  if (_isDragging || _isExiting || !_tweens) return;
  KillCurrentSequence();
  Engine::ComponentRef<ConversationScrollView> self(this);
  Engine::Sequence sequence = _tweens->CreateSequence();
  sequence.SetTarget(this);
  sequence.AppendInterval(delay);
  sequence.AppendInterval(SETTLE_DELAY);
  // The move is a tween of its own: a later insertion kills the wait, not a move under way.
  sequence.AppendCallback([self] {
    // The component may be gone when the wait ends, so it is looked up again. The height is also
    // read only now, so it counts bubbles laid out during the wait.
    auto* s = self.Get();
    if (!s || !s->_tweens) return;
    Engine::UI::DOAnchorPosY(*s->_tweens, s->Object(), s->ColumnHeight(), s->_scrollDuration);
  });
  sequence.OnComplete([self] {
    if (auto* s = self.Get()) s->_currentSequence = {};
  });
  _currentSequence = sequence;
}

void ConversationScrollView::MoveTo(float y) {
  Engine::ComponentRef<ConversationScrollView> self(this);
  Engine::Sequence sequence = _tweens->CreateSequence();
  sequence.SetTarget(this);
  sequence.Append(Engine::UI::DOAnchorPosY(*_tweens, Object(), y, _scrollDuration));
  sequence.OnComplete([self] {
    if (auto* s = self.Get()) s->_currentSequence = {};
  });
  _currentSequence = sequence;
}

void ConversationScrollView::OnBeginDrag(Engine::UI::PointerEventData&) {
  if (_isExiting) return;
  KillCurrentSequence();
  _isDragging = true;
}

void ConversationScrollView::OnDrag(Engine::UI::PointerEventData& eventData) {
  if (_isExiting || !_rectTransform) return;
  float screenHeight = _ui ? static_cast<float>(_ui->GetScreen().Height()) : ViewportHeight();
  if (screenHeight <= 0) return;
  // Turns screen pixels into viewport units: with a viewport 1080 high on a 2160 pixel screen, a
  // drag of 20 pixels moves the column by 10.
  _rectTransform->anchoredPosition.y += ViewportHeight() / screenHeight * eventData.delta.y;
}

void ConversationScrollView::OnEndDrag(Engine::UI::PointerEventData&) {
  if (_isExiting || !_rectTransform) return;
  _isDragging = false;
  if (!_tweens) return;
  float y = _rectTransform->anchoredPosition.y;
  float h = ColumnHeight();
  float viewport = ViewportHeight();
  // With a viewport of 800, a column of 500 always returns to 500. A column of 2000 let go at 2100
  // returns to 2000, at 600 to 800, and anywhere from 800 to 2000 stays put.
  if (viewport > h || y > h) {
    MoveTo(h);
  } else if (y < viewport) {
    MoveTo(viewport);
  }
}

Engine::Sequence ConversationScrollView::Scrollout() {
  if (_audioManager && _audioManifest) _audioManager->PlayOneShot(_audioManifest->slideOut, 1.0f);
  // At this height the column's bottom edge meets the viewport's top, so nothing of it remains in
  // view.
  float target = ViewportHeight() + ColumnHeight();
  KillCurrentSequence();
  _isExiting = true;
  // Handed to the caller and not stored in _currentSequence, so KillCurrentSequence does not stop
  // it.
  Engine::Sequence sequence = _tweens->CreateSequence();
  sequence.Append(Engine::UI::DOAnchorPosY(*_tweens, Object(), target, _scrollDuration));
  return sequence;
}

}  // namespace Vardune::Conversations::UI
