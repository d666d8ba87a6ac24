#pragma once
// One battle: the player (with the player's ally) against one opponent (with its ally). A turn
// runs through nine phases; card, trait and ally graphs and lasting effects of both sides are
// evaluated phase by phase in speed order, damage is worked out per element, health is shared
// between each side and its ally, and the next turn is previewed for the battle screen.
// StartTurn runs up to the spinners and hands over to the turn animator, which calls
// CompleteTurn once both spinners' results are written.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "battles/effects/lasting_effect.h"
#include "battles/engine/battle_buff_detail_tracker.h"
#include "battles/engine/battle_collaborators.h"
#include "battles/engine/battle_report.h"
#include "battles/engine/character_turn.h"
#include "battles/engine/turn_phase.h"
#include "battles/spinners/spinner.h"
#include "engine/core/event.h"
#include "world/content/character.h"

namespace Engine {
class DiContainer;
class Random;
}  // namespace Engine
namespace Vardune { class IWorld; }
namespace Vardune::Consumables { class BuffProcessor; }
namespace Vardune::RuneCards { class RuneCardEffect; }

namespace Vardune::RuneCards {
enum class CardDrawBehavior : int32_t { REDRAW_HAND = 0, REPLACE_PLAYED_CARD = 1 };
}

namespace Vardune::Battles {

class SpecialMode;

class Battle {
 public:
  using TurnPhase = Battles::TurnPhase;
  using Result = BattleResult;
  using Elements = Battles::Elements;
  using CharacterTurn = Battles::CharacterTurn;
  using CurrentEvaluationTarget = Battles::CurrentEvaluationTarget;
  using ILastingEffect = RuneCards::LastingEffects::ILastingEffect;
  using LastingEffectList = CharacterTurn::LastingEffectList;
  using DebugCallback = RuneCards::LastingEffects::DebugOutputCallback;

  struct Settings {
    int32_t cardHandSize = 3;
    int32_t minRunesPerHand = 1;
    RuneCardEffectReference insufficientAttributeReplacementEffect;
    Consumables::Consumable::AssetReference specialModeAttributeBoost;
    RuneCards::CardDrawBehavior cardDrawBehavior = RuneCards::CardDrawBehavior::REPLACE_PLAYED_CARD;

    void Describe(Engine::Data::FieldVisitor& v);
  };

  Battle() = default;
  Battle(const Battle&) = delete;
  Battle& operator=(const Battle&) = delete;

  void Inject(IWorld& world, AI::IAIInterpreter& ai, SpecialMode& specialMode, UI::IBattleTurnAnimator& turnAnimator,
              Spinners::Spinner::Settings& spinnerSettings, StartBattleParams& battleParams,
              Consumables::BuffProcessor& buffs, Settings& settings, BattleReportCache* reportCache,
              Engine::DiContainer& container, Engine::Random& random);

  // A card that is none, or a turn asked for while one is under way or after the battle was
  // decided, starts nothing.
  void StartTurn(RuneCard* playerCard);
  // Whether a card or a consumable may be played now: both sides are there, no turn is under
  // way and the battle is not decided.
  bool AcceptsPlays() const;
  void CompleteTurn();
  void UseConsumable(Consumables::Consumable& item);
  void ExitBattle();

  bool CheckIfSomebodyDied();
  CharacterTurn::DamageReport CalculateDamage(const CharacterTurn::RuneOutput& attacker,
                                              const CharacterTurn::RuneOutput& defender) const;
  static void DistributeDamageToCharacterAndAlly(ICharacter& character, ICharacter* ally, CharacterTurn& turn);
  static void DistributeHealthToCharacterAndAlly(ICharacter& character, ICharacter* ally, CharacterTurn& turn);
  static int32_t ClampToPositive(int32_t value) { return value < 0 ? 0 : value; }
  static void CleanupLastingEffects(LastingEffectList& effects, bool forceRemoveAll);

  CharacterTurn& GetPlayerCharacterTurnData() { return _playerTurn; }
  CharacterTurn& GetAICharacterTurnData() { return _opponentTurn; }
  CharacterTurn* GetDesignatedCharacterTurnData(CharacterDesignation designation);

  template <class T>
  std::shared_ptr<T> GetLastingEffectInstance();
  void AddLastingEffectToCharacter(std::shared_ptr<ILastingEffect> effect, CharacterDesignation designation);
  void AddLastingEffectToCharacter(std::shared_ptr<ILastingEffect> effect, CharacterTurn& characterTurn);

  EquipmentSet GetEquipmentSetForCharacter(const ICharacter& c);

  void EvaluateTurnPhase(TurnPhase phase);
  void PreviewTurnPhase(TurnPhase phase);
  void PreviewNextTurn();
  void ExecuteTraits(CharacterTurn& turn, TurnPhase phase);
  void ApplyExistingLastingEffects(TurnPhase phase, LastingEffectList& effects, const DebugCallback& callback);
  void PreviewLastingEffects(TurnPhase phase, LastingEffectList& effects, BattleBuffDetailTracker& tracker);
  // Counts natures' disabled turns and conditions' active turns down; a condition that runs out
  // is taken off the record and retired.
  void CleanupTemporaryTraits(CharacterTurn& turn);
  // Conditions taken off a record, by a node or by running out, live as long as the battle:
  // a graph may still be running one, and lasting effects, other conditions and natures may
  // still name one as their source.
  void RetireCondition(std::unique_ptr<TraitCondition> condition);
  size_t RetiredConditionCount() const { return _retiredConditions.size(); }

