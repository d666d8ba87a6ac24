/*
 * Checks how typed records and asset references pass to and from configuration sections. A record
 * lists its fields in Describe, which WriteRecord and ReadRecord use to pair each field with a
 * setting of the same name; reference types go through converters looked up by type in a
 * ConverterRegistry. The fixture fills one registry for its tests, while others build their own to
 * show what happens when a converter is absent or registered twice. Further tests cover the text
 * forms of references and the readers that fall back to a default.
 */
#include <gtest/gtest.h>

#include "engine/config/document.h"
#include "engine/config/reference_converters.h"
#include "engine/config/section_mapper.h"
#include "engine/core/log.h"

using namespace Engine;
using namespace Engine::Config;

namespace {

// These three types are declared but not defined; they serve only as template arguments that make
// each reference type distinct, so each needs its own converter.
struct Weapon;
struct Character;
struct RuneCard;
using WeaponRef = AssetReferenceOf<Weapon>;
using CharacterRef = AssetReferenceOf<Character>;
using RuneCardRef = AssetReferenceOf<RuneCard>;

// The gap between 0 and 4 is used below: the number 1 matches no enumerator and must be refused on
// reading.
enum class Mood { CALM = 0, ANGRY = 4 };

const std::string G1 = "0123456789abcdef0123456789abcdef";
const std::string G2 = "fedcba9876543210fedcba9876543210";

}  // namespace

// A specialization can't be declared inside the unnamed namespace, which is therefore closed here
// and opened again afterwards. It must also come before the first use that would instantiate the
// template for Mood.
template <>
struct Engine::Data::EnumNames<Mood> {
  // Repeats the numbers of Mood, so a change to the enum has to be made here as well.
  static constexpr std::array<EnumName, 2> values{{{0, "CALM"}, {4, "ANGRY"}}};
};

namespace {

// Several defaults differ from zero or empty, so a test can tell a field left alone from one that
// was overwritten with a blank value.
struct TestLoadout {
  WeaponRef weapon;
  CharacterRef ally;
  std::vector<RuneCardRef> runeCardDeck;
  int32_t index = 7;
  bool isActive = false;
  std::string label = "unnamed";
  float scale = 1.0f;
  std::vector<int32_t> numbers;
  std::vector<std::string> tags;
  Mood mood = Mood::CALM;
  Vector2 offset;
  Color tint;

  // The order of these calls is the order of the written settings, and the strings are their
  // names. The same list serves reading, which assigns through the references, so the method can't
  // be const.
  void Describe(Data::FieldVisitor& v) {
    v.Field("weapon", weapon);
    v.Field("ally", ally);
    v.Field("runeCardDeck", runeCardDeck);
    v.Field("index", index);
    v.Field("isActive", isActive);
    v.Field("label", label);
    v.Field("scale", scale);
    v.Field("numbers", numbers);
    v.Field("tags", tags);
    v.Field("mood", mood);
    v.Field("offset", offset);
    v.Field("tint", tint);
  }
};

class ConfigMapping : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(converters.Register<WeaponRef>(std::make_unique<ReferenceConverter<WeaponRef>>()));
    ASSERT_TRUE(converters.Register<CharacterRef>(std::make_unique<ReferenceConverter<CharacterRef>>()));
    ASSERT_TRUE(converters.Register<RuneCardRef>(std::make_unique<ReferenceConverter<RuneCardRef>>()));
    // The list type needs its own entry; a converter for the element type does not cover a vector
    // of it.
    ASSERT_TRUE(
        converters.Register<std::vector<RuneCardRef>>(std::make_unique<ReferenceListConverter<RuneCardRef>>()));
  }
  ConverterRegistry converters;
};

}  // namespace

