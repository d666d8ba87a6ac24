#pragma once
// The world registry: loads every episode's content by reference when a game starts, keeps it
// for the whole game (private copies of the kinds whose state changes), registers each object
// under its GUID and hands it to the save reader as it arrives.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset_loader.h"
#include "engine/di/container.h"
#include "world/content/episode.h"
#include "world/content/i_world.h"
#include "world/save/world_serializer.h"
#include "world/state/state_variable.h"

namespace Vardune {

// The copy of the player template the world installer makes; the registry takes it over and is
// then its only owner.
struct PlayerCharacterCopy {
  std::unique_ptr<PlayerCharacter> character;
};

class DebugWorld final : public IWorld, public Engine::IDisposable {
 public:
  using Dependencies =
      Engine::Deps<std::vector<Episode*>, std::vector<Episode::AssetReference*>, PlayerCharacterCopy&,
                   GameState::GlobalStateDirectory&, SaveLoad::IWorldSerializer&, Engine::IAssetLoader&>;

  DebugWorld(std::vector<Episode*> episodes, std::vector<Episode::AssetReference*> episodeReferences,
             PlayerCharacterCopy& playerCharacter, GameState::GlobalStateDirectory& stateDirectory,
             SaveLoad::IWorldSerializer& worldSerializer, Engine::IAssetLoader& loader);
  ~DebugWorld() override;
  DebugWorld(const DebugWorld&) = delete;
  DebugWorld& operator=(const DebugWorld&) = delete;

  bool IsLoaded() const override { return _pendingLoadOps == 0; }
  PlayerCharacter* GetPlayerCharacter() override { return _playerCharacter.get(); }
  bool CheckGuidIsValid(const std::string& guid) const override {
    auto it = _worldObjects.find(guid);
    return it != _worldObjects.end() && it->second;
  }
  Engine::DataAsset* GetWorldObject(const Engine::AssetReference& reference, bool printErrorIfNotFound) override;
  const void* GetAllReferencesOfType(std::type_index referenceType) const override;
  GameState::IStateProvider* GetStateProvider() override { return _stateDirectory; }
  using IWorld::GetAllReferencesOfType;
  using IWorld::GetWorldObject;

  void Dispose() override;

  // The episodes whose content was asked for: those handed in, then copies of loaded ones.
  const std::vector<Episode*>& Episodes() const { return _episodes; }

 private:
  using Handle = Engine::AssetHandle<Engine::DataAsset>;

  // A load the registry started: its handle while in flight, and what its completion needs.
  struct PendingLoad {
    Handle handle;
    Engine::DataAsset** slot = nullptr;  // the object's entry in _worldObjects; null for episodes
    std::string subObjectName;
    bool privateCopy = false;
  };

  bool IsKnown(const std::string& guid) const { return _worldObjects.count(guid) != 0; }
  void LoadEpisodes(const std::vector<Episode::AssetReference*>& references);
  void OnEpisodeLoaded(Handle handle);
  void RequestContent(const Episode& episode);
  // LIST is the kind's list of references, a member of this class.
  template <class T, auto LIST, class TReference>
  void RequestKind(const std::vector<TReference>& references, bool copy);
  template <class T, auto LIST>
  void OnObjectLoaded(Handle handle, size_t pendingIndex);
  // The behaviour and effect graphs a loaded object names: episodes list no graphs, so the
  // battle could not find them otherwise.
  void RequestGraph(const Engine::AssetReference& reference);
  void OnGraphLoaded(Handle handle, size_t pendingIndex);
  void LoadFinished();

  Engine::IAssetLoader& _loader;
  std::vector<Episode*> _episodes;
  std::vector<std::unique_ptr<Episode>> _episodeCopies;
  // Every GUID asked for. Null while its load is in flight, and for good when it failed, so
  // another episode naming it does not load it again; episodes are never registered.
  std::unordered_map<std::string, Engine::DataAsset*> _worldObjects;
  std::vector<World::Overland::Map::AssetReference> _maps;
  std::vector<Character::AssetReference> _characters;
  std::vector<Location::AssetReference> _locations;
  std::vector<World::Overland::Road::AssetReference> _roads;
  std::vector<World::Overland::Portal::AssetReference> _portals;
  std::vector<Weapon::AssetReference> _weapons;
  std::vector<Armor::AssetReference> _armor;
  std::vector<RuneCard::AssetReference> _runeCards;
  std::vector<Consumables::Consumable::AssetReference> _consumables;
  std::vector<Trait::AssetReference> _traits;
  std::vector<Quests::Quest::AssetReference> _quests;
  std::vector<Journal::JournalEntry::AssetReference> _journalEntries;
  std::vector<Inventory::KeyItem::AssetReference> _keyItems;
  std::function<void(Handle)> _onEpisodeLoaded;
  std::vector<std::unique_ptr<Engine::DataAsset>> _duplicatedObjects;
  std::vector<Handle> _activeHandles;
  // Completion callbacks name their load by index here, which keeps them small enough to cost no
  // allocation. Emptied once nothing is in flight; loads still in flight when the registry ends
  // complete into nothing and only give their handle back.
  std::vector<PendingLoad> _pendingLoads;
  int32_t _pendingLoadOps = 0;
  std::unique_ptr<PlayerCharacter> _playerCharacter;
  SaveLoad::IWorldSerializer* _worldSerializer;
  GameState::GlobalStateDirectory* _stateDirectory;
  bool _disposed = false;
};

}  // namespace Vardune
