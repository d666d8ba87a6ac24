#pragma once
// The loop that runs the engine: in a window (drawing only when something changed and sleeping
// until input or the next scheduled work otherwise) or headless on the manual clock, as fast as
// it can, optionally driven by an automation script.
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace Engine {
class Runtime;
class SdlRenderer;
class TtfFont;
namespace UI {
class UiSystem;
}
}  // namespace Engine

namespace Engine::Platform {

struct WindowOptions {
  std::string title = "Vardune";
  int width = 1280, height = 720;
  int maxFramesPerSecond = 60;
  Color background{0.08f, 0.08f, 0.1f, 1};
};

// Runs until the window closes or the runtime asks to quit. Returns the process exit code.
// Without a font it opens the default one for the UI's layout and drawing.
int RunWindowed(Runtime& runtime, UI::UiSystem& ui, const WindowOptions& options, TtfFont* font = nullptr);
// Runs frames on the manual clock; a negative count runs until the runtime asks to quit.
void RunHeadless(Runtime& runtime, int frames);

// Draws the UI's current draw list offscreen (SDL's software renderer) and saves it as a PNG.
class OffscreenCapture {
 public:
  explicit OffscreenCapture(TtfFont* font);
  ~OffscreenCapture();
  bool Save(const UI::UiSystem& ui, const std::string& path, Color background = {0.08f, 0.08f, 0.1f, 1});

 private:
  TtfFont* _font;
  std::unique_ptr<SdlRenderer> _renderer;
};

struct AppOptions {
  bool headless = false;
  int frames = -1;          // headless: frames to run, -1 until quit
  std::string scriptPath;   // headless automation script, empty for none
  WindowOptions window;
};

// Opens the default font for layout and drawing, then runs windowed, headless or the script.
int RunApp(Runtime& runtime, UI::UiSystem& ui, const AppOptions& options);

}  // namespace Engine::Platform
