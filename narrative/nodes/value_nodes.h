/*
 * Declares the nodes that deliver a value and take no part in the execution flow. Each class pairs
 * fields, which Describe exposes as ports or plain settings, with a GetValue that works out the
 * answer. Most hold no state between reads; the exceptions are the random nodes' fallback
 * generator and the cache of the CachedValueNode family, so for these two groups the number or
 * timing of reads matters. The tables at the end give the enumerators their text names.
 */
#pragma once
// Value nodes every graph kind may use: constants, random numbers, interpolation, per-frame
// cached values, comparisons and selections. They are pulled: a read computes the output at
// once from the inputs (each read through its port, or the node's own field when unconnected).
#include <array>
#include <cstdint>

#include "engine/core/random.h"
#include "narrative/nodes/vardune_node.h"

namespace Vardune::Utilties::Nodes {

using Engine::Graph::NodePort;
using Engine::Graph::PortValue;

// A constant: `value` is both the authored field and the output, so a read simply returns it.
// FloatValueNode works the same way.
class IntValueNode : public Engine::DataAssetOf<IntValueNode, MathNode> {
 public:
  int32_t value = 0;
  void Describe(Engine::Data::FieldVisitor& v) override;
  PortValue GetValue(const NodePort& port) override;
  std::string GetDefaultNodeName() const override { return "Integer Value"; }
};

class FloatValueNode : public Engine::DataAssetOf<FloatValueNode, MathNode> {
 public:
  float value = 0;
  void Describe(Engine::Data::FieldVisitor& v) override;
  PortValue GetValue(const NodePort& port) override;
  std::string GetDefaultNodeName() const override { return "Decimal Value"; }
};

// Draws from the running scene's generator when the graph offers a container, else from one
// of the node's own.
class RandomSourceNode : public MathNode {
 protected:
  // The reference may point to the shared generator or to the member below, so it is meant for use
  // at once and not for keeping.
  Engine::Random& Source();

 private:
  // Seeded when the node is constructed. Each node has its own, so draws from it do not disturb
  // other nodes.
  Engine::Random _ownRandom{Engine::Random::ClockSeed()};
};

// Every read draws anew, so two readers of the same node may get different numbers. Placing a
// CachedIntegerNode in between gives them one number per frame.
class RandomIntegerNode : public Engine::DataAssetOf<RandomIntegerNode, RandomSourceNode> {
 public:
  int32_t min = 0;
  int32_t max = 0;
  // Decides whether `max` itself can be drawn: 1 to 6 has six outcomes when set and five when not.
  bool inclusive = true;
  // Declares the output port's name and type; the drawn number is returned and not stored here.
  // Output fields of the other computing nodes, such as `clampedValue` and `result`, work the same
  // way.
  int32_t random = 0;
  void Describe(Engine::Data::FieldVisitor& v) override;
  // min <= r < max (+1 when inclusive); empty ranges give min, reversed ones 0.
  PortValue GetValue(const NodePort& port) override;
  std::string GetDefaultNodeName() const override { return "Random"; }
};

// Takes no `inclusive` setting, unlike the integer version, and likewise draws again on every
// read.
class RandomFloatNode : public Engine::DataAssetOf<RandomFloatNode, RandomSourceNode> {
 public:
  float min = 0;
  float max = 0;
  float random = 0;
  void Describe(Engine::Data::FieldVisitor& v) override;
  // min <= r <= max; reversed or NaN bounds give 0.
  PortValue GetValue(const NodePort& port) override;
  std::string GetDefaultNodeName() const override { return "Random"; }
};

// Expects minValue <= maxValue, which is not checked.
class ClampNode : public Engine::DataAssetOf<ClampNode, MathNode> {
 public:
  float unclampedValue = 0;
  float minValue = 0;
  float maxValue = 0;
  float clampedValue = 0;
  void Describe(Engine::Data::FieldVisitor& v) override;
  PortValue GetValue(const NodePort& port) override;
  std::string GetDefaultNodeName() const override { return "Clamp"; }
};

class LerpNode : public Engine::DataAssetOf<LerpNode, MathNode> {
 public:
  float a = 0;
  float b = 0;
  // The position between `a` and `b`, limited to 0..1 when read.
  float t = 0;
  float value = 0;
  void Describe(Engine::Data::FieldVisitor& v) override;
  PortValue GetValue(const NodePort& port) override;
  std::string GetDefaultNodeName() const override { return "Lerp"; }
};

// The reverse of LerpNode: finds how far `value` lies from `a` to `b`, as 0..1. With a 10, b 20
// and value 15 it gives 0.5, and it gives 0 when both ends are equal.
class InverseLerpNode : public Engine::DataAssetOf<InverseLerpNode, MathNode> {
 public:
  float a = 0;
  float b = 0;
  float value = 0;
  float t = 0;
  void Describe(Engine::Data::FieldVisitor& v) override;
  PortValue GetValue(const NodePort& port) override;
  std::string GetDefaultNodeName() const override { return "Inverse Lerp"; }
};

// One pull per rendered frame: every reader in a frame sees the same value. Without a clock
// to ask (a graph outside a running scene) every read pulls.
template <class Derived, class T>
class CachedValueNode : public Engine::DataAssetOf<Derived, MathNode> {
 public:
  // Fallback for the input port, and the source of its type through T.
  T input{};
  // Only declares the output port; the value served to readers is the private _cachedValue.
  T cachedValue{};

