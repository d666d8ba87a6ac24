#pragma once
// The small steps every screen built in code repeats: rectangles by anchors, labels, fixed
// layout sizes, and the game's plain palette for screens without art.
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace Vardune::UI::Building {

namespace Palette {
constexpr Engine::Color BACKGROUND{0.08f, 0.09f, 0.12f, 1};
constexpr Engine::Color PANEL{0.14f, 0.16f, 0.21f, 0.96f};
constexpr Engine::Color BUTTON{0.30f, 0.26f, 0.16f, 1};
constexpr Engine::Color ROW{0.20f, 0.22f, 0.28f, 1};
constexpr Engine::Color FIELD{0.05f, 0.05f, 0.07f, 1};
constexpr Engine::Color TEXT{0.95f, 0.93f, 0.88f, 1};
constexpr Engine::Color HINT{0.6f, 0.6f, 0.6f, 1};
constexpr Engine::Color HIGHLIGHT{0.95f, 0.80f, 0.30f, 1};
constexpr Engine::Color DIM{0, 0, 0, 0.6f};
}  // namespace Palette

// The game's sliced frames (content/art/frames): edges that keep their size around a middle
// that stretches to any rectangle.
namespace Frames {
constexpr const char* BUTTON = "Frame_Button";
constexpr const char* PANEL = "Frame_Panel";
constexpr const char* SLOT = "Frame_Slot";          // an empty place for a card or an item
// Filled slots, edged in the colour of the card's attribute or of the consumables.
constexpr const char* SLOT_MIGHT = "Frame_Slot_Might";
constexpr const char* SLOT_ARCANE = "Frame_Slot_Arcane";
constexpr const char* SLOT_RUSE = "Frame_Slot_Ruse";
constexpr const char* SLOT_CONSUMABLE = "Frame_Slot_Consumable";
constexpr const char* PORTRAIT = "Frame_Portrait";  // a ring of wood around a picture, open in the middle
}  // namespace Frames

// Shows a sliced frame in its own colours, or multiplied by a tint that tells panels apart.
inline Engine::UI::Image& Framed(Engine::UI::Image& image, const char* frame,
                                 Engine::Color tint = Engine::Color::White()) {
  image.SetSpriteName(frame);
  image.type = Engine::UI::Image::Type::SLICED;
  image.SetColor(tint);
  return image;
}

// A child that fills its parent.
inline Engine::SceneObject& Stretched(Engine::SceneObject& parent, std::string name) {
  Engine::SceneObject& o = parent.CreateChild(std::move(name));
  o.Transform().Stretch();
  return o;
}

// A child spanning the given fractions of its parent, with no offsets.
inline Engine::SceneObject& Anchored(Engine::SceneObject& parent, std::string name, Engine::Vector2 anchorMin,
                                     Engine::Vector2 anchorMax) {
  Engine::SceneObject& o = parent.CreateChild(std::move(name));
  Engine::RectTransform& t = o.Transform();
  t.anchorMin = anchorMin;
  t.anchorMax = anchorMax;
  t.sizeDelta = {0, 0};
  t.anchoredPosition = {0, 0};
  return o;
}

// A centred label that lets taps through to what is under it.
inline Engine::UI::Text& Label(Engine::SceneObject& o, std::string text, float size,
                               Engine::Color color = Palette::TEXT) {
  Engine::UI::Text& label = o.AddComponent<Engine::UI::Text>();
  label.SetFontSize(size);
  label.SetColor(color);
  label.SetAlignment(Engine::HorizontalAlignment::CENTER, Engine::VerticalAlignment::MIDDLE);
  label.SetText(std::move(text));
  label.raycastTarget = false;
  return label;
}

// A fixed size that a crowded layout group does not squeeze.
inline Engine::UI::LayoutElement& Sized(Engine::SceneObject& o, float width, float height) {
  auto& e = o.AddComponent<Engine::UI::LayoutElement>();
  e.minWidth = e.preferredWidth = width;
  e.minHeight = e.preferredHeight = height;
  return e;
}

// Takes the width its row leaves over.
inline Engine::UI::LayoutElement& FillRemainingWidth(Engine::SceneObject& o) {
  auto& e = o.AddComponent<Engine::UI::LayoutElement>();
  e.minWidth = 0;
  e.preferredWidth = 0;
  e.flexibleWidth = 1;
  return e;
}

struct ScrollParts {
  Engine::UI::ScrollView& scroll;
  Engine::SceneObject& content;
};

// Makes area scroll up and down: a masked viewport over content that hangs from the top and
// grows with its rows.
inline ScrollParts MakeVerticalScroll(Engine::SceneObject& area, std::string contentName) {
  auto& scroll = area.AddComponent<Engine::UI::ScrollView>();
  scroll.horizontal = false;
  Engine::SceneObject& viewport = Stretched(area, "Viewport");
  viewport.AddComponent<Engine::UI::RectMask>();
  Engine::SceneObject& content = viewport.CreateChild(std::move(contentName));
  Engine::RectTransform& c = content.Transform();
  c.anchorMin = {0, 1};
  c.anchorMax = {1, 1};
  c.pivot = {0.5f, 1};
  c.sizeDelta = {0, 0};
  content.AddComponent<Engine::UI::ContentSizeFitter>().verticalFit = Engine::UI::ContentSizeFitter::FitMode::PREFERRED_SIZE;
  scroll.SetViewport(&viewport);
  scroll.SetContent(&content);
  return {scroll, content};
}

// A shared pointer to an object the scene owns, for bindings that must not free it.
template <class T>
std::shared_ptr<T> Borrow(T& object) {
  return std::shared_ptr<T>(&object, [](T*) {});
}

}  // namespace Vardune::UI::Building
