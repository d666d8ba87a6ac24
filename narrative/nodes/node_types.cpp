/*
 * Fills a registry that maps class names to the generic node types. Shared base families go in as
 * kinds and concrete nodes go in as types, so a single call to RegisterNodeTypes makes the whole
 * set available. Nothing is kept here between calls; everything ends up in the registry that the
 * caller passes in, and a node class added elsewhere stays unknown to this function until it gets
 * its own entry.
 */
#include "narrative/nodes/node_types.h"

#include "engine/data/type_registry.h"
#include "narrative/nodes/asset_reference_nodes.h"
#include "narrative/nodes/flow_nodes.h"
#include "narrative/nodes/state_nodes.h"
#include "narrative/nodes/value_nodes.h"

namespace Vardune::Utilties::Nodes {

// The strings are separate from the C++ identifiers. Renaming a class while keeping its string
// leaves existing graphs readable, but changing a string breaks the graphs that use it.
void RegisterNodeTypes(Engine::Data::TypeRegistry& registry) {
  // Kinds are bases that several nodes derive from, as ExecutionBranch and SwitchNode do from
  // LogicNode. Helper bases such as RandomSourceNode and the StateWriteNode template get no entry.
  registry.RegisterKind<VarduneNode>("VarduneNode");
  registry.RegisterKind<MathNode>("MathNode");
  registry.RegisterKind<LogicNode>("LogicNode");
  registry.RegisterKind<AssetReferenceNode>("AssetReferenceNode");
  registry.RegisterKind<GlobalStateNode>("GlobalStateNode");
  registry.RegisterKind<LocalStateNode>("LocalStateNode");

  registry.Register<IntValueNode>("IntValueNode");
  registry.Register<FloatValueNode>("FloatValueNode");
  registry.Register<RandomIntegerNode>("RandomIntegerNode");
  registry.Register<RandomFloatNode>("RandomFloatNode");
  registry.Register<ClampNode>("ClampNode");
  registry.Register<LerpNode>("LerpNode");
  registry.Register<InverseLerpNode>("InverseLerpNode");
  registry.Register<CachedBoolNode>("CachedBoolNode");
  registry.Register<CachedFloatNode>("CachedFloatNode");
  registry.Register<CachedIntegerNode>("CachedIntegerNode");
  registry.Register<BoolComparison>("BoolComparison");
  registry.Register<IntegerComparison>("IntegerComparison");
  registry.Register<FloatComparison>("FloatComparison");
  registry.Register<IntegerSelection>("IntegerSelection");
  registry.Register<FloatSelection>("FloatSelection");
  registry.Register<AssetComparison>("AssetComparison");

  registry.Register<ArmorAssetReferenceNode>("ArmorAssetReferenceNode");
  registry.Register<CharacterAssetReferenceNode>("CharacterAssetReferenceNode");
  registry.Register<ConsumableAssetReferenceNode>("ConsumableAssetReferenceNode");
  registry.Register<JournalEntryAssetReferenceNode>("JournalEntryAssetReferenceNode");
  registry.Register<KeyItemAssetReferenceNode>("KeyItemAssetReferenceNode");
  registry.Register<LocationAssetReferenceNode>("LocationAssetReferenceNode");
  registry.Register<RuneCardAssetReferenceNode>("RuneCardAssetReferenceNode");
  registry.Register<WeaponAssetReferenceNode>("WeaponAssetReferenceNode");
  registry.Register<ResolveAssetNameNode>("ResolveAssetNameNode");

  // State nodes come in global and local pairs, such as SetGlobalTagNode and SetLocalTagNode, so
  // both halves need an entry.
  registry.Register<GlobalStateInputNode>("GlobalStateInputNode");
  registry.Register<LocalStateInputNode>("LocalStateInputNode");
  registry.Register<SetGlobalStateBooleanNode>("SetGlobalStateBooleanNode");
  registry.Register<SetGlobalStateIntegerNode>("SetGlobalStateIntegerNode");
  registry.Register<SetGlobalTagNode>("SetGlobalTagNode");
  registry.Register<SetLocalStateBooleanNode>("SetLocalStateBooleanNode");
  registry.Register<SetLocalStateIntegerNode>("SetLocalStateIntegerNode");
  registry.Register<SetLocalTagNode>("SetLocalTagNode");

  // PlaceholderNode derives straight from VarduneNode, so it belongs to none of the narrower kinds
  // above.
  registry.Register<ExecutionBranch>("ExecutionBranch");
  registry.Register<SwitchNode>("SwitchNode");
  registry.Register<PlaceholderNode>("PlaceholderNode");
  registry.Register<DebugLogEventNode>("DebugLogEventNode");
}

}  // namespace Vardune::Utilties::Nodes
