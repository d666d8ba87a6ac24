#pragma once
// Record and node types by name: the game registers each type it authors so content files can
// name them ("type": "Location"), plus abstract bases that references may target.
//
//   registry.Register<Location>("Location");
//   registry.RegisterKind<MapObject>("MapObject");   // abstract: checked, never created
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/data/data_asset.h"

namespace Engine::Data {

class TypeRegistry {
 public:
  template <class T>
  void Register(std::string name) {
    static_assert(std::is_base_of_v<DataAsset, T>, "registered types derive from Engine::DataAsset");
    AddKind<T>(name);
    Add(std::move(name), std::type_index(typeid(T)), [] { return std::unique_ptr<DataAsset>(std::make_unique<T>()); });
  }

  template <class T>
  void RegisterKind(std::string name) {
    static_assert(std::is_base_of_v<DataAsset, T>, "registered types derive from Engine::DataAsset");
    AddKind<T>(std::move(name));
  }

  bool Contains(std::string_view typeName) const;
  // A new default record of the named type, or null when the name is unknown.
  std::unique_ptr<DataAsset> Create(std::string_view typeName) const;
  // The registered name of the record's exact type, or null.
  const std::string* TypeNameOf(const DataAsset& asset) const;

  // Whether the asset is of the kind typeid(T*) names; nullopt when that kind is not registered.
  std::optional<bool> IsOfKind(const DataAsset& asset, std::type_index targetPointerType) const;
  // The registered name of a kind (typeid(T*)), or the C++ name when not registered.
  std::string KindName(std::type_index targetPointerType) const;

 private:
  using Factory = std::function<std::unique_ptr<DataAsset>()>;
  using KindTest = bool (*)(const DataAsset&);

  template <class T>
  void AddKind(std::string name) {
    AddKind(std::move(name), std::type_index(typeid(T*)),
            [](const DataAsset& a) { return dynamic_cast<const T*>(&a) != nullptr; });
  }
  void Add(std::string name, std::type_index type, Factory factory);
  void AddKind(std::string name, std::type_index pointerType, KindTest test);

  struct Kind {
    std::string name;
    KindTest test;
  };
  std::unordered_map<std::string, Factory> _factories;
  std::unordered_map<std::type_index, std::string> _namesByType;
  std::unordered_map<std::type_index, Kind> _kinds;
};

}  // namespace Engine::Data
