/*
 * Lets a test run a real battle without a screen or a human opponent. BattleRig loads the fixture
 * records, points the hero at a loadout, and on Start injects the world, opponent, animator and
 * settings into a new Battle. When the battle asks for its spinners, InstantAnimator writes both
 * results into the turn data and then calls the continuation, so a turn is over by the time the
 * call that began it returns, unless holdTurn keeps it open. ScriptedAI, TestEffect and
 * TestLastingEffect feed the battle chosen behaviour and record how it calls them. Settings,
 * loadout and forced results have to be in place before the step that reads them.
 */
#pragma once
// A whole battle in a test: the fixture content, a world over it, a scripted opponent, a turn
// animator that spins both spinners from a seeded generator and completes the turn at once,
// and effect graphs and lasting effects made of lambdas.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battles/effects/consumable_nodes.h"
#include "battles/effects/lasting_effect.h"
#include "battles/effects/rune_card_effect.h"
#include "battles/engine/battle.h"
#include "battles/engine/card_table.h"
#include "battles/engine/special_mode.h"
#include "engine/assets/content_database.h"
#include "engine/core/random.h"
#include "engine/data/type_registry.h"
#include "engine/di/container.h"
#include "world/consumables/buff_processor.h"
#include "world/content/i_world.h"
#include "world/inventory/loadout.h"

namespace BattleTest {

using namespace Vardune;
using Vardune::Battles::Battle;
using Vardune::Battles::CharacterTurn;
using Vardune::Battles::TurnPhase;
using Vardune::Spinners::SpinnerRegion;

// These have to match GUIDs of records in the fixture directory, with the type the lookup asks
// for. The variables are inline, so test files that include this header share one definition.
inline const char* HERO = "b1000000000000000000000000000001";
inline const char* BANDIT = "b1000000000000000000000000000002";
inline const char* SQUIRE = "b1000000000000000000000000000003";
inline const char* STRIKE = "b4000000000000000000000000000001";
inline const char* QUICK_JAB = "b4000000000000000000000000000002";
inline const char* HEAVY_BLOW = "b4000000000000000000000000000003";
inline const char* MAUL = "b4000000000000000000000000000004";
inline const char* STORM = "b4000000000000000000000000000009";
inline const char* POTION = "b5000000000000000000000000000001";
inline const char* THICK_SKIN = "b6000000000000000000000000000001";

// The fixture records, loaded as the content database loads them.
class FixtureWorld : public IWorld {
 public:
  // The types are registered before LoadDirectory because records name their type as text and the
  // registry turns that name into an object.
  FixtureWorld() : _db(_types) {
    _types.Register<PlayerCharacter>("PlayerCharacter");
    _types.Register<Character>("Character");
    _types.Register<Weapon>("Weapon");
    _types.Register<Armor>("Armor");
    _types.Register<RuneCard>("RuneCard");
    _types.Register<Consumables::Consumable>("Consumable");
    _types.Register<Trait>("Trait");
    _db.LoadDirectory(std::string(VARDUNE_FIXTURES) + "/battles");
    // A record is given its own reference before OnEnable runs, so OnEnable can already rely on
    // it. Records that implement neither interface are left alone.
    for (Engine::DataAsset* a : _db.Assets()) {
      if (auto* r = dynamic_cast<IReferenceable*>(a)) r->SetOwnReference(a->SourceReference());
      if (auto* e = dynamic_cast<IEnableable*>(a)) e->OnEnable();
    }
    // Stays null if the fixture has no PlayerCharacter under this GUID, and BattleRig needs it to
    // be found.
    _player = _db.Find<PlayerCharacter>(Engine::AssetReference(HERO));
  }
  const std::vector<std::string> Problems() const { return _db.ProblemTexts(); }

  // Keeps only the address, so the object must outlive its use through this world. Adding a second
  // object under the same GUID replaces the first.
  void Add(const std::string& guid, Engine::DataAsset& object) { _extra[guid] = &object; }
  // Returns null both for an unknown GUID and for a record of another type, since the cast fails
  // quietly.
  template <class T>
  T* Get(const char* guid) {
    return dynamic_cast<T*>(GetWorldObject(Engine::AssetReference(guid), false));
  }

