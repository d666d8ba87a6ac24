/*
 * Plays one battle turn on screen, as coroutines that poll tween sequences frame by frame.
 * ResolveSpinners shows the cards, turns both spinners, stores their results in the turn data and
 * then calls the caller back. When the battle later reports POST_TURN, a copy of the turn's
 * numbers drives the strikes, which end in the result window or in the spinners going home and the
 * hands coming back. Inject has to run first, since it supplies the battle, the tweens and the
 * spinners' home positions. The tap flag, the damage flag and the result flag are shared between
 * these routines, so each wait clears or checks them in a fixed order.
 */
#include "battles/ui/battle_turn_animator.h"

#include <chrono>

#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_tweens.h"
#include "world/content/character.h"

namespace Vardune::Battles::UI {

using namespace Engine;
using Spinners::Spinner;

namespace {
// Polls once a frame until the sequence ends. A sequence that is already inactive returns at once,
// without giving up a frame.
Routine AwaitSequence(Sequence s) {
  while (s.IsActive()) co_await NextFrame{};
}
}  // namespace

// Everything passed by reference is kept as a plain pointer, so it must outlive this component.
// The spinners are shared instead, because ring tweens hold them in their callbacks.
void BattleTurnAnimator::Inject(Battle& battle, StartBattleParams& battleParams, SpecialMode& special,
                                std::shared_ptr<Spinner> playerSpinner, std::shared_ptr<Spinner> opponentSpinner,
                                Spinner::Settings& spinnerSettings, Audio::IAudioManager* audioManager,
                                Audio::AudioManifest* audioManifest, TweenManager& tweens) {
  _battle = &battle;
  _battleParams = &battleParams;
  _special = &special;
  _playerSpinner = std::move(playerSpinner);
  _opponentSpinner = std::move(opponentSpinner);
  _spinnerSettings = &spinnerSettings;
  _audioManager = audioManager;
  _audioManifest = audioManifest;
  _tweens = &tweens;
  // The home positions are read here, before any tween has moved the spinners. Every later entry,
  // exit and return is computed from them, so reading them in mid-turn would make a shifted place
  // the new home.
  if (_playerAutoSpinnerView) {
    _playerSpinnerTrans = &_playerAutoSpinnerView->Transform();
    _defaultPlayerSpinnerPos = _playerSpinnerTrans->anchoredPosition;
  }
  if (_opponentAutoSpinnerView) {
    _opponentSpinnerTrans = &_opponentAutoSpinnerView->Transform();
    _defaultOpponentSpinnerPos = _opponentSpinnerTrans->anchoredPosition;
  }
  _phaseSubscription = battle.BattleTurnPhaseComplete.Subscribe(
      [this](TurnPhase phase, CharacterTurn& player, CharacterTurn& opponent) {
        OnBattleTurnPhaseComplete(phase, player, opponent);
      });
  _consumableSubscription = battle.BattleConsumableEvaluated.Subscribe([this] { StartRoutine(CheckDecidedOutsideTurn()); });
}

void BattleTurnAnimator::Start() {
  if (_audioManager) {
    // The first valid choice wins: the battle's own music, then the opponent's override, then the
    // manifest's default. With none of them the current music is left alone.
    const Audio::AudioClipReference* music = nullptr;
    Character* opponent = _battle ? _battle->Opponent() : nullptr;
    if (_battleParams && _battleParams->music.RuntimeKeyIsValid()) music = &_battleParams->music;
    else if (opponent && opponent->BattleMusicOverride().RuntimeKeyIsValid()) music = &opponent->BattleMusicOverride();
    else if (_audioManifest) music = &_audioManifest->defaultBattleMusic;
    if (music) _audioManager->ChangeBackgroundMusic(*music, 1, false);
    _audioManager->ChangeAmbientTrack({}, 1, false);
  }
  if (auto* fader = _fader.Get()) fader->FadeOut(true);
  if (auto* group = _cardDetailInstructionsGroup.Get()) group->SetAlpha(0);
  if (auto* view = _playerCardView.Get()) view->HideImmediate();
  if (auto* view = _opponentCardView.Get()) view->HideImmediate();
  // A battle that could not be fought is decided before anything is played.
  if (_battle && _battle->CurrentResult() != BattleResult::IN_PROGRESS) StartRoutine(CheckDecidedOutsideTurn());
}

// The subscribed callbacks capture this, so they are dropped here; otherwise a tap or a battle
// event could call into a destroyed component.
void BattleTurnAnimator::OnDestroy() {
  _tapSubscription.Reset();
  _phaseSubscription.Reset();
  _consumableSubscription.Reset();
}

namespace {
// The first link on the object that is switched on.
template <class T>
T* EnabledLink(SceneObject* o) {
  if (!o) return nullptr;
  // The cast goes from the interface to Component, because only Component knows whether it is
  // enabled. A link that is not a Component, or is switched off, is passed over.
  for (T* link : o->GetComponents<T>())
    if (auto* c = dynamic_cast<Component*>(link); c && c->Enabled()) return link;
  return nullptr;
}
}  // namespace

ITurnSpinnerView* BattleTurnAnimator::SpinnerViewOf(SceneObject* o) const { return EnabledLink<ITurnSpinnerView>(o); }

ITurnHealthPanel* BattleTurnAnimator::HealthPanelOf(SceneObject* o) const { return EnabledLink<ITurnHealthPanel>(o); }

double BattleTurnAnimator::Now() const { return GetRuntime() ? GetRuntime()->GetClock().Time() : 0.0; }

float BattleTurnAnimator::FrameTime() const { return GetRuntime() ? GetRuntime()->GetClock().DeltaTime() : 0.0f; }

void BattleTurnAnimator::PlayClip(const Audio::AudioClipReference& clip) {
  if (_audioManager) _audioManager->PlayOneShot(clip, 1);
}

// Runs once, on the first ResolveSpinners, and not in Start. The generator is made only if none is
// set yet, so one that already exists keeps its sequence.
void BattleTurnAnimator::Init() {
  if (!_rand) {
    // Drawn from the game's generator, which is seeded from the clock unless the run was given
    // a seed: a seeded run then spins the same way every time.
    if (Engine::Runtime* runtime = GetRuntime()) {
      // Two draws fill the two halves of a 64-bit seed: 1 in the high half and 2 in the low half
      // give 4294967298. The cast must come before the shift, as shifting a 32-bit value by 32 is
      // undefined.
      _rand.emplace((static_cast<uint64_t>(runtime->GetRandom().NextUInt()) << 32) | runtime->GetRandom().NextUInt());
    } else {
      const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
      _rand.emplace(static_cast<uint64_t>(ticks));
    }
  }
  if (auto* view = SpinnerViewOf(_playerAutoSpinnerView)) view->BindToSpinner(*_playerSpinner);
  if (auto* view = SpinnerViewOf(_opponentAutoSpinnerView)) view->BindToSpinner(*_opponentSpinner);
  if (auto* button = _button.Get()) _tapSubscription = button->PointerDown.Subscribe([this] { OnPointerDown(); });
  _isInitialized = true;
}

// The callback is moved into the coroutine because the spin lasts many frames after this call has
// returned.
void BattleTurnAnimator::ResolveSpinners(std::function<void()> onComplete, RuneCard* playerCard, RuneCard* opponentCard) {
  if (!_isInitialized) Init();
  StartRoutine(DoSpinners(std::move(onComplete), playerCard, opponentCard));
}

void BattleTurnAnimator::DoIntro() {
  if (auto* taunt = _tauntView.Get()) taunt->DisplayQueuedTaunts();
}

void BattleTurnAnimator::OnPointerDown() {
  // Taps stop rings only while the hand-spin loop in DoSpinners has raised this flag; rings turned
  // by tweens ignore them.
  if (_playerSpinsByHand && _playerSpinner->IsSpinning()) {
    // The index is read before the stop, since stopping moves the spinner on to another ring and
    // the readout needs the one just stopped.
    const int ring = _playerSpinner->SpinningRingIndex();
    _playerSpinner->StopNextRing();
    if (auto* display = _playerSpinnerResult.Get()) display->ShowRingResult(ring, _playerSpinner->GetResultForRing(ring));
  }
  // Set on every tap, even one that stopped a ring. Waits that can be skipped therefore clear the
  // flag first, or an old tap would end them at once.
  _hasTapped = true;
}

// Spinners are matched by address, not by content. One that is neither of the two gets an empty
// reference, which callers test through Get.
ComponentRef<SpinnerResultDisplay> BattleTurnAnimator::ResultDisplayOf(const Spinner& spinner) const {
  if (&spinner == _playerSpinner.get()) return _playerSpinnerResult;
  if (&spinner == _opponentSpinner.get()) return _opponentSpinnerResult;
  return {};
}

void BattleTurnAnimator::ClearSpinnerResults() {
  if (auto* display = _playerSpinnerResult.Get()) display->Clear();
  if (auto* display = _opponentSpinnerResult.Get()) display->Clear();
}

// The numbers are copied by value because the presentation runs for many frames after this event,
// while the two turn objects belong to the battle and may change meanwhile.
void BattleTurnAnimator::OnBattleTurnPhaseComplete(TurnPhase phase, CharacterTurn& playerTurn, CharacterTurn& opponentTurn) {
  if (phase != TurnPhase::POST_TURN) return;
  TurnSnapshot s;
  s.playerDamage = playerTurn.damageTaken;
  s.opponentDamage = opponentTurn.damageTaken;
  s.playerStartHealth = playerTurn.startHealth;
  s.playerCurrentHealth = playerTurn.currentHealth;
  s.opponentStartHealth = opponentTurn.startHealth;
  s.opponentCurrentHealth = opponentTurn.currentHealth;
  s.playerOutput = playerTurn.runeOutput;
  s.opponentOutput = opponentTurn.runeOutput;
  s.playerSpeed = playerTurn.runeSpeed;
  s.opponentSpeed = opponentTurn.runeSpeed;
  // Equal speeds let the player strike first, the same tie rule DoSpinners uses for the spinning
  // order: 5 against 5 gives true, 4 against 5 gives false.
  s.playerFirst = playerTurn.runeSpeed >= opponentTurn.runeSpeed;
  s.result = _battle->CurrentResult();
  StartRoutine(DisplayTurnResults(s));
}

// Turns one ring from 0 to targetValue at constant speed, so the target also decides how long it
// turns: 900 at speed 300 takes 3 seconds. Missing settings count as speed 0, which gives a
// duration of 0.
Tween BattleTurnAnimator::BuildTweenForRing(std::shared_ptr<Spinner> spinner, int ringIndex, float targetValue) {
  const float speed = _spinnerSettings ? _spinnerSettings->autoRotationSpeed : 0.0f;
  // A speed that cannot finish turns the ring at once.
  float duration = speed > 0 && std::isfinite(speed) ? targetValue / speed : 0.0f;
  // Catches what the speed test lets through, such as a negative target or a quotient too large
  // for a float.
  if (!std::isfinite(duration) || duration < 0) duration = 0;
  // The completion callback captures these copies rather than this, and the display is looked up
  // again when the ring stops, so a display that has gone by then is skipped.
  Audio::IAudioManager* audio = _audioManager;
  Audio::AudioManifest* manifest = _audioManifest;
  ComponentRef<SpinnerResultDisplay> display = spinner ? ResultDisplayOf(*spinner) : ComponentRef<SpinnerResultDisplay>();
  return _tweens
      ->To<float>([spinner, ringIndex] { return spinner->GetRingValue(ringIndex); },
                  [spinner, ringIndex](float v) { spinner->SetRingValue(ringIndex, v); }, targetValue, duration)
      .From(0)
      .SetEase(Ease::LINEAR)
      .OnComplete([audio, manifest, display, spinner, ringIndex] {
        if (audio && manifest) audio->PlayOneShot(manifest->spinnerStopClip, 1);
        if (auto* d = display.Get()) d->ShowRingResult(ringIndex, spinner->GetResultForRing(ringIndex));
      });
}

void BattleTurnAnimator::AddRingTweens(Sequence& sequence, std::shared_ptr<Spinner> spinner, float at) {
  // One start sound for the whole spinner, placed outside the ring loop so it is not repeated for
  // each ring.
  sequence.InsertCallback(at, [this] {
    if (_audioManifest) PlayClip(_audioManifest->spinnerStartClip);
  });
  // Drawn ring by ring so the rings stop one after the other.
  for (int k = 0; k < spinner->RingCount(); ++k) {
    // Each ring takes one random draw, in ring order, so changing the order or adding a draw
    // changes what a seeded run spins. All rings start at the same moment and share one speed:
    // targets of 600 and 900 at speed 300 stop after 2 and 3 seconds.
    const float target = spinner->GetAutoTurn(k, _rand->Value()).target;
    sequence.Insert(at, BuildTweenForRing(spinner, k, target));
  }
}

// Runs from the cards' entry to the stored spinner results. The two turn references are held
// across all the waits, so the battle must keep these objects in place until onComplete has been
// called.
Routine BattleTurnAnimator::DoSpinners(std::function<void()> onComplete, RuneCard* playerCard, RuneCard* opponentCard) {
  CharacterTurn& player = _battle->GetPlayerCharacterTurnData();
  CharacterTurn& opponent = _battle->GetAICharacterTurnData();
  if (auto* taunt = _tauntView.Get()) taunt->ClearIfVisible();
  _playerSpinner->UpdateSpinnerRegions(player.spinnerRingSet.attack, player.spinnerRingSet.defense,
                                       player.spinnerRingSet.special);
  // Needed only for the player's side, the only spinner that can be spun by hand. Rings turned by
  // tweens take their speed from the spinner settings.
  _playerSpinner->SetRotationSpeed(player.spinnerRotationSpeed);
  _opponentSpinner->UpdateSpinnerRegions(opponent.spinnerRingSet.attack, opponent.spinnerRingSet.defense,
                                         opponent.spinnerRingSet.special);

  ITurnSpinnerView* playerView = SpinnerViewOf(_playerAutoSpinnerView);
  ITurnSpinnerView* opponentView = SpinnerViewOf(_opponentAutoSpinnerView);
  // A failed card plays no effect over the player's spinner, though its face and its rune image
  // are still shown below.
  const bool playerEffect = !player.cardFailed && playerCard && playerCard->SpinnerVisualEffect().RuntimeKeyIsValid();
  const bool opponentEffect = opponentCard && opponentCard->SpinnerVisualEffect().RuntimeKeyIsValid();
  if (playerEffect && playerView) playerView->PreloadEffect(playerCard->SpinnerVisualEffect());
  if (opponentEffect && opponentView) opponentView->PreloadEffect(opponentCard->SpinnerVisualEffect());

  if (auto* view = _playerCardView.Get()) view->UpdateUI(playerCard);
  if (auto* view = _opponentCardView.Get()) view->UpdateUI(opponentCard);
  if (playerView && playerCard) playerView->LoadRuneImage(playerCard->Image());
  if (opponentView && opponentCard) opponentView->LoadRuneImage(opponentCard->Image());
  _playerSpinner->ResetSpinner();
  _opponentSpinner->ResetSpinner();
  ClearSpinnerResults();

  Sequence entry = _tweens->CreateSequence();
  if (auto* hand = _opponentHand.Get(); hand && opponentCard) entry.Append(hand->GetPlayCardSequence(opponentCard));
  // Placed after the opponent's hand has played its card, so the fader and the reveal sound wait
  // for that card to be on the table.
  entry.AppendCallback([this] {
    if (auto* fader = _fader.Get()) fader->FadeIn(false);
    if (_audioManifest) PlayClip(_audioManifest->cardRevealClip);
  });
  const float d = _spinnerEntryAnimDuration;
  const Ease ease = _spinnerEntryEaseType;
  for (auto [object, home] : {std::pair{_playerAutoSpinnerView, _defaultPlayerSpinnerPos},
                              std::pair{_opponentAutoSpinnerView, _defaultOpponentSpinnerPos}}) {
    if (!object) continue;
    // The tween starts and ends at home, so it holds the spinner in place while it grows from half
    // size.
    entry.Join(Engine::UI::DOAnchorPos(*_tweens, *object, home, d).From(home).SetEase(ease));
    // The return at the end of a turn restores only the position, so this is what brings a spinner
    // shrunk by the last turn back to full size.
    entry.Join(Engine::UI::DOScale(*_tweens, *object, Vector3::One(), d).From({0.5f, 0.5f, 0.5f}).SetEase(ease));
  }
  if (auto* view = _playerCardView.Get()) entry.Join(view->GetEntrySequence(_defaultPlayerSpinnerPos, d, ease));
  if (auto* view = _opponentCardView.Get()) entry.Join(view->GetEntrySequence(_defaultOpponentSpinnerPos, d, ease));
  if (player.cardFailed) {
    // The banner runs on its own, timed from the start of the cards' entry.
    Sequence failure = _tweens->CreateSequence();
    failure.AppendInterval(_cardFailurePanelEntryTime);
    failure.AppendCallback([this] {
      if (_audioManifest) PlayClip(_audioManifest->cardFailedClip);
    });
    if (auto* panel = _cardFailurePanel.Get()) failure.Append(panel->GetDisplaySequence());
  }
  co_await AwaitSequence(entry);

  // The hands are hidden only now because the opponent's hand still plays its card inside the
  // entry sequence.
  if (auto* hand = _playerHand.Get()) hand->HideAllCards();
  if (auto* hand = _opponentHand.Get()) hand->HideAllCards();
  if (auto* group = _cardDetailInstructionsGroup.Get())
    Engine::UI::DOFade(*_tweens, *group, _cardViewInstructionsOpacity, 0.15f);
  // The cards stay up at least for the display duration. With a duration of 2 seconds, a finger
  // lifted after 1 second still waits until 2, and one lifted after 5 ends the wait at 5.
  const double shownAt = Now();
  // A finger held on the screen keeps the cards up for reading.
  while (Now() - shownAt < _cardDetailDisplayDuration || (_button && _button->IsHeld())) co_await NextFrame{};

  if (playerEffect && playerView) playerView->PlayLoadedEffect(0.5f);
  if (opponentEffect && opponentView) opponentView->PlayLoadedEffect(0.5f);
  if (auto* group = _cardDetailInstructionsGroup.Get()) Engine::UI::DOFade(*_tweens, *group, 0, 0.25f);
  // Not awaited here: the branches below add the first spinner's rings to it, so the cards leave
  // while those rings already turn. Before a hand spin it is awaited alone, so the cards are gone
  // before taps count.
  Sequence exits = _tweens->CreateSequence();
  if (auto* view = _playerCardView.Get()) exits.Insert(0, view->GetExitSequence());
  if (auto* view = _opponentCardView.Get()) exits.Insert(0, view->GetExitSequence());

  // Read once, so both branches below agree even if special mode changes while the rings turn.
  const bool special = _special->IsActive();
  // A coroutine lambda keeps its captures in the closure, not in its own frame. The closure is a
  // local of DoSpinners and both calls are awaited there, so this stays reachable; a temporary
  // lambda would be destroyed too early.
  auto spinPlayerByHand = [this]() -> Routine {
    _playerSpinsByHand = true;
    _playerSpinner->StartSpinner();
    // Ends once no ring spins any more, which OnPointerDown brings about by stopping them one tap
    // at a time.
    while (_playerSpinner->IsSpinning()) {
      co_await NextFrame{};
      _playerSpinner->LateTick(FrameTime());
    }
    _playerSpinsByHand = false;
  };

  // The faster side spins first and a tie goes to the player: 4 against 6 starts with the
  // opponent, 5 against 5 with the player.
  if (player.runeSpeed < opponent.runeSpeed) {
    AddRingTweens(exits, _opponentSpinner, 0);
    // The pause ends this sequence, so it passes before the player's spin whether that is a tween
    // or done by hand.
    exits.AppendInterval(_intervalBetweenSpinners);
    co_await AwaitSequence(exits);
    if (special) {
      co_await spinPlayerByHand();
    } else {
      Sequence second = _tweens->CreateSequence();
      AddRingTweens(second, _playerSpinner, 0);
      co_await AwaitSequence(second);
    }
  } else {
    if (special) {
      co_await AwaitSequence(exits);
      co_await spinPlayerByHand();
    } else {
      AddRingTweens(exits, _playerSpinner, 0);
      co_await AwaitSequence(exits);
    }
    Sequence second = _tweens->CreateSequence();
    // Here the pause opens the second sequence instead, because the player's spin before it may
    // have been a hand spin with no sequence to append to. The rings are inserted at the same
    // offset, so they start when the pause ends.
    second.AppendInterval(_intervalBetweenSpinners);
    AddRingTweens(second, _opponentSpinner, _intervalBetweenSpinners);
    co_await AwaitSequence(second);
  }

  // Both results must be stored before onComplete runs, since that call hands the turn back to
  // whoever asked for the spin.
  player.spinnerResult = _playerSpinner->GetResult();
  opponent.spinnerResult = _opponentSpinner->GetResult();
  if (onComplete) onComplete();
}

void BattleTurnAnimator::StopVideoEffects() {
  if (auto* view = SpinnerViewOf(_playerAutoSpinnerView)) view->StopCurrentEffect(true);
  if (auto* view = SpinnerViewOf(_opponentAutoSpinnerView)) view->StopCurrentEffect(true);
}

void BattleTurnAnimator::ShowResult(BattleResult result) {
  // A consumable and the end of a presentation may both find the battle decided.
  if (_resultShown || result == BattleResult::IN_PROGRESS) return;
  // Nothing here clears the flag again, so the first decided result is the one shown and later
  // calls change nothing.
  _resultShown = true;
  StopVideoEffects();
  if (auto* view = _resultView.Get()) view->DisplayResult(result);
  if (auto* fader = _fader.Get()) fader->FadeOut(false);
}

// Waits for the sequence or for a tap, whichever comes first. A sequence that ends by itself does
// not call onSkip; that callback is for what the cut-off part still had to do.
Routine BattleTurnAnimator::AwaitSkippable(Sequence sequence, std::function<void()> onSkip) {
  while (sequence.IsActive()) {
    if (_hasTapped) {
      // The tap is used up here, so one tap skips one step and not the whole presentation.
      _hasTapped = false;
      sequence.Complete(false);
      if (onSkip) onSkip();
      break;
    }
    co_await NextFrame{};
  }
}

Routine BattleTurnAnimator::DisplayTurnResults(TurnSnapshot turn) {
  // An escape has no strikes to show, so it goes straight to the result window.
  if (turn.result == BattleResult::PLAYER_ESCAPE) {
    ShowResult(turn.result);
    co_return;
  }

  TurnResultStatView* playerAttack = _playerAttackStatView.Get();
  TurnResultStatView* playerDefense = _playerDefenseStatView.Get();
  TurnResultStatView* playerSpeed = _playerSpeedStatView.Get();
  TurnResultStatView* opponentAttack = _opponentAttackStatView.Get();
  TurnResultStatView* opponentDefense = _opponentDefenseStatView.Get();
  TurnResultStatView* opponentSpeed = _opponentSpeedStatView.Get();
  if (playerAttack) playerAttack->SetAttackText(turn.playerOutput.attack);
  if (playerDefense) playerDefense->SetDefenseText(turn.playerOutput.defense);
  if (playerSpeed) playerSpeed->SetSpeedText(turn.playerSpeed);
  if (opponentAttack) opponentAttack->SetAttackText(turn.opponentOutput.attack);
  if (opponentDefense) opponentDefense->SetDefenseText(turn.opponentOutput.defense);
  if (opponentSpeed) opponentSpeed->SetSpeedText(turn.opponentSpeed);
  for (TurnResultStatView* v : {playerSpeed, opponentSpeed})
    if (v) v->Transform().anchoredPosition = v->DefaultAnchorPos();

  // Where the rings stopped stays in view a moment (a tap moves on), then gives way to the strikes.
  SpinnerResultDisplay* results[] = {_playerSpinnerResult.Get(), _opponentSpinnerResult.Get()};
  if ((results[0] && results[0]->IsShowing()) || (results[1] && results[1]->IsShowing())) {
    // The tap that stopped the last ring in special mode also set this flag. Without the reset it
    // would skip the hold before the result could be read.
    _hasTapped = false;
    co_await AwaitSkippable(_tweens->CreateSequence().AppendInterval(_spinnerResultHoldDuration), nullptr);
  }
  if (auto* fader = _resultsFader.Get()) fader->FadeIn(false);

  Sequence exit = _tweens->CreateSequence();
  // A missing display counts as an empty tween, and only active fades are inserted, so a display
  // with nothing to fade adds nothing.
  for (SpinnerResultDisplay* display : results)
    if (Tween fade = display ? display->GetFadeOutTween(_spinnerExitAnimDuration) : Tween(); fade.IsActive())
      exit.Insert(0, fade);
  const Vector3 small{_smallSpinnerScale, _smallSpinnerScale, _smallSpinnerScale};
  for (auto [object, home] : {std::pair{_playerAutoSpinnerView, _defaultPlayerSpinnerPos},
                              std::pair{_opponentAutoSpinnerView, _defaultOpponentSpinnerPos}}) {
    if (!object) continue;
    // Half of home is midway between home and the anchor origin: a spinner at x = -300 moves to x
    // = -150.
    exit.Insert(0, Engine::UI::DOAnchorPos(*_tweens, *object, home * 0.5f, _spinnerExitAnimDuration).SetEase(_spinnerExitEaseType));
    exit.Insert(0, Engine::UI::DOScale(*_tweens, *object, small, _spinnerExitAnimDuration).SetEase(_spinnerExitEaseType));
  }
  co_await AwaitSequence(exit);

  ICharacter* playerCharacter = _battle->Player();
  ICharacter* opponentCharacter = _battle->Opponent();
  ICharacter* first = turn.playerFirst ? playerCharacter : opponentCharacter;
  ICharacter* second = turn.playerFirst ? opponentCharacter : playerCharacter;
  TurnMessagePanelDisplay* message = _messageDisplay.Get();

  // Drops taps made while the spinners were leaving, so they do not skip the speed comparison.
  _hasTapped = false;
  if (message && first) message->SetDisplay(*first, true);
  Sequence speeds = _tweens->CreateSequence();
  const float t = _speedComparisonTransitionTime;
  const Vector3 big{_statComparisonScale, _statComparisonScale, _statComparisonScale};
  for (TurnResultStatView* v : {playerSpeed, opponentSpeed}) {
    if (!v) continue;
    speeds.Insert(0, Engine::UI::DOAnchorPos(*_tweens, v->Object(), v->GetComparisonPosition(0.25f), t));
    speeds.Insert(0, Engine::UI::DOScale(*_tweens, v->Object(), big, t));
  }
  if (message) speeds.Insert(t, message->GetFadeInTween());
  for (TurnResultStatView* v : {playerSpeed, opponentSpeed}) {
    if (!v) continue;
    // The return starts at a fixed 1 second, not relative to t. With t at 0.3 the numbers are
    // grown by 0.3, hold until 1 and are back by 1.3; a t above 1 would let growing and returning
    // overlap.
    speeds.Insert(1, Engine::UI::DOAnchorPos(*_tweens, v->Object(), v->DefaultAnchorPos(), t));
    speeds.Insert(1, Engine::UI::DOScale(*_tweens, v->Object(), Vector3::One(), t));
  }
  co_await AwaitSkippable(speeds, nullptr);

  // Captures the coroutine's locals by reference, which works because it is only called inside
  // this coroutine. Damage and health are taken from the side being struck, while the attack
  // number comes from the striker.
  auto strike = [&](bool playerStrikes, bool isFirst) -> Sequence {
    TurnResultStatView* attack = playerStrikes ? playerAttack : opponentAttack;
    TurnResultStatView* defense = playerStrikes ? opponentDefense : playerDefense;
    const auto& damage = playerStrikes ? turn.opponentDamage : turn.playerDamage;
    const int32_t start = playerStrikes ? turn.opponentStartHealth : turn.playerStartHealth;
    const int32_t current = playerStrikes ? turn.opponentCurrentHealth : turn.playerCurrentHealth;
    SceneObject* panel = playerStrikes ? _opponentStatusView : _playerStatusView;
    // BuildAttackSequence replaces this flag with the one its hit callback sets. The fresh flag
    // matters when a stat view is missing and that call is left out, because the skip would
    // otherwise read the previous strike's flag.
    _lastDamageReached = std::make_shared<bool>(false);
    Sequence s = attack && defense ? BuildAttackSequence(damage, start, current, panel, *attack, *defense)
                                   : _tweens->CreateSequence();
    if (message) {
      // The first strike's message already faded in during the speed comparison, so only the
      // second one fades in here.
      if (!isFirst) s.Insert(0, message->GetFadeInTween());
      // Times the fade-out to end with the strike: a strike of 2 seconds and a fade of 0.25 start
      // it at 1.75. A strike shorter than the fade starts it at 0.
      s.Insert(std::max(0.0f, s.Duration() - message->_fadeInOutDuration), message->GetFadeOutTween());
    }
    return s;
  };
  // A skipped strike still shows its hit on the health panel.
  auto skipStrike = [this](bool playerStrikes, const TurnSnapshot& snap, std::shared_ptr<bool> reached) {
    // The snapshot is copied into the callback, while the flag stays shared with the strike's own
    // hit callback.
    return [this, playerStrikes, snap, reached] {
      // If the hit had already played when the tap came, showing it again would display the damage
      // twice.
      if (*reached) return;
      *reached = true;
      SceneObject* panel = playerStrikes ? _opponentStatusView : _playerStatusView;
      if (auto* health = HealthPanelOf(panel))
        health->DoDamageDisplay(playerStrikes ? snap.opponentDamage : snap.playerDamage,
                                playerStrikes ? snap.opponentStartHealth : snap.playerStartHealth,
                                playerStrikes ? snap.opponentCurrentHealth : snap.playerCurrentHealth,
                                _damageTextDisplayDuration, _damageTextDisplayDuration / 4);
    };
  };

  // The strike has to be built in its own statement before the next line reads _lastDamageReached,
  // because building it is what sets that flag.
  Sequence firstStrike = strike(turn.playerFirst, true);
  co_await AwaitSkippable(firstStrike, skipStrike(turn.playerFirst, turn, _lastDamageReached));

  // When the first striker has won, the second strike is left out. If the player strikes second
  // and wins, both strikes are shown.
  const bool firstDecided = (turn.playerFirst && turn.result == BattleResult::PLAYER_VICTORY) ||
                            (!turn.playerFirst && turn.result == BattleResult::PLAYER_DEFEAT);
  if (!firstDecided) {
    if (message && second) message->SetDisplay(*second, false);
    Sequence secondStrike = strike(!turn.playerFirst, false);
    co_await AwaitSkippable(secondStrike, skipStrike(!turn.playerFirst, turn, _lastDamageReached));
  }

  // Any decided battle ends here: a result set by effects after the strikes, or by a
  // consumable, would otherwise leave a hand that can never finish the battle.
  const BattleResult now = _battle->CurrentResult();
  if (firstDecided || turn.result != BattleResult::IN_PROGRESS || now != BattleResult::IN_PROGRESS) {
    // The result taken with the snapshot goes first; the battle's present result is used only if
    // the snapshot was still undecided.
    ShowResult(turn.result != BattleResult::IN_PROGRESS ? turn.result : now);
    co_return;
  }

  if (auto* fader = _resultsFader.Get()) fader->FadeOut(false);
  if (auto* fader = _fader.Get()) fader->FadeOut(false);
  StopVideoEffects();
  Sequence home = _tweens->CreateSequence();
  // The start event is raised before the spinners move and the complete event after they are home,
  // both before the hands are revealed below.
  home.AppendCallback([this] {
    ClearSpinnerResults();
    TurnAnimationExitSequenceStart.Raise();
  });
  // Back to where each spinner stands (the origin would stack both in the middle of this table).
  for (auto [object, homePos] : {std::pair{_playerAutoSpinnerView, _defaultPlayerSpinnerPos},
                                 std::pair{_opponentAutoSpinnerView, _defaultOpponentSpinnerPos}})
    if (object)
      home.Join(Engine::UI::DOAnchorPos(*_tweens, *object, homePos, _spinnerEntryAnimDuration).SetEase(_spinnerEntryEaseType));
  home.AppendCallback([this] { TurnAnimationExitSequenceComplete.Raise(); });
  co_await AwaitSequence(home);

  if (auto* hand = _playerHand.Get()) hand->RevealHand();
  if (auto* hand = _opponentHand.Get()) hand->RevealHand();
  if (auto* taunt = _tauntView.Get()) taunt->DisplayQueuedTaunts();
}

Routine BattleTurnAnimator::CheckDecidedOutsideTurn() {
  // The battle decides a consumable's outcome only after raising its event.
  co_await NextFrame{};
  // During a turn nothing is shown from here, because DisplayTurnResults checks the battle's
  // result itself after the strikes.
  if (_battle->CurrentResult() != BattleResult::IN_PROGRESS && !_battle->IsTurnInProgress()) {
    if (auto* hand = _playerHand.Get()) hand->HideAllCards();
    ShowResult(_battle->CurrentResult());
  }
}

const Audio::AudioClipReference* BattleTurnAnimator::ResolveAudioClipForElementalDamage(
    const CharacterTurn::DamageReport& report) const {
  if (!_audioManifest) return nullptr;
  const std::pair<Elements, const Audio::AudioClipReference*> clips[] = {
      {Elements::FIRE, &_audioManifest->fireHitClip},
      {Elements::ICE, &_audioManifest->iceHitClip},
      {Elements::EARTH, &_audioManifest->earthHitClip},
      {Elements::POISON, &_audioManifest->poisonHitClip}};
  const Audio::AudioClipReference* best = nullptr;
  int32_t most = 0;
  for (auto [element, clip] : clips) {
    const int32_t amount = report.elemental.Item(element);
    // Only a strictly larger amount replaces the best one, so a tie keeps the element listed
    // first: fire 3 and ice 3 give fire, fire 3 and ice 4 give ice. With no amount above 0 the
    // result is null.
    if (amount > most) {
      most = amount;
      best = clip;
    }
  }
  return best;
}

void BattleTurnAnimator::ResolveMainAttackSounds(const CharacterTurn::DamageReport& report) {
  if (!_audioManifest) return;
  // The elemental sound plays on top of this one and does not replace it: a total of 7 with 4 of
  // fire plays the physical hit and the fire hit together.
  PlayClip(report.Total() != 0 ? _audioManifest->physicalHitClip : _audioManifest->missOrBlockClip);
  if (const auto* clip = ResolveAudioClipForElementalDamage(report)) PlayClip(*clip);
}

// Builds one strike: both numbers grow, the attacker's number flies to the defender's place, the
// hit lands, and both settle back. Nothing is shown at build time; health, sounds and readout
// follow in the callback at the moment of the hit.
Sequence BattleTurnAnimator::BuildAttackSequence(const CharacterTurn::DamageReport& damageReport, int32_t startHealth,
                                                 int32_t currentHealth, SceneObject* statusView,
                                                 TurnResultStatView& attackerStat, TurnResultStatView& defenderStat) {
  // A tap left over from the previous step would otherwise skip this strike on its first frame.
  _hasTapped = false;
  auto reached = std::make_shared<bool>(false);
  _lastDamageReached = reached;
  SceneObject& attacker = attackerStat.Object();
  SceneObject& defender = defenderStat.Object();
  const float t = _speedComparisonTransitionTime;
  const Vector3 big{_statComparisonScale, _statComparisonScale, _statComparisonScale};

  Sequence s = _tweens->CreateSequence();
  s.Insert(0, Engine::UI::DOScale(*_tweens, attacker, big, t));
  s.Insert(0, Engine::UI::DOScale(*_tweens, defender, big, t));
  s.Append(Engine::UI::DOAnchorPos(*_tweens, attacker, defenderStat.DefaultAnchorPos(), _statPunchInTime).SetEase(_statPunchEaseIn));
  // Taken now, before later inserts lengthen the sequence. With t at 0.3 and a punch of 0.2, the
  // hit lands at 0.5.
  const float hitAt = s.Duration();

  // A copy, because the callbacks that read it run long after this method has returned, when the
  // caller's reference may no longer be valid.
  const auto report = damageReport;
  const float textTime = _damageTextDisplayDuration;
  auto startDamage = [this, statusView, report, startHealth, currentHealth, textTime, reached] {
    *reached = true;
    if (auto* health = HealthPanelOf(statusView))
      health->DoDamageDisplay(report, startHealth, currentHealth, textTime, textTime / 4);
    ResolveMainAttackSounds(report);
  };
  auto flyBack = Engine::UI::DOAnchorPos(*_tweens, attacker, attackerStat.DefaultAnchorPos(), _statPunchOutTime)
                     .SetEase(_statPunchEaseOut);
  // Both conditions are needed: an empty report with health going from 20 to 18 still counts as a
  // hit and takes the other branch.
  const bool nothingDealt = report.Total() == 0 && startHealth == currentHealth;
  if (nothingDealt) {
    s.InsertCallback(hitAt, startDamage);
    s.Insert(hitAt, flyBack);
    const float k = _failedAttackShakeStrength;
    // Shakes the attacker's scale and not its position, because flyBack is moving the position at
    // the same time and the two would overwrite each other.
    s.Insert(hitAt, _tweens->Shake<Vector3>([&attacker] { return attacker.Transform().localScale; },
                                            [&attacker](Vector3 v) { attacker.Transform().localScale = v; },
                                            _failedAttackShakeTime, Vector3{k, k, k}, _failedAttackShakeVibrato, 90,
                                            false, true)
                        .SetTarget(&attacker));
  } else {
    ComponentRef<TurnDamageDisplay> readout = _damageDisplay;
    s.InsertCallback(hitAt, [readout, report, startDamage] {
      if (auto* r = readout.Get()) r->SetDamage(report);
      startDamage();
    });
    // Here the defender's position can be shaken, as nothing else moves it during the hit.
    s.Insert(hitAt, _tweens->Shake<Vector2>([&defender] { return defender.Transform().anchoredPosition; },
                                            [&defender](Vector2 v) { defender.Transform().anchoredPosition = v; },
                                            _statShakeDuration, _statShakeStrength, _statShakeVibrato, 90, false, true)
                        .SetTarget(&defender));
    s.Insert(hitAt, flyBack);
    if (auto* r = _damageDisplay.Get()) s.Insert(hitAt, r->GetDisplaySequence());
  }
  // Appended after the longest part of the hit, so the numbers shrink only once the shake, the
  // flight back and the readout have ended.
  s.Append(Engine::UI::DOAnchorPos(*_tweens, attacker, attackerStat.DefaultAnchorPos(), t));
  s.Join(Engine::UI::DOScale(*_tweens, attacker, Vector3::One(), t));
  s.Join(Engine::UI::DOScale(*_tweens, defender, Vector3::One(), t));
  return s;
}

}  // namespace Vardune::Battles::UI
