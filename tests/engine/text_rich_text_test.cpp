/*
 * Feeds literal markup to RichText::Parse and checks the flat result: a list of characters, each
 * holding an index into a style list and, for icons, one into a sprite list. Apart from sprites,
 * accepted tags leave no characters behind, so a test finds a character by counting what stays
 * visible. Markup that cannot be read as a tag is kept as text, and undecodable bytes turn into
 * U+FFFD.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/rich_text.h"

using namespace Engine;

namespace {

// Fetches the character with at(), so a wrong position throws instead of reading past the end; the
// style index stored in it is then used unchecked.
const TextStyle& StyleAt(const RichText& t, size_t i) { return t.styles[t.chars.at(i).style]; }

}  // namespace

TEST(RichText, TagsAreRemovedAndUnknownOrMalformedTagsStayLiteral) {
  struct Case { std::string input, plain; };
  const Case cases[] = {
      {"plain", "plain"},
      {"<b>Bold</b> text", "Bold text"},
      {"<color=#A0FFDB>+5</color>", "+5"},
      {"<#FF0000>red</color>", "red"},
      {"<size=72>x</size><size=80%>y</size>", "xy"},
      {"<line-height=70%><size=120%><sup><b>Ana</b></sup></size>\n</line-height>Hi", "Ana\nHi"},
      {"Buy: 5<sprite name=\"Icon_Gold_Currency\" tint>", "Buy: 5\uFFFC"},
      {"<sprite name=\"Icon_Poison\" color=$A4EF82>", "\uFFFC"},
      {"a<i>b</i>", "a<i>b</i>"},                  // not a tag the game uses
      {"<color=#12345>x", "<color=#12345>x"},       // five digits
      {"<color=red>x", "<color=red>x"},
      {"<size=-3>x", "<size=-3>x"},
      {"<size=abc>x", "<size=abc>x"},
      {"<size=5000>x", "<size=5000>x"},             // no glyphs thousands of pixels high
      {"<line-height=70>x", "<line-height=70>x"},  // only shares of the normal distance
      {"<sprite>x", "<sprite>x"},
      {"<sprite name=\"A\" wobble>x", "<sprite name=\"A\" wobble>x"},
      {"<sprite name=\"A>x", "<sprite name=\"A>x"},
      {"a < b > c", "a < b > c"},
      {"1 <2 <b>3</b>", "1 <2 3"},                 // a '<' before the next '<' is text
      {"</b></color></size>end", "end"},           // closing what is not open does nothing
      {"line\r\nbreak", "line\nbreak"},
      {"", ""},
  };
  for (const auto& c : cases) {
    RichText t = RichText::Parse(c.input);
    EXPECT_EQ(t.PlainText(), c.plain) << c.input;
  }
}

TEST(RichText, StylesNestAndPop) {
  // The visible characters are a to g, at positions 0 to 6. The last size tag is left open and
  // still applies to g.
  RichText t = RichText::Parse("a<color=#FF000080>b<b>c<size=50%>d</size>e</b></color>f<size=72>g");
  ASSERT_EQ(t.CharacterCount(), 7);
  EXPECT_FALSE(StyleAt(t, 0).hasColor);
  EXPECT_TRUE(StyleAt(t, 1).hasColor);
  // Eight hex digits put alpha last: 0x80 is 128, so alpha is 128/255, about 0.5.
  EXPECT_EQ(StyleAt(t, 1).color, (Color{1, 0, 0, 128 / 255.0f}));
  EXPECT_TRUE(StyleAt(t, 2).bold);
  EXPECT_TRUE(StyleAt(t, 3).hasSize && StyleAt(t, 3).sizeIsPercent);
  EXPECT_EQ(StyleAt(t, 3).size, 50);
  EXPECT_TRUE(StyleAt(t, 4).bold && !StyleAt(t, 4).hasSize);
  EXPECT_FALSE(StyleAt(t, 5).hasColor || StyleAt(t, 5).bold);
  EXPECT_TRUE(StyleAt(t, 6).hasSize && !StyleAt(t, 6).sizeIsPercent);
  EXPECT_EQ(StyleAt(t, 6).size, 72);
}

TEST(RichText, SpritesCountAsOneCharacterWithTintOrColour) {
  RichText t = RichText::Parse(
      "1.5<sprite name=\"Icon_Might\" tint> <sprite name=\"Icon_Element_Ice\" color=$51ACD9>"
      "<sprite name=\"Icon_Might\" tint=1><sprite name=\"Icon_Might\">");
  ASSERT_EQ(t.CharacterCount(), 8);  // "1.5" + sprite + space + three sprites
  ASSERT_EQ(t.sprites.size(), 3u);   // the two tinted might icons share an entry
  EXPECT_EQ(t.sprites[t.chars[3].sprite].name, "Icon_Might");
  EXPECT_TRUE(t.sprites[t.chars[3].sprite].tint);
  const TextSprite& ice = t.sprites[t.chars[5].sprite];
  EXPECT_TRUE(ice.hasColor);
  EXPECT_EQ(ice.color, (Color{0x51 / 255.0f, 0xAC / 255.0f, 0xD9 / 255.0f, 1}));
  EXPECT_EQ(t.chars[6].sprite, t.chars[3].sprite);
  // Same name but no tint, so it has an entry of its own: sharing depends on more than the name.
  EXPECT_FALSE(t.sprites[t.chars[7].sprite].tint);
}

TEST(RichText, Utf8DecodesAndBadBytesBecomeReplacements) {
  // 0xC3 before '|' lacks its second byte and costs one replacement, while the '|' survives. E0 80
  // AF is an overlong form of '/', refused byte by byte, hence three replacements.
  RichText t = RichText::Parse("h\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80|\xFF|\xC3|\xE0\x80\xAF");
  std::u32string cps;
  for (const auto& c : t.chars) cps += c.codepoint;
  EXPECT_EQ(cps, U"h\u00E9 \u20AC \U0001F600|\uFFFD|\uFFFD|\uFFFD\uFFFD\uFFFD");
}

TEST(RichText, LongRunsOfOpeningBracketsStayText) {
  std::string hostile(20000, '<');
  hostile += "b>";
  // A parser that searched for the '>' afresh from each '<' would read some 200 million characters
  // here.
  RichText t = RichText::Parse(hostile);
  EXPECT_EQ(t.CharacterCount(), 20000 - 1);  // only the last '<' opens a tag
}