TEST_F(ConfigMapping, RecordWritesOneSettingPerFieldAndReadsBack) {
  TestLoadout out;
  out.weapon = WeaponRef(G1);
  // The empty third reference still counts when written: the text starts with "3-", and its place
  // holds a single space before the closing semicolon.
  out.runeCardDeck = {RuneCardRef(G1), RuneCardRef(G2, "Node"), RuneCardRef()};
  out.index = 3;
  out.isActive = true;
  out.label = "Night #2; {best}";
  out.scale = 0.5f;
  out.numbers = {-1, 0, 42};
  out.tags = {"a b", "", "c,d"};
  out.mood = Mood::ANGRY;
  out.offset = {1.5f, -2};
  out.tint = {0.25f, 0.5f, 0.75f, 1};

  Document doc;
  WriteRecord(doc["Loadout0"], out, converters);
  std::string text = doc.ToText();
  EXPECT_EQ(text,
            "[Loadout0]\n"
            "weapon=" + G1 + "\n"
            "ally=\n"
            "runeCardDeck=\"3-" + G1 + ";" + G2 + ":Node; ;\"\n"
            "index=3\n"
            "isActive=True\n"
            "label=\"Night #2; {best}\"\n"
            "scale=0.5\n"
            "numbers={-1,0,42}\n"
            "tags={\"a b\",\"\",\"c,d\"}\n"
            "mood=ANGRY\n"
            "offset={1.5,-2}\n"
            "tint={0.25,0.5,0.75,1}\n");

  ReadResult read = Document::Read(text);
  ASSERT_TRUE(read) << read.error.ToString();
  TestLoadout in;
  in.ally = CharacterRef(G2);  // an empty setting reads as none
  LogCapture capture;
  EXPECT_TRUE(ReadRecord(read.document->GetSection("loadout0"), in, converters));
  // Neither the empty "ally" setting nor the blank list element may cause a log entry.
  EXPECT_TRUE(capture.Lines().empty());
  EXPECT_EQ(in.weapon, out.weapon);
  EXPECT_EQ(in.ally, CharacterRef());
  // The invalid element was written blank and is dropped on reading.
  EXPECT_EQ(in.runeCardDeck, (std::vector<RuneCardRef>{RuneCardRef(G1), RuneCardRef(G2, "Node")}));
  EXPECT_EQ(in.index, 3);
  EXPECT_TRUE(in.isActive);
  EXPECT_EQ(in.label, out.label);
  EXPECT_EQ(in.scale, 0.5f);
  EXPECT_EQ(in.numbers, out.numbers);
  EXPECT_EQ(in.tags, out.tags);
  EXPECT_EQ(in.mood, Mood::ANGRY);
  EXPECT_EQ(in.offset, out.offset);
  EXPECT_EQ(in.tint, out.tint);
}

TEST_F(ConfigMapping, MissingSettingsKeepFieldsAndBadOnesAreLogged) {
  // Each line tests another fault: text for a number, a number without an enumerator, one bad list
  // element, an empty list, and one component where a vector needs two.
  ReadResult read = Document::Read(
      "[L]\n"
      "index=seven\n"
      "mood=1\n"
      "numbers={1,x,3}\n"
      "tags={}\n"
      "offset={1}\n");
  ASSERT_TRUE(read);
  TestLoadout in;
  in.tags = {"old"};
  in.weapon = WeaponRef(G1);
  LogCapture capture;
  // One bad setting makes the result false but doesn't stop the read: index fails first, yet
  // numbers and tags are still filled.
  EXPECT_FALSE(ReadRecord(read.document->GetSection("L"), in, converters));
  EXPECT_EQ(capture.Texts(LogLevel::WARNING).size(), 4u);  // index, mood, numbers, offset
  EXPECT_EQ(in.index, 7);
  EXPECT_EQ(in.mood, Mood::CALM);
  // A bad element becomes 0 and keeps its place, so {1,x,3} still gives three numbers; a bad
  // single value leaves the field as it was.
  EXPECT_EQ(in.numbers, (std::vector<int32_t>{1, 0, 3}));
  // A setting that is present but holds {} replaces the old list, unlike a missing one, which
  // keeps the field.
  EXPECT_TRUE(in.tags.empty());
  EXPECT_EQ(in.weapon, WeaponRef(G1));
  EXPECT_EQ(in.label, "unnamed");
  EXPECT_EQ(in.offset, Vector2());
}

TEST_F(ConfigMapping, ReferencesWithoutAConverterAreLoggedNotGuessed) {
  ConverterRegistry bare;
  TestLoadout out;
  out.weapon = WeaponRef(G1);
  Document doc;
  LogCapture capture;
  WriteRecord(doc["L"], out, bare);
  // Uses FindSetting because indexing would create the very setting whose absence is checked.
  EXPECT_EQ(doc["L"].FindSetting("weapon"), nullptr);
  EXPECT_TRUE(capture.Contains("no converter is registered"));
}

