#pragma once
// The statement bubble: a speaker's portrait and name over the message, typed out letter by
// letter. A tap while it types shows the whole text; a tap after it continues the conversation
// (or the bubble continues by itself when no tap is asked for). Also the battle's taunt bubble.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/text.h"
#include "narrative/conversation_views/conversation_interaction_receiver.h"
#include "narrative/conversations/conversation_view.h"
#include "narrative/conversations/tag_parser.h"
#include "screens/widgets/async_image_loader.h"

namespace Vardune::Conversations::UI {

class StatementView final : public Engine::Component,
                            public IStatementView,
                            public ConversationInteractionReceiver::IInteractionHandler {
 public:
  static constexpr float DEFAULT_TYPEWRITER_SPEED = 50;

  // Editor-set.
  float _typewriterSpeed = DEFAULT_TYPEWRITER_SPEED;  // characters per second
  Engine::ComponentRef<Engine::UI::Text> _messageText;
  Engine::ComponentRef<Vardune::UI::AsyncImageLoader> _speakerIconImage;

  void Inject(ConversationInteractionReceiver& interactionReceiver, TagSystem::TagParser& tagParser,
              Engine::TweenManager& tweens);

  void DisplayStatement(const std::string& message, const AtlasedSpriteReference& speakerIcon, bool finishImmediate,
                        bool requireTapToContinue, std::function<void()> onCompleteCallback,
                        const std::string& speakerName, bool triggerAudio) override;
  Engine::RectTransform& ViewRect() override { return Transform(); }
  void HandleInteraction() override;

  bool IsRunning() const { return _isRunning; }

 protected:
  void OnDestroy() override;

 private:
  void OnRevealComplete();
  // Clears the current handler, then calls the callback once.
  void Continue();

  ConversationInteractionReceiver* _interactionReceiver = nullptr;
  TagSystem::TagParser* _tagPareser = nullptr;
  Engine::TweenManager* _tweens = nullptr;
  Engine::Tween _tween;
  std::function<void()> _onCompleteCallback;
  bool _requireTapToContinue = false;
  bool _isRunning = false;
};

// The header that puts the speaker's name above the message.
std::string StatementText(const std::string& expandedMessage, const std::string& speakerName);

}  // namespace Vardune::Conversations::UI