  bool IsLoaded() const override { return true; }
  PlayerCharacter* GetPlayerCharacter() override { return _player; }
  bool CheckGuidIsValid(const std::string& guid) const override { return _db.Find(Engine::AssetReference(guid)) || _extra.count(guid); }
  // Added objects are looked up before the database, so a test can put its own record in place of
  // a fixture one by reusing the GUID.
  Engine::DataAsset* GetWorldObject(const Engine::AssetReference& r, bool) override {
    if (auto it = _extra.find(r.AssetGUID()); it != _extra.end()) return it->second;
    return _db.Find(r);
  }
  // Listing by type has no backing here, and neither has the state provider below, so code under
  // test that asks for them gets null.
  const void* GetAllReferencesOfType(std::type_index) const override { return nullptr; }
  GameState::IStateProvider* GetStateProvider() override { return nullptr; }
  using IWorld::GetWorldObject;

 private:
  // Declared before the database, which is constructed with it, so the registry is built first and
  // destroyed last.
  Engine::Data::TypeRegistry _types;
  Engine::ContentDatabase _db;
  std::map<std::string, Engine::DataAsset*> _extra;
  PlayerCharacter* _player = nullptr;
};

// Plays a queue of cards, then keeps playing the last one; none plays nothing.
class ScriptedAI : public Battles::AI::IAIInterpreter {
 public:
  std::deque<RuneCard*> cards;
  // What GetNextCard returns once the queue is empty. Playing queued cards does not change it, and
  // null means no card.
  RuneCard* fallback = nullptr;
  bool hasSpecial = false;
  // The order in which the battle called the opponent. GetHasSpecialAbility leaves no entry.
  std::vector<std::string> calls;

  void HandleBattleStarted(Battle&) override { calls.push_back("started"); }
  // Takes from the front of the queue. With cards {A, B} and fallback M, four calls give A, B, M,
  // M.
  RuneCard* GetNextCard(Battle&) override {
    calls.push_back("next");
    if (cards.empty()) return fallback;
    RuneCard* c = cards.front();
    cards.pop_front();
    return c;
  }
  bool GetHasSpecialAbility(Battle&) override { return hasSpecial; }
  void HandleTurnResults(Battle&) override { calls.push_back("results"); }
  void HandleTurnCompleted(Battle&) override { calls.push_back("completed"); }
};

// Spins both sides' spinners as the battle screen's automatic turn does (a fresh uniform
// number per ring), writes the results and completes the turn at once. A forced result, when
// set, is written instead. With holdTurn the continuation is kept for the test to call.
class InstantAnimator : public Battles::UI::IBattleTurnAnimator {
 public:
  explicit InstantAnimator(const Spinners::Spinner::Settings& settings, uint64_t seed)
      : random(seed), _player(settings), _opponent(settings) {}
  // Null until BattleRig::Start sets it. ResolveSpinners dereferences it, so no turn may run
  // before then.
  Battle* battle = nullptr;
  Engine::Random random;
  // A forced result is not used up by a turn. It applies to later turns too, until the test resets
  // it.
  std::optional<Spinners::SpinnerResult> forcedPlayer, forcedOpponent;
  bool holdTurn = false;
  std::function<void()> held;
  int intros = 0;

  void DoIntro() override { ++intros; }
  // The player spins before the opponent from one shared generator, so swapping the two lines
  // would change the results for a given seed. The continuation comes last because the results
  // must be in the turn data before the turn is completed.
  void ResolveSpinners(std::function<void()> completeTurn, RuneCard*, RuneCard*) override {
    Spin(_player, battle->GetPlayerCharacterTurnData(), forcedPlayer);
    Spin(_opponent, battle->GetAICharacterTurnData(), forcedOpponent);
    // The battle stays in mid-turn until the test calls held. A later held turn would overwrite
    // it.
    if (holdTurn) held = std::move(completeTurn);
    else completeTurn();
  }

 private:
  void Spin(Spinners::Spinner& s, CharacterTurn& turn, const std::optional<Spinners::SpinnerResult>& forced) {
    // The regions follow the turn's ring set, which can differ from turn to turn, so they are
    // refreshed before the result is read from them.
    s.UpdateSpinnerRegions(turn.spinnerRingSet.attack, turn.spinnerRingSet.defense, turn.spinnerRingSet.special);
    // Moves the ring straight to where an automatic turn would end, with nothing animated in
    // between.
    for (int k = 0; k < s.RingCount(); ++k) s.SetRingValue(k, s.GetAutoTurn(k, random.Value()).target);
    // The rings have been spun even when a result is forced, so forcing one side uses the same
    // number of draws and does not shift the other side's spin.
    turn.spinnerResult = forced ? *forced : s.GetResult();
  }
  Spinners::Spinner _player, _opponent;
};

// An effect graph whose roots are test functions, one list per phase.
class TestEffect : public RuneCards::RuneCardEffect {
 public:
  using Root = std::function<void(Battle&, const RuneCards::IEffectSource*)>;
  // Within a phase the functions run in the order they were added.
  std::map<TurnPhase, std::vector<Root>> roots;
  // Optional and not owned. It must outlive the effect and its clones.
  std::vector<std::pair<TurnPhase, std::string>>* log = nullptr;
  std::string label;

