/*
 * Runs the game loop around an SDL window. Step sleeps in PumpEvents until an event arrives or the
 * time from SecondsToWait runs out, passes input to the UI, and calls Frame if FrameDue agrees.
 * Frame runs the engine, draws only when the runtime reports a change, and records the time taken.
 * The timing methods share _lastFrame, which is negative until the first frame. PumpEvents
 * refreshes output size and scale first, since mouse positions are converted with them.
 */
#include "engine/platform/game_window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/ttf_font.h"
#include "engine/ui/ui_system.h"

namespace Engine::Platform {

namespace {

struct PointScale {
  float x = 1, y = 1;
};

// Window points to output pixels, with y turned up.
Vector2 ToWorld(float x, float y, PointScale s, int outputHeight) {
  // In a window 720 points high with 1440 output pixels, s.y is 2: y = 0 at the top becomes 1440
  // and y = 700 becomes 40.
  return {x * s.x, static_cast<float>(outputHeight) - y * s.y};
}

void Translate(const SDL_Event& e, Runtime& runtime, UI::UiSystem& ui, PointScale scale, int outW, int outH) {
  switch (e.type) {
    case SDL_QUIT:
      runtime.RequestQuit();
      break;
    case SDL_WINDOWEVENT:
      runtime.MarkDirty();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        ui.PointerDown(ToWorld(static_cast<float>(e.button.x), static_cast<float>(e.button.y), scale, outH));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        ui.PointerUp(ToWorld(static_cast<float>(e.button.x), static_cast<float>(e.button.y), scale, outH));
      break;
    case SDL_MOUSEMOTION:
      // Only drags with the left button held are passed on; plain hovering is ignored.
      if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
        ui.PointerMove(ToWorld(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), scale, outH));
      break;
    case SDL_MOUSEWHEEL: {
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
      ui.Wheel(ToWorld(static_cast<float>(mx), static_cast<float>(my), scale, outH),
               {e.wheel.preciseX, e.wheel.preciseY});
      break;
    }
    // Touches come normalised to the window; finger ids above 0 keep mouse pointer 0 apart.
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      Vector2 p{e.tfinger.x * static_cast<float>(outW), static_cast<float>(outH) - e.tfinger.y * static_cast<float>(outH)};
      int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xFFFF);
      if (e.type == SDL_FINGERDOWN) ui.PointerDown(p, id);
      else if (e.type == SDL_FINGERUP) ui.PointerUp(p, id);
      else ui.PointerMove(p, id);
      break;
    }
    case SDL_TEXTINPUT:
      ui.TextInput(e.text.text);
      break;
    case SDL_KEYDOWN:
      // Key repeats are not filtered, so a held key is passed on repeatedly. GRAVE goes by
      // scancode, the key's place on the keyboard, so it also works in layouts where that key
      // types another character.
      if (e.key.keysym.sym == SDLK_BACKSPACE) ui.KeyPress(UI::Key::BACKSPACE);
      else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) ui.KeyPress(UI::Key::RETURN);
      else if (e.key.keysym.sym == SDLK_ESCAPE) ui.KeyPress(UI::Key::ESCAPE);
      else if (e.key.keysym.scancode == SDL_SCANCODE_GRAVE) ui.KeyPress(UI::Key::GRAVE);
      break;
    default:
      break;
  }
}

}  // namespace

GameWindow::GameWindow(Runtime& runtime, UI::UiSystem& ui, const WindowOptions& options)
    : _runtime(runtime), _ui(ui), _options(options) {}

