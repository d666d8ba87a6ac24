#pragma once
// The test scenes of the scene starters. Each is an asset in the content (content/debug/) whose
// name is the scene's name; `vardune --scene NAME` starts in it.
#include "engine/assets/asset_reference.h"
#include "engine/assets/content_database.h"
#include "engine/core/runtime.h"
#include "engine/data/type_registry.h"
#include "devtools/starters/debug_starters.h"

namespace Vardune::Tests {

// The battle button's scene: the button's editor fields.
class DebugBattleButtonScene final : public Engine::DataAssetOf<DebugBattleButtonScene> {
 public:
  Installer::WorldInstaller _worldInstaller;
  Inventory::Installers::InventorySystemInstaller _inventoryInstaller;
  TypedReference<PlayerCharacter> _playerCharacter;
  Character::AssetReference _opponent;
  void Describe(Engine::Data::FieldVisitor& v) override;
};

class TutorialDebugScene final : public Engine::DataAssetOf<TutorialDebugScene> {
 public:
  TutorialReference _tutorial;
  void Describe(Engine::Data::FieldVisitor& v) override { v.Field("_tutorial", _tutorial); }
};

// The grid of every reachable location, on the game's own world installer.
class DebugOverlandScene final : public Engine::DataAssetOf<DebugOverlandScene> {};

class CardViewerScene final : public Engine::DataAssetOf<CardViewerScene> {
 public:
  Character::AssetReference _character;
  Engine::AssetReference _equipment;  // a weapon or an armor
  RuneCard::AssetReference _runeCard;
  Consumables::Consumable::AssetReference _consumable;
  void Describe(Engine::Data::FieldVisitor& v) override;
};

void RegisterDebugSceneTypes(Engine::Data::TypeRegistry& types);

// One scene per test-scene asset in the content, under the asset's name.
void RegisterDebugScenes(Engine::Runtime& runtime, const Engine::ContentDatabase& content);

}  // namespace Vardune::Tests
