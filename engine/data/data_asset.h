#pragma once
// Base of every editor-authored content record: a named asset with its own GUID, described by
// fields and copyable into private copies.
#include <memory>
#include <string>

#include "engine/assets/asset_reference.h"
#include "engine/data/describe.h"

namespace Engine {

namespace Data {
struct ReadContext;
}

class DataAsset {
 public:
  virtual ~DataAsset() = default;

  // Fields as authored; derived records call their base's Describe first.
  virtual void Describe(Data::FieldVisitor& v) { (void)v; }
  // A deep copy of the same dynamic type (the world keeps private copies of stateful records).
  virtual std::unique_ptr<DataAsset> Clone() const = 0;
  // The record's own rules beyond its fields' kinds, checked once it has been read from content;
  // each broken rule is reported to context with the JSON pointer of the offending value.
  virtual void CheckContent(const Data::ReadContext& context) const { (void)context; }

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  // The asset this record was loaded from (GUID and, for sub-objects, their name).
  const AssetReference& SourceReference() const { return _source; }
  void SetSourceReference(AssetReference r) { _source = std::move(r); }

 private:
  std::string _name;
  AssetReference _source;
};

// Implements Clone for a record type: struct Location : Engine::DataAssetOf<Location, MapObject>.
template <class Derived, class Base = DataAsset>
class DataAssetOf : public Base {
 public:
  using Base::Base;
  std::unique_ptr<DataAsset> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace Engine
