#include "world/installers/world_installer.h"

#include "engine/assets/content_database.h"
#include "engine/core/app_info.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "world/audio/audio_manager.h"
#include "world/content/character_attribute_interpreter.h"
#include "world/installers/pending_services.h"
#include "world/navigation/world_controller.h"
#include "world/registry/debug_world.h"
#include "world/state/state_variable.h"

namespace Vardune::Installer {

using Engine::DiContainer;

void WorldInstaller::BindWithPlayerCharacter(DiContainer& container) const {
  const PlayerCharacter* found = nullptr;
  if (auto* content = container.TryResolve<Engine::ContentDatabase>()) found = content->Find<PlayerCharacter>(_playerTemplate);
  if (!found) {
    Engine::Log::Error("The player template " + _playerTemplate.RuntimeKey() + " is not in the content; using a default player");
    BindWithDefaultCharacter(container);
    return;
  }
  BindWithPlayerCharacter(*found, container);
}

void WorldInstaller::BindWithDefaultCharacter(DiContainer& container) const {
  PlayerCharacter fallback;
  BindWithPlayerCharacter(fallback, container);
}

void WorldInstaller::BindWithPlayerCharacter(const PlayerCharacter& playerTemplate, DiContainer& container) const {
  using namespace SaveLoad;
  if (!_testContent.AssetGUID().empty())
    container.Bind<Episode::AssetReference>().FromInstance(std::make_shared<Episode::AssetReference>(_testContent));
  for (const auto& episode : _episodes)
    container.Bind<Episode::AssetReference>().FromInstance(std::make_shared<Episode::AssetReference>(episode));

  // The registry takes the copy over; everyone else reaches the player through it.
  auto copy = std::make_shared<PlayerCharacterCopy>();
  copy->character.reset(static_cast<PlayerCharacter*>(playerTemplate.Clone().release()));
  copy->character->OnEnable();
  container.Bind<PlayerCharacterCopy>().FromInstance(copy);
  container.Bind<PlayerCharacter>().FromFactory([](DiContainer& c) {
    return std::shared_ptr<PlayerCharacter>(c.Resolve<IWorld>().GetPlayerCharacter(), [](PlayerCharacter*) {});
  });

  container.Bind<CharacterAttributeInterpreter>().AsSingle();
  container.Bind<IWorld, DebugWorld>().To<DebugWorld>().AsSingle();
  container.Bind<WorldController>().AsSingle().NonLazy();
  container.Bind<UI::IScreenStack>().To<UI::NullScreenStack>().AsSingle().NonLazy();
  if (!container.HasBinding<IWorldSerializer>())
    container.Bind<IWorldSerializer>().To<NullWorldSerializer>().AsSingle().NonLazy();
  container.Bind<Battles::IBattleReportCache>().To<Battles::NullBattleReportCache>().AsSingle().NonLazy();
  container.Bind<Conversations::IPostBattleConversationQueue>()
      .To<Conversations::NullPostBattleConversationQueue>()
      .AsSingle()
      .NonLazy();
  container.Bind<World::Exploration::ExplorationCooldown::Settings>()
      .FromInstance(std::make_shared<World::Exploration::ExplorationCooldown::Settings>(_exploreSettings))
      .WhenInjectedInto<World::Exploration::ExplorationCooldown>();
  container.Bind<World::Exploration::ExplorationCooldown>().AsSingle();
  container.Bind<IGameReloader>().To<NullGameReloader>().AsSingle().NonLazy();
  container.Bind<ISaveTrigger>().To<NullSaveTrigger>().AsSingle().NonLazy();
  if (container.HasBinding<AutoSaveSettings>()) container.Bind<IAutoSave>().To<NullAutoSave>().AsSingle().NonLazy();
  container.Bind<Conversations::TagSystem::ITagParser>().To<Conversations::TagSystem::NullTagParser>().AsSingle();
  container.Bind<Conversations::TagSystem::IDynamicTagResolver>()
      .To<Conversations::TagSystem::NullDynamicTagResolver>()
      .AsSingle()
      .NonLazy();
  container.Bind<GameState::TransientStateDirectory>().AsTransient();
  container.Bind<GameState::GlobalStateDirectory>().AsSingle();
  for (const DefaultStateVariable& d : defaultStateVariable) {
    if (d.value == 0) continue;
    container.Bind<GameState::StateVariable>()
        .FromInstance(std::make_shared<GameState::StateVariable>(GameState::StateVariable{d.id, d.value}))
        .WhenInjectedInto<GameState::GlobalStateDirectory>();
  }
  // The music and ambience locks end with the game.
  if (container.HasBinding<Audio::IAudioManager>()) container.Bind<Audio::GameAudioLocks>().AsSingle().NonLazy();
}

void JournalInstaller::InstallBindings(DiContainer& container) const {
  for (const auto& category : _journalCategories) {
    if (GameState::IsBlank(category.AssetGUID())) continue;
    container.Bind<Journal::JournalCategory::AssetReference>().FromInstance(
        std::make_shared<Journal::JournalCategory::AssetReference>(category));
  }
}

}  // namespace Vardune::Installer

namespace Vardune::Shops {
void NonSellableItemsInstaller::InstallBindings(Engine::DiContainer& container) const {
  auto items = std::make_shared<NonSellableItems>();
  for (const auto& r : _nonSellableItems) items->keys.insert(r.RuntimeKey());
  container.Bind<NonSellableItems>().FromInstance(items);
}
}  // namespace Vardune::Shops

namespace Vardune::GameState {
void SceneDirectoryInstaller::InstallBindings(Engine::DiContainer& container) const {
  container.Bind<SceneDirectory>().FromInstance(std::make_shared<SceneDirectory>(_sceneDirectory));
}
}  // namespace Vardune::GameState

namespace Vardune::Utilties::Installers {
void RoutineHostInstaller::InstallBindings(Engine::DiContainer& container, Engine::SceneObject& installerObject) {
  auto& host = installerObject.AddComponent<RoutineHost>();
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
  container.Bind<SocialSdkService>().AsSingle().NonLazy();
  container.Bind<AnalyticsStarter>().AsSingle().NonLazy();
}
}  // namespace Vardune::Services::Installers
