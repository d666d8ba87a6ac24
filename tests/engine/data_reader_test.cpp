/*
 * Exercises the path from JSON text to C++ fields and back, plus creation of assets by registered
 * name. Sample and its nested types list their fields in Describe; the reader and the dumper both
 * work from that list. Read owns the problem and reference lists, and the context it hands out
 * lets ParseJson and ReadFields append to them. The tests then compare the fields, the problem
 * texts and the recorded reference sites.
 */
#include <gtest/gtest.h>

#include "engine/data/data_asset.h"
#include "engine/data/json_dump.h"
#include "engine/data/json_reader.h"
#include "engine/data/type_registry.h"

using namespace Engine;
using namespace Engine::Data;

namespace {

enum class Ring { ATTACK = 0, DEFENSE = 1 };

}  // namespace

// An explicit specialization has to stand in a namespace that encloses the template, so the
// unnamed namespace is closed before it and reopened after. The names serve both directions: the
// reader lists them when a value is unknown, and the dump writes them in place of the number.
template <>
struct Engine::Data::EnumNames<Ring> {
  static constexpr std::array<EnumName, 2> values{{{0, "ATTACK"}, {1, "DEFENSE"}}};
};

namespace {

struct Share {
  float normal = 0;
  // The non-zero default shows that a field absent from the JSON is left alone and not zeroed.
  int32_t weight = 1;
  void Describe(FieldVisitor& v) {
    v.Field("normal", normal);
    v.Field("weight", weight);
  }
};

struct Stop : DataAssetOf<Stop> {
  std::string label;
  void Describe(FieldVisitor& v) override { v.Field("label", label); }
};

struct Sample : DataAssetOf<Sample> {
  bool flag = false;
  // Stays 7 both when the key is missing and when its value is refused, which a default of 0 could
  // not tell from a stray write.
  int32_t count = 7;
  int64_t big = 0;
  float scale = 1;
  double precise = 0;
  std::string title;
  Ring ring = Ring::ATTACK;
  Vector2 at;
  Color tint;
  AssetReferenceOf<Sample> other;
  Share share;
  std::vector<int32_t> numbers;
  // std::vector<bool> packs its elements and yields proxies, not bool references, so this list
  // cannot be filled element by element like the others.
  std::vector<bool> switches;
  std::vector<Stop> stops;
  // The order of these calls is the order in which problems are reported, so moving a line here
  // changes the expected list in ReportsEveryProblemAtItsPointer.
  void Describe(FieldVisitor& v) override {
    v.Field("flag", flag);
    v.Field("count", count);
    v.Field("big", big);
    v.Field("scale", scale);
    v.Field("precise", precise);
    v.Field("title", title);
    v.Field("ring", ring);
    v.Field("at", at);
    v.Field("tint", tint);
    v.Field("other", other);
    v.Field("share", share);
    v.Field("numbers", numbers);
    v.Field("switches", switches);
    v.Field("stops", stops);
  }
};

// Deliberately not registered in the registry test, where it stands for an unknown type.
struct Other : DataAssetOf<Other> {};

// Mixes lower and upper case hex digits; the tests expect the key to keep that case.
const std::string kGuid = "0123456789abcdef0123456789ABCDEF";

struct Read {
  std::vector<ContentProblem> problems;
  std::vector<ReferenceSite> references;
  // The context points into this object, so the Read must outlive each call that uses it.
  ReadContext Context() { return ReadContext{"a.json", &problems, &references}; }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (auto& p : problems) out.push_back(p.Text());
    return out;
  }
};

}  // namespace

