/*
 * Keeps the switch's icon in step with the audio manager: a tap flips the manager's mute state,
 * then UpdateUI reads it back to pick the sprite, so no copy of that state is kept here.
 */
#include "screens/hud/music_mute_toggle_button.h"

namespace Vardune::Audio::UI {

void MusicMuteToggleButton::Inject(IAudioManager* audioManager) {
  _audioManager = audioManager;
  if (!_audioManager) return;
  UpdateUI();
  if (auto* tap = _tapReceiver.Get()) _tapped = tap->PointerClick.Subscribe([this] { OnTapped(); });
}

void MusicMuteToggleButton::UpdateUI() {
  auto* image = _image.Get();
  if (!image || !_audioManager) return;
  image->SetSprite(_audioManager->GetMusicIsMuted() ? _mutedSprite : _unmutedSprite);
}

void MusicMuteToggleButton::OnTapped() {
  if (!_audioManager) return;
  _audioManager->ToggleMusicIsMuted(!_audioManager->GetMusicIsMuted());
  UpdateUI();
}

}  // namespace Vardune::Audio::UI
