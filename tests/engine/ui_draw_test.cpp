/*
 * Places images, text, masks and canvases in a scene, lets the UI lay them out and inspects the
 * resulting draw list of vertices, glyphs and commands. Layout coordinates have y running up and
 * the draw list has it running down a screen 720 high, so a rectangle from y to y + h appears at
 * 720 - y - h. One test also rasterises the list and looks at the pixels. Two others check that a
 * frame is reported as dirty when something visible changed and not otherwise.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/soft_raster.h"
#include "engine/ui/text.h"
#include "fixtures_ui/ui_fixture.h"

using namespace UiTest;

namespace {
// Borders of 8 on a 32x32 texture leave a 16x16 middle, so all nine parts of a sliced image have a
// size.
std::shared_ptr<Sprite> BorderedSprite() {
  auto tex = std::make_shared<Texture>("frame", 32, 32);
  auto s = Sprite::FromTexture(tex);
  s->borderLeft = s->borderRight = s->borderTop = s->borderBottom = 8;
  return s;
}
// Counts plain triangle commands, three vertices to a triangle. Clip commands are skipped, and
// glyphs sit in a list of their own, so text adds nothing here.
size_t Triangles(const DrawList& l) {
  size_t n = 0;
  for (auto& c : l.commands)
    if (c.kind == DrawCommand::Kind::TRIANGLES) n += c.count / 3;
  return n;
}
}  // namespace

class UiDrawTest : public UiFixture {
 protected:
  // Lays out first, so a size or position set just before the call is already in the list and no
  // Frame() is needed. The list is new on each call and does not add up over several builds.
  DrawList Build() {
    ui.LayoutNow();
    DrawList l;
    ui.BuildDrawList(l);
    return l;
  }
};

TEST_F(UiDrawTest, GroupAlphaMultipliesDownAndHiddenPartsDrawNothing) {
  SceneObject& panel = Child(canvasObject, "Panel", 0, 0, 100, 100);
  auto& outer = panel.AddComponent<PanelGroup>();
  outer.SetAlpha(0.5f);
  SceneObject& inner = Child(panel, "Inner", 0, 0, 100, 100);
  inner.AddComponent<PanelGroup>().SetAlpha(0.5f);
  auto& img = *ImageAt(inner, "Img", 0, 0, 10, 10).GetComponent<Image>();
  img.color = {1, 0, 0, 0.8f};
  DrawList l = Build();
  // One quad is two triangles with no shared vertices, hence six.
  ASSERT_EQ(l.vertices.size(), 6u);
  // Alpha is the product down the tree, 0.5 * 0.5 * 0.8 = 0.2, while red stays as it was.
  EXPECT_FLOAT_EQ(l.vertices[0].color.a, 0.2f);
  EXPECT_FLOAT_EQ(l.vertices[0].color.r, 1);
  // Screen space has y down: the image's bottom-left corner (0, 0) is at the screen's last row.
  EXPECT_EQ(l.vertices[0].position, Vector2(0, 710));

  outer.SetAlpha(0);
  EXPECT_TRUE(Build().vertices.empty());
  // The group is made visible again first, so that the empty list below can be due to the disabled
  // canvas alone.
  outer.SetAlpha(1);
  inner.AddComponent<Canvas>().SetEnabled(false);
  EXPECT_TRUE(Build().vertices.empty());
}

TEST_F(UiDrawTest, CanvasesDrawInSortOrder) {
  ImageAt(canvasObject, "A", 0, 0, 10, 10).GetComponent<Image>()->color = Color::Black();
  Scene& other = runtime.Scenes().CreateScene("Other");
  SceneObject& c2 = other.CreateRoot("Canvas");
  auto& canvas2 = c2.AddComponent<Canvas>();
  ImageAt(c2, "B", 0, 0, 10, 10).GetComponent<Image>()->color = Color::White();
  // What is drawn last ends up on top, so the final vertex tells which canvas is in front. The two
  // canvases belong to different scenes but go into the same list.
  EXPECT_EQ(Build().vertices.back().color, Color::White());
  canvas2.SetSortOrder(-1);
  EXPECT_EQ(Build().vertices.back().color, Color::Black());
}

TEST_F(UiDrawTest, MasksClipTheirChildrenAndNest) {
  SceneObject& outer = Child(canvasObject, "Outer", 0, 0, 200, 200);
  outer.AddComponent<RectMask>();
  SceneObject& inner = Child(outer, "Inner", 100, 100, 200, 200);
  inner.AddComponent<RectMask>();
  ImageAt(inner, "Img", 0, 0, 50, 50);
  DrawList l = Build();
  std::vector<DrawCommand> clips;
  for (auto& c : l.commands)
    if (c.kind == DrawCommand::Kind::CLIP) clips.push_back(c);
  // Entering each mask sets a clip and leaving it restores the one before: outer, inner, outer
  // again, then none.
  ASSERT_EQ(clips.size(), 4u);
  EXPECT_EQ(clips[0].clip, (Rect{0, 520, 200, 200}));
  // The inner mask covers 100..300 on both axes and the outer one 0..200, so 100..200 remains;
  // measured from the top that is y 520..620.
  EXPECT_EQ(clips[1].clip, (Rect{100, 520, 100, 100}));  // the inner mask inside the outer one
  EXPECT_TRUE(clips[2].clipped);
  EXPECT_EQ(clips[2].clip, clips[0].clip);
  EXPECT_FALSE(clips[3].clipped);
}

TEST_F(UiDrawTest, SlicedAndFilledImagesMakeTheirGeometry) {
  auto& sliced = *ImageAt(canvasObject, "Sliced", 0, 0, 100, 60).GetComponent<Image>();
  sliced.SetSprite(BorderedSprite());
  sliced.type = Image::Type::SLICED;
  // Nine parts of two triangles each.
  EXPECT_EQ(Triangles(Build()), 18u);
  // Smaller than its borders: the corners shrink and the middle vanishes, nothing inverts.
  sliced.Object().Transform().sizeDelta = {8, 8};
  DrawList small = Build();
  // Two borders of 8 want 16 units where there are 8, so the middle row and column disappear and
  // the four corners remain.
  EXPECT_EQ(Triangles(small), 8u);
  // A part turned inside out would reach past the image's edges, 0 and 8.
  for (auto& v : small.vertices) {
    EXPECT_GE(v.position.x, 0);
    EXPECT_LE(v.position.x, 8);
  }

  runtime.Destroy(sliced.Object());
  // Lets the removal take effect, so that the old image does not add to the counts below.
  Frame();
  SceneObject& dial = ImageAt(canvasObject, "Dial", 100, 100, 100, 100);
  auto& radial = *dial.GetComponent<Image>();
  radial.type = Image::Type::FILLED;
  radial.SetFillAmount(0.25f);  // clockwise from the top: the upper-right quarter
  DrawList l = Build();
  // With an empty list the loop below would pass without checking anything.
  ASSERT_GT(l.vertices.size(), 0u);
  // Centre (150, 150) in world space is (150, 570) on screen.
  for (auto& v : l.vertices) {
    EXPECT_GE(v.position.x, 150 - 1e-3f);
    EXPECT_LE(v.position.y, 570 + 1e-3f);
  }
  radial.SetFillAmount(0);
  // A fill of zero yields no geometry at all, not triangles of zero area.
  EXPECT_TRUE(Build().vertices.empty());
  radial.SetFillAmount(1);
  EXPECT_EQ(Triangles(Build()), 5u);  // from the top edge through each corner and back
}

// A wedge of a ring-shaped picture covers every pixel of the band inside the wedge and nothing
// outside it, with triangles over the band alone rather than a pie of the whole square.
TEST_F(UiDrawTest, AWedgeOfARingDrawsTheBandOnly) {
  auto ring = std::make_shared<Texture>("ring", 64, 64);
  // Takes texture coordinates; the distance from the centre is divided by half the width, so 1 is
  // the edge. Both the painting of the ring and the check of the drawn pixels use it.
  auto inBand = [](float x, float y) {
    float r = std::hypot(x - 32, y - 32) / 32;
    return r >= 0.5f && r <= 0.9f;
  };
  // Adding 0.5 tests the centre of the texel, not its corner.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) ring->Pixels()[y * 64 + x] = inBand(x + 0.5f, y + 0.5f) ? 0xFFFFFFFFu : 0;
  auto& wedge = *ImageAt(canvasObject, "Wedge", 100, 100, 100, 100).GetComponent<Image>();
  wedge.SetSprite(Sprite::FromTexture(ring));
  wedge.type = Image::Type::FILLED;
  wedge.SetFillAmount(0.3f);  // clockwise from the top, 108 degrees
  DrawList l = Build();
  float area = 0;
  for (size_t i = 0; i + 2 < l.vertices.size(); i += 3) {
    Vector2 a = l.vertices[i].position, b = l.vertices[i + 1].position, c = l.vertices[i + 2].position;
    // Half the cross product of two edges is a triangle's area; fabs makes the winding irrelevant.
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
  }
  // The limit is 2250, three quarters of 0.3 of the 100x100 square, which a pie over the full
  // square would exceed.
  EXPECT_LT(area, 0.3f * 100 * 100 * 0.75f);  // the band is about 0.6 of the pie

  // Starts at zero, so a pixel that is not zero afterwards has been drawn.
  std::vector<uint32_t> pixels(300 * 720, 0);
  PixelTarget target;
  target.pixels = pixels.data();
  // The pitch is in pixels, not bytes, matching the y * 300 + x used to read the buffer below.
  target.width = target.pitch = 300;
  target.height = 720;
  target.clipX1 = 300;
  target.clipY1 = 720;
  for (const DrawCommand& cmd : l.commands)
    if (cmd.kind == DrawCommand::Kind::TRIANGLES) DrawTriangles(target, cmd.texture, &l.vertices[cmd.first], cmd.count);
  // The rectangle spans x 100..200 and, on screen, y 520..620; its centre is (150, 570).
  int inside = 0;
  for (int y = 520; y < 620; ++y)
    for (int x = 100; x < 200; ++x) {
      float dx = x + 0.5f - 150, dy = y + 0.5f - 570;
      // With the arguments as (dx, -dy), 0 degrees points up and angles grow clockwise: a pixel
      // straight to the right gives 90. The left half comes out negative, so -90 becomes 270.
      float clockwise = std::atan2(dx, -dy) * 180 / 3.14159265f;
      if (clockwise < 0) clockwise += 360;
      bool drawn = pixels[y * 300 + x] != 0;
      // Finds the texel shown at this pixel: 64 texels over 100 pixels is 0.64 a pixel. For x =
      // 150, 50.5 * 0.64 = 32.32, which is texel 32 with its centre at 32.5.
      bool opaque = inBand(std::floor((x + 0.5f - 100) * 0.64f) + 0.5f, std::floor((y + 0.5f - 520) * 0.64f) + 0.5f);
      // The wedge ends at 108 degrees. Two degrees on either side of its edges are left out, since
      // pixels there may be only partly covered.
      if (clockwise > 2 && clockwise < 106 && opaque) {
        EXPECT_TRUE(drawn) << x << "," << y;
        ++inside;
      }
      if (clockwise > 110 && clockwise < 358) {
        EXPECT_FALSE(drawn) << x << "," << y;
      }
    }
  // Makes sure the loop really tested the band: its area is about 4400 pixels, and 104 of 360
  // degrees of that is some 1270.
  EXPECT_GT(inside, 1000);
}

// A 200x100 sprite in rectangles of other shapes: stretched, fitted inside, or covering with a
// centred crop. Screen rows run down, so the rectangle (0, 0, w, h) spans y 720-h..720.
TEST_F(UiDrawTest, ImagesStretchFitOrCoverTheirRectangle) {
  auto tex = std::make_shared<Texture>("wide", 200, 100);
  auto& img = *ImageAt(canvasObject, "Img", 0, 0, 100, 100).GetComponent<Image>();
  img.SetSprite(Sprite::FromTexture(tex));
  struct Case {
    const char* what;
    bool fit, cover;
    Vector2 size;
    Rect quad;  // on screen: x, y, width, height
    Rect uv;
  } cases[] = {
      {"stretched", false, false, {100, 100}, {0, 620, 100, 100}, {0, 0, 1, 1}},
      {"fitted in a square", true, false, {100, 100}, {0, 645, 100, 50}, {0, 0, 1, 1}},
      {"covering a square", false, true, {100, 100}, {0, 620, 100, 100}, {0.25f, 0, 0.5f, 1}},
      {"covering a wide band", false, true, {400, 100}, {0, 620, 400, 100}, {0, 0.25f, 1, 0.5f}},
      {"cover wins over fit", true, true, {100, 100}, {0, 620, 100, 100}, {0.25f, 0, 0.5f, 1}},
      {"covering its own shape", false, true, {400, 200}, {0, 520, 400, 200}, {0, 0, 1, 1}},
  };
  // Fitting 200x100 into a square of 100 halves it to 100x50, centred with 25 free above and
  // below, hence y 645. Covering that square keeps the full height and shows the middle half of
  // the width, u 0.25 to 0.75.
  for (const Case& c : cases) {
    img.preserveAspect = c.fit;
    img.cover = c.cover;
    // With the pivot in the middle and the position at half the size, the rectangle's lower-left
    // corner stays at (0, 0) for every size.
    img.Object().Transform().pivot = {0.5f, 0.5f};
    img.Object().Transform().sizeDelta = c.size;
    img.Object().Transform().anchoredPosition = c.size * 0.5f;
    DrawList l = Build();
    ASSERT_EQ(l.vertices.size(), 6u) << c.what;
    // Takes the extent over all vertices, so the checks do not depend on the order in which the
    // quad's corners are written.
    Vector2 lo = l.vertices[0].position, hi = lo, uvLo = l.vertices[0].uv, uvHi = uvLo;
    for (const DrawVertex& v : l.vertices) {
      lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
      hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
      uvLo = {std::min(uvLo.x, v.uv.x), std::min(uvLo.y, v.uv.y)};
      uvHi = {std::max(uvHi.x, v.uv.x), std::max(uvHi.y, v.uv.y)};
    }
    EXPECT_NEAR(lo.x, c.quad.x, 1e-3f) << c.what;
    EXPECT_NEAR(lo.y, c.quad.y, 1e-3f) << c.what;
    EXPECT_NEAR(hi.x - lo.x, c.quad.width, 1e-3f) << c.what;
    EXPECT_NEAR(hi.y - lo.y, c.quad.height, 1e-3f) << c.what;
    EXPECT_NEAR(uvLo.x, c.uv.x, 1e-4f) << c.what;
    EXPECT_NEAR(uvLo.y, c.uv.y, 1e-4f) << c.what;
    EXPECT_NEAR(uvHi.x - uvLo.x, c.uv.width, 1e-4f) << c.what;
    EXPECT_NEAR(uvHi.y - uvLo.y, c.uv.height, 1e-4f) << c.what;
  }
}

// Screens built in code name sprites by stand-ins; the image draws the content's sprite of that
// name, looks it up once per stand-in, and draws the stand-in's flat colour when there is none.
TEST_F(UiDrawTest, AStandInSpriteDrawsTheContentsSpriteOfItsName) {
  struct Sheet : ISpriteProvider {
    std::shared_ptr<Sprite> icon = Sprite::FromTexture(std::make_shared<Texture>("icons", 16, 16));
    int lookups = 0;
    std::shared_ptr<const Sprite> GetSprite(std::string_view key) override {
      ++lookups;
      return key == "Icon_Gold" ? icon : nullptr;
    }
  } sheet;
  // The UI is handed a pointer to a local, and the fixture that owns the UI outlives this test
  // body, so the pointer is cleared again at the end.
  ui.SetSpriteProvider(&sheet);
  auto& img = *ImageAt(canvasObject, "Img", 0, 0, 10, 10).GetComponent<Image>();
  std::shared_ptr<const Sprite> gold = Sprite::Named("Icon_Gold");
  img.SetSprite(gold);
  EXPECT_EQ(Build().commands.back().texture, sheet.icon->texture.get());
  Build();
  // Two builds but one lookup: the sprite found is remembered between builds.
  EXPECT_EQ(sheet.lookups, 1);
  EXPECT_EQ(img.GetSprite(), gold) << "the image still holds what it was given";

  img.SetSprite(Sprite::Named("Icon_Nowhere"));
  DrawList missing = Build();
  // A name the provider does not know still draws its quad, but without a texture.
  ASSERT_EQ(Triangles(missing), 2u);
  EXPECT_EQ(missing.commands.back().texture, nullptr);
  img.SetSprite(gold);
  EXPECT_EQ(Build().commands.back().texture, sheet.icon->texture.get()) << "a new stand-in is looked up again";
  ui.SetSpriteProvider(nullptr);
}

TEST_F(UiDrawTest, TextDrawsVisibleGlyphsOnly) {
  SceneObject& o = Child(canvasObject, "Label", 0, 0, 400, 50);
  auto& text = o.AddComponent<Text>();
  text.SetFontSize(20);
  text.SetText("ab <b>cd</b>");
  // The tags do not count but the space does. It has no glyph, so four are drawn and glyph 2 is
  // the bold c.
  EXPECT_EQ(text.CharacterCount(), 5);
  DrawList l = Build();
  ASSERT_EQ(l.glyphs.size(), 4u);
  EXPECT_TRUE(l.glyphs[2].bold);
  EXPECT_FLOAT_EQ(l.glyphs[0].pixelSize, 20);
  text.SetMaxVisibleCharacters(2);
  EXPECT_EQ(Build().glyphs.size(), 2u);
}

TEST_F(UiDrawTest, AStillScreenAsksForNoFrames) {
  auto& img = *ImageAt(canvasObject, "Img", 0, 0, 10, 10).GetComponent<Image>();
  Frame(2);
  // Reads the flag and clears it, so the next check speaks for the frame in between alone.
  runtime.ConsumeDirty();
  Frame();
  EXPECT_FALSE(runtime.ConsumeDirty());
  EXPECT_TRUE(std::isinf(runtime.SecondsUntilNextWork()));
  // The colour is assigned directly, with no call to announce it, so the frame has to notice the
  // difference by itself.
  img.color = Color::Black();
  Frame();
  EXPECT_TRUE(runtime.ConsumeDirty());
  EXPECT_EQ(runtime.SecondsUntilNextWork(), 0);  // it changed: look again next frame
  ui.PointerDown({5, 5});
  EXPECT_EQ(runtime.SecondsUntilNextWork(), 0);
}

TEST_F(UiDrawTest, LabelsDrawInlineSpritesFromTheProvider) {
  struct Sheet : ISpriteProvider {
    std::shared_ptr<Sprite> icon = Sprite::FromTexture(std::make_shared<Texture>("icons", 16, 16));
    std::shared_ptr<const Sprite> GetSprite(std::string_view key) override {
      return key == "Icon_Might" ? icon : nullptr;
    }
  } sheet;
  ui.SetSpriteProvider(&sheet);
  auto& text = Child(canvasObject, "Label", 0, 0, 400, 50).AddComponent<Text>();
  // The text's alpha of 0.5 reaches the icons in every case below. A tag's colour multiplies the
  // text's: green on this red leaves black, and a tinted icon takes that product.
  text.color = {1, 0, 0, 0.5f};
  // A plain icon keeps its own colours; "tint" takes the text's; a colour of its own stays.
  struct Case {
    const char* tag;
    Color expected;
  } cases[] = {
      {"<sprite name=\"Icon_Might\">", {1, 1, 1, 0.5f}},
      {"<sprite name=\"Icon_Might\" tint>", {1, 0, 0, 0.5f}},
      {"<color=#00FF00><sprite name=\"Icon_Might\" tint></color>", {0, 0, 0, 0.5f}},
      {"<sprite name=\"Icon_Might\" color=$0000FF>", {0, 0, 1, 0.5f}},
  };
  for (const Case& c : cases) {
    // The digit is the one glyph and the known icon the one quad; the unknown sprite at the end
    // adds neither.
    text.SetText(std::string("3") + c.tag + " <sprite name=\"Unknown\">");
    DrawList l = Build();
    EXPECT_EQ(l.glyphs.size(), 1u) << c.tag;
    ASSERT_EQ(Triangles(l), 2u) << c.tag;
    EXPECT_EQ(l.commands.back().texture, sheet.icon->texture.get());
    EXPECT_EQ(l.vertices[0].color, c.expected) << c.tag;
  }
  ui.SetSpriteProvider(nullptr);
}

TEST_F(UiDrawTest, ANewVideoFrameIsAChange) {
  auto video = std::make_shared<RenderTexture>("video", 4, 4);
  Child(canvasObject, "Video", 0, 0, 40, 40).AddComponent<RawImage>().SetTexture(video);
  Frame(2);
  // Drops the changes from setting up the scene, so that the idle frame below starts clean.
  runtime.ConsumeDirty();
  Frame();
  EXPECT_FALSE(runtime.ConsumeDirty());
  video->Pixels()[0] = 0xFFFFFFFFu;
  // Writing through Pixels() is a bare memory write, so the new content has to be announced
  // separately.
  video->MarkChanged();
  Frame();
  EXPECT_TRUE(runtime.ConsumeDirty());
}
