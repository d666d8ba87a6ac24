#include "screens/party/overlay_layout.h"

#include "screens/framework/screen_root.h"
#include "screens/framework/screen_transition_handlers.h"
#include "screens/framework/tap_receiver.h"
#include "screens/party/parties_panel.h"

namespace Vardune::Inventory::UI::OverlayLayout {

using namespace Engine;
using namespace Engine::UI;

// At 1280 x 720 these are the tenth of the height, fifth of the width and margins the overlays
// were drawn with.
constexpr float TITLE_BAR_HEIGHT = 72, CLOSE_CORNER_WIDTH = 256, TITLE_INSET = 64;
constexpr float BODY_GAP = 14.4f, BODY_BOTTOM_INSET = 14.4f;

Text& Label(SceneObject& o, std::string text, float size, HorizontalAlignment align) {
  Text& label = Vardune::UI::Building::Label(o, std::move(text), size);
  label.SetAlignment(align, VerticalAlignment::MIDDLE);
  return label;
}

HorizontalLayoutGroup& Row(SceneObject& o, float spacing) {
  auto& row = o.AddComponent<HorizontalLayoutGroup>();
  row.spacing = spacing;
  row.childAlignment = TextAnchor::MIDDLE_LEFT;
  row.childForceExpandWidth = false;
  row.childForceExpandHeight = false;
  return row;
}

VerticalLayoutGroup& Column(SceneObject& o, float spacing) {
  auto& column = o.AddComponent<VerticalLayoutGroup>();
  column.spacing = spacing;
  column.childAlignment = TextAnchor::UPPER_LEFT;
  column.childForceExpandWidth = true;
  column.childForceExpandHeight = false;
  return column;
}


Image& Fill(SceneObject& o, Color color) {
  auto& image = o.AddComponent<Image>();
  image.SetColor(color);
  image.raycastTarget = false;
  return image;
}

SceneObject& VerticalScroll(SceneObject& parent, std::string name, ScrollView*& scroll) {
  SceneObject& area = Stretched(parent, std::move(name));
  // Catches drags between the rows.
  area.AddComponent<Image>().SetColor(Color::Clear());
  Vardune::UI::Building::ScrollParts made = Vardune::UI::Building::MakeVerticalScroll(area, "Content");
  scroll = &made.scroll;
  return made.content;
}

Overlay BuildOverlay(Scene& scene, const std::string& title) {
  SceneObject& root = scene.CreateRoot("Canvas");
  auto& canvas = root.AddComponent<Canvas>();
  root.AddComponent<CanvasScaler>();
  auto& group = root.AddComponent<PanelGroup>();

  SceneObject& panel = Stretched(root, "Panel");
  // The overlay takes every tap on it, so nothing reaches the screen it covers.
  panel.AddComponent<Image>().SetColor(BACKGROUND_COLOR);

  // The bar and its close corner keep their size in any window shape: a share of a tall
  // window's height would make a towering bar, a share of a narrow width a sliver of a button.
  SceneObject& bar = Anchored(panel, "TitleBar", {0, 1}, {1, 1});
  bar.Transform().pivot = {0.5f, 1};
  bar.Transform().sizeDelta = {0, TITLE_BAR_HEIGHT};
  Vardune::UI::Building::Framed(bar.AddComponent<Image>(), Vardune::UI::Building::Frames::PANEL);
  SceneObject& titleObject = Anchored(bar, "Title", {0, 0}, {1, 1});
  titleObject.Transform().SetOffsetMin({TITLE_INSET, 0});
  titleObject.Transform().SetOffsetMax({-CLOSE_CORNER_WIDTH, 0});
  Label(titleObject, title, 34, HorizontalAlignment::LEFT);
  // The corner the close button fills; its backing overhangs it by 20 on three sides.
  SceneObject& close = Anchored(bar, "CloseCorner", {1, 0}, {1, 1});
  close.Transform().pivot = {1, 0.5f};
  close.Transform().sizeDelta = {CLOSE_CORNER_WIDTH, 0};
  SceneObject& backFill = Stretched(close, "BackFill");
  Vardune::UI::Building::Framed(backFill.AddComponent<Image>(), Vardune::UI::Building::Frames::PANEL);
  auto& fitter = close.AddComponent<CloseButtonFitter>();
  fitter._buttonRoot = &close;
  fitter._backFill = &backFill;

  SceneObject& body = Anchored(panel, "Body", {0.03f, 0}, {0.97f, 1});
  body.Transform().SetOffsetMin({0, BODY_BOTTOM_INSET});
  body.Transform().SetOffsetMax({0, -(TITLE_BAR_HEIGHT + BODY_GAP)});

  auto& transition = root.AddComponent<Vardune::UI::MenuTransitionController>();
  transition._rootTrans = &panel;
  auto& screen = root.AddComponent<Vardune::UI::ScreenRoot>();
  screen._rootCanvas = &canvas;
  screen._rootPanelGroup = &group;
  screen._transitionHandler = &transition;

  scene.AddInstaller([](DiContainer& c) { Vardune::UI::InteractionContextInstaller::InstallBindings(c); });
  return Overlay{root, panel, body, close};
}

}  // namespace Vardune::Inventory::UI::OverlayLayout
