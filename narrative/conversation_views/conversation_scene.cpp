#include "narrative/conversation_views/conversation_scene.h"

#include <memory>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "narrative/conversation_views/conversation_view.h"
#include "screens/framework/scene_building.h"
#include "screens/framework/screen_transition_handlers.h"
#include "screens/framework/tap_receiver.h"

namespace Vardune::Conversations::UI {

namespace {

using namespace Engine;
using namespace Engine::UI;
using namespace Vardune::UI::Building;

constexpr Color BUBBLE_COLOR{0.16f, 0.18f, 0.24f, 0.92f};
constexpr Color PLAYER_BUBBLE_COLOR{0.18f, 0.28f, 0.22f, 0.92f};
constexpr Color NARRATOR_BUBBLE_COLOR{0.10f, 0.10f, 0.10f, 0.80f};
constexpr Color RESPONSE_COLOR{0.30f, 0.26f, 0.16f, 0.95f};
constexpr Color TEXT_COLOR{0.95f, 0.93f, 0.88f, 1};
constexpr float MESSAGE_FONT_SIZE = 26;
constexpr float PORTRAIT_SIZE = 72;

Text& AddLabel(SceneObject& o, float size) {
  Text& text = o.AddComponent<Text>();
  text.SetFontSize(size);
  text.SetColor(TEXT_COLOR);
  text.SetWrap(true);
  text.raycastTarget = false;
  return text;
}

// A bubble: portrait beside a wrapped message on a solid panel.
Prefab StatementTemplate(const std::string& name, Color panel) {
  return Prefab{name, [panel](SceneObject& bubble) {
                  bubble.AddComponent<Image>().SetColor(panel);
                  auto& row = bubble.AddComponent<HorizontalLayoutGroup>();
                  row.padding = {16, 16, 12, 12};
                  row.spacing = 14;
                  row.childForceExpandWidth = false;
                  row.childForceExpandHeight = false;

                  SceneObject& portraitObject = bubble.CreateChild("Portrait");
                  auto& portraitImage = portraitObject.AddComponent<Image>();
                  portraitImage.preserveAspect = true;
                  portraitImage.raycastTarget = false;
                  Sized(portraitObject, PORTRAIT_SIZE, PORTRAIT_SIZE);
                  // Shown once a portrait has loaded.
                  portraitImage.SetEnabled(false);
                  auto& portrait = portraitObject.AddComponent<Vardune::UI::AsyncImageLoader>();
                  portrait._image = &portraitImage;

                  SceneObject& messageObject = bubble.CreateChild("Message");
                  Text& message = AddLabel(messageObject, MESSAGE_FONT_SIZE);
                  FillRemainingWidth(messageObject);

                  auto& view = bubble.AddComponent<StatementView>();
                  view._messageText = &message;
                  view._speakerIconImage = &portrait;
                }};
}

Prefab ResponseButtonTemplate() {
  return Prefab{"Response", [](SceneObject& button) {
                  button.AddComponent<Image>().SetColor(RESPONSE_COLOR);
                  auto& row = button.AddComponent<HorizontalLayoutGroup>();
                  row.padding = {18, 18, 10, 10};
                  row.spacing = 10;
                  row.childForceExpandWidth = false;
                  row.childForceExpandHeight = false;
                  auto& tap = button.AddComponent<Vardune::UI::TapReceiver>();

                  SceneObject& badge = button.CreateChild("AttributeCheck");
                  Sized(badge, 44, 44);
                  auto& fill = badge.AddComponent<Image>();
                  fill.raycastTarget = false;
                  SceneObject& iconObject = Stretched(badge, "Icon");
                  auto& icon = iconObject.AddComponent<Image>();
                  icon.raycastTarget = false;
                  icon.preserveAspect = true;
                  SceneObject& rangeObject = button.CreateChild("Range");
                  Text& range = AddLabel(rangeObject, MESSAGE_FONT_SIZE);
                  range.SetWrap(false);

                  SceneObject& messageObject = button.CreateChild("Message");
                  Text& message = AddLabel(messageObject, MESSAGE_FONT_SIZE);
                  FillRemainingWidth(messageObject);

                  auto& response = button.AddComponent<PromptResponseButton>();
                  response._attributeFill = &fill;
                  response._attributeImage = &icon;
                  response._attributeRangeText = &range;
                  response._responseText = &message;
                  response._buttonSelectable = &tap;
                  response.ClearAttributeCheckStats();
                }};
}

PromptView& BuildPrompt(SceneObject& column) {
  SceneObject& prompt = column.CreateChild("Prompt");
  prompt.AddComponent<Image>().SetColor(PLAYER_BUBBLE_COLOR);
  auto& stack = prompt.AddComponent<VerticalLayoutGroup>();
  stack.padding = {16, 16, 12, 12};
  stack.spacing = 8;
  stack.childForceExpandHeight = false;

  SceneObject& header = prompt.CreateChild("Header");
  auto& headerRow = header.AddComponent<HorizontalLayoutGroup>();
  headerRow.spacing = 14;
  headerRow.childForceExpandWidth = false;
  headerRow.childForceExpandHeight = false;
  SceneObject& portraitObject = header.CreateChild("Portrait");
  auto& portraitImage = portraitObject.AddComponent<Image>();
  portraitImage.raycastTarget = false;
  portraitImage.preserveAspect = true;
  Sized(portraitObject, PORTRAIT_SIZE, PORTRAIT_SIZE);
  portraitImage.SetEnabled(false);
  auto& portrait = portraitObject.AddComponent<Vardune::UI::AsyncImageLoader>();
  portrait._image = &portraitImage;
  SceneObject& nameObject = header.CreateChild("Name");
  Text& name = AddLabel(nameObject, MESSAGE_FONT_SIZE * 1.2f);
  FillRemainingWidth(nameObject);

  SceneObject& responses = prompt.CreateChild("Responses");
  auto& list = responses.AddComponent<VerticalLayoutGroup>();
  list.spacing = 8;
  list.childForceExpandHeight = false;

  auto& view = prompt.AddComponent<PromptView>();
  view._playerNameText = &name;
  view._playerPortrait = &portrait;
  view._responseButtonTemplate = ResponseButtonTemplate();
  view._responseButtonParent = &responses;
  view._mightFillColor = {0.70f, 0.22f, 0.18f, 1};
  view._ruseFillColor = {0.22f, 0.55f, 0.25f, 1};
  view._arcaneFillColor = {0.30f, 0.35f, 0.80f, 1};
  view._skillFillColor = {0.75f, 0.62f, 0.20f, 1};
  return view;
}

void BuildScene(Scene& scene, const Installers::ConversationInstaller& installer) {
  SceneObject& root = scene.CreateRoot("Canvas");
  auto& canvas = root.AddComponent<Canvas>();
  root.AddComponent<CanvasScaler>();
  auto& rootGroup = root.AddComponent<PanelGroup>();

  // The backdrop under everything; it decides when the screen shows.
  SceneObject& backdrop = Stretched(root, "Backdrop");
  auto& backdropImage = backdrop.AddComponent<Image>();
  backdropImage.raycastTarget = false;
  backdropImage.SetColor({0.5f, 0.5f, 0.5f, 1});
  auto& backdropLoader = backdrop.AddComponent<Vardune::UI::AsyncImageLoader>();
  backdropLoader._image = &backdropImage;
  auto& background = backdrop.AddComponent<ConversationBackgroundImage>();
  background._image = &backdropLoader;

  // The conversation area takes every tap and drag that no button takes.
  SceneObject& area = Stretched(root, "Conversation");
  area.AddComponent<PanelGroup>();
  auto& fader = area.AddComponent<Copperloom::Utilities::UI::PanelFader>();
  auto& catcher = area.AddComponent<Image>();
  catcher.SetColor(Color::Clear());
  auto& receiver = area.AddComponent<ConversationInteractionReceiver>();

  SceneObject& viewport = area.CreateChild("ScrollArea");
  RectTransform& v = viewport.Transform();
  v.anchorMin = {0.2f, 0};
  v.anchorMax = {0.8f, 1};
  v.sizeDelta = {0, 0};
  viewport.AddComponent<RectMask>();

  SceneObject& column = viewport.CreateChild("Column");
  RectTransform& c = column.Transform();
  c.anchorMin = {0, 0};
  c.anchorMax = {1, 0};
  c.pivot = {0.5f, 1};
  c.sizeDelta = {0, 0};
  c.anchoredPosition = {0, 0};
  auto& columnLayout = column.AddComponent<VerticalLayoutGroup>();
  columnLayout.padding = {24, 24, 24, 24};
  columnLayout.spacing = 16;
  columnLayout.childForceExpandHeight = false;
  auto& fitter = column.AddComponent<ContentSizeFitter>();
  fitter.verticalFit = ContentSizeFitter::FitMode::PREFERRED_SIZE;
  auto& scroll = column.AddComponent<ConversationScrollView>();
  scroll._interactionReceiver = &receiver;

  PromptView& prompt = BuildPrompt(column);

  auto& view = area.AddComponent<ConversationView>();
  view._conversantStatementTemplate = StatementTemplate("ConversantStatement", BUBBLE_COLOR);
  view._playerStatementTemplate = StatementTemplate("PlayerStatement", PLAYER_BUBBLE_COLOR);
  view._narratorStatementTemplate = StatementTemplate("NarratorStatement", NARRATOR_BUBBLE_COLOR);
  view._promptView = &prompt;
  view._scrollableContentParent = &column;
  view._scrollView = &scroll;
  view._columnSizeFitter = &fitter;
  view._bgImageLoader = &background;
  view._conversationCanvasFader = &fader;

  auto& transition = root.AddComponent<Vardune::UI::ConversationScreenTransitionHandler>();
  transition._scrollView = &scroll;
  auto& screen = root.AddComponent<Vardune::UI::ScreenRoot>();
  screen._rootCanvas = &canvas;
  screen._rootPanelGroup = &rootGroup;
  screen._transitionHandler = &transition;
  screen._autoActivate = false;  // the backdrop activates it
  background._screenRoot = &screen;

  scene.AddInstaller([&receiver, &view](DiContainer& container) {
    Vardune::UI::InteractionContextInstaller::InstallBindings(container);
    container.Bind<ConversationInteractionReceiver>().FromInstance(Borrow(receiver));
    container.Bind<IConversationView>().FromInstance(Borrow<IConversationView>(view));
  });
  scene.AddInstaller([installer](DiContainer& container) { installer.InstallBindings(container); });
}

}  // namespace

void RegisterConversationScene(Engine::Runtime& runtime, const std::string& sceneName,
                               Installers::ConversationInstaller installer) {
  runtime.Scenes().Register(sceneName, [installer](Engine::Scene& scene) { BuildScene(scene, installer); });
}

}  // namespace Vardune::Conversations::UI
