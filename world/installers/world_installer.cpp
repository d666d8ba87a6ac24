/*
 * Binds the services of one running game into a container. The world installer finds the player
 * template, or falls back to a blank player, and both paths end in the overload that clones the
 * character and makes the bindings. Most bindings only state how an object is to be built, but the
 * content lookup and the HasBinding checks run immediately, so what they look for has to be bound
 * earlier. The smaller installers add the inventory, settings, journal, shop, scene and service
 * bindings, several by copying their configured fields into shared instances.
 */
#include "world/installers/world_installer.h"

#include "engine/assets/content_database.h"
#include "engine/core/app_info.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "world/audio/audio_manager.h"
#include "world/content/character_attribute_interpreter.h"
#include "narrative/conversations/post_battle_conversation_queue.h"
#include "narrative/conversations/tag_parser.h"
#include "battles/spinners/ui/spinner_ring_style.h"
#include "screens/framework/screen_root.h"
#include "world/installers/saved_object_adapters.h"
#include "world/save/auto_save.h"
#include "world/save/game_reloader.h"
#include "world/save/save_trigger.h"
#include "world/navigation/world_controller.h"
#include "world/registry/debug_world.h"
#include "world/state/state_variable.h"

namespace Vardune::Installer {

using Engine::DiContainer;

void WorldInstaller::BindWithPlayerCharacter(DiContainer& container) const { BindWithDefaultCharacter(container); }

void WorldInstaller::BindWithDefaultCharacter(DiContainer& container) const {
  const PlayerCharacter* found = nullptr;
  // found stays null both when the container has no content database and when the database lacks
  // the template, so either case ends in the default player below.
  if (auto* content = container.TryResolve<Engine::ContentDatabase>()) found = content->Find<PlayerCharacter>(_playerTemplate);
  if (!found) {
    Engine::Log::Error("The player template " + _playerTemplate.RuntimeKey() + " is not in the content; using a default player");
    BindWithPlayerCharacter(PlayerCharacter{}, container);
    return;
  }
  BindWithPlayerCharacter(*found, container);
}

void WorldInstaller::BindWithPlayerCharacter(const PlayerCharacter& playerTemplate, DiContainer& container) const {
  using namespace SaveLoad;
  // Each reference becomes a separate binding of the same type. The test content goes in ahead of
  // the listed episodes, and only when it has a GUID.
  if (!_testContent.AssetGUID().empty())
    container.Bind<Episode::AssetReference>().FromInstance(std::make_shared<Episode::AssetReference>(_testContent));
  for (const auto& episode : _episodes)
    container.Bind<Episode::AssetReference>().FromInstance(std::make_shared<Episode::AssetReference>(episode));

  // The registry takes the copy over; everyone else reaches the player through it.
  auto copy = std::make_shared<PlayerCharacterCopy>();
  // Play changes this clone and leaves the template as it was. Ownership moves from release() to
  // reset() within one statement, and the cast relies on Clone returning the same concrete type.
  copy->character.reset(static_cast<PlayerCharacter*>(playerTemplate.Clone().release()));
  // Must run exactly once on the new copy, and before it is bound, because from then on others can
  // read it.
  copy->character->OnEnable();
  container.Bind<PlayerCharacterCopy>().FromInstance(copy);
  // The world owns the player, so the shared_ptr gets a deleter that does nothing; a normal one
  // would free the character twice. The pointer is valid only while the world keeps that
  // character.
  container.Bind<PlayerCharacter>().FromFactory([](DiContainer& c) {
    return std::shared_ptr<PlayerCharacter>(c.Resolve<IWorld>().GetPlayerCharacter(), [](PlayerCharacter*) {});
  });

  container.Bind<CharacterAttributeInterpreter>().AsSingle();
  container.Bind<IWorld, DebugWorld>().To<DebugWorld>().AsSingle();
  // One controller answers for the three types, so the place that is saved and the place
  // conversations navigate from belong to the same object.
  container.Bind<WorldController, ISavedPlace, Conversations::IConversationNavigation>()
      .To<WorldController>()
      .AsSingle()
      .NonLazy();
  container.Bind<UI::ScreenRoot::Stack>().AsSingle().NonLazy();
  container.Bind<IWorldSerializer>().To<WorldSerializer>().AsSingle().NonLazy();
  container.Bind<Battles::BattleReportCache>().AsSingle().NonLazy();
  // Wraps the single cache bound just above, so a restored report reaches the same cache the
  // battles use.
  container.Bind<ISavedBattleReportCache>().To<SavedBattleReportCache>().AsSingle();
  container.Bind<Conversations::PostBattleConversationQueue>().AsSingle().NonLazy();
  container.Bind<ISavedConversationQueue>().To<SavedConversationQueue>().AsSingle();
  // These settings are offered to the cooldown alone; other classes do not get them injected.
  container.Bind<World::Exploration::ExplorationCooldown::Settings>()
      .FromInstance(std::make_shared<World::Exploration::ExplorationCooldown::Settings>(_exploreSettings))
      .WhenInjectedInto<World::Exploration::ExplorationCooldown>();
  container.Bind<World::Exploration::ExplorationCooldown, ISavedExplorationCooldown>()
      .To<World::Exploration::ExplorationCooldown>()
      .AsSingle();
  // A factory is needed because one argument is a single field of SceneDirectory rather than a
  // bound type. NewGameRestart is the only optional dependency, hence TryResolveShared.
  container.Bind<GameReloader>().FromFactory([](DiContainer& c) {
    return std::make_shared<GameReloader>(c.Resolve<Engine::SceneManager>(),
                                          c.Resolve<GameState::SceneDirectory>().gameRootScene,
                                          c.Resolve<Vardune::Config::ConfigService>(), c.Resolve<Engine::AppInfo>(),
                                          c.TryResolveShared<NewGameRestart>());
  }).NonLazy();
  container.Bind<SaveTrigger>().AsSingle().NonLazy();
  // The check happens now, so settings bound after this installer has run would not bring in
  // auto-save.
  if (container.HasBinding<AutoSave::Settings>()) container.Bind<AutoSave>().AsSingle().NonLazy();
  container.Bind<Conversations::TagSystem::TagParser>().AsSingle();
  container.Bind<Conversations::TagSystem::DynamicTagResolver>().AsSingle().NonLazy();
  // Each consumer gets its own transient directory, while the global one below is shared by the
  // whole game.
  container.Bind<GameState::TransientStateDirectory>().AsTransient();
  container.Bind<GameState::GlobalStateDirectory>().AsSingle();
  for (const DefaultStateVariable& d : defaultStateVariable) {
    // Entries of 0 bind nothing: values 3, 0 and 1 produce two StateVariable bindings.
    if (d.value == 0) continue;
    container.Bind<GameState::StateVariable>()
        .FromInstance(std::make_shared<GameState::StateVariable>(GameState::StateVariable{d.id, d.value}))
        .WhenInjectedInto<GameState::GlobalStateDirectory>();
  }
  // The music and ambience locks end with the game.
  if (container.HasBinding<Audio::IAudioManager>()) container.Bind<Audio::GameAudioLocks>().AsSingle().NonLazy();
}

}  // namespace Vardune::Installer

