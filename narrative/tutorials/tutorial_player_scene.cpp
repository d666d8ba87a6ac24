/*
 * Registers a builder that assembles the tutorial player under one canvas: a dimmer stretched over
 * the whole screen, then a panel with the page area, two page buttons and the page text. The
 * controller is added last, once the parts its references point at exist. The builder only lays
 * out and connects objects; loading and showing pages begins when the controller is injected.
 */
#include "narrative/tutorials/tutorial_player_scene.h"

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "engine/video/video_player.h"
#include "narrative/tutorials/tutorial_controller.h"
#include "screens/framework/scene_building.h"
#include "screens/framework/tap_receiver.h"

namespace Vardune::Tutorials {

namespace {

using namespace Engine;
using namespace Engine::UI;
using namespace Vardune::UI::Building;

// Put on the blackout image as its opacity, which the controller takes as the level to dim to, so
// this value decides how dark the screen below becomes.
constexpr float BLACKOUT_ALPHA = 0.85f;
constexpr Color BUTTON_COLOR{0.30f, 0.26f, 0.16f, 0.95f};
constexpr float BUTTON_SIZE = 88;

// A square button at the bottom, its x anchor in the page area.
SceneObject& PageButton(SceneObject& area, std::string name, float anchorX, std::string glyph) {
  // Equal minimum and maximum anchors pin the button to one point on the area's bottom edge, so
  // sizeDelta is its whole size. With the pivot at its bottom centre, the button covers heights 16
  // to 104 above that edge.
  SceneObject& button = Anchored(area, std::move(name), {anchorX, 0}, {anchorX, 0});
  RectTransform& t = button.Transform();
  t.pivot = {0.5f, 0};
  t.sizeDelta = {BUTTON_SIZE, BUTTON_SIZE};
  t.anchoredPosition = {0, 16};
  button.AddComponent<Image>().SetColor(BUTTON_COLOR);
  button.AddComponent<Vardune::UI::TapReceiver>();
  SceneObject& label = button.CreateChild("Label");
  label.Transform().Stretch();
  Label(label, std::move(glyph), 40);
  return button;
}

void BuildScene(Scene& scene) {
  SceneObject& root = scene.CreateRoot("Canvas");
  root.AddComponent<Canvas>();
  root.AddComponent<CanvasScaler>();

  // The dimmer takes every tap the page area leaves, so the screen below stays still.
  SceneObject& blackout = root.CreateChild("Blackout");
  blackout.Transform().Stretch();
  auto& blackoutImage = blackout.AddComponent<Image>();
  blackoutImage.SetColor(Color::Black().WithAlpha(BLACKOUT_ALPHA));

  SceneObject& panel = Anchored(root, "TutorialPanel", {0.1f, 0.05f}, {0.9f, 0.95f});
  auto& panelGroup = panel.AddComponent<PanelGroup>();

  SceneObject& page = Anchored(panel, "Page", {0, 0.18f}, {1, 1});
  // The fitter shapes the page object, and both graphics stretch over that object, so one aspect
  // ratio serves whichever of picture and video is showing.
  auto& fitter = page.AddComponent<AspectRatioFitter>();
  fitter.aspectMode = AspectRatioFitter::AspectMode::FIT_IN_PARENT;
  auto& video = page.AddComponent<Video::VideoPlayer>();
  SceneObject& picture = page.CreateChild("Picture");
  picture.Transform().Stretch();
  auto& pictureImage = picture.AddComponent<Image>();
  pictureImage.raycastTarget = false;
  SceneObject& movie = page.CreateChild("Video");
  movie.Transform().Stretch();
  auto& movieImage = movie.AddComponent<RawImage>();
  movieImage.raycastTarget = false;

  SceneObject& back = PageButton(panel, "BackButton", 0.1f, "<");
  SceneObject& forward = PageButton(panel, "ForwardButton", 0.9f, ">");
  SceneObject& pageLabel = Anchored(panel, "PageText", {0.3f, 0}, {0.7f, 0.15f});
  Text& pageText = Label(pageLabel, "", 32);

  auto& controller = root.AddComponent<TutorialController>();
  controller._blackoutPanel = &blackoutImage;
  controller._tutorialPanel = &panelGroup;
  controller._forwardButton = forward.GetComponent<Vardune::UI::TapReceiver>();
  controller._backButton = back.GetComponent<Vardune::UI::TapReceiver>();
  controller._backButtonImage = back.GetComponent<Image>();
  controller._pageText = &pageText;
  controller._fitter = &fitter;
  // The player component sits on the page object, while its frames are shown by the separate raw
  // image on the child.
  controller._videoPlayer = &video;
  controller._videoGraphic = &movieImage;
  controller._imageGraphic = &pictureImage;
}

}  // namespace

void RegisterTutorialPlayerScene(Engine::Runtime& runtime, const std::string& sceneName) {
  runtime.Scenes().Register(sceneName, [](Engine::Scene& scene) { BuildScene(scene); });
}

}  // namespace Vardune::Tutorials