std::unique_ptr<GameWindow> GameWindow::Open(Runtime& runtime, UI::UiSystem& ui, const WindowOptions& options,
                                             TtfFont* font) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("Cannot start the video system: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  std::unique_ptr<GameWindow> w(new GameWindow(runtime, ui, options));
  w->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->_window) {
    Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  w->_renderer = SdlRenderer::ForWindow(w->_window);
  if (!w->_renderer) {
    SDL_DestroyWindow(w->_window);
    // Cleared so that the destructor returns early and does not destroy the window or quit the
    // subsystem a second time.
    w->_window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  w->_rendererName = w->_renderer->Name();
  if (font) ui.SetFontMetrics(font);
  w->_renderer->SetFont(font);
  SDL_StartTextInput();
  // Marks the picture dirty even if SyncSize finds the screen already at this size and marks
  // nothing.
  runtime.MarkDirty();
  w->SyncSize();
  return w;
}

GameWindow::~GameWindow() {
  if (!_window) return;
  SDL_StopTextInput();
  // The renderer goes before the window it draws to, and the subsystem last.
  _renderer.reset();
  SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void GameWindow::SyncSize() {
  int winW = 0, winH = 0;
  _renderer->OutputSize(_outW, _outH);
  SDL_GetWindowSize(_window, &winW, &winH);
  _scaleX = winW > 0 ? static_cast<float>(_outW) / winW : 1;
  _scaleY = winH > 0 ? static_cast<float>(_outH) / winH : 1;
  // This runs on every pump, so the runtime is marked dirty only when the size has changed;
  // otherwise each turn would ask for a redraw.
  if (_outW != _ui.GetScreen().Width() || _outH != _ui.GetScreen().Height()) {
    _ui.GetScreen().SetSize(_outW, _outH);
    _ui.GetScreen().SetDpi(96.0f * _scaleX);
    _runtime.MarkDirty();
  }
}

bool GameWindow::PumpEvents(double waitSeconds) {
  SyncSize();
  SDL_Event e;
  // Rounded up, so a wait of 0.4 ms sleeps 1 ms; rounding down to 0 would make the loop spin until
  // the work is due.
  int waitMs = static_cast<int>(std::ceil(std::clamp(waitSeconds, 0.0, 1.0) * 1000.0));
  bool got = waitMs > 0 ? SDL_WaitEventTimeout(&e, waitMs) != 0 : SDL_PollEvent(&e) != 0;
  if (!got) return false;
  PointScale scale{_scaleX, _scaleY};
  do {
    // Shown, exposed or resized: the window's pixels are drawn whole again.
    if (e.type == SDL_WINDOWEVENT) _renderer->Invalidate();
    Translate(e, _runtime, _ui, scale, _outW, _outH);
  } while (SDL_PollEvent(&e));
  return true;
}

double GameWindow::SecondsToWait() const {
  const double interval = 1.0 / std::max(_options.maxFramesPerSecond, 1);
  double untilWork = _runtime.SecondsUntilNextWork();
  double sinceFrame = _lastFrame < 0 ? 1.0 : WallSeconds() - _lastFrame;
  // At 60 frames a second, with work due now and the last frame begun 10 ms ago, the wait is
  // max(0, 16.7 - 10) = 6.7 ms. With no work scheduled it is one second, which an event cuts
  // short.
  double wait = std::isinf(untilWork) ? 1.0 : std::max(untilWork, interval - sinceFrame);
  return std::clamp(wait, 0.0, 1.0);
}

bool GameWindow::FrameDue(bool hadInput) const {
  const double interval = 1.0 / std::max(_options.maxFramesPerSecond, 1);
  double since = _lastFrame < 0 ? 1.0 : WallSeconds() - _lastFrame;
  bool due = _runtime.SecondsUntilNextWork() <= 0 || hadInput;
  // Half an interval is enough, 8.3 ms at 60 frames a second, so a wake-up slightly before the
  // slot still gets its frame.
  return due && since >= interval * 0.5;
}

void GameWindow::WaitForFrameSlot() {
  const double interval = 1.0 / std::max(_options.maxFramesPerSecond, 1);
  if (_lastFrame < 0) return;
  double left = _lastFrame + interval - WallSeconds();
  if (left > 0) SDL_Delay(static_cast<Uint32>(std::lround(left * 1000.0)));
}

void GameWindow::Frame() {
  double start = WallSeconds();
  // Slots are measured from start to start, so a frame's own work does not lengthen the interval.
  _lastFrame = start;
  _runtime.Frame();
  bool drawn = false;
  if (_runtime.ConsumeDirty()) {
    const DrawList& list = _ui.CurrentDrawList();
    drawn = _renderer->Draw(list, _options.background);
    if (drawn) _renderer->Present();
    if (drawn && _firstPicture == 0 && !list.commands.empty()) _firstPicture = WallSeconds();
  }
  // With pictures at 1.0, 1.2 and 1.5 s and then a frame that draws nothing, _settled becomes 1.5
  // and stays there. Pictures with an empty draw list before _firstPicture do not count.
  if (drawn) {
    if (_firstPicture > 0) _lastPicture = WallSeconds();
  } else if (_settled == 0 && _lastPicture > 0) {
    _settled = _lastPicture;
  }
  _stats.Add(WallSeconds() - start, drawn);
}

void GameWindow::Step() {
  bool input = PumpEvents(SecondsToWait());
  if (FrameDue(input)) Frame();
}

}  // namespace Engine::Platform
