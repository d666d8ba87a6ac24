/*
 * Turns the asset reference that reaches a node into text for the player. The world comes from the
 * container of the node's graph, the object from the world, and the text from the first content
 * type that matches. A failure at any of these steps gives an empty string.
 */
#include "narrative/nodes/asset_reference_nodes.h"

#include "engine/di/container.h"
#include "narrative/nodes/constrained_node_graph.h"
#include "world/content/i_world.h"
#include "world/content/quest.h"

namespace Vardune::Utilties::Nodes {

namespace {

// The casts are tried in order and the first match wins. A new content type that derives from none
// of these needs its own line, or its objects yield empty text.
std::string DisplayTextOf(Engine::DataAsset& object) {
  if (auto* character = dynamic_cast<Character*>(&object)) return character->Name();
  if (auto* quest = dynamic_cast<Quests::Quest*>(&object)) return quest->DisplayName();
  if (auto* equipment = dynamic_cast<Equipment*>(&object)) return equipment->DisplayName();
  if (auto* card = dynamic_cast<RuneCard*>(&object)) return card->DisplayName();
  if (auto* consumable = dynamic_cast<Consumables::Consumable*>(&object)) return consumable->DisplayName();
  if (auto* item = dynamic_cast<Inventory::KeyItem*>(&object)) return item->displayName;
  if (auto* location = dynamic_cast<Location*>(&object)) return location->DisplayName();
  return {};
}

}  // namespace

void ResolveAssetNameNode::Describe(Engine::Data::FieldVisitor& v) {
  DeclarePort<SingleInputAttribute>(v, "asset", asset);
  DeclarePort<ValueOutputAttribute>(v, "displayName", displayName);
}

// The port argument is ignored, since the node has a single output.
Engine::Graph::PortValue ResolveAssetNameNode::GetValue(const Engine::Graph::NodePort&) {
  auto* provider = GraphAs<IContainerProviderGraph>();
  Engine::DiContainer* container = provider ? provider->Container() : nullptr;
  IWorld* world = container ? container->TryResolve<IWorld>() : nullptr;
  if (!world) return std::string();
  Engine::AssetReference reference = GetInputValue<Engine::AssetReference>("asset", Engine::AssetReference());
  if (!reference.RuntimeKeyIsValid()) return std::string();
  Engine::DataAsset* object = world->GetWorldObject(reference, true);
  return object ? DisplayTextOf(*object) : std::string();
}

}  // namespace Vardune::Utilties::Nodes
