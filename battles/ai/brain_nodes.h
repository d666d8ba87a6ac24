/*
 * Declares the nodes a Brain graph is built from. Brain finds triggers by their class and calls
 * Execute, which follows the flow port into action nodes; those ask input nodes for values through
 * their ports. Inputs compute on demand from the battle the brain currently exposes, so they give
 * a value only during a trigger run. The tables at the end tie the enums' numbers to the names
 * used in data.
 */
#pragma once
// The nodes of the opponent's behaviour graph: triggers, card choices, counters, taunts and
// inputs that read the battle's turn records (SELF is the opponent whenever a brain runs).
#include <string>
#include <vector>

#include "battles/ai/brain.h"
#include "battles/engine/battle_stat.h"
#include "battles/engine/turn_phase.h"
#include "narrative/nodes/vardune_node.h"
#include "world/content/trait.h"

namespace Engine::Data { class TypeRegistry; }
namespace Vardune::Battles { class CharacterTurn; }

namespace Vardune::Battles::AI::Nodes {

using Utilties::Nodes::ExecutionFlowPort;

class BrainNode : public Utilties::Nodes::VarduneNode {
 public:
  // The node's graph as a brain, or none.
  Brain* GetBrain() const { return GraphAs<Brain>(); }
};

// Only declared, with void as the default, so that the specialization below can serve as the
// common base of the port-typed triggers.
template <class T = void>
class BrainTrigger;

template <>
class BrainTrigger<void> : public BrainNode {
 public:
  // Called by Brain::ExecuteTypeTriggers for each trigger of the wanted class.
  virtual void Execute() = 0;
};

// A trigger with one outgoing flow port of type T; executing it follows whatever is connected
// there.
template <class T>
class BrainTrigger : public BrainTrigger<void> {
 public:
  T trigger{};

  void Describe(Engine::Data::FieldVisitor& v) override {
    Utilties::Nodes::DeclarePort<Utilties::Nodes::FlowOutputAttribute>(v, "trigger", trigger);
  }
  // A flow port carries no value, so the answer is empty for whichever port is asked.
  Engine::Graph::PortValue GetValue(const Engine::Graph::NodePort&) override { return {}; }
  // The name must match the one declared in Describe, since the port is found by that string.
  void Execute() override { ContinueOnPort("trigger"); }
};

// Base of the nodes that read a value of type T. A subclass supplies only Evaluate; GetValue deals
// with the missing brain or battle.
template <class T>
class BrainInputNode : public BrainNode {
 public:
  // Declares the output port and its type. GetValue does not read it but computes the value afresh
  // at each request, so a counter changed earlier in the chain is seen at once.
  T value{};

  void Describe(Engine::Data::FieldVisitor& v) override {
    Utilties::Nodes::DeclarePort<Utilties::Nodes::ValueOutputAttribute>(v, "value", value);
  }
  Engine::Graph::PortValue GetValue(const Engine::Graph::NodePort&) override {
    Brain* brain = GetBrain();
    // Outside a trigger run the result is an empty PortValue, which differs from a real 0 or
    // false.
    if (!brain || !brain->BattleStatSource()) return {};
    return Engine::Graph::PortValue(Evaluate(*brain));
  }
  // Through GetValue this is reached only with a battle present, though the character's record may
  // still be missing.
  virtual T Evaluate(Brain& brain) = 0;

 protected:
  // The record the designation names relative to the side being evaluated.
  static CharacterTurn* Record(Brain& brain, CharacterDesignation owner);
};

using IntegerBrainInput = BrainInputNode<int32_t>;
using FloatBrainInput = BrainInputNode<float>;
using BoolBrainInput = BrainInputNode<bool>;

// Built on SingleActionNode and not on BrainNode, hence its own GetBrain. The base depends on T,
// so GraphAs has to be called through this->template.
template <class T>
class BrainSingleActionNode : public Utilties::Nodes::SingleActionNode<T> {
 public:
  TurnPhase GetPreferredTurnPhase() override { return TurnPhase::INIT_SPINNERS; }
  Brain* GetBrain() const { return this->template GraphAs<Brain>(); }
};

// The chainable counterpart: the same turn phase and brain access, on ChainableActionNode.
template <class T>
class BrainChainableActionNode : public Utilties::Nodes::ChainableActionNode<T> {
 public:
  TurnPhase GetPreferredTurnPhase() override { return TurnPhase::INIT_SPINNERS; }
  Brain* GetBrain() const { return this->template GraphAs<Brain>(); }
};

// PlayCard and PlayCardAtIndex derive from this one, SetCounterValue and Taunt from
// BrainChainableAction.
class SinglePlayCardAction : public BrainSingleActionNode<ExecutionFlowPort> {};
class BrainSingleAction : public BrainSingleActionNode<ExecutionFlowPort> {};
class ChainablePlayCardAction : public BrainChainableActionNode<ExecutionFlowPort> {};
class BrainChainableAction : public BrainChainableActionNode<ExecutionFlowPort> {};
class PlayCardFlowPort {};

// The trigger classes add nothing but a name; what matters is that they are distinct types,
// because Brain selects them with dynamic_cast. This one runs right after the counters are
// emptied, so its chain is the place to give them starting values.
class BattleStartedTrigger : public Engine::DataAssetOf<BattleStartedTrigger, BrainTrigger<ExecutionFlowPort>> {
 public:
  std::string GetDefaultNodeName() const override { return "Battle Started"; }
};
// Runs when a card is asked for, except when a full special meter supplies the card instead.
class ResolveCardTrigger : public Engine::DataAssetOf<ResolveCardTrigger, BrainTrigger<ExecutionFlowPort>> {
 public:
  std::string GetDefaultNodeName() const override { return "Resolve Card"; }
};
// Its chain may change counters, which the next Resolve Card run then reads. A card picked here
// has no effect, since GetNextCard clears the choice before it starts.
class TurnCompleteTrigger : public Engine::DataAssetOf<TurnCompleteTrigger, BrainTrigger<ExecutionFlowPort>> {
 public:
  std::string GetDefaultNodeName() const override { return "Turn Complete"; }
};

class PlayCard : public Engine::DataAssetOf<PlayCard, SinglePlayCardAction> {
 public:
  RuneCard::AssetReference card;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Play Card"; }

