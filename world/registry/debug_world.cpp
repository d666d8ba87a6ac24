#include "world/registry/debug_world.h"

#include <algorithm>
#include <cassert>
#include <type_traits>
#include <typeindex>

namespace Vardune {

namespace {
constexpr size_t OBJECT_CAPACITY = 1000;
constexpr size_t KIND_CAPACITY = 100;
constexpr size_t TRAIT_CAPACITY = 20;

// The kind's own interfaces without a cross-cast when the kind is known to have them; cross-casts
// cost more than the rest of a load.
template <class Interface, class T>
Interface* As(T* object) {
  if constexpr (std::is_base_of_v<Interface, T>) {
    return object;
  } else {
    return dynamic_cast<Interface*>(static_cast<Engine::DataAsset*>(object));
  }
}

// Room for `more` elements in one step, growing geometrically so that many small episodes stay
// linear.
template <class V>
void MakeRoom(V& v, size_t more) {
  size_t needed = v.size() + more;
  if (needed > v.capacity()) v.reserve(std::max(needed, 2 * v.capacity()));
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

  // Loads in flight at disposal run no callbacks, so this one never outlives the registry.
  _onEpisodeLoaded = [this](Handle handle) { OnEpisodeLoaded(std::move(handle)); };
  _worldSerializer->DeserializeWorldObject(_stateDirectory);
  LoadEpisodes(episodeReferences);
  if (_playerCharacter) _worldSerializer->DeserializeWorldObject(_playerCharacter.get());
}

DebugWorld::~DebugWorld() { Dispose(); }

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
    if (!_worldObjects.try_emplace(guid, nullptr).second) continue;
    ++_pendingLoadOps;
    Handle handle = _loader.LoadAssetAsync<Engine::DataAsset>(*reference);
    _pendingLoads.push_back(PendingLoad{handle, nullptr, {}, false});
    handle.Completed(_onEpisodeLoaded);
  }
}

void DebugWorld::OnEpisodeLoaded(Handle handle) {
  if (handle.Succeeded()) {
    std::unique_ptr<Engine::DataAsset> copy = handle.CopyResult();
    if (auto* episode = dynamic_cast<Episode*>(copy.get())) {
      copy.release();
      _episodeCopies.emplace_back(episode);
      _episodes.push_back(episode);
      RequestContent(*episode);
    }
  }
  LoadFinished();
  handle.Release();
}

void DebugWorld::LoadFinished() {
  // Counted down only after an episode's content was counted up, so this reaches 0 only when
  // every load has completed and no callback still names a pending load.
  if (--_pendingLoadOps == 0) _pendingLoads = {};
}

template <class T, auto LIST, class TReference>
void DebugWorld::RequestKind(const std::vector<TReference>& references, bool copy) {
  MakeRoom(this->*LIST, references.size());
  if (copy) {
    MakeRoom(_duplicatedObjects, references.size());
  } else {
    MakeRoom(_activeHandles, references.size());
  }
  for (const TReference& reference : references) {
    auto [entry, added] = _worldObjects.try_emplace(reference.AssetGUID(), nullptr);
    if (!added) continue;
    ++_pendingLoadOps;
    size_t index = _pendingLoads.size();
    // Map nodes stay put while the map grows, so the completion can fill its entry directly.
    _pendingLoads.push_back(PendingLoad{{}, &entry->second, reference.SubObjectName(), copy});
    // The whole asset is loaded, even for a reference to one of its sub-objects.
    Handle handle = reference.SubObjectName().empty()
                        ? _loader.LoadAssetAsync<Engine::DataAsset>(reference)
                        : _loader.LoadAssetAsync<Engine::DataAsset>(Engine::AssetReference(reference.AssetGUID()));
    _pendingLoads[index].handle = handle;
    handle.Completed([this, index](Handle done) { OnObjectLoaded<T, LIST>(std::move(done), index); });
  }
}

