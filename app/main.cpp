// Parses the command line, builds the engine and runs the game.
#include <CLI/CLI.hpp>

#include <string>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "screens/boot/game_boot.h"

int main(int argc, char** argv) {
  CLI::App cli{"Vardune: a story-driven role-playing card game"};
  Engine::AppInfo info = Engine::AppInfo::ForThisBuild();
  bool headless = false;
  int frames = -1;
  cli.add_option("--content", info.contentPath, "Folder of the game's content")->check(CLI::ExistingDirectory);
  cli.add_option("--data-dir", info.persistentDataPath, "Folder for saves and settings");
  cli.add_flag("--headless", headless, "Run without a window, on the manual clock");
  cli.add_option("--frames", frames, "Run this many frames, then exit (implies --headless)")->check(CLI::NonNegativeNumber);
  CLI11_PARSE(cli, argc, argv);
  if (frames >= 0) headless = true;

  Engine::Runtime::Options options;
  options.clockMode = headless ? Engine::Clock::Mode::MANUAL : Engine::Clock::Mode::REAL;
  options.randomSeed = Engine::Random::ClockSeed();
  options.appInfo = info;
  Engine::Runtime runtime(options);
  if (!Engine::Files::CreateDirectories(info.persistentDataPath))
    Engine::Log::Warning("Cannot create the data folder " + info.persistentDataPath);

  Vardune::Boot::RegisterGame(runtime);
  Vardune::Boot::StartGame(runtime);
  if (frames >= 0) {
    runtime.RunFrames(frames);
  } else {
    while (!runtime.QuitRequested()) runtime.Frame();
  }
  return 0;
}
