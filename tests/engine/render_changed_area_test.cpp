#include <gtest/gtest.h>

#include "engine/render/draw_list.h"
#include "engine/render/sdl_renderer.h"

using namespace Engine;

namespace {

DrawList Screen() {
  DrawList l;
  l.width = 200;
  l.height = 100;
  return l;
}

void Quad(DrawList& l, float x, float y, float w, float h, Color c = {1, 1, 1, 1}) {
  DrawVertex v[4] = {{{x, y}, {0, 0}, c}, {{x + w, y}, {1, 0}, c}, {{x + w, y + h}, {1, 1}, c}, {{x, y + h}, {0, 1}, c}};
  l.AddQuad(nullptr, v);
}

void Glyph(DrawList& l, float x, float y) {
  GlyphQuad g;
  g.codepoint = 'a';
  g.pixelSize = 10;
  g.corners[0] = {x, y};
  g.corners[1] = {x + 6, y};
  g.corners[2] = {x + 6, y + 10};
  g.corners[3] = {x, y + 10};
  l.AddGlyph(g);
}

}  // namespace

// What a software window draws again: the bounds of what differs, never less.
TEST(ChangedAreaTest, CoversWhatDiffersAndNothingWhenTheSame) {
  DrawList before = Screen();
  Quad(before, 0, 0, 200, 100, {0, 0, 0, 1});  // a backdrop
  Quad(before, 10, 10, 20, 20);
  Glyph(before, 50, 50);
  DrawList same = before;
  EXPECT_EQ(ChangedArea(before, same), Rect{});

  // A panel moved: where it was and where it is.
  DrawList moved = Screen();
  Quad(moved, 0, 0, 200, 100, {0, 0, 0, 1});
  Quad(moved, 40, 10, 20, 20);
  Glyph(moved, 50, 50);
  // The backdrop and the panel share one batch: only the panel's triangles changed.
  EXPECT_EQ(ChangedArea(before, moved), (Rect{10, 10, 50, 20}));

  // Text typing on: a glyph more in the last batch, the rest the same.
  DrawList typed = before;
  Glyph(typed, 56, 50);
  EXPECT_EQ(ChangedArea(before, typed), (Rect{50, 50, 12, 10}));

  // A new command at the end: only it (turning off a clip that was off changes nothing).
  DrawList more = before;
  more.SetClip(false, {});
  Quad(more, 150, 60, 10, 10);
  EXPECT_EQ(ChangedArea(before, more), (Rect{150, 60, 10, 10}));
  // A clip changed in place, or left on for what follows, changes everything after it.
  DrawList clipped = more;
  clipped.commands[2].clipped = true;
  clipped.commands[2].clip = {0, 0, 20, 20};
  EXPECT_EQ(ChangedArea(more, clipped), (Rect{0, 0, 200, 100}));
  DrawList clipLeftOn = before;
  clipLeftOn.SetClip(true, {0, 0, 20, 20});
  EXPECT_EQ(ChangedArea(before, clipLeftOn), (Rect{0, 0, 200, 100}));
  DrawList overlay = typed;
  DrawList overlaid = typed;
  DrawVertex v[4] = {{{150, 60}, {0, 0}, {1, 0, 0, 1}}, {{160, 60}, {1, 0}, {1, 0, 0, 1}},
                     {{160, 70}, {1, 1}, {1, 0, 0, 1}}, {{150, 70}, {0, 1}, {1, 0, 0, 1}}};
  overlaid.AddQuad(nullptr, v);
  EXPECT_EQ(ChangedArea(overlay, overlaid), (Rect{150, 60, 10, 10}));
  // And gone again.
  EXPECT_EQ(ChangedArea(overlaid, overlay), (Rect{150, 60, 10, 10}));

  // A recoloured glyph changes its own box.
  DrawList tinted = before;
  tinted.glyphs[0].color = {1, 0, 0, 1};
  EXPECT_EQ(ChangedArea(before, tinted), (Rect{50, 50, 6, 10}));

  // Another screen size redraws everything.
  DrawList larger = before;
  larger.width = 400;
  EXPECT_EQ(ChangedArea(before, larger), (Rect{0, 0, 400, 100}));
}

