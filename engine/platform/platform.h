#pragma once
// The loop that runs the engine: in a window (drawing only when something changed and sleeping
// until input or the next scheduled work otherwise) or headless on the manual clock, as fast as
// it can, optionally driven by an automation script.
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/platform/game_window.h"  // also declares the engine types used here

namespace Engine::Platform {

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
  std::string scriptPath;   // automation script, empty for none; headless unless windowed
  bool windowedScript = false;  // run the script in a real window on the real clock
  std::string statsPath;    // where the script's stats lines go (appended); empty: standard output
  double launchTime = 0;    // WallSeconds when the program started, for the time to the first picture
  WindowOptions window;
};

// Opens the default font for layout and drawing, then runs windowed, headless or the script
// (headless or in a window).
int RunApp(Runtime& runtime, UI::UiSystem& ui, const AppOptions& options);

}  // namespace Engine::Platform
