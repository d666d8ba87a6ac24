// What a frame of a software window costs in its commonest pieces, SDL's way and ours, drawn
// into pixels of a window's format (32-bit, no alpha) at 1280 x 720: a screen-wide half-dark
// dimmer, a spinner ring turned (a textured quad at an angle), and a backdrop rasterised a step
// larger than it is drawn (scaled each frame, or copied from a copy made at the drawn size).
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/soft_raster.h"

namespace {

using Engine::DrawVertex;

constexpr int W = 1280, H = 720;

struct Target {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  ~Target() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  Engine::PixelTarget Pixels() const {
    Engine::PixelTarget t;
    t.pixels = static_cast<uint32_t*>(surface->pixels);
    t.width = W;
    t.height = H;
    t.pitch = surface->pitch / 4;
    t.rShift = surface->format->Rshift;
    t.gShift = surface->format->Gshift;
    t.bShift = surface->format->Bshift;
    t.aShift = -1;
    t.clipX1 = W;
    t.clipY1 = H;
    return t;
  }
};

// A ring's picture: an opaque band with a soft edge, clear elsewhere.
std::shared_ptr<Engine::Texture> Ring(int size) {
  auto t = std::make_shared<Engine::Texture>("ring", size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float r = std::hypot(x + 0.5f - size / 2.0f, y + 0.5f - size / 2.0f) / (size / 2.0f);
      uint32_t a = r > 0.7f && r < 0.98f ? 255 : 0;
      t->Pixels()[static_cast<size_t>(y) * size + x] = (a << 24) | 0x8fc8e3u;
    }
  return t;
}

// A quad of side `side` about (cx, cy) turned by `angle`, as two triangles.
std::vector<DrawVertex> Turned(float cx, float cy, float side, float angle, Engine::Color c) {
  float h = side / 2, cs = std::cos(angle), sn = std::sin(angle);
  auto at = [&](float x, float y, float u, float v) {
    return DrawVertex{{cx + x * cs - y * sn, cy + x * sn + y * cs}, {u, v}, c};
  };
  DrawVertex a = at(-h, -h, 0, 0), b = at(h, -h, 1, 0), d = at(h, h, 1, 1), e = at(-h, h, 0, 1);
  return {a, b, d, a, d, e};
}

SDL_Vertex ToSdl(const DrawVertex& v) {
  auto b = [](float f) { return static_cast<Uint8>(std::lround(f * 255)); };
  return {{v.position.x, v.position.y}, {b(v.color.r), b(v.color.g), b(v.color.b), b(v.color.a)}, {v.uv.x, v.uv.y}};
}

void DimmerSdl(benchmark::State& state) {
  Target t;
  SDL_SetRenderDrawBlendMode(t.renderer, SDL_BLENDMODE_BLEND);
  for (auto _ : state) {
    SDL_SetRenderDrawColor(t.renderer, 0, 0, 0, 115);
    SDL_RenderFillRect(t.renderer, nullptr);
    SDL_RenderFlush(t.renderer);
  }
}

void DimmerOurs(benchmark::State& state) {
  Target t;
  Engine::PixelTarget px = t.Pixels();
  Engine::Color c{0, 0, 0, 0.45f};
  std::vector<DrawVertex> quad = {{{0, 0}, {}, c}, {{W, 0}, {}, c}, {{W, H}, {}, c},
                                  {{0, 0}, {}, c}, {{W, H}, {}, c}, {{0, H}, {}, c}};
  for (auto _ : state) Engine::DrawTriangles(px, nullptr, quad.data(), 6);
}

void TurnedRingSdl(benchmark::State& state) {
  Target t;
  auto ring = Ring(332);
  SDL_Texture* tex = SDL_CreateTexture(t.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 332, 332);
  SDL_UpdateTexture(tex, nullptr, ring->Pixels().data(), 332 * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  float angle = 0;
  for (auto _ : state) {
    std::vector<SDL_Vertex> v;
    for (const DrawVertex& d : Turned(640, 360, 320, angle += 0.05f, {0.9f, 0.8f, 0.6f, 1})) v.push_back(ToSdl(d));
    SDL_RenderGeometry(t.renderer, tex, v.data(), static_cast<int>(v.size()), nullptr, 0);
    SDL_RenderFlush(t.renderer);
  }
  SDL_DestroyTexture(tex);
}

void TurnedRingOurs(benchmark::State& state) {
  Target t;
  Engine::PixelTarget px = t.Pixels();
  auto ring = Ring(332);
  float angle = 0;
  for (auto _ : state) {
    std::vector<DrawVertex> v = Turned(640, 360, 320, angle += 0.05f, {0.9f, 0.8f, 0.6f, 1});
    Engine::DrawTriangles(px, ring.get(), v.data(), static_cast<uint32_t>(v.size()));
  }
}

void Backdrop(benchmark::State& state, bool prescaled) {
  Target t;
  const int bw = prescaled ? W : 1346, bh = prescaled ? H : 757;
  SDL_Texture* tex = SDL_CreateTexture(t.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, bw, bh);
  std::vector<uint32_t> pixels(static_cast<size_t>(bw) * bh, 0xFF6A8F7Au);
  SDL_UpdateTexture(tex, nullptr, pixels.data(), bw * 4);
  SDL_SetTextureBlendMode(tex, prescaled ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  for (auto _ : state) {
    SDL_RenderCopy(t.renderer, tex, nullptr, nullptr);
    SDL_RenderFlush(t.renderer);
  }
  SDL_DestroyTexture(tex);
}

BENCHMARK(DimmerSdl)->Unit(benchmark::kMillisecond);
BENCHMARK(DimmerOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(TurnedRingSdl)->Unit(benchmark::kMillisecond);
BENCHMARK(TurnedRingOurs)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Backdrop, ScaledEachFrame, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Backdrop, CopiedAtItsSize, true)->Unit(benchmark::kMillisecond);

}  // namespace
