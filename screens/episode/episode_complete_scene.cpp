/*
 * Builds the closing screen from the authored words and handles its one button. The builder lays
 * out the backdrop, texts and button, hands the button's tap receiver to the view, and adds an
 * installer for the interaction context. When the view starts it subscribes to that button, and a
 * tap plays the confirm sound, blocks further taps and loads the main menu.
 */
#include "screens/episode/episode_complete_scene.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "screens/framework/scene_building.h"
#include "screens/framework/screen_root.h"
#include "screens/framework/screen_transition_handlers.h"

namespace Vardune::UI {

// Only stores the pointers. Each may be null, and the tap handler checks them before use.
void EpisodeCompleteView::Inject(GameState::SceneDirectory* sceneDirectory, TapReceiver::InteractionContext* context,
                                 Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest,
                                 Engine::SceneManager* scenes) {
  _sceneDirectory = sceneDirectory;
  _context = context;
  _audioManager = audioManager;
  _audioManifest = audioManifest;
  _scenes = scenes;
}

void EpisodeCompleteView::Start() {
  if (auto* b = _mainMenuButton.Get()) _pressed = b->PointerClick.Subscribe([this] { OnMainMenuPressed(); });
}

// The click handler captures a bare this, so the subscription must end with the view; otherwise a
// later tap would call into a destroyed object.
void EpisodeCompleteView::OnDestroy() { _pressed.Reset(); }

void EpisodeCompleteView::OnMainMenuPressed() {
  // The context is shared with other tappable parts, so a tap is also dropped when one of them has
  // already disabled interaction.
  if (_context && _context->isDisabled) return;
  if (_audioManager && _audioManifest) _audioManager->PlayOneShot(_audioManifest->confirm, 1.0f);
  // Set before the load is requested, so a second tap arriving while this screen is still up stops
  // at the check above and neither repeats the sound nor loads twice.
  if (_context) _context->isDisabled = true;
  // The menu replaces the whole running game, as the quit dialog's does.
  if (_scenes && _sceneDirectory) _scenes->Load(_sceneDirectory->mainMenuScene, Engine::LoadSceneMode::SINGLE);
}

namespace {

using namespace Engine;
using namespace Engine::UI;
using namespace Vardune::UI::Building;

void BuildScene(Scene& scene, const EpisodeCompleteValues& values) {
  SceneObject& root = scene.CreateRoot("Canvas");
  auto& canvas = root.AddComponent<Canvas>();
  root.AddComponent<CanvasScaler>();
  auto& rootGroup = root.AddComponent<PanelGroup>();
  SceneObject& panel = Stretched(root, "Panel");
  panel.AddComponent<Image>().SetColor(Palette::BACKGROUND);
  // The harbour light at night, burning again; dimmed so the words stand out.
  auto& backdrop = Stretched(panel, "Backdrop").AddComponent<Image>();
  backdrop.SetSprite(Sprite::Named("Title_Backdrop"));
  backdrop.cover = true;
  // The backdrop is decoration and must not catch taps.
  backdrop.raycastTarget = false;
  backdrop.SetColor({0.55f, 0.55f, 0.6f, 1});

  // The bands are stacked by height: the heading takes 62 to 80 percent of the panel, the message
  // 42 to 60 percent, and the button is anchored at 22 percent.
  Label(Anchored(panel, "Heading", {0.1f, 0.62f}, {0.9f, 0.8f}), values._heading, 56, Palette::HIGHLIGHT);
  Text& line = Label(Anchored(panel, "Message", {0.15f, 0.42f}, {0.85f, 0.6f}), values._message, 28);
  // The message is authored text of any length, so it wraps within its band.
  line.SetWrap(true);

  // A fixed size, so the label fits in a tall window as in a wide one.
  SceneObject& button = panel.CreateChild("MainMenu");
  RectTransform& bt = button.Transform();
  bt.anchorMin = bt.anchorMax = {0.5f, 0.22f};
  bt.sizeDelta = {420, 84};
  bt.anchoredPosition = {0, 0};
  Framed(button.AddComponent<Image>(), Frames::BUTTON);
  Label(Stretched(button, "Label"), values._mainMenuLabel, 30);
  auto& tap = button.AddComponent<TapReceiver>();

  auto& view = root.AddComponent<EpisodeCompleteView>();
  view._mainMenuButton = &tap;

  auto& transition = root.AddComponent<MenuTransitionController>();
  // The transition works on the child panel, while the screen root below is given the canvas and
  // the group of the object above it.
  transition._rootTrans = &panel;
  auto& screen = root.AddComponent<ScreenRoot>();
  screen._rootCanvas = &canvas;
  screen._rootPanelGroup = &rootGroup;
  screen._transitionHandler = &transition;

  scene.AddInstaller([](DiContainer& container) { InteractionContextInstaller::InstallBindings(container); });
}

}  // namespace

void RegisterEpisodeCompleteScene(Engine::Runtime& runtime, const std::string& sceneName,
                                  EpisodeCompleteValues values) {
  // The words are copied into the builder, so each load shows them as they stood at registration,
  // whatever the caller does with its own copy afterwards.
  runtime.Scenes().Register(sceneName, [values](Engine::Scene& scene) { BuildScene(scene, values); });
}

}  // namespace Vardune::UI
