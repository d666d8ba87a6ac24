/*
 * Lets a graph lay down an effect now and continue from the same node in later turns.
 * PerformAction takes an effect from the battle, gives it phase, turn count, source and a pointer
 * back to the node, then files it. When the effect acts, ApplyEffect calls back into that node,
 * which follows its output inside a RerunScope. The scope is needed because the walk that made the
 * effect is over, and nodes like these do nothing while the graph has no battle.
 */
#include "battles/effects/lasting_chain_effects.h"

#include <algorithm>

#include "battles/effects/rune_card_effect.h"
#include "battles/engine/battle.h"

namespace Vardune::RuneCards::LastingEffects {

using Utilties::Nodes::DeclarePort;
using Utilties::Nodes::TypedInputAttribute;

namespace {
// Sets the graph's battle, and its source to the effect's maker, for the length of a rerun;
// the source the last walk left is put back after.
class RerunScope {
 public:
  // The old source is saved in the initializer list, before the body overwrites it. A null graph
  // makes the whole scope do nothing.
  RerunScope(RuneCardEffect* graph, Battles::Battle& battle, const IEffectSource* source)
      : _graph(graph), _previousSource(graph ? graph->source : nullptr) {
    if (!_graph) return;
    _graph->battle = &battle;
    _graph->source = source;
  }
  // The battle is cleared, not restored, so a scope belongs outside any other walk of the same
  // graph.
  ~RerunScope() {
    if (!_graph) return;
    _graph->battle = nullptr;
    _graph->source = _previousSource;
  }
  // A copy would put the source back a second time, at the end of its own life.
  RerunScope(const RerunScope&) = delete;
  RerunScope& operator=(const RerunScope&) = delete;

 private:
  RuneCardEffect* _graph;
  const IEffectSource* _previousSource;
};
}  // namespace

void EffectSequence::ApplyEffect(Battles::Battle& battle, const DebugOutputCallback&) {
  if (!node) return;
  // The node gets the count from before the increment: the first call runs step 0 and leaves 1.
  const int32_t i = iteration++;
  node->ContinueSequence(battle, i, Source());
}

void RecalculatingEffect::ApplyEffect(Battles::Battle& battle, const DebugOutputCallback&) {
  if (node) node->Recalculate(battle, Source());
}

std::string ApplyEffectSequence::BuildOutputPortName(int32_t id) {
  return std::string(OUTPUT_PORT_NAME) + " " + std::to_string(id);
}

void ApplyEffectSequence::Describe(Engine::Data::FieldVisitor& v) {
  SingleActionNode::Describe(v);
  v.Field("recalculatePhase", recalculatePhase);
  v.Field("_sequenceIDs", _sequenceIDs);
  // One numbered output per id, so content files can connect them by name.
  for (size_t i = 0; i < _sequenceIDs.size(); ++i) {
    // With ids 2, 5, 2 the ports are "OUTPUT 2" and "OUTPUT 5"; steps 0 and 2 then share the first
    // one.
    auto before = _sequenceIDs.begin() + static_cast<long>(i);
    if (std::find(_sequenceIDs.begin(), before, _sequenceIDs[i]) != before) continue;
    v.Port(BuildOutputPortName(_sequenceIDs[i]).c_str(), Utilties::Nodes::FlowOutputAttribute::ATTRIBUTE,
           typeid(Utilties::Nodes::ExecutionFlowPort));
  }
}

void ApplyEffectSequence::ContinueSequence(Battles::Battle& battle, int32_t iteration, const IEffectSource* source) {
  // The negative test comes first, since the cast would turn -1 into a huge index.
  if (iteration < 0 || static_cast<size_t>(iteration) >= _sequenceIDs.size()) return;
  RerunScope scope(GraphAs<RuneCardEffect>(), battle, source);
  ContinueOnPort(BuildOutputPortName(_sequenceIDs[static_cast<size_t>(iteration)]));
}

void ApplyEffectSequence::PerformAction() {
  auto* graph = GraphAs<RuneCardEffect>();
  if (!graph || !graph->battle) return;
  auto effect = graph->battle->GetLastingEffectInstance<EffectSequence>();
  effect->SetPhase(recalculatePhase);
  effect->iteration = 0;
  effect->node = this;
  // One turn for each id, repeated ids included.
  effect->SetTurnsRemaining(static_cast<int32_t>(_sequenceIDs.size()));
  effect->SetSource(graph->source);
  graph->battle->AddLastingEffectToCharacter(effect, Battles::CharacterDesignation::SELF);
}

void ApplyRecalculatingEffect::Describe(Engine::Data::FieldVisitor& v) {
  ChainableActionNode::Describe(v);
  v.Field("owner", owner);
  v.Field("recalculatePhase", recalculatePhase);
  DeclarePort<TypedInputAttribute>(v, "turns", turns);
}

void ApplyRecalculatingEffect::Recalculate(Battles::Battle& battle, const IEffectSource* source) {
  RerunScope scope(GraphAs<RuneCardEffect>(), battle, source);
  // Goes on to the next node and not through Execute, which would file another effect at every
  // rerun.
  ContinueToNextNode();
}

void ApplyRecalculatingEffect::PerformAction() {
  auto* graph = GraphAs<RuneCardEffect>();
  if (!graph || !graph->battle) return;
  Battles::CharacterTurn* turn = graph->battle->GetDesignatedCharacterTurnData(owner);
  if (!turn) return;
  auto effect = graph->battle->GetLastingEffectInstance<RecalculatingEffect>();
  effect->SetPhase(recalculatePhase);
  // Read once, when the effect is made; reruns do not look at this input again.
  effect->SetTurnsRemaining(GetInputValueOrDefault("turns", turns));
  effect->node = this;
  effect->SetSource(graph->source);
  graph->battle->AddLastingEffectToCharacter(effect, *turn);
}

}  // namespace Vardune::RuneCards::LastingEffects
