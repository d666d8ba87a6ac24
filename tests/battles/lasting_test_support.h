#pragma once
// A whole battle for effect tests: a small world of records made in code, a scripted opponent,
// a turn animator that writes fixed spinner results and completes the turn at once, and effect
// graphs whose roots are test functions.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battles/effects/rune_card_effect.h"
#include "battles/engine/battle.h"
#include "battles/engine/special_mode.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "narrative/nodes/constrained_node_graph.h"
#include "narrative/nodes/vardune_node.h"
#include "world/consumables/buff_processor.h"
#include "world/world_test_support.h"

namespace EffectTest {

using namespace Vardune;
using Battles::Battle;
using Battles::CharacterTurn;
using Battles::TurnPhase;
using VarduneTest::Guid;
using VarduneTest::Make;
using VarduneTest::Ref;

// Plays its card every turn; none plays nothing.
class ScriptedAI : public Battles::AI::IAIInterpreter {
 public:
  RuneCard* card = nullptr;
  void HandleBattleStarted(Battle&) override {}
  RuneCard* GetNextCard(Battle&) override { return card; }
  bool GetHasSpecialAbility(Battle&) override { return false; }
  void HandleTurnResults(Battle&) override {}
  void HandleTurnCompleted(Battle&) override {}
};

class InstantAnimator : public Battles::UI::IBattleTurnAnimator {
 public:
  Battle* battle = nullptr;
  Spinners::SpinnerResult result{Spinners::SpinnerRegion::NORMAL, Spinners::SpinnerRegion::NORMAL,
                                 Spinners::SpinnerRegion::MISS};
  void DoIntro() override {}
  void ResolveSpinners(std::function<void()> completeTurn, RuneCard*, RuneCard*) override {
    battle->GetPlayerCharacterTurnData().spinnerResult = result;
    battle->GetAICharacterTurnData().spinnerResult = result;
    completeTurn();
  }
};

// An effect graph whose roots are test functions, by phase.
class TestEffect : public RuneCards::RuneCardEffect {
 public:
  using Root = std::function<void(Battle&)>;
  std::map<TurnPhase, std::vector<Root>> roots;

  std::unique_ptr<Engine::DataAsset> Clone() const override { return std::make_unique<TestEffect>(*this); }

 protected:
  void ExecuteRoots(TurnPhase trigger) override {
    auto it = roots.find(trigger);
    if (it == roots.end() || !battle) return;
    for (auto& root : it->second) root(*battle);
  }
};

// An effect graph of real nodes, walked as the battle walks card and trait graphs.
using GraphEffect = RuneCards::RuneCardEffect;

// The player (30 health, might 3, attack 10 physical) against a bandit (40 health), both with
// a plain card of speed 2 unless a test gives them another.
struct BattleRig {
  VarduneTest::FakeWorld world;
  std::unique_ptr<Weapon> sword = Make<Weapon>({{"_attack.physical", 10}, {"_spinnerRegions.normal", 1.0f}});
  std::unique_ptr<Armor> mail = Make<Armor>({{"_defense.physical", 2}, {"_spinnerRegions.normal", 1.0f}});
  std::unique_ptr<PlayerCharacter> player = Make<PlayerCharacter>(
      {{"_name", std::string("Hero")}, {"_maxHealth", 30}, {"_might", 3}, {"_weapon", Ref(Guid(901))},
       {"_armor", Ref(Guid(902))}});
  std::unique_ptr<Character> opponent = Make<Character>(
      {{"_name", std::string("Bandit")}, {"_maxHealth", 40}, {"_weapon", Ref(Guid(901))}, {"_armor", Ref(Guid(902))}});
  std::unique_ptr<RuneCard> plain = Make<RuneCard>({{"_displayName", std::string("Jab")}, {"_speed", 2}});
  std::vector<std::unique_ptr<RuneCard>> cards;
  std::vector<std::unique_ptr<TestEffect>> effects;

  Spinners::Spinner::Settings spinnerSettings;
  Battles::StartBattleParams params;
  Battle::Settings settings;
  ScriptedAI ai;
  // Plays the opponent instead of the scripted one when set.
  Battles::AI::IAIInterpreter* opponentAI = nullptr;
  InstantAnimator animator;
  Consumables::BuffProcessor buffs;
  Battles::BattleReportCache reports;
  Engine::DiContainer container{"battle"};
  Engine::Random random{7};
  std::unique_ptr<Battles::SpecialMode> special;
  Battle battle;

  BattleRig() {
    world.player = player.get();
    world.Add(Guid(901), *sword);
    world.Add(Guid(902), *mail);
    world.Add(Guid(800), *opponent);
    params.opponentCharacter = Character::AssetReference(Guid(800));
    spinnerSettings.rotationSpeed = 1.0f;
    for (auto [region, m] : {std::pair{Spinners::SpinnerRegion::NORMAL, 1.0f}, {Spinners::SpinnerRegion::CRITICAL, 2.0f},
                             {Spinners::SpinnerRegion::MISS, 0.0f}}) {
      Spinners::Spinner::Settings::Region r;
      r.region = region;
      r.statMultiplier = m;
      spinnerSettings.regions.push_back(r);
    }
    ai.card = plain.get();
    animator.battle = &battle;
  }

  // A card of the given speed whose effect graph has one root in one phase.
  RuneCard& Card(const std::string& name, int speed, TurnPhase phase, TestEffect::Root root) {
    auto effect = std::make_unique<TestEffect>();
    effect->roots[phase].push_back(std::move(root));
    const std::string effectGuid = Guid(100 + static_cast<int>(effects.size()));
    world.Add(effectGuid, *effect);
    effects.push_back(std::move(effect));
    cards.push_back(Make<RuneCard>({{"_displayName", name}, {"_speed", speed}, {"_effect", Ref(effectGuid)}}, name));
    return *cards.back();
  }

  void Start() {
    buffs.Inject(world);
    special = std::make_unique<Battles::SpecialMode>(world, spinnerSettings, nullptr, params);
    battle.Inject(world, opponentAI ? *opponentAI : ai, *special, animator, spinnerSettings, params, buffs, settings, &reports, container, random);
  }
  void Play(RuneCard& card) { battle.StartTurn(&card); }
  void Play() { battle.StartTurn(plain.get()); }

  // Calls probe with both records at the end of one phase of every turn from now on.
  Engine::Subscription Watch(TurnPhase phase, std::function<void(CharacterTurn&, CharacterTurn&)> probe) {
    return battle.BattleTurnPhaseComplete.Subscribe(
        [phase, probe](TurnPhase p, CharacterTurn& pl, CharacterTurn& op) {
          if (p == phase) probe(pl, op);
        });
  }
};

}  // namespace EffectTest
