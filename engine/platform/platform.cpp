/*
 * Runs the engine in one of three ways, a script, a run of headless frames or a window, and turns
 * the outcome into an exit code. RunApp owns the font and lends it as a raw pointer to the UI, the
 * window and the screenshot renderer, so they must all be done with it before it returns. Scripts
 * go through ScriptRunner: the hooks set here decide what a frame, an idle stretch and a stats
 * line mean with or without a window. Screenshots don't read the window back; they redraw the UI's
 * current draw list offscreen.
 */
#include "engine/platform/platform.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/script_runner.h"
#include "engine/di/container.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/ttf_font.h"
#include "engine/render/vector_picture.h"
#include "engine/ui/ui_system.h"

namespace Engine::Platform {

OffscreenCapture::OffscreenCapture(TtfFont* font) : _font(font) {}
OffscreenCapture::~OffscreenCapture() = default;

bool OffscreenCapture::Save(const UI::UiSystem& ui, const std::string& path, Color background) {
  const DrawList& list = ui.CurrentDrawList();
  int w = ui.GetScreen().Width(), h = ui.GetScreen().Height();
  // Made on the first save and kept, so later screenshots of the same screen size reuse the
  // surface and the glyphs already drawn.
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

int RunWindowed(Runtime& runtime, UI::UiSystem& ui, const WindowOptions& options, TtfFont* givenFont) {
  std::unique_ptr<TtfFont> own = givenFont ? nullptr : TtfFont::Open();
  TtfFont* font = givenFont ? givenFont : own.get();
  int code = 1;
  if (auto window = GameWindow::Open(runtime, ui, options, font)) {
    while (!runtime.QuitRequested()) window->Step();
    code = 0;
  }
  // The font opened here dies on return, so the UI must drop its pointer first. A font passed in
  // stays attached; detaching it is left to the caller, as RunApp does.
  if (own) ui.SetFontMetrics(nullptr);
  return code;
}

namespace {

// Writes the script's stats lines: the frames since the last line, the CPU the whole process
// used over that time, and the time from launch to the first picture.
class StatsWriter {
 public:
  StatsWriter(FrameStats& frames, std::string path, double launchTime)
      : _frames(frames), _path(std::move(path)), _launch(launchTime), _cpu(ProcessCpuSeconds()), _wall(WallSeconds()) {}

  // firstPicture and settled are monotonic times, 0 when not yet (or headless).
  bool Write(const std::string& label, double firstPicture, double settled) {
    double cpu = ProcessCpuSeconds(), wall = WallSeconds();
    // Half a second of CPU over two seconds of wall time gives 25. If the clock has not moved, the
    // result is 0 rather than a division by zero.
    double percent = wall > _wall ? 100.0 * (cpu - _cpu) / (wall - _wall) : 0.0;
    // An unknown time on either side gives 0. With a launch at 100.0 and a first picture at 100.4
    // it gives 0.4.
    auto since = [&](double t) { return t > 0 && _launch > 0 ? t - _launch : 0.0; };
    StartupTimes startup{since(firstPicture), since(settled), firstPicture, settled};
    std::string line = FormatStatsLine(label, _frames.Summarise(), startup, percent) + "\n";
    _frames.Reset();
    // Read again rather than reusing cpu and wall, so summarising and formatting this line are not
    // charged to the next interval.
    _cpu = ProcessCpuSeconds();
    _wall = WallSeconds();
    if (_path.empty()) {
      std::fputs(line.c_str(), stdout);
      std::fflush(stdout);
      return true;
    }
    std::FILE* f = std::fopen(_path.c_str(), "a");
    if (!f) return false;
    bool ok = std::fputs(line.c_str(), f) >= 0;
    // fclose comes first so that the file is closed even when fputs failed; it also reports
    // buffered text that could not be written.
    return std::fclose(f) == 0 && ok;
  }

 private:
  FrameStats& _frames;
  std::string _path;
  double _launch;
  double _cpu, _wall;
};

int RunScriptInWindow(Runtime& runtime, UI::UiSystem& ui, const AppOptions& options, TtfFont* font,
                      OffscreenCapture& capture) {
  auto window = GameWindow::Open(runtime, ui, options.window, font);
  if (!window) return 1;
  StatsWriter stats(window->Stats(), options.statsPath, options.launchTime);
  // The hooks below hold this raw pointer; window is declared before the runner and so outlives
  // it.
  GameWindow* w = window.get();
  ScriptRunner runner(runtime, ui, [&](const std::string& path) {
    // A picture still being rasterised is waited for, so a screenshot shows what a player sees.
    if (auto* rasters = runtime.ProjectContext().TryResolve<RasterWorkers>(); rasters && rasters->Busy()) {
      rasters->Finish();
      // Save reads the current draw list, so a frame has to run after the wait for the finished
      // pictures to get into it.
      w->Frame();
    }
    return capture.Save(ui, path);
  });
  runner.SetHooks({
      [w] {
        w->PumpEvents(0);
        w->WaitForFrameSlot();
        w->Frame();
      },
      [w, &runtime](double seconds) {
        double end = WallSeconds() + seconds;
        while (!runtime.QuitRequested() && WallSeconds() < end) {
          // Waits for the shorter of the window's own wait and the time left: with 5 s to the next
          // work but 2 s of idle left, it asks for 2.
          bool input = w->PumpEvents(std::min(w->SecondsToWait(), end - WallSeconds()));
          if (w->FrameDue(input)) w->Frame();
        }
      },
      [w, &stats](const std::string& label) { return stats.Write(label, w->FirstPictureTime(), w->SettledTime()); },
  });
  return runner.RunFile(options.scriptPath);
}

}  // namespace

int RunApp(Runtime& runtime, UI::UiSystem& ui, const AppOptions& options) {
  std::unique_ptr<TtfFont> font = TtfFont::Open();
  if (font) ui.SetFontMetrics(font.get());
  int code = 0;
  // A script path wins over the headless flag, and windowedScript has no effect without one.
  if (!options.scriptPath.empty() && options.windowedScript) {
    OffscreenCapture capture(font.get());
    code = RunScriptInWindow(runtime, ui, options, font.get(), capture);
  } else if (!options.scriptPath.empty()) {
    OffscreenCapture capture(font.get());
    ScriptRunner runner(runtime, ui, [&](const std::string& path) { return capture.Save(ui, path); });
    // Headless frames are timed too: the figures are the engine's work without a window.
    FrameStats frames;
    // The launch time of 0 makes both startup figures 0, as there is no window to show a first
    // picture.
    StatsWriter stats(frames, options.statsPath, 0);
    // In order: frame, idle, stats. The empty idle hook makes the runner step the manual clock
    // instead.
    runner.SetHooks({[&] {
                       double start = WallSeconds();
                       runtime.Frame();
                       frames.Add(WallSeconds() - start, runtime.ConsumeDirty());
                     },
                     {},
                     [&](const std::string& label) { return stats.Write(label, 0, 0); }});
    code = runner.RunFile(options.scriptPath);
  } else if (options.headless) {
    RunHeadless(runtime, options.frames);
  } else {
    code = RunWindowed(runtime, ui, options.window, font.get());
  }
  // Each branch comes through here, because the font is destroyed on return while the UI lives on.
  ui.SetFontMetrics(nullptr);
  return code;
}

}  // namespace Engine::Platform
