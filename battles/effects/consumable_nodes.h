/*
 * Splits a consumable's graph into two families of nodes. Action nodes derive from BuffNode and
 * work in PerformAction, along the flow that ExecutionTrigger starts; value nodes derive from
 * BuffInputNode and compute in Evaluate when their port is asked. Both reach the running use
 * through the consumable that owns the graph, so the nodes themselves hold settings and no record
 * of the use. The buffs and effects they make carry their own copies of those settings.
 */
#pragma once
// The nodes of a consumable's effect graph: the root trigger, the buff nodes (stat and health
// buffs, and the attribute and card-speed boosts that go onto the battle as lasting effects),
// the two buffs they make, and the inputs that read the characters. In these graphs SELF is
// always the player and OPPONENT the opponent.
#include <string>

#include "battles/effects/lasting_turn_effects.h"
#include "battles/engine/battle_stat.h"
#include "battles/engine/turn_phase.h"
#include "narrative/nodes/vardune_node.h"
#include "world/consumables/buff_processor.h"
#include "world/content/character.h"

namespace Engine::Data { class TypeRegistry; }

namespace Vardune::Consumables::Nodes {

using Utilties::Nodes::ExecutionFlowPort;

// Starts the graph's flow. Execute has no work of its own and only passes control to whatever is
// connected to next.
class ExecutionTrigger : public Engine::DataAssetOf<ExecutionTrigger, Utilties::Nodes::VarduneNode>,
                         public Utilties::Nodes::IExecutableNode {
 public:
  ExecutionFlowPort next;

  void Describe(Engine::Data::FieldVisitor& v) override;
  // The only port declared here carries flow, so a request for a value gets an empty PortValue.
  Engine::Graph::PortValue GetValue(const Engine::Graph::NodePort&) override { return {}; }
  std::string GetDefaultNodeName() const override { return "Execution Trigger"; }
  Battles::TurnPhase GetPreferredTurnPhase() override { return Battles::TurnPhase::INIT_BASE; }
  bool GetIsRootCaller() override { return true; }
  void Execute() override { ContinueOnPort("next"); }
};

// Gives its subclasses access to the side, buffer and battle of the running use. Each accessor can
// return none, and a subclass has to check before it acts.
class BuffNode : public Utilties::Nodes::ChainableActionNode<ExecutionFlowPort> {
 public:
  Battles::TurnPhase GetPreferredTurnPhase() override { return Battles::TurnPhase::INIT_SPINNERS; }
  // The node's graph as a consumable, or none.
  Consumables::Consumable* Consumable() const { return GraphAs<Consumables::Consumable>(); }

 protected:
  // The player (SELF) or the opponent (OPPONENT) of the running use, or none.
  ICharacter* Target(Battles::CharacterDesignation target) const;
  // The list that collects buffs for the given side of the running use, or none. The node does not
  // own it.
  BuffList* Buffer(Battles::CharacterDesignation target) const;
  // The battle of the running use, or none.
  Battles::Battle* UseBattle() const;
};

// The default argument lets BuffInputNode<> name the untyped base below, as the registry and the
// Source enum do.
template <class T = void>
class BuffInputNode;

// Holds what does not depend on the value type. It has to be defined before the typed template,
// which derives from it and needs a complete base.
template <>
class BuffInputNode<void> : public Utilties::Nodes::VarduneNode {
 public:
  enum class Source : int32_t { BASE = 0, CURRENT_BUFF = 1 };

  Consumables::Consumable* Consumable() const { return GraphAs<Consumables::Consumable>(); }

 protected:
  // The character of the running use, or none outside a use.
  ICharacter* Character(Battles::CharacterDesignation owner) const;
  // The world cached on the consumable, or none when the node's graph is not a consumable.
  IWorld* World() const;
};

// Adds a single output port of type T. A subclass supplies Evaluate and, if it overrides Describe,
// calls this one so that the port stays declared.
template <class T>
class BuffInputNode : public BuffInputNode<void> {
 public:
  // Backs the port declaration only: GetValue returns a fresh result and does not store it here.
  T value{};

