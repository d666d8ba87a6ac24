#include <gtest/gtest.h>
#include <cstdio>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/vector_picture.h"
#include "engine/ui/text.h"
#include "fixtures_ui/ui_fixture.h"

using namespace UiTest;

namespace {

// Each half has its own colour, so one pixel tells whether left and right are in place. At scale 2
// the 64 by 32 units become 128 by 64 pixels.
constexpr const char* SQUARE =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32" viewBox="0 0 64 32">
         <rect x="0" y="0" width="32" height="32" fill="#ff0000"/>
         <rect x="32" y="0" width="32" height="32" fill="#0000ff"/></svg>)";

// Pixels are stored row by row from the top. There is no range check, so x and y must lie inside
// the texture.
uint32_t PixelAt(const Texture& t, int x, int y) { return t.Pixels()[static_cast<size_t>(y * t.Width() + x)]; }

}  // namespace

// A plain number or one in px counts as a size; a percentage does not, so the fourth case falls
// back to its viewBox and gives 20 by 10. A width of 0 gives no size at all. The snippets stop
// after the root's opening tag, which is all SvgSize needs.
TEST(VectorPicture, TheRootGivesTheSizeInUserUnits) {
  struct Case {
    const char* svg;
    std::optional<Vector2> size;
  } cases[] = {
      {R"(<?xml version="1.0"?><!-- a --><svg width="64" height="32">)", Vector2{64, 32}},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="64px" height="32px">)", Vector2{64, 32}},
      {R"(<svg viewBox="0 0 1600 900">)", Vector2{1600, 900}},
      {R"(<svg width="50%" height="50%" viewBox="0,0,20,10">)", Vector2{20, 10}},
      {R"(<svg width="0" height="10">)", std::nullopt},
      {R"(<svgx width="10" height="10">)", std::nullopt},
      {"not a picture", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(SvgSize(c.svg), c.size) << c.svg;
}

TEST(VectorPicture, CheckNamesWhatTheRasteriserDoesNotDraw) {
  EXPECT_TRUE(CheckSvg(SQUARE).empty());
  // The root has a size here, so the two problems come from the two elements alone, in document
  // order.
  auto problems = CheckSvg(R"(<svg width="8" height="8"><text x="0">a</text><clipPath id="c"/></svg>)");
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0], "<text> is not drawn by the game's rasteriser");
  EXPECT_EQ(problems[1], "<clipPath> is not drawn by the game's rasteriser");
  EXPECT_EQ(CheckSvg("<svg>").size(), 1u) << "no size";
}

TEST(VectorPicture, RastersAtTheAskedScaleAndReusesCloseOnes) {
  auto picture = VectorPicture::FromText("test", SQUARE);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Size(), Vector2(64, 32));
  auto big = picture->RasterAt(2);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->Width(), 128);
  EXPECT_EQ(big->Height(), 64);
  // Red on the left, blue on the right, pixels in memory order R, G, B, A.
  EXPECT_EQ(PixelAt(*big, 10, 10), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(*big, 100, 50), 0xFFFF0000u);
  // 1.95 asks for 124.8 pixels of width, near enough to the 128 already made. Scale 1 below asks
  // for 64, too far from 128, and gets a raster of its own.
  EXPECT_EQ(picture->RasterAt(1.95f), big) << "a little smaller reuses it";
  auto small = picture->RasterAt(1);
  EXPECT_NE(small, big);
  EXPECT_EQ(small->Width(), 64);
  // 64 x 1.04 is 66.56, so the raster of 64 is too small to reuse and a third one is made.
  EXPECT_GE(picture->RasterAt(1.04f)->Width(), static_cast<int>(64 * 1.04f)) << "never smaller than asked";
  EXPECT_EQ(picture->RasterCount(), 3);
  // The scale would give 64000 pixels of width; MAX_SIDE caps it. This comes after the count
  // above, which it could change.
  EXPECT_LE(picture->RasterAt(1000)->Width(), VectorPicture::MAX_SIDE);
  EXPECT_EQ(picture->RasterAt(0), nullptr);
}

class VectorPictureDrawTest : public UiFixture {};

