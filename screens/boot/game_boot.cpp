/*
 * Reads the installer values, registers the root scene that uses them, and starts a new game in
 * that scene. RegisterGame has to run before StartGame, which resolves the values bound there and
 * loads the scene by the name they hold. Bindings made on the project container serve all scenes,
 * while those made through scene installers or the load call belong to the scene being loaded.
 */
#include "screens/boot/game_boot.h"

#include "engine/assets/content_database.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/data/json_reader.h"
#include "engine/data/type_registry.h"
#include "engine/di/container.h"
#include "screens/boot/game_values.h"
#include "world/audio/audio_output.h"
#include "world/content/content_types.h"

namespace Vardune::Boot {

// Never returns null. A missing file gives the defaults silently; an unreadable file, bad JSON or
// a top level that isn't an object still returns the values, with the problems logged.
std::shared_ptr<GameValues> GameValues::Read(const std::string& contentRoot) {
  auto values = std::make_shared<GameValues>();
  // Set before any reading, so that without a file there is still a scene name to register and
  // load.
  values->sceneDirectory._sceneDirectory.gameRootScene = "GameRoot";
  std::string path = Engine::Files::Join(contentRoot, Engine::ContentDatabase::GAME_VALUES_FILE);
  if (!Engine::Files::Exists(path)) return values;
  std::vector<Engine::Data::ContentProblem> problems;
  Engine::Data::ReadContext context{std::string(Engine::ContentDatabase::GAME_VALUES_FILE), &problems, nullptr};
  std::optional<std::string> text = Engine::Files::ReadText(path);
  if (!text) {
    context.Problem("", "cannot read the file");
  } else if (auto json = Engine::Data::ParseJson(*text, context)) {
    if (json->is_object()) {
      Engine::Data::ReadFields(*json, *values, "", context);
    } else {
      context.Problem("", "expected an object of installer values");
    }
  }
  // Problems are gathered during the read and logged together here, so one bad field doesn't hide
  // the others already found.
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
  if (auto* types = project.TryResolve<Engine::Data::TypeRegistry>()) Vardune::RegisterContentTypes(*types);
  auto state = std::make_shared<BootState>();
  state->values = GameValues::Read(runtime.GetAppInfo().contentPath);
  project.Bind<GameValues>().FromInstance(state->values);
  std::shared_ptr<GameValues> values = state->values;

  // The name is taken once, at registration. The builder and its installers each hold a shared
  // pointer to the values, so these stay alive for later loads.
  runtime.Scenes().Register(values->sceneDirectory._sceneDirectory.gameRootScene, [values](Engine::Scene& scene) {
    Engine::SceneObject& root = scene.CreateRoot("GameRoot");
    scene.AddInstaller([values](Engine::DiContainer& c) { values->worldInstaller.BindWithPlayerCharacter(c); });
    scene.AddInstaller([values](Engine::DiContainer& c) { values->journalInstaller.InstallBindings(c); });
    scene.AddInstaller([values](Engine::DiContainer& c) { values->nonSellableItemsInstaller.InstallBindings(c); });
    // The root is captured by reference because the routine host is bound to the object made for
    // this very load, unlike the values, which all loads share.
    scene.AddInstaller([&root](Engine::DiContainer& c) { Utilties::Installers::RoutineHostInstaller::InstallBindings(c, root); });
    scene.AddInstaller([values](Engine::DiContainer& c) { values->gameStarter.InstallBindings(c); });
  });
}

void StartGame(Engine::Runtime& runtime) {
  Engine::DiContainer& project = runtime.ProjectContext();
  std::shared_ptr<GameValues> values = project.ResolveShared<GameValues>();
  // Services every scene shares, the main menu included.
  values->sceneDirectory.InstallBindings(project);
  // The audio services are bound with a null output as their audio device.
  values->audioInstaller.InstallBindings(project, std::make_shared<Audio::NullAudioOutput>());
  Services::Installers::ServicesInstaller::InstallBindings(project);
  Platform::PlatformInstaller::InstallBindings(project);
  // Comes after all the project bindings above and before the scene load, so the shared services
  // are started by the time the game scene asks for them.
  project.Start();
  // The container is captured by reference and must outlive this frame step.
  runtime.AddFrameStep(Engine::FrameStage::LATE_UPDATE, [&project] { project.LateTick(); });

  // No main menu yet: a new game starts at once, with default start arguments.
  GameState::Initialization::StartNewGame::StartArgs args{values->defaultPlayerName, {}};
  // The start arguments are captured by copy because they are local here, so the binder stays
  // valid even if it runs after this function has returned.
  runtime.Scenes().Load(values->sceneDirectory._sceneDirectory.gameRootScene, Engine::LoadSceneMode::SINGLE,
                        [args](Engine::DiContainer& c) {
                          c.Bind<GameState::Initialization::StartNewGame::StartArgs>().FromInstance(
                              std::make_shared<GameState::Initialization::StartNewGame::StartArgs>(args));
                          // The auto-save name is built from the player name: a player called Mara
                          // saves to Mara.vdn.
                          c.Bind<SaveLoad::AutoSaveSettings>().FromInstance(
                              std::make_shared<SaveLoad::AutoSaveSettings>(SaveLoad::AutoSaveSettings{args.playerName + ".vdn"}));
                        });
}

}  // namespace Vardune::Boot
