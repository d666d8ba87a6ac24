// Parses the command line, builds the engine and runs the game.
#include <CLI/CLI.hpp>
#include <malloc.h>

#include <cstdio>
#include <optional>
#include <string>

#include "devtools/starters/debug_scenes.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/platform.h"
#include "engine/services/engine_services.h"
#include "game/content_check.h"
#include "engine/ui/ui_system.h"
#include "game/game_boot.h"
#include "world/console/developer_console_installer.h"

// The exit code is 0 or 1 for a content check, 2 for --window without a script, the parser's own
// code after --help or bad arguments, and otherwise whatever RunApp returns.
int main(int argc, char** argv) {
  // Read before anything else, so that a time measured from it also covers argument parsing and
  // content loading; it reaches RunApp as launchTime.
  const double launchTime = Engine::Platform::WallSeconds();
  // Pictures' pixels come and go in blocks of megabytes. Left to itself the allocator soon keeps
  // such blocks in its heap, where a freed one seldom goes back to the system; mapped on their
  // own, each is given back the moment it is freed.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  CLI::App cli{"Vardune: a story-driven role-playing card game"};
  // Holds the build's defaults first; --content and --data-dir then write straight into its
  // fields, so a path that is not given keeps its default.
  Engine::AppInfo info = Engine::AppInfo::ForThisBuild();
  bool headless = false;
  bool window = false;
  std::string stats;
  // -1 stands for no frame count. --frames 0 still counts as given, because the test further down
  // is frames >= 0.
  int frames = -1;
  std::string checkDir;
  std::string script;
  std::string firstScene;
  std::string size = "1280x720";
  bool consoleStdin = false;
  // Optional, so that --seed 0 differs from no seed at all.
  std::optional<uint64_t> seed;
  cli.add_option("--content", info.contentPath, "Folder of the game's content")->check(CLI::ExistingDirectory);
  cli.add_option("--data-dir", info.persistentDataPath, "Folder for saves and settings");
  cli.add_flag("--headless", headless, "Run without a window, on the manual clock");
  cli.add_option("--frames", frames, "Run this many frames, then exit (implies --headless)")->check(CLI::NonNegativeNumber);
  cli.add_option("--script", script, "Run an automation script (headless unless --window); exits 1 at a failed line")
      ->check(CLI::ExistingFile);
  cli.add_option("--seed", seed, "Seed every random draw (card deals, spins, rolls) so a run repeats exactly");
  cli.add_flag("--window", window, "Run the --script in a real window on the real clock");
  cli.add_option("--stats", stats, "Append the script's stats lines to this file (default: standard output)");
  cli.add_option("--scene", firstScene, "Start in this scene (a test scene of content/debug) instead of the main menu");
  cli.add_option("--size", size, "Window (or headless screen) size in pixels, WIDTHxHEIGHT")
      ->check(CLI::Validator(
          [](std::string& s) {
            // An empty string means the text is accepted. "1280x720" gives three conversions and
            // passes; "1280*720" fails on the middle character and "100x720" on the width.
            int w = 0, h = 0;
            char x = 0;
            return std::sscanf(s.c_str(), "%d%c%d", &w, &x, &h) == 3 && x == 'x' && w >= 160 && h >= 120 && w <= 8192 &&
                           h <= 8192
                       ? std::string()
                       : std::string("expected WIDTHxHEIGHT, each 160 to 8192 (120 for the height)");
          },
          "WIDTHxHEIGHT"));
  cli.add_flag("--console-stdin", consoleStdin,
               "Debug builds: read developer-console commands from standard input even when headless or not a terminal");
  // expected(0, 1) lets the option stand without a folder; checkDir is then empty and the check
  // falls back to info.contentPath.
  auto* check = cli.add_option("--check-content", checkDir, "Check a content folder (default: the bundled one), print every problem and exit")
                    ->expected(0, 1);
  CLI11_PARSE(cli, argc, argv);
  // The check uses a runtime of its own and returns before any window, data folder or console is
  // set up. The game's types and the debug scenes' types are registered first, because the checker
  // works from that registry.
  if (*check) {
    Engine::Runtime runtime;
    Engine::EngineServices services(runtime);
    Vardune::Boot::RegisterGame(runtime);
    Vardune::Tests::RegisterDebugSceneTypes(services.Types());
    auto problems = Vardune::Boot::CheckGameContent(checkDir.empty() ? info.contentPath : checkDir, services.Types());
    for (const auto& p : problems) std::printf("%s\n", p.c_str());
    if (problems.empty()) std::printf("Content is sound.\n");
    return problems.empty() ? 0 : 1;
  }
  if (window && script.empty()) {
    std::fprintf(stderr, "--window runs a --script\n");
    return 2;
  }
  // Settled before the runtime is built, since the clock, audio device and console all depend on
  // it. --script alone turns it on and --script with --window leaves it off, but adding --frames
  // 60 turns it on again.
  if (frames >= 0 || (!script.empty() && !window)) headless = true;

  Engine::Runtime::Options options;
  options.clockMode = headless ? Engine::Clock::Mode::MANUAL : Engine::Clock::Mode::REAL;
  options.randomSeed = seed ? *seed : Engine::Random::ClockSeed();
  options.appInfo = info;
  Engine::Runtime runtime(options);
  // A failure here is only logged; the run goes on.
  if (!Engine::Files::CreateDirectories(info.persistentDataPath))
    Engine::Log::Warning("Cannot create the data folder " + info.persistentDataPath);

  Engine::EngineServices services(runtime, /*openAudioDevice=*/!headless);
  // Developers type console commands on the terminal that started the game; scripted and
  // headless runs leave standard input alone unless asked.
  if (Copperloom::Utilities::Installers::DeveloperConsoleInstaller::ConsoleWanted(info) && (!headless || consoleStdin))
    Copperloom::Utilities::Installers::InstallDeveloperConsoleTerminal(runtime, /*requireTerminal=*/!consoleStdin);
  Engine::UI::UiSystem& ui = Engine::UI::UiSystem::Install(runtime);
  // Both registrations come before LoadContent, so the types are known when content is read. Debug
  // scenes follow it because they need the loaded content, and are skipped when there is none.
  Vardune::Boot::RegisterGame(runtime);
  Vardune::Tests::RegisterDebugSceneTypes(services.Types());
  services.LoadContent(info.contentPath);
  if (services.Content()) Vardune::Tests::RegisterDebugScenes(runtime, *services.Content());
  ui.SetSpriteProvider(services.Sprites());
  Vardune::Boot::StartGame(runtime, firstScene);
  Engine::Platform::AppOptions app;
  app.headless = headless;
  app.frames = frames;
  app.scriptPath = script;
  app.windowedScript = window;
  app.statsPath = stats;
  app.launchTime = launchTime;
  // The text is either the default or has passed the validator, so both numbers are read. Window
  // and UI screen get the same size, which gives a headless run the same screen as a windowed one.
  std::sscanf(size.c_str(), "%dx%d", &app.window.width, &app.window.height);
  ui.GetScreen().SetSize(app.window.width, app.window.height);
  return Engine::Platform::RunApp(runtime, ui, app);
}
