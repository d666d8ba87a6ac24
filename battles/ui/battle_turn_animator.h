#pragma once
// The battle's presenter. After StartTurn it shows both cards, turns both spinners in strike
// order (by itself, or ring by ring on the player's taps in special mode), writes the spinner
// results and completes the turn. When the turn's last phase is over it plays the results:
// who strikes first, each strike with its stat punches, damage numbers, health and sounds, and
// then the result window or the hand again. The battle never waits for the results.
#include <functional>
#include <memory>
#include <optional>

#include "battles/engine/battle.h"
#include "battles/engine/special_mode.h"
#include "battles/spinners/spinner.h"
#include "battles/ui/ai_taunt_display.h"
#include "battles/ui/battle_result_view.h"
#include "battles/ui/card_failure_panel.h"
#include "battles/ui/card_hand_display.h"
#include "battles/ui/table_card_view.h"
#include "battles/ui/turn_result_widgets.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/tween/tween_manager.h"
#include "screens/framework/tap_receiver.h"
#include "screens/widgets/panel_fader.h"
#include "world/audio/audio_manager.h"
#include "world/audio/audio_manifest.h"

namespace Vardune::Battles::UI {

// What the animator needs of a side's spinner view (a component on the view's object).
class ITurnSpinnerView {
 public:
  virtual ~ITurnSpinnerView() = default;
  virtual void BindToSpinner(Spinners::Spinner& spinner) = 0;
  virtual void LoadRuneImage(const AtlasedSpriteReference& image) = 0;
  virtual void PreloadEffect(const SpinnerVisualEffectReference& effect) = 0;
  virtual void PlayLoadedEffect(float fadeInTime) = 0;
  virtual void StopCurrentEffect(bool autoRelease) = 0;
};

// What the animator needs of a side's health panel (a component on the panel's object): the
// hit presentation of one strike, which the animator then leaves to play.
class ITurnHealthPanel {
 public:
  virtual ~ITurnHealthPanel() = default;
  virtual Engine::Sequence DoDamageDisplay(const CharacterTurn::DamageReport& damageReport, int32_t startHealth,
                                           int32_t currentHealth, float duration, float textFadeInOutTime) = 0;
};

class BattleTurnAnimator final : public Engine::Component, public IBattleTurnAnimator {
 public:
  // Editor references. The spinner views and health panels are objects carrying the
  // interfaces above.
  Engine::SceneObject* _playerAutoSpinnerView = nullptr;
  Engine::SceneObject* _opponentAutoSpinnerView = nullptr;
  Engine::ComponentRef<CardView> _playerCardView, _opponentCardView;
  Engine::ComponentRef<Engine::UI::PanelGroup> _cardDetailInstructionsGroup;
  Engine::ComponentRef<Copperloom::Utilities::UI::PanelFader> _fader;
  Engine::ComponentRef<Vardune::UI::TapReceiver> _button;
  Engine::ComponentRef<Copperloom::Utilities::UI::PanelFader> _resultsFader;
  Engine::SceneObject* _playerStatusView = nullptr;
  Engine::SceneObject* _opponentStatusView = nullptr;
  Engine::ComponentRef<TurnResultStatView> _opponentAttackStatView, _opponentDefenseStatView, _opponentSpeedStatView,
      _playerAttackStatView, _playerDefenseStatView, _playerSpeedStatView;
  Engine::ComponentRef<TurnDamageDisplay> _damageDisplay;
  Engine::ComponentRef<TurnMessagePanelDisplay> _messageDisplay;
  Engine::ComponentRef<CardFailurePanel> _cardFailurePanel;
  Engine::ComponentRef<CardHandDisplay> _playerHand;
  Engine::ComponentRef<MockCardHandDisplay> _opponentHand;
  Engine::ComponentRef<AITauntDisplay> _tauntView;
  Engine::ComponentRef<BattleResultView> _resultView;
  // Where each side's rings stopped, shown ring by ring as they stop.
  Engine::ComponentRef<SpinnerResultDisplay> _playerSpinnerResult, _opponentSpinnerResult;

  // Tuning, seconds.
  float _spinnerEntryAnimDuration = 0.3f;
  Engine::Ease _spinnerEntryEaseType = Engine::Ease::IN_OUT_QUAD;
  float _smallSpinnerScale = 0.75f;
  float _intervalBetweenSpinners = 0.25f;
  float _spinnerExitAnimDuration = 0.3f;
  Engine::Ease _spinnerExitEaseType = Engine::Ease::IN_OUT_QUAD;
  float _statComparisonScale = 1.25f;
  float _speedComparisonTransitionTime = 0.2f;
  float _cardDetailDisplayDuration = 1.5f;
  float _cardViewInstructionsOpacity = 0.5f;
  float _damageCalcDisplayDuration = 1;
  float _damageTextDisplayDuration = 2.5f;
  float _statShakeDuration = 0.5f;
  Engine::Vector2 _statShakeStrength{50, 50};
  int _statShakeVibrato = 20;
  float _statPunchInTime = 0.2f;
  Engine::Ease _statPunchEaseIn = Engine::Ease::IN_BACK;
  float _statPunchOutTime = 0.125f;
  Engine::Ease _statPunchEaseOut = Engine::Ease::OUT_BACK;
  float _failedAttackShakeTime = 0.4f;
  float _failedAttackShakeStrength = 1;
  int _failedAttackShakeVibrato = 50;
  float _cardFailurePanelEntryTime = 1.5f;
  float _spinnerResultHoldDuration = 0.75f;  // the last ring's result stays readable before the strikes