TEST(JsonReader, ReadsEveryFieldKindAndKeepsDefaultsOfMissingOnes) {
  // The raw string is broken around kGuid, giving one JSON string of the 32 digits followed by
  // [n1]. The value of big does not fit in 32 bits, and ring is given here by number, not by name.
  auto j = nlohmann::json::parse(R"({
    "flag": true, "big": 5000000000, "scale": 2.5, "precise": 0.125, "title": "Harbour",
    "ring": 1, "at": [3, 4], "tint": {"r": 0.5, "g": 0.25, "b": 0, "a": 1},
    "other": ")" + kGuid + R"([n1]", "share": {"normal": 0.7},
    "numbers": [1, 2, 3], "switches": [true, false], "stops": [{"name": "first", "label": "A"}]
  })");
  Sample s;
  Read r;
  ReadFields(j, s, "", r.Context());
  EXPECT_TRUE(r.problems.empty()) << ::testing::PrintToString(r.Texts());
  EXPECT_TRUE(s.flag);
  EXPECT_EQ(s.count, 7);
  EXPECT_EQ(s.big, 5000000000LL);
  EXPECT_FLOAT_EQ(s.scale, 2.5f);
  EXPECT_EQ(s.title, "Harbour");
  EXPECT_EQ(s.ring, Ring::DEFENSE);
  EXPECT_EQ(s.at, Vector2(3, 4));
  EXPECT_EQ(s.tint, Color(0.5f, 0.25f, 0, 1));
  EXPECT_EQ(s.other.RuntimeKey(), kGuid + "[n1]");
  EXPECT_FLOAT_EQ(s.share.normal, 0.7f);
  EXPECT_EQ(s.share.weight, 1);
  EXPECT_EQ(s.numbers, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(s.switches, (std::vector<bool>{true, false}));
  ASSERT_EQ(s.stops.size(), 1u);
  // Stop does not describe a name field; the reader takes "name" for the asset itself.
  EXPECT_EQ(s.stops[0].Name(), "first");
  EXPECT_EQ(s.stops[0].label, "A");
  ASSERT_EQ(r.references.size(), 1u);
  EXPECT_EQ(r.references[0].Pointer(), "/other");
  // The site refers to the field inside s, not to a copy, so s must stay in place while the list
  // is used.
  EXPECT_EQ(&r.references[0].Reference(), &s.other);
  EXPECT_EQ(r.references[0].target, std::type_index(typeid(Sample*)));
}

TEST(JsonReader, ReportsEveryProblemAtItsPointer) {
  // Each bad value hits a different check: 1.5e300 exceeds 64-bit integers, 1e39 exceeds the
  // largest float (about 3.4e38), and 3000000000 exceeds 2147483647. One bad value does not stop
  // the reading of the rest.
  auto j = nlohmann::json::parse(R"({
    "flag": 1, "count": 2.5, "precise": "x", "big": 1.5e300, "scale": 1e39, "ring": "SIDEWAYS", "at": [1],
    "other": "not-a-guid", "share": {"normal": 1, "bogus": 2}, "numbers": [1, "x", 3000000000],
    "mystery": 0, "stops": [{"name": 4}]
  })");
  Sample s;
  Read r;
  ReadFields(j, s, "", r.Context());
  // Problems follow Describe order, and unknown keys come after the known fields of their own
  // object: /share/bogus precedes /numbers/1, while /mystery comes last.
  std::vector<std::string> expected = {
      "a.json: /flag: expected true or false, found a number",
      "a.json: /count: expected an integer, found 2.5",
      "a.json: /big: expected an integer, found 1.5e+300",
      "a.json: /scale: number 1e+39 is out of range",
      "a.json: /precise: expected a number, found a string",
      "a.json: /ring: unknown value \"SIDEWAYS\" (one of ATTACK, DEFENSE)",
      "a.json: /at: expected 2 to 2 numbers",
      "a.json: /other: \"not-a-guid\" is not an asset reference (32 hex digits, optionally [sub-object])",
      "a.json: /share/bogus: unknown field \"bogus\"",
      "a.json: /numbers/1: expected an integer, found a string",
      "a.json: /numbers/2: integer 3000000000 is out of range",
      "a.json: /stops/0/name: expected a string, found a number",
      "a.json: /mystery: unknown field \"mystery\"",
  };
  EXPECT_EQ(r.Texts(), expected);
  EXPECT_EQ(s.count, 7);
  // Text that fails to parse as a reference must not leave a site behind.
  EXPECT_TRUE(r.references.empty());
}