 protected:
  void PerformAction() override;
};

class PlayCardAtIndex : public Engine::DataAssetOf<PlayCardAtIndex, SinglePlayCardAction> {
 public:
  // Used when the "index" port supplies no value. It counts from 0 and is clamped to the list.
  int32_t index = 0;
  // The order matters, as the index picks by position.
  std::vector<RuneCard::AssetReference> cards;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Play Card at Index"; }

 protected:
  void PerformAction() override;
};

// Changes a named counter of the running battle; GetCounterNode reads it back under the same name.
class SetCounterValue : public Engine::DataAssetOf<SetCounterValue, BrainChainableAction> {
 public:
  // The numbers must agree with the EnumNames table at the end of the file.
  enum class Operation : int32_t { ADD = 0, SET = 1 };

  std::string counterName;
  Operation operation = Operation::ADD;
  // Used when the "operand" port supplies no value; with SET it is the new value, with ADD the
  // amount to add, which may be negative.
  int32_t operand = 0;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Set Counter"; }

 protected:
  void PerformAction() override;
};

class Taunt : public Engine::DataAssetOf<Taunt, BrainChainableAction> {
 public:
  std::string message;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Taunt"; }

 protected:
  void PerformAction() override;
};

class BaseStatInputNode : public Engine::DataAssetOf<BaseStatInputNode, IntegerBrainInput> {
 public:
  // The numbering leaves out 2 and 3. A new entry needs a case in Evaluate, where it would
  // otherwise read as 0, and a row in the EnumNames table.
  enum class Stat : int32_t {
    BASE_ATTACK = 0,
    BASE_DEFENSE = 1,
    CURRENT_HEALTH = 4,
    MAX_HEALTH = 5,
    MIGHT_LEVEL = 6,
    RUSE_LEVEL = 7,
    ARCANE_LEVEL = 8,
    BASE_FIRE_ATTACK = 9,
    BASE_FIRE_DEFENSE = 10,
    BASE_ICE_ATTACK = 11,
    BASE_ICE_DEFENSE = 12,
    BASE_POISON_ATTACK = 13,
    BASE_POISON_DEFENSE = 14,
    BASE_EARTH_ATTACK = 15,
    BASE_EARTH_DEFENSE = 16,
    LASTING_EFFECT_COUNT = 17,
    START_HEALTH = 18,
  };

  CharacterDesignation owner = CharacterDesignation::SELF;
  Stat stat = Stat::BASE_ATTACK;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Base Stat Input"; }
  int32_t Evaluate(Brain& brain) override;
};

class DamageInputNode : public Engine::DataAssetOf<DamageInputNode, IntegerBrainInput> {
 public:
  enum class Turn : int32_t { THIS_TURN = 0, PREVIOUS_TURN = 1 };
  enum class Type : int32_t { ELEMENTAL = 0, TOTAL = 1 };

  // The side that took the damage, not the one that dealt it: SELF gives what the opponent running
  // this brain has suffered.
  CharacterDesignation damageRecipient = CharacterDesignation::SELF;
  Turn turn = Turn::PREVIOUS_TURN;
  Type type = Type::TOTAL;
  // Matters only when type is ELEMENTAL.
  Elements element = Elements::PHYSICAL;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Damage Report"; }
  int32_t Evaluate(Brain& brain) override;
};

class GetCounterNode : public Engine::DataAssetOf<GetCounterNode, IntegerBrainInput> {
 public:
  // Must match the name in SetCounterValue exactly; a misspelt name reads as 0 without any
  // warning.
  std::string counterName;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Get Counter"; }
  // Needs no battle test of its own, as GetValue has already made it.
  int32_t Evaluate(Brain& brain) override { return brain.GetCounterValue(counterName); }
};

// True when at least one lasting effect on the owner is an attack, or defense, effect of the
// chosen element.
class HasElementalEffectNode : public Engine::DataAssetOf<HasElementalEffectNode, BoolBrainInput> {
 public:
  enum class Type : int32_t { ATTACK = 0, DEFENSE = 1 };

