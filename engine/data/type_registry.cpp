/*
 * Maps content type names to factories, exact C++ types back to names, and pointer types to kind
 * tests. Registering a type fills all three maps; registering only a kind fills just the last.
 */
#include "engine/data/type_registry.h"

#include <cassert>

#include "engine/data/content_problem.h"

namespace Engine::Data {

void TypeRegistry::Add(std::string name, std::type_index type, Factory factory) {
  assert(!_factories.count(name) && "type registered twice");
  // Copies the name before the next line moves it away. emplace keeps an existing entry, so a type
  // added under two names reports the first.
  _namesByType.emplace(type, name);
  _factories.emplace(std::move(name), std::move(factory));
}

void TypeRegistry::AddKind(std::string name, std::type_index pointerType, KindTest test) {
  _kinds[pointerType] = Kind{std::move(name), test};
}

bool TypeRegistry::Contains(std::string_view typeName) const { return _factories.count(std::string(typeName)) > 0; }

std::unique_ptr<DataAsset> TypeRegistry::Create(std::string_view typeName) const {
  auto it = _factories.find(std::string(typeName));
  if (it == _factories.end()) return nullptr;
  return it->second();
}

const std::string* TypeRegistry::TypeNameOf(const DataAsset& asset) const {
  // typeid gives the object's dynamic type, so a class derived from a registered one is not found
  // under its base's name.
  auto it = _namesByType.find(std::type_index(typeid(asset)));
  return it == _namesByType.end() ? nullptr : &it->second;
}

std::optional<bool> TypeRegistry::IsOfKind(const DataAsset& asset, std::type_index targetPointerType) const {
  // A void* target accepts any asset and needs no registration.
  if (targetPointerType == std::type_index(typeid(void*))) return true;
  auto it = _kinds.find(targetPointerType);
  if (it == _kinds.end()) return std::nullopt;
  return it->second.test(asset);
}

std::string TypeRegistry::KindName(std::type_index targetPointerType) const {
  auto it = _kinds.find(targetPointerType);
  if (it != _kinds.end()) return it->second.name;
  std::string name = TypeDisplayName(targetPointerType);
  if (!name.empty() && name.back() == '*') name.pop_back();
  return name;
}

}  // namespace Engine::Data