TEST_F(VectorPictureDrawTest, AScaleTweenDrawsFromThePixelsLayoutGave) {
  auto picture = VectorPicture::FromText("test", SQUARE);
  struct One : ISpriteProvider {
    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<const Sprite> GetSprite(std::string_view key) override {
      return key == "Art" ? sprite : nullptr;
    }
  } sheet;
  sheet.sprite = Sprite::FromPicture(picture);
  ui.SetSpriteProvider(&sheet);
  // 128 by 64 on a picture of 64 by 32 asks for scale 2.
  SceneObject& o = ImageAt(canvasObject, "Art", 0, 0, 128, 64);
  o.GetComponent<Image>()->SetSpriteName("Art");
  auto& label = Child(canvasObject, "Label", 0, 100, 200, 40).AddComponent<Text>();
  label.SetText("<sprite name=\"Art\">");
  Frame();
  int made = picture->RasterCount();
  EXPECT_EQ(made, 2) << "one for the image, one for the label's icon";
  const Texture* drawn = ui.CurrentDrawList().commands.front().texture;
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->Width(), 128);
  // The drawn width runs from 32 to 153.6 pixels, yet the texture stays the one of 128: a tween
  // must not make a raster for each step.
  for (float s : {0.25f, 0.5f, 0.8f, 1.2f}) {
    o.Transform().localScale = {s, s, 1};
    Frame();
  }
  EXPECT_EQ(picture->RasterCount(), made);
  EXPECT_EQ(ui.CurrentDrawList().commands.front().texture, drawn);
  // The sheet is a local of this test while ui belongs to the fixture and outlives it, so the
  // pointer is taken back first.
  ui.SetSpriteProvider(nullptr);
}

// With workers, a picture never holds up the frame that first shows it: it draws nothing (not a
// flat panel) or the nearest raster it has until the new one is handed over, asks for each size
// once, and a picture gone before its raster came, or whose file went, is handled on delivery.
TEST(VectorPicture, WorkersRasteriseWhileTheFrameGoesOn) {
  auto workers = std::make_shared<RasterWorkers>(1);
  auto picture = VectorPicture::FromText("test", SQUARE);
  picture->SetWorkers(workers);
  EXPECT_EQ(picture->RasterAt(2), VectorPicture::Empty());
  EXPECT_EQ(picture->RasterAt(2), VectorPicture::Empty());
  EXPECT_TRUE(picture->RasterPending());
  EXPECT_EQ(VectorPicture::Empty()->Pixels().front() >> 24, 0u) << "transparent";
  // Delivery happens in this call: the raster is still pending just before it and in place just
  // after.
  workers->Finish();
  EXPECT_FALSE(workers->Busy());
  EXPECT_FALSE(picture->RasterPending());
  EXPECT_EQ(picture->RasterCount(), 1) << "one raster for the two asks";
  auto big = picture->RasterAt(2);
  ASSERT_EQ(big->Width(), 128);
  EXPECT_EQ(PixelAt(*big, 10, 10), 0xFF0000FFu);

  EXPECT_EQ(picture->RasterAt(1), big) << "the nearest raster stands in for the smaller one";
  workers->Finish();
  EXPECT_EQ(picture->RasterAt(1)->Width(), 64);

  auto gone = VectorPicture::FromText("gone", SQUARE);
  gone->SetWorkers(workers);
  gone->RasterAt(1);
  gone.reset();
  workers->Finish();  // nobody to hand it to

  std::string path = ::testing::TempDir() + "vardune_vanishing.svg";
  ASSERT_TRUE(Files::WriteFileAtomically(path, SQUARE));
  auto vanishing = VectorPicture::Open(path);
  ASSERT_NE(vanishing, nullptr);
  vanishing->SetWorkers(workers);
  std::remove(path.c_str());
  // The file is gone before the first raster is asked for, so the failure comes from the worker's
  // side. The capture starts before the ask so that it sees the error. Afterwards RasterAt gives
  // null, not the empty texture, and the second ask adds no second error.
  LogCapture log;
  vanishing->RasterAt(1);
  workers->Finish();
  EXPECT_EQ(vanishing->RasterAt(1), nullptr);
  EXPECT_EQ(log.Texts(LogLevel::ERROR).size(), 1u);
}
