#pragma once
// Composes the battle scene's container: the battle, its settings, the buff processor, the
// special mode and its boost, the opponent's interpreter, spinners, the card table and the
// keeper of removed conditions.
#include "battles/engine/battle.h"

namespace Engine { class DiContainer; }
namespace Engine::Data { class TypeRegistry; }

namespace Vardune::Battles::Installer {

class BattleInstaller {
 public:
  // Editor data.
  bool _forceDisableTurnResultsLogging = false;
  Battle::Settings _settings;

  void InstallBindings(Engine::DiContainer& container);

  void Describe(Engine::Data::FieldVisitor& v) {
    v.Field("_forceDisableTurnResultsLogging", _forceDisableTurnResultsLogging);
    v.Field("_settings", _settings);
  }
};

// The graph kinds and node types of battles that content may name: behaviour graphs, effect
// graphs with their lasting-effect and trait nodes, the consumable nodes, Start Battle and
// Cached Battle Report.
void RegisterBattleNodeTypes(Engine::Data::TypeRegistry& registry);

}  // namespace Vardune::Battles::Installer
