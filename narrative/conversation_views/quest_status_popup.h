#pragma once
// The quest accepted / completed popup over the conversation. It fades in with its window
// sliding to the middle, takes a tap anywhere only once it is in, and reports its closing once
// it has faded out again.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/render/texture.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "narrative/conversations/world_effect_handlers.h"
#include "screens/framework/tap_receiver.h"
#include "world/audio/audio_manager.h"
#include "world/audio/audio_manifest.h"

namespace Vardune::Conversations::UI {

class QuestStatusPopup final : public Engine::Component, public IQuestStatusPopup {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::Canvas> _canvas;
  Engine::ComponentRef<Engine::UI::PanelGroup> _panelGroup;
  Engine::ComponentRef<Vardune::UI::TapReceiver> _bgButton;
  Engine::SceneObject* _windowTransform = nullptr;
  Engine::ComponentRef<Engine::UI::Image> _windowImage;
  Engine::ComponentRef<Engine::UI::Text> _questNameText;
  float _fadeInDuration = 0.15f;
  float _fadeOutDuration = 0.15f;
  std::shared_ptr<const Engine::Sprite> _questAcceptedSprite, _questCompletedSprite;

  void Inject(Engine::TweenManager& tweens, Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest) {
    _tweens = &tweens;
    _audioManager = audioManager;
    _audioManifest = audioManifest;
  }

  void DisplayPopup(MessageType messageType, const std::string& questName, std::function<void()> onClosedCallback) override;
  void ClosePopup();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  float ParentWidth() const;
  void KillSequence();
  void OnFadedOut();

  Audio::IAudioManager* _audioManager = nullptr;
  Audio::AudioManifest* _audioManifest = nullptr;
  std::function<void()> _onClosedCallback;
  Engine::TweenManager* _tweens = nullptr;
  Engine::Sequence _sequence;
  Engine::Subscription _bgClick;
};

}  // namespace Vardune::Conversations::UI