TEST(ConfigReferences, TextForms) {
  using R = AssetReference;
  EXPECT_EQ(ReferenceText::Format(R(G1)), G1);
  EXPECT_EQ(ReferenceText::Format(R(G1, "Node 3")), G1 + ":Node 3");
  EXPECT_EQ(ReferenceText::Format(R()), "");
  EXPECT_EQ(ReferenceText::Parse(G1), R(G1));
  // A single reference ends its name at the second colon and drops "extra", while the list cases
  // below keep "Gate:x" whole.
  EXPECT_EQ(ReferenceText::Parse(G1 + ":Bridge:extra"), R(G1, "Bridge"));
  EXPECT_EQ(ReferenceText::Parse("  "), R());
  EXPECT_EQ(R(G1, "Bridge").RuntimeKey(), G1 + "[Bridge]");

  struct ListCase {
    std::string text;
    std::vector<R> expected;
  };
  // The form is a count, a dash, then elements that each end in a semicolon. A count that is
  // missing, not a number or too large to parse gives an empty list; one that parses but exceeds
  // the elements present gives just those elements.
  const ListCase cases[] = {
      {"", {}},
      {"\"2-" + G1 + "; ;\"", {R(G1)}},
      {"3-" + G1 + ";" + G2 + ":Gate:x;" + G1 + ";", {R(G1), R(G2, "Gate:x"), R(G1)}},
      {"x-" + G1 + ";", {}},
      {"-" + G1 + ";", {}},
      // A count far beyond what the text holds sizes nothing.
      {"2000000000-" + G1 + ";", {R(G1)}},
      {"99999999999999999999-" + G1 + ";", {}},
      {"1-", {}},
  };
  for (const ListCase& c : cases) {
    EXPECT_EQ(ReferenceText::ParseList(c.text), c.expected) << c.text;
  }

  ReferenceListConverter<AssetReference> list;
  EXPECT_EQ(list.ToText({}), "");
  // An invalid reference is written as a blank but still counted, hence the 3. A name of only
  // spaces is left out together with its colon.
  EXPECT_EQ(list.ToText({R(G1), R("not a guid"), R(G2, " ")}), "3-" + G1 + "; ;" + G2 + ";");
}

TEST(ConfigRegistry, SecondConverterForATypeIsRefused) {
  ConverterRegistry registry;
  EXPECT_TRUE(registry.Register<WeaponRef>(std::make_unique<ReferenceConverter<WeaponRef>>()));
  std::string error;
  LogCapture capture;
  EXPECT_FALSE(registry.Register<WeaponRef>(std::make_unique<ReferenceConverter<WeaponRef>>(), &error));
  // The message holds the fully qualified type name, so renaming Weapon or moving it to another
  // namespace changes the expected text.
  EXPECT_EQ(error, "A converter for type 'Engine::AssetReferenceOf<(anonymous namespace)::Weapon>' is already registered.");
  EXPECT_TRUE(capture.HasErrors());
  // The refused call leaves the first converter in place.
  EXPECT_NE(registry.Find<WeaponRef>(), nullptr);
  EXPECT_EQ(registry.Find<CharacterRef>(), nullptr);
}

TEST_F(ConfigMapping, ValueOrDefaultReaders) {
  ReadResult read = Document::Read(
      "[S]\n"
      "good=12\n"
      "empty=\n"
      "bad=twelve\n"
      "list={1,2}\n"
      "ref=" + G2 + ":Gate\n");
  ASSERT_TRUE(read);
  Section& s = read.document->GetSection("S");
  struct Case {
    const char* name;
    int expected;
    bool warns;
  };
  // An empty or absent setting yields the default silently; a value that is there but can't be
  // read as an int, such as "twelve" or a list, yields it with a warning.
  for (const Case& c : {Case{"good", 12, false}, Case{"empty", 5, false}, Case{"bad", 5, true},
                        Case{"list", 5, true}, Case{"absent", 5, false}}) {
    // A new capture per case keeps one case's warning from counting for the next.
    LogCapture capture;
    EXPECT_EQ(s[c.name].GetValueOrDefault(5), c.expected) << c.name;
    EXPECT_EQ(!capture.Texts(LogLevel::WARNING).empty(), c.warns) << c.name;
  }
  LogCapture capture;
  EXPECT_EQ(s["bad"].GetValueOrDefault(true), true);
  EXPECT_EQ(s["empty"].GetValueOrDefault(std::string("dflt")), "dflt");
  // The default's type selects the parser, so the same text 12 is read here as a byte.
  EXPECT_EQ(s["good"].GetValueOrDefault(uint8_t{1}), uint8_t{12});
  EXPECT_EQ(s["ref"].GetValueOrDefault(converters, WeaponRef()), WeaponRef(G2, "Gate"));
  EXPECT_EQ(s["empty"].GetValueOrDefault(converters, WeaponRef(G1)), WeaponRef(G1));
  // SetUp registers no converter for int, yet the value is read: plain types work through this
  // overload without one.
  EXPECT_EQ(s["good"].GetValueOrDefault(converters, 3), 12);
  EXPECT_TRUE(capture.Contains("'bad'"));

  // Setting through the registry, and a type without a converter.
  EXPECT_TRUE(s["w"].SetValue(converters, WeaponRef(G1, "Edge")));
  EXPECT_EQ(s["w"].RawValue(), G1 + ":Edge");
  // WeaponRef has a converter but AssetReference has none, and the lookup doesn't substitute one
  // for the other. The refused call must leave the earlier value untouched.
  EXPECT_FALSE(s["w"].SetValue(converters, AssetReference(G2)));
  EXPECT_EQ(s["w"].RawValue(), G1 + ":Edge");
  EXPECT_FALSE(s["w"].TryGetValue<AssetReference>(converters));
}