  // Copies the roots, the label and the log pointer, so a clone writes to the same log as the
  // effect it came from.
  std::unique_ptr<Engine::DataAsset> Clone() const override { return std::make_unique<TestEffect>(*this); }

 protected:
  // The phase is logged first, even when it has no roots, so the log shows which phases the battle
  // triggered and not just those that did something.
  void ExecuteRoots(TurnPhase trigger) override {
    if (log) log->emplace_back(trigger, label);
    if (auto it = roots.find(trigger); it != roots.end())
      for (auto& r : it->second) r(*battle, source);
  }
};

// A lasting effect that runs a function in its phase.
class TestLastingEffect : public RuneCards::LastingEffects::ILastingEffect {
 public:
  TurnPhase phase = TurnPhase::POST_SPIN;
  // Nothing in this class counts this down; it changes only when SetTurnsRemaining is called or a
  // test writes it.
  int32_t turns = 1;
  std::function<void(Battle&)> apply;
  std::function<void(Battle&, Battles::BattleBuffDetailTracker&)> preview;
  int created = 0, expired = 0, applied = 0;
  const RuneCards::IEffectSource* source = nullptr;

  TurnPhase Phase() const override { return phase; }
  int32_t TurnsRemaining() const override { return turns; }
  void SetTurnsRemaining(int32_t t) override { turns = t; }
  const RuneCards::IEffectSource* Source() const override { return source; }
  void OnEffectCreated() override { ++created; }
  // Counts the call even when no function is set, so a test can check timing alone. A preview does
  // not add to the count.
  void ApplyEffect(Battle& b, const RuneCards::LastingEffects::DebugOutputCallback&) override {
    ++applied;
    if (apply) apply(b);
  }
  void PreviewEffect(Battle& b, Battles::BattleBuffDetailTracker& t) override {
    if (preview) preview(b, t);
  }
  void OnEffectExpired() override { ++expired; }
  bool IsElementalAttackEffect(Battles::Elements) const override { return false; }
  bool IsElementalDefenseEffect(Battles::Elements) const override { return false; }
};

// Heals the evaluated side's pool by amount in its phase (kept within the maximum).
inline std::shared_ptr<TestLastingEffect> HealEffect(TurnPhase phase, int amount, int turns) {
  auto e = std::make_shared<TestLastingEffect>();
  e->phase = phase;
  e->turns = turns;
  // The amount is captured by value because the lambda outlives this call.
  e->apply = [amount](Battle& b) {
    CharacterTurn* t = b.GetDesignatedCharacterTurnData(Battles::CharacterDesignation::SELF);
    // With 28 of 30 health, an amount of 5 gives 33 and is cut to 30, while -40 gives -12 and is
    // raised to 0.
    t->currentHealth = std::clamp(t->currentHealth + amount, 0, t->maxHealth);
  };
  return e;
}

inline Spinners::Spinner::Settings DefaultSpinnerSettings() {
  Spinners::Spinner::Settings s;
  s.regions = {{SpinnerRegion::NORMAL, {}, {}, {}, 1.0f},
               {SpinnerRegion::CRITICAL, {}, {}, {}, 2.0f},
               {SpinnerRegion::MISS, {}, {}, {}, 0.5f}};
  s.rings = {Spinners::SpinnerRing::ATTACK, Spinners::SpinnerRing::DEFENSE, Spinners::SpinnerRing::SPECIAL};
  s.rotationSpeed = 1.0f;
  s.autoRotationSpeed = 2.0f;
  s.minAutoRevolutions = 2;
  s.autoRevolutionInterval = 1;
  // The three shares add up to 1.
  s.specialRingRegions = {0.3f, 0.1f, 0.6f};
  s.normalSpecialRegionAward = 20;
  s.criticalSpecialRegionAward = 50;
  return s;
}

// Only notes the GUIDs it is told to remove, in call order and with repeats, so a test can count
// removals. The flag is ignored.
class RecordingInventory : public RuneCards::ICardTableInventory {
 public:
  std::vector<std::string> removed;
  void RemoveConsumableFromInventory(const Consumables::Consumable::AssetReference& c, bool) override {
    removed.push_back(c.AssetGUID());
  }
};

// A consumable graph's root that hands the use's two buffers to a test's function.
class ScriptedBuffNode : public Engine::DataAssetOf<ScriptedBuffNode, Consumables::Nodes::BuffNode> {
 public:
  std::function<void(BuffList& player, BuffList& opponent)> script;
  std::string GetDefaultNodeName() const override { return "Scripted Buff"; }

