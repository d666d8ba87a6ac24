#include "screens/framework/fade_to_black_scene.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "screens/framework/fade_to_black_transition.h"

namespace Vardune::UI {

namespace {

void BuildScene(Engine::Scene& scene) {
  Engine::SceneObject& root = scene.CreateRoot("Canvas");
  root.AddComponent<Engine::UI::Canvas>().SetSortOrder(FADE_TO_BLACK_SORT_ORDER);
  root.AddComponent<Engine::UI::CanvasScaler>();

  // The panel takes every tap while it is up: nothing the player cannot see can be tapped, and
  // the story moving on behind it is not hurried along.
  Engine::SceneObject& black = root.CreateChild("Black");
  black.Transform().Stretch();
  black.AddComponent<Engine::UI::Image>().SetColor(Engine::Color::Black());
  auto& panel = black.AddComponent<Engine::UI::PanelGroup>();
  panel.SetAlpha(0);

  root.AddComponent<FadeToBlackTransition>()._panelGroup = &panel;
}

}  // namespace

void RegisterFadeToBlackScene(Engine::Runtime& runtime, const std::string& sceneName) {
  runtime.Scenes().Register(sceneName, BuildScene);
}

}  // namespace Vardune::UI
