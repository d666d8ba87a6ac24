#pragma once
// Developers open single screens without playing up to them. Each starter binds what its screen
// needs into a test scene's container and opens the screen once the world has loaded. The
// installers' editor fields are assets of their own (content/debug/), one per test scene.
#include <memory>
#include <string>

#include "battles/engine/battle_report.h"
#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/data/data_asset.h"
#include "engine/di/container.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "narrative/tutorials/tutorial_start_args.h"
#include "screens/widgets/card_views.h"
#include "world/content/character.h"
#include "world/content/consumable.h"
#include "world/content/episode.h"
#include "world/content/equipment.h"
#include "world/content/rune_card.h"
#include "world/content/i_world.h"
#include "world/installers/world_installer.h"
#include "world/navigation/scene_directory.h"
#include "world/navigation/world_controller.h"
#include "world/save/save_file_reference.h"

namespace Vardune::Tests {

// An empty episode that names only one character, so the registry loads that character along
// with the installer's episodes.
std::shared_ptr<Episode> OneCharacterEpisode(const Character::AssetReference& character);

class DebugBattleStarter final : public Engine::DataAssetOf<DebugBattleStarter> {
 public:
  Installer::WorldInstaller _worldSettings;
  SaveLoad::SaveFileReference _saveFile;
  TypedReference<PlayerCharacter> _playerCharacterOverride;
  Character::AssetReference _opponent;
  bool _allowEscape = true;
  bool _infiniteSpecial = false;
  int32_t _startingSpecialPoints = 0;

  void Describe(Engine::Data::FieldVisitor& v) override;
  void InstallBindings(Engine::DiContainer& container) const;

  // Loads the battle scene once the registry has loaded everything.
  class StartBattleWhenLoaded {
   public:
    using Dependencies = Engine::Deps<IWorld&, GameState::SceneDirectory&, Utilties::RoutineHost&,
                                      Engine::SceneManager&, Engine::Clock&>;
    StartBattleWhenLoaded(IWorld& world, GameState::SceneDirectory& sceneDirectory, Utilties::RoutineHost& host,
                          Engine::SceneManager& scenes, Engine::Clock& clock);

   private:
    Engine::Routine WaitForLoad();
    IWorld& _world;
    GameState::SceneDirectory& _sceneDirectory;
    Engine::SceneManager& _scenes;
    Engine::Clock& _clock;
  };
};

class DebugConversationStarter final : public Engine::DataAssetOf<DebugConversationStarter> {
 public:
  Installer::WorldInstaller _worldInstaller;
  TypedReference<PlayerCharacter> _playerCharacter;
  SaveLoad::SaveFileReference _saveFile;
  Character::AssetReference _conversant;
  ConversationReference _conversation;

  void Describe(Engine::Data::FieldVisitor& v) override;
  void InstallBindings(Engine::DiContainer& container) const;

  // Opens the conversation when made; the hub waits for the world before it switches.
  class StartConversationWhenLoaded {
   public:
    using Dependencies = Engine::Deps<ConversationReference&, Character::AssetReference&, WorldController&>;
    StartConversationWhenLoaded(const ConversationReference& conversation, const Character::AssetReference& conversant,
                                WorldController& worldController);
  };
};

class DebugLocationStarter final : public Engine::DataAssetOf<DebugLocationStarter> {
 public:
  Location::AssetReference _location;
  SaveLoad::SaveFileReference _saveFile;
  bool _skipForcedConversation = false;

  void Describe(Engine::Data::FieldVisitor& v) override;
  // Binds no world: the scene runs the world installer as well.
  void InstallBindings(Engine::DiContainer& container) const;

  class OpenLocationWhenLoaded {
   public:
    using Dependencies = Engine::Deps<WorldController&, Location::AssetReference&, bool&>;
    OpenLocationWhenLoaded(WorldController& worldController, const Location::AssetReference& location,
                           bool skipForcedConversation);
  };
};

// A button that binds the world on its press and then starts a battle; after the battle its own
// scene loads again.
class StartBattleOnButtonPress final : public Engine::Component {
 public:
  // Editor-set.
  Installer::WorldInstaller _worldInstaller;
  Inventory::Installers::InventorySystemInstaller _inventoryInstaller;
  TypedReference<PlayerCharacter> _playerCharacter;
  Character::AssetReference _opponent;
  Engine::ComponentRef<Engine::UI::Button> _button;

  void Inject(Engine::DiContainer& container);
  void OnButtonClick();

 protected:
  void Awake() override;
  void OnDestroy() override { _click.Reset(); }

 private:
  Engine::Routine StartBattle();
  void OnBattleComplete(Battles::Battle& battle);

  Engine::Subscription _click;
  Engine::SceneObject* _canvas = nullptr;
  Engine::DiContainer* _container = nullptr;
  GameState::SceneDirectory* _sceneDirectory = nullptr;
  IWorld* _world = nullptr;
};

// Shows one card of each kind.
class CardViewerTool final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<UI::CharacterCardView> _characterCard;
  Engine::ComponentRef<UI::EquipmentCardView> _equipmentCard;
  Engine::ComponentRef<UI::PlayableCardView> _playableCard;
  const Character* _character = nullptr;
  const Equipment* _equipment = nullptr;
  const RuneCard* _runeCard = nullptr;
  const Consumables::Consumable* _consumable = nullptr;

 protected:
  void Start() override;
};

}  // namespace Vardune::Tests

namespace Vardune::Tutorials::Editor {

class TutorialDebugRoot final : public Engine::Component {
 public:
  TutorialReference _tutorial;  // editor-set
  void Inject(GameState::SceneDirectory& sceneDirectory, TutorialStartArgs& startArgs, Engine::SceneManager& scenes);
};

}  // namespace Vardune::Tutorials::Editor

namespace Vardune::World::Overland::Debug {

class DebugOverlandLocationButton final : public Engine::Component {
 public:
  Engine::ComponentRef<Engine::UI::Text> _text;  // editor-set
  Engine::ComponentRef<Engine::UI::Button> _button;

  void Inject(WorldController* worldController) { _worldController = worldController; }
  void SetLocation(Location& location);

 protected:
  void Awake() override;
  void OnDestroy() override { _click.Reset(); }

 private:
  WorldController* _worldController = nullptr;
  Location* _location = nullptr;
  Engine::Subscription _click;
};

// One button per reachable top-level location.
class DebugOverlandGrid final : public Engine::Component {
 public:
  Engine::Prefab _buttonTemplate;  // editor-set: builds a DebugOverlandLocationButton
  void Inject(Engine::DiContainer& container, IWorld& world);

 protected:
  void Start() override { StartRoutine(BuildWhenLoaded()); }

 private:
  Engine::Routine BuildWhenLoaded();
  void BuildButtons();
  Engine::DiContainer* _container = nullptr;
  IWorld* _world = nullptr;
};

}  // namespace Vardune::World::Overland::Debug
