#pragma once
// Building blocks of the party and picker overlays built in code: plain coloured panels and
// labels (the screens work without art), and the overlay's root with its screen root, rising
// transition and close-button corner.
#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace Vardune::Inventory::UI::OverlayLayout {

inline constexpr Engine::Color BACKGROUND_COLOR{0.08f, 0.09f, 0.12f, 0.97f};
inline constexpr Engine::Color PANEL_COLOR{0.14f, 0.16f, 0.21f, 1};
inline constexpr Engine::Color ROW_COLOR{0.20f, 0.22f, 0.28f, 1};
inline constexpr Engine::Color SLOT_COLOR{0.10f, 0.11f, 0.14f, 1};
inline constexpr Engine::Color BUTTON_COLOR{0.30f, 0.26f, 0.16f, 1};
inline constexpr Engine::Color TEXT_COLOR{0.95f, 0.93f, 0.88f, 1};
inline constexpr Engine::Color HIGHLIGHT_COLOR{0.95f, 0.80f, 0.30f, 1};
inline constexpr Engine::Color WARNING_COLOR{0.95f, 0.45f, 0.35f, 1};

Engine::SceneObject& Stretched(Engine::SceneObject& parent, std::string name);
// A rectangle by anchors (fractions of the parent), with no offsets.
Engine::SceneObject& Anchored(Engine::SceneObject& parent, std::string name, Engine::Vector2 min, Engine::Vector2 max);
Engine::UI::Text& Label(Engine::SceneObject& o, std::string text, float size,
                        Engine::HorizontalAlignment align = Engine::HorizontalAlignment::CENTER);
// A fixed size in layout groups.
void Sized(Engine::SceneObject& o, float width, float height);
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
