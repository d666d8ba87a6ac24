// The text of references in saves, the converter installer and escaped setting names.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "world/save/save_state.h"
#include "save_test_support.h"

namespace {

using namespace SaveTest;

TEST(SaveConverters, ReferencesAndListsOfReferences) {
  Engine::Config::ConverterRegistry registry;
  ASSERT_TRUE(Converters::TypeStringConverterInstaller::RegisterConverters(registry));
  // Find gives a pointer that is dereferenced at once, so the ASSERT above has to end the test
  // when registration fails.
  const auto& weapon = *registry.Find<Weapon::AssetReference>();
  const auto& road = *registry.Find<Road::AssetReference>();
  const auto& weapons = *registry.Find<std::vector<Weapon::AssetReference>>();

  EXPECT_EQ(weapon.ToText(Weapon::AssetReference(Guid(1))), Guid(1));
  EXPECT_EQ(weapon.FromText(Guid(1))->AssetGUID(), Guid(1));
  EXPECT_EQ(weapon.FromText("  ")->AssetGUID(), "") << "blank text is none";

  Road::AssetReference node(Guid(2), "Cliff");
  EXPECT_EQ(road.ToText(node), Guid(2) + ":Cliff");
  EXPECT_EQ(*road.FromText(Guid(2) + ":Cliff"), node);
  // The same node has two spellings: the text form joins guid and name with a colon, the runtime
  // key puts the name in brackets.
  EXPECT_EQ(road.FromText(Guid(2) + ":Cliff")->RuntimeKey(), Guid(2) + "[Cliff]");
  EXPECT_EQ(*road.FromText("\"" + Guid(2) + ":Old Pier\""), Road::AssetReference(Guid(2), "Old Pier"))
      << "a name the text form had to quote reads back whole";

  // The number before '-' is a claim; the size follows the entries that are really there. "2-guid;
  // ;" drops the blank one and gives 1, 2147483647 with one entry also gives 1, and a count that
  // is not a number gives an empty list.
  const std::vector<std::pair<std::string, size_t>> lists = {
      {"", 0}, {"2-" + Guid(1) + "; ;", 1}, {"x-" + Guid(1) + ";", 0}, {"\"1-" + Guid(1) + ";\"", 1},
      {"2147483647-" + Guid(1) + ";", 1}};
  for (const auto& [text, count] : lists) EXPECT_EQ(weapons.FromText(text)->size(), count) << text;
  EXPECT_EQ(weapons.ToText({}), "");
  // A reference that is no guid is written as a blank entry and still counted, hence "2-".
  EXPECT_EQ(weapons.ToText({Weapon::AssetReference(Guid(1)), Weapon::AssetReference("not a guid")}),
            "2-" + Guid(1) + "; ;");

  // Registration is once per registry: a second one is refused with the library's error.
  Engine::LogCapture log;
  EXPECT_FALSE(Converters::TypeStringConverterInstaller::RegisterConverters(registry));
  EXPECT_TRUE(log.Contains("is already registered."));
}

TEST(SaveKeys, EscapedNamesReadBackAndPlainNamesStayPlain) {
  // Escapes are '%' and two hex digits, so '=' becomes %3D. Position matters: the '[' that opens a
  // name is escaped while the later ']' stays. The empty name needs a key of its own, a lone '%'.
  const std::vector<std::pair<std::string, std::string>> table = {
      {"Gold", "Gold"},         {"quest_2.done", "quest_2.done"}, {"a=b", "a%3Db"},  {"#x;y", "%23x%3By"},
      {"[s]", "%5Bs]"},         {" x ", "%20x%20"},               {"100%", "100%25"}, {"", "%"},
      {"\"q\"\n", "%22q%22%0A"}, {"back\\slash", "back%5Cslash"}, {"Zoë", "Zoë"}};
  for (const auto& [name, key] : table) {
    EXPECT_EQ(SaveState::EscapeKey(name), key);
    EXPECT_EQ(SaveState::UnescapeKey(key), name);
    EXPECT_TRUE(Engine::Config::Document::IsWritableSettingName(key)) << key;
  }
  // "zz" is not hex and "%4" is one digit short, so neither is taken for an escape.
  EXPECT_EQ(SaveState::UnescapeKey("%zz%4"), "%zz%4") << "a stray '%' stands for itself";
}

}  // namespace