  CharacterDesignation owner = CharacterDesignation::SELF;
  Elements element = Elements::PHYSICAL;
  Type type = Type::ATTACK;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Has Elemental Effect"; }
  bool Evaluate(Brain& brain) override;
};

class HasTraitNode : public Engine::DataAssetOf<HasTraitNode, BoolBrainInput> {
 public:
  enum class Category : int32_t { NATURE = 0, CONDITION = 1, EITHER = 2 };

  // Seen from the brain's side, OPPONENT is the player, so by default the node asks about the
  // player's traits.
  CharacterDesignation owner = CharacterDesignation::OPPONENT;
  Category category = Category::EITHER;
  // Left unset, the node answers false.
  Trait::AssetReference trait;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Has Trait"; }
  bool Evaluate(Brain& brain) override;
};

class TraitCountNode : public Engine::DataAssetOf<TraitCountNode, IntegerBrainInput> {
 public:
  // Numbered differently from HasTraitNode::Category: 0 is BOTH here but NATURE there, so the two
  // cannot be swapped.
  enum class Category : int32_t { BOTH = 0, NATURES = 1, CONDITIONS = 2 };

  CharacterDesignation owner = CharacterDesignation::OPPONENT;
  Category category = Category::BOTH;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Trait Count"; }
  int32_t Evaluate(Brain& brain) override;
};

// The behaviour graph and its node types, by class name.
void RegisterBrainTypes(Engine::Data::TypeRegistry& registry);

}  // namespace Vardune::Battles::AI::Nodes

// These specializations belong to a template in Engine::Data and so stand outside the node
// namespace. Each row pairs an enum's number with its name and must follow the enum when that
// changes.
template <>
struct Engine::Data::EnumNames<Vardune::Battles::AI::Nodes::SetCounterValue::Operation> {
  static constexpr std::array<EnumName, 2> values{{{0, "ADD"}, {1, "SET"}}};
};
template <>
struct Engine::Data::EnumNames<Vardune::Battles::AI::Nodes::BaseStatInputNode::Stat> {
  // 17 rows: 0 and 1, then 4 to 18. The size must be raised with each new row: too small fails to
  // compile, too large leaves a blank row numbered 0.
  static constexpr std::array<EnumName, 17> values{{{0, "BASE_ATTACK"},
                                                    {1, "BASE_DEFENSE"},
                                                    {4, "CURRENT_HEALTH"},
                                                    {5, "MAX_HEALTH"},
                                                    {6, "MIGHT_LEVEL"},
                                                    {7, "RUSE_LEVEL"},
                                                    {8, "ARCANE_LEVEL"},
                                                    {9, "BASE_FIRE_ATTACK"},
                                                    {10, "BASE_FIRE_DEFENSE"},
                                                    {11, "BASE_ICE_ATTACK"},
                                                    {12, "BASE_ICE_DEFENSE"},
                                                    {13, "BASE_POISON_ATTACK"},
                                                    {14, "BASE_POISON_DEFENSE"},
                                                    {15, "BASE_EARTH_ATTACK"},
                                                    {16, "BASE_EARTH_DEFENSE"},
                                                    {17, "LASTING_EFFECT_COUNT"},
                                                    {18, "START_HEALTH"}}};
};
template <>
struct Engine::Data::EnumNames<Vardune::Battles::AI::Nodes::DamageInputNode::Turn> {
  static constexpr std::array<EnumName, 2> values{{{0, "THIS_TURN"}, {1, "PREVIOUS_TURN"}}};
};
template <>
struct Engine::Data::EnumNames<Vardune::Battles::AI::Nodes::DamageInputNode::Type> {
  static constexpr std::array<EnumName, 2> values{{{0, "ELEMENTAL"}, {1, "TOTAL"}}};
};
template <>
struct Engine::Data::EnumNames<Vardune::Battles::AI::Nodes::HasElementalEffectNode::Type> {
  static constexpr std::array<EnumName, 2> values{{{0, "ATTACK"}, {1, "DEFENSE"}}};
};
// The names are singular here and plural in TraitCountNode's table, so "NATURE" and "NATURES" are
// not interchangeable in data.
template <>
struct Engine::Data::EnumNames<Vardune::Battles::AI::Nodes::HasTraitNode::Category> {
  static constexpr std::array<EnumName, 3> values{{{0, "NATURE"}, {1, "CONDITION"}, {2, "EITHER"}}};
};
template <>
struct Engine::Data::EnumNames<Vardune::Battles::AI::Nodes::TraitCountNode::Category> {
  static constexpr std::array<EnumName, 3> values{{{0, "BOTH"}, {1, "NATURES"}, {2, "CONDITIONS"}}};
};
