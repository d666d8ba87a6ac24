// The player's status panel as the location screen places it: gold and attribute texts, the
// ally's portrait and the counted gold update.
#include <gtest/gtest.h>

#include "location_test_support.h"
#include "screens/location/character_status_display.h"

namespace {

using namespace LocationTest;
using World::Locations::UI::CharacterStatusDisplay;

// The accessors below look things up in the scene that Open stores, so a test must call Open
// before it uses them.
class StatusPanel : public LocationGame {
 protected:
  std::unique_ptr<Location> harbour = Make<Location>({{"_displayName", std::string("Harbour")}});
  Engine::Scene* scene = nullptr;

  void SetUp() override { Register(Guid(1), *harbour); }
  // Kept out of SetUp so that a test can first give the player an ally or a portrait for the panel
  // to find when it is built.
  void Open() {
    scene = OpenLocation(*harbour);
    ASSERT_NE(scene, nullptr);
  }
  CharacterStatusDisplay& Display() { return *Find(*scene, "PlayerStatus").GetComponent<CharacterStatusDisplay>(); }
  Engine::UI::Text& Gold() { return *Find(*scene, "PlayerStatus/Gold").GetComponent<Engine::UI::Text>(); }
  std::string Attributes() { return TextOf(*scene, "PlayerStatus/Attributes"); }
  // The exact markup the panel writes: the icon at its own size, a line break, then the bare
  // number, so 25 funds end in a second line of "25".
  static std::string GoldText(int funds) {
    return "<size=36><sprite name=\"Icon_Gold_Currency_L\"></size>\n" + std::to_string(funds);
  }
};

TEST_F(StatusPanel, GoldIsWrittenAtStartEvenWhenZeroAndOnlyWhenItChanges) {
  Open();
  EXPECT_EQ(Gold().GetText(), GoldText(0));
  // A marker that any rewrite would wipe out. Setting 0 over 0 has to leave it standing.
  Gold().SetText("untouched");
  Display().SetCurrentFunds(0);
  EXPECT_EQ(Gold().GetText(), "untouched");
  // 25 differs from the 0 last written, so this time the text is replaced, marker and all.
  player->SetCurrency(25);
  Display().UpdateGoldImmediate();
  EXPECT_EQ(Gold().GetText(), GoldText(25));
  EXPECT_EQ(Display().GetCurrentFunds(), 25);
}

TEST_F(StatusPanel, GoldCountsUpToThePlayersPurseOverHalfASecond) {
  Open();
  player->SetCurrency(100);
  Display().DoGoldUpdateAnim();
  // Midway the amount must lie strictly between 0 and 100, which rules out both a jump and a late
  // start. The next step brings the total to 0.55 seconds, just past the end of the count.
  Advance(0.25);
  EXPECT_GT(Display().GetCurrentFunds(), 0);
  EXPECT_LT(Display().GetCurrentFunds(), 100);
  Advance(0.3);
  EXPECT_EQ(Gold().GetText(), GoldText(100));
}

TEST_F(StatusPanel, WithoutAnAllyThePortraitHidesAndAttributesTakeTheWholeWidth) {
  Open();
  EXPECT_FALSE(Find(*scene, "PlayerStatus/Ally").ActiveSelf());
  EXPECT_FALSE(Find(*scene, "PlayerStatus/PlayerPortrait/Picture").GetComponent<Engine::UI::Image>()->Enabled());
  // Compared with the panel's own setting, so a change of layout width does not break the test.
  EXPECT_EQ(Find(*scene, "PlayerStatus/Attributes").Transform().sizeDelta.x, Display()._attributePanelWidthWithoutAlly);
  const std::string plain = "#F2EDE0";  // the attribute text's own colour
  EXPECT_EQ(Attributes(), "<sprite name=\"Icon_Might\"> <color=" + plain + ">3</color>\n"
                          "<sprite name=\"Icon_Arcane1\"> <color=" + plain + ">2</color>\n"
                          "<sprite name=\"Icon_Ruse\"> <color=" + plain + ">4</color>");
}

TEST_F(StatusPanel, OnlyTheAttributeTheAllyRaisesCarriesTheBuffTint) {
  // Against the player's 3, 2 and 4 the ally brings 3, 6 and 1: one equal, one higher, one lower.
  // The higher value wins for each, giving 3, 6 and 4, and just the 6 comes from the ally.
  auto ally = Make<Character>({{"_name", std::string("Brann")}, {"_might", 3}, {"_arcane", 6}, {"_ruse", 1},
                               {"_iconAsset", Ref(SPRITE.AssetGUID(), "Picture")}});
  Register(Guid(40), *ally);
  loadout.ally = Character::AssetReference(Guid(40));
  // A different sprite from the ally's, so that swapped portraits would be noticed.
  player->SetIconAsset(AtlasedSpriteReference(OTHER_SPRITE));
  Open();
  EXPECT_TRUE(Find(*scene, "PlayerStatus/Ally").ActiveSelf());
  for (auto [path, sprite] : {std::pair{"PlayerStatus/Ally/Picture", SPRITE},
                              std::pair{"PlayerStatus/PlayerPortrait/Picture", OTHER_SPRITE}}) {
    auto* picture = Find(*scene, path).GetComponent<Engine::UI::Image>();
    ASSERT_NE(picture->GetSprite(), nullptr) << path;
    // The test sprites carry the key they were requested by as their name, which tells the two
    // pictures apart.
    EXPECT_EQ(picture->GetSprite()->name, sprite.RuntimeKey());
    EXPECT_TRUE(picture->Enabled()) << path;
  }
  const std::string plain = "#F2EDE0";
  // An equal might stays the player's own.
  EXPECT_EQ(Attributes(), "<sprite name=\"Icon_Might\"> <color=" + plain + ">3</color>\n"
                          "<sprite name=\"Icon_Arcane1\"> <color=#00FF00>6<sprite name=\"Icons_Buff\" tint></color>\n"
                          "<sprite name=\"Icon_Ruse\"> <color=" + plain + ">4</color>");

  // The panel releases both portraits' loads when it goes.
  size_t releases = loader->Releases().size();
  hub.runtime.Scenes().Unload(*scene);
  hub.Settle(2);
  std::vector<std::string> released(loader->Releases().begin() + static_cast<long>(releases), loader->Releases().end());
  EXPECT_NE(std::find(released.begin(), released.end(), SPRITE.RuntimeKey()), released.end());
  EXPECT_NE(std::find(released.begin(), released.end(), OTHER_SPRITE.RuntimeKey()), released.end());
}

}  // namespace
