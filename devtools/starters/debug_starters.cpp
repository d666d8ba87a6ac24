/*
 * Brings a test scene from its bindings to the battle, conversation, location or tutorial it is
 * meant to show. The starters bind what their case needs into the scene's container, along with an
 * eager service whose constructor sets things going. The button component does similar work at the
 * moment of the press, in a container that is already running. Loading the world can take several
 * frames, so the battle paths and the location grid wait in routines until it reports that it is
 * loaded. The remaining components fill card views and location buttons with the data they were
 * given.
 */
#include "devtools/starters/debug_starters.h"

#include <unordered_set>

#include "engine/assets/content_database.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "world/navigation/game_starter.h"
#include "world/state/state_variable.h"

namespace Vardune::Tests {

namespace {

// The test scenes are editor data of their own: a battle or conversation scene left loaded in
// one would otherwise stay under the new one.
void UnloadIfLoaded(Engine::DiContainer& container, const std::string& sceneName) {
  auto* scenes = container.TryResolve<Engine::SceneManager>();
  // A container without a scene manager has nothing to unload, and the bindings go on.
  if (!scenes) return;
  if (Engine::Scene* loaded = scenes->FindLoaded(sceneName)) {
    Engine::Log::Info("Unloading " + sceneName);
    scenes->Unload(*loaded);
  }
}

void BindSaveWhenValid(const SaveLoad::SaveFileReference& save, Engine::DiContainer& container) {
  const Engine::AppInfo* app = container.TryResolve<Engine::AppInfo>();
  // Without app information, or with a reference that is not valid for it, no save is bound and
  // the starter carries on without one.
  if (app && save.IsValid(*app)) GameState::Initialization::BindLoadedSaveDocument(save, container);
}

// The world bindings with the given template when it is in the content, else with the
// installer's own.
void BindWorld(const Installer::WorldInstaller& installer, const TypedReference<PlayerCharacter>& playerTemplate,
               Engine::DiContainer& container) {
  // Stays null when the key is not valid, when there is no content database and when the lookup
  // finds nothing; each of these leads to the default character.
  const PlayerCharacter* found = nullptr;
  if (playerTemplate.RuntimeKeyIsValid())
    if (auto* content = container.TryResolve<Engine::ContentDatabase>()) found = content->Find<PlayerCharacter>(playerTemplate);
  if (found)
    installer.BindWithPlayerCharacter(*found, container);
  else
    installer.BindWithDefaultCharacter(container);
}

}  // namespace

std::shared_ptr<Episode> OneCharacterEpisode(const Character::AssetReference& character) {
  auto episode = std::make_shared<Episode>();
  episode->characters.push_back(character);
  return episode;
}

// ---- battle

void DebugBattleStarter::Describe(Engine::Data::FieldVisitor& v) {
  v.Field("_worldSettings", _worldSettings);
  v.Field("_saveFile", _saveFile);
  v.Field("_playerCharacterOverride", _playerCharacterOverride);
  v.Field("_opponent", _opponent);
  v.Field("_allowEscape", _allowEscape);
  v.Field("_infiniteSpecial", _infiniteSpecial);
  v.Field("_startingSpecialPoints", _startingSpecialPoints);
}

void DebugBattleStarter::InstallBindings(Engine::DiContainer& container) const {
  // Done before the new bindings, so that a battle left from an earlier test is gone before this
  // one is set up.
  UnloadIfLoaded(container, "BattleScene");
  BindSaveWhenValid(_saveFile, container);
  BindWorld(_worldSettings, _playerCharacterOverride, container);
  container.Bind<Episode>().FromInstance(OneCharacterEpisode(_opponent));
  // Nothing else here asks for this service, so it is made eagerly: its constructor starts the
  // wait that ends in the battle. AsSingle keeps it to one instance and so to one load.
  container.Bind<StartBattleWhenLoaded>().AsSingle().NonLazy();
  auto params = std::make_shared<Battles::StartBattleParams>();
  params->opponentCharacter = _opponent;
  params->allowEscape = _allowEscape;
  params->infiniteSpecialMode = _infiniteSpecial;
  params->startingSpecialPoints = _startingSpecialPoints;
  container.Bind<Battles::StartBattleParams>().FromInstance(params);
}

DebugBattleStarter::StartBattleWhenLoaded::StartBattleWhenLoaded(IWorld& world, GameState::SceneDirectory& sceneDirectory,
                                                                 Utilties::RoutineHost& host, Engine::SceneManager& scenes,
                                                                 Engine::Clock& clock)
    : _world(world), _sceneDirectory(sceneDirectory), _scenes(scenes), _clock(clock) {
  // Started in the body, when the references are already set, because the routine reads them. The
  // service must live until the routine has finished.
  host.StartRoutine(WaitForLoad());
}

Engine::Routine DebugBattleStarter::StartBattleWhenLoaded::WaitForLoad() {
  while (!_world.IsLoaded()) co_await Engine::NextFrame{};
  char seconds[32];
  // %g writes at most six significant digits and drops trailing zeros: 2.5 stays 2.5, where
  // std::to_string would give 2.500000. The longest such text fits easily into 32 bytes.
  std::snprintf(seconds, sizeof seconds, "%g", _clock.Time());
  Engine::Log::Info("Finished Loading after " + std::to_string(_clock.FrameCount()) + " frames and " + seconds +
                    " seconds.");
  // The additive load leaves the test scene in place beside the battle; a single load would
  // replace it.
  _scenes.Load(_sceneDirectory.battleScene, Engine::LoadSceneMode::ADDITIVE);
}

// ---- conversation

void DebugConversationStarter::Describe(Engine::Data::FieldVisitor& v) {
  v.Field("_worldInstaller", _worldInstaller);
  v.Field("_playerCharacter", _playerCharacter);
  v.Field("_saveFile", _saveFile);
  v.Field("_conversant", _conversant);
  v.Field("_conversation", _conversation);
}

void DebugConversationStarter::InstallBindings(Engine::DiContainer& container) const {
  UnloadIfLoaded(container, "ConversationScene");
  std::shared_ptr<Episode> episode = OneCharacterEpisode(_conversant);
  BindWorld(_worldInstaller, _playerCharacter, container);
  BindSaveWhenValid(_saveFile, container);
  container.Bind<Episode>().FromInstance(episode);
  // The conversation and the conversant are passed along as arguments, while the world controller
  // is left for the container to supply.
  container.Bind<StartConversationWhenLoaded>()
      .ToWithArguments<StartConversationWhenLoaded>(_conversation, _conversant)
      .AsSingle()
      .NonLazy();
}

DebugConversationStarter::StartConversationWhenLoaded::StartConversationWhenLoaded(
    const ConversationReference& conversation, const Character::AssetReference& conversant, WorldController& worldController) {
  // Constructing the service is what opens the conversation, which is why its binding is not lazy.
  worldController.OpenConversation(conversation, conversant, false);
}

// ---- location

void DebugLocationStarter::Describe(Engine::Data::FieldVisitor& v) {
  v.Field("_location", _location);
  v.Field("_saveFile", _saveFile);
  v.Field("_skipForcedConversation", _skipForcedConversation);
}

// Binds no world of its own, so its scene has to keep the game's world step; the registration
// passes false for that reason.
void DebugLocationStarter::InstallBindings(Engine::DiContainer& container) const {
  container.Bind<OpenLocationWhenLoaded>()
      .ToWithArguments<OpenLocationWhenLoaded>(_location, _skipForcedConversation)
      .AsSingle()
      .NonLazy();
  BindSaveWhenValid(_saveFile, container);
}

DebugLocationStarter::OpenLocationWhenLoaded::OpenLocationWhenLoaded(WorldController& worldController,
                                                                     const Location::AssetReference& location,
                                                                     bool skipForcedConversation) {
  worldController.OpenLocation(location, nullptr, skipForcedConversation);
}

// ---- battle on a button press

void StartBattleOnButtonPress::Awake() {
  if (auto* button = _button.Get()) _click = button->OnClick.Subscribe([this] { OnButtonClick(); });
  // Climbs to the topmost object, where the scene builder puts the canvas. From there StartBattle
  // can hide the whole test screen and not just the button.
  Engine::SceneObject* top = &Object();
  while (top->Parent()) top = top->Parent();
  _canvas = top;
}

// Only remembers the container; the bindings wait for the press.
void StartBattleOnButtonPress::Inject(Engine::DiContainer& container) { _container = &container; }

// The order matters: world, inventory and battle parameters are bound first, then the eager
// services are created, and only then are the world and the scene directory looked up.
void StartBattleOnButtonPress::OnButtonClick() {
  if (!_container) return;
  Engine::DiContainer& container = *_container;
  BindWorld(_worldInstaller, _playerCharacter, container);
  _inventoryInstaller.InstallBindings(container);
  auto params = std::make_shared<Battles::StartBattleParams>();
  params->opponentCharacter = _opponent;
  // The callback captures this component, so it has to be alive still when the battle ends.
  params->battleCompleted = [this](Battles::Battle& battle) { OnBattleComplete(battle); };
  container.Bind<Battles::StartBattleParams>().FromInstance(params);
  // The scene's context has started already: the world's eager services are made here.
  container.CreateLateNonLazyBindings();
  // A second press would bind the world and the inventory into the same container again.
  if (auto* button = _button.Get()) button->SetInteractable(false);
  // Looked up after the bindings above, because it is the press that puts a world into this
  // scene's container.
  _world = container.TryResolve<IWorld>();
  _sceneDirectory = container.TryResolve<GameState::SceneDirectory>();
  StartRoutine(StartBattle());
}

Engine::Routine StartBattleOnButtonPress::StartBattle() {
  // Switches off the canvas component alone; the objects below it, this one included, are left as
  // they are.
  if (auto* canvas = _canvas ? _canvas->GetComponent<Engine::UI::Canvas>() : nullptr) canvas->SetEnabled(false);
  while (true) {
    // Tested before the first wait, so a world that is already loaded leads to the battle without
    // losing a frame. The co_return after the load keeps it from being requested twice.
    if (_world && _world->IsLoaded()) {
      if (auto* runtime = GetRuntime(); runtime && _sceneDirectory)
        runtime->Scenes().Load(_sceneDirectory->battleScene, Engine::LoadSceneMode::ADDITIVE);
      co_return;
    }
    co_await Engine::NextFrame{};
  }
}

// Loads this component's own scene again as the single one. The press has changed the container
// and disabled the button, so another try needs a freshly built scene.
void StartBattleOnButtonPress::OnBattleComplete(Battles::Battle&) {
  Engine::Scene* scene = GetScene();
  Engine::Runtime* runtime = GetRuntime();
  if (scene && runtime) runtime->Scenes().Load(scene->Name(), Engine::LoadSceneMode::SINGLE);
}

// ---- cards

void CardViewerTool::Start() {
  if (auto* view = _characterCard.Get()) view->ShowCharacter(_character);
  if (auto* view = _equipmentCard.Get()) view->SetCard(_equipment);
  if (auto* view = _playableCard.Get()) {
    // The view shows one card: the rune card goes first, and the consumable is used only when
    // there is no rune card.
    if (_runeCard)
      view->SetCard(_runeCard);
    else
      view->SetCard(_consumable);
  }
}

}  // namespace Vardune::Tests

