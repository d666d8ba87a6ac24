/*
 * Runs a battle between the player and one opponent, each with an optional ally. Inject sets up
 * both sides, StartTurn takes the player's card and runs the early phases, and CompleteTurn,
 * called back when the spinners are resolved, deals damage and closes the turn. Between turns
 * PreviewNextTurn runs the phases without cards to fill the trackers and the records. Both paths
 * share the two CharacterTurn records, so the preview's leftovers are cleared before real play.
 * _currentEvalTarget decides whom SELF and OPPONENT mean, and _currentResult, once decided, stops
 * further strikes.
 */
#include "battles/engine/battle.h"

#include <algorithm>
#include <limits>

#include "battles/effects/rune_card_effect.h"
#include "battles/engine/special_mode.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "world/consumables/buff_processor.h"
#include "world/content/i_world.h"

namespace Vardune::Battles {

namespace {
// Narrows a 64-bit result to 32 bits by stopping at the limits instead of wrapping: 3,000,000,000
// becomes 2,147,483,647. Callers must widen before they add or subtract, or the overflow has
// already happened.
int32_t Saturate(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}
// A negative maximum is treated as 0, because std::clamp is undefined when its upper bound lies
// below its lower one.
int32_t ClampHealth(int64_t v, int32_t max) { return Saturate(std::clamp<int64_t>(v, 0, std::max(max, 0))); }
}  // namespace

// Must run before the other steps, which use the pointers stored here. The services are kept as
// plain pointers, so they have to outlive the battle.
void Battle::Inject(IWorld& world, AI::IAIInterpreter& ai, SpecialMode& specialMode,
                    UI::IBattleTurnAnimator& turnAnimator, Spinners::Spinner::Settings& spinnerSettings,
                    StartBattleParams& battleParams, Consumables::BuffProcessor& buffs, Settings& settings,
                    BattleReportCache* reportCache, Engine::DiContainer& container, Engine::Random& random) {
  _world = &world;
  _ai = &ai;
  _specialMode = &specialMode;
  _turnAnimator = &turnAnimator;
  _defaultSpinnerSettings = &spinnerSettings;
  _buffs = &buffs;
  _settings = &settings;
  _reportCache = reportCache;
  _container = &container;
  _random = &random;
  _currentResult = Result::IN_PROGRESS;
  buffs.SetBattle(this);

  // Subscribed first: a battle that cannot be fought is still left through its result.
  _paramSubscriptions.clear();
  if (battleParams.battleStarted) _paramSubscriptions.push_back(BattleStarted.Subscribe(battleParams.battleStarted));
  if (battleParams.battleCompleted)
    _paramSubscriptions.push_back(BattleCompleted.Subscribe(battleParams.battleCompleted));

  _player = world.GetPlayerCharacter();
  _opponent = battleParams.opponentCharacter.RuntimeKeyIsValid()
                  ? world.GetWorldObject<Character>(battleParams.opponentCharacter, true)
                  : nullptr;
  if (!_player || !_opponent) {
    // Nothing to fight: the battle ends at once as an escape, so the screen shows its result
    // and the player can leave; no turn starts.
    Engine::Log::Error(!_player ? "Battle: no player character" : "Battle: the opponent is not in the world");
    _currentResult = Result::PLAYER_ESCAPE;
    _report = BattleReport{};
    _report.opponent = battleParams.opponentCharacter;
    // With a fighter missing, AcceptsPlays stays false and PreviewNextTurn returns at once, so the
    // unset equipment and records are not used.
    return;
  }

  // Shared by both sides. An unset or unresolved ally leaves the ally and its effect null, which
  // the later code reads as fighting alone. A found ally starts at full health.
  auto resolveAlly = [&](const ICharacter& c, Character*& ally, RuneCards::RuneCardEffect*& effect) {
    const auto ref = c.EquippedAlly();
    ally = ref.RuntimeKeyIsValid() ? world.GetWorldObject<Character>(ref, true) : nullptr;
    effect = nullptr;
    if (ally) {
      ally->SetCurrentHealth(ally->MaxHealth());
      effect = LookUpEffect(ally->EffectAsAlly());
    }
  };
  resolveAlly(*_player, _playerAlly, _playerAllyEffect);
  resolveAlly(*_opponent, _opponentAlly, _opponentAllyEffect);

  _report = BattleReport{};
  _report.playerAlly = _player->EquippedAlly();
  _report.opponent = battleParams.opponentCharacter;
  _report.opponentAlly = _opponent->EquippedAlly();

  // Healing comes before the first preview, which prepares the records from these characters.
  _player->SetCurrentHealth(_player->MaxHealth());
  _opponent->SetCurrentHealth(_opponent->MaxHealth());

  _playerEquipment = GetEquipmentSetForCharacter(*_player);
  _opponentEquipment = GetEquipmentSetForCharacter(*_opponent);

  _defaultSpinnerMultipliers = {};
  for (const auto& entry : spinnerSettings.regions)
    _defaultSpinnerMultipliers.SetItem(entry.region, entry.statMultiplier);

  // The records are initialised before the natures are appended. Only the opponent is given
  // natures here.
  _playerTurn.Init();
  _opponentTurn.Init();

  for (const auto& traitRef : _opponent->Natures()) {
    const Trait* trait = world.GetWorldObject<Trait>(traitRef, true);
    if (!trait) continue;  // an unknown nature is left out rather than kept empty
    _opponentTurn.natures.push_back(std::make_unique<TraitNature>(trait));
  }

  buffs.RegisterOpponent(_opponent);
  // Comes before the AI, the intro and the listeners are told of the battle, so they find prepared
  // records and filled trackers.
  PreviewNextTurn();

  // While the AI acts, SELF has to mean the opponent's record; the target goes back to USER before
  // the listeners run.
  _currentEvalTarget = CurrentEvaluationTarget::AI;
  _ai->HandleBattleStarted(*this);
  _turnAnimator->DoIntro();
  _currentEvalTarget = CurrentEvaluationTarget::USER;
  BattleStarted.Raise(*this);
}

// Null stands for no effect: an unset reference, no world yet, or an asset not found. Callers test
// the result and simply run no graph.
RuneCards::RuneCardEffect* Battle::LookUpEffect(const RuneCardEffectReference& reference) {
  if (!_world || !reference.RuntimeKeyIsValid()) return nullptr;
  return _world->GetWorldObject<RuneCards::RuneCardEffect>(reference, true);
}

EquipmentSet Battle::GetEquipmentSetForCharacter(const ICharacter& c) {
  EquipmentSet set;
  const auto weapon = c.EquippedWeapon();
  const auto armor = c.EquippedArmor();
  if (weapon.RuntimeKeyIsValid()) set.weapon = _world->GetWorldObject<Weapon>(weapon, true);
  if (armor.RuntimeKeyIsValid()) set.armor = _world->GetWorldObject<Armor>(armor, true);
  return set;
}

Spinners::SpinnerProbabilitySet Battle::SpecialRingRegions() const {
  return _defaultSpinnerSettings ? _defaultSpinnerSettings->specialRingRegions : Spinners::SpinnerProbabilitySet{};
}

// The opponent's special state is a parameter because a real turn asks the AI for it, while the
// preview passes false.
void Battle::PrepareRecords(bool opponentSpecial) {
  const float speed = _defaultSpinnerSettings ? _defaultSpinnerSettings->rotationSpeed : 0.0f;
  _playerTurn.PrepareForNextTurn(*_player, _playerAlly, _playerEquipment, SpecialRingRegions(), speed,
                                 _defaultSpinnerMultipliers, _specialMode->HasSpecialEffect());
  _opponentTurn.PrepareForNextTurn(*_opponent, _opponentAlly, _opponentEquipment, SpecialRingRegions(), speed,
                                   _defaultSpinnerMultipliers, opponentSpecial);
}

// One gate for cards and consumables: both fighters exist, no turn is running and nothing is
// decided yet.
bool Battle::AcceptsPlays() const {
  return _player && _opponent && !_turnInProgress && _currentResult == Result::IN_PROGRESS;
}

// Plays the first half of a turn, up to the spinners. A refused call changes nothing, not even the
// turn count.
void Battle::StartTurn(RuneCard* playerCard) {
  if (!AcceptsPlays() || !playerCard) return;
  _turnInProgress = true;
  _specialMode->SetTurnUnderWay(true);

  _report.turnCount += 1;
  // The preview ran the ally and trait graphs and may have left effects in these lists. The real
  // phases run the same graphs again, so without this clearing those effects would count twice.
  CleanupLastingEffects(_playerTurn.allyEffects, true);
  CleanupLastingEffects(_playerTurn.traitEffects, true);
  CleanupLastingEffects(_opponentTurn.allyEffects, true);
  CleanupLastingEffects(_opponentTurn.traitEffects, true);
  // Also possibly left set by the preview. PRE_INIT has to disable the ally anew for it to stay
  // out of this turn.
  _playerTurn.allyDisabled = false;
  _opponentTurn.allyDisabled = false;
  // An escape belongs to the turn that made it.
  _playerTurn.didEscape = false;
  _opponentTurn.didEscape = false;

  _currentEvalTarget = CurrentEvaluationTarget::AI;
  _opponentRune = _ai->GetNextCard(*this);
  // No card from the opponent: it plays nothing this turn.
  _opponentRuneCardEffect = _opponentRune ? LookUpEffect(_opponentRune->Effect()) : nullptr;
  _currentEvalTarget = CurrentEvaluationTarget::USER;

  _playerRune = playerCard;
  if (_specialMode->IsActive()) _report.playerUsedSpecialAbility = true;

  // An active special mode short-circuits the test, so the card cannot fail and DoUsableTest is
  // not called.
  if (_specialMode->IsActive() || RuneCard::DoUsableTest(*playerCard, _playerTurn, *_random)) {
    _playerRuneCardEffect = LookUpEffect(playerCard->Effect());
    _playerTurn.cardFailed = false;
  } else {
    // A failed card only loses its effect. It remains _playerRune, so its speed still sets the
    // order of the turn, and the replacement effect runs in its place.
    _playerTurn.cardFailed = true;
    _playerRuneCardEffect = LookUpEffect(_settings->insufficientAttributeReplacementEffect);
  }

  // Set before the first phase, because EvaluateTurnPhase orders the sides by these values. An
  // opponent without a card has speed 0.
  _playerTurn.runeSpeed = _playerRune->Speed();
  _opponentTurn.runeSpeed = _opponentRune ? _opponentRune->Speed() : 0;

  EvaluateTurnPhase(TurnPhase::PRE_INIT);
  // Placed after PRE_INIT so that what that phase changed, such as a disabled ally, is already in
  // the records when they are prepared.
  PrepareRecords(_ai->GetHasSpecialAbility(*this));
  BattleTurnInitiated.Raise(_playerTurn, _playerRune, _opponentTurn, _opponentRune);
  EvaluateTurnPhase(TurnPhase::INIT_BASE);
  EvaluateTurnPhase(TurnPhase::INIT_SPINNERS);
  // The second half of the turn runs from this callback, which captures the battle itself; the
  // battle must still exist when the animator calls it.
  _turnAnimator->ResolveSpinners([this] { CompleteTurn(); }, _playerRune, _opponentRune);
}

// Gathers what belongs to one side, together with the evaluation target that makes SELF mean that
// side, so the phase code is written once for both.
Battle::SideView Battle::View(Side side) {
  if (side == Side::PLAYER)
    return {_playerTurn, _playerRuneCardEffect, _playerRune, _playerAlly, _playerAllyEffect,
            _playerTracker, debugPlayerEffectOutputCallback, CurrentEvaluationTarget::USER};
  return {_opponentTurn, _opponentRuneCardEffect, _opponentRune, _opponentAlly, _opponentAllyEffect,
          _opponentTracker, debugOpponentEffectOutputCallback, CurrentEvaluationTarget::AI};
}

void Battle::RunAllyGraph(SideView& v, TurnPhase phase) {
  if (v.turn.allyDisabled) return;
  // While this is set, AddLastingEffectToCharacter files new effects under allyEffects, which are
  // emptied every turn.
  _isEvaluatingAllyEffect = true;
  if (v.allyEffect && v.ally) v.allyEffect->ExecuteActions(phase, *this, v.ally);
  _isEvaluatingAllyEffect = false;
}

// The graphs run before the lasting effects, so an effect that a graph adds to this side for the
// current phase is applied in the same pass.
void Battle::EvaluateSide(Side side, TurnPhase phase) {
  SideView v = View(side);
  _currentEvalTarget = v.target;
  if (v.cardEffect) v.cardEffect->ExecuteActions(phase, *this, v.card);
  ExecuteTraits(v.turn, phase);
  RunAllyGraph(v, phase);
  ApplyExistingLastingEffects(phase, v.turn.allyEffects, v.debug);
  ApplyExistingLastingEffects(phase, v.turn.traitEffects, v.debug);
  ApplyExistingLastingEffects(phase, v.turn.lastingEffects, v.debug);
}

void Battle::EvaluateTurnPhase(TurnPhase phase) {
  // Decided before either side acts and worked out again for each phase, so a speed change made by
  // an effect counts from the next phase. On equal speeds, such as 3 and 3, the player goes first.
  const bool opponentFirst = _playerTurn.runeSpeed < _opponentTurn.runeSpeed;
  EvaluateSide(opponentFirst ? Side::OPPONENT : Side::PLAYER, phase);
  EvaluateSide(opponentFirst ? Side::PLAYER : Side::OPPONENT, phase);
  _currentEvalTarget = CurrentEvaluationTarget::USER;
  BattleTurnPhaseComplete.Raise(phase, _playerTurn, _opponentTurn);
}

// Follows EvaluateSide but leaves out the card, since none is chosen yet, and lets lasting effects
// report to the tracker instead of applying them.
void Battle::PreviewSide(Side side, TurnPhase phase) {
  SideView v = View(side);
  _currentEvalTarget = v.target;
  ExecuteTraits(v.turn, phase);
  RunAllyGraph(v, phase);
  PreviewLastingEffects(phase, v.turn.allyEffects, v.tracker);
  PreviewLastingEffects(phase, v.turn.traitEffects, v.tracker);
  PreviewLastingEffects(phase, v.turn.lastingEffects, v.tracker);
}

// The player goes first without a speed test; PreviewNextTurn starts both sides at speed 1, which
// the real order would treat the same way.
void Battle::PreviewTurnPhase(TurnPhase phase) {
  PreviewSide(Side::PLAYER, phase);
  PreviewSide(Side::OPPONENT, phase);
  _currentEvalTarget = CurrentEvaluationTarget::USER;
}

void Battle::ExecuteTraits(CharacterTurn& turn, TurnPhase phase) {
  // The earlier value is put back at the end rather than false, so a call made from within a trait
  // graph does not end the outer one's marking.
  const bool wasTrait = _isEvaluatingTraitEffect;
  _isEvaluatingTraitEffect = true;
  for (size_t i = 0; i < turn.natures.size(); ++i) {
    TraitNature* nature = turn.natures[i].get();
    if (!nature || nature->disabledTurnsRemaining > 0 || !nature->trait) continue;
    if (auto* effect = LookUpEffect(nature->trait->effect)) effect->ExecuteActions(phase, *this, nature);
  }
  // A graph may remove conditions (its own or others') or add new ones while the list is
  // walked: walk what was listed, skip what has gone since, then reach what was appended.
  std::vector<const TraitCondition*> walked;
  // With A and B listed, suppose A's graph removes B and adds C. The first round runs A and skips
  // B, the second finds only C, and the third finds nothing new and stops. No condition runs twice
  // in one call.
  for (;;) {
    std::vector<TraitCondition*> snapshot;
    for (const auto& c : turn.conditions)
      if (c && std::find(walked.begin(), walked.end(), c.get()) == walked.end()) snapshot.push_back(c.get());
    if (snapshot.empty()) break;
    for (TraitCondition* condition : snapshot) {
      walked.push_back(condition);
      // Compares addresses without reading the condition, which may have left the list since the
      // snapshot was taken.
      const bool listed = std::any_of(turn.conditions.begin(), turn.conditions.end(),
                                      [condition](const auto& c) { return c.get() == condition; });
      if (!listed || !condition->trait) continue;
      if (auto* effect = LookUpEffect(condition->trait->effect)) effect->ExecuteActions(phase, *this, condition);
    }
  }
  _isEvaluatingTraitEffect = wasTrait;
}

void Battle::ApplyExistingLastingEffects(TurnPhase phase, LastingEffectList& effects, const DebugCallback& callback) {
  // Indexing with a fresh size check, not an iterator, because an effect may append to this list
  // and move its storage. Appended effects are reached in the same walk.
  for (size_t i = 0; i < effects.size(); ++i) {
    std::shared_ptr<ILastingEffect> effect = effects[i];  // the list may grow while it acts
    if (effect && effect->Phase() == phase) effect->ApplyEffect(*this, callback);
  }
}

void Battle::PreviewLastingEffects(TurnPhase phase, LastingEffectList& effects, BattleBuffDetailTracker& tracker) {
  for (size_t i = 0; i < effects.size(); ++i) {
    std::shared_ptr<ILastingEffect> effect = effects[i];
    if (effect && effect->Phase() == phase) effect->PreviewEffect(*this, tracker);
  }
}

// Physical defense is subtracted as points, while the four elements treat defense as a percentage
// of the attack. A physical attack of 12 against 20 gives -8, which the final clamp raises to 0.
CharacterTurn::DamageReport Battle::CalculateDamage(const CharacterTurn::RuneOutput& attacker,
                                                    const CharacterTurn::RuneOutput& defender) const {
  CharacterTurn::DamageReport report;
  report.elemental.physical =
      Saturate(static_cast<int64_t>(attacker.attack.physical) - defender.defense.physical);
  for (Elements e : {Elements::FIRE, Elements::ICE, Elements::EARTH, Elements::POISON}) {
    const int32_t a = attacker.attack.Item(e);
    const int32_t d = defender.defense.Item(e);
    // For an attack of 50 and a defense of 30, 0.3 times 50 blocks 15 and leaves 35. A defense
    // above 100 blocks more than the attack, and the clamp below turns that into 0.
    const float blocked = (static_cast<float>(d) / 100.0f) * static_cast<float>(a);
    report.elemental.SetItem(e, Saturate(static_cast<int64_t>(a) - Engine::Mathf::RoundToInt(blocked)));
  }
  report.elemental.ClampToNonNegative();
  return report;
}

// The record's currentHealth is one pool for character and ally. It may drop below 0 here; the
// limits are applied when it is shared out.
void Battle::DistributeDamageToCharacterAndAlly(ICharacter& character, ICharacter* ally, CharacterTurn& turn) {
  turn.currentHealth = Saturate(static_cast<int64_t>(turn.currentHealth) - turn.damageTaken.Total());
  DistributeHealthToCharacterAndAlly(character, ally, turn);
}

// Fills the character first and gives the ally the rest. With a pool of 130 and maxima of 100 and
// 50, they get 100 and 30; after 50 damage the pool of 80 gives 80 and 0, so the ally's share is
// lost first.
void Battle::DistributeHealthToCharacterAndAlly(ICharacter& character, ICharacter* ally, CharacterTurn& turn) {
  const int32_t own = ClampHealth(turn.currentHealth, character.MaxHealth());
  character.SetCurrentHealth(own);
  // A disabled ally keeps the health it had, as it takes no share of the pool this turn.
  if (ally && !turn.allyDisabled)
    ally->SetCurrentHealth(ClampHealth(static_cast<int64_t>(turn.currentHealth) - own, ally->MaxHealth()));
}

bool Battle::CheckIfSomebodyDied() {
  // A decided battle stays decided, whatever later effects or consumables do.
  if (_currentResult != Result::IN_PROGRESS) return true;
  if (!_player || !_opponent) return false;
  // A side falls only when character and ally together have nothing left. The sum is made in 64
  // bits so that two large values cannot overflow.
  const int64_t player = static_cast<int64_t>(_player->CurrentHealth()) + (_playerAlly ? _playerAlly->CurrentHealth() : 0);
  // The player is tested first, so if both sides are at 0 the battle counts as a defeat.
  if (player <= 0) {
    _currentResult = Result::PLAYER_DEFEAT;
    return true;
  }
  const int64_t opponent =
      static_cast<int64_t>(_opponent->CurrentHealth()) + (_opponentAlly ? _opponentAlly->CurrentHealth() : 0);
  if (opponent <= 0) {
    _currentResult = Result::PLAYER_VICTORY;
    return true;
  }
  return false;
}

// Deals one side's damage to the other and tells whether the battle is now decided. CompleteTurn
// uses that answer to deny the second side its strike.
bool Battle::Strike(Side attacker) {
  CharacterTurn& from = attacker == Side::PLAYER ? _playerTurn : _opponentTurn;
  CharacterTurn& to = attacker == Side::PLAYER ? _opponentTurn : _playerTurn;
  to.damageTaken = CalculateDamage(from.runeOutput, to.runeOutput);
  if (attacker == Side::PLAYER) DistributeDamageToCharacterAndAlly(*_opponent, _opponentAlly, to);
  else DistributeDamageToCharacterAndAlly(*_player, _playerAlly, to);
  return CheckIfSomebodyDied();
}

void Battle::CompleteTurn() {
  // Ignores a callback that arrives when no turn is running, so a repeated call cannot deal the
  // damage twice.
  if (!_turnInProgress) return;
  BattleTurnSpinnersComplete.Raise(_playerTurn, _opponentTurn);
  EvaluateTurnPhase(TurnPhase::POST_SPIN);
  // The output is worked out after POST_SPIN and before STAT_CALC, which lets later phases adjust
  // the finished figures before Strike reads them.
  _playerTurn.EvaluateRuneOutput();
  _opponentTurn.EvaluateRuneOutput();
  EvaluateTurnPhase(TurnPhase::STAT_CALC);
  EvaluateTurnPhase(TurnPhase::POST_STAT_CALC);
  EvaluateTurnPhase(TurnPhase::PRE_DAMAGEE_CALC);

  // A battle already decided (by a consumable or a late effect) takes no further strike.
  if (_currentResult == Result::IN_PROGRESS) {
    // An escape is settled before any strike, so neither side takes damage from a strike in that
    // turn.
    if (_playerTurn.didEscape) {
      _currentResult = Result::PLAYER_ESCAPE;
    } else {
      // Uses the same tie rule as EvaluateTurnPhase, read from the speeds as they stand after the
      // phases above.
      const bool playerFirst = _playerTurn.runeSpeed >= _opponentTurn.runeSpeed;
      const Side first = playerFirst ? Side::PLAYER : Side::OPPONENT;
      if (!Strike(first)) Strike(playerFirst ? Side::OPPONENT : Side::PLAYER);
    }
  }
  if (_currentResult == Result::IN_PROGRESS) {
    EvaluateTurnPhase(TurnPhase::POST_DAMAGE_CALC);
    // Effects of the phase above may have changed currentHealth in the records. Only this step
    // carries that to the characters, and CheckIfSomebodyDied looks at the characters.
    DistributeHealthToCharacterAndAlly(*_player, _playerAlly, _playerTurn);
    DistributeHealthToCharacterAndAlly(*_opponent, _opponentAlly, _opponentTurn);
    CheckIfSomebodyDied();
  }
  EvaluateTurnPhase(TurnPhase::POST_TURN);
  // Called before the cleanup, while the turn's effects and conditions are still listed.
  _ai->HandleTurnResults(*this);

  // Lasting effects lose one turn and stay while some remain. Ally and trait effects are emptied
  // outright, because their graphs create them again in each pass.
  CleanupLastingEffects(_playerTurn.lastingEffects, false);
  CleanupLastingEffects(_playerTurn.allyEffects, true);
  CleanupLastingEffects(_playerTurn.traitEffects, true);
  CleanupLastingEffects(_opponentTurn.lastingEffects, false);
  CleanupLastingEffects(_opponentTurn.allyEffects, true);
  CleanupLastingEffects(_opponentTurn.traitEffects, true);
  // Durations drop only after the last phase, so a condition or a disabling with one turn left
  // works until the turn is over.
  CleanupTemporaryTraits(_playerTurn);
  CleanupTemporaryTraits(_opponentTurn);

  _currentEvalTarget = CurrentEvaluationTarget::USER;
  _specialMode->ProcessSpinnerResultsForTurn(_playerTurn);
  _buffs->IncrementTurnCount();

  // Has to come before the preview, which prepares the same records for the next turn.
  _playerTurn.RecordDamageReport();
  _opponentTurn.RecordDamageReport();
  PreviewNextTurn();
  // The hand is drawn again on this event, so a new turn may be asked for from here on.
  _turnInProgress = false;
  _specialMode->SetTurnUnderWay(false);
  BattleTurnCompleted.Raise(*this);

  _currentEvalTarget = CurrentEvaluationTarget::AI;
  _ai->HandleTurnCompleted(*this);
  _currentEvalTarget = CurrentEvaluationTarget::USER;
}

// Rehearses the coming turn on the real records, with no card, strike or POST_TURN phase, so no
// damage is dealt. Run it again whenever something between turns changes what the next turn will
// look like.
void Battle::PreviewNextTurn() {
  if (!_player || !_opponent) return;
  // Sets the flag for the length of this function and clears it on leaving, whichever way that
  // happens. Trait actions rely on it to leave the real lists alone.
  struct PreviewScope {
    bool& flag;
    explicit PreviewScope(bool& f) : flag(f) { flag = true; }
    ~PreviewScope() { flag = false; }
  } scope(_isPreviewing);
  _playerTracker.Clear();
  _opponentTracker.Clear();
  _playerTracker.RegisterBaseAttributes(*_player, _playerAlly);
  _playerTracker.RegisterBaseAttack(_playerEquipment.weapon, false);
  _playerTracker.RegisterBaseDefense(_playerEquipment.armor, false);
  _playerTracker.RegisterBaseSpeed();
  _opponentTracker.RegisterBaseAttributes(*_opponent, _opponentAlly);
  _opponentTracker.RegisterBaseAttack(_opponentEquipment.weapon, false);
  _opponentTracker.RegisterBaseDefense(_opponentEquipment.armor, false);
  _opponentTracker.RegisterBaseSpeed();

  // Drops effects left by an earlier preview, which would otherwise pile up each time a consumable
  // is used.
  CleanupLastingEffects(_playerTurn.allyEffects, true);
  CleanupLastingEffects(_playerTurn.traitEffects, true);
  CleanupLastingEffects(_opponentTurn.allyEffects, true);
  CleanupLastingEffects(_opponentTurn.traitEffects, true);

  for (CharacterTurn* t : {&_playerTurn, &_opponentTurn}) {
    t->allyDisabled = false;
    // Without a card there is no speed to read, so both sides start from the same value.
    t->runeSpeed = 1;
  }

  PreviewTurnPhase(TurnPhase::PRE_INIT);
  // Can only be asked after PRE_INIT, the phase in which the graphs get to disable the ally. The
  // base attributes registered above included the ally.
  if (_playerTurn.allyDisabled) _playerTracker.RegisterDisabledAllyAttributes(*_player, _playerAlly);
  if (_opponentTurn.allyDisabled) _opponentTracker.RegisterDisabledAllyAttributes(*_opponent, _opponentAlly);

  for (auto& buff : _player->ActiveBuffs())
    if (buff) buff->RegisterDetails(_playerTracker);
  for (auto& buff : _opponent->ActiveBuffs())
    if (buff) buff->RegisterDetails(_opponentTracker);

  PrepareRecords(false);

  PreviewTurnPhase(TurnPhase::INIT_BASE);
  PreviewTurnPhase(TurnPhase::INIT_SPINNERS);
  // No spinner turns in a preview, so this fixed result stands in for it and the figures do not
  // vary from one preview to the next.
  for (CharacterTurn* t : {&_playerTurn, &_opponentTurn})
    t->spinnerResult = {Spinners::SpinnerRegion::NORMAL, Spinners::SpinnerRegion::NORMAL, Spinners::SpinnerRegion::MISS};
  PreviewTurnPhase(TurnPhase::POST_SPIN);
  _playerTurn.EvaluateRuneOutput();
  _opponentTurn.EvaluateRuneOutput();
  PreviewTurnPhase(TurnPhase::STAT_CALC);
  PreviewTurnPhase(TurnPhase::POST_STAT_CALC);
  PreviewTurnPhase(TurnPhase::PRE_DAMAGEE_CALC);
  PreviewTurnPhase(TurnPhase::POST_DAMAGE_CALC);
  _currentEvalTarget = CurrentEvaluationTarget::USER;
}

void Battle::UseConsumable(Consumables::Consumable& item) {
  // Mid-turn the preview would overwrite the records of the turn being played; a decided
  // battle takes nothing more.
  if (!AcceptsPlays()) return;
  _buffs->UseConsumable(item);
  // Refreshes records and trackers before the event, so listeners see the item's influence. The
  // check for a fallen side comes last because the item may have changed health.
  PreviewNextTurn();
  BattleConsumableEvaluated.Raise();
  CheckIfSomebodyDied();
}

// The report takes the result as it stands and is handed over before the buffs are cleared.
// Listeners hear of the end last, when both are done.
void Battle::ExitBattle() {
  _report.isValid = true;
  _report.result = _currentResult;
  if (_reportCache) _reportCache->RegisterReport(_report);
  if (_buffs) _buffs->ClearAllBuffs();
  BattleCompleted.Raise(*this);
}

// Counts every effect down by one and removes those that are used up, or all of them when forced.
// An effect with 2 turns survives the first unforced call at 1 and goes in the second at 0.
// Walking backwards keeps the remaining indexes valid after an erase.
void Battle::CleanupLastingEffects(LastingEffectList& effects, bool forceRemoveAll) {
  for (size_t i = effects.size(); i-- > 0;) {
    if (i >= effects.size()) continue;  // an expiry removed more than itself
    std::shared_ptr<ILastingEffect> effect = effects[i];
    if (!effect) {
      effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    const int32_t turns = effect->TurnsRemaining() - 1;
    effect->SetTurnsRemaining(turns);
    if (forceRemoveAll || turns <= 0) {
      // Erased before OnEffectExpired, so the effect is no longer listed while it reacts. The
      // local shared pointer keeps it alive for that call.
      effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(i));
      effect->OnEffectExpired();
    }
  }
}

void Battle::CleanupTemporaryTraits(CharacterTurn& turn) {
  for (auto& nature : turn.natures) {
    if (!nature || nature->disabledTurnsRemaining <= 0) continue;
    // The source is dropped only when the count reaches 0: from 2 it goes to 1 and keeps its
    // source, and on the next turn end the nature is active again.
    if (--nature->disabledTurnsRemaining == 0) nature->disabledTurnsSource = nullptr;
  }
  for (size_t i = turn.conditions.size(); i-- > 0;) {
    TraitCondition* condition = turn.conditions[i].get();
    if (!condition) continue;
    if (--condition->activeTurnsRemaining <= 0) {
      condition->conditionSource = nullptr;
      // Ownership is moved out before the erase, which would otherwise destroy the condition along
      // with its slot.
      std::unique_ptr<TraitCondition> expired = std::move(turn.conditions[i]);
      turn.conditions.erase(turn.conditions.begin() + static_cast<std::ptrdiff_t>(i));
      RetireCondition(std::move(expired));
    }
  }
}

// Takes over a condition that has left its list and keeps it alive. ExecuteTraits and the graphs
// it runs hold plain pointers to conditions, and these must not dangle when one is removed during
// the walk.
void Battle::RetireCondition(std::unique_ptr<TraitCondition> condition) {
  if (condition) _retiredConditions.push_back(std::move(condition));
}

// Reads the designation from the view of the side being evaluated: with the target at AI, SELF is
// the opponent's record and OPPONENT the player's. Code that runs a side's graphs must set
// _currentEvalTarget first.
CharacterTurn* Battle::GetDesignatedCharacterTurnData(CharacterDesignation designation) {
  const bool user = _currentEvalTarget == CurrentEvaluationTarget::USER;
  switch (designation) {
    case CharacterDesignation::SELF: return user ? &_playerTurn : &_opponentTurn;
    case CharacterDesignation::OPPONENT: return user ? &_opponentTurn : &_playerTurn;
  }
  return nullptr;
}

void Battle::AddLastingEffectToCharacter(std::shared_ptr<ILastingEffect> effect, CharacterDesignation designation) {
  if (CharacterTurn* turn = GetDesignatedCharacterTurnData(designation)) AddLastingEffectToCharacter(std::move(effect), *turn);
}

void Battle::AddLastingEffectToCharacter(std::shared_ptr<ILastingEffect> effect, CharacterTurn& characterTurn) {
  if (!effect) return;
  // Taken before the pointer is moved into a list, since effect is empty afterwards. The reference
  // stays good because the list then holds the object.
  ILastingEffect& e = *effect;
  if (_isEvaluatingAllyEffect) {
    // Ally and trait effects live for one pass, so they get no duration of their own. Even an
    // unforced cleanup would remove them, as -1 drops to -2.
    e.SetTurnsRemaining(-1);
    characterTurn.allyEffects.push_back(std::move(effect));
  } else if (_isEvaluatingTraitEffect) {
    e.SetTurnsRemaining(-1);
    characterTurn.traitEffects.push_back(std::move(effect));
  } else {
    characterTurn.lastingEffects.push_back(std::move(effect));
  }
  // Called once the effect is in its list, so it is already findable there when it reacts to being
  // created.
  e.OnEffectCreated();
}

}  // namespace Vardune::Battles
