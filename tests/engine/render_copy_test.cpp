#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/render/draw_list.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/ttf_font.h"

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

// A window's renderer keeps its pixels and draws again only what changed (from the layer under a
// fading dimmer, where it has one): every frame must look as a fresh full drawing of it would.
TEST(RenderCopyTest, RedrawingOnlyWhatChangedMatchesAFullDrawing) {
  constexpr int W = 200, H = 100;
  auto ground = std::make_shared<Texture>("ground", 210, 105);  // a step larger than drawn
  for (int y = 0; y < 105; ++y)
    for (int x = 0; x < 210; ++x)
      ground->Pixels()[y * 210 + x] = 0xFF000000u | (static_cast<uint32_t>(x) << 8) | static_cast<uint32_t>(y * 2);
  auto frame = [&](int step, bool fading) {
    DrawList l;
    l.width = W;
    l.height = H;
    Color grey{0.5f, 0.5f, 0.5f, 1};
    DrawVertex v[4] = {{{0, 0}, {0, 0}, grey}, {{W, 0}, {1, 0}, grey}, {{W, H}, {1, 1}, grey}, {{0, H}, {0, 1}, grey}};
    l.AddQuad(ground.get(), v);
    // A panel sliding; a dimmer over the whole screen, fading in; a marker on top, moving apart
    // from the panel, so two parts of the screen change.
    float px = 20.0f + step * 3;
    Color panel{0.2f, 0.3f, 0.4f, 0.9f};
    DrawVertex p[4] = {{{px, 30}, {}, panel}, {{px + 60, 30}, {}, panel}, {{px + 60, 60}, {}, panel}, {{px, 60}, {}, panel}};
    l.AddQuad(nullptr, p);
    Color dim{0, 0, 0, fading ? std::min(0.5f, 0.05f * step) : 0.3f};
    DrawVertex d[4] = {{{0, 0}, {}, dim}, {{W, 0}, {}, dim}, {{W, H}, {}, dim}, {{0, H}, {}, dim}};
    l.AddQuad(nullptr, d);
    Color mark{1, 1, 0, 1};
    float my = 10.0f + (step % 3) * 2;
    DrawVertex m[4] = {{{180, my}, {}, mark}, {{190, my}, {}, mark}, {{190, my + 10}, {}, mark}, {{180, my + 10}, {}, mark}};
    l.AddQuad(nullptr, m);
    return l;
  };
  for (bool fading : {false, true}) {
    auto kept = SdlRenderer::Offscreen(W, H, true);
    ASSERT_TRUE(kept);
    float least = 1;
    for (int step = 0; step < 16; ++step) {
      DrawList l = frame(step, fading);
      ASSERT_TRUE(kept->Draw(l));
      least = std::min(least, kept->LastDrawnShare());
      auto fresh = SdlRenderer::Offscreen(W, H);
      // Drawn a few times, so its scaled copy is in use as the kept one's is.
      for (int i = 0; i < 3; ++i) ASSERT_TRUE(fresh->Draw(l));
      Shot a(*kept), b(*fresh);
      ASSERT_TRUE(a.s && b.s);
      for (int y = 0; y < H; y += 2)
        for (int x = 0; x < W; x += 2)
          for (int c = 0; c < 3; ++c)
            ASSERT_NEAR(a.At(x, y)[c], b.At(x, y)[c], 2) << (fading ? "fading" : "still") << " step " << step << " at " << x << "," << y;
    }
    EXPECT_LT(least, 0.5f);  // most frames were drawn in part
  }
}

// Text growing a size every frame (a card popping in) draws each glyph from one made at a near
// size, scaled, instead of making a new one every frame; once its size holds, the glyph's own
// image is drawn, just as a fresh renderer draws it.
TEST(RenderCopyTest, GrowingTextStandsInWithNearSizesUntilItsSizeHolds) {
  auto font = TtfFont::Open();
  ASSERT_NE(font, nullptr);
  auto list = [&](int px) {
    DrawList l;
    l.width = 120;
    l.height = 60;
    SDL_Surface* image = font->RenderGlyph(U'W', px, false);
    float w = static_cast<float>(image->w), h = static_cast<float>(image->h);
    GlyphQuad g{U'W', static_cast<float>(px), false, {{10, 5}, {10 + w, 5}, {10 + w, 5 + h}, {10, 5 + h}}, {1, 1, 1, 1}};
    l.AddGlyph(g);
    return l;
  };
  auto ink = [](const Shot& shot) {
    long sum = 0;
    for (int y = 0; y < shot.s->h; ++y)
      for (int x = 0; x < shot.s->w; ++x) sum += shot.At(x, y)[0];
    return sum;
  };
  auto renderer = SdlRenderer::Offscreen(120, 60);
  ASSERT_TRUE(renderer);
  renderer->SetFont(font.get());
  for (int px = 16; px <= 28; ++px) {
    ASSERT_TRUE(renderer->Draw(list(px), {0, 0, 0, 1}));
    auto fresh = SdlRenderer::Offscreen(120, 60);
    fresh->SetFont(font.get());
    ASSERT_TRUE(fresh->Draw(list(px), {0, 0, 0, 1}));
    Shot a(*renderer), b(*fresh);
    ASSERT_TRUE(a.s && b.s);
    EXPECT_NEAR(static_cast<double>(ink(a)) / static_cast<double>(ink(b)), 1.0, 0.25) << "size " << px;
  }
  for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(renderer->Draw(list(28), {0, 0, 0, 1}));
  auto fresh = SdlRenderer::Offscreen(120, 60);
  fresh->SetFont(font.get());
  ASSERT_TRUE(fresh->Draw(list(28), {0, 0, 0, 1}));
  Shot a(*renderer), b(*fresh);
  ASSERT_TRUE(a.s && b.s);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 120; ++x) ASSERT_EQ(a.At(x, y), b.At(x, y)) << x << "," << y;
}
