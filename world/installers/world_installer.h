#pragma once
// The binding steps of the world and game state: the world installer of the game root, the
// small installers beside it, and the project-wide scene directory, platform and SDK services.
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/component.h"
#include "engine/di/container.h"
#include "battles/spinners/spinner.h"
#include "world/content/episode.h"
#include "world/inventory/player_inventory.h"
#include "world/navigation/exploration_cooldown.h"
#include "world/navigation/scene_directory.h"

namespace Engine { class SceneObject; }

namespace Vardune::Installer {

// A global variable's value at the start of a game.
struct DefaultStateVariable {
  std::string id;
  int32_t value = 0;
  void Describe(Engine::Data::FieldVisitor& v) {
    v.Field("id", id);
    v.Field("value", value);
  }
};

class WorldInstaller {
 public:
  TypedReference<PlayerCharacter> _playerTemplate;
  std::vector<Episode::AssetReference> _episodes;
  Episode::AssetReference _testContent;
  World::Exploration::ExplorationCooldown::Settings _exploreSettings;
  std::vector<DefaultStateVariable> defaultStateVariable;

  void Describe(Engine::Data::FieldVisitor& v) {
    v.Field("_playerTemplate", _playerTemplate);
    v.Field("_episodes", _episodes);
    v.Field("_testContent", _testContent);
    v.Field("_exploreSettings", _exploreSettings);
    v.Field("defaultStateVariable", defaultStateVariable);
  }

  // With the editor-set template, found through the content database of the context (a blank
  // player, with an error, when it is not there).
  void BindWithPlayerCharacter(Engine::DiContainer& container) const;
  // The same into a container of the scene starters' choosing.
  void BindWithDefaultCharacter(Engine::DiContainer& container) const;
  void BindWithPlayerCharacter(const PlayerCharacter& playerTemplate, Engine::DiContainer& container) const;
};

}  // namespace Vardune::Installer

namespace Vardune::Inventory::Installers {
class InventorySystemInstaller {
 public:
  PlayerInventory::Settings _playerInventorySettings;
  void Describe(Engine::Data::FieldVisitor& v) { v.Field("_playerInventorySettings", _playerInventorySettings); }
  void InstallBindings(Engine::DiContainer& container) const;
};
}  // namespace Vardune::Inventory::Installers

namespace Vardune::Spinners::Installer {
class SpinnerSettingsInstaller {
 public:
  Spinner::Settings _spinnerSettings;
  void Describe(Engine::Data::FieldVisitor& v) { v.Field("_spinnerSettings", _spinnerSettings); }
  void InstallBindings(Engine::DiContainer& container) const;
};
}  // namespace Vardune::Spinners::Installer

namespace Vardune::Journal {
class JournalInstaller {
 public:
  std::vector<Journal::JournalCategory::AssetReference> _journalCategories;
  void Describe(Engine::Data::FieldVisitor& v) { v.Field("_journalCategories", _journalCategories); }
  void InstallBindings(Engine::DiContainer& container) const;
};
}  // namespace Vardune::Journal

namespace Vardune::Shops {
// Run-time keys of the items the shop does not let the player sell.
struct NonSellableItems {
  std::unordered_set<std::string> keys;
};

class NonSellableItemsInstaller {
 public:
  std::vector<Engine::AssetReference> _nonSellableItems;
  void Describe(Engine::Data::FieldVisitor& v) { v.Field("_nonSellableItems", _nonSellableItems); }
  void InstallBindings(Engine::DiContainer& container) const;
};
}  // namespace Vardune::Shops

namespace Vardune::GameState {
class SceneDirectoryInstaller {
 public:
  SceneDirectory _sceneDirectory;
  void Describe(Engine::Data::FieldVisitor& v) { v.Field("_sceneDirectory", _sceneDirectory); }
  void InstallBindings(Engine::DiContainer& container) const;
};
}  // namespace Vardune::GameState

namespace Vardune::Utilties {
// Plain objects that need a per-frame routine run it on this component of the game root.
class RoutineHost final : public Engine::Component {};
}  // namespace Vardune::Utilties

namespace Vardune::Utilties::Installers {
struct RoutineHostInstaller {
  static void InstallBindings(Engine::DiContainer& container, Engine::SceneObject& installerObject);
};
}  // namespace Vardune::Utilties::Installers

namespace Vardune::Platform {
struct PlatformInstaller {
  static void InstallBindings(Engine::DiContainer& container);
};
}  // namespace Vardune::Platform

namespace Vardune::Services {
// The social-network and analytics SDKs are not part of this build: null services that say so
// once when started.
class SocialSdkService final : public Engine::IInitializable {
 public:
  void Initialize() override;
};
class AnalyticsStarter final : public Engine::IInitializable {
 public:
  void Initialize() override;
};
}  // namespace Vardune::Services

namespace Vardune::Services::Installers {
struct ServicesInstaller {
  static void InstallBindings(Engine::DiContainer& container);
};
}  // namespace Vardune::Services::Installers