// Changes far apart are drawn again apart; a command that came in the middle costs its own
// bounds, not everything after it.
TEST(ChangedAreaTest, KeepsChangesApartAndAlignsAroundInsertedCommands) {
  DrawList before = Screen();
  Quad(before, 0, 0, 200, 100, {0, 0, 0, 1});
  Quad(before, 10, 10, 20, 20);
  Quad(before, 170, 70, 20, 20);
  before.SetClip(true, {0, 0, 100, 100});
  Glyph(before, 50, 50);
  before.SetClip(false, {});
  Quad(before, 150, 10, 10, 10);

  // The two panels of one batch move a little: two boxes, one each.
  DrawList both = before;
  for (uint32_t i = 6; i < 18; ++i) both.vertices[i].position.y += 2;
  std::vector<Rect> parts = ChangedAreas(before, both, 8);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0], (Rect{10, 10, 20, 22}));
  EXPECT_EQ(parts[1], (Rect{170, 70, 20, 22}));
  // Asked for one: their union.
  EXPECT_EQ(ChangedAreas(before, both, 1), (std::vector<Rect>{{10, 10, 180, 82}}));

  // A flat mark drawn before the clipped text: everything after it has moved along the list
  // but draws the same.
  DrawList inserted = Screen();
  Quad(inserted, 0, 0, 200, 100, {0, 0, 0, 1});
  Quad(inserted, 10, 10, 20, 20);
  Quad(inserted, 170, 70, 20, 20);
  Texture mark("mark", 1, 1);
  DrawVertex v[4] = {{{80, 80}, {0, 0}, {1, 1, 1, 1}}, {{90, 80}, {1, 0}, {1, 1, 1, 1}},
                     {{90, 90}, {1, 1}, {1, 1, 1, 1}}, {{80, 90}, {0, 1}, {1, 1, 1, 1}}};
  inserted.AddQuad(&mark, v);
  inserted.SetClip(true, {0, 0, 100, 100});
  Glyph(inserted, 50, 50);
  inserted.SetClip(false, {});
  Quad(inserted, 150, 10, 10, 10);
  EXPECT_EQ(ChangedAreas(before, inserted, 8), (std::vector<Rect>{{80, 80, 10, 10}}));
  EXPECT_EQ(ChangedAreas(inserted, before, 8), (std::vector<Rect>{{80, 80, 10, 10}}));
}

// The renderer's copy of a texture no longer drawn goes once such copies pass a few megabytes,
// rather than after hundreds of frames; what is drawn stays, and comes back when drawn again.
TEST(SdlRendererTextures, CopiesOfTexturesNoLongerDrawnGoPastTheBudget) {
  auto renderer = SdlRenderer::Offscreen(200, 100);
  ASSERT_NE(renderer, nullptr);
  Texture big("big", 2048, 1200), small("small", 16, 16);
  ASSERT_GT(size_t(big.Width()) * big.Height() * 4, SdlRenderer::UNUSED_TEXTURE_BYTES);
  // Each drawn at its own size, so the renderer copies it from its own texture.
  auto quad = [](DrawList& l, const Texture* t, float x) {
    Color c{1, 1, 1, 1};
    const float w = static_cast<float>(t->Width()), h = static_cast<float>(t->Height());
    DrawVertex v[4] = {{{x, 0}, {0, 0}, c}, {{x + w, 0}, {1, 0}, c}, {{x + w, h}, {1, 1}, c}, {{x, h}, {0, 1}, c}};
    l.AddQuad(t, v);
  };
  DrawList both = Screen();
  quad(both, &big, 0);
  quad(both, &small, 20);
  DrawList onlySmall = Screen();
  quad(onlySmall, &small, 20);
  renderer->Draw(both);
  size_t kept = renderer->CachedTextureBytes();
  EXPECT_GE(kept, size_t(big.Width()) * big.Height() * 4);
  renderer->Draw(onlySmall);
  EXPECT_EQ(renderer->CachedTextureBytes(), size_t(small.Width()) * small.Height() * 4);
  renderer->Draw(both);
  EXPECT_EQ(renderer->CachedTextureBytes(), kept);
}
