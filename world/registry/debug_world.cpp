#include "world/registry/debug_world.h"

#include <algorithm>
#include <typeindex>

namespace Vardune {

namespace {
constexpr size_t OBJECT_CAPACITY = 1000;
constexpr size_t KIND_CAPACITY = 100;
constexpr size_t TRAIT_CAPACITY = 20;

template <class T>
bool IsA(const Engine::DataAsset& asset) {
  return dynamic_cast<const T*>(&asset) != nullptr;
}
}  // namespace

DebugWorld::DebugWorld(std::vector<Episode*> episodes, std::vector<Episode::AssetReference*> episodeReferences,
                       PlayerCharacterCopy& playerCharacter, GameState::GlobalStateDirectory& stateDirectory,
                       SaveLoad::IWorldSerializer& worldSerializer, Engine::IAssetLoader& loader)
    : _loader(loader),
      _playerCharacter(std::move(playerCharacter.character)),
      _worldSerializer(&worldSerializer),
      _stateDirectory(&stateDirectory) {
  _worldObjects.reserve(OBJECT_CAPACITY);
  _pendingGUIDs.reserve(OBJECT_CAPACITY);
  _duplicatedObjects.reserve(OBJECT_CAPACITY);
  _activeHandles.reserve(OBJECT_CAPACITY);
  _maps.reserve(KIND_CAPACITY);
  _characters.reserve(KIND_CAPACITY);
  _locations.reserve(KIND_CAPACITY);
  _roads.reserve(KIND_CAPACITY);
  _portals.reserve(KIND_CAPACITY);
  _weapons.reserve(KIND_CAPACITY);
  _armor.reserve(KIND_CAPACITY);
  _runeCards.reserve(KIND_CAPACITY);
  _consumables.reserve(KIND_CAPACITY);
  _traits.reserve(TRAIT_CAPACITY);
  _quests.reserve(KIND_CAPACITY);
  _journalEntries.reserve(KIND_CAPACITY);
  _keyItems.reserve(KIND_CAPACITY);

  _episodes = std::move(episodes);
  // Indexes, not iterators: loaded episodes are appended while content is requested.
  size_t handedIn = _episodes.size();
  for (size_t i = 0; i < handedIn; ++i)
    if (_episodes[i]) RequestContent(*_episodes[i]);

  _onEpisodeLoaded = [this](Handle handle) { OnEpisodeLoaded(std::move(handle)); };
  _worldSerializer->DeserializeWorldObject(_stateDirectory);
  LoadEpisodes(episodeReferences);
  if (_playerCharacter) _worldSerializer->DeserializeWorldObject(_playerCharacter.get());
}

DebugWorld::~DebugWorld() { Dispose(); }

bool DebugWorld::IsKnown(const std::string& guid) const {
  return _pendingGUIDs.count(guid) != 0 || _worldObjects.count(guid) != 0;
}

Engine::DataAsset* DebugWorld::GetWorldObject(const Engine::AssetReference& reference, bool /*printErrorIfNotFound*/) {
  auto it = _worldObjects.find(reference.AssetGUID());
  return it == _worldObjects.end() ? nullptr : it->second;
}

const void* DebugWorld::GetAllReferencesOfType(std::type_index type) const {
  using namespace World::Overland;
  if (type == typeid(Location::AssetReference)) return &_locations;
  if (type == typeid(Map::AssetReference)) return &_maps;
  if (type == typeid(Road::AssetReference)) return &_roads;
  if (type == typeid(Portal::AssetReference)) return &_portals;
  if (type == typeid(Character::AssetReference)) return &_characters;
  if (type == typeid(Weapon::AssetReference)) return &_weapons;
  if (type == typeid(Armor::AssetReference)) return &_armor;
  if (type == typeid(RuneCard::AssetReference)) return &_runeCards;
  if (type == typeid(Consumables::Consumable::AssetReference)) return &_consumables;
  if (type == typeid(Trait::AssetReference)) return &_traits;
  if (type == typeid(Inventory::KeyItem::AssetReference)) return &_keyItems;
  if (type == typeid(Quests::Quest::AssetReference)) return &_quests;
  if (type == typeid(Journal::JournalEntry::AssetReference)) return &_journalEntries;
  return nullptr;
}

void DebugWorld::LoadEpisodes(const std::vector<Episode::AssetReference*>& references) {
  for (const Episode::AssetReference* reference : references) {
    if (!reference) continue;
    const std::string& guid = reference->AssetGUID();
    if (IsKnown(guid)) continue;
    ++_pendingLoadOps;
    _pendingGUIDs.insert(guid);
    Handle handle = _loader.LoadAssetAsync<Engine::DataAsset>(*reference);
    _inFlight[guid] = handle;
    handle.Completed(_onEpisodeLoaded);
  }
}

void DebugWorld::OnEpisodeLoaded(Handle handle) {
  _inFlight.erase(handle.Reference().AssetGUID());
  if (handle.Succeeded()) {
    std::unique_ptr<Engine::DataAsset> copy = handle.CopyResult();
    if (auto* episode = dynamic_cast<Episode*>(copy.get())) {
      copy.release();
      _episodeCopies.emplace_back(episode);
      _episodes.push_back(episode);
      RequestContent(*episode);
    }
  }
  --_pendingLoadOps;
  handle.Release();
}

template <class T, class TReference>
void DebugWorld::RequestKind(const std::vector<TReference>& references, std::vector<TReference>& list, bool copy) {
  for (const TReference& reference : references) {
    if (IsKnown(reference.AssetGUID())) continue;
    LoadObject(reference, &IsA<T>, copy, [&list, reference] { list.push_back(reference); });
  }
}

void DebugWorld::RequestContent(const Episode& episode) {
  using namespace World::Overland;
  RequestKind<Map>(episode.maps, _maps, true);
  RequestKind<Character>(episode.characters, _characters, true);
  RequestKind<Location>(episode.locations, _locations, true);
  RequestKind<Road>(episode.roads, _roads, false);
  RequestKind<Portal>(episode.portals, _portals, true);
  RequestKind<Weapon>(episode.weapons, _weapons, true);
  RequestKind<Armor>(episode.armor, _armor, true);
  RequestKind<RuneCard>(episode.runeCards, _runeCards, false);
  RequestKind<Consumables::Consumable>(episode.consumables, _consumables, false);
  RequestKind<Trait>(episode.traits, _traits, false);
  RequestKind<Quests::Quest>(episode.quests, _quests, false);
  RequestKind<Journal::JournalEntry>(episode.journalEntries, _journalEntries, false);
  RequestKind<Inventory::KeyItem>(episode.keyItems, _keyItems, false);
}

void DebugWorld::LoadObject(const Engine::AssetReference& reference, Accepts accepts, bool copy,
                            std::function<void()> appendToList) {
  _pendingGUIDs.insert(reference.AssetGUID());
  ++_pendingLoadOps;
  Handle handle = _loader.LoadAssetAsync<Engine::DataAsset>(Engine::AssetReference(reference.AssetGUID()));
  _inFlight[reference.AssetGUID()] = handle;
  handle.Completed([this, reference, accepts, copy, append = std::move(appendToList)](Handle done) {
    OnObjectLoaded(std::move(done), reference, accepts, copy, append);
  });
}

void DebugWorld::OnObjectLoaded(Handle handle, const Engine::AssetReference& reference, Accepts accepts, bool copy,
                                const std::function<void()>& appendToList) {
  _inFlight.erase(reference.AssetGUID());
  Engine::DataAsset* loaded = handle.Result();
  if (handle.Succeeded() && loaded && accepts(*loaded)) {
    Engine::DataAsset* object = loaded;
    std::unique_ptr<Engine::DataAsset> duplicate;
    if (copy) {
      duplicate = loaded->Clone();
      object = duplicate.get();
    }
    // Enable rules give a fresh game's state: on copies as they are made, and on the shared
    // assets too, which a previous game in this process may have changed.
    if (auto* enableable = dynamic_cast<IEnableable*>(object)) enableable->OnEnable();
    appendToList();
    _worldObjects[reference.AssetGUID()] = object;
    _pendingGUIDs.erase(reference.AssetGUID());
    if (auto* referenceable = dynamic_cast<IReferenceable*>(object)) referenceable->SetOwnReference(reference);
    _worldSerializer->DeserializeWorldObject(object);
    if (copy) {
      handle.Release();
      _duplicatedObjects.push_back(std::move(duplicate));
    } else {
      _activeHandles.push_back(handle);
    }
  } else {
    // The object stays missing (its GUID stays pending); its failed load is given back.
    handle.Release();
  }
  --_pendingLoadOps;
}

void DebugWorld::Dispose() {
  if (_disposed) return;
  _disposed = true;
  _playerCharacter.reset();
  for (auto& [guid, h] : _inFlight) h.Release();
  _inFlight.clear();
  for (Handle& h : _activeHandles)
    if (h.IsValid()) h.Release();
  _duplicatedObjects.clear();
  _worldObjects.clear();
  _pendingGUIDs.clear();
  _maps.clear();
  _characters.clear();
  _locations.clear();
  _roads.clear();
  _portals.clear();
  _weapons.clear();
  _armor.clear();
  _runeCards.clear();
  _consumables.clear();
  _traits.clear();
  _quests.clear();
  _journalEntries.clear();
  _keyItems.clear();
  _activeHandles.clear();
}

}  // namespace Vardune