  void Describe(Engine::Data::FieldVisitor& v) override {
    Utilties::Nodes::DeclarePort<Utilties::Nodes::ValueOutputAttribute>(v, "value", value);
  }
  // The port argument is ignored because this class declares just one output. Every request
  // evaluates again, so the result follows the character's present state.
  Engine::Graph::PortValue GetValue(const Engine::Graph::NodePort&) override { return Engine::Graph::PortValue(Evaluate()); }

 protected:
  virtual T Evaluate() = 0;
};

// Changes attack or defense for one element through ApplyBuffEffects and leaves the instant hook
// empty. HealthBuff does the reverse.
class StatBuff : public IBuff {
 public:
  enum class Stat : int32_t { ATTACK = 0, DEFENSE = 1 };

  Stat stat = Stat::ATTACK;
  Battles::Elements element = Battles::Elements::PHYSICAL;
  // Signed amount; a negative value weakens the stat.
  int32_t buff = 0;
  // Passed to the detail tracker with the amount; StatBuffNode fills it with the consumable's
  // display name.
  std::string sourceName;

  // The count is only stored here: this class neither lowers it nor acts when it reaches 0.
  int32_t TurnsRemaining() const override { return _turnsRemaining; }
  void SetTurnsRemaining(int32_t turns) override { _turnsRemaining = turns; }
  void ApplyBuffEffects(ICharacter& owner, IWorld& world) override;
  void ApplyInstantEffects(ICharacter&, IWorld&) override {}
  void RegisterDetails(Battles::BattleBuffDetailTracker& tracker) override;

 private:
  int32_t _turnsRemaining = 0;
};

// Makes one StatBuff per run and appends it to the buffer of buffTarget.
class StatBuffNode : public Engine::DataAssetOf<StatBuffNode, BuffNode> {
 public:
  Battles::CharacterDesignation buffTarget = Battles::CharacterDesignation::SELF;
  StatBuff::Stat stat = StatBuff::Stat::ATTACK;
  Battles::Elements element = Battles::Elements::PHYSICAL;
  // This value and turns are the defaults handed over when the ports of the same name are read.
  int32_t buff = 0;
  int32_t turns = 1;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Stat Buff"; }

 protected:
  void PerformAction() override;
};

// Makes one HealthBuff per run. The buff is nested because it serves this node alone in these
// files.
class HealthBuffNode : public Engine::DataAssetOf<HealthBuffNode, BuffNode> {
 public:
  // Heals (or harms) at its use and after every turn it is still present.
  class HealthBuff : public IBuff {
   public:
    // Positive heals, negative harms.
    int32_t buff = 0;
    std::string sourceName;

    int32_t TurnsRemaining() const override { return _turnsRemaining; }
    void SetTurnsRemaining(int32_t turns) override { _turnsRemaining = turns; }
    void ApplyBuffEffects(ICharacter&, IWorld&) override {}
    // What the owner's clamp leaves over goes to the ally, which gets the whole amount.
    void ApplyInstantEffects(ICharacter& owner, IWorld& world) override;
    void RegisterDetails(Battles::BattleBuffDetailTracker& tracker) override;

   private:
    int32_t _turnsRemaining = 0;
  };

  Battles::CharacterDesignation target = Battles::CharacterDesignation::SELF;
  int32_t buff = 0;
  int32_t turns = 1;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Health Buff"; }

 protected:
  void PerformAction() override;
};

// Boosts a discipline through a lasting effect on the battle, so nothing is added to the buff
// buffers.
class AttributeBuffNode : public Engine::DataAssetOf<AttributeBuffNode, BuffNode> {
 public:
  Battles::CharacterDesignation buffTarget = Battles::CharacterDesignation::SELF;
  // Uses the character's own Discipline enum, not the Attribute enum of AttributeBuffInputNode;
  // the two are separate types.
  Character::Discipline attribute = Character::Discipline::MIGHT;
  int32_t buff = 0;
  int32_t turns = 1;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Attribute Buff"; }

