#pragma once
// Builds a save document from the running game and restores objects from a loaded one.
// Restoring is pulled: each object is handed to DeserializeWorldObject as it comes into being.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
  // What the loaded save held that could not be read as it was meant (skipped lines, values that
  // do not read, a place that no longer exists): before such a save is first rewritten, its
  // original is kept.
  virtual const std::vector<std::string>& ReadProblems() const {
    static const std::vector<std::string> none;
    return none;
  }
  virtual void NoteReadProblem(std::string /*problem*/) {}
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
  const std::vector<std::string>& ReadProblems() const override { return _problems; }
  void NoteReadProblem(std::string problem) override;

  bool HasLoadedGame() const { return _loadedGame.has_value(); }
  // The stamp written as "TimeStamp" (the local clock unless replaced).
  void SetClock(Clock clock) { _clock = std::move(clock); }

 private:
  const Engine::Config::Section* LoadedSection(std::string_view name) const;
  template <class T>
  T Read(const Engine::Config::Section* section, std::string_view name, const T& fallback);
  template <class T>
  T ReadValue(const Engine::Config::Section* section, const Engine::Config::Setting& setting, const T& fallback);
  void NoteUnreadable(const Engine::Config::Section* section, const Engine::Config::Setting& setting);

  std::optional<Engine::Config::Document> _loadedGame;
  Engine::Config::ConverterRegistry& _converters;
  std::vector<std::string> _problems;
  std::string _buildVersion;
  Clock _clock;
};

// Where a loaded game reopens, decided once the world has loaded, so that the player always
// lands somewhere that resolves: the saved location when it is still registered (its parent only
// when that is too; without one, only when a map holds the location), else on the overland map at the first of these that some map still holds:
// the saved map place, the saved location's parent, the given start place, the first place of the
// first map. Every fall-back is noted as a read problem of the save.
struct ResolvedSavePoint {
  bool wasInOverland = false;
  std::optional<MapObjectReference> place;
  std::optional<MapObjectReference> parent;
};
ResolvedSavePoint ResolveSavePoint(IWorldSerializer& serializer, IWorld& world,
                                   const MapObjectReference& startPlace = MapObjectReference());
// A registered map holds the place (for a road, the named node exists), so the overland map can show it.
bool IsOnAMap(IWorld& world, const MapObjectReference& place);

}  // namespace Vardune::SaveLoad
