#pragma once
// The world registry as the rest of the game sees it. A missing object yields nothing.
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/assets/asset_reference.h"
#include "engine/data/data_asset.h"

namespace Vardune::GameState { class IStateProvider; }

namespace Vardune {

class PlayerCharacter;

class IWorld {
 public:
  virtual ~IWorld() = default;

  virtual bool IsLoaded() const = 0;
  virtual PlayerCharacter* GetPlayerCharacter() = 0;
  virtual bool CheckGuidIsValid(const std::string& guid) const = 0;
  // The object registered under the reference's GUID, whatever its kind; a miss is silent.
  virtual Engine::DataAsset* GetWorldObject(const Engine::AssetReference& reference, bool printErrorIfNotFound) = 0;
  // The registry's own list for the reference kind named by referenceType (compared exactly),
  // as a const std::vector<thatKind>*; null for any other kind.
  virtual const void* GetAllReferencesOfType(std::type_index referenceType) const = 0;
  virtual GameState::IStateProvider* GetStateProvider() = 0;

  // Typed lookups over the operations above.
  template <class T>
  T* GetWorldObject(const Engine::AssetReference& reference, bool printErrorIfNotFound) {
    return dynamic_cast<T*>(GetWorldObject(reference, printErrorIfNotFound));
  }
  template <class TReference>
  const std::vector<TReference>* GetAllReferencesOfType() const {
    return static_cast<const std::vector<TReference>*>(GetAllReferencesOfType(std::type_index(typeid(TReference))));
  }
};

}  // namespace Vardune
