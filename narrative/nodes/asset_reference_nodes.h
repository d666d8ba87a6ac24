/*
 * One template supplies the output port and the answer for the eight reference nodes, which add
 * only their asset type and their editor label. They all send out a plain Engine::AssetReference,
 * the type ResolveAssetNameNode takes in, so any of them can feed it.
 */
#pragma once
// Typed asset references set in the editor, and the display name of the object a reference
// names.
#include <string>

#include "narrative/nodes/vardune_node.h"
#include "world/content/character.h"
#include "world/content/consumable.h"
#include "world/content/equipment.h"
#include "world/content/journal.h"
#include "world/content/key_item.h"
#include "world/content/map_objects.h"
#include "world/content/rune_card.h"

namespace Vardune::Utilties::Nodes {

// Empty, but it gives the reference nodes a common type that is not a template. Without it the
// instantiations below would share only VarduneNode, and code could not name the family.
class AssetReferenceNode : public VarduneNode {};

// Answers every port with the reference set in the editor.
template <class Derived, class T>
class AssetReferenceNodeOf : public Engine::DataAssetOf<Derived, AssetReferenceNode> {
 public:
  // T has to convert to Engine::AssetReference, because GetValue casts it to that type.
  T asset;
  void Describe(Engine::Data::FieldVisitor& v) override { DeclarePort<ValueOutputAttribute>(v, "asset", asset); }
  Engine::Graph::PortValue GetValue(const Engine::Graph::NodePort&) override {
    // The cast drops the specific type on purpose of the readers: ConnectedReference, for one,
    // asks the value for exactly Engine::AssetReference.
    return static_cast<const Engine::AssetReference&>(asset);
  }
};

// The first template argument is the class itself, which the template hands on to DataAssetOf as
// Derived. A new reference node follows the same pattern.
class ArmorAssetReferenceNode : public AssetReferenceNodeOf<ArmorAssetReferenceNode, Armor::AssetReference> {
 public:
  std::string GetDefaultNodeName() const override { return "Armor Asset"; }
};
class CharacterAssetReferenceNode
    : public AssetReferenceNodeOf<CharacterAssetReferenceNode, Character::AssetReference> {
 public:
  std::string GetDefaultNodeName() const override { return "Character Asset"; }
};
class ConsumableAssetReferenceNode
    : public AssetReferenceNodeOf<ConsumableAssetReferenceNode, Consumables::Consumable::AssetReference> {
 public:
  std::string GetDefaultNodeName() const override { return "Consumable Asset"; }
};
class JournalEntryAssetReferenceNode
    : public AssetReferenceNodeOf<JournalEntryAssetReferenceNode, Journal::JournalEntry::AssetReference> {
 public:
  std::string GetDefaultNodeName() const override { return "Journal Entry Asset"; }
};
class KeyItemAssetReferenceNode
    : public AssetReferenceNodeOf<KeyItemAssetReferenceNode, Inventory::KeyItem::AssetReference> {
 public:
  std::string GetDefaultNodeName() const override { return "Key Item Asset"; }
};
class LocationAssetReferenceNode : public AssetReferenceNodeOf<LocationAssetReferenceNode, Location::AssetReference> {
 public:
  std::string GetDefaultNodeName() const override { return "Location Asset"; }
};
class RuneCardAssetReferenceNode : public AssetReferenceNodeOf<RuneCardAssetReferenceNode, RuneCard::AssetReference> {
 public:
  std::string GetDefaultNodeName() const override { return "Rune Card Asset"; }
};
class WeaponAssetReferenceNode : public AssetReferenceNodeOf<WeaponAssetReferenceNode, Weapon::AssetReference> {
 public:
  std::string GetDefaultNodeName() const override { return "Weapon Asset"; }
};

// Derives from VarduneNode directly, so it is not part of the AssetReferenceNode family.
class ResolveAssetNameNode : public Engine::DataAssetOf<ResolveAssetNameNode, VarduneNode> {
 public:
  // Declares the input port. GetValue reads the port with an empty reference as its default, so a
  // value stored in this field is not used.
  Engine::AssetReference asset;
  // Gives the output port its name and type. The text is worked out anew on each request and is
  // not stored here.
  std::string displayName;
  void Describe(Engine::Data::FieldVisitor& v) override;
  // The display text of the named object through the world of the graph's container, or "".
  Engine::Graph::PortValue GetValue(const Engine::Graph::NodePort& port) override;
  std::string GetDefaultNodeName() const override { return "Resolve Asset Name"; }
};

}  // namespace Vardune::Utilties::Nodes
