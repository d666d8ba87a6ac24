#pragma once
// The banner over the conversation: slides in from the left with a positive or negative look
// and out to the right when hidden. Out of view its canvas is off.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/render/texture.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "narrative/conversations/conversation_interaction.h"

namespace Vardune::Conversations::UI {

class ConversationNotificationPanel final : public Engine::Component, public IConversationNotificationPanel {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::Canvas> _canvas;
  Engine::ComponentRef<Engine::UI::Image> _bgImage;
  Engine::ComponentRef<Engine::UI::Text> _messageText;
  float _animDuration = 0.25f;
  std::shared_ptr<const Engine::Sprite> _positiveBGSprite;
  Engine::Color _positiveTextColor{1, 1, 1, 1};
  std::shared_ptr<const Engine::Sprite> _negativeBGSprite;
  Engine::Color _negativeTextColor{1, 1, 1, 1};

  void Inject(Engine::TweenManager& tweens) { _tweens = &tweens; }

  void ShowWithMessage(bool positive, const std::string& message) override;
  void Hide() override;

 protected:
  void Start() override { FirstRun(); }
  void OnDestroy() override;

 private:
  // Runs once, on the first frame or the first show, whichever comes first.
  void FirstRun();
  void KillCurrentTween();
  float ParentWidth() const;

  Engine::RectTransform* _parentRect = nullptr;
  Engine::RectTransform* _rectTransform = nullptr;
  Engine::Tween _currentTween;
  std::function<void()> _onEntryTweenStart, _onEntryTweenComplete, _onExitTweenComplete;
  Engine::TweenManager* _tweens = nullptr;
  bool _hasRun = false;
};

}  // namespace Vardune::Conversations::UI
