#pragma once
// The frame the location and exploration screens share: the root canvas, the background whose
// load decides when the screen shows, the two-line name column, the back button, and, built
// last, the menu bar and the screen root with the location transition.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "screens/framework/screen_root.h"
#include "screens/framework/slide_in_out_element.h"
#include "screens/widgets/async_image_loader.h"

namespace Vardune::World::Locations::UI {

struct PlaceScreenFrame {
  Engine::SceneObject* root = nullptr;  // "Canvas"
  Engine::SceneObject* background = nullptr;  // "Canvas/Background"
  Vardune::UI::AsyncImageLoader* backgroundLoader = nullptr;
  Engine::SceneObject* names = nullptr;  // "Canvas/Name"
  Engine::UI::VerticalLayoutGroup* nameColumn = nullptr;
  Engine::UI::Text* title = nullptr;
  Engine::UI::Text* subtitle = nullptr;
  Vardune::UI::SlideInOutElement* nameSlide = nullptr;
  Engine::SceneObject* back = nullptr;  // "Canvas/Back"
  Vardune::UI::SlideInOutElement* backSlide = nullptr;
};

Vardune::UI::SlideInOutElement& Slides(Engine::SceneObject& o, Vardune::UI::SlideInOutElement::Direction direction);

// titleName and subtitleName name the two title objects (scripts find them by name).
PlaceScreenFrame BuildPlaceScreenFrame(Engine::Scene& scene, Engine::Color backgroundColor, std::string titleName,
                                       std::string subtitleName);

// Adds the menu bar over everything built so far and the screen root, which the background
// activates; slides are the screen's edges besides the menu bar.
Vardune::UI::ScreenRoot& FinishPlaceScreen(Engine::Scene& scene, PlaceScreenFrame& frame,
                                           std::vector<Vardune::UI::SlideInOutElement*> slides,
                                           Vardune::UI::SlideInOutElement* playerStatus = nullptr);

}  // namespace Vardune::World::Locations::UI
