/*
 * Turns debug assets from the content into scenes registered under the assets' names.
 * RegisterDebugScenes picks a registration function by the asset's dynamic type, and that function
 * stores a builder which makes the screen root, adds the game root's installers and then sets up
 * what the test needs. A builder runs after its registration function has returned, so it captures
 * shared values and copies and not the function's reference parameters. The card viewer's builder
 * also keeps a pointer to the content database.
 */
#include "devtools/starters/debug_scenes.h"

#include <memory>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "game/game_root.h"
#include "screens/framework/scene_building.h"
#include "screens/widgets/card_view_templates.h"

namespace Vardune::Tests {

namespace {

using namespace Engine;
using namespace Engine::UI;
using namespace Vardune::UI::Building;
using Boot::GameRootSteps;
using Boot::GameValues;

SceneObject& ScreenRoot(Scene& scene) {
  SceneObject& root = scene.CreateRoot("TestScene");
  root.AddComponent<Canvas>();
  root.AddComponent<CanvasScaler>();
  Stretched(root, "Background").AddComponent<Image>().SetColor(Palette::BACKGROUND);
  return root;
}

// When label is given, it receives the text component, so the caller can change the caption later.
Button& TextButton(SceneObject& parent, std::string name, std::string text, Text** label = nullptr) {
  SceneObject& o = parent.CreateChild(std::move(name));
  o.AddComponent<Image>().SetColor(Palette::BUTTON);
  Sized(o, 360, 56);
  Text& t = Label(Stretched(o, "Label"), std::move(text), 24);
  if (label) *label = &t;
  return o.AddComponent<Button>();
}

// The starters that bind the world themselves take the world step's place.
template <class TStarter>
void RegisterStarterScene(Runtime& runtime, std::shared_ptr<const GameValues> values, const TStarter& starter,
                          bool bindsWorld) {
  // The builder and the start step both hold this copy, so it lasts as long as either of them,
  // whatever becomes of the asset.
  auto copy = std::make_shared<TStarter>(starter);
  runtime.Scenes().Register(starter.Name(), [values, copy, bindsWorld](Scene& scene) {
    SceneObject& root = ScreenRoot(scene);
    GameRootSteps steps = Boot::GameStartSteps(values);
    // Battle and conversation starters bind a world in their InstallBindings. Leaving the usual
    // step in place would bind a second one into the same container.
    if (bindsWorld) steps.world = {};
    steps.start = [copy](DiContainer& c) { copy->InstallBindings(c); };
    Boot::AddGameRootInstallers(scene, root, values, std::move(steps));
  });
}

void RegisterButtonScene(Runtime& runtime, std::shared_ptr<const GameValues> values, const DebugBattleButtonScene& asset) {
  auto copy = std::make_shared<DebugBattleButtonScene>(asset);
  runtime.Scenes().Register(asset.Name(), [values, copy](Scene& scene) {
    SceneObject& root = ScreenRoot(scene);
    GameRootSteps steps;  // the press binds the world and the inventory
    // Switched off because StartBattleOnButtonPress runs its own inventory installer when the
    // button is pressed.
    steps.inventory = false;
    Boot::AddGameRootInstallers(scene, root, values, std::move(steps));
    SceneObject& centre = Anchored(root, "Centre", {0.3f, 0.4f}, {0.7f, 0.6f});
    Button& button = TextButton(centre, "StartBattle", "Start battle");
    auto& starter = button.Object().AddComponent<StartBattleOnButtonPress>();
    starter._worldInstaller = copy->_worldInstaller;
    starter._inventoryInstaller = copy->_inventoryInstaller;
    starter._playerCharacter = copy->_playerCharacter;
    starter._opponent = copy->_opponent;
    // Awake subscribes to the button through this field, so it has to be set before Awake runs.
    starter._button = &button;
  });
}

void RegisterTutorialScene(Runtime& runtime, std::shared_ptr<const GameValues> values, const TutorialDebugScene& asset) {
  // The reference is all the scene needs from the asset, so it is copied alone.
  TutorialReference tutorial = asset._tutorial;
  runtime.Scenes().Register(asset.Name(), [values, tutorial](Scene& scene) {
    SceneObject& root = ScreenRoot(scene);
    GameRootSteps steps;  // a tutorial needs no world
    steps.inventory = false;
    Boot::AddGameRootInstallers(scene, root, values, std::move(steps));
    // Has to be set before TutorialDebugRoot::Inject runs, which copies it into the start
    // arguments.
    root.AddComponent<Tutorials::Editor::TutorialDebugRoot>()._tutorial = tutorial;
  });
}

// Describes how to build a button and makes none itself: the function fills in whichever object it
// is given. The label starts empty and gets its text from SetLocation.
Prefab LocationButtonTemplate() {
  return Prefab{"LocationButton", [](SceneObject& o) {
                  o.AddComponent<Image>().SetColor(Palette::BUTTON);
                  Sized(o, 360, 56);
                  auto& view = o.AddComponent<World::Overland::Debug::DebugOverlandLocationButton>();
                  view._text = &Label(Stretched(o, "Label"), "", 24);
                  view._button = &o.AddComponent<Button>();
                }};
}

void RegisterOverlandScene(Runtime& runtime, std::shared_ptr<const GameValues> values, const DebugOverlandScene& asset) {
  runtime.Scenes().Register(asset.Name(), [values](Scene& scene) {
    SceneObject& root = ScreenRoot(scene);
    GameRootSteps steps = Boot::GameStartSteps(values);
    // The world step from GameStartSteps stays, since the grid takes its locations from that
    // world.
    steps.start = {};  // the grid's buttons open the places
    Boot::AddGameRootInstallers(scene, root, values, std::move(steps));
    SceneObject& grid = Anchored(root, "Grid", {0.2f, 0.05f}, {0.8f, 0.95f});
    auto& column = grid.AddComponent<VerticalLayoutGroup>();
    column.spacing = 12;
    column.childAlignment = TextAnchor::UPPER_CENTER;
    // With forced expansion off, spare room is not shared out among the buttons, and they stay
    // together with a spacing of 12.
    column.childForceExpandWidth = false;
    column.childForceExpandHeight = false;
    grid.AddComponent<World::Overland::Debug::DebugOverlandGrid>()._buttonTemplate = LocationButtonTemplate();
  });
}

void RegisterCardViewerScene(Runtime& runtime, std::shared_ptr<const GameValues> values, const CardViewerScene& asset,
                             const ContentDatabase& content) {
  auto copy = std::make_shared<CardViewerScene>(asset);
  // Looked into when the scene is built and not now, so the database has to outlive the
  // registration.
  const ContentDatabase* database = &content;
  runtime.Scenes().Register(asset.Name(), [values, copy, database](Scene& scene) {
    SceneObject& root = ScreenRoot(scene);
    GameRootSteps steps;  // the cards are shown as authored
    steps.inventory = false;
    Boot::AddGameRootInstallers(scene, root, values, std::move(steps));
    auto& tool = root.AddComponent<CardViewerTool>();
    // The cards stand side by side, each a quarter of the width: 0.05 to 0.3, 0.375 to 0.625 and
    // 0.7 to 0.95. That leaves gaps of 0.075 between them and margins of 0.05 at the sides.
    tool._characterCard = &UI::BuildCharacterCardView(Anchored(root, "Character", {0.05f, 0.2f}, {0.3f, 0.8f}));
    tool._equipmentCard = &UI::BuildEquipmentCardView(Anchored(root, "Equipment", {0.375f, 0.2f}, {0.625f, 0.8f}));
    tool._playableCard = &UI::BuildPlayableCardView(Anchored(root, "Playable", {0.7f, 0.2f}, {0.95f, 0.8f}));
    tool._character = database->Find<Character>(copy->_character);
    tool._equipment = database->Find<Equipment>(copy->_equipment);
    // The rune card and the consumable share the playable view; CardViewerTool::Start decides
    // which one is shown.
    tool._runeCard = database->Find<RuneCard>(copy->_runeCard);
    tool._consumable = database->Find<Consumables::Consumable>(copy->_consumable);
  });
}

}  // namespace

// A visitor learns of the fields through this list, so a new field has to be added here as well.
void DebugBattleButtonScene::Describe(Engine::Data::FieldVisitor& v) {
  v.Field("_worldInstaller", _worldInstaller);
  v.Field("_inventoryInstaller", _inventoryInstaller);
  v.Field("_playerCharacter", _playerCharacter);
  v.Field("_opponent", _opponent);
}

void CardViewerScene::Describe(Engine::Data::FieldVisitor& v) {
  v.Field("_character", _character);
  v.Field("_equipment", _equipment);
  v.Field("_runeCard", _runeCard);
  v.Field("_consumable", _consumable);
}

// A new kind of test scene needs a line here and a branch in RegisterDebugScenes.
void RegisterDebugSceneTypes(Engine::Data::TypeRegistry& types) {
  types.Register<DebugBattleStarter>("DebugBattleStarter");
  types.Register<DebugConversationStarter>("DebugConversationStarter");
  types.Register<DebugLocationStarter>("DebugLocationStarter");
  types.Register<DebugBattleButtonScene>("DebugBattleButtonScene");
  types.Register<TutorialDebugScene>("TutorialDebugScene");
  types.Register<DebugOverlandScene>("DebugOverlandScene");
  types.Register<CardViewerScene>("CardViewerScene");
}

void RegisterDebugScenes(Engine::Runtime& runtime, const Engine::ContentDatabase& content) {
  auto values = runtime.ProjectContext().TryResolveShared<GameValues>();
  // The builders need the game values to set up their installers, so without them no scene is
  // registered.
  if (!values) return;
  for (DataAsset* asset : content.Assets()) {
    // The first matching type wins, and an asset of any other type is passed over. The flag tells
    // whether the starter binds the world: true for battle and conversation, false for location.
    if (auto* battle = dynamic_cast<DebugBattleStarter*>(asset))
      RegisterStarterScene(runtime, values, *battle, true);
    else if (auto* conversation = dynamic_cast<DebugConversationStarter*>(asset))
      RegisterStarterScene(runtime, values, *conversation, true);
    else if (auto* location = dynamic_cast<DebugLocationStarter*>(asset))
      RegisterStarterScene(runtime, values, *location, false);
    else if (auto* button = dynamic_cast<DebugBattleButtonScene*>(asset))
      RegisterButtonScene(runtime, values, *button);
    else if (auto* tutorial = dynamic_cast<TutorialDebugScene*>(asset))
      RegisterTutorialScene(runtime, values, *tutorial);
    else if (auto* overland = dynamic_cast<DebugOverlandScene*>(asset))
      RegisterOverlandScene(runtime, values, *overland);
    else if (auto* cards = dynamic_cast<CardViewerScene*>(asset))
      RegisterCardViewerScene(runtime, values, *cards, content);
  }
}

}  // namespace Vardune::Tests
