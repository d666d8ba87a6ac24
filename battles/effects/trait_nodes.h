/*
 * Declares the graph actions and queries that change or read the natures and conditions kept in a
 * CharacterTurn. The two action bases offer Target to find the record and Resolve to turn an asset
 * reference into a trait, and the concrete classes add their settings and a PerformAction. The
 * effect-graph actions expose their work as static methods that take the record and its other
 * inputs as arguments, so it can be called without a node. Durations set here are counted down by
 * Battle at the end of each turn, not by the nodes.
 */
#pragma once
// Nodes that add and remove conditions, disable natures and ask whether a side has a trait:
// each as an effect-graph node (cards, traits, allies) and as a consumable buff node.
#include <memory>
#include <string>
#include <vector>

#include "battles/effects/consumable_nodes.h"
#include "battles/effects/trait_queries.h"
#include "battles/engine/character_turn.h"
#include "battles/engine/turn_phase.h"
#include "narrative/nodes/vardune_node.h"

namespace Engine { class Random; }
namespace Engine::Data { class TypeRegistry; }
namespace Vardune::RuneCards { class RuneCardEffect; }

namespace Vardune::Traits::Nodes {

using Utilties::Nodes::ExecutionFlowPort;

// Where a trait node works: the battle, the record it names and the source it credits.
struct TraitTarget {
  // All three are plain pointers that own nothing and start as null, so a default TraitTarget
  // means there is nothing to act on. Test the record before passing it to the static methods,
  // which take references.
  Battles::Battle* battle = nullptr;
  Battles::CharacterTurn* turn = nullptr;
  const RuneCards::IEffectSource* source = nullptr;
};

// Base of the effect-graph trait actions.
class TraitEffectActionNode : public Utilties::Nodes::ChainableActionNode<ExecutionFlowPort> {
 protected:
  // The running walk's battle and the record owner designates; none outside a walk and while
  // the battle previews the next turn (the preview must not change the real lists).
  TraitTarget Target(Battles::CharacterDesignation owner) const;
  // The result is a pointer because a reference may lead to no trait; it has to be tested before
  // it is passed on as a Trait reference.
  const Trait* Resolve(Battles::Battle& battle, const Trait::AssetReference& reference) const;
};

// Base of the consumable trait actions.
class TraitBuffNode : public Consumables::Nodes::BuffNode {
 protected:
  // Mirrors the helper of the effect-graph base, so a buff finds its record from the same kind of
  // designation although it derives from BuffNode.
  TraitTarget Target(Battles::CharacterDesignation owner) const;
  const Trait* Resolve(Battles::Battle& battle, const Trait::AssetReference& reference) const;
};

// Puts a condition on the designated side. Battle::ExecuteTraits then runs the trait's own effect
// graph in each phase while the condition stays listed.
class AddConditionNode : public Engine::DataAssetOf<AddConditionNode, TraitEffectActionNode> {
 public:
  Battles::CharacterDesignation owner = Battles::CharacterDesignation::OPPONENT;
  Trait::AssetReference trait;
  // Lowered once at the end of every turn, and the condition goes when it reaches 0. With 1, a
  // condition added during a turn ends with that turn; one added between turns covers the whole
  // next turn.
  int32_t turns = 1;

  // A nature of the trait blocks it; the longer duration wins, an equal one takes the new source.
  static void AddToCharacter(Battles::CharacterTurn& turn, const Trait& traitInstance, int32_t turnCount,
                             const RuneCards::IEffectSource* source);

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Add Condition"; }
  // PRE_INIT is the first phase of a turn, evaluated before the records are prepared, so a
  // condition added here can still act in the later phases of the same turn.
  Battles::TurnPhase GetPreferredTurnPhase() override { return Battles::TurnPhase::PRE_INIT; }

 protected:
  void PerformAction() override;
};

// Suspends natures instead of removing them: a nature stays in the list, and Battle skips it while
// its disabledTurnsRemaining is above 0.
class DisableAllNaturesNode : public Engine::DataAssetOf<DisableAllNaturesNode, TraitEffectActionNode> {
 public:
  Battles::CharacterDesignation owner = Battles::CharacterDesignation::OPPONENT;
  // Counted in turn ends. A value of 2 set during a turn covers the rest of that turn and the
  // whole next one: 2 becomes 1, then 0.
  int32_t turns = 1;

  // The source is passed along with the count because a nature records who disabled it; Battle
  // clears that source when the count reaches 0.
  static void ProcessCharacter(Battles::CharacterTurn& turn, int32_t turnCount, const RuneCards::IEffectSource* source);

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Disable All Natures"; }
  Battles::TurnPhase GetPreferredTurnPhase() override { return Battles::TurnPhase::PRE_INIT; }

