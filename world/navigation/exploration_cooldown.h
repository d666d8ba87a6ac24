#pragma once
// Whether a map object may be explored again: per object, the time its exploration last started.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/config/document.h"
#include "engine/core/clock.h"
#include "engine/data/describe.h"
#include "world/content/map_objects.h"

namespace Vardune::World::Exploration {

class ExplorationCooldown {
 public:
  struct Settings {
    float cooldownDuration = 120.0f;
    void Describe(Engine::Data::FieldVisitor& v) { v.Field("cooldownDuration", cooldownDuration); }
  };

  using Dependencies = Engine::Deps<Settings&, Engine::Clock&>;
  ExplorationCooldown(Settings& settings, Engine::Clock& clock) : _settings(settings), _clock(clock) {}

  bool GetExploreIsAvailable(const Overland::MapObject::AssetReference& mapObject);
  void StartExploreCooldown(const Overland::MapObject::AssetReference& mapObject);
  // Seconds elapsed per entry, so a restored cooldown resumes where it was.
  void WriteDataToSection(Engine::Config::Section& section) const;
  void ReadDataFromSectin(const Engine::Config::Section& section);

 private:
  double Now() const;

  std::unordered_map<std::string, double> _cooldownStartTimes;
  std::vector<std::string> _order;  // keys in first-start order, for a stable save
  Settings _settings;
  Engine::Clock& _clock;
};

}  // namespace Vardune::World::Exploration