void DebugWorld::RequestContent(const Episode& episode) {
  using namespace World::Overland;
  // Room for all of the episode's content at once rather than growing while it is requested.
  size_t requested = episode.maps.size() + episode.characters.size() + episode.locations.size() +
                     episode.roads.size() + episode.portals.size() + episode.weapons.size() + episode.armor.size() +
                     episode.runeCards.size() + episode.consumables.size() + episode.traits.size() +
                     episode.quests.size() + episode.journalEntries.size() + episode.keyItems.size();
  size_t objects = _worldObjects.size() + requested;
  if (objects > _worldObjects.bucket_count() * _worldObjects.max_load_factor())
    _worldObjects.reserve(std::max(objects, 2 * _worldObjects.size()));
  MakeRoom(_pendingLoads, requested);

  RequestKind<Map, &DebugWorld::_maps>(episode.maps, true);
  RequestKind<Character, &DebugWorld::_characters>(episode.characters, true);
  RequestKind<Location, &DebugWorld::_locations>(episode.locations, true);
  RequestKind<Road, &DebugWorld::_roads>(episode.roads, false);
  RequestKind<Portal, &DebugWorld::_portals>(episode.portals, true);
  RequestKind<Weapon, &DebugWorld::_weapons>(episode.weapons, true);
  RequestKind<Armor, &DebugWorld::_armor>(episode.armor, true);
  RequestKind<RuneCard, &DebugWorld::_runeCards>(episode.runeCards, false);
  RequestKind<Consumables::Consumable, &DebugWorld::_consumables>(episode.consumables, false);
  RequestKind<Trait, &DebugWorld::_traits>(episode.traits, false);
  RequestKind<Quests::Quest, &DebugWorld::_quests>(episode.quests, false);
  RequestKind<Journal::JournalEntry, &DebugWorld::_journalEntries>(episode.journalEntries, false);
  RequestKind<Inventory::KeyItem, &DebugWorld::_keyItems>(episode.keyItems, false);
}

template <class T, auto LIST>
void DebugWorld::OnObjectLoaded(Handle handle, size_t pendingIndex) {
  PendingLoad pending = std::move(_pendingLoads[pendingIndex]);
  T* loaded = dynamic_cast<T*>(handle.Result());
  if (!loaded) {
    // The object stays missing (its entry stays empty); its failed load is given back.
    handle.Release();
    LoadFinished();
    return;
  }
  T* object = loaded;
  std::unique_ptr<Engine::DataAsset> duplicate;
  if (pending.privateCopy) {
    duplicate = loaded->Clone();
    // A clone has the dynamic type of its original.
    assert(dynamic_cast<T*>(duplicate.get()));
    object = static_cast<T*>(duplicate.get());
  }
  // Enable rules give a fresh game's state: on copies as they are made, and on the shared
  // assets too, which a previous game in this process may have changed.
  if (auto* enableable = As<IEnableable>(object)) enableable->OnEnable();
  auto& list = this->*LIST;
  list.emplace_back(handle.Reference().AssetGUID(), std::move(pending.subObjectName));
  const Engine::AssetReference& reference = list.back();
  *pending.slot = object;
  if (auto* referenceable = As<IReferenceable>(object)) referenceable->SetOwnReference(reference);
  _worldSerializer->DeserializeWorldObject(static_cast<Engine::DataAsset*>(object));
  // Episodes list no graphs: the ones characters and cards name load with them.
  if constexpr (std::is_same_v<T, Character>) {
    RequestGraph(object->GetBrain());
    RequestGraph(object->EffectAsAlly());
  } else if constexpr (std::is_same_v<T, RuneCard>) {
    RequestGraph(object->Effect());
  }
  if (pending.privateCopy) {
    handle.Release();
    _duplicatedObjects.push_back(std::move(duplicate));
  } else {
    _activeHandles.push_back(std::move(handle));
  }
  LoadFinished();
}

void DebugWorld::RequestGraph(const Engine::AssetReference& reference) {
  if (!reference.RuntimeKeyIsValid()) return;
  auto [entry, added] = _worldObjects.try_emplace(reference.AssetGUID(), nullptr);
  if (!added) return;
  ++_pendingLoadOps;
  size_t index = _pendingLoads.size();
  _pendingLoads.push_back(PendingLoad{{}, &entry->second, {}, false});
  Handle handle = _loader.LoadAssetAsync<Engine::DataAsset>(Engine::AssetReference(reference.AssetGUID()));
  _pendingLoads[index].handle = handle;
  handle.Completed([this, index](Handle done) { OnGraphLoaded(std::move(done), index); });
}

void DebugWorld::OnGraphLoaded(Handle handle, size_t pendingIndex) {
  PendingLoad pending = std::move(_pendingLoads[pendingIndex]);
  if (Engine::DataAsset* graph = handle.Result()) {
    // Graphs are shared: a battle resets what it keeps in them when it starts.
    *pending.slot = graph;
    _activeHandles.push_back(std::move(handle));
  } else {
    handle.Release();
  }
  LoadFinished();
}

void DebugWorld::Dispose() {
  if (_disposed) return;
  _disposed = true;
  _playerCharacter.reset();
  for (PendingLoad& pending : _pendingLoads) pending.handle.ReleaseWhenDone();
  _pendingLoads.clear();
  for (Handle& h : _activeHandles)
    if (h.IsValid()) h.Release();
  _duplicatedObjects.clear();
  _worldObjects.clear();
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