  void Describe(Engine::Data::FieldVisitor& v) override {
    DeclarePort<SingleInputAttribute>(v, "input", input);
    DeclarePort<ValueOutputAttribute>(v, "cachedValue", cachedValue);
  }
  PortValue GetValue(const NodePort&) override {
    int64_t frame = CurrentFrame();
    // The negative test is needed on its own: without a clock the frame stays -1, equals the
    // initial _frameOfCache, and would otherwise return the unset cache.
    if (frame < 0 || frame != _frameOfCache) {
      _cachedValue = this->GetInputValueOrDefault("input", input);
      // Remembers which frame the value belongs to. With the counter at 7, the first read pulls
      // and later reads return the same value until the counter changes, even if the input has
      // changed meanwhile.
      _frameOfCache = frame;
    }
    return _cachedValue;
  }

 private:
  int64_t CurrentFrame() const;
  // Starts at -1, which matches no counter from 0 upward, so the first read always pulls.
  int64_t _frameOfCache = -1;
  T _cachedValue{};
};

// The running scene's frame counter, or -1 when the graph offers no container with a clock.
int64_t CurrentFrameOf(const VarduneNode& node);

// Defined down here so that CurrentFrameOf is already declared when it is called.
template <class Derived, class T>
int64_t CachedValueNode<Derived, T>::CurrentFrame() const {
  return CurrentFrameOf(*this);
}

// This and the two classes below only fix the value type and the shown name; ports and caching
// come from the template.
class CachedBoolNode : public CachedValueNode<CachedBoolNode, bool> {
 public:
  std::string GetDefaultNodeName() const override { return "Cached Boolean"; }
};
class CachedFloatNode : public CachedValueNode<CachedFloatNode, float> {
 public:
  std::string GetDefaultNodeName() const override { return "Cached Decimal"; }
};
class CachedIntegerNode : public CachedValueNode<CachedIntegerNode, int32_t> {
 public:
  std::string GetDefaultNodeName() const override { return "Cached Integer"; }
};

class BoolComparison : public Engine::DataAssetOf<BoolComparison, LogicNode> {
 public:
  // The numbers are repeated in the EnumNames table at the end, so an enumerator must be added or
  // changed in both places. On two bools XOR gives the same result as NOT_EQUAL.
  enum class Type : int { EQUAL = 0, NOT_EQUAL = 1, AND = 2, OR = 3, XOR = 4 };
  bool a = false;
  Type type = Type::AND;
  bool b = false;
  bool result = false;
  void Describe(Engine::Data::FieldVisitor& v) override;
  PortValue GetValue(const NodePort& port) override;
  std::string GetDefaultNodeName() const override { return "Boolean Comparison"; }
};

class IntegerComparison : public Engine::DataAssetOf<IntegerComparison, LogicNode> {
 public:
  enum class Comparison : int {
    LESS_THAN = 0,
    LESS_THAN_OR_EQUAL = 1,
    GREATER_THAN = 2,
    GREATER_THAN_OR_EQUAL = 3,
    EQUAL = 4,
    NOT_EQUAL = 5
  };
  int32_t a = 0;
  // A new node therefore asks 0 < 0 and answers false until its inputs are set.
  Comparison comparison = Comparison::LESS_THAN;
  int32_t b = 0;
  bool result = false;
  void Describe(Engine::Data::FieldVisitor& v) override;
  PortValue GetValue(const NodePort& port) override;
  std::string GetDefaultNodeName() const override { return "Comparison"; }
};

class FloatComparison : public Engine::DataAssetOf<FloatComparison, LogicNode> {
 public:
  // Has no equality test, unlike IntegerComparison, and its numbering differs too: GREATER_THAN is
  // 1 here and 2 there.
  enum class Comparison : int { LESS_THAN = 0, GREATER_THAN = 1 };
  float a = 0;
  Comparison comparison = Comparison::LESS_THAN;
  float b = 0;
  bool result = false;
  void Describe(Engine::Data::FieldVisitor& v) override;
  PortValue GetValue(const NodePort& port) override;
  std::string GetDefaultNodeName() const override { return "Comparison"; }
};

class IntegerSelection : public Engine::DataAssetOf<IntegerSelection, LogicNode> {
 public:
  int32_t trueBranch = 0;
  int32_t falseBranch = 0;
  bool condition = false;
  int32_t result = 0;
  void Describe(Engine::Data::FieldVisitor& v) override;
  // Reads the condition first, then only the chosen branch.
  PortValue GetValue(const NodePort& port) override;
  std::string GetDefaultNodeName() const override { return "Integer Selection"; }
};

// The float twin of IntegerSelection, with the same order of reads.
class FloatSelection : public Engine::DataAssetOf<FloatSelection, LogicNode> {
 public:
  float trueBranch = 0;
  float falseBranch = 0;
  bool condition = false;
  float result = 0;
  void Describe(Engine::Data::FieldVisitor& v) override;
  PortValue GetValue(const NodePort& port) override;
  std::string GetDefaultNodeName() const override { return "Decimal Selection"; }
};

class AssetComparison : public Engine::DataAssetOf<AssetComparison, LogicNode> {
 public:
  enum class Type : int { EQUAL = 0, NOT_EQUAL = 1 };
  // Gives port "a" its name and type. Unlike the inputs of the other comparisons, this field is
  // not used as a fallback when the port is unconnected; the same holds for `b`.
  Engine::AssetReference a;
  Type type = Type::EQUAL;
  Engine::AssetReference b;
  bool result = false;
  void Describe(Engine::Data::FieldVisitor& v) override;
  // Compares run-time keys; a missing input or a value that is no reference counts as "".
  PortValue GetValue(const NodePort& port) override;
  std::string GetDefaultNodeName() const override { return "Asset Comparison"; }
};

}  // namespace Vardune::Utilties::Nodes