namespace Vardune::Inventory::Installers {
void InventorySystemInstaller::InstallBindings(Engine::DiContainer& container) const {
  container.Bind<PlayerInventory>().AsSingle().NonLazy();
  // The container gets a copy, so later changes to the installer's field do not reach the
  // inventory.
  container.Bind<PlayerInventory::Settings>().FromInstance(std::make_shared<PlayerInventory::Settings>(_playerInventorySettings));
  // The inventory restores itself through the world serializer, and is saved through it.
  container.Bind<SaveLoad::IInventoryRestorer>().To<Installer::InventoryRestorer>().AsSingle();
  // Used for saving. InventoryRestorer makes its own SavedInventory around the inventory passed to
  // it, so restoring does not depend on this binding.
  container.Bind<SaveLoad::ISavedInventory>().To<Installer::SavedInventory>().AsSingle();
}
}  // namespace Vardune::Inventory::Installers

namespace Vardune::Spinners::Installer {
void SpinnerSettingsInstaller::InstallBindings(Engine::DiContainer& container) const {
  container.Bind<Spinner::Settings>().FromInstance(std::make_shared<Spinner::Settings>(_spinnerSettings));
  UI::BindSpinnerRingStyle(container);
}
}  // namespace Vardune::Spinners::Installer

namespace Vardune::Journal {
void JournalInstaller::InstallBindings(Engine::DiContainer& container) const {
  for (const auto& category : _journalCategories) {
    // Blank entries are dropped so that consumers do not receive a category reference that names
    // nothing.
    if (GameState::IsBlank(category.AssetGUID())) continue;
    container.Bind<Journal::JournalCategory::AssetReference>().FromInstance(
        std::make_shared<Journal::JournalCategory::AssetReference>(category));
  }
}
}  // namespace Vardune::Journal

namespace Vardune::Shops {
void NonSellableItemsInstaller::InstallBindings(Engine::DiContainer& container) const {
  auto items = std::make_shared<NonSellableItems>();
  // Items are compared by runtime key, so lookups must use RuntimeKey() too. Listing an item twice
  // has no effect.
  for (const auto& r : _nonSellableItems) items->keys.insert(r.RuntimeKey());
  container.Bind<NonSellableItems>().FromInstance(items);
}
}  // namespace Vardune::Shops

namespace Vardune::GameState {
void SceneDirectoryInstaller::InstallBindings(Engine::DiContainer& container) const {
  // The GameReloader factory reads gameRootScene from this binding, so it must be reachable from
  // the game's container.
  container.Bind<SceneDirectory>().FromInstance(std::make_shared<SceneDirectory>(_sceneDirectory));
}
}  // namespace Vardune::GameState

namespace Vardune::Utilties::Installers {
void RoutineHostInstaller::InstallBindings(Engine::DiContainer& container, Engine::SceneObject& installerObject) {
  auto& host = installerObject.AddComponent<RoutineHost>();
  // The scene object owns the component, so the deleter does nothing. The host must not be used
  // once that object is gone.
  container.Bind<RoutineHost>().FromInstance(std::shared_ptr<RoutineHost>(&host, [](RoutineHost*) {}));
}
}  // namespace Vardune::Utilties::Installers

namespace Vardune::Platform {
void PlatformInstaller::InstallBindings(Engine::DiContainer& container) {
  // The frame rate is only raised on an iPhone, which this build does not run on.
  (void)container;
}
}  // namespace Vardune::Platform

namespace Vardune::Services {
void SocialSdkService::Initialize() { Engine::Log::Info("Social SDK: none in this build; app activation not reported"); }
void AnalyticsStarter::Initialize() { Engine::Log::Info("Analytics SDK: none in this build; collection stays off"); }
}  // namespace Vardune::Services

namespace Vardune::Services::Installers {
void ServicesInstaller::InstallBindings(Engine::DiContainer& container) {
  // NonLazy has both services created even though no other object asks for them; without it their
  // start messages might never be logged.
  container.Bind<SocialSdkService>().AsSingle().NonLazy();
  container.Bind<AnalyticsStarter>().AsSingle().NonLazy();
}
}  // namespace Vardune::Services::Installers
