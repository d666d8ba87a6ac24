#pragma once
// Building blocks of the party and picker overlays built in code: plain coloured panels and
// labels (the screens work without art), and the overlay's root with its screen root, rising
// transition and close-button corner.
#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "screens/framework/scene_building.h"

namespace Vardune::Inventory::UI::OverlayLayout {

namespace Palette = Vardune::UI::Building::Palette;
inline constexpr Engine::Color BACKGROUND_COLOR = Palette::BACKGROUND;
inline constexpr Engine::Color PANEL_COLOR = Palette::PANEL;
inline constexpr Engine::Color ROW_COLOR = Palette::ROW;
inline constexpr Engine::Color BUTTON_COLOR = Palette::BUTTON;
inline constexpr Engine::Color TEXT_COLOR = Palette::TEXT;
inline constexpr Engine::Color HIGHLIGHT_COLOR = Palette::HIGHLIGHT;
inline constexpr Engine::Color SLOT_COLOR{0.10f, 0.11f, 0.14f, 1};
inline constexpr Engine::Color WARNING_COLOR{0.95f, 0.45f, 0.35f, 1};

using Vardune::UI::Building::Anchored;
using Vardune::UI::Building::Sized;
using Vardune::UI::Building::Stretched;
// The shared label, aligned as asked.
Engine::UI::Text& Label(Engine::SceneObject& o, std::string text, float size,
                        Engine::HorizontalAlignment align = Engine::HorizontalAlignment::CENTER);
Engine::UI::HorizontalLayoutGroup& Row(Engine::SceneObject& o, float spacing);
Engine::UI::VerticalLayoutGroup& Column(Engine::SceneObject& o, float spacing);
// A solid rectangle that takes no taps.
Engine::UI::Image& Fill(Engine::SceneObject& o, Engine::Color color);

// A vertical scroll view filling parent; returns the content object, which grows with its rows.
Engine::SceneObject& VerticalScroll(Engine::SceneObject& parent, std::string name, Engine::UI::ScrollView*& scroll);

struct Overlay {
  Engine::SceneObject& root;
  Engine::SceneObject& panel;        // what rises over the screen below
  Engine::SceneObject& body;         // the area under the title bar
  Engine::SceneObject& closeCorner;  // "TitleBar/CloseCorner": holds the close button, fitted to the safe area
};

// The overlay's root: canvas, screen root with the overlays' transition, the scene's own
// interaction context, a title bar with the close-button corner.
Overlay BuildOverlay(Engine::Scene& scene, const std::string& title);

}  // namespace Vardune::Inventory::UI::OverlayLayout
