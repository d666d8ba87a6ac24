/*
 * Checks how tags between @ signs in dialogue text are found and replaced. The parser asks the
 * registered local directory first, then the global one, then the dynamic tags that read the
 * player and the loadout, and otherwise shows the bare name. The fixture builds a fake world with
 * a player and one asset for each loadout slot.
 */
#include <gtest/gtest.h>

#include "narrative/conversations/tag_parser.h"
#include "world/inventory/loadout.h"
#include "world/world_test_support.h"

using namespace Vardune;
using namespace Vardune::Conversations::TagSystem;
using VarduneTest::Guid;

namespace {

struct Tags : ::testing::Test {
  VarduneTest::FakeWorld world;
  std::unique_ptr<PlayerCharacter> player = VarduneTest::Make<PlayerCharacter>({{"_name", std::string("Ann")}});
  std::unique_ptr<Weapon> sword = VarduneTest::Make<Weapon>({{"_displayName", std::string("Old Sword")}});
  std::unique_ptr<Armor> coat = VarduneTest::Make<Armor>({{"_displayName", std::string("Oilskin")}});
  std::unique_ptr<Character> bran = VarduneTest::Make<Character>({{"_name", std::string("Bran")}});
  Inventory::Loadout loadout;
  GameState::GlobalStateDirectory global{{}};
  GameState::TransientStateDirectory local;
  // The order of these members matters: the resolver refers to the world and the parser is built
  // with the resolver, so each must be declared after what it uses.
  DynamicTagResolver dynamicTags{world};
  TagParser parser{global, dynamicTags};

  Tags() {
    world.player = player.get();
    world.Add(Guid(1), *sword);
    world.Add(Guid(2), *coat);
    world.Add(Guid(3), *bran);
  }
};

}  // namespace

TEST_F(Tags, MatchingFollowsTheGreedyPattern) {
  struct Case {
    const char* text;
    const char* shown;
  };
  // Unknown tags show their bare names, so the output shows what matched.
  const Case cases[] = {
      {"@A@@B@", "A@@B"},    {"@A@B@", "A@B"},       {"@A@ @B@", "A B"},      {"10@ each@", "10@ each@"},
      {"@@", "@@"},          {"@@A@", "@A"},         {"a@b", "a@b"},          {"@x@\n@y@", "x\ny"},
      {"", ""},              {"@ü@!", "ü!"},         {"player_name: @player_name@", "player_name: player_name"},
  };
  for (const auto& c : cases) EXPECT_EQ(parser.Parse(c.text), c.shown) << c.text;
}

TEST_F(Tags, LocalThenGlobalThenDynamicThenBareName) {
  global.Tags()["WHO"] = "global";
  global.Tags()["GOLD"] = "5";
  global.Tags()["EMPTY"] = "";
  local.Tags()["WHO"] = "local";
  local.Tags()["NESTED"] = "@PLAYER_NAME@";
  global.Tags()["PLAYER_NAME"] = "Nobody";

  EXPECT_EQ(parser.Parse("@WHO@"), "global");
  parser.RegisterLocalStateProvider(local);
  // An empty value still counts as found, so the brackets stay empty instead of showing the name
  // EMPTY.
  EXPECT_EQ(parser.Parse("@WHO@ @GOLD@ @GOLD@ [@EMPTY@] @FOO@"), "local 5 5 [] FOO");
  EXPECT_EQ(parser.Parse("@NESTED@"), "@PLAYER_NAME@");  // values are not parsed again
  // The global tag hides the dynamic one of the same name, which would have given "Ann".
  EXPECT_EQ(parser.Parse("Hello @PLAYER_NAME@!"), "Hello Nobody!");

  GameState::TransientStateDirectory other;
  parser.UnregisterLocalStateProvider(other);  // only the registered one clears it
  EXPECT_EQ(parser.LocalStateProvider(), &local);
  parser.UnregisterLocalStateProvider(local);
  EXPECT_EQ(parser.Parse("@WHO@"), "global");
}

TEST_F(Tags, TheFiveDynamicTags) {
  player->SetCurrency(0);
  EXPECT_EQ(parser.Parse("Hello @PLAYER_NAME@! @CURRENT_CURRENCY@ gold."), "Hello Ann! 0 gold.");
  // No loadout, or empty slots: the bare names show.
  EXPECT_EQ(parser.Parse("@EQUIPPED_WEAPON@ @EQUIPPED_ARMOR@ @EQUIPPED_ALLY@"), "EQUIPPED_WEAPON EQUIPPED_ARMOR EQUIPPED_ALLY");
  player->SetLoadout(&loadout);
  EXPECT_EQ(parser.Parse("@EQUIPPED_WEAPON@"), "EQUIPPED_WEAPON");

  // The player was given a pointer to this loadout, so changes made here show in the next parse
  // without setting it again.
  loadout.weapon = Weapon::AssetReference(Guid(1));
  loadout.armor = Armor::AssetReference(Guid(2));
  loadout.ally = Character::AssetReference(Guid(3));
  player->SetCurrency(12345);
  EXPECT_EQ(parser.Parse("@EQUIPPED_WEAPON@, @EQUIPPED_ARMOR@, @EQUIPPED_ALLY@, @CURRENT_CURRENCY@"),
            "Old Sword, Oilskin, Bran, 12345");
  loadout.weapon = Weapon::AssetReference(Guid(9));  // not in the world
  EXPECT_EQ(parser.Parse("@EQUIPPED_WEAPON@"), "EQUIPPED_WEAPON");
  std::string value = "stale";
  // Dynamic tag names are case-sensitive. A failed lookup clears the output, so the old text
  // cannot be taken for a result.
  EXPECT_FALSE(dynamicTags.TryResolveTag("player_name", value));
  EXPECT_EQ(value, "");
}
