/*
 * Computes the outputs of the value nodes. A read enters at GetValue, which pulls the inputs by
 * port name, with most nodes falling back to their own field, and returns a result without storing
 * it in the node. Random numbers and the frame counter come from the graph's container when there
 * is one. The port names in each Describe and in the matching GetValue must agree, since nothing
 * but the text links them.
 */
#include "narrative/nodes/value_nodes.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/di/container.h"
#include "narrative/nodes/constrained_node_graph.h"

namespace Vardune::Utilties::Nodes {

namespace {

// Null when the graph offers no container at all or offers a null one; both callers below treat
// the two cases alike.
Engine::DiContainer* ContainerOf(const VarduneNode& node) {
  auto* provider = node.GraphAs<IContainerProviderGraph>();
  return provider ? provider->Container() : nullptr;
}

}  // namespace

int64_t CurrentFrameOf(const VarduneNode& node) {
  Engine::DiContainer* container = ContainerOf(node);
  Engine::Clock* clock = container ? container->TryResolve<Engine::Clock>() : nullptr;
  // CachedValueNode takes any negative frame as a sign not to use its cache.
  return clock ? clock->FrameCount() : -1;
}

// The shared generator is looked up again for every draw and never stored, so the node follows its
// graph's present container. The node's own generator advances only when that lookup finds
// nothing.
Engine::Random& RandomSourceNode::Source() {
  Engine::DiContainer* container = ContainerOf(*this);
  Engine::Random* shared = container ? container->TryResolve<Engine::Random>() : nullptr;
  return shared ? *shared : _ownRandom;
}

void IntValueNode::Describe(Engine::Data::FieldVisitor& v) { DeclarePort<ValueOutputAttribute>(v, "value", value); }
// The port is ignored because the node declares just one output, and the same reasoning holds for
// the other GetValue methods here.
PortValue IntValueNode::GetValue(const NodePort&) { return value; }

void FloatValueNode::Describe(Engine::Data::FieldVisitor& v) { DeclarePort<ValueOutputAttribute>(v, "value", value); }
PortValue FloatValueNode::GetValue(const NodePort&) { return value; }

void RandomIntegerNode::Describe(Engine::Data::FieldVisitor& v) {
  DeclarePort<SingleInputAttribute>(v, "min", min);
  DeclarePort<SingleInputAttribute>(v, "max", max);
  v.Field("inclusive", inclusive);
  DeclarePort<ValueOutputAttribute>(v, "random", random);
}

PortValue RandomIntegerNode::GetValue(const NodePort&) {
  // Held in 64 bits so that the width below cannot overflow: from -2147483648 to 2147483647
  // inclusive it is 4294967296.
  int64_t low = GetInputValueOrDefault("min", min);
  // Widened so that the inclusive step of the largest integer cannot overflow.
  int64_t high = static_cast<int64_t>(GetInputValueOrDefault("max", max)) + (inclusive ? 1 : 0);
  // This is tested after the inclusive step, so min 5 and max 4 with `inclusive` set make high 5
  // and return 5. No random number is drawn.
  if (high == low) return static_cast<int32_t>(low);
  if (high < low) return int32_t{0};
  double width = static_cast<double>(high - low);
  // With min 1 and max 6 inclusive, high is 7 and width is 6; a draw of 0.5 gives floor(3.0) = 3
  // and so the result 4.
  int64_t drawn = low + static_cast<int64_t>(std::floor(Source().NextDouble() * width));
  // Keeps the exclusive upper bound even if the scaled draw reaches the full width.
  if (drawn >= high) drawn = high - 1;
  return static_cast<int32_t>(drawn);
}

void RandomFloatNode::Describe(Engine::Data::FieldVisitor& v) {
  DeclarePort<SingleInputAttribute>(v, "min", min);
  DeclarePort<SingleInputAttribute>(v, "max", max);
  DeclarePort<ValueOutputAttribute>(v, "random", random);
}

PortValue RandomFloatNode::GetValue(const NodePort&) {
  float low = GetInputValueOrDefault("min", min);
  float high = GetInputValueOrDefault("max", max);
  // Written as a negated <= so that a NaN bound fails as well, which a plain low > high would let
  // through. Infinite bounds also give 0.
  if (!(low <= high) || !std::isfinite(low) || !std::isfinite(high)) return 0.0f;
  return Source().Range(low, high);
}

void ClampNode::Describe(Engine::Data::FieldVisitor& v) {
  DeclarePort<SingleInputAttribute>(v, "unclampedValue", unclampedValue);
  DeclarePort<SingleInputAttribute>(v, "minValue", minValue);
  DeclarePort<SingleInputAttribute>(v, "maxValue", maxValue);
  DeclarePort<ValueOutputAttribute>(v, "clampedValue", clampedValue);
}

PortValue ClampNode::GetValue(const NodePort&) {
  float value = GetInputValueOrDefault("unclampedValue", unclampedValue);
  float low = GetInputValueOrDefault("minValue", minValue);
  float high = GetInputValueOrDefault("maxValue", maxValue);
  // The lower bound is tested first and wins when the bounds are reversed: value 5 with minimum 10
  // and maximum 0 gives 10.
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

void LerpNode::Describe(Engine::Data::FieldVisitor& v) {
  DeclarePort<SingleInputAttribute>(v, "a", a);
  DeclarePort<SingleInputAttribute>(v, "b", b);
  DeclarePort<SingleInputAttribute>(v, "t", t);
  DeclarePort<ValueOutputAttribute>(v, "value", value);
}

PortValue LerpNode::GetValue(const NodePort&) {
  float from = GetInputValueOrDefault("a", a);
  float to = GetInputValueOrDefault("b", b);
  float at = GetInputValueOrDefault("t", t);
  // Limits the position to 0..1, so the result does not run past either end: a 10, b 20 and t 3
  // give 20, while t 0.25 gives 12.5.
  at = at < 0.0f ? 0.0f : (at > 1.0f ? 1.0f : at);
  return from + (to - from) * at;
}

void InverseLerpNode::Describe(Engine::Data::FieldVisitor& v) {
  DeclarePort<SingleInputAttribute>(v, "a", a);
  DeclarePort<SingleInputAttribute>(v, "b", b);
  DeclarePort<SingleInputAttribute>(v, "value", value);
  DeclarePort<ValueOutputAttribute>(v, "t", t);
}

PortValue InverseLerpNode::GetValue(const NodePort&) {
  float from = GetInputValueOrDefault("a", a);
  float to = GetInputValueOrDefault("b", b);
  float at = GetInputValueOrDefault("value", value);
  // Equal ends would make the division below divide by zero.
  if (from == to) return 0.0f;
  // Descending ranges work as well, because both differences change sign: a 20, b 10 and value 15
  // give -5 / -10 = 0.5. The next line limits values outside the range to 0 or 1.
  float result = (at - from) / (to - from);
  return result < 0.0f ? 0.0f : (result > 1.0f ? 1.0f : result);
}

void BoolComparison::Describe(Engine::Data::FieldVisitor& v) {
  DeclarePort<SingleInputAttribute>(v, "a", a);
  v.Field("type", type);
  DeclarePort<SingleInputAttribute>(v, "b", b);
  DeclarePort<ValueOutputAttribute>(v, "result", result);
}

PortValue BoolComparison::GetValue(const NodePort&) {
  // Both inputs are pulled before the operator is looked at, so AND and OR never skip a read of
  // `b`.
  bool left = GetInputValueOrDefault("a", a);
  bool right = GetInputValueOrDefault("b", b);
  switch (type) {
    case Type::EQUAL: return left == right;
    case Type::NOT_EQUAL: return left != right;
    case Type::AND: return left && right;
    case Type::OR: return left || right;
    case Type::XOR: return left != right;
  }
  // Reached only when `type` holds a number that is none of the enumerators.
  return false;
}

void IntegerComparison::Describe(Engine::Data::FieldVisitor& v) {
  DeclarePort<SingleInputAttribute>(v, "a", a);
  v.Field("comparison", comparison);
  DeclarePort<SingleInputAttribute>(v, "b", b);
  DeclarePort<ValueOutputAttribute>(v, "result", result);
}

PortValue IntegerComparison::GetValue(const NodePort&) {
  int32_t left = GetInputValueOrDefault("a", a);
  int32_t right = GetInputValueOrDefault("b", b);
  // There is no default label, so a stored number outside the enumeration falls out of the switch
  // to the false below.
  switch (comparison) {
    case Comparison::LESS_THAN: return left < right;
    case Comparison::LESS_THAN_OR_EQUAL: return left <= right;
    case Comparison::GREATER_THAN: return left > right;
    case Comparison::GREATER_THAN_OR_EQUAL: return left >= right;
    case Comparison::EQUAL: return left == right;
    case Comparison::NOT_EQUAL: return left != right;
  }
  return false;
}

void FloatComparison::Describe(Engine::Data::FieldVisitor& v) {
  DeclarePort<SingleInputAttribute>(v, "a", a);
  v.Field("comparison", comparison);
  DeclarePort<SingleInputAttribute>(v, "b", b);
  DeclarePort<ValueOutputAttribute>(v, "result", result);
}

PortValue FloatComparison::GetValue(const NodePort&) {
  float left = GetInputValueOrDefault("a", a);
  float right = GetInputValueOrDefault("b", b);
  // Both tests are strict, so equal inputs give false either way, and so does a NaN on either
  // side.
  switch (comparison) {
    case Comparison::LESS_THAN: return left < right;
    case Comparison::GREATER_THAN: return left > right;
  }
  return false;
}

void IntegerSelection::Describe(Engine::Data::FieldVisitor& v) {
  DeclarePort<SingleInputAttribute>(v, "trueBranch", trueBranch);
  DeclarePort<SingleInputAttribute>(v, "falseBranch", falseBranch);
  DeclarePort<SingleInputAttribute>(v, "condition", condition);
  DeclarePort<ValueOutputAttribute>(v, "result", result);
}

PortValue IntegerSelection::GetValue(const NodePort&) {
  // The branch not chosen is never pulled, so a random node feeding it does not draw.
  return GetInputValueOrDefault("condition", condition) ? GetInputValueOrDefault("trueBranch", trueBranch)
                                                        : GetInputValueOrDefault("falseBranch", falseBranch);
}

void FloatSelection::Describe(Engine::Data::FieldVisitor& v) {
  DeclarePort<SingleInputAttribute>(v, "trueBranch", trueBranch);
  DeclarePort<SingleInputAttribute>(v, "falseBranch", falseBranch);
  DeclarePort<SingleInputAttribute>(v, "condition", condition);
  DeclarePort<ValueOutputAttribute>(v, "result", result);
}

PortValue FloatSelection::GetValue(const NodePort&) {
  // Pulls just one branch, as IntegerSelection does.
  return GetInputValueOrDefault("condition", condition) ? GetInputValueOrDefault("trueBranch", trueBranch)
                                                        : GetInputValueOrDefault("falseBranch", falseBranch);
}

void AssetComparison::Describe(Engine::Data::FieldVisitor& v) {
  DeclarePort<SingleInputAttribute>(v, "a", a);
  v.Field("type", type);
  DeclarePort<SingleInputAttribute>(v, "b", b);
  DeclarePort<ValueOutputAttribute>(v, "result", result);
}

PortValue AssetComparison::GetValue(const NodePort&) {
  auto key = [&](const char* port) {
    // Passes an empty reference as the fallback instead of the node's own field.
    Engine::AssetReference reference = GetInputValue<Engine::AssetReference>(port, Engine::AssetReference());
    return reference.RuntimeKey();
  };
  // Two missing inputs yield the same key and therefore count as equal.
  bool same = key("a") == key("b");
  switch (type) {
    case Type::EQUAL: return same;
    case Type::NOT_EQUAL: return !same;
  }
  return false;
}

}  // namespace Vardune::Utilties::Nodes
