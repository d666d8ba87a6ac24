/*
 * Lays out rich text with a font of fixed widths, so that every expected position can be worked
 * out by hand. Box makes the settings, Lay parses and lays out in one step, and LineTexts turns
 * the lines back into strings. The tests then read lines, quads and sizes from the TextLayout,
 * with y growing downwards from the top of the box.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/text_layout.h"

using namespace Engine;

namespace {

// Size 10: every glyph 5 wide, lines 12 apart, ascent 9.
const MonospaceFontMetrics METRICS;

// The font size of 10 is what the expected numbers rest on. A width of 0 turns wrapping off.
TextLayoutSettings Box(float width, float height = 0) {
  TextLayoutSettings s;
  s.fontSize = 10;
  s.boxSize = {width, height};
  return s;
}

// The parsed text is gone when this returns; a test that needs the characters has to parse them
// itself, as LineTexts does.
TextLayout Lay(const std::string& text, const TextLayoutSettings& settings) {
  return LayoutText(RichText::Parse(text), METRICS, settings);
}

// Cuts the parsed characters by each line's first index and count. Tags are no longer among them,
// but trailing spaces and line breaks are, so they show up in the expected strings.
std::vector<std::string> LineTexts(const std::string& text, const TextLayoutSettings& settings) {
  RichText rich = RichText::Parse(text);
  TextLayout layout = LayoutText(rich, METRICS, settings);
  std::vector<std::string> lines;
  for (const TextLine& line : layout.lines) {
    std::string s;
    for (int i = line.firstCharacter; i < line.firstCharacter + line.characterCount; ++i)
      AppendUtf8(s, rich.chars[i].codepoint);
    lines.push_back(s);
  }
  return lines;
}

// Gives the first match, or null for a character without a quad, such as a space. The pointer
// leads into the layout, which must outlive it.
const TextQuad* QuadOf(const TextLayout& layout, char32_t cp) {
  for (const auto& q : layout.quads)
    if (q.codepoint == cp) return &q;
  return nullptr;
}

}  // namespace

TEST(TextLayout, WrapsAtSpacesThenBetweenCharacters) {
  struct Case { std::string text; float width; bool wrap; std::vector<std::string> lines; };
  // At 5 a glyph, a width of 40 holds 8 characters: "hello wo" fits and the r does not, so the
  // whole word moves down and its space stays behind.
  const Case cases[] = {
      {"hello world", 40, true, {"hello ", "world"}},
      {"one two three", 45, true, {"one two ", "three"}},   // "one two t" fits exactly
      {"abcdefghij", 20, true, {"abcd", "efgh", "ij"}},   // a word wider than the box
      {"go abcdefghij", 20, true, {"go ", "abcd", "efgh", "ij"}},
      {"ab cd", 15, true, {"ab ", "cd"}},  // the word's first letter is the one that overflows
      {"a\n\nb", 100, true, {"a\n", "\n", "b"}},
      {"end\n", 100, true, {"end\n", ""}},
      {"hello world", 0, true, {"hello world"}},         // no width: no wrapping
      {"hello world", 20, false, {"hello world"}},
      {"", 20, true, {""}},
  };
  for (const auto& c : cases) {
    TextLayoutSettings s = Box(c.width);
    s.wrap = c.wrap;
    EXPECT_EQ(LineTexts(c.text, s), c.lines) << c.text << " in " << c.width;
  }
}

TEST(TextLayout, AWordMovedWholeToTheNextLineStartsAtItsLeftEdge) {
  // "ab " fills the 15 exactly, so c would start at 15. Moved down, the word must start again at
  // 0, and its two glyphs give a width of 10.
  TextLayout layout = Lay("ab cd", Box(15));
  ASSERT_EQ(layout.lines.size(), 2u);
  const TextQuad* c = QuadOf(layout, 'c');
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->rect.x, 0);
  EXPECT_EQ(layout.lines[1].width, 10);
}

TEST(TextLayout, LineWidthsSkipTrailingSpacesAndSizeCoversAllLines) {
  TextLayout layout = Lay("hi   \nthere", Box(0));
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_EQ(layout.lines[0].width, 10);
  EXPECT_EQ(layout.lines[1].top, 12);
  // The longer line is "there" with 5 x 5 = 25; two lines of 12 make 24.
  EXPECT_EQ(layout.size, (Vector2{25, 24}));
  EXPECT_EQ(layout.quads.size(), 7u);  // spaces and breaks have no quad
}

TEST(TextLayout, AlignsInTheBox) {
  struct Case { HorizontalAlignment h; VerticalAlignment v; float x, y; };
  // "abcd" is 20 by 12 in a box of 100 by 60. That leaves 80 and 48 to share out: half of it for
  // the middle, all of it for right and bottom.
  const Case cases[] = {
      {HorizontalAlignment::LEFT, VerticalAlignment::TOP, 0, 0},
      {HorizontalAlignment::CENTER, VerticalAlignment::MIDDLE, 40, 24},
      {HorizontalAlignment::RIGHT, VerticalAlignment::BOTTOM, 80, 48},
  };
  for (const auto& c : cases) {
    TextLayoutSettings s = Box(100, 60);
    s.horizontal = c.h;
    s.vertical = c.v;
    TextLayout layout = Lay("abcd", s);
    ASSERT_EQ(layout.quads.size(), 4u);
    EXPECT_EQ(layout.quads[0].rect, (Rect{c.x, c.y, 5, 12}));
  }
  TextLayoutSettings s = Box(100);
  s.horizontal = HorizontalAlignment::CENTER;
  TextLayout two = Lay("abcd\nab", s);
  EXPECT_EQ(QuadOf(two, 'a')->rect.x, 40);
  // Quad 4 is the second line's a, since the break has no quad. Its line is 10 wide: (100 - 10) /
  // 2 = 45.
  EXPECT_EQ(two.quads[4].rect.x, 45);  // each line centred on its own width
}

TEST(TextLayout, SizesLineHeightsAndSuperscript) {
  TextLayout layout = Lay("a<size=200%>b</size><size=30>c</size>", Box(0));
  EXPECT_EQ(layout.quads[1].rect.width, 10);
  EXPECT_EQ(layout.quads[2].rect.width, 15);
  // The tallest glyph sets the line: size 30 has three times the height of 12 and the ascent of 9.
  EXPECT_EQ(layout.lines[0].height, 36);
  EXPECT_EQ(layout.lines[0].baseline, 27);
  EXPECT_EQ(layout.quads[0].rect.y, 27 - 9);  // glyphs share the baseline

  // The break lies inside the tag, so the first line advances by half of 12, to 6. The second
  // advances by a full 12, to 18.
  TextLayout tight = Lay("<line-height=50%>a\n</line-height>b\nc", Box(0));
  EXPECT_EQ(tight.lines[1].top, 6);
  EXPECT_EQ(tight.lines[2].top, 18);

  TextLayout sup = Lay("a<sup>b</sup>", Box(0));
  // A superscript is set at 0.7 of the size and raised, so its y is smaller.
  EXPECT_FLOAT_EQ(sup.quads[1].fontSize, 7);
  EXPECT_LT(sup.quads[1].rect.y, sup.quads[0].rect.y);
}

TEST(TextLayout, VisibleLimitHidesLaterCharactersWithoutReflow) {
  const std::string header =
      "<line-height=70%><size=120%><sup><b>Ana</b></sup></size>\n</line-height>Hello there";
  TextLayoutSettings s = Box(200);
  TextLayout full = Lay(header, s);
  EXPECT_EQ(full.characterCount, 3 + 1 + 11);  // the header's characters and its line break count

  s.maxVisibleCharacters = 0;
  TextLayout none = Lay(header, s);
  for (const auto& q : none.quads) EXPECT_FALSE(q.visible);

  // Changes only the visible flags of a finished layout. The break uses up one of the 6 characters
  // but has no quad, so 5 quads show. A limit of 0 hides everything, and -1 lifts the limit.
  SetVisibleCharacters(none, 6);  // "Ana", the break, "He"
  int shown = 0;
  for (size_t i = 0; i < none.quads.size(); ++i) {
    EXPECT_EQ(none.quads[i].rect, full.quads[i].rect);
    shown += none.quads[i].visible;
  }
  EXPECT_EQ(shown, 5);
  SetVisibleCharacters(none, -1);
  for (const auto& q : none.quads) EXPECT_TRUE(q.visible);
}

TEST(TextLayout, ColoursOfTextAndSprites) {
  TextLayoutSettings s = Box(0);
  s.color = Color{0.5f, 0.5f, 0.5f, 1};
  // A sprite with tint takes the colour of the text around it, one with its own colour takes that,
  // and one with neither stays white even inside a colour tag.
  TextLayout layout = Lay(
      "a<color=#FF0000>b<sprite name=\"Icon_Might\" tint><sprite name=\"Icon_Ice\" color=$00FF00>"
      "<sprite name=\"Icon_Attack\"></color>",
      s);
  ASSERT_EQ(layout.quads.size(), 5u);
  EXPECT_EQ(layout.quads[0].color, s.color);
  EXPECT_EQ(layout.quads[1].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(layout.quads[2].kind, TextQuad::Kind::SPRITE);
  EXPECT_EQ(layout.sprites[layout.quads[2].sprite].name, "Icon_Might");
  EXPECT_EQ(layout.quads[2].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(layout.quads[3].color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(layout.quads[4].color, Color::White());
  EXPECT_EQ(layout.quads[2].rect, (Rect{10, 0, 10, 10}));  // square, at the glyph top
}

TEST(TextLayout, TextOnACircleSpreadsOverTheArcCentredOnTheOffset) {
  TextLayoutSettings s = Box(400, 400);
  s.curve = TextCurve{100, 90, 90};
  TextLayout layout = Lay("abc", s);
  ASSERT_EQ(layout.quads.size(), 3u);
  const TextQuad& a = layout.quads[0];
  const TextQuad& b = layout.quads[1];
  const TextQuad& c = layout.quads[2];
  // The middle glyph sits on top, upright; its baseline on the circle puts its centre 3 further out.
  EXPECT_NEAR(b.rect.Center().x, 200, 1e-3);
  // A glyph is 12 high with its baseline 9 below the top, so its centre lies 3 above the baseline:
  // 100 + 3 from the circle's centre at (200, 200).
  EXPECT_NEAR(b.rect.Center().y, 200 - 103, 1e-3);
  EXPECT_NEAR(b.rotation, 0, 1e-4);
  // 15 pixels span 90 degrees: the outer glyph centres are 30 degrees to each side.
  EXPECT_NEAR(a.rotation, -30, 1e-3);
  EXPECT_NEAR(c.rotation, 30, 1e-3);
  EXPECT_LT(a.rect.Center().x, 200);
  EXPECT_GT(c.rect.Center().x, 200);
  EXPECT_NEAR(a.rect.Center().y, c.rect.Center().y, 1e-3);
}

TEST(TextLayout, TurnedTextReadsUpwardsAlongTheBoxHeight) {
  TextLayoutSettings s = Box(20, 100);
  s.turned90 = true;
  TextLayout layout = Lay("ab", s);
  ASSERT_EQ(layout.quads.size(), 2u);
  // The text starts at the bottom of the 100 high box: the first glyph's centre is 2.5 up from
  // there, the next one 5 further. 6 is half the line height, now measured across.
  EXPECT_EQ(layout.quads[0].rect.Center(), (Vector2{6, 97.5f}));
  EXPECT_EQ(layout.quads[1].rect.Center(), (Vector2{6, 92.5f}));
  EXPECT_EQ(layout.quads[0].rotation, -90);
  EXPECT_EQ(layout.size, (Vector2{12, 10}));
  // The lines run along the height, so a long text wraps at 100, not at 20.
  EXPECT_EQ(Lay(std::string(30, 'x'), s).lines.size(), 2u);
}
