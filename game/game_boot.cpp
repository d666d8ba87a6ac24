/*
 * Reads the game's values file and sets the game up from it in two stages. RegisterGame adds the
 * content types to the registry, binds the values in the project container and registers the
 * scenes under the names the values give. StartGame binds the services that scenes share, starts
 * the container and loads the first scene. It resolves the GameValues bound by RegisterGame, so it
 * must run second.
 */
#include "game/game_boot.h"

#include "battles/engine/battle_installer.h"
#include "engine/assets/content_database.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/data/json_reader.h"
#include "engine/data/type_registry.h"
#include "engine/di/container.h"
#include "narrative/conversation_views/conversation_scene.h"
#include "narrative/conversations/conversation_types.h"
#include "narrative/tutorials/tutorial.h"
#include "narrative/tutorials/tutorial_player_scene.h"
#include "game/game_root.h"
#include "game/game_values.h"
#include "screens/exploration/exploration_scene.h"
#include "screens/episode/episode_complete_scene.h"
#include "screens/framework/fade_to_black_scene.h"
#include "screens/hud/save_repair_notice.h"
#include "screens/journal/journal_scene.h"
#include "screens/location/location_scene.h"
#include "screens/menu/main_menu_scene.h"
#include "screens/overland/overland_scene.h"
#include "screens/party/party_scene.h"
#include "screens/pickers/picker_scenes.h"
#include "screens/shop/shop_view.h"
#include "world/audio/engine_audio_output.h"
#include "world/save/auto_save.h"
#include "world/save/config_service.h"
#include "world/save/game_reloader.h"
#include "world/save/save_file_reference.h"
#include "world/save/type_string_converters.h"
#include "world/content/content_types.h"

