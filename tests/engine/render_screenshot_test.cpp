/*
 * Draws UI through the offscreen capture, reads the saved PNG back and checks its pixels. One test
 * lays out many kinds of widget on a canvas and samples chosen points; the other compares the
 * brightness of drawn letters with that of their glyph images. In both, the font that measures the
 * text is also the one given to the capture. Each image is converted to four bytes a pixel before
 * it is sampled.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/platform.h"
#include "engine/render/ttf_font.h"
#include "engine/ui/controls.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "fixtures_ui/ui_fixture.h"

using namespace UiTest;

namespace {

std::shared_ptr<Texture> Checker(int size) {
  auto t = std::make_shared<Texture>("checker", size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) t->Pixels()[y * size + x] = ((x / 4 + y / 4) % 2) ? 0xFF20C0F0u : 0xFFF0F0F0u;
  return t;
}

// Owns its surface and frees it at the end of the scope, so hand it on by reference, never by
// copy. Null is allowed for the destructor but not for At.
struct Pixels {
  SDL_Surface* s = nullptr;
  ~Pixels() {
    if (s) SDL_FreeSurface(s);
  }
  // RGB at (x, y) from the top-left corner.
  uint32_t At(int x, int y) const {
    // The fixed step of 4 bytes holds only for a surface converted to RGBA32. Rows are stepped by
    // pitch, as they may be padded. Alpha is dropped, so the result reads 0xRRGGBB.
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return (p[0] << 16) | (p[1] << 8) | p[2];
  }
};

}  // namespace

class RenderScreenshotTest : public UiFixture {};

TEST_F(RenderScreenshotTest, EveryWidgetDrawsOffscreen) {
  auto font = TtfFont::Open();
  ASSERT_NE(font, nullptr);
  ui.SetFontMetrics(font.get());
  ui.GetScreen().SetSize(640, 360);
  auto& scaler = canvasObject.AddComponent<CanvasScaler>();
  // Reference and screen are the same size, so one canvas unit is one pixel and the positions
  // below can be checked directly against the image.
  scaler.SetReferenceResolution({640, 360});

  auto checker = Checker(32);
  auto sprite = Sprite::FromTexture(checker);
  auto& simple = *ImageAt(canvasObject, "Simple", 10, 290, 60, 60).GetComponent<Image>();
  simple.SetSprite(sprite);
  auto& sliced = *ImageAt(canvasObject, "Sliced", 80, 290, 120, 60).GetComponent<Image>();
  // A copy, so that the borders do not reach the sprite that Simple shows. Borders of 8 on each
  // side leave a 16 pixel middle of the 32.
  auto bordered = std::make_shared<Sprite>(*sprite);
  bordered->borderLeft = bordered->borderRight = bordered->borderTop = bordered->borderBottom = 8;
  sliced.SetSprite(bordered);
  sliced.type = Image::Type::SLICED;
  auto& radial = *ImageAt(canvasObject, "Radial", 210, 290, 60, 60).GetComponent<Image>();
  radial.type = Image::Type::FILLED;
  radial.SetFillAmount(0.6f);
  radial.color = {0.9f, 0.3f, 0.2f, 1};

  auto video = std::make_shared<RenderTexture>("video", 16, 16);
  // One flat colour, so stretching 16 pixels to 60 cannot change the sampled value. The pixels are
  // written directly, hence the MarkChanged that follows.
  std::fill(video->Pixels().begin(), video->Pixels().end(), 0xFF00FF00u);
  video->MarkChanged();
  Child(canvasObject, "Video", 280, 290, 60, 60).AddComponent<RawImage>().SetTexture(video);

  SceneObject& button = ImageAt(canvasObject, "Button", 10, 220, 160, 50);
  button.GetComponent<Image>()->color = {0.2f, 0.4f, 0.8f, 1};
  button.AddComponent<Button>();
  SceneObject& label = button.CreateChild("Label");
  label.Transform().Stretch();
  auto& labelText = label.AddComponent<Text>();
  labelText.SetFontSize(24);
  labelText.SetAlignment(HorizontalAlignment::CENTER, VerticalAlignment::MIDDLE);
  labelText.SetText("Play <b>now</b>");

  SceneObject& field = ImageAt(canvasObject, "Field", 180, 220, 200, 50);
  field.GetComponent<Image>()->color = {0.3f, 0.3f, 0.3f, 1};
  SceneObject& fieldLabel = field.CreateChild("Text");
  fieldLabel.Transform().Stretch();
  auto& fieldText = fieldLabel.AddComponent<Text>();
  fieldText.SetFontSize(20);
  auto& input = field.AddComponent<InputField>();
  // Set before SetText, so the field already has its label when the text arrives.
  input.textComponent = &fieldText;
  input.SetText("Aria");

  // A scroll view whose column of rows spills below its masked window.
  SceneObject& view = ImageAt(canvasObject, "View", 400, 10, 200, 200);
  view.GetComponent<Image>()->color = {0.15f, 0.15f, 0.15f, 1};
  view.AddComponent<RectMask>();
  SceneObject& content = view.CreateChild("Content");
  RectTransform& ct = content.Transform();
  // Anchored to the view's top edge with the pivot at the top, the content hangs down as it grows.
  // The fitter gives its height: 8 rows of 40 and 7 gaps of 10 make 390, against a window of 200.
  ct.anchorMin = {0, 1};
  ct.anchorMax = {1, 1};
  ct.pivot = {0.5f, 1};
  ct.sizeDelta = {0, 0};
  auto& column = content.AddComponent<VerticalLayoutGroup>();
  column.spacing = 10;
  column.childForceExpandHeight = false;
  content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PREFERRED_SIZE;
  for (int i = 0; i < 8; ++i) {
    SceneObject& row = content.CreateChild("Row" + std::to_string(i));
    row.AddComponent<Image>().color = {0.9f, 0.9f, 0.2f, 1};
    row.AddComponent<LayoutElement>().preferredHeight = 40;
  }
  view.AddComponent<ScrollView>().SetContent(&content);

  SceneObject& faded = ImageAt(canvasObject, "Faded", 10, 10, 100, 100);
  faded.AddComponent<PanelGroup>().SetAlpha(0.5f);

  Frame(2);
  Platform::OffscreenCapture capture(font.get());
  std::string path = (std::filesystem::temp_directory_path() / "vardune_ui_smoke.png").string();
  ASSERT_TRUE(capture.Save(ui, path));

  Pixels px{IMG_Load(path.c_str())};
  ASSERT_NE(px.s, nullptr);
  ASSERT_EQ(px.s->w, 640);
  ASSERT_EQ(px.s->h, 360);
  // A loaded PNG may have three bytes a pixel, which At cannot read.
  Pixels rgba{SDL_ConvertSurfaceFormat(px.s, SDL_PIXELFORMAT_RGBA32, 0)};
  // No widget covers this point: the view ends at x = 600 and the top images begin at row 10.
  const uint32_t background = px.s ? rgba.At(630, 5) : 0;
  int drawn = 0;
  for (int y = 0; y < 360; ++y)
    for (int x = 0; x < 640; ++x) drawn += rgba.At(x, y) != background;
  // A fifth of the screen is 46080 pixels. The other widgets cover at most 46000 together, so the
  // count cannot be reached without the scroll view's 40000.
  EXPECT_GT(drawn, 640 * 360 / 5);

  // Screen rows count from the top: the world's y = 300 is row 60.
  EXPECT_EQ(rgba.At(310, 40), 0x00FF00u);  // the render texture
  EXPECT_NE(rgba.At(240, 45), background);  // the radial fill's first part
  // The label's glyphs put lighter pixels on the button's blue.
  int light = 0;
  // The scan stays inside the button, which spans rows 90 to 140. Its own red is 0.2 * 255 = 51,
  // below 0x80, so the blue ground is not counted.
  for (int y = 95; y < 135; ++y)
    for (int x = 20; x < 160; ++x) light += (rgba.At(x, y) >> 16) > 0x80;
  EXPECT_GT(light, 30);
  // The rows below the scroll window are clipped away.
  EXPECT_EQ(rgba.At(500, 355), background);
  // Row0 covers screen rows 150 to 190, and 0.9 and 0.2 become 0xE6 and 0x33. Row4 would start at
  // 350, so without the mask it would show at the point (500, 355) checked above.
  EXPECT_EQ(rgba.At(500, 160), 0xE6E633u);
  if (!std::getenv("VARDUNE_KEEP_SCREENSHOT")) std::filesystem::remove(path);
}

// Thin letters (i, l, I) keep every column of their glyph images wherever a line puts them, so
// they show as bright as the round ones beside them.
TEST_F(RenderScreenshotTest, ThinGlyphsDrawAsMuchInkAsTheirImages) {
  auto font = TtfFont::Open();
  ASSERT_NE(font, nullptr);
  ui.SetFontMetrics(font.get());
  ui.GetScreen().SetSize(320, 80);
  // Must spell the same letters as the label's text, repeats included, since the ink is summed
  // over this string.
  const std::u32string letters = U"ilIl";
  for (int size : {18, 24, 28}) {
    for (float offset : {0.0f, 0.3f, 0.7f}) {
      SceneObject& o = Child(canvasObject, "Label", 10 + offset, 10, 300, 60);
      auto& label = o.AddComponent<Text>();
      label.SetFontSize(static_cast<float>(size));
      label.SetText("ilIl");
      Frame();
      Platform::OffscreenCapture capture(font.get());
      std::string path = (std::filesystem::temp_directory_path() / "vardune_thin_glyphs.png").string();
      // On a black ground the red values add up to the light the letters put down, with nothing
      // from the background.
      ASSERT_TRUE(capture.Save(ui, path, {0, 0, 0, 1}));
      Pixels shot{IMG_Load(path.c_str())};
      ASSERT_NE(shot.s, nullptr);
      Pixels rgba{SDL_ConvertSurfaceFormat(shot.s, SDL_PIXELFORMAT_RGBA32, 0)};
      double drawn = 0;
      for (int y = 0; y < rgba.s->h; ++y)
        for (int x = 0; x < rgba.s->w; ++x) drawn += rgba.At(x, y) >> 16;
      double ink = 0;
      for (char32_t cp : letters) {
        SDL_Surface* g = font->RenderGlyph(cp, size, false);
        ASSERT_NE(g, nullptr);
        // Byte 3 of each pixel is alpha, the glyph's coverage.
        for (int y = 0; y < g->h; ++y)
          for (int x = 0; x < g->w; ++x) ink += static_cast<const uint8_t*>(g->pixels)[y * g->pitch + x * 4 + 3];
      }
      // Losing one column of a stem a few pixels wide would cost far more than the 3% allowed.
      EXPECT_NEAR(drawn / ink, 1.0, 0.03) << "size " << size << ", offset " << offset;
      std::filesystem::remove(path);
      // Each pass adds a new label to the same canvas; one left active would be counted again in
      // the next pass and roughly double the sum.
      o.SetActive(false);
    }
  }
}
