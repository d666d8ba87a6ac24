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
// The first frame at a size takes the nearest texels (a size in a tween is soon gone), so it
// may differ from the filtered copy along edges inside the picture, never in what it shows.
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
  for (const auto& frame : frames) {
    EXPECT_EQ(frame->At(14, 50), (std::array<int, 3>{255, 0, 0}));   // red on the left
    EXPECT_EQ(frame->At(70, 50), (std::array<int, 3>{0, 0, 255}));   // blue on the right
    EXPECT_EQ(frame->At(40, 11), (std::array<int, 3>{0, 255, 0}));   // green on top
    EXPECT_EQ(frame->At(104, 50), (std::array<int, 3>{0, 0, 255}));  // mirrored: blue on the left
    EXPECT_EQ(frame->At(160, 50), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(frame->At(181, 12), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(frame->At(186, 12), (std::array<int, 3>{0, 0, 255}));
  }
  const Shot& last = *frames.back();
  for (int y = 0; y < 100; y += 3)
    for (int x = 0; x < 200; x += 3)
      for (int c = 0; c < 3; ++c) {
        ASSERT_NEAR(frames[1]->At(x, y)[c], last.At(x, y)[c], 24) << x << "," << y;
        // Away from the picture's own edges the first frame matches too.
        bool nearEdge = (y >= 14 && y <= 22) || (x >= 38 && x <= 46) || (x >= 128 && x <= 136);
        if (!nearEdge) {
          ASSERT_NEAR(frames[0]->At(x, y)[c], last.At(x, y)[c], 24) << x << "," << y;
        }
      }
}

// A picture opaque but for a part-covered last row and column (rasterised a fraction of a pixel
// larger than its art) is copied without blending inside, and blended at that edge.
TEST(RenderCopyTest, PartCoveredEdgeIsBlendedOverWhatLiesBelow) {
  auto renderer = SdlRenderer::Offscreen(120, 60);
  ASSERT_TRUE(renderer);
  auto tex = std::make_shared<Texture>("edged", 40, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) tex->Pixels()[y * 40 + x] = (x == 39 || y == 39) ? 0x000000FFu : 0xFF0000FFu;
  DrawList list;
  list.width = 120;
  list.height = 60;
  Quad(list, tex.get(), 0, 0, 40, 40, false);   // at its size
  Quad(list, tex.get(), 60, 0, 50, 50, false);  // scaled
  for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(renderer->Draw(list, {0, 1, 0, 1}));
  Shot shot(*renderer);
  ASSERT_TRUE(shot.s);
  EXPECT_EQ(shot.At(20, 20), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(shot.At(39, 20), (std::array<int, 3>{0, 255, 0}));  // the clear column shows the ground
  EXPECT_EQ(shot.At(20, 39), (std::array<int, 3>{0, 255, 0}));
  EXPECT_EQ(shot.At(85, 25), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(shot.At(109, 25)[1] > 100, true);  // scaled: the edge still lets the ground through
}
