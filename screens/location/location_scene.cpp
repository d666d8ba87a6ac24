#include "screens/location/location_scene.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "screens/framework/scene_building.h"
#include "screens/framework/screen_root.h"
#include "screens/framework/screen_transition_handlers.h"
#include "screens/framework/slide_in_out_element.h"
#include "screens/framework/tap_receiver.h"
#include "screens/hud/hud_builders.h"
#include "screens/location/character_status_display.h"
#include "screens/location/location_buttons.h"
#include "screens/location/location_views.h"
#include "world/save/auto_save_on_screen_activation.h"

namespace Vardune::World::Locations::UI {

namespace {

using namespace Engine;
using namespace Engine::UI;
using namespace Vardune::UI::Building;
using Vardune::UI::SlideInOutElement;

// Lighter than the menus' backdrop: a place without art still reads as a place.
constexpr Color BACKGROUND_COLOR{0.28f, 0.30f, 0.34f, 1};

// A left-aligned title.
Text& Title(SceneObject& o, float size) {
  Text& text = Label(o, "", size);
  text.SetAlignment(HorizontalAlignment::LEFT, VerticalAlignment::MIDDLE);
  return text;
}

SlideInOutElement& Slides(SceneObject& o, SlideInOutElement::Direction direction) {
  auto& slide = o.AddComponent<SlideInOutElement>();
  slide._direction = direction;
  return slide;
}

Prefab CharacterButtonTemplate() {
  return Prefab{"Character", [](SceneObject& o) {
                  o.AddComponent<Image>().SetColor(Palette::ROW);
                  Sized(o, 150, 190);
                  SceneObject& portrait = Anchored(o, "Portrait", {0.08f, 0.25f}, {0.92f, 0.95f});
                  auto& image = portrait.AddComponent<Image>();
                  image.preserveAspect = true;
                  image.raycastTarget = false;
                  image.SetEnabled(false);  // shown once a portrait has loaded
                  auto& loader = portrait.AddComponent<Vardune::UI::AsyncImageLoader>();
                  loader._image = &image;
                  Text& name = Label(Anchored(o, "Name", {0.02f, 0.02f}, {0.98f, 0.24f}), "", 20);
                  name.SetWrap(true);
                  auto& button = o.AddComponent<NPCButton>();
                  button._image = &loader;
                  button._nameText = &name;
                }};
}

Prefab SubLocationButtonTemplate() {
  return Prefab{"SubLocation", [](SceneObject& o) {
                  o.AddComponent<Image>().SetColor(Palette::BUTTON);
                  Sized(o, 300, 72);
                  SceneObject& iconObject = Anchored(o, "Icon", {0.05f, 0.05f}, {0.95f, 0.95f});
                  auto& icon = iconObject.AddComponent<Image>();
                  icon.preserveAspect = true;
                  icon.raycastTarget = false;
                  // Shown once an icon has loaded.
                  auto& loader = iconObject.AddComponent<Vardune::UI::AsyncImageLoader>();
                  loader._image = &icon;
                  loader._nullRefBehavior = Vardune::UI::AsyncImageLoader::NullReferenceBehavior::DISABLE_IMAGE;
                  icon.SetEnabled(false);
                  Text& name = Label(Anchored(o, "Name", {0.04f, 0}, {0.96f, 1}), "", 26);
                  auto& button = o.AddComponent<SubLocationButton>();
                  button._nameText = &name;
                  button._icon = &loader;
                }};
}

// A button by anchors with a centred label.
SceneObject& LabelledButton(SceneObject& parent, std::string name, std::string text, Vector2 min, Vector2 max) {
  SceneObject& o = Anchored(parent, std::move(name), min, max);
  o.AddComponent<Image>().SetColor(Palette::BUTTON);
  Label(Anchored(o, "Label", {0, 0}, {1, 1}), std::move(text), 28);
  return o;
}

void BuildScene(Scene& scene) {
  SceneObject& root = scene.CreateRoot("Canvas");
  auto& canvas = root.AddComponent<Canvas>();
  root.AddComponent<CanvasScaler>();
  auto& rootGroup = root.AddComponent<PanelGroup>();

  // The background decides when the screen shows.
  SceneObject& background = Anchored(root, "Background", {0, 0}, {1, 1});
  auto& backgroundImage = background.AddComponent<Image>();
  backgroundImage.SetColor(BACKGROUND_COLOR);
  backgroundImage.raycastTarget = false;
  auto& backgroundLoader = background.AddComponent<Vardune::UI::AsyncImageLoader>();
  backgroundLoader._image = &backgroundImage;
  auto& locationImage = background.AddComponent<LocationImage>();
  locationImage._image = &backgroundLoader;

  SceneObject& names = Anchored(root, "Name", {0, 0.84f}, {0.5f, 1});
  auto& nameColumn = names.AddComponent<VerticalLayoutGroup>();
  nameColumn.padding = {24, 12, 12, 8};
  nameColumn.spacing = 2;
  nameColumn.childForceExpandHeight = false;
  SceneObject& titleObject = names.CreateChild("LocationTitle");
  Sized(titleObject, 600, 50);
  Text& title = Title(titleObject, 40);
  SceneObject& subtitleObject = names.CreateChild("SublocationTitle");
  Sized(subtitleObject, 600, 34);
  Text& subtitle = Title(subtitleObject, 26);
  auto& nameView = names.AddComponent<LocationNameView>();
  nameView._layoutGroup = &nameColumn;
  nameView._locationTitle = &title;
  nameView._sublocationTitle = &subtitle;
  auto& nameSlide = Slides(names, SlideInOutElement::Direction::LEFT);

  SceneObject& characters = Anchored(root, "Characters", {0.3f, 0.3f}, {0.7f, 0.62f});
  auto& row = characters.AddComponent<HorizontalLayoutGroup>();
  row.spacing = 16;
  row.childAlignment = TextAnchor::MIDDLE_CENTER;
  row.childForceExpandWidth = false;
  row.childForceExpandHeight = false;
  auto& npcPanel = characters.AddComponent<NPCPanel>();
  npcPanel._contentParent = &characters;
  npcPanel._buttonTemplate = CharacterButtonTemplate();
  auto& charactersSlide = Slides(characters, SlideInOutElement::Direction::DOWN);

  SceneObject& subLocations = Anchored(root, "SubLocations", {0.74f, 0.2f}, {0.98f, 0.84f});
  auto& column = subLocations.AddComponent<VerticalLayoutGroup>();
  column.spacing = 12;
  column.childAlignment = TextAnchor::UPPER_RIGHT;
  column.childForceExpandWidth = false;
  column.childForceExpandHeight = false;
  auto& subPanel = subLocations.AddComponent<SubLocationPanel>();
  subPanel._buttonTemplate = SubLocationButtonTemplate();
  auto& subSlide = Slides(subLocations, SlideInOutElement::Direction::RIGHT);

  SceneObject& back = LabelledButton(root, "Back", "Back", {0.02f, 0.03f}, {0.14f, 0.12f});
  back.AddComponent<LocationBackButton>();
  auto& backSlide = Slides(back, SlideInOutElement::Direction::DOWN);

  SceneObject& explore = LabelledButton(root, "Explore", "Explore", {0.84f, 0.03f}, {0.98f, 0.12f});
  auto& exploreTap = explore.AddComponent<Vardune::UI::TapReceiver>();
  exploreTap.disableContextOnClick = true;
  explore.AddComponent<PanelGroup>();
  explore.AddComponent<ExploreLocationButton>();
  auto& exploreSlide = Slides(explore, SlideInOutElement::Direction::DOWN);

  SceneObject& status = root.CreateChild("PlayerStatus");
  RectTransform& statusRect = status.Transform();
  statusRect.anchorMin = statusRect.anchorMax = statusRect.pivot = {0, 0};
  statusRect.anchoredPosition = {24, 110};
  statusRect.sizeDelta = {300, 230};
  BuildCharacterStatusDisplay(status);
  auto& statusSlide = Slides(status, SlideInOutElement::Direction::LEFT);

  // Built last: its quit dialog goes over everything above.
  Vardune::UI::Hud::MenuBar menuBar = Vardune::UI::Hud::BuildMenuBar(root);
  auto& menuSlide = Slides(*menuBar.bar, SlideInOutElement::Direction::UP);

  auto& transition = root.AddComponent<Vardune::UI::LocationScreenTransitionHandler>();
  transition._playerStatusElement = &statusSlide;
  transition._slideElements = {&menuSlide, &nameSlide, &charactersSlide, &subSlide, &backSlide, &exploreSlide};
  auto& screen = root.AddComponent<Vardune::UI::ScreenRoot>();
  screen._rootCanvas = &canvas;
  screen._rootPanelGroup = &rootGroup;
  screen._transitionHandler = &transition;
  screen._autoActivate = false;  // the background activates it
  locationImage._screenRoot = &screen;
  root.AddComponent<SaveLoad::Triggers::AutoSaveOnScreenActivation>().SetScreenRoot(&screen);

  scene.AddInstaller([](DiContainer& container) { Vardune::UI::InteractionContextInstaller::InstallBindings(container); });
}

}  // namespace

void RegisterLocationScene(Engine::Runtime& runtime, const std::string& sceneName) {
  runtime.Scenes().Register(sceneName, [](Engine::Scene& scene) { BuildScene(scene); });
}

}  // namespace Vardune::World::Locations::UI
