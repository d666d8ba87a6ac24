#pragma once
// A link to a content asset: the asset's GUID (32 hex digits) and, for a sub-object such as a
// road node inside its road, the sub-object's name.
#include <string>
#include <string_view>

namespace Engine {

class AssetReference {
 public:
  AssetReference() = default;
  explicit AssetReference(std::string guid, std::string subObjectName = {})
      : _guid(std::move(guid)), _subObjectName(std::move(subObjectName)) {}

  const std::string& AssetGUID() const { return _guid; }
  const std::string& SubObjectName() const { return _subObjectName; }
  void SetAssetGUID(std::string guid) { _guid = std::move(guid); }
  void SetSubObjectName(std::string name) { _subObjectName = std::move(name); }

  // Valid when the GUID part is exactly 32 hexadecimal digits.
  bool RuntimeKeyIsValid() const { return IsValidGuid(_guid); }
  // "GUID" or "GUID[sub]": the key used in dictionaries and saves.
  std::string RuntimeKey() const;

  static bool IsValidGuid(std::string_view text);
  // Parses a run-time key; an unparsable key gives an invalid reference.
  static AssetReference FromRuntimeKey(std::string_view key);

  bool operator==(const AssetReference& o) const { return _guid == o._guid && _subObjectName == o._subObjectName; }

 private:
  std::string _guid;
  std::string _subObjectName;
};

// A reference that may only point at assets of record type T (checked when content loads).
template <class T>
class AssetReferenceOf : public AssetReference {
 public:
  using Target = T;
  using AssetReference::AssetReference;
  AssetReferenceOf() = default;
  explicit AssetReferenceOf(const AssetReference& r) : AssetReference(r) {}
};

}  // namespace Engine
