// How long the game takes to rasterise its largest pictures the first time they are shown: every
// backdrop and the title at the size a 1280 x 720 window draws them, and the overland map at one
// pixel per unit, as the map screen shows it. Each round opens the picture afresh, so no raster is
// reused; the file is read and drawn as on first sight.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/vector_picture.h"

namespace {

void RasteriseOnFirstSight(benchmark::State& state, const std::string& path, float scale) {
  for (auto _ : state) {
    std::shared_ptr<Engine::VectorPicture> picture = Engine::VectorPicture::Open(path);
    std::shared_ptr<const Engine::Texture> raster = picture ? picture->RasterAt(scale) : nullptr;
    if (!raster) {
      state.SkipWithError(("cannot draw " + path).c_str());
      return;
    }
    benchmark::DoNotOptimize(raster);
  }
}

void Register(const std::string& name, const std::filesystem::path& path, float scale) {
  benchmark::RegisterBenchmark(name.c_str(), RasteriseOnFirstSight, path.string(), scale)
      ->Unit(benchmark::kMillisecond);
}

const bool registered = [] {
  const std::filesystem::path art = std::filesystem::path(VARDUNE_DEFAULT_CONTENT) / "art";
  // Backdrops are 1600 units wide; the window shows them 1280 pixels wide.
  constexpr float WINDOW_SCALE = 1280.0f / 1600.0f;
  std::vector<std::filesystem::path> backdrops;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(art / "backdrops", error))
    if (entry.path().extension() == ".svg") backdrops.push_back(entry.path());
  std::sort(backdrops.begin(), backdrops.end());
  for (const auto& path : backdrops) Register("Backdrop1280x720/" + path.stem().string(), path, WINDOW_SCALE);
  Register("Backdrop1280x720/title", art / "title" / "title_backdrop.svg", WINDOW_SCALE);
  Register("OverlandMapAtOneToOne", art / "map" / "overland.svg", 1.0f);
  return true;
}();

}  // namespace