// The array size must match the number of entries: a size too large leaves blank entries at the
// end, and one too small does not compile.
template <>
struct Engine::Data::EnumNames<Vardune::Utilties::Nodes::BoolComparison::Type> {
  static constexpr std::array<EnumName, 5> values{
      {{0, "EQUAL"}, {1, "NOT_EQUAL"}, {2, "AND"}, {3, "OR"}, {4, "XOR"}}};
};
template <>
struct Engine::Data::EnumNames<Vardune::Utilties::Nodes::IntegerComparison::Comparison> {
  static constexpr std::array<EnumName, 6> values{{{0, "LESS_THAN"},
                                                   {1, "LESS_THAN_OR_EQUAL"},
                                                   {2, "GREATER_THAN"},
                                                   {3, "GREATER_THAN_OR_EQUAL"},
                                                   {4, "EQUAL"},
                                                   {5, "NOT_EQUAL"}}};
};
template <>
struct Engine::Data::EnumNames<Vardune::Utilties::Nodes::FloatComparison::Comparison> {
  static constexpr std::array<EnumName, 2> values{{{0, "LESS_THAN"}, {1, "GREATER_THAN"}}};
};
// Separate from the BoolComparison table although both enumerations are called Type, because the
// specialization is chosen by the enclosing class.
template <>
struct Engine::Data::EnumNames<Vardune::Utilties::Nodes::AssetComparison::Type> {
  static constexpr std::array<EnumName, 2> values{{{0, "EQUAL"}, {1, "NOT_EQUAL"}}};
};
