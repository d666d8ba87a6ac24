#pragma once
// Headless automation: a script of lines run against the live game.
//   frames N                 run N frames
//   tap PATH                 press and release on the object's centre, through the pointer path
//   drag PATH PATH           press on the first, move to the second over several frames, release
//   type TEXT                type into the focused input field
//   key NAME                 backspace, return, escape or grave (the key left of 1)
//   expect-scene NAME        a scene of this name is loaded
//   expect-text PATH TEXT    the object's label reads exactly TEXT
//   screenshot FILE.png      save the screen as drawn now
//   idle SECONDS             let the game run on its own for this long (a window sleeps when still)
//   stats LABEL              write the frame-time figures of the frames since the last stats
// PATH is "scene/root/child/..."; "name#N" picks the N-th (from 1) of the siblings of that name.
// Blank lines and lines starting with # are skipped. The first
// failing line stops the run.
#include <functional>
#include <string>
#include <string_view>

namespace Engine {
class Runtime;
namespace UI {
class UiSystem;
}
}  // namespace Engine

namespace Engine::Platform {

class ScriptRunner {
 public:
  using ScreenshotFn = std::function<bool(const std::string& path)>;
  ScriptRunner(Runtime& runtime, UI::UiSystem& ui, ScreenshotFn screenshot = {});

  // How a window runs the script's frames instead of the bare engine frame, lets time pass, and
  // writes the stats lines. Unset hooks: the engine's frame, idle as frames of the manual clock,
  // stats refused.
  struct Hooks {
    std::function<void()> frame;
    std::function<void(double seconds)> idle;
    std::function<bool(const std::string& label)> stats;
  };
  void SetHooks(Hooks hooks) { _hooks = std::move(hooks); }

  // 0 when every line passed, 1 otherwise; the failure is in Error() and the log.
  int RunFile(const std::string& path);
  int Run(std::string_view script, std::string_view name = "script");
  const std::string& Error() const { return _error; }

  static constexpr int MAX_FRAMES_PER_LINE = 1000000;
  static constexpr double MAX_IDLE_SECONDS = 3600;

 private:
  bool RunLine(std::string_view line, std::string& why);
  void Frame();

  Runtime& _runtime;
  UI::UiSystem& _ui;
  ScreenshotFn _screenshot;
  Hooks _hooks;
  std::string _error;
};

}  // namespace Engine::Platform
