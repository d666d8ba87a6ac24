/*
 * Builds the screen's object tree in code and hands its parts to one OverlandView, which fills it
 * with content. The two button templates are build functions wrapped in prefabs, from which the
 * view makes its buttons. Within BuildScene, components are added before the ones that refer to
 * them, since the references are addresses of existing components. The screen does not activate
 * itself; the view does that.
 */
#include "screens/overland/overland_scene.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "screens/framework/scene_building.h"
#include "screens/framework/screen_transition_handlers.h"
#include "screens/framework/slide_in_out_element.h"
#include "screens/hud/hud_builders.h"
#include "screens/overland/overland_view.h"
#include "world/save/auto_save_on_screen_activation.h"

namespace Vardune::World::Overland::UI {

namespace {

using namespace Engine;
using namespace Engine::UI;
using Vardune::UI::Building::Framed;
namespace Frames = Vardune::UI::Building::Frames;

constexpr Color BACKGROUND_COLOR{0.08f, 0.09f, 0.12f, 1};
constexpr Color MAP_COLOR{0.22f, 0.36f, 0.42f, 1};  // shown where the map has no art
constexpr Color TEXT_COLOR{0.95f, 0.93f, 0.88f, 1};
// The map's size until art has loaded, and its shape if none does: the view may enlarge it to
// cover the viewport.
constexpr Vector2 DEFAULT_MAP_SIZE{1600, 900};

SceneObject& Stretched(SceneObject& parent, std::string name) {
  SceneObject& o = parent.CreateChild(std::move(name));
  o.Transform().Stretch();
  return o;
}

SceneObject& Inset(SceneObject& parent, std::string name, float inset) {
  SceneObject& o = Stretched(parent, std::move(name));
  // On a stretched object sizeDelta is added to the parent's size, so an inset of 4 gives -8 in
  // each direction and leaves 4 units free on every side.
  o.Transform().sizeDelta = {-2 * inset, -2 * inset};
  return o;
}

Text& Label(SceneObject& o, float size) {
  Text& label = o.AddComponent<Text>();
  label.SetFontSize(size);
  label.SetColor(TEXT_COLOR);
  label.SetAlignment(HorizontalAlignment::CENTER, VerticalAlignment::MIDDLE);
  // Labels lie over tappable objects; as a raycast target the text would catch the taps meant for
  // them.
  label.raycastTarget = false;
  return label;
}

Prefab LocationButtonTemplate() {
  return Prefab{"Place", [](SceneObject& o) {
                  o.Transform().sizeDelta = {150, 110};
                  // The frame is the border whose colour tells the place's state.
                  auto& frame = o.AddComponent<Image>();
                  // The inset leaves the frame image showing as a rim 4 units wide.
                  SceneObject& inner = Inset(o, "Inner", 4);
                  auto& innerImage = Framed(inner.AddComponent<Image>(), Frames::PANEL);
                  // Taps on the inner picture fall through to the frame, which sits on the object
                  // that holds the tap receiver.
                  innerImage.raycastTarget = false;
                  SceneObject& icon = inner.CreateChild("Icon");
                  RectTransform& it = icon.Transform();
                  // The icon takes the upper part and the label the bottom 34 percent. Both meet
                  // at 0.34, so change the two anchors together.
                  it.anchorMin = {0.1f, 0.34f};
                  it.anchorMax = {0.9f, 0.95f};
                  it.sizeDelta = {0, 0};
                  auto& iconImage = icon.AddComponent<Image>();
                  iconImage.preserveAspect = true;
                  iconImage.raycastTarget = false;
                  iconImage.SetEnabled(false);  // shown once an icon has loaded
                  auto& loader = icon.AddComponent<Vardune::UI::AsyncImageLoader>();
                  loader._image = &iconImage;
                  loader._nullRefBehavior = Vardune::UI::AsyncImageLoader::NullReferenceBehavior::DISABLE_IMAGE;
                  SceneObject& name = inner.CreateChild("Label");
                  RectTransform& nt = name.Transform();
                  nt.anchorMin = {0, 0};
                  nt.anchorMax = {1, 0.34f};
                  nt.sizeDelta = {0, 0};
                  Text& label = Label(name, 18);
                  label.SetWrap(true);
                  auto& tap = o.AddComponent<Vardune::UI::TapReceiver>();
                  auto& button = o.AddComponent<LocationButton>();
                  // The references are to components of this same instance, so each button drives
                  // its own picture, frame, label and tap receiver.
                  button._image = &loader;
                  button._frame = &frame;
                  button._label = &label;
                  button._button = &tap;
                }};
}

Prefab RoadNodeButtonTemplate() {
  return Prefab{"Node", [](SceneObject& o) {
                  o.Transform().sizeDelta = {44, 44};
                  // A white waymark: the button's state colours it.
                  auto& image = o.AddComponent<Image>();
                  image.SetSpriteName("Marker_RoadNode");
                  // The marker image on this object stays a raycast target, unlike the location
                  // button's icon, because here it is the surface that gets tapped.
                  auto& tap = o.AddComponent<Vardune::UI::TapReceiver>();
                  auto& button = o.AddComponent<RoadNodeButton>();
                  button._tintedImage = &image;
                  button._button = &tap;
                }};
}

void BuildScene(Scene& scene) {
  SceneObject& root = scene.CreateRoot("Canvas");
  auto& canvas = root.AddComponent<Canvas>();
  root.AddComponent<CanvasScaler>();
  auto& rootGroup = root.AddComponent<PanelGroup>();
  auto& backdrop = Stretched(root, "Backdrop").AddComponent<Image>();
  backdrop.SetColor(BACKGROUND_COLOR);
  backdrop.raycastTarget = false;

  // The map: a picture larger than the screen, dragged about inside the viewport.
  SceneObject& area = Stretched(root, "MapArea");
  // A group of the map's own, apart from the root group, so that the view can make the map's
  // contents unresponsive after a choice while the root group stays as it is.
  auto& mapGroup = area.AddComponent<PanelGroup>();
  area.AddComponent<Image>().SetColor(Color::Clear());  // takes the drags that miss every button
  auto& scroll = area.AddComponent<ScrollView>();
  // Dragging stops at the map's edges, which is why the view enlarges a map that is smaller than
  // this area.
  scroll.movementType = ScrollView::MovementType::CLAMPED;
  SceneObject& viewport = Stretched(area, "Viewport");
  viewport.AddComponent<RectMask>();
  SceneObject& map = viewport.CreateChild("Map");
  map.Transform().sizeDelta = DEFAULT_MAP_SIZE;
  auto& mapImage = map.AddComponent<Image>();
  mapImage.SetColor(MAP_COLOR);
  mapImage.raycastTarget = false;
  auto& mapLoader = map.AddComponent<Vardune::UI::AsyncImageLoader>();
  mapLoader._image = &mapImage;
  scroll.SetViewport(&viewport);
  scroll.SetContent(&map);
  // The buttons and the marker are children of the map, so they move with it, and the stretch
  // makes an anchor of {0.5, 0.5} the middle of the map at any size.
  SceneObject& places = Stretched(map, "Places");

  SceneObject& marker = places.CreateChild("Player");
  marker.Transform().sizeDelta = {64, 64};
  auto& markerImage = marker.AddComponent<Image>();
  markerImage.SetSpriteName("Marker_Player");  // until the player's portrait is there
  markerImage.preserveAspect = true;
  markerImage.raycastTarget = false;
  auto& markerLoader = marker.AddComponent<Vardune::UI::AsyncImageLoader>();
  markerLoader._image = &markerImage;
  auto& indicator = marker.AddComponent<PlayerPositionIndicator>();
  indicator._image = &markerLoader;

  // The explore button rests at the bottom and slides out of view with the screen's transitions.
  SceneObject& slot = root.CreateChild("ExploreSlot");
  RectTransform& st = slot.Transform();
  // Anchor and pivot both sit at the bottom centre, so the slot's lower edge rests 24 units above
  // the screen's edge at any screen width.
  st.anchorMin = st.anchorMax = {0.5f, 0};
  st.pivot = {0.5f, 0};
  st.anchoredPosition = {0, 24};
  st.sizeDelta = {220, 64};
  auto& slide = slot.AddComponent<Vardune::UI::SlideInOutElement>();
  slide._direction = Vardune::UI::SlideInOutElement::Direction::DOWN;
  SceneObject& explore = Stretched(slot, "Explore");
  Framed(explore.AddComponent<Image>(), Frames::BUTTON);
  Label(Stretched(explore, "Label"), 26).SetText("Explore");
  explore.AddComponent<PanelGroup>();
  auto& exploreTap = explore.AddComponent<Vardune::UI::TapReceiver>();
  exploreTap.disableContextOnClick = true;  // one exploration per visit of the map
  auto& exploreButton = explore.AddComponent<ExploreButton>();

  Vardune::UI::Hud::BuildMenuBar(root);

  auto& transition = root.AddComponent<Vardune::UI::OverlandScreenTransitionHandler>();
  transition._exploreButtonElement = &slide;
  auto& screen = root.AddComponent<Vardune::UI::ScreenRoot>();
  screen._rootCanvas = &canvas;
  screen._rootPanelGroup = &rootGroup;
  screen._transitionHandler = &transition;
  screen._autoActivate = false;  // the map image activates it
  root.AddComponent<SaveLoad::Triggers::AutoSaveOnScreenActivation>().SetScreenRoot(&screen);

  auto& view = root.AddComponent<OverlandView>();
  view._screenRoot = &screen;
  view._mapImageLoader = &mapLoader;
  view._locationButtonTemplate = LocationButtonTemplate();
  view._roadNodeButtonTemplate = RoadNodeButtonTemplate();
  view._mapRoot = &places;
  view._scrollArea = &scroll;
  view._panelGroup = &mapGroup;
  view._exploreButton = &exploreButton;
  view._playerPositionIndicator = &indicator;

  scene.AddInstaller(Vardune::UI::InteractionContextInstaller::InstallBindings);
}

}  // namespace

void RegisterOverlandScene(Engine::Runtime& runtime, const std::string& sceneName) {
  // The scene is built on load, not here; the lambda captures nothing from this call.
  runtime.Scenes().Register(sceneName, [](Engine::Scene& scene) { BuildScene(scene); });
}

}  // namespace Vardune::World::Overland::UI
