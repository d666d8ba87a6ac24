#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/render/draw_list.h"
#include "engine/render/sdl_renderer.h"

using namespace Engine;

namespace {

// Left half red, right half blue; the top row green, so a flip either way shows.
std::shared_ptr<Texture> Halves() {
  auto t = std::make_shared<Texture>("halves", 8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) t->Pixels()[y * 8 + x] = y == 0 ? 0xFF00FF00u : (x < 4 ? 0xFF0000FFu : 0xFFFF0000u);
  return t;
}

void Quad(DrawList& l, const Texture* t, float x, float y, float w, float h, bool mirrored) {
  float u0 = mirrored ? 1.0f : 0.0f, u1 = mirrored ? 0.0f : 1.0f;
  Color white{1, 1, 1, 1};
  DrawVertex v[4] = {{{x, y}, {u0, 0}, white},
                     {{x + w, y}, {u1, 0}, white},
                     {{x + w, y + h}, {u1, 1}, white},
                     {{x, y + h}, {u0, 1}, white}};
  l.AddQuad(t, v);
}

struct Shot {
  SDL_Surface* s = nullptr;
  explicit Shot(SdlRenderer& r) {
    auto path = std::filesystem::temp_directory_path() / ("vardune_copy_" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(r.SavePng(path.string()));
    s = IMG_Load(path.string().c_str());
    std::filesystem::remove(path);
  }
  ~Shot() {
    if (s) SDL_FreeSurface(s);
  }
  // (r, g, b) at a pixel, from the top-left corner.
  std::array<int, 3> At(int x, int y) const {
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    return {p[0], p[1], p[2]};
  }
};

}  // namespace

// An upright picture drawn larger than its pixels is copied from a copy scaled once after its
// first frames: every frame shows the same picture, the right way round, mirrored ones mirrored.
TEST(RenderCopyTest, ScaledAndMirroredQuadsLookTheSameEveryFrame) {
  auto renderer = SdlRenderer::Offscreen(200, 100);
  ASSERT_TRUE(renderer);
  auto tex = Halves();
  DrawList list;
  list.width = 200;
  list.height = 100;
  Quad(list, tex.get(), 10, 10, 64, 64, false);
  Quad(list, tex.get(), 100, 10, 64, 64, true);
  Quad(list, tex.get(), 180, 10, 8, 8, false);  // at its own size
  std::vector<std::unique_ptr<Shot>> frames;
  for (int frame = 0; frame < 3; ++frame) {
    ASSERT_TRUE(renderer->Draw(list));
    frames.push_back(std::make_unique<Shot>(*renderer));
    ASSERT_TRUE(frames.back()->s);
  }
  const Shot& last = *frames.back();
  EXPECT_EQ(last.At(14, 50), (std::array<int, 3>{255, 0, 0}));    // red on the left
  EXPECT_EQ(last.At(70, 50), (std::array<int, 3>{0, 0, 255}));    // blue on the right
  EXPECT_EQ(last.At(40, 11), (std::array<int, 3>{0, 255, 0}));    // green on top
  EXPECT_EQ(last.At(104, 50), (std::array<int, 3>{0, 0, 255}));   // mirrored: blue on the left
  EXPECT_EQ(last.At(160, 50), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(last.At(181, 12), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(last.At(186, 12), (std::array<int, 3>{0, 0, 255}));
  for (int y = 0; y < 100; y += 3)
    for (int x = 0; x < 200; x += 3)
      for (int c = 0; c < 3; ++c)
        ASSERT_NEAR(frames[0]->At(x, y)[c], last.At(x, y)[c], 24) << x << "," << y;
}