 protected:
  void PerformAction() override;
};

// Puts a rune speed effect on the battle for the side in owner. A target other than SELF or
// OPPONENT produces no effect.
class CardSpeedBuffNode : public Engine::DataAssetOf<CardSpeedBuffNode, BuffNode> {
 public:
  Battles::CharacterDesignation owner = Battles::CharacterDesignation::SELF;
  RuneCards::ActionNodes::BoostRuneSpeedEffect::Operator operation = RuneCards::ActionNodes::BoostRuneSpeedEffect::Operator::ADD;
  // What operation is applied with; the default passed along when the "operand" port is read.
  int32_t operand = 0;
  int32_t turns = 1;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Card Speed Buff"; }

 protected:
  void PerformAction() override;
};

// Supplies a discipline level to other nodes, counting the ally's level where it is higher.
class AttributeBuffInputNode : public Engine::DataAssetOf<AttributeBuffInputNode, BuffInputNode<int32_t>> {
 public:
  // The numbers are matched by the EnumNames table at the end of the file, so both must be changed
  // together.
  enum class Attribute : int32_t { MIGHT = 0, RUSE = 1, ARCANE = 2 };

  Battles::CharacterDesignation owner = Battles::CharacterDesignation::SELF;
  Attribute attribute = Attribute::MIGHT;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Attribute Input"; }

 protected:
  int32_t Evaluate() override;
};

// Supplies the owner's present or maximum health, read at the moment of the request; 0 outside a
// use.
class HealthBuffInputNode : public Engine::DataAssetOf<HealthBuffInputNode, BuffInputNode<int32_t>> {
 public:
  enum class Type : int32_t { CURRENT = 0, MAX = 1 };

  Battles::CharacterDesignation owner = Battles::CharacterDesignation::SELF;
  Type type = Type::CURRENT;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Health Input"; }

 protected:
  int32_t Evaluate() override;
};

// Supplies one element of a character's attack or defense, taken from the equipped weapon or
// armor.
class StatBuffInputNode : public Engine::DataAssetOf<StatBuffInputNode, BuffInputNode<int32_t>> {
 public:
  enum class Stat : int32_t { ATTACK = 0, DEFENSE = 1 };

  Battles::CharacterDesignation owner = Battles::CharacterDesignation::SELF;
  Stat stat = Stat::ATTACK;
  Battles::Elements element = Battles::Elements::PHYSICAL;
  // BASE reads the equipment alone; CURRENT_BUFF adds the character's buffs and does not go below
  // 0.
  BuffInputNode<>::Source source = BuffInputNode<>::Source::CURRENT_BUFF;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Stat Input"; }

 protected:
  int32_t Evaluate() override;
};

// The consumable node types, by class name.
void RegisterConsumableNodeTypes(Engine::Data::TypeRegistry& registry);

}  // namespace Vardune::Consumables::Nodes

// The name tables stand after the namespace closes, because a specialization of
// Engine::Data::EnumNames cannot be declared inside Vardune. Each entry pairs an enumerator's
// number with its name, and the array size has to grow with the enum.
template <>
struct Engine::Data::EnumNames<Vardune::Consumables::Nodes::BuffInputNode<>::Source> {
  static constexpr std::array<EnumName, 2> values{{{0, "BASE"}, {1, "CURRENT_BUFF"}}};
};
template <>
struct Engine::Data::EnumNames<Vardune::Consumables::Nodes::StatBuff::Stat> {
  static constexpr std::array<EnumName, 2> values{{{0, "ATTACK"}, {1, "DEFENSE"}}};
};
template <>
struct Engine::Data::EnumNames<Vardune::Consumables::Nodes::AttributeBuffInputNode::Attribute> {
  static constexpr std::array<EnumName, 3> values{{{0, "MIGHT"}, {1, "RUSE"}, {2, "ARCANE"}}};
};
template <>
struct Engine::Data::EnumNames<Vardune::Consumables::Nodes::HealthBuffInputNode::Type> {
  static constexpr std::array<EnumName, 2> values{{{0, "CURRENT"}, {1, "MAX"}}};
};
// StatBuff::Stat has the same names and numbers but is a different type, so its table does not
// cover this one.
template <>
struct Engine::Data::EnumNames<Vardune::Consumables::Nodes::StatBuffInputNode::Stat> {
  static constexpr std::array<EnumName, 2> values{{{0, "ATTACK"}, {1, "DEFENSE"}}};
};