namespace Vardune::Boot {

std::shared_ptr<GameValues> GameValues::Read(const std::string& contentRoot,
                                             std::vector<Engine::Data::ContentProblem>& problems) {
  auto values = std::make_shared<GameValues>();
  // Set before the file is looked for, so these two scenes have names even when there is no file.
  values->sceneDirectory._sceneDirectory.gameRootScene = "GameRoot";
  values->sceneDirectory._sceneDirectory.mainMenuScene = "MainMenu";
  std::string path = Engine::Files::Join(contentRoot, Engine::ContentDatabase::GAME_VALUES_FILE);
  // A missing file is allowed and adds no problem; the caller gets the defaults.
  if (!Engine::Files::Exists(path)) return values;
  Engine::Data::ReadContext context{std::string(Engine::ContentDatabase::GAME_VALUES_FILE), &problems, nullptr};
  std::optional<std::string> text = Engine::Files::ReadText(path);
  if (!text) {
    // The empty pointer means that the problem concerns the file as a whole, not one field.
    context.Problem("", "cannot read the file");
  } else if (auto json = Engine::Data::ParseJson(*text, context)) {
    // An array or a bare number is valid JSON too but has no fields to read, so it is reported
    // instead.
    if (json->is_object()) {
      Engine::Data::ReadFields(*json, *values, "", context);
    } else {
      context.Problem("", "expected an object of installer values");
    }
  }
  // The result is never null, even after a failed read. Callers learn of failures only through the
  // problems list.
  return values;
}

// Used when the game itself starts: problems are logged and the game goes on with whatever could
// be read. The content check calls the other overload to report them itself.
std::shared_ptr<GameValues> GameValues::Read(const std::string& contentRoot) {
  std::vector<Engine::Data::ContentProblem> problems;
  auto values = Read(contentRoot, problems);
  for (const auto& p : problems) Engine::Log::Error(p.Text());
  return values;
}

namespace {
// The values read when the game was registered, shared by the scene builders.
struct BootState {
  std::shared_ptr<GameValues> values;
};
}  // namespace

void RegisterGame(Engine::Runtime& runtime) {
  Engine::DiContainer& project = runtime.ProjectContext();
  // The registry is optional: without one the types are skipped, but the scenes below are still
  // registered.
  if (auto* types = project.TryResolve<Engine::Data::TypeRegistry>()) {
    Vardune::RegisterContentTypes(*types);
    Vardune::Conversations::RegisterConversationTypes(*types);
    // Conversations and behaviour graphs name battle nodes; content naming them must load and check.
    Vardune::Battles::Installer::RegisterBattleNodeTypes(*types);
    Vardune::Tutorials::RegisterTutorialTypes(*types);
  }
  auto state = std::make_shared<BootState>();
  state->values = GameValues::Read(runtime.GetAppInfo().contentPath);
  project.Bind<GameValues>().FromInstance(state->values);
  // The scene builder below captures this shared pointer by value, so the values live as long as
  // the builder does, even after this function has returned.
  std::shared_ptr<GameValues> values = state->values;

  // The body is handed over as a builder for the scene and is not run here. The scene's name comes
  // from the values, while the root object inside it has a fixed name.
  runtime.Scenes().Register(values->sceneDirectory._sceneDirectory.gameRootScene, [values](Engine::Scene& scene) {
    Engine::SceneObject& root = scene.CreateRoot("GameRoot");
    AddGameRootInstallers(scene, root, values, GameStartSteps(values));
    Vardune::UI::BuildSaveRepairNotice(scene);
  });
  Vardune::Conversations::UI::RegisterConversationScene(runtime, values->sceneDirectory._sceneDirectory.conversationScene,
                                                         values->conversationInstaller);
  // Goes to the project container and takes no scene name, unlike the registrations around it.
  Vardune::Shops::UI::RegisterShopView(project);
  Vardune::Journal::UI::RegisterJournalScene(runtime, values->sceneDirectory._sceneDirectory.journalScene);
  Vardune::Tutorials::RegisterTutorialPlayerScene(runtime, values->sceneDirectory._sceneDirectory.tutorialPlayerScene);
  Vardune::UI::RegisterFadeToBlackScene(runtime, values->sceneDirectory._sceneDirectory.fadeToBlackScene);
  Vardune::UI::RegisterEpisodeCompleteScene(runtime, values->sceneDirectory._sceneDirectory.episodeOneCompleteScene,
                                     values->episodeComplete);
  Vardune::Battles::UI::RegisterBattleScene(runtime, values->sceneDirectory._sceneDirectory.battleScene, values->battleScene);
  World::Overland::UI::RegisterOverlandScene(runtime, values->sceneDirectory._sceneDirectory.overlandScene);
  World::Locations::UI::RegisterLocationScene(runtime, values->sceneDirectory._sceneDirectory.locationScene);
  World::Exploration::UI::RegisterExplorationScene(runtime, values->sceneDirectory._sceneDirectory.explorationScene);
  Inventory::UI::RegisterPartyScene(runtime, values->sceneDirectory._sceneDirectory.partyScene);
  // Takes the whole directory instead of one name, because it registers several scenes.
  Inventory::UI::RegisterPickerScenes(runtime, values->sceneDirectory._sceneDirectory);
  // A copy, so that filling in the placeholder leaves the shared values as they were read.
  MainMenu::MainMenuValues menu = values->mainMenu;
  // The default player name is used only when the menu has no placeholder of its own.
  if (menu._namePlaceholder.empty()) menu._namePlaceholder = values->defaultPlayerName;
  MainMenu::RegisterMainMenuScene(runtime, values->sceneDirectory._sceneDirectory.mainMenuScene, menu);
}

void StartGame(Engine::Runtime& runtime, const std::string& firstScene) {
  Engine::DiContainer& project = runtime.ProjectContext();
  std::shared_ptr<GameValues> values = project.ResolveShared<GameValues>();
  // Services every scene shares, the main menu included.
  values->sceneDirectory.InstallBindings(project);
  Config::ConfigServiceInstaller::InstallBindings(project);
  SaveLoad::Converters::TypeStringConverterInstaller::InstallBindings(project);
  // The audio output is built on the backend resolved from the project container, so a backend
  // must be bound there before StartGame is called.
  values->audioInstaller.InstallBindings(
      project, std::make_shared<Audio::EngineAudioOutput>(project.ResolveShared<Engine::Audio::IAudioBackend>(),
                                                          Audio::EngineAudioOutput::DefaultMixer()));
  Services::Installers::ServicesInstaller::InstallBindings(project);
  Platform::PlatformInstaller::InstallBindings(project);
  // Comes after the bindings above and before the first scene is loaded, so that scene meets a
  // container that is complete and started.
  project.Start();
  // The step keeps a reference to the container and does not own it, so the container must exist
  // for as long as the runtime runs its frame steps.
  runtime.AddFrameStep(Engine::FrameStage::LATE_UPDATE, [&project] { project.LateTick(); });

  // A run starts in the main menu, which hands the game root its start records, unless a test
  // scene was asked for.
  std::string scene = values->sceneDirectory._sceneDirectory.mainMenuScene;
  // An empty name keeps the main menu. A name that is not registered is logged and also falls back
  // to the menu, so a mistyped scene still gives a running game.
  if (!firstScene.empty()) {
    if (runtime.Scenes().IsRegistered(firstScene))
      scene = firstScene;
    else
      Engine::Log::Error("There is no scene named \"" + firstScene + "\"; starting the main menu.");
  }
  runtime.Scenes().Load(scene, Engine::LoadSceneMode::SINGLE);
}

}  // namespace Vardune::Boot