  PlayerCharacter* Player() const { return _player; }
  Character* PlayerAlly() const { return _playerAlly; }
  Character* Opponent() const { return _opponent; }
  Character* OpponentAlly() const { return _opponentAlly; }
  BattleBuffDetailTracker& PlayerBuffDetailTracker() { return _playerTracker; }
  BattleBuffDetailTracker& OpponentBuffDetailTracker() { return _opponentTracker; }
  Result CurrentResult() const { return _currentResult; }
  void SetCurrentResult(Result result) { _currentResult = result; }
  CurrentEvaluationTarget CurrentEvaluator() const { return _currentEvalTarget; }
  Engine::DiContainer* Container() const { return _container; }
  IWorld* World() const { return _world; }
  const Settings* GetSettings() const { return _settings; }
  const BattleReport& Report() const { return _report; }
  bool IsEvaluatingAllyEffect() const { return _isEvaluatingAllyEffect; }
  bool IsEvaluatingTraitEffect() const { return _isEvaluatingTraitEffect; }
  // Between StartTurn and CompleteTurn.
  bool IsTurnInProgress() const { return _turnInProgress; }
  // For the whole of PreviewNextTurn: graphs run then must leave the records' lists alone.
  bool IsPreviewing() const { return _isPreviewing; }
  RuneCard* PlayerRune() const { return _playerRune; }
  RuneCard* OpponentRune() const { return _opponentRune; }

  DebugCallback debugPlayerEffectOutputCallback;
  DebugCallback debugOpponentEffectOutputCallback;

  Engine::Event<Battle&> BattleStarted;
  Engine::Event<> BattleConsumableEvaluated;
  Engine::Event<CharacterTurn&, RuneCard*, CharacterTurn&, RuneCard*> BattleTurnInitiated;
  Engine::Event<CharacterTurn&, CharacterTurn&> BattleTurnSpinnersComplete;
  Engine::Event<TurnPhase, CharacterTurn&, CharacterTurn&> BattleTurnPhaseComplete;
  Engine::Event<Battle&> BattleTurnCompleted;
  Engine::Event<Battle&> BattleCompleted;

 private:
  enum class Side { PLAYER, OPPONENT };
  struct SideView {
    CharacterTurn& turn;
    RuneCards::RuneCardEffect* cardEffect;
    RuneCard* card;
    Character* ally;
    RuneCards::RuneCardEffect* allyEffect;
    BattleBuffDetailTracker& tracker;
    const DebugCallback& debug;
    CurrentEvaluationTarget target;
  };
  SideView View(Side side);
  RuneCards::RuneCardEffect* LookUpEffect(const RuneCardEffectReference& reference);
  void EvaluateSide(Side side, TurnPhase phase);
  void PreviewSide(Side side, TurnPhase phase);
  void RunAllyGraph(SideView& v, TurnPhase phase);
  // One strike; true when it decided the battle.
  bool Strike(Side attacker);
  void PrepareRecords(bool opponentSpecial);
  Spinners::SpinnerProbabilitySet SpecialRingRegions() const;

  IWorld* _world = nullptr;
  Settings* _settings = nullptr;
  AI::IAIInterpreter* _ai = nullptr;
  SpecialMode* _specialMode = nullptr;
  Consumables::BuffProcessor* _buffs = nullptr;
  UI::IBattleTurnAnimator* _turnAnimator = nullptr;
  EquipmentSet _playerEquipment, _opponentEquipment;
  CharacterTurn _playerTurn, _opponentTurn;
  RuneCard* _playerRune = nullptr;
  RuneCards::RuneCardEffect* _playerRuneCardEffect = nullptr;
  RuneCards::RuneCardEffect* _playerAllyEffect = nullptr;
  RuneCard* _opponentRune = nullptr;
  RuneCards::RuneCardEffect* _opponentRuneCardEffect = nullptr;
  RuneCards::RuneCardEffect* _opponentAllyEffect = nullptr;
  CurrentEvaluationTarget _currentEvalTarget = CurrentEvaluationTarget::USER;
  CharacterTurn::SpinnerMultiplierSet _defaultSpinnerMultipliers;
  Spinners::Spinner::Settings* _defaultSpinnerSettings = nullptr;
  bool _isEvaluatingAllyEffect = false;
  bool _isEvaluatingTraitEffect = false;
  BattleReportCache* _reportCache = nullptr;
  BattleReport _report;
  Engine::DiContainer* _container = nullptr;
  Engine::Random* _random = nullptr;

  PlayerCharacter* _player = nullptr;
  Character* _playerAlly = nullptr;
  Character* _opponent = nullptr;
  Character* _opponentAlly = nullptr;
  BattleBuffDetailTracker _playerTracker, _opponentTracker;
  Result _currentResult = Result::IN_PROGRESS;
  bool _turnInProgress = false;
  bool _isPreviewing = false;
  std::vector<Engine::Subscription> _paramSubscriptions;
  std::vector<std::unique_ptr<TraitCondition>> _retiredConditions;
};

}  // namespace Vardune::Battles

template <>
struct Engine::Data::EnumNames<Vardune::RuneCards::CardDrawBehavior> {
  static constexpr std::array<EnumName, 2> values{{{0, "REDRAW_HAND"}, {1, "REPLACE_PLAYED_CARD"}}};
};

inline void Vardune::Battles::Battle::Settings::Describe(Engine::Data::FieldVisitor& v) {
  v.Field("cardHandSize", cardHandSize);
  v.Field("minRunesPerHand", minRunesPerHand);
  v.Field("insufficientAttributeReplacementEffect", insufficientAttributeReplacementEffect);
  v.Field("specialModeAttributeBoost", specialModeAttributeBoost);
  v.Field("cardDrawBehavior", cardDrawBehavior);
}

#include "engine/di/container.h"

template <class T>
std::shared_ptr<T> Vardune::Battles::Battle::GetLastingEffectInstance() {
  return _container ? _container->Instantiate<T>() : std::make_shared<T>();
}
