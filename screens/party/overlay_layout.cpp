#include "screens/party/overlay_layout.h"

#include "screens/framework/screen_root.h"
#include "screens/framework/screen_transition_handlers.h"
#include "screens/framework/tap_receiver.h"
#include "screens/party/parties_panel.h"

namespace Vardune::Inventory::UI::OverlayLayout {

using namespace Engine;
using namespace Engine::UI;

SceneObject& Stretched(SceneObject& parent, std::string name) {
  SceneObject& o = parent.CreateChild(std::move(name));
  o.Transform().Stretch();
  return o;
}

SceneObject& Anchored(SceneObject& parent, std::string name, Vector2 min, Vector2 max) {
  SceneObject& o = parent.CreateChild(std::move(name));
  RectTransform& t = o.Transform();
  t.anchorMin = min;
  t.anchorMax = max;
  t.sizeDelta = {0, 0};
  t.anchoredPosition = {0, 0};
  return o;
}

Text& Label(SceneObject& o, std::string text, float size, HorizontalAlignment align) {
  Text& label = o.AddComponent<Text>();
  label.SetFontSize(size);
  label.SetColor(TEXT_COLOR);
  label.SetAlignment(align, VerticalAlignment::MIDDLE);
  label.SetText(std::move(text));
  label.raycastTarget = false;
  return label;
}

void Sized(SceneObject& o, float width, float height) {
  auto& e = o.GetOrAddComponent<LayoutElement>();
  e.minWidth = e.preferredWidth = width;
  e.minHeight = e.preferredHeight = height;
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
  scroll = &area.AddComponent<ScrollView>();
  scroll->horizontal = false;
  SceneObject& viewport = Stretched(area, "Viewport");
  viewport.AddComponent<RectMask>();
  SceneObject& content = viewport.CreateChild("Content");
  RectTransform& c = content.Transform();
  c.anchorMin = {0, 1};
  c.anchorMax = {1, 1};
  c.pivot = {0.5f, 1};
  c.sizeDelta = {0, 0};
  content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PREFERRED_SIZE;
  scroll->SetViewport(&viewport);
  scroll->SetContent(&content);
  return content;
}

Overlay BuildOverlay(Scene& scene, const std::string& title) {
  SceneObject& root = scene.CreateRoot("Canvas");
  auto& canvas = root.AddComponent<Canvas>();
  root.AddComponent<CanvasScaler>();
  auto& group = root.AddComponent<PanelGroup>();

  SceneObject& panel = Stretched(root, "Panel");
  // The overlay takes every tap on it, so nothing reaches the screen it covers.
  panel.AddComponent<Image>().SetColor(BACKGROUND_COLOR);

  SceneObject& bar = Anchored(panel, "TitleBar", {0, 0.9f}, {1, 1});
  Fill(bar, PANEL_COLOR);
  Label(Anchored(bar, "Title", {0.05f, 0}, {0.8f, 1}), title, 34, HorizontalAlignment::LEFT);
  // The corner the close button fills; its backing overhangs it by 20 on three sides.
  SceneObject& close = Anchored(bar, "CloseCorner", {0.8f, 0}, {1, 1});
  SceneObject& backFill = Stretched(close, "BackFill");
  Fill(backFill, PANEL_COLOR);
  auto& fitter = close.AddComponent<CloseButtonFitter>();
  fitter._buttonRoot = &close;
  fitter._backFill = &backFill;

  SceneObject& body = Anchored(panel, "Body", {0.03f, 0.02f}, {0.97f, 0.88f});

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
