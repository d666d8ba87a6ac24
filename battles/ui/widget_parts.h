#pragma once
// Small pieces the battle widgets' builders share: placed rectangles, plain images and labels.
// Every widget must work without art, so each part is a flat colour until a sprite is set.
#include <string>
#include <utility>

#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace Vardune::Battles::UI::Parts {

inline constexpr Engine::Color PANEL_COLOR{0.12f, 0.13f, 0.17f, 0.92f};
inline constexpr Engine::Color TEXT_COLOR{0.95f, 0.93f, 0.88f, 1};
inline constexpr Engine::Color DIM_COLOR{0, 0, 0, 0.7f};

inline Engine::SceneObject& Stretched(Engine::SceneObject& parent, std::string name) {
  Engine::SceneObject& o = parent.CreateChild(std::move(name));
  o.Transform().Stretch();
  return o;
}

// A rectangle by anchors (fractions of the parent), with no offsets.
inline Engine::SceneObject& Anchored(Engine::SceneObject& parent, std::string name, Engine::Vector2 min,
                                     Engine::Vector2 max) {
  Engine::SceneObject& o = parent.CreateChild(std::move(name));
  Engine::RectTransform& t = o.Transform();
  t.anchorMin = min;
  t.anchorMax = max;
  t.sizeDelta = {0, 0};
  t.anchoredPosition = {0, 0};
  return o;
}

inline Engine::UI::Image& Plain(Engine::SceneObject& o, Engine::Color color, bool takesTaps = false) {
  auto& image = o.AddComponent<Engine::UI::Image>();
  image.SetColor(color);
  image.raycastTarget = takesTaps;
  return image;
}

inline Engine::UI::Text& Label(Engine::SceneObject& o, std::string text, float size,
                               Engine::Color color = TEXT_COLOR) {
  auto& label = o.AddComponent<Engine::UI::Text>();
  label.SetFontSize(size);
  label.SetColor(color);
  label.SetAlignment(Engine::HorizontalAlignment::CENTER, Engine::VerticalAlignment::MIDDLE);
  label.SetText(std::move(text));
  label.raycastTarget = false;
  return label;
}

}  // namespace Vardune::Battles::UI::Parts
