#pragma once
// Moves the column of messages inside its viewport: to the newest message after a short delay,
// with the player's finger, back into range when the finger lifts, and up out of view when the
// conversation screen is left. The column's anchored y is where its top edge stands above the
// viewport's bottom: y = h shows its bottom, y = H its top (h the column's height, H the
// viewport's).
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_system.h"
#include "narrative/conversation_views/conversation_interaction_receiver.h"
#include "screens/framework/screen_transition_handlers.h"
#include "world/audio/audio_manager.h"
#include "world/audio/audio_manifest.h"


namespace Vardune::Conversations::UI {

class ConversationScrollView final : public Engine::Component, public Vardune::UI::IConversationScrollout {
 public:
  // Editor-set.
  float _scrollDuration = 0.25f;
  Engine::ComponentRef<ConversationInteractionReceiver> _interactionReceiver;

  // The audio services and the UI (for the screen's height) are optional.
  void Inject(Engine::TweenManager& tweens, Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest,
              Engine::UI::UiSystem* ui);

  void ScrollToBottom(float delay);
  Engine::Sequence Scrollout() override;

  bool IsDragging() const { return _isDragging; }
  bool IsExiting() const { return _isExiting; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnBeginDrag(Engine::UI::PointerEventData& eventData);
  void OnDrag(Engine::UI::PointerEventData& eventData);
  void OnEndDrag(Engine::UI::PointerEventData& eventData);
  void KillCurrentSequence();
  void MoveTo(float y);
  float ColumnHeight() const;
  float ViewportHeight() const;

  Audio::IAudioManager* _audioManager = nullptr;
  Audio::AudioManifest* _audioManifest = nullptr;
  bool _isDragging = false;
  bool _isExiting = false;
  Engine::Sequence _currentSequence;
  Engine::RectTransform* _rectTransform = nullptr;
  Engine::TweenManager* _tweens = nullptr;
  Engine::UI::UiSystem* _ui = nullptr;
  Engine::SubscriptionSet _dragSubscriptions;
};

}  // namespace Vardune::Conversations::UI
