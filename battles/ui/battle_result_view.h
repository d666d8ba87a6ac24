/*
 * Shows one battle result through canvas, image and text components assigned from outside, and
 * hands the player's press to the battle. The services given to Inject are kept as plain pointers
 * that this class does not own, so they must stay alive for as long as the view uses them.
 */
#pragma once
// The window that ends a battle: victory, defeat or escape, with its sound; the first tap on it
// leaves the battle.
#include <memory>

#include "battles/engine/battle.h"
#include "engine/core/component.h"
#include "engine/render/texture.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "screens/framework/tap_receiver.h"
#include "world/audio/audio_manager.h"
#include "world/audio/audio_manifest.h"

namespace Vardune::Battles::UI {

class BattleResultView final : public Engine::Component {
 public:
  static constexpr const char* VICTORY_MESSAGE = "VICTORY";
  static constexpr const char* DEFEAT_MESSAGE = "DEFEAT";
  static constexpr const char* ESCAPE_MESSAGE = "ESCAPED";

  // Editor-set.
  Engine::ComponentRef<Engine::UI::Canvas> _canvas;
  // Its alpha carries the fade, and its two tap flags stay false from Awake until that fade
  // completes.
  Engine::ComponentRef<Engine::UI::PanelGroup> _panelGroup;
  Engine::ComponentRef<Vardune::UI::TapReceiver> _button;
  Engine::ComponentRef<Engine::UI::Image> _windowImage;
  Engine::ComponentRef<Engine::UI::Text> _messageText;
  std::shared_ptr<const Engine::Sprite> _victoryWindowSprite, _defeatWindowSprite, _escapedWindowSprite;
  Engine::Color _victoryMessageTint{1, 0.85f, 0.3f, 1};
  Engine::Color _defeatMessageTint{0.85f, 0.2f, 0.2f, 1};
  Engine::Color _escapedMessageTint{0.8f, 0.8f, 0.8f, 1};
  float _fadeInDuration = 0.2f;

  void Inject(Battle& battle, Vardune::UI::TapReceiver::InteractionContext* tapContext, Engine::TweenManager& tweens,
              Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest);
  void DisplayResult(BattleResult result);
  // A direct call bypasses the panel group's tap flags, leaving only the lock to stop it.
  void OnPress();

 protected:
  void Awake() override;

 private:
  Battle* _battle = nullptr;
  // May be null, in which case _pressed takes over as the lock.
  Vardune::UI::TapReceiver::InteractionContext* _tapContext = nullptr;
  Engine::TweenManager* _tweens = nullptr;
  // If this or the manifest is null, the window opens without a sound.
  Audio::IAudioManager* _audioManager = nullptr;
  Audio::AudioManifest* _audioManifest = nullptr;
  Engine::Subscription _pressSubscription;
  bool _pressed = false;  // the lock when the screen has no interaction context
};

}  // namespace Vardune::Battles::UI
