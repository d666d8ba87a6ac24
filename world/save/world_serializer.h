#pragma once
// Builds a save document from the running game and restores objects from a loaded one.
// Restoring is pulled: each object is handed to DeserializeWorldObject as it comes into being.
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "engine/config/converter_registry.h"
#include "engine/config/document.h"
#include "engine/core/app_info.h"
#include "engine/data/data_asset.h"
#include "engine/di/container.h"
#include "world/content/i_world.h"
#include "world/inventory/loadout.h"
#include "world/save/saved_objects.h"
#include "world/state/state_variable.h"

namespace Vardune::SaveLoad {

using MapObjectReference = World::Overland::MapObject::AssetReference;
// The saved place and its parent; none where the save names none.
using SavePointLocation = std::pair<std::optional<MapObjectReference>, std::optional<MapObjectReference>>;

class IWorldSerializer {
 public:
  virtual ~IWorldSerializer() = default;

  virtual Engine::Config::Document SerializeWorld(IWorld& world, const ISavedPlace& worldController,
                                                  GameState::IStateProvider& globalState, ISavedInventory& inventory,
                                                  Engine::DiContainer& container, ISavedAudio& audioManager,
                                                  const ISavedExplorationCooldown& explorationCooldown) = 0;
  // Content records (locations, characters, quests, journal entries, the player character).
  virtual bool DeserializeWorldObject(Engine::DataAsset* object) = 0;
  virtual bool DeserializeWorldObject(ISavedInventory* inventory) = 0;
  virtual bool DeserializeWorldObject(GameState::GlobalStateDirectory* globalState) = 0;
  virtual bool DeserializeWorldObject(ISavedBattleReportCache* reportCache) = 0;
  virtual bool DeserializeWorldObject(ISavedConversationQueue* queue) = 0;
  virtual bool DeserializeWorldObject(ISavedAudio* audioManager) = 0;
  virtual bool DeserializeWorldObject(ISavedExplorationCooldown* explorationCooldown) = 0;
  virtual Inventory::Loadout DeserializedLoadout(int32_t index) = 0;
  virtual SavePointLocation GetSavePointLocation() = 0;
  virtual bool GetWasInOverland() = 0;
};

class WorldSerializer final : public IWorldSerializer {
 public:
  enum class MapState : int32_t { IN_LOCATION = 0, MAP_LOCATION = 1, MAP_ROAD = 2, MAP_PORTAL = 3 };
  using Clock = std::function<Engine::Config::DateTime()>;

  using Dependencies = Engine::Deps<Engine::Config::Document*, Engine::Config::ConverterRegistry&, Engine::AppInfo*>;
  WorldSerializer(Engine::Config::Document* loadedGame, Engine::Config::ConverterRegistry& converters,
                  Engine::AppInfo* appInfo);

  Engine::Config::Document SerializeWorld(IWorld& world, const ISavedPlace& worldController,
                                          GameState::IStateProvider& globalState, ISavedInventory& inventory,
                                          Engine::DiContainer& container, ISavedAudio& audioManager,
                                          const ISavedExplorationCooldown& explorationCooldown) override;
  bool DeserializeWorldObject(Engine::DataAsset* object) override;
  bool DeserializeWorldObject(ISavedInventory* inventory) override;
  bool DeserializeWorldObject(GameState::GlobalStateDirectory* globalState) override;
  bool DeserializeWorldObject(ISavedBattleReportCache* reportCache) override;
  bool DeserializeWorldObject(ISavedConversationQueue* queue) override;
  bool DeserializeWorldObject(ISavedAudio* audioManager) override;
  bool DeserializeWorldObject(ISavedExplorationCooldown* explorationCooldown) override;
  Inventory::Loadout DeserializedLoadout(int32_t index) override;
  SavePointLocation GetSavePointLocation() override;
  bool GetWasInOverland() override;

  bool HasLoadedGame() const { return _loadedGame.has_value(); }
  // The stamp written as "TimeStamp" (the local clock unless replaced).
  void SetClock(Clock clock) { _clock = std::move(clock); }

 private:
  const Engine::Config::Section* LoadedSection(std::string_view name) const;
  template <class T>
  T Read(const Engine::Config::Section* section, std::string_view name, const T& fallback) const;

  std::optional<Engine::Config::Document> _loadedGame;
  Engine::Config::ConverterRegistry& _converters;
  std::string _buildVersion;
  Clock _clock;
};

// Where a loaded game reopens, decided once the world has loaded: a saved location that no
// longer resolves to a registered location opens the overland map instead (at its parent when
// that still resolves).
struct ResolvedSavePoint {
  bool wasInOverland = false;
  std::optional<MapObjectReference> place;
  std::optional<MapObjectReference> parent;
};
ResolvedSavePoint ResolveSavePoint(IWorldSerializer& serializer, IWorld& world);

}  // namespace Vardune::SaveLoad
