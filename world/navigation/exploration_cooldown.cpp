/*
 * Remembers when each map object's exploration last started and answers whether its cooldown has
 * run out. Expired entries are dropped only when GetExploreIsAvailable asks about them. The map
 * and _order must hold the same keys, because saving looks up each ordered key with at(), which
 * throws on a missing one.
 */
#include "world/navigation/exploration_cooldown.h"

#include <algorithm>

namespace Vardune::World::Exploration {

double ExplorationCooldown::Now() const { return _clock.Time(); }

bool ExplorationCooldown::GetExploreIsAvailable(const Overland::MapObject::AssetReference& mapObject) {
  std::string key = mapObject.RuntimeKey();
  auto it = _cooldownStartTimes.find(key);
  if (it == _cooldownStartTimes.end()) return true;
  // Strictly greater: with 120 seconds and a start at 10, exploring is still blocked at 130.
  if (Now() - it->second > _settings.cooldownDuration) {
    _cooldownStartTimes.erase(it);
    std::erase(_order, key);
    return true;
  }
  return false;
}

void ExplorationCooldown::StartExploreCooldown(const Overland::MapObject::AssetReference& mapObject) {
  std::string key = mapObject.RuntimeKey();
  if (_cooldownStartTimes.count(key) == 0) _order.push_back(key);
  _cooldownStartTimes[key] = Now();
}

void ExplorationCooldown::WriteDataToSection(Engine::Config::Section& section) const {
  for (const std::string& key : _order)
    section[key].SetValue(static_cast<float>(Now() - _cooldownStartTimes.at(key)));
}

void ExplorationCooldown::ReadDataFromSectin(const Engine::Config::Section& section) {
  _cooldownStartTimes.clear();
  _order.clear();
  for (const Engine::Config::Setting& setting : section.Settings()) {
    if (setting.IsEmpty()) continue;
    std::optional<float> elapsed = setting.TryGetValue<float>();
    if (!elapsed) continue;  // a damaged value starts no cooldown
    if (_cooldownStartTimes.count(setting.Name()) == 0) _order.push_back(setting.Name());
    // Moves the start back by the saved time: 30 elapsed, read at clock 5, gives -25, so a
    // cooldown of 120 lasts until 95.
    _cooldownStartTimes[setting.Name()] = Now() - *elapsed;
  }
}

}  // namespace Vardune::World::Exploration
