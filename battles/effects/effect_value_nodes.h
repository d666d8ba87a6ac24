/*
 * Supplies the numbers and flags that effect graphs work with. Each node holds its settings and
 * results as plain fields, names them to the engine in Describe and answers a port request in
 * GetValue. The input nodes derive from EffectInputNode and take their answer from the battle,
 * while RoundingNode and MathOperationNode derive from MathNode and work on numbers given to them.
 * The tables at the end pair the enumeration numbers with their texts and have to change together
 * with the enumerations.
 */
#pragma once
// Value nodes of effect graphs: inputs that read the turn records of the battle being walked
// (relative to the side being evaluated) and the math nodes that combine numbers. Outside a
// walk, or in a graph of another kind, the inputs answer 0 or false. Nothing is cached.
#include <array>
#include <cstdint>
#include <string>

#include "battles/effects/effect_node.h"
#include "battles/engine/battle_stat.h"
#include "battles/engine/turn_phase.h"
#include "narrative/nodes/vardune_node.h"

namespace Vardune::RuneCards::EffectNodes {

using Engine::Graph::NodePort;
using Engine::Graph::PortValue;

// The tie rule below keeps the answer definite when both sides are equally fast: the player's side
// reads true and the other side false.
class DidStrikeFirstInputNode : public Engine::DataAssetOf<DidStrikeFirstInputNode, EffectInputNode> {
 public:
  bool didStrikeFirst = false;
  void Describe(Engine::Data::FieldVisitor& v) override;
  // Ties go to the player.
  PortValue GetValue(const NodePort& port) override;
  std::string GetDefaultNodeName() const override { return "Did Strike First"; }
};

// One value of the owner's stats after the spinner multipliers.
class EffectCalculatedStatInputNode : public Engine::DataAssetOf<EffectCalculatedStatInputNode, EffectInputNode> {
 public:
  // The number 2 belongs to no member. Code that looks a value up in the name table, such as
  // EnumText, finds no row for it and falls back on the text "2". The numbers are written out so
  // that adding or moving a member does not shift the others.
  enum class Stat : int32_t {
    ATTACK = 0,
    DEFENSE = 1,
    FIRE_ATTACK = 3,
    FIRE_DEFENSE = 4,
    ICE_ATTACK = 5,
    ICE_DEFENSE = 6,
    POISON_ATTACK = 7,
    POISON_DEFENSE = 8,
    EARTH_ATTACK = 9,
    EARTH_DEFENSE = 10,
  };
  // SELF means the side being evaluated, not the player, so one graph serves either side
  // unchanged.
  Battles::CharacterDesignation owner = Battles::CharacterDesignation::SELF;
  Stat stat = Stat::ATTACK;
  int32_t value = 0;
  void Describe(Engine::Data::FieldVisitor& v) override;
  PortValue GetValue(const NodePort& port) override;
  std::string GetDefaultNodeName() const override { return "Calculated Stat Input"; }
};

// Has an owner like the stat nodes, so a graph can read both sides' speeds with two of these nodes
// and compare them.
class EffectCardSpeedInputNode : public Engine::DataAssetOf<EffectCardSpeedInputNode, EffectInputNode> {
 public:
  Battles::CharacterDesignation owner = Battles::CharacterDesignation::SELF;
  int32_t speed = 0;
  void Describe(Engine::Data::FieldVisitor& v) override;
  PortValue GetValue(const NodePort& port) override;
  std::string GetDefaultNodeName() const override { return "Card Speed Input"; }
};

// The owner's equipment values (with buffs), health and attribute levels.
class EffectInputCharacterStatNode : public Engine::DataAssetOf<EffectInputCharacterStatNode, EffectInputNode> {
 public:
  // Numbered independently of EffectCalculatedStatInputNode::Stat, so a number must not be carried
  // from one to the other: 3 is EQUIPPED_WEIGHT here and FIRE_ATTACK there. Here too 2 is unused,
  // and START_HEALTH stands at 17, apart from the other health values at 4 and 5.
  enum class Stat : int32_t {
    BASE_ATTACK = 0,
    BASE_DEFENSE = 1,
    EQUIPPED_WEIGHT = 3,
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
    START_HEALTH = 17,
  };
  Battles::CharacterDesignation owner = Battles::CharacterDesignation::SELF;
  Stat stat = Stat::BASE_ATTACK;
  int32_t value = 0;
  void Describe(Engine::Data::FieldVisitor& v) override;
  // Equipped weight is no battle value and reads 0.
  PortValue GetValue(const NodePort& port) override;
  std::string GetDefaultNodeName() const override { return "Base Stat Input"; }
};

// The multiplier of the region the owner's named ring stopped on.
class EffectInputSpinnerMultiplierResultNode
    : public Engine::DataAssetOf<EffectInputSpinnerMultiplierResultNode, EffectInputNode> {
 public:
  Battles::CharacterDesignation owner = Battles::CharacterDesignation::SELF;
  // Picks the ring alone. There is no region field, because the region follows from where that
  // ring stopped.
  Spinners::SpinnerRing spinner = Spinners::SpinnerRing::ATTACK;
  float result = 0;
  void Describe(Engine::Data::FieldVisitor& v) override;
  PortValue GetValue(const NodePort& port) override;
  std::string GetDefaultNodeName() const override { return "Spinner Result Input"; }
};

// The share of one region on one of the owner's rings.
class EffectSpinnerRegionSizeInputNode : public Engine::DataAssetOf<EffectSpinnerRegionSizeInputNode, EffectInputNode> {
 public:
  Battles::CharacterDesignation owner = Battles::CharacterDesignation::SELF;
  Spinners::SpinnerRing ring = Spinners::SpinnerRing::ATTACK;
  // Here the graph names the region itself, in contrast to the multiplier node above, which takes
  // the one the ring stopped on.
  Spinners::SpinnerRegion region = Spinners::SpinnerRegion::NORMAL;
  float value = 0;
  void Describe(Engine::Data::FieldVisitor& v) override;
  PortValue GetValue(const NodePort& port) override;
  std::string GetDefaultNodeName() const override { return "Spinner Region Size"; }
};

// Has no owner field: the answer concerns the side being evaluated, which lets a graph shared by
// both sides branch on whose turn record it is working for.
class IsPlayerInputNode : public Engine::DataAssetOf<IsPlayerInputNode, EffectInputNode> {
 public:
  bool isPlayer = false;
  void Describe(Engine::Data::FieldVisitor& v) override;
  PortValue GetValue(const NodePort& port) override;
  std::string GetDefaultNodeName() const override { return "Is Player"; }
};

class RoundingNode : public Engine::DataAssetOf<RoundingNode, Utilties::Nodes::MathNode> {
 public:
  // RoundByMode of the lasting effects takes the same numbers as a plain int, so the two must stay
  // in step. For 2.5 the modes give 2, 2 and 3 in this order; for -2.5 they give -2, -3 and -2.
  enum class Mode : int32_t { ROUND = 0, FLOOR = 1, CEIL = 2 };
  float floatValue = 0;
  Mode mode = Mode::ROUND;
  int32_t intValue = 0;
  void Describe(Engine::Data::FieldVisitor& v) override;
  PortValue GetValue(const NodePort& port) override;
  std::string GetDefaultNodeName() const override { return "Round"; }

