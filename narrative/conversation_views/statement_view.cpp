/*
 * The whole message is laid out at once and then revealed by raising the number of visible
 * characters. DisplayStatement makes the view the receiver's current handler and starts the tween.
 * The tween's completion, or a tap arriving through HandleInteraction, leads to OnRevealComplete,
 * and Continue then releases the receiver and fires the stored callback. Inject comes first,
 * because tag parsing, taps and typing each depend on a service it supplies.
 */
#include "narrative/conversation_views/statement_view.h"

#include <algorithm>
#include <cctype>

namespace Vardune::Conversations::UI {

namespace {
// Empty text counts as blank, since all_of holds on an empty range. The unsigned char parameter
// matters: isspace is undefined for the negative values a plain char can hold.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}
}  // namespace

std::string StatementText(const std::string& expandedMessage, const std::string& speakerName) {
  if (IsBlank(speakerName)) return expandedMessage;
  // The line break sits inside the line-height tag, so the tighter spacing applies to the step
  // from the name down to the message.
  return "<line-height=70%><size=120%><sup><b>" + speakerName + "</b></sup></size>\n</line-height>" + expandedMessage;
}

void StatementView::Inject(ConversationInteractionReceiver& interactionReceiver, TagSystem::TagParser& tagParser,
                           Engine::TweenManager& tweens) {
  // The view keeps plain pointers and owns none of these, so all three must outlive it.
  _interactionReceiver = &interactionReceiver;
  _tagPareser = &tagParser;
  _tweens = &tweens;
}

void StatementView::DisplayStatement(const std::string& message, const AtlasedSpriteReference& speakerIcon,
                                     bool finishImmediate, bool requireTapToContinue,
                                     std::function<void()> onCompleteCallback, const std::string& speakerName,
                                     bool /*triggerAudio*/) {
  // An invalid reference keeps the template's portrait; a failed load changes nothing.
  if (auto* portrait = _speakerIconImage.Get()) {
    if (speakerIcon.RuntimeKeyIsValid()) {
      // The load can finish after the portrait is gone, so the callback looks it up again through
      // a ComponentRef instead of keeping the raw pointer.
      Engine::ComponentRef<Vardune::UI::AsyncImageLoader> loader(portrait);
      portrait->SetImage(speakerIcon, [loader] {
        if (auto* l = loader.Get())
          if (auto* image = l->ImageComponent()) image->SetEnabled(true);
      });
    } else {
      portrait->ReleaseImage();
    }
  }

  Engine::UI::Text* label = _messageText.Get();
  std::string expanded = _tagPareser ? _tagPareser->Parse(message) : message;
  int count = 0;
  if (label) {
    label->SetText(StatementText(expanded, speakerName));
    // The mesh is rebuilt now so that the count belongs to the text just set. It covers the
    // speaker's name too, which is typed out with the message.
    label->ForceMeshUpdate();
    count = label->CharacterCount();
  }

  _requireTapToContinue = requireTapToContinue;
  // Stored before either path below, because Continue may run it before DisplayStatement returns.
  _onCompleteCallback = std::move(onCompleteCallback);
  if (_interactionReceiver) _interactionReceiver->SetCurrentHandler(this);

  if (finishImmediate) {
    if (label) label->SetMaxVisibleCharacters(-1);
    if (!_requireTapToContinue) Continue();
    return;
  }

  // The old tween is killed before the new one is stored, because its OnKill handler empties
  // _tween.
  if (_tween.IsActive()) _tween.Kill();
  if (label) label->SetMaxVisibleCharacters(0);
  _isRunning = true;
  if (!_tweens || !label) {
    OnRevealComplete();
    return;
  }
  Engine::ComponentRef<StatementView> self(this);
  Engine::ComponentRef<Engine::UI::Text> text(label);
  // A speed of zero or less falls back to the default, which keeps the division below valid. At 50
  // characters per second, 120 characters take 2.4 seconds.
  float speed = _typewriterSpeed > 0 ? _typewriterSpeed : DEFAULT_TYPEWRITER_SPEED;
  auto tween = _tweens->To<int>(
      [text] { return text ? text->MaxVisibleCharacters() : 0; },
      [text](int shown) {
        if (auto* t = text.Get()) t->SetMaxVisibleCharacters(shown);
      },
      count, static_cast<float>(count) / speed);
  tween.From(0);
  tween.SetEase(Engine::Ease::LINEAR).SetTarget(this);
  tween.OnKill([self] {
    if (auto* s = self.Get()) s->_tween = {};
  });
  tween.OnComplete([self] {
    if (auto* s = self.Get()) s->OnRevealComplete();
  });
  _tween = tween;
}

// The flag drops before Continue runs, since the callback may show the next statement on this same
// view and set it again.
void StatementView::OnRevealComplete() {
  _isRunning = false;
  if (!_requireTapToContinue) Continue();
}

void StatementView::HandleInteraction() {
  if (_isRunning) {
    // Show it whole; the completion continues when no tap is asked for.
    if (_tween.IsActive()) {
      // Completes through a copy, because OnKill may reset _tween while the call is still running.
      Engine::Tween tween = _tween;
      tween.Complete();
    } else {
      OnRevealComplete();
    }
    return;
  }
  Continue();
}

void StatementView::Continue() {
  if (_interactionReceiver && _interactionReceiver->CurrentHandler() == this)
    _interactionReceiver->SetCurrentHandler(nullptr);
  // The callback is moved out and the member emptied before the call, so a callback that displays
  // another statement can store its own without losing it. A further Continue then finds nothing
  // to call.
  auto callback = std::move(_onCompleteCallback);
  _onCompleteCallback = nullptr;
  if (callback) callback();
}

// The receiver holds a raw pointer to this view, so it is released here, but only if no other
// handler has taken over. A pending callback is dropped, not called.
void StatementView::OnDestroy() {
  if (_interactionReceiver && _interactionReceiver->CurrentHandler() == this)
    _interactionReceiver->SetCurrentHandler(nullptr);
  if (_tween.IsActive()) _tween.Kill();
}

}  // namespace Vardune::Conversations::UI
