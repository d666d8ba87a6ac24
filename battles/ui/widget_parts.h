#pragma once
// Small pieces the battle widgets' builders share: placed rectangles, plain images and labels.
// Every widget must work without art, so each part is a flat colour until a sprite is set.
#include <string>
#include <utility>

#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "screens/framework/scene_building.h"

namespace Vardune::Battles::UI::Parts {

inline constexpr Engine::Color PANEL_COLOR{0.12f, 0.13f, 0.17f, 0.92f};
inline constexpr Engine::Color TEXT_COLOR = Vardune::UI::Building::Palette::TEXT;
inline constexpr Engine::Color DIM_COLOR{0, 0, 0, 0.7f};

using Vardune::UI::Building::Anchored;
using Vardune::UI::Building::Label;
using Vardune::UI::Building::Stretched;

inline Engine::UI::Image& Plain(Engine::SceneObject& o, Engine::Color color, bool takesTaps = false) {
  auto& image = o.AddComponent<Engine::UI::Image>();
  image.SetColor(color);
  image.raycastTarget = takesTaps;
  return image;
}

// One of the game's sliced frames (Vardune::UI::Building::Frames or a card's), tinted.
inline Engine::UI::Image& FramedPart(Engine::SceneObject& o, const char* frame, bool takesTaps = false,
                                     Engine::Color tint = Engine::Color::White()) {
  auto& image = Vardune::UI::Building::Framed(o.AddComponent<Engine::UI::Image>(), frame, tint);
  image.raycastTarget = takesTaps;
  return image;
}

}  // namespace Vardune::Battles::UI::Parts
