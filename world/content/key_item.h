/*
 * Defines an item as plain data, a name, a picture and a text, which Describe hands to a visitor
 * field by field.
 */
#pragma once
// A story item the player carries.
#include <string>

#include "world/content/world_object.h"

namespace Vardune::Inventory {

class KeyItem : public Engine::DataAssetOf<KeyItem>, public ReferenceableRecord {
 public:
  using AssetReference = TypedReference<KeyItem>;

  std::string displayName;
  SpriteReference image;
  std::string description;

  void Describe(Engine::Data::FieldVisitor& v) override {
    v.Field("displayName", displayName);
    v.Field("image", image);
    v.Field("description", description);
  }
};

}  // namespace Vardune::Inventory