  void Inject(Battle& battle, StartBattleParams& battleParams, SpecialMode& special,
              std::shared_ptr<Spinners::Spinner> playerSpinner, std::shared_ptr<Spinners::Spinner> opponentSpinner,
              Spinners::Spinner::Settings& spinnerSettings, Audio::IAudioManager* audioManager,
              Audio::AudioManifest* audioManifest, Engine::TweenManager& tweens);

  void ResolveSpinners(std::function<void()> onComplete, RuneCard* playerCard, RuneCard* opponentCard) override;
  void DoIntro() override;
  void OnBattleTurnPhaseComplete(TurnPhase phase, CharacterTurn& playerTurn, CharacterTurn& opponentTurn);
  void OnPointerDown();

  Engine::Tween BuildTweenForRing(std::shared_ptr<Spinners::Spinner> spinner, int ringIndex, float targetValue);
  Engine::Sequence BuildAttackSequence(const CharacterTurn::DamageReport& damageReport, int32_t startHealth,
                                       int32_t currentHealth, Engine::SceneObject* statusView,
                                       TurnResultStatView& attackerStat, TurnResultStatView& defenderStat);
  void ResolveMainAttackSounds(const CharacterTurn::DamageReport& report);
  const Audio::AudioClipReference* ResolveAudioClipForElementalDamage(const CharacterTurn::DamageReport& report) const;

  Spinners::Spinner& PlayerSpinner() const { return *_playerSpinner; }
  Spinners::Spinner& OpponentSpinner() const { return *_opponentSpinner; }
  bool HasTapped() const { return _hasTapped; }
  // Fixes the automatic spins' generator (the first turn otherwise seeds it from the clock).
  void SeedAutoSpins(uint64_t seed) { _rand.emplace(seed); }

  Engine::Event<> TurnAnimationExitSequenceStart;
  Engine::Event<> TurnAnimationExitSequenceComplete;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // What the results presentation needs of a turn, taken when its last phase ends: the battle
  // rebuilds both records for the next turn right after.
  struct TurnSnapshot {
    CharacterTurn::DamageReport playerDamage, opponentDamage;
    int32_t playerStartHealth = 0, playerCurrentHealth = 0;
    int32_t opponentStartHealth = 0, opponentCurrentHealth = 0;
    CharacterTurn::RuneOutput playerOutput, opponentOutput;
    int32_t playerSpeed = 0, opponentSpeed = 0;
    bool playerFirst = true;
    BattleResult result = BattleResult::IN_PROGRESS;
  };

  void Init();
  Engine::Routine DoSpinners(std::function<void()> onComplete, RuneCard* playerCard, RuneCard* opponentCard);
  Engine::Routine DisplayTurnResults(TurnSnapshot turn);
  Engine::Routine CheckDecidedOutsideTurn();
  // Waits for a skippable sequence: a tap completes it at once, and onSkip runs then.
  Engine::Routine AwaitSkippable(Engine::Sequence sequence, std::function<void()> onSkip);
  void AddRingTweens(Engine::Sequence& sequence, std::shared_ptr<Spinners::Spinner> spinner, float at);
  void StopVideoEffects();
  Engine::ComponentRef<SpinnerResultDisplay> ResultDisplayOf(const Spinners::Spinner& spinner) const;
  void ClearSpinnerResults();
  void ShowResult(BattleResult result);
  void PlayClip(const Audio::AudioClipReference& clip);
  ITurnSpinnerView* SpinnerViewOf(Engine::SceneObject* o) const;
  ITurnHealthPanel* HealthPanelOf(Engine::SceneObject* o) const;
  double Now() const;
  float FrameTime() const;

  Battle* _battle = nullptr;
  StartBattleParams* _battleParams = nullptr;
  SpecialMode* _special = nullptr;
  std::shared_ptr<Spinners::Spinner> _playerSpinner, _opponentSpinner;
  Spinners::Spinner::Settings* _spinnerSettings = nullptr;
  Audio::IAudioManager* _audioManager = nullptr;
  Audio::AudioManifest* _audioManifest = nullptr;
  Engine::TweenManager* _tweens = nullptr;

  std::optional<Engine::Random> _rand;
  bool _isInitialized = false;
  bool _resultShown = false;
  bool _hasTapped = true;
  bool _playerSpinsByHand = false;
  Engine::Vector2 _defaultPlayerSpinnerPos, _defaultOpponentSpinnerPos;
  Engine::RectTransform* _playerSpinnerTrans = nullptr;
  Engine::RectTransform* _opponentSpinnerTrans = nullptr;
  // Whether the strike being presented has started its hit on the health panel.
  std::shared_ptr<bool> _lastDamageReached = std::make_shared<bool>(false);
  Engine::Subscription _phaseSubscription, _consumableSubscription, _tapSubscription;
};

}  // namespace Vardune::Battles::UI
