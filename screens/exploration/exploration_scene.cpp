#include "screens/exploration/exploration_scene.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "screens/exploration/exploration_views.h"
#include "screens/framework/scene_building.h"
#include "screens/framework/screen_root.h"
#include "screens/framework/screen_transition_handlers.h"
#include "screens/framework/slide_in_out_element.h"
#include "screens/framework/tap_receiver.h"
#include "screens/hud/hud_builders.h"

namespace Vardune::World::Exploration::UI {

namespace {

using namespace Engine;
using namespace Engine::UI;
using namespace Vardune::UI::Building;
using Vardune::UI::SlideInOutElement;

// A road without art reads as open country.
constexpr Color BACKGROUND_COLOR{0.26f, 0.30f, 0.26f, 1};

Text& Title(SceneObject& column, std::string name, float size, float height) {
  SceneObject& o = column.CreateChild(std::move(name));
  Sized(o, 600, height);
  Text& text = Label(o, "", size);
  text.SetAlignment(HorizontalAlignment::LEFT, VerticalAlignment::MIDDLE);
  return text;
}

SlideInOutElement& Slides(SceneObject& o, SlideInOutElement::Direction direction) {
  auto& slide = o.AddComponent<SlideInOutElement>();
  slide._direction = direction;
  return slide;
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
  auto& exploreImage = background.AddComponent<ExploreImage>();
  exploreImage._image = &backgroundLoader;

  SceneObject& names = Anchored(root, "Name", {0, 0.84f}, {0.5f, 1});
  auto& column = names.AddComponent<VerticalLayoutGroup>();
  column.padding = {24, 12, 12, 8};
  column.spacing = 2;
  column.childForceExpandHeight = false;
  Text& region = Title(names, "RegionTitle", 40, 50);
  Text& node = Title(names, "NodeTitle", 26, 34);
  auto& nameView = names.AddComponent<ExploreNameView>();
  nameView._layoutGroup = &column;
  nameView._regionTitle = &region;
  nameView._nodeTitle = &node;
  auto& nameSlide = Slides(names, SlideInOutElement::Direction::LEFT);

  SceneObject& back = Anchored(root, "Back", {0.02f, 0.03f}, {0.14f, 0.12f});
  back.AddComponent<Image>().SetColor(Palette::BUTTON);
  Label(Stretched(back, "Label"), "Back", 28);
  back.AddComponent<ExploreBackButton>();
  auto& backSlide = Slides(back, SlideInOutElement::Direction::DOWN);

  // Its edges come and go as the location screen's do.
  // Built last: its quit dialog goes over everything above.
  Vardune::UI::Hud::MenuBar menuBar = Vardune::UI::Hud::BuildMenuBar(root);
  auto& menuSlide = Slides(*menuBar.bar, SlideInOutElement::Direction::UP);

  auto& transition = root.AddComponent<Vardune::UI::LocationScreenTransitionHandler>();
  transition._slideElements = {&menuSlide, &nameSlide, &backSlide};
  auto& screen = root.AddComponent<Vardune::UI::ScreenRoot>();
  screen._rootCanvas = &canvas;
  screen._rootPanelGroup = &rootGroup;
  screen._transitionHandler = &transition;
  screen._autoActivate = false;  // the background activates it
  exploreImage._screenRoot = &screen;

  scene.AddInstaller([](DiContainer& container) { Vardune::UI::InteractionContextInstaller::InstallBindings(container); });
}

}  // namespace

void RegisterExplorationScene(Engine::Runtime& runtime, const std::string& sceneName) {
  runtime.Scenes().Register(sceneName, [](Engine::Scene& scene) { BuildScene(scene); });
}

}  // namespace Vardune::World::Exploration::UI
