#pragma once
// The world screens' music on/off switch. The mute state is the audio manager's, so every
// toggle on every screen shows the same state.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "screens/framework/tap_receiver.h"
#include "world/audio/audio_manager.h"

namespace Vardune::Audio::UI {

class MusicMuteToggleButton final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<Vardune::UI::TapReceiver> _tapReceiver;
  Engine::ComponentRef<Engine::UI::Image> _image;
  std::shared_ptr<const Engine::Sprite> _unmutedSprite;
  std::shared_ptr<const Engine::Sprite> _mutedSprite;

  // Without an audio manager the switch shows nothing and takes no taps.
  void Inject(IAudioManager* audioManager);
  void UpdateUI();
  void OnTapped();

 protected:
  void OnDestroy() override { _tapped.Reset(); }

 private:
  IAudioManager* _audioManager = nullptr;
  Engine::Subscription _tapped;
};

}  // namespace Vardune::Audio::UI