TEST(JsonReader, ReferenceTextForms) {
  struct Case {
    std::string text;
    bool ok;
    std::string key;
  } cases[] = {
      {kGuid, true, kGuid},
      {kGuid + "[road node]", true, kGuid + "[road node]"},
      {kGuid + ":node", true, kGuid + "[node]"},
      {"", true, ""},
      {kGuid.substr(1), false, ""},
      {"01234567-89ab-cdef-0123-456789abcdef", false, ""},
      {kGuid + "[open", false, ""},
  };
  for (const auto& c : cases) {
    auto ref = ParseReferenceText(c.text);
    EXPECT_EQ(ref.has_value(), c.ok) << c.text;
    if (ref) {
      EXPECT_EQ(ref->RuntimeKey(), c.key) << c.text;
    }
  }
}

TEST(JsonReader, SyntaxErrorGivesLineAndColumn) {
  Read r;
  // On the third line, tru fills columns 8 to 10, so the error is noticed at the line break in
  // column 11.
  auto j = ParseJson("{\n  \"a\": 1,\n  \"b\": tru\n}", r.Context());
  EXPECT_FALSE(j.has_value());
  ASSERT_EQ(r.problems.size(), 1u);
  // Searching backwards from position 0 makes this a prefix test, which leaves the parser's own
  // wording after the position open.
  EXPECT_EQ(r.problems[0].Text().rfind("a.json: /: syntax error at line 3, column 11: ", 0), 0u) << r.problems[0].Text();
}

TEST(JsonDump, RoundTripsThroughTheReader) {
  Sample s;
  s.flag = true;
  s.title = "x";
  s.ring = Ring::DEFENSE;
  s.at = {1, 2};
  s.other = AssetReferenceOf<Sample>(kGuid, "n");
  s.numbers = {4, 5};
  s.stops.resize(2);
  s.stops[1].SetName("b");
  s.stops[1].label = "B";
  nlohmann::json j = DumpFields(s);
  EXPECT_EQ(j["ring"], "DEFENSE");
  // The first stop was given no name, so the key is left out of the dump.
  EXPECT_TRUE(j["stops"][0].find("name") == j["stops"][0].end());
  Sample back;
  Read r;
  ReadFields(j, back, "", r.Context());
  EXPECT_TRUE(r.problems.empty()) << ::testing::PrintToString(r.Texts());
  // Sample has no equality operator, so the two objects are compared through their dumps.
  EXPECT_EQ(DumpFields(back), j);
}

TEST(TypeRegistry, CreatesByNameAndTestsKinds) {
  TypeRegistry types;
  types.Register<Sample>("Sample");
  types.RegisterKind<DataAsset>("DataAsset");
  auto made = types.Create("Sample");
  ASSERT_NE(made, nullptr);
  EXPECT_NE(dynamic_cast<Sample*>(made.get()), nullptr);
  EXPECT_EQ(types.Create("Nope"), nullptr);
  EXPECT_EQ(*types.TypeNameOf(*made), "Sample");
  Other other;
  EXPECT_EQ(types.TypeNameOf(other), nullptr);
  // The answer has three states: yes, no, and nullopt when the kind asked about is itself
  // unregistered. An unregistered object such as other can still be tested against a registered
  // kind.
  EXPECT_EQ(types.IsOfKind(*made, typeid(Sample*)), true);
  EXPECT_EQ(types.IsOfKind(other, typeid(Sample*)), false);
  EXPECT_EQ(types.IsOfKind(other, typeid(DataAsset*)), true);
  EXPECT_EQ(types.IsOfKind(other, typeid(Other*)), std::nullopt);
  EXPECT_EQ(types.KindName(typeid(Sample*)), "Sample");
  auto copy = made->Clone();
  EXPECT_NE(dynamic_cast<Sample*>(copy.get()), nullptr);
}
