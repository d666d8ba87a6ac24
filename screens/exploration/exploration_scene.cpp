/*
 * Builds the road screen on the same frame the location screen uses. It asks for a frame with its
 * own background colour and title names, attaches the exploration components to the frame's parts,
 * then finishes the frame to get the screen root. The image component needs that root because it
 * is the one that activates the screen.
 */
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
#include "screens/location/place_screen_frame.h"

namespace Vardune::World::Exploration::UI {

namespace {

using namespace Engine;
using namespace Engine::UI;
using namespace Vardune::UI::Building;
using Vardune::UI::SlideInOutElement;

// A road without art reads as open country.
constexpr Color BACKGROUND_COLOR{0.26f, 0.30f, 0.26f, 1};

void BuildScene(Scene& scene) {
  Locations::UI::PlaceScreenFrame frame =
      Locations::UI::BuildPlaceScreenFrame(scene, BACKGROUND_COLOR, "RegionTitle", "NodeTitle");
  auto& exploreImage = frame.background->AddComponent<ExploreImage>();
  // The frame already has a loader for its background, so the component borrows that one instead
  // of adding another.
  exploreImage._image = frame.backgroundLoader;
  auto& nameView = frame.names->AddComponent<ExploreNameView>();
  nameView._layoutGroup = frame.nameColumn;
  nameView._regionTitle = frame.title;
  nameView._nodeTitle = frame.subtitle;
  frame.back->AddComponent<ExploreBackButton>();

  // Its edges come and go as the location screen's do.
  exploreImage._screenRoot = &Locations::UI::FinishPlaceScreen(scene, frame, {frame.nameSlide, frame.backSlide});
}

}  // namespace

void RegisterExplorationScene(Engine::Runtime& runtime, const std::string& sceneName) {
  runtime.Scenes().Register(sceneName, [](Engine::Scene& scene) { BuildScene(scene); });
}

}  // namespace Vardune::World::Exploration::UI