namespace Vardune::Tutorials::Editor {

void TutorialDebugRoot::Inject(GameState::SceneDirectory& sceneDirectory, TutorialStartArgs& startArgs,
                               Engine::SceneManager& scenes) {
  // The arguments are filled in before the load is requested, so that they are ready for the
  // tutorial player's scene.
  startArgs.tutorialToShow = _tutorial;
  startArgs.tutorialCompleteCallback = [] { Engine::Log::Info("Tutorial complete callback invoked."); };
  scenes.Load(sceneDirectory.tutorialPlayerScene, Engine::LoadSceneMode::ADDITIVE);
}

}  // namespace Vardune::Tutorials::Editor

namespace Vardune::World::Overland::Debug {

void DebugOverlandLocationButton::Awake() {
  if (auto* button = _button.Get())
    _click = button->OnClick.Subscribe([this] {
      // The location is read at the click and not when subscribing, so SetLocation may come after
      // Awake. Until both pointers are set, a click does nothing.
      if (_worldController && _location) _worldController->OpenLocation(_location, nullptr, false);
    });
}

void DebugOverlandLocationButton::SetLocation(Location& location) {
  // Only the address is kept, so the location has to outlive the button.
  _location = &location;
  if (auto* text = _text.Get()) text->SetText(location.DisplayName());
}

// Has to run before BuildWhenLoaded, which uses both pointers without a check.
void DebugOverlandGrid::Inject(Engine::DiContainer& container, IWorld& world) {
  _container = &container;
  _world = &world;
}

// The registry may still be loading when the grid is injected: a grid built then would miss the
// places still on their way.
Engine::Routine DebugOverlandGrid::BuildWhenLoaded() {
  while (!_world->IsLoaded()) co_await Engine::NextFrame{};
  BuildButtons();
}

void DebugOverlandGrid::BuildButtons() {
  const auto* references = _world->GetAllReferencesOfType<Location::AssetReference>();
  if (!references || !_buttonTemplate) return;
  // Collected in a pass of its own, so the order of the references does not matter: if A lists B
  // as a sub-location, B gets no button even when it comes before A.
  std::unordered_set<std::string> subLocations;
  for (const auto& reference : *references)
    if (auto* location = _world->GetWorldObject<Location>(reference, false))
      for (const auto& sub : location->SubLocations()) subLocations.insert(sub.AssetGUID());
  GameState::IStateProvider* state = _world->GetStateProvider();
  for (const auto& reference : *references) {
    if (subLocations.count(reference.AssetGUID())) continue;
    auto* location = _world->GetWorldObject<Location>(reference, false);
    // Without a state provider, availability is not tested, and each top-level location that was
    // found gets a button.
    if (!location || (state && !location->IsAvailable(*state))) continue;
    // Made through the container and not as a plain child, so that the new button can be given its
    // world controller.
    Engine::SceneObject& made = _container->InstantiatePrefab(_buttonTemplate, Object());
    if (auto* button = made.GetComponent<DebugOverlandLocationButton>()) button->SetLocation(*location);
  }
}

}  // namespace Vardune::World::Overland::Debug
