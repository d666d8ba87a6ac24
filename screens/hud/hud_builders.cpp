#include "screens/hud/hud_builders.h"

#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "screens/framework/scene_building.h"

namespace Vardune::UI::Hud {

namespace {

using namespace Engine;
using namespace Engine::UI;
using Building::Framed;
namespace Frames = Building::Frames;

constexpr Color TEXT_COLOR{0.95f, 0.93f, 0.88f, 1};
constexpr Color DIM_COLOR{0, 0, 0, 0.6f};
constexpr float BUTTON_WIDTH = 140;
constexpr float BUTTON_HEIGHT = 56;
constexpr float GAP = 10;
constexpr float MARGIN = 16;
constexpr int DIALOG_SORT_ORDER = 20;

SceneObject& Stretched(SceneObject& parent, std::string name) {
  SceneObject& o = parent.CreateChild(std::move(name));
  o.Transform().Stretch();
  return o;
}

// A rectangle by anchors (fractions of the parent), with no offsets.
SceneObject& Anchored(SceneObject& parent, std::string name, Vector2 min, Vector2 max) {
  SceneObject& o = parent.CreateChild(std::move(name));
  RectTransform& t = o.Transform();
  t.anchorMin = min;
  t.anchorMax = max;
  t.sizeDelta = {0, 0};
  t.anchoredPosition = {0, 0};
  return o;
}

// A fixed-size rectangle hung from the top-right corner of its parent.
SceneObject& TopRight(SceneObject& parent, std::string name, Vector2 offset, Vector2 size) {
  SceneObject& o = parent.CreateChild(std::move(name));
  RectTransform& t = o.Transform();
  t.anchorMin = t.anchorMax = {1, 1};
  t.pivot = {1, 1};
  t.anchoredPosition = offset;
  t.sizeDelta = size;
  return o;
}

void Label(SceneObject& o, std::string text, float size) {
  Text& label = Stretched(o, "Label").AddComponent<Text>();
  label.SetFontSize(size);
  label.SetColor(TEXT_COLOR);
  label.SetAlignment(HorizontalAlignment::CENTER, VerticalAlignment::MIDDLE);
  label.SetText(std::move(text));
  label.raycastTarget = false;
}

constexpr int BAR_BUTTONS = 4;

// The icon of a bar button, square at its left end (or in its middle when it has no label).
Image& BarIcon(SceneObject& button, const char* icon, bool alone) {
  SceneObject& o = button.CreateChild("Icon");
  RectTransform& t = o.Transform();
  t.anchorMin = {alone ? 0.5f : 0, 0.5f};
  t.anchorMax = t.anchorMin;
  t.pivot = {alone ? 0.5f : 0, 0.5f};
  t.anchoredPosition = {alone ? 0 : 8.0f, 0};
  t.sizeDelta = {BUTTON_HEIGHT - 16, BUTTON_HEIGHT - 16};
  auto& image = o.AddComponent<Image>();
  image.SetSprite(Sprite::Named(icon));
  image.preserveAspect = true;
  image.raycastTarget = false;
  return image;
}

// A button of the bar, the index-th from the left, with half a gap on either side: its icon,
// and its name beside it when it has one.
SceneObject& BarButton(SceneObject& bar, std::string name, int index, std::string text, const char* icon) {
  SceneObject& o = bar.CreateChild(std::move(name));
  RectTransform& t = o.Transform();
  t.anchorMin = {static_cast<float>(index) / BAR_BUTTONS, 0};
  t.anchorMax = {static_cast<float>(index + 1) / BAR_BUTTONS, 1};
  t.anchoredPosition = {0, 0};
  t.sizeDelta = {-GAP, 0};
  Framed(o.AddComponent<Image>(), Frames::BUTTON);
  BarIcon(o, icon, text.empty());
  if (!text.empty()) {
    SceneObject& label = Stretched(o, "Label");
    label.Transform().SetOffsetMin({BUTTON_HEIGHT - 8, 0});
    Text& shown = label.AddComponent<Text>();
    shown.SetFontSize(18);
    shown.SetColor(TEXT_COLOR);
    shown.SetAlignment(HorizontalAlignment::CENTER, VerticalAlignment::MIDDLE);
    shown.SetText(std::move(text));
    shown.raycastTarget = false;
  }
  return o;
}

TapReceiver& DialogButton(SceneObject& window, std::string name, std::string text, Vector2 min, Vector2 max) {
  SceneObject& o = Anchored(window, std::move(name), min, max);
  Framed(o.AddComponent<Image>(), Frames::BUTTON);
  Label(o, std::move(text), 26);
  return o.AddComponent<TapReceiver>();
}

QuitGameDialog& BuildQuitDialog(SceneObject& screen) {
  SceneObject& o = Stretched(screen, "QuitDialog");
  auto& canvas = o.AddComponent<Canvas>();
  canvas.SetSortOrder(DIALOG_SORT_ORDER);
  auto& group = o.AddComponent<PanelGroup>();
  SceneObject& bg = Stretched(o, "Background");
  bg.AddComponent<Image>().SetColor(DIM_COLOR);
  auto& bgTap = bg.AddComponent<TapReceiver>();

  // A dialog's shape in any window (at 1280 x 720 the share of the screen it was drawn with).
  SceneObject& window = o.CreateChild("Window");
  window.Transform().sizeDelta = {512, 244.8f};
  Framed(window.AddComponent<Image>(), Frames::PANEL);
  SceneObject& question = Anchored(window, "Question", {0.05f, 0.45f}, {0.95f, 0.95f});
  Text& text = question.AddComponent<Text>();
  text.SetFontSize(26);
  text.SetColor(TEXT_COLOR);
  text.SetWrap(true);
  text.SetAlignment(HorizontalAlignment::CENTER, VerticalAlignment::MIDDLE);
  text.SetText("Return to the main menu? Progress since the last auto-save will be lost.");
  text.raycastTarget = false;
  auto& yes = DialogButton(window, "Yes", "Yes", {0.08f, 0.08f}, {0.46f, 0.36f});
  auto& no = DialogButton(window, "No", "No", {0.54f, 0.08f}, {0.92f, 0.36f});

  auto& dialog = o.AddComponent<QuitGameDialog>();
  dialog._canvas = &canvas;
  dialog._panelGroup = &group;
  dialog._windowRectTrans = &window;
  dialog._yesButton = &yes;
  dialog._noButton = &no;
  dialog._bgButton = &bgTap;
  dialog._shakeStrength = 12;  // canvas units
  // Hidden from the start, so no tap can reach it before it first runs.
  canvas.SetEnabled(false);
  group.SetInteractable(false);
  group.SetBlocksTaps(false);
  return dialog;
}

}  // namespace

MenuBar BuildMenuBar(SceneObject& screen, bool disableMenuAccess) {
  // Outer gaps of half a button gap are inside the strip, so it sits MARGIN from the corner.
  SceneObject& bar = TopRight(screen, "MenuBar", {-MARGIN + GAP / 2, -MARGIN},
                              {BAR_BUTTONS * (BUTTON_WIDTH + GAP), BUTTON_HEIGHT});
  return FillMenuBar(bar, screen, disableMenuAccess);
}

MenuBar FillMenuBar(SceneObject& bar, SceneObject& screen, bool disableMenuAccess) {
  MenuBar result;
  result.bar = &bar;
  result.journal =
      &BarButton(bar, "Journal", 0, "Journal", "Icon_Menu_Journal").AddComponent<GameState::UI::OpenJournalButton>();
  SceneObject& partyObject = BarButton(bar, "Party", 1, "Party", "Icon_Menu_Party");
  result.party = &partyObject.AddComponent<GameState::UI::OpenPartyButton>();
  result.party->_disableMenuAccess = disableMenuAccess;
  result.party->_shakeTransform = &partyObject;
  result.home = &BarButton(bar, "Home", 2, "Home", "Icon_Menu_Home").AddComponent<MainMenu::HomeButton>();

  // The switch shows its state by its icon alone: a note, struck through while muted.
  SceneObject& musicObject = BarButton(bar, "Music", 3, "", "Icon_Music_On");
  auto& tap = musicObject.AddComponent<TapReceiver>();
  result.music = &musicObject.AddComponent<Audio::UI::MusicMuteToggleButton>();
  result.music->_tapReceiver = &tap;
  result.music->_image = musicObject.Find("Icon")->GetComponent<Image>();
  result.music->_unmutedSprite = Sprite::Named("Icon_Music_On");
  result.music->_mutedSprite = Sprite::Named("Icon_Music_Off");

  // Built last so it sits above everything the screen made before.
  result.quitDialog = &BuildQuitDialog(screen);
  result.home->_dialog = result.quitDialog;
  return result;
}

GameState::UI::CloseOverlayButton& BuildCloseOverlayButton(SceneObject& parent) {
  SceneObject& o = TopRight(parent, "Close", {-MARGIN, -MARGIN}, {BUTTON_WIDTH, BUTTON_HEIGHT});
  Framed(o.AddComponent<Image>(), Frames::BUTTON);
  Label(o, "Close", 24);
  return o.AddComponent<GameState::UI::CloseOverlayButton>();
}

}  // namespace Vardune::UI::Hud