 protected:
  void PerformAction() override;
};

// Like DisableAllNaturesNode, but aimed at one named trait. While disabled, that nature also
// counts as absent for TraitQueries::GetHasNature.
class DisableNatureNode : public Engine::DataAssetOf<DisableNatureNode, TraitEffectActionNode> {
 public:
  Battles::CharacterDesignation owner = Battles::CharacterDesignation::OPPONENT;
  Trait::AssetReference trait;
  int32_t turns = 1;

  static void DisableOnCharacter(Battles::CharacterTurn& turn, const Trait& traitInstance, int32_t turnCount,
                                 const RuneCards::IEffectSource* source);

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Disable Nature"; }
  // A nature that has already run its PRE_INIT graph this turn keeps what that did; the disabling
  // takes hold from the next time the list is walked.
  Battles::TurnPhase GetPreferredTurnPhase() override { return Battles::TurnPhase::PRE_INIT; }

 protected:
  void PerformAction() override;
};

// Takes its target from the side's own natures, so unlike DisableNatureNode it has no trait
// setting.
class DisableRandomNatureNode : public Engine::DataAssetOf<DisableRandomNatureNode, TraitEffectActionNode> {
 public:
  Battles::CharacterDesignation owner = Battles::CharacterDesignation::OPPONENT;
  int32_t turns = 1;

  // One draw; a nature already disabled for as long or longer is left alone.
  static void DisableOnCharacter(Battles::CharacterTurn& turn, int32_t turnCount,
                                 const RuneCards::IEffectSource* source, Engine::Random& random);

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Disable Random Nature"; }
  Battles::TurnPhase GetPreferredTurnPhase() override { return Battles::TurnPhase::PRE_INIT; }

 protected:
  void PerformAction() override;
};

// Clears conditions, by default from the side that runs the graph, whereas the adding and
// disabling nodes default to the opponent.
class RemoveAllConditionsNode : public Engine::DataAssetOf<RemoveAllConditionsNode, TraitEffectActionNode> {
 public:
  // Returned by GetPreferredTurnPhase, so this node's phase is a setting where its siblings have a
  // fixed one. With the default, conditions have had their effect on the turn's damage before they
  // go.
  Battles::TurnPhase removalPhase = Battles::TurnPhase::POST_DAMAGE_CALC;
  Battles::CharacterDesignation owner = Battles::CharacterDesignation::SELF;

  // Needs the battle as well as the record: a condition may be removed while its own graph is
  // running, so the object has to outlive its place in the list. Battle::RetireCondition exists to
  // keep it.
  static void RemoveAll(Battles::Battle& battle, Battles::CharacterTurn& turn);

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Remove All Conditions"; }
  Battles::TurnPhase GetPreferredTurnPhase() override { return removalPhase; }

 protected:
  void PerformAction() override;
};

// Removes one named condition. Natures are a separate list and are not what this node is about.
class RemoveConditionNode : public Engine::DataAssetOf<RemoveConditionNode, TraitEffectActionNode> {
 public:
  Battles::CharacterDesignation owner = Battles::CharacterDesignation::SELF;
  Trait::AssetReference traitToRemove;

  // The entry added last that holds the trait; at most one.
  static void RemoveFromCharacter(Battles::Battle& battle, Battles::CharacterTurn& turn, const Trait& traitInstance);

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Remove Condition"; }
  // Battle skips POST_DAMAGE_CALC once a strike or an escape has decided the battle, so a removal
  // placed there does not happen in the deciding turn.
  Battles::TurnPhase GetPreferredTurnPhase() override { return Battles::TurnPhase::POST_DAMAGE_CALC; }

 protected:
  void PerformAction() override;
};

// Needs no trait setting, since the condition is picked from those the record holds.
class RemoveRandomConditionNode : public Engine::DataAssetOf<RemoveRandomConditionNode, TraitEffectActionNode> {
 public:
  Battles::CharacterDesignation owner = Battles::CharacterDesignation::SELF;

  // The generator is handed in rather than created here, so the draw comes from the caller's
  // random sequence.
  static void RemoveRandom(Battles::Battle& battle, Battles::CharacterTurn& turn, Engine::Random& random);

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Remove Random Condition"; }
  Battles::TurnPhase GetPreferredTurnPhase() override { return Battles::TurnPhase::POST_DAMAGE_CALC; }

 protected:
  void PerformAction() override;
};

// Read-only counterpart of the actions: it derives from VarduneNode rather than the action base
// and gives its answer through GetValue when a port is read.
class HasTraitInputNode : public Engine::DataAssetOf<HasTraitInputNode, Utilties::Nodes::VarduneNode> {
 public:
  Battles::CharacterDesignation traitOwner = Battles::CharacterDesignation::OPPONENT;
  Trait::AssetReference trait;
  // These three names are the same words that TraitQueries::GetPortValue compares with the port
  // name. Renaming one without the other would make that port answer false.
  bool asNature = false;
  bool asCondition = false;
  bool asEither = false;

