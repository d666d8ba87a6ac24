#pragma once
// Effects that rerun part of an effect graph in later turns: a sequence that plays one output
// per turn, and a chain worked out afresh every turn; with the nodes that make them.
#include <string>
#include <vector>

#include "battles/effects/lasting_effect_base.h"
#include "narrative/nodes/vardune_node.h"

namespace Vardune::RuneCards::LastingEffects {

class ApplyEffectSequence;
class ApplyRecalculatingEffect;

class EffectSequence : public LastingEffectBase {
 public:
  ApplyEffectSequence* node = nullptr;
  int32_t iteration = 0;  // the next step

  Battles::TurnPhase Phase() const override { return _phase; }
  void SetPhase(Battles::TurnPhase phase) { _phase = phase; }
  void ApplyEffect(Battles::Battle& battle, const DebugOutputCallback& debug) override;
  // A sequence never runs a step in the preview.
  void PreviewEffect(Battles::Battle&, Battles::BattleBuffDetailTracker&) override {}

 private:
  Battles::TurnPhase _phase = Battles::TurnPhase::INIT_BASE;
};

class RecalculatingEffect : public LastingEffectBase {
 public:
  ApplyRecalculatingEffect* node = nullptr;

  Battles::TurnPhase Phase() const override { return _phase; }
  void SetPhase(Battles::TurnPhase phase) { _phase = phase; }
  void ApplyEffect(Battles::Battle& battle, const DebugOutputCallback& debug) override;
  void PreviewEffect(Battles::Battle&, Battles::BattleBuffDetailTracker&) override {}

 private:
  Battles::TurnPhase _phase = Battles::TurnPhase::INIT_SPINNERS;
};

class ApplyEffectSequence
    : public Engine::DataAssetOf<ApplyEffectSequence, Utilties::Nodes::SingleActionNode<Utilties::Nodes::ExecutionFlowPort>> {
 public:
  static constexpr const char* OUTPUT_PORT_NAME = "OUTPUT";

  Battles::TurnPhase recalculatePhase = Battles::TurnPhase::INIT_BASE;
  std::vector<int32_t> _sequenceIDs;

  static std::string BuildOutputPortName(int32_t id);
  // Runs step i; the effects it makes name source (the card or trait that laid the sequence).
  void ContinueSequence(Battles::Battle& battle, int32_t iteration, const IEffectSource* source);

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Sequence Effect"; }
  Battles::TurnPhase GetPreferredTurnPhase() override { return recalculatePhase; }

 protected:
  void PerformAction() override;
};

class ApplyRecalculatingEffect
    : public Engine::DataAssetOf<ApplyRecalculatingEffect,
                                 Utilties::Nodes::ChainableActionNode<Utilties::Nodes::ExecutionFlowPort>> {
 public:
  Battles::CharacterDesignation owner = Battles::CharacterDesignation::SELF;
  Battles::TurnPhase recalculatePhase = Battles::TurnPhase::INIT_SPINNERS;
  int32_t turns = 2;

  // Reruns the chain after next; the effects it makes name source.
  void Recalculate(Battles::Battle& battle, const IEffectSource* source);

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Recalculating Effect"; }
  Battles::TurnPhase GetPreferredTurnPhase() override { return recalculatePhase; }
  // Makes the effect only: the chain runs when the effect acts.
  void Execute() override { PerformAction(); }

 protected:
  void PerformAction() override;
};

}  // namespace Vardune::RuneCards::LastingEffects