  // FLOOR down, CEIL up, anything else to nearest with halves to even; not-a-number gives 0.
  static int32_t Apply(float value, Mode mode);
};

// Compute is static and gets everything as arguments, so it depends on no node state and takes no
// rounding mode. The mode therefore leaves the quotient itself alone: 7 DIVIDE 2 is 3.5, which
// ROUND takes to 4 and FLOOR to 3.
class MathOperationNode : public Engine::DataAssetOf<MathOperationNode, Utilties::Nodes::MathNode> {
 public:
  // MODULO of -7 and 3 is -1, not 2, because the sign comes from a. DIVIDE of 0 by 0 departs from
  // plain float division, which would give not-a-number and spoil every sum it entered.
  enum class Operation : int32_t { ADD = 0, SUBTRACT = 1, MULTIPLY = 2, DIVIDE = 3, MODULO = 4, EXP = 5 };
  float a = 0;
  float b = 0;
  Operation operation = Operation::ADD;
  RoundingNode::Mode roundingMode = RoundingNode::Mode::ROUND;
  float floatResult = 0;
  int32_t roundedResult = 0;
  void Describe(Engine::Data::FieldVisitor& v) override;
  PortValue GetValue(const NodePort& port) override;
  std::string GetDefaultNodeName() const override { return "Math Op"; }

  // 0 / 0 gives 0; x / 0 the infinite quotient; the remainder takes the sign of a.
  static float Compute(float a, float b, Operation operation);
};

}  // namespace Vardune::RuneCards::EffectNodes

// Stands outside the Vardune namespace because a specialization has to be declared in a namespace
// that encloses its template. It belongs in the header beside the enumeration, since it must be
// seen before the first use of the names.
template <>
struct Engine::Data::EnumNames<Vardune::RuneCards::EffectNodes::EffectCalculatedStatInputNode::Stat> {
  static constexpr std::array<EnumName, 10> values{{{0, "ATTACK"},
                                                    {1, "DEFENSE"},
                                                    {3, "FIRE_ATTACK"},
                                                    {4, "FIRE_DEFENSE"},
                                                    {5, "ICE_ATTACK"},
                                                    {6, "ICE_DEFENSE"},
                                                    {7, "POISON_ATTACK"},
                                                    {8, "POISON_DEFENSE"},
                                                    {9, "EARTH_ATTACK"},
                                                    {10, "EARTH_DEFENSE"}}};
};
// The count is the number of rows, not the highest number plus one: 0 to 17 without the unused 2
// makes 17 rows. A new member needs a row and a higher count.
template <>
struct Engine::Data::EnumNames<Vardune::RuneCards::EffectNodes::EffectInputCharacterStatNode::Stat> {
  static constexpr std::array<EnumName, 17> values{{{0, "BASE_ATTACK"},
                                                    {1, "BASE_DEFENSE"},
                                                    {3, "EQUIPPED_WEIGHT"},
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
                                                    {17, "START_HEALTH"}}};
};
// Covers MathOperationNode::roundingMode as well, which has this same type.
template <>
struct Engine::Data::EnumNames<Vardune::RuneCards::EffectNodes::RoundingNode::Mode> {
  static constexpr std::array<EnumName, 3> values{{{0, "ROUND"}, {1, "FLOOR"}, {2, "CEIL"}}};
};
// The numbers run from 0 to 5 without a gap, but lookups such as EnumText compare the stored
// number and do not index by position.
template <>
struct Engine::Data::EnumNames<Vardune::RuneCards::EffectNodes::MathOperationNode::Operation> {
  static constexpr std::array<EnumName, 6> values{
      {{0, "ADD"}, {1, "SUBTRACT"}, {2, "MULTIPLY"}, {3, "DIVIDE"}, {4, "MODULO"}, {5, "EXP"}}};
};