  // Forwards to TraitQueries, which keeps one definition of having a trait; change the rule there
  // and not in this class.
  static bool GetPortValue(std::string_view portName, const Battles::CharacterTurn& turn, const Trait& traitInstance) {
    return TraitQueries::GetPortValue(portName, turn, traitInstance);
  }
  static bool GetHasNature(const Battles::CharacterTurn& turn, const Trait& t) { return TraitQueries::GetHasNature(turn, t); }
  static bool GetHasCondition(const Battles::CharacterTurn& turn, const Trait& t) {
    return TraitQueries::GetHasCondition(turn, t);
  }

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Has Trait"; }
  Engine::Graph::PortValue GetValue(const Engine::Graph::NodePort& port) override;
};

// Consumable form of AddConditionNode. Battle accepts consumables only between turns, and the buff
// classes therefore declare no preferred turn phase of their own.
class AddConditionBuff : public Engine::DataAssetOf<AddConditionBuff, TraitBuffNode> {
 public:
  Battles::CharacterDesignation owner = Battles::CharacterDesignation::OPPONENT;
  Trait::AssetReference trait;
  // Carries the same meaning as in AddConditionNode, as the countdown belongs to the condition and
  // not to whatever added it.
  int32_t turns = 1;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Add Condition"; }

 protected:
  void PerformAction() override;
};

// Consumable form of DisableAllNaturesNode, with the same defaults: the opponent, for one turn.
class DisableAllNaturesBuff : public Engine::DataAssetOf<DisableAllNaturesBuff, TraitBuffNode> {
 public:
  Battles::CharacterDesignation owner = Battles::CharacterDesignation::OPPONENT;
  int32_t turns = 1;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Disable All Natures"; }

 protected:
  void PerformAction() override;
};

// Consumable form of DisableNatureNode; the trait must be set for it to have a target.
class DisableNatureBuff : public Engine::DataAssetOf<DisableNatureBuff, TraitBuffNode> {
 public:
  Battles::CharacterDesignation owner = Battles::CharacterDesignation::OPPONENT;
  Trait::AssetReference trait;
  int32_t turns = 1;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Disable Nature"; }

 protected:
  void PerformAction() override;
};

// Consumable form of DisableRandomNatureNode.
class DisableRandomNatureBuff : public Engine::DataAssetOf<DisableRandomNatureBuff, TraitBuffNode> {
 public:
  Battles::CharacterDesignation owner = Battles::CharacterDesignation::OPPONENT;
  int32_t turns = 1;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Disable Random Nature"; }

 protected:
  void PerformAction() override;
};

// Consumable form of RemoveAllConditionsNode. It has no removalPhase setting.
class RemoveAllConditionsBuff : public Engine::DataAssetOf<RemoveAllConditionsBuff, TraitBuffNode> {
 public:
  Battles::CharacterDesignation owner = Battles::CharacterDesignation::SELF;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Remove All Conditions"; }

 protected:
  void PerformAction() override;
};

// Consumable form of RemoveConditionNode, aimed by default at the side using it.
class RemoveConditionBuff : public Engine::DataAssetOf<RemoveConditionBuff, TraitBuffNode> {
 public:
  Battles::CharacterDesignation owner = Battles::CharacterDesignation::SELF;
  Trait::AssetReference traitToRemove;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Remove Condition"; }

 protected:
  void PerformAction() override;
};

// Consumable form of RemoveRandomConditionNode.
class RemoveRandomConditionBuff : public Engine::DataAssetOf<RemoveRandomConditionBuff, TraitBuffNode> {
 public:
  Battles::CharacterDesignation owner = Battles::CharacterDesignation::SELF;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Remove Random Condition"; }

 protected:
  void PerformAction() override;
};

// Consumable form of HasTraitInputNode. It derives from BuffInputNode so that buff graphs can read
// the answer.
class HasTraitBuffInput : public Engine::DataAssetOf<HasTraitBuffInput, Consumables::Nodes::BuffInputNode<void>> {
 public:
  Battles::CharacterDesignation traitOwner = Battles::CharacterDesignation::OPPONENT;
  Trait::AssetReference trait;
  // Keep these names equal to those in HasTraitInputNode, since they double as the port names
  // known to TraitQueries.
  bool asNature = false;
  bool asCondition = false;
  bool asEither = false;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Has Trait"; }
  Engine::Graph::PortValue GetValue(const Engine::Graph::NodePort& port) override;
};

// Whether the battle is previewing the next turn.
bool IsPreviewing(const Battles::Battle& battle);

void RegisterTraitNodeTypes(Engine::Data::TypeRegistry& registry);

}  // namespace Vardune::Traits::Nodes
