/*
 * Assembles the location screen's object tree in code. BuildScene takes a shared frame, attaches
 * the location views to its parts, adds the character row, the sub-location column, the explore
 * button and the status panel, and collects their slide elements. FinishPlaceScreen takes these
 * and returns the ScreenRoot that LocationImage needs to activate the screen. No location data is
 * read here: the components get it through Inject, and the panels fill themselves from the two
 * button templates.
 */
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
#include "screens/location/place_screen_frame.h"
#include "world/save/auto_save_on_screen_activation.h"

namespace Vardune::World::Locations::UI {

namespace {

using namespace Engine;
using namespace Engine::UI;
using namespace Vardune::UI::Building;
using Vardune::UI::SlideInOutElement;

// Lighter than the menus' backdrop: a place without art still reads as a place.
constexpr Color BACKGROUND_COLOR{0.28f, 0.30f, 0.34f, 1};

Prefab CharacterButtonTemplate() {
  return Prefab{"Character", [](SceneObject& o) {
                  Framed(o.AddComponent<Image>(), Frames::PANEL);
                  // The row does not stretch its children, so the card brings its own size. The
                  // anchors below are fractions of it: the portrait gets 126 by 133 (0.84 x 150,
                  // 0.7 x 190) and the name 144 by about 42 beneath it.
                  Sized(o, 150, 190);
                  SceneObject& portrait = Anchored(o, "Portrait", {0.08f, 0.25f}, {0.92f, 0.95f});
                  auto& image = portrait.AddComponent<Image>();
                  image.preserveAspect = true;
                  // Leaves the tap area to the card's own frame image.
                  image.raycastTarget = false;
                  image.SetEnabled(false);  // shown once a portrait has loaded
                  auto& loader = portrait.AddComponent<Vardune::UI::AsyncImageLoader>();
                  loader._image = &image;
                  // At 18 a long word of a name ("Harbourmaster") fits the card's width unbroken.
                  Text& name = Label(Anchored(o, "Name", {0.02f, 0.02f}, {0.98f, 0.24f}), "", 18);
                  name.SetWrap(true);
                  auto& button = o.AddComponent<NPCButton>();
                  button._image = &loader;
                  button._nameText = &name;
                }};
}

Prefab SubLocationButtonTemplate() {
  return Prefab{"SubLocation", [](SceneObject& o) {
                  Framed(o.AddComponent<Image>(), Frames::BUTTON);
                  Sized(o, 300, 72);
                  // Icon and name cover almost the same area, about 270 by 65 and 276 by 72, and
                  // would overprint each other. SubLocationButton::SetLocation therefore hides the
                  // name when it starts to load an icon.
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
  Framed(o.AddComponent<Image>(), Frames::BUTTON);
  Label(Anchored(o, "Label", {0, 0}, {1, 1}), std::move(text), 28);
  return o;
}

void BuildScene(Scene& scene) {
  PlaceScreenFrame frame = BuildPlaceScreenFrame(scene, BACKGROUND_COLOR, "LocationTitle", "SublocationTitle");
  SceneObject& root = *frame.root;
  auto& locationImage = frame.background->AddComponent<LocationImage>();
  locationImage._image = frame.backgroundLoader;
  auto& nameView = frame.names->AddComponent<LocationNameView>();
  nameView._layoutGroup = frame.nameColumn;
  nameView._locationTitle = frame.title;
  nameView._sublocationTitle = frame.subtitle;
  frame.back->AddComponent<LocationBackButton>();

  SceneObject& characters = Anchored(root, "Characters", {0.3f, 0.3f}, {0.7f, 0.62f});
  auto& row = characters.AddComponent<HorizontalLayoutGroup>();
  row.spacing = 16;
  row.childAlignment = TextAnchor::MIDDLE_CENTER;
  // Without expansion the cards keep their width and stand together in the middle: three take 3 x
  // 150 + 2 x 16 = 482.
  row.childForceExpandWidth = false;
  row.childForceExpandHeight = false;
  auto& npcPanel = characters.AddComponent<NPCPanel>();
  // The copies become children of the object that carries the layout group, so the row arranges
  // them.
  npcPanel._contentParent = &characters;
  npcPanel._buttonTemplate = CharacterButtonTemplate();
  auto& charactersSlide = Slides(characters, SlideInOutElement::Direction::DOWN);

  SceneObject& subLocations = Anchored(root, "SubLocations", {0.74f, 0.2f}, {0.98f, 0.84f});
  auto& column = subLocations.AddComponent<VerticalLayoutGroup>();
  // Each button is 72 high, so four take 4 x 72 + 3 x 12 = 324.
  column.spacing = 12;
  column.childAlignment = TextAnchor::UPPER_RIGHT;
  column.childForceExpandWidth = false;
  column.childForceExpandHeight = false;
  auto& subPanel = subLocations.AddComponent<SubLocationPanel>();
  subPanel._buttonTemplate = SubLocationButtonTemplate();
  auto& subSlide = Slides(subLocations, SlideInOutElement::Direction::RIGHT);

  SceneObject& explore = LabelledButton(root, "Explore", "Explore", {0.84f, 0.03f}, {0.98f, 0.12f});
  // The receiver must sit on the same object as ExploreLocationButton, whose Inject looks for it
  // there and leaves the button hidden without it.
  auto& exploreTap = explore.AddComponent<Vardune::UI::TapReceiver>();
  // ExploreLocationButton does not use NavigationTap, so locking the context is left to the
  // receiver.
  exploreTap.disableContextOnClick = true;
  explore.AddComponent<PanelGroup>();
  explore.AddComponent<ExploreLocationButton>();
  auto& exploreSlide = Slides(explore, SlideInOutElement::Direction::DOWN);

  SceneObject& status = root.CreateChild("PlayerStatus");
  RectTransform& statusRect = status.Transform();
  statusRect.anchorMin = statusRect.anchorMax = statusRect.pivot = {0, 0};
  statusRect.anchoredPosition = {24, 110};
  // The size has to be set before the build, which measures the panel to choose its scale. 300 by
  // 230 is the design size, so the scale here is 1 and the layout's lengths apply as written.
  statusRect.sizeDelta = {300, 230};
  BuildCharacterStatusDisplay(status);
  auto& statusSlide = Slides(status, SlideInOutElement::Direction::LEFT);

  Vardune::UI::ScreenRoot& screen =
      FinishPlaceScreen(scene, frame, {frame.nameSlide, &charactersSlide, &subSlide, frame.backSlide, &exploreSlide},
                        &statusSlide);
  // LocationImage::Activate does nothing while this is unset, so it must be set before the
  // component is injected; otherwise a location without a background would never activate the
  // screen from there.
  locationImage._screenRoot = &screen;
  root.AddComponent<SaveLoad::Triggers::AutoSaveOnScreenActivation>().SetScreenRoot(&screen);
}

}  // namespace

// The lambda captures nothing from this call, so it does not depend on the arguments when a later
// load runs it.
void RegisterLocationScene(Engine::Runtime& runtime, const std::string& sceneName) {
  runtime.Scenes().Register(sceneName, [](Engine::Scene& scene) { BuildScene(scene); });
}

}  // namespace Vardune::World::Locations::UI
