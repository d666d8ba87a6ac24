#pragma once
// One side's health panel on the battle screen: name, portraits of the character and its ally,
// the pooled health as a bar and a number, the disabled-ally mark, and the hit presentation of
// a strike (a flying damage or healing number, a panel shake, the backdrop shake and the
// character's damage sound). Also the opponent's backdrop, which lets the screen activate.
#include <cstdint>
#include <string>

#include "battles/engine/battle.h"
#include "battles/engine/battle_buff_detail_tracker.h"
#include "battles/engine/character_turn.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "screens/framework/screen_root.h"
#include "screens/framework/tap_receiver.h"
#include "screens/widgets/async_image_loader.h"
#include "screens/widgets/fill_bar.h"

namespace Engine { class TweenManager; }
namespace Vardune::Audio { class IAudioManager; }

namespace Vardune::Battles::UI {

class CharacterDetailDisplay;
class AllyCardDetailDisplay;

// The number under the health bar.
class HealthTextDisplay final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::Text> _text;

  void Inject(Engine::TweenManager& tweens) { _tweens = &tweens; }
  void SetHealth(int value);
  int GetHealth() const { return _currentValue; }
  // Counts from the shown value to newHealth; the caller plays or nests it.
  Engine::TweenOf<int> DoHealthTween(int newHealth, float duration);

 private:
  Engine::TweenManager* _tweens = nullptr;
  int _currentValue = 0;
};

// The opponent's backdrop; the battle screen activates once it has loaded or failed.
class OpponentImage final : public Engine::Component {
 public:
  // Editor-set.
  Engine::SceneObject* _animRoot = nullptr;
  Engine::ComponentRef<Vardune::UI::AsyncImageLoader> _image;
  Engine::ComponentRef<Vardune::UI::ScreenRoot> _screenRoot;

  void Inject(Battle& battle, Engine::TweenManager& tweens);
  // normalizedDamage in 0..1 scales the shake.
  void AppendDamageAnim(float normalizedDamage, Engine::Sequence& sequence);

 private:
  void ActivateScreen();
  Engine::TweenManager* _tweens = nullptr;
};

class CharacterStatusDisplay final : public Engine::Component {
 public:
  enum class Character : int32_t { PLAYER = 0, OPPONENT = 1 };

  // Editor-set.
  Engine::ComponentRef<Engine::UI::Text> _nameText;
  Engine::ComponentRef<Vardune::UI::FillBar> _healthBar;
  Engine::ComponentRef<HealthTextDisplay> _healthText;
  Engine::ComponentRef<Vardune::UI::TapReceiver> _tapReceiver;
  Character _characterToDisplay = Character::PLAYER;
  Engine::ComponentRef<Vardune::UI::AsyncImageLoader> _mainCharImage, _allyImage;
  Engine::ComponentRef<Vardune::UI::TapReceiver> _allyCardButton;
  Engine::SceneObject* _allyImageRoot = nullptr;
  Engine::ComponentRef<Engine::UI::Image> _allyDisabledImage;
  Engine::ComponentRef<Engine::UI::Text> _damageText;
  float _healthBarAnimDuration = 0.25f;
  Engine::ComponentRef<OpponentImage> _characterBG;  // the opponent's panel only
  Engine::SceneObject* _hitAnimTransform = nullptr;
  float _hitAnimDuration = 0.1f;
  float _minStrength = 10;
  int32_t _damageForMinStrength = 1;
  float _maxStrength = 75;
  int32_t _damageForMaxStrength = 40;

  // The pop-ups and the audio manager are optional: without them taps open nothing and hits
  // are silent.
  void Inject(Battle& battle, CharacterDetailDisplay* detailDisplay, AllyCardDetailDisplay* allyCardDisplay,
              Audio::IAudioManager* audioManager, Engine::TweenManager& tweens);

  // The hit presentation of one strike; startHealth and currentHealth are the side's pooled
  // health before and after it. The turn animator nests or plays the sequence.
  Engine::Sequence DoDamageDisplay(const CharacterTurn::DamageReport& damageReport, int startHealth, int currentHealth,
                                   float duration, float textFadeInOutTime);
  int GetCurrentHealth() const { return _turnData ? _turnData->currentHealth : 0; }
  void UpdateText();
  void UpdateAllyState();

  // The panel shake's strength for a net loss of health, in the tuning's range.
  float HitShakeStrength(int netLoss) const;
  // The damage sound for a net loss: the entry whose threshold range holds it, or none.
  static const CharacterDamageAudioClip* DamageClipFor(const std::vector<CharacterDamageAudioClip>& clips,
                                                       int netLoss);
  // The flying label's text for a damage total and a net loss.
  static std::string DamageLabelText(int total, int netLoss);

 protected:
  void OnDestroy() override;

 private:
  void OnPanelTapped();
  void OnAllyTapped();
  void OnConsumableEvaluated();

  Battle* _battle = nullptr;
  BattleBuffDetailTracker* _buffsTracker = nullptr;
  CharacterTurn* _turnData = nullptr;
  ICharacter* _character = nullptr;
  ICharacter* _ally = nullptr;
  CharacterDetailDisplay* _detailDisplay = nullptr;
  AllyCardDetailDisplay* _allyCardDisplay = nullptr;
  Audio::IAudioManager* _audioManager = nullptr;
  Engine::TweenManager* _tweens = nullptr;
  Engine::SubscriptionSet _subscriptions;
};

// A panel for one side with its bar, number, portraits, ally mark and damage label. The
// opponent's panel is given the backdrop afterwards (_characterBG).
CharacterStatusDisplay& BuildCharacterStatusDisplay(Engine::SceneObject& parent, const std::string& name,
                                                    CharacterStatusDisplay::Character character);
// A full-screen backdrop under parent for the opponent, activating screenRoot when ready.
OpponentImage& BuildOpponentImage(Engine::SceneObject& parent, const std::string& name,
                                  Vardune::UI::ScreenRoot& screenRoot);

}  // namespace Vardune::Battles::UI
