#include "engine/platform/platform.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/script_runner.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/ttf_font.h"
#include "engine/ui/ui_system.h"

namespace Engine::Platform {

OffscreenCapture::OffscreenCapture(TtfFont* font) : _font(font) {}
OffscreenCapture::~OffscreenCapture() = default;

bool OffscreenCapture::Save(const UI::UiSystem& ui, const std::string& path, Color background) {
  const DrawList& list = ui.CurrentDrawList();
  int w = ui.GetScreen().Width(), h = ui.GetScreen().Height();
  if (!_renderer) _renderer = SdlRenderer::Offscreen(w, h);
  if (!_renderer || !_renderer->ResizeOffscreen(w, h)) return false;
  _renderer->SetFont(_font);
  _renderer->Draw(list, background);
  return _renderer->SavePng(path);
}

void RunHeadless(Runtime& runtime, int frames) {
  if (frames >= 0) {
    runtime.RunFrames(frames);
  } else {
    while (!runtime.QuitRequested()) runtime.Frame();
  }
}

namespace {

struct PointScale {
  float x = 1, y = 1;
};

// Window points to output pixels, with y turned up.
Vector2 ToWorld(float x, float y, PointScale s, int outputHeight) {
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

int RunWindowed(Runtime& runtime, UI::UiSystem& ui, const WindowOptions& options, TtfFont* givenFont) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("Cannot start the video system: ") + SDL_GetError());
    return 1;
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 1;
  }
  auto renderer = SdlRenderer::ForWindow(window);
  if (!renderer) {
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 1;
  }
  std::unique_ptr<TtfFont> own = givenFont ? nullptr : TtfFont::Open();
  TtfFont* font = givenFont ? givenFont : own.get();
  if (font) ui.SetFontMetrics(font);
  renderer->SetFont(font);
  SDL_StartTextInput();

  using ClockT = std::chrono::steady_clock;
  const double frameInterval = 1.0 / std::max(options.maxFramesPerSecond, 1);
  auto lastFrame = ClockT::now() - std::chrono::seconds(1);
  runtime.MarkDirty();
  while (!runtime.QuitRequested()) {
    int outW = 0, outH = 0, winW = 0, winH = 0;
    renderer->OutputSize(outW, outH);
    SDL_GetWindowSize(window, &winW, &winH);
    PointScale scale{winW > 0 ? static_cast<float>(outW) / winW : 1, winH > 0 ? static_cast<float>(outH) / winH : 1};
    if (outW != ui.GetScreen().Width() || outH != ui.GetScreen().Height()) {
      ui.GetScreen().SetSize(outW, outH);
      ui.GetScreen().SetDpi(96.0f * scale.x);
      runtime.MarkDirty();
    }
    // Sleep until input, the next scheduled work, or the next frame slot when work is due.
    double untilWork = runtime.SecondsUntilNextWork();
    double sinceFrame = std::chrono::duration<double>(ClockT::now() - lastFrame).count();
    double wait = std::isinf(untilWork) ? 1.0 : std::max(untilWork, frameInterval - sinceFrame);
    wait = std::clamp(wait, 0.0, 1.0);
    SDL_Event e;
    bool got = SDL_WaitEventTimeout(&e, static_cast<int>(std::ceil(wait * 1000.0))) != 0;
    bool input = false;
    if (got) {
      Translate(e, runtime, ui, scale, outW, outH);
      input = true;
      while (SDL_PollEvent(&e)) Translate(e, runtime, ui, scale, outW, outH);
    }
    double since = std::chrono::duration<double>(ClockT::now() - lastFrame).count();
    bool due = runtime.SecondsUntilNextWork() <= 0 || input;
    if (!due || since < frameInterval * 0.5) continue;
    lastFrame = ClockT::now();
    runtime.Frame();
    if (runtime.ConsumeDirty()) {
      renderer->Draw(ui.CurrentDrawList(), options.background);
      renderer->Present();
    }
  }
  SDL_StopTextInput();
  if (own) ui.SetFontMetrics(nullptr);
  renderer.reset();
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  return 0;
}

int RunApp(Runtime& runtime, UI::UiSystem& ui, const AppOptions& options) {
  std::unique_ptr<TtfFont> font = TtfFont::Open();
  if (font) ui.SetFontMetrics(font.get());
  int code = 0;
  if (!options.scriptPath.empty()) {
    OffscreenCapture capture(font.get());
    ScriptRunner runner(runtime, ui, [&](const std::string& path) { return capture.Save(ui, path); });
    code = runner.RunFile(options.scriptPath);
  } else if (options.headless) {
    RunHeadless(runtime, options.frames);
  } else {
    code = RunWindowed(runtime, ui, options.window, font.get());
  }
  ui.SetFontMetrics(nullptr);
  return code;
}

}  // namespace Engine::Platform