 protected:
  // Does nothing unless a script, the consumable and both buffers are there, so the script can use
  // its two references without checking.
  void PerformAction() override {
    Consumables::Consumable* c = Consumable();
    if (script && c && c->PlayerBuffBuffer && c->OpponentBuffBuffer) script(*c->PlayerBuffBuffer, *c->OpponentBuffBuffer);
  }
};

// Makes the consumable's graph the one scripted node.
inline void Script(Consumables::Consumable& consumable, std::function<void(BuffList& player, BuffList& opponent)> script) {
  while (!consumable.Nodes().empty()) consumable.RemoveNode(*consumable.Nodes().back());
  // The old nodes have been removed by now. The record belongs to the rig's own world, so the
  // change lasts as long as that rig and does not reach other rigs.
  consumable.AddNode<ScriptedBuffNode>().script = std::move(script);
}

// Everything a battle scene binds, built in the installer's order. Change the public
// settings before Start.
struct BattleRig {
  // Members are destroyed in reverse order, so the battle goes first and the world last. Keep the
  // battle below the things it is injected with.
  FixtureWorld world;
  Spinners::Spinner::Settings spinnerSettings = DefaultSpinnerSettings();
  Battle::Settings settings;
  Battles::StartBattleParams params;
  Battles::BattleReportCache cache;
  Inventory::Loadout loadout;
  ScriptedAI ai;
  Consumables::BuffProcessor buffs;
  Engine::DiContainer container{"battle"};
  Engine::Random random;
  std::unique_ptr<InstantAnimator> animator;
  std::unique_ptr<Battles::SpecialMode> special;
  std::unique_ptr<Battle> battle;

  // The battle and the animator get separate generators, so spins do not shift the battle's own
  // draws. With the default seed 7 the animator is seeded with 7 * 31 + 1 = 218.
  explicit BattleRig(uint64_t seed = 7) : random(seed) {
    params.opponentCharacter = Character::AssetReference(BANDIT);
    PlayerCharacter* hero = world.GetPlayerCharacter();
    loadout = Inventory::Loadout(0, *hero);
    // The hero keeps the address of this rig's loadout, so a test can edit the loadout afterwards,
    // and the rig must stay where it was built.
    hero->SetLoadout(&loadout);
    animator = std::make_unique<InstantAnimator>(spinnerSettings, seed * 31 + 1);
    ai.fallback = world.Get<RuneCard>(MAUL);
  }

  Battle& Start() {
    buffs.Inject(world);
    special = std::make_unique<Battles::SpecialMode>(world, spinnerSettings, nullptr, params);
    battle = std::make_unique<Battle>();
    // The animator needs the battle before a turn can ask it for spins, so the pointer is set
    // before the battle is wired up.
    animator->battle = battle.get();
    battle->Inject(world, ai, *special, *animator, spinnerSettings, params, buffs, settings, &cache, container, random);
    return *battle;
  }

  PlayerCharacter& Hero() { return *world.GetPlayerCharacter(); }
  Character& Bandit() { return *world.Get<Character>(BANDIT); }
  RuneCard* Card(const char* guid) { return world.Get<RuneCard>(guid); }
  Consumables::Consumable& Potion() { return *world.Get<Consumables::Consumable>(POTION); }
};

}  // namespace BattleTest

#include "tests/world/world_test_support.h"

namespace BattleTest {

// Gives a loaded record an effect graph by GUID through its authored field.
inline void SetEffect(Engine::DataAsset& record, const char* field, const std::string& guid) {
  // Describe walks the record's fields and the setter fills the named one, so a test can reach a
  // field that has no public setter.
  const VarduneTest::FieldValues values{{field, VarduneTest::Ref(guid)}};
  VarduneTest::FieldSetter setter(values);
  record.Describe(setter);
}

// Despite the name, the third entry is MISS.
inline Spinners::SpinnerResult AllNormal() {
  return {SpinnerRegion::NORMAL, SpinnerRegion::NORMAL, SpinnerRegion::MISS};
}

}  // namespace BattleTest
