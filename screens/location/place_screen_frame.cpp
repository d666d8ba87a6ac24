/*
 * Builds what place screens have in common, in two stages. BuildPlaceScreenFrame makes the canvas
 * root, the background with its loader, the name column and the back button, and returns pointers
 * to them in a PlaceScreenFrame. The caller can hang its own elements under the root, then passes
 * the same frame to FinishPlaceScreen with the slides of its edges. That second call adds the menu
 * bar, gathers the slides into one transition and wires the screen root to it.
 */
#include "screens/location/place_screen_frame.h"

#include <optional>

#include "engine/ui/graphic.h"
#include "engine/ui/shape_switch.h"
#include "engine/ui/ui_system.h"
#include "screens/framework/scene_building.h"
#include "screens/framework/screen_transition_handlers.h"
#include "screens/framework/tap_receiver.h"
#include "screens/hud/hud_builders.h"

namespace Vardune::World::Locations::UI {

using namespace Engine;
using namespace Engine::UI;
using namespace Vardune::UI::Building;
using Vardune::UI::SlideInOutElement;

namespace {

constexpr float NAMES_BESIDE_MENU_BAR_WIDTH = 1100;
constexpr float NAMES_HEIGHT = 115.2f;    // the top 16 % of 720
constexpr float MENU_BAR_BOTTOM = 80;  // below the bar's buttons with a little air

Text& Title(SceneObject& column, std::string name, float size, float height) {
  SceneObject& o = column.CreateChild(std::move(name));
  Sized(o, 600, height);
  Text& text = Label(o, "", size);
  text.SetAlignment(HorizontalAlignment::LEFT, VerticalAlignment::MIDDLE);
  return text;
}

}  // namespace

SlideInOutElement& Slides(SceneObject& o, SlideInOutElement::Direction direction) {
  auto& slide = o.AddComponent<SlideInOutElement>();
  slide._direction = direction;
  return slide;
}

PlaceScreenFrame BuildPlaceScreenFrame(Scene& scene, Color backgroundColor, std::string titleName,
                                       std::string subtitleName) {
  PlaceScreenFrame frame;
  SceneObject& root = scene.CreateRoot("Canvas");
  frame.root = &root;
  root.AddComponent<Canvas>();
  auto& scaler = root.AddComponent<CanvasScaler>();
  root.AddComponent<PanelGroup>();
  // Beside the menu bar the names need this much of the width; a narrower window (or an upright
  // one) puts them under it. Decided as the scene is built: the slides note where things rest.
  std::optional<Vector2> units = CanvasUnitsOnScreen(scene, scaler);
  // Without known units the names stay beside the bar. 1280 x 720 keeps them there too; 1000 x 720
  // is too narrow and 720 x 1280 is upright, so both put them under it.
  const bool namesUnderMenuBar = units && (units->y > units->x || units->x < NAMES_BESIDE_MENU_BAR_WIDTH);

  SceneObject& background = Stretched(root, "Background");
  frame.background = &background;
  auto& backgroundImage = background.AddComponent<Image>();
  backgroundImage.SetColor(backgroundColor);
  backgroundImage.raycastTarget = false;
  backgroundImage.cover = true;  // any window shape, cropped rather than squeezed
  frame.backgroundLoader = &background.AddComponent<Vardune::UI::AsyncImageLoader>();
  frame.backgroundLoader->_image = &backgroundImage;

  // The left half of the width and the top 16 % of the height, which at 720 units is the same
  // 115.2 as NAMES_HEIGHT.
  SceneObject& names = Anchored(root, "Name", {0, 0.84f}, {0.5f, 1});
  if (namesUnderMenuBar) {
    RectTransform& n = names.Transform();
    // Pinned to the top edge at full width. With the pivot on the upper edge, the column runs from
    // 80 to 195.2 units below the top. This has to be settled before the column gets its slide
    // below.
    n.anchorMin = {0, 1};
    n.anchorMax = {1, 1};
    n.pivot = {0.5f, 1};
    n.sizeDelta = {0, NAMES_HEIGHT};
    n.anchoredPosition = {0, -MENU_BAR_BOTTOM};
  }
  frame.names = &names;
  frame.nameColumn = &names.AddComponent<VerticalLayoutGroup>();
  frame.nameColumn->padding = {24, 12, 12, 8};
  frame.nameColumn->spacing = 2;
  // The two lines keep their own heights, 50 + 2 + 34 = 86 units, instead of spreading over the
  // column.
  frame.nameColumn->childForceExpandHeight = false;
  frame.title = &Title(names, std::move(titleName), 40, 50);
  frame.subtitle = &Title(names, std::move(subtitleName), 26, 34);
  frame.nameSlide = &Slides(names, SlideInOutElement::Direction::LEFT);

  // A button's size whatever the window's shape (at 1280 x 720 the shares it was drawn with).
  SceneObject& back = root.CreateChild("Back");
  RectTransform& b = back.Transform();
  // Anchors and pivot share the lower left corner, so position and size are plain canvas units
  // from it: at 1280 x 720, 2 % and 3 % in, 12 % wide and 9 % high.
  b.anchorMin = b.anchorMax = b.pivot = {0, 0};
  b.anchoredPosition = {25.6f, 21.6f};
  b.sizeDelta = {153.6f, 64.8f};
  back.AddComponent<Image>().SetColor(Palette::BUTTON);
  Label(Stretched(back, "Label"), "Back", 28);
  frame.back = &back;
  frame.backSlide = &Slides(back, SlideInOutElement::Direction::DOWN);
  return frame;
}

Vardune::UI::ScreenRoot& FinishPlaceScreen(Scene& scene, PlaceScreenFrame& frame, std::vector<SlideInOutElement*> slides,
                                           SlideInOutElement* playerStatus) {
  SceneObject& root = *frame.root;
  // Built last: its quit dialog goes over everything above.
  Vardune::UI::Hud::MenuBar menuBar = Vardune::UI::Hud::BuildMenuBar(root);
  slides.insert(slides.begin(), &Slides(*menuBar.bar, SlideInOutElement::Direction::UP));

  auto& transition = root.AddComponent<Vardune::UI::LocationScreenTransitionHandler>();
  transition._playerStatusElement = playerStatus;
  for (SlideInOutElement* slide : slides) transition._slideElements.emplace_back(slide);
  auto& screen = root.AddComponent<Vardune::UI::ScreenRoot>();
  // Canvas and PanelGroup were put on the root by BuildPlaceScreenFrame, so the frame must come
  // from there.
  screen._rootCanvas = root.GetComponent<Canvas>();
  screen._rootPanelGroup = root.GetComponent<PanelGroup>();
  screen._transitionHandler = &transition;
  screen._autoActivate = false;  // the background activates it

  scene.AddInstaller([](DiContainer& container) { Vardune::UI::InteractionContextInstaller::InstallBindings(container); });
  return screen;
}

}  // namespace Vardune::World::Locations::UI
