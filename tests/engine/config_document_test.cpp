/*
 * Drives configuration documents through their text form in both directions: settings are filled
 * through sections, ToText turns the document into text, and Document::Read parses it back. Some
 * tests pin the exact characters written, some require only that values survive the trip, and
 * others feed raw text to see what the reader takes or refuses. A read result converts to true on
 * success and must be tested before its document is dereferenced; on failure its error holds a
 * line and a message. Tests share no state, and those that expect log output capture it
 * themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/config/document.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

using namespace Engine;
using namespace Engine::Config;

namespace {

// Writes one text value, reads the whole document back and returns what the value became.
std::string TextRoundTrip(const std::string& text, std::string* written = nullptr) {
  Document doc;
  doc["S"]["v"].SetValue(text);
  std::string out = doc.ToText();
  // Handed out before parsing, so the caller can still print the text when reading it back fails.
  if (written) *written = out;
  ReadResult read = Document::Read(out);
  // Each failing stage returns its own marker instead of asserting, so the caller's comparison
  // shows the stage beside the expected text.
  if (!read) return "<parse error: " + read.error.ToString() + ">";
  const Setting* s = read.document->GetSection("S").FindSetting("v");
  if (!s) return "<missing>";
  auto v = s->TryGetValue<std::string>();
  return v ? *v : "<not a text>";
}

}  // namespace

TEST(ConfigText, WritesTheSaveFormExactly) {
  Document doc;
  Section& meta = doc["Meta"];
  meta["PlayerName"].SetValue("Ann Lee");
  meta["MightLevel"].SetValue(-3);
  // DateTime takes year, month, day, but the text puts the month first and pads with zeros: {2026,
  // 3, 7, 9, 5, 2} becomes 03/07/2026 09:05:02, quoted because it holds a space.
  meta["TimeStamp"].SetValue(DateTime{2026, 3, 7, 9, 5, 2});
  meta["IsLocked"].SetValue(true);
  meta["Elapsed"].SetValue(12.5f);
  meta["Third"].SetValue(1.0f / 3.0f);
  meta["Big"].SetValue(1e10f);
  // A byte must come out as the number 200, not as a character.
  meta["Task"].SetValue(uint8_t{200});
  meta["weapon"].SetValue(std::string());
  // Elements are quoted one by one and only where needed: a stays bare, while the space in "b c"
  // and the semicolon in "x;y" call for quotes.
  meta["Entries"].SetValue(std::vector<std::string>{"a", "b c", "x;y"});
  // Indexing alone creates the section, so a bare header is expected in the text.
  doc["Empty"];
  doc["Player"]["Name"].SetValue("Ann");

  EXPECT_EQ(doc.ToText(),
            "[Meta]\n"
            "PlayerName=\"Ann Lee\"\n"
            "MightLevel=-3\n"
            "TimeStamp=\"03/07/2026 09:05:02\"\n"
            "IsLocked=True\n"
            "Elapsed=12.5\n"
            "Third=0.3333333\n"
            "Big=1E+10\n"
            "Task=200\n"
            "weapon=\n"
            "Entries={a,\"b c\",\"x;y\"}\n"
            "\n"
            "[Empty]\n"
            "\n"
            "[Player]\n"
            "Name=Ann\n");
}

TEST(ConfigText, EveryValueKindRoundTrips) {
  Document doc;
  Section& s = doc["Values"];
  s["int"].SetValue(INT32_MIN);
  // Lies outside the 32-bit range, so a reader that narrows to int32_t would fail here.
  s["int64"].SetValue(int64_t{-9000000000});
  s["byte"].SetValue(uint8_t{255});
  s["float"].SetValue(-0.000123f);
  s["double"].SetValue(0.1);
  s["flag"].SetValue(false);
  s["date"].SetValue(DateTime{2024, 2, 29, 23, 59, 59});
  // The elements cover what could confuse list parsing: an empty element, braces, the separator
  // itself, outer spaces, a quote with comment signs, a line break and a trailing backslash.
  s["list"].SetValue(std::vector<std::string>{"one", "", "{x}", "a,b", " pad ", "q\"#;", "line\nbreak", "back\\"});
  s["empty list"].SetValue(std::vector<std::string>{});

  ReadResult read = Document::Read(doc.ToText());
  ASSERT_TRUE(read) << read.error.ToString();
  const Section& r = read.document->GetSection("values");
  EXPECT_EQ(r.FindSetting("int")->TryGetValue<int32_t>(), INT32_MIN);
  EXPECT_EQ(r.FindSetting("int64")->TryGetValue<int64_t>(), int64_t{-9000000000});
  EXPECT_EQ(r.FindSetting("byte")->TryGetValue<uint8_t>(), uint8_t{255});
  // Compares for exact equality, so the written digits must be enough to restore the very same
  // float.
  EXPECT_EQ(r.FindSetting("float")->TryGetValue<float>(), -0.000123f);
  EXPECT_EQ(r.FindSetting("double")->TryGetValue<double>(), 0.1);
  EXPECT_EQ(r.FindSetting("flag")->TryGetValue<bool>(), false);
  EXPECT_EQ(r.FindSetting("date")->TryGetValue<DateTime>(), (DateTime{2024, 2, 29, 23, 59, 59}));
  EXPECT_EQ(r.FindSetting("list")->TryGetValue<std::vector<std::string>>(),
            (std::vector<std::string>{"one", "", "{x}", "a,b", " pad ", "q\"#;", "line\nbreak", "back\\"}));
  // An empty list is written as {} rather than as nothing, which keeps it distinct from an empty
  // setting.
  EXPECT_EQ(r.FindSetting("empty list")->RawValue(), "{}");
  EXPECT_EQ(r.FindSetting("empty list")->TryGetValue<std::vector<std::string>>(), std::vector<std::string>{});
}

TEST(ConfigText, HostileTextsRoundTripExactly) {
  // Nearly all of these hold characters the format itself uses, such as quotes, braces, comment
  // signs, brackets or line ends. The last literal is split in two because the b of "bom" would
  // otherwise be read as another hex digit of the escape.
  const std::vector<std::string> texts = {
      "",
      "plain",
      "with space",
      "{looks like a list}",
      "{}",
      "say \"hi\" # not a comment",
      "a\"b;c",
      "\"quoted whole\"",
      "\"",
      "\"#\"",
      "ends with backslash\\",
      "\\\"",
      "two\nlines",
      "cr\r\nlf",
      "  leading and trailing  ",
      "\ttab",
      "a=b=c",
      "[not a section]",
      "C:\\dir\\new",
      "#",
      ";",
      "x \\# y",
      "\xEF\xBB\xBF" "bom inside",
  };
  for (const std::string& text : texts) {
    std::string written;
    EXPECT_EQ(TextRoundTrip(text, &written), text) << "written as:\n" << written;
  }
}

TEST(ConfigText, ReadsCommentsQuotesAndSpacing) {
  auto text = Files::ReadText(std::string(VARDUNE_FIXTURES) + "/config/hand_edited.cfg");
  // Stops the test if the fixture can't be read, since the next line dereferences the text.
  ASSERT_TRUE(text);
  ReadResult read = Document::Read(*text);
  ASSERT_TRUE(read) << read.error.ToString();
  const Document& doc = *read.document;
  ASSERT_EQ(doc.SectionCount(), 2u);
  const Section& misc = *doc.FindSection("MISC");
  // RawValue keeps the quotes as they stand in the file; the typed read on the next line removes
  // them.
  EXPECT_EQ(misc.FindSetting("CurrentGame")->RawValue(), "\"Ann Lee.vdn\"");
  EXPECT_EQ(misc.FindSetting("currentgame")->TryGetValue<std::string>(), "Ann Lee.vdn");
  EXPECT_EQ(misc.FindSetting("Volume")->TryGetValue<float>(), 0.75f);
  const Section& inv = *doc.FindSection("Inventory");
  // Without the quotes, the first semicolon would start a comment and cut the value short.
  EXPECT_EQ(inv.FindSetting("Weapons")->RawValue(),
            "\"2-0123456789abcdef0123456789abcdef;fedcba9876543210fedcba9876543210:Blade;\"");
  EXPECT_TRUE(inv.FindSetting("Allies")->IsEmpty());
  EXPECT_EQ(inv.FindSetting("Tags")->TryGetValue<std::vector<std::string>>(),
            (std::vector<std::string>{"north", "south, east", "#1"}));
  // A backslash keeps '#' from starting a comment; the backslash stays in the value.
  EXPECT_EQ(inv.FindSetting("Escaped")->RawValue(), "a\\#b");
}

TEST(ConfigText, ListsAndDamagedValuesDoNotReadAsSingleValues) {
  Document doc;
  Section& s = doc["S"];
  // Raw values skip the formatting of SetValue, so the typed readers meet text that SetValue would
  // not write for them.
  s["list"].SetRawValue("{a,b}");
  s["word"].SetRawValue("abc");
  // One above INT32_MAX; the read must give no value rather than wrap. 256 does the same for a
  // byte, whose largest value is 255.
  s["overflow"].SetRawValue("2147483648");
  s["byte"].SetRawValue("256");
  // Well formed, but February has no 30th day, so the calendar is checked and not just the
  // pattern.
  s["date"].SetRawValue("02/30/2024 10:00:00");
  s["flag"].SetRawValue("yes");
  s["spaced"].SetRawValue(" 42 ");
  EXPECT_FALSE(s["list"].TryGetValue<std::string>());
  EXPECT_FALSE(s["list"].TryGetValue<int32_t>());
  EXPECT_FALSE(s["word"].TryGetValue<std::vector<std::string>>());
  EXPECT_FALSE(s["word"].TryGetValue<float>());
  EXPECT_FALSE(s["overflow"].TryGetValue<int32_t>());
  EXPECT_FALSE(s["byte"].TryGetValue<uint8_t>());
  EXPECT_FALSE(s["date"].TryGetValue<DateTime>());
  EXPECT_FALSE(s["flag"].TryGetValue<bool>());
  EXPECT_EQ(s["spaced"].TryGetValue<int32_t>(), 42);
  EXPECT_EQ(ValueText<bool>::Parse("TRUE"), true);
  EXPECT_TRUE(std::isinf(*ValueText<float>::Parse(ValueText<float>::Format(-INFINITY))));
  // NaN compares unequal even to itself, so the result is tested with isnan instead of EXPECT_EQ.
  EXPECT_TRUE(std::isnan(*ValueText<float>::Parse(ValueText<float>::Format(NAN))));
}

TEST(ConfigDocument, LooksUpWithoutCaseAndCreatesWhatIsMissing) {
  Document doc;
  Section& first = doc["Player"];
  Setting& name = first["Name"];
  name.SetValue("Ann");
  // Later additions must not move what callers already hold.
  for (int i = 0; i < 100; ++i) {
    doc["S" + std::to_string(i)];
    first["k" + std::to_string(i)];
  }
  // Compares addresses, not contents: the references taken before the 200 additions must still
  // name the same objects, so storage that moves its elements when it grows would break this.
  EXPECT_EQ(&doc["PLAYER"], &first);
  EXPECT_EQ(&first["name"], &name);
  EXPECT_EQ(name.RawValue(), "Ann");
  EXPECT_EQ(doc.FindSection("nothing"), nullptr);
  // Player plus S0 to S99 makes 101, which also proves that neither the PLAYER lookup nor the
  // failed FindSection added a section.
  EXPECT_EQ(doc.SectionCount(), 101u);
  EXPECT_TRUE(first["new"].IsEmpty());

  // Duplicates in a file are kept in order; the first one wins a lookup.
  ReadResult read = Document::Read("[A]\nk=1\nK=2\n[a]\nk=3\n");
  ASSERT_TRUE(read);
  EXPECT_EQ(read.document->SectionCount(), 2u);
  // [A] and [a] stay separate sections, and the lookup stops at the first. Inside it, k=1 comes
  // before K=2, so the result is 1 and never the 3 of the second section.
  EXPECT_EQ(read.document->FindSection("a")->FindSetting("k")->RawValue(), "1");
}

TEST(ConfigDocument, BrokenDocumentsFailWholeWithTheirLine) {
  struct Case {
    const char* text;
    int line;
  };
  const Case cases[] = {
      {"k=1\n", 1},                              // setting before any section
      {"# c\n\n[A]\nk=1\nno equals sign\n", 5},  // a line that is no setting
      {"[A]\n=value\n", 2},                      // empty name
      {"[A]\n  = v\n", 2},
      {"[A]\nk=1\n[B] trailing\n", 3},  // text after the header
      {"[A]\n[B\n", 2},                 // no closing bracket
      {"[A]\n[B#]\n", 2},               // the comment eats the closing bracket
      {"[A]\r\nk=1\r\n\r\nbad\r\n", 4},
  };
  for (const Case& c : cases) {
    ReadResult read = Document::Read(c.text);
    ASSERT_FALSE(read) << c.text;
    EXPECT_EQ(read.error.line, c.line) << c.text;
    EXPECT_FALSE(read.error.message.empty());
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(read.error.ToString().rfind("line " + std::to_string(c.line) + ": ", 0), 0u);
  }
  // What is no error: an empty text, comments only, a byte-order mark, an empty section name.
  for (const char* fine : {"", "  \n# only\n; comments\n", "\xEF\xBB\xBF[A]\nk=1", "[]\nk=v\n", "[A]\nk=\n"}) {
    EXPECT_TRUE(Document::Read(fine)) << fine;
  }
}

TEST(ConfigDocument, NamesThatWouldNotReadBackAreLeftOutAndLogged) {
  Document doc;
  doc["Good"]["ok"].SetValue(1);
  doc["Good"]["bad#tag"].SetValue(2);
  doc["Good"]["[bracket"].SetValue(3);
  doc["Good"]["two\nlines"].SetValue(4);
  doc["Good"]["a=b"].SetValue(5);
  doc["Bad]"]["k"].SetValue(6);
  doc["Good"]["raw"].SetRawValue("line\nbreak");
  // Starts after the document is filled, so only what ToText logs is counted.
  LogCapture capture;
  std::string text = doc.ToText();
  // Four setting names and one section name are refused. The setting k inside "Bad]" goes with its
  // section and adds no sixth entry.
  EXPECT_EQ(capture.Texts(LogLevel::ERROR).size(), 5u);
  ReadResult read = Document::Read(text);
  ASSERT_TRUE(read) << read.error.ToString() << "\n" << text;
  EXPECT_EQ(read.document->SectionCount(), 1u);
  const Section& good = *read.document->FindSection("Good");
  // Only "ok" and "raw" remain: a line break is refused in a name but kept in a value.
  EXPECT_EQ(good.SettingCount(), 2u);
  EXPECT_EQ(good.FindSetting("raw")->TryGetValue<std::string>(), "line\nbreak");
}

TEST(ConfigDocument, FilesAreWrittenAndReadWhole) {
  // The process id keeps test runs at the same time out of each other's directory.
  std::string dir = std::filesystem::temp_directory_path() / ("config_test_" + std::to_string(::getpid()));
  ASSERT_TRUE(Files::CreateDirectories(dir));
  std::string path = Files::Join(dir, "vardune.cfg");
  Document doc;
  doc["Misc"]["CurrentGame"].SetValue("My Game.vdn");
  ASSERT_TRUE(doc.WriteFile(path));
  ReadResult read = Document::ReadFile(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(read.document->ToText(), doc.ToText());

  ReadResult missing = Document::ReadFile(Files::Join(dir, "absent.cfg"));
  EXPECT_FALSE(missing);
  // Real lines start at 1, so 0 marks an error that belongs to no line of text.
  EXPECT_EQ(missing.error.line, 0);
  std::filesystem::remove_all(dir);
}
