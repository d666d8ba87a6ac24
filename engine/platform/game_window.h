#pragma once
// The game's window: the SDL window and its renderer, the events it turns into UI input, and
// one frame of the loop (run the engine's frame, draw and present only when something changed).
// The windowed loop and windowed automation both drive the game through it.
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/platform/frame_stats.h"

struct SDL_Window;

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

class GameWindow {
 public:
  // Null (logged) when no window or renderer can be made.
  static std::unique_ptr<GameWindow> Open(Runtime& runtime, UI::UiSystem& ui, const WindowOptions& options,
                                          TtfFont* font);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Waits up to this long for the first event, then takes every queued one. True when any came.
  bool PumpEvents(double waitSeconds);
  // How long the loop may sleep: until the next scheduled work or frame slot (at most a second).
  double SecondsToWait() const;
  // Whether a frame is due now (work or input is waiting and the frame slot has come).
  bool FrameDue(bool hadInput) const;
  // Runs one engine frame and draws it when something changed; its working time goes to Stats().
  void Frame();
  // Sleeps until the next frame slot, so scripted frames come at the window's frame rate.
  void WaitForFrameSlot();
  // One loop turn: sleep until input or work, then a frame if one is due.
  void Step();

  FrameStats& Stats() { return _stats; }
  // Monotonic time (WallSeconds) of the first picture presented with anything in it; 0 before.
  double FirstPictureTime() const { return _firstPicture; }
  // Monotonic time of the last picture before the first frame that had nothing new to draw: the
  // first screen complete, its art loaded and drawn; 0 before.
  double SettledTime() const { return _settled; }
  const std::string& RendererName() const { return _rendererName; }

 private:
  GameWindow(Runtime& runtime, UI::UiSystem& ui, const WindowOptions& options);
  void SyncSize();

  Runtime& _runtime;
  UI::UiSystem& _ui;
  WindowOptions _options;
  SDL_Window* _window = nullptr;
  std::unique_ptr<SdlRenderer> _renderer;
  std::string _rendererName;
  float _scaleX = 1, _scaleY = 1;
  int _outW = 0, _outH = 0;
  double _lastFrame = -1;  // WallSeconds at the start of the last frame
  double _firstPicture = 0;
  double _lastPicture = 0;
  double _settled = 0;
  FrameStats _stats;
};

}  // namespace Engine::Platform
