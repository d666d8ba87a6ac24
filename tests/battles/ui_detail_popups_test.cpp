/*
 * Opens the battle's detail pop-ups in a test scene and checks the texts, colours and visibility
 * they end up with. Open builds four displays under one root, binds two of them in the container
 * and runs a frame; until then the display pointers are null, so a test calls it before it touches
 * them. A test then prepares a stat, the player's turn data or a trait slot, shows it and reads
 * the widgets back. Expected tints come from the fixture's shared colours, while the untinted
 * colour is captured while the scene is built.
 */
#include <gtest/gtest.h>

#include "battles/ui/battle_detail_displays.h"
#include "ui_widgets_fixture.h"
#include "world/content/equipment.h"

using namespace BattleUiTest;
using Vardune::Battles::BattleBuffDetailTracker;
using Vardune::Battles::CharacterTurn;
using Vardune::Battles::UI::AllyCardDetailDisplay;
using Vardune::Battles::UI::BuffContributorDetailDisplay;
using Vardune::Battles::UI::BuffsDetailDisplay;
using Vardune::Battles::UI::CharacterDetailDisplay;
using Vardune::Battles::UI::TraitDetailDisplay;

namespace {

const std::string BUFF = R"(<sprite name="Icons_Buff" tint>)";
const std::string DEBUFF = R"(<sprite name="Icons_Debuff" tint>)";

// Builds a stat from parallel lists: index i fills one entry each of contributions, turns and
// contributors, so turns needs at least as many entries as contributions. Names are generated from
// the index, which makes the third entry "Source 2". The total is added up along the way: {0, 3,
// -1} adds 2.
BattleBuffDetailTracker::Stat StatOf(std::vector<int32_t> contributions, std::vector<int32_t> turns) {
  BattleBuffDetailTracker::Stat stat("Might", false);
  for (size_t i = 0; i < contributions.size(); ++i) {
    stat.contributions.push_back(contributions[i]);
    stat.turns.push_back(turns[i]);
    stat.contributors.push_back("Source " + std::to_string(i));
    stat.totalBuffAmount += contributions[i];
  }
  return stat;
}

}  // namespace

class DetailPopUpsTest : public BattleWidgetsFixture {
 protected:
  BuffsDetailDisplay* breakdown = nullptr;
  CharacterDetailDisplay* character = nullptr;
  AllyCardDetailDisplay* allyCard = nullptr;
  TraitDetailDisplay* trait = nullptr;
  // The row template's own colour, the reference for a contribution that is neither buff nor
  // debuff.
  Color authored;

  void Open() {
    OpenScene(
        [this](SceneObject& r) {
          breakdown = &Vardune::Battles::UI::BuildBuffsDetailDisplay(r, "Breakdown");
          character = &Vardune::Battles::UI::BuildCharacterDetailDisplay(r, "Character");
          allyCard = &Vardune::Battles::UI::BuildAllyCardDetailDisplay(r, "AllyCard");
          trait = &Vardune::Battles::UI::BuildTraitDetailDisplay(r, "Trait");
          // Taken from the template before any Show call has had a chance to tint a row.
          authored = breakdown->_contributorDisplayTemplate->contributionText->GetColor();
        },
        [this](DiContainer& c) {
          // The display pointers are dereferenced here, so the build callback has to have run
          // first. The two bound displays are the ones a tap inside the character pop-up opens.
          c.Bind<BuffsDetailDisplay>().FromInstance(Borrow(*breakdown));
          c.Bind<AllyCardDetailDisplay>().FromInstance(Borrow(*allyCard));
        });
    Frame();
  }
  // Rows stay in the breakdown's list after they are hidden, so its length says nothing about what
  // is on screen. This keeps the active ones, in list order.
  std::vector<BuffContributorDetailDisplay*> ShownRows() {
    std::vector<BuffContributorDetailDisplay*> rows;
    for (auto* row : breakdown->ContributorDisplays())
      if (row->Object().ActiveSelf()) rows.push_back(row);
    return rows;
  }
  // Hands over pointers to the rig's own hero, turn data and tracker, so a test edits the turn
  // first and then calls this.
  void ShowCharacter() {
    character->Show({&rig.Hero(), &rig.battle->GetPlayerCharacterTurnData(), &rig.battle->PlayerBuffDetailTracker()});
  }
  // The name is that of the row object in the panel, not a label on screen: Attack0 is physical
  // attack, Defense1 fire defence and Defense2 ice defence.
  Text& Value(const std::string& name) { return *character->Object().Find("Panel/" + name + "/Value")->GetComponent<Text>(); }
};

TEST_F(DetailPopUpsTest, ABreakdownListsEachContributionWithItsSignTurnsAndTint) {
  Open();
  BattleBuffDetailTracker::Stat might = StatOf({0, 3, -1}, {0, 0, 2});
  // The contributions sum to 2, so it is this flag that hides the total and not an empty sum.
  might.displayTotalBuffAmount = false;
  // The prefix is joined to the stat name as it stands; the space in "Base Might" comes from the
  // caller.
  breakdown->Show({&might, "Base "});
  EXPECT_EQ(breakdown->_statNameText->GetText(), "Base Might");
  EXPECT_FALSE(breakdown->_buffTotalText->Object().ActiveSelf());

  auto rows = ShownRows();
  // Stops the test here on a wrong count, because the lines below index the rows.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->contributionText->GetText(), "0");
  EXPECT_EQ(rows[0]->contributionText->GetColor(), authored) << "a zero keeps the authored colour, first use too";
  EXPECT_EQ(rows[1]->contributionText->GetText(), "3" + BUFF);
  EXPECT_EQ(rows[1]->contributionText->GetColor(), colors->buffTint);
  EXPECT_EQ(rows[1]->contributorText->GetColor(), colors->buffTint);
  // Zero turns show as empty text, not as "0".
  EXPECT_EQ(rows[1]->turnsText->GetText(), "");
  // The amount is -1 but the text is "1": the sign is carried by the icon and the tint alone.
  EXPECT_EQ(rows[2]->contributionText->GetText(), "1" + DEBUFF);
  EXPECT_EQ(rows[2]->contributionText->GetColor(), colors->debuffTint);
  EXPECT_EQ(rows[2]->turnsText->GetText(), "2");
  EXPECT_EQ(rows[2]->contributorText->GetText(), "Source 2");

  // The first row was tinted by no one: a later zero there still reads in the authored colour.
  BattleBuffDetailTracker::Stat flipped = StatOf({-2, 0}, {1, 1});
  // Puts -2 on the first row, so that showing might again places a zero on a row that last held a
  // debuff. A display that only set colours for non-zero amounts would leave the old tint there.
  breakdown->Show({&flipped, ""});
  breakdown->Show({&might, ""});
  EXPECT_EQ(ShownRows()[0]->contributionText->GetColor(), authored);
  EXPECT_FALSE(breakdown->_buffTotalText->Object().ActiveSelf());
}

TEST_F(DetailPopUpsTest, RowsAreMadeOnDemandThenHiddenAndShownAgain) {
  Open();
  BattleBuffDetailTracker::Stat five = StatOf({1, 2, 3, 4, 5}, {1, 1, 1, 1, 1});
  BattleBuffDetailTracker::Stat three = StatOf({1, 2, 3}, {1, 1, 1});
  breakdown->Show({&five, ""});
  ASSERT_EQ(ShownRows().size(), 5u);
  // A copy of the list, not a reference, so the comparison further down is against the row
  // pointers as they were after the first Show.
  const auto made = breakdown->ContributorDisplays();
  breakdown->Show({&three, ""});
  EXPECT_EQ(ShownRows().size(), 3u);
  // Three contributions use rows 0 to 2; the two left over must be switched off, or they would
  // still show the amounts 4 and 5.
  EXPECT_FALSE(made[3]->Object().ActiveSelf());
  EXPECT_FALSE(made[4]->Object().ActiveSelf());
  breakdown->Show({&five, ""});
  EXPECT_EQ(ShownRows().size(), 5u);
  EXPECT_EQ(breakdown->ContributorDisplays(), made) << "rows are reused, not made again";
  EXPECT_EQ(made[4]->contributionText->GetText(), "5" + BUFF);
  // A row made on demand has to sit in the same container as the first one to be laid out with it.
  EXPECT_EQ(made[4]->Object().Parent(), made[0]->Object().Parent());
}

TEST_F(DetailPopUpsTest, TheCharacterPopUpColoursEachValueAgainstItsEquipment) {
  // Sets this armour's fire defence to 20, which gives the turn's value of 25 something to exceed.
  const VarduneTest::FieldValues armor{{"_defense.fire", 20}};
  VarduneTest::FieldSetter setter(armor);
  rig.world.Get<Vardune::Armor>("b3000000000000000000000000000001")->Describe(setter);
  Open();
  CharacterTurn& turn = rig.battle->GetPlayerCharacterTurnData();
  // The three values cover the three outcomes: fire defence 25 against 20 is raised, physical
  // attack 8 equals the weapon's 8, and ice defence 20 against 25 is lowered.
  turn.runeOutput.defense.fire = 25;
  turn.runeOutput.attack.physical = 8;  // the longsword's own
  turn.runeOutput.defense.ice = 20;     // the mail gives 25
  turn.mightLevel = rig.Hero().MightLevel().baseValue;
  ShowCharacter();

  EXPECT_EQ(character->_characterNameText->GetText(), "Hero");
  // The text shows the turn's full value, 25, and not the gain of 5. Defences carry a percent
  // sign, attacks do not.
  EXPECT_EQ(Value("Defense1").GetText(), R"(<sprite name="Icon_Resistance_S">25%)" + BUFF);
  EXPECT_EQ(Value("Defense1").GetColor(), colors->buffTint);
  EXPECT_EQ(Value("Attack0").GetText(), R"(<sprite name="Icon_Attack_S">8)");
  // A value equal to the equipment's takes the pop-up's base colour and no icon.
  EXPECT_EQ(Value("Attack0").GetColor(), character->_baseStatColor);
  EXPECT_EQ(Value("Defense2").GetText(), R"(<sprite name="Icon_Resistance_S">20%)" + DEBUFF);
  EXPECT_EQ(Value("Defense2").GetColor(), colors->debuffTint);
  EXPECT_EQ(Value("Might").GetText(), std::to_string(turn.mightLevel));
  EXPECT_FALSE(character->_allyPanelRoot->ActiveSelf()) << "the hero fights alone here";
}

TEST_F(DetailPopUpsTest, AValueOpensItsBreakdownOverTheCharacterAndTheAllyOpensItsCard) {
  // The ally is put in the loadout before the scene opens. Without one, as in the test above, the
  // ally panel stays hidden.
  rig.loadout.ally = Vardune::Character::AssetReference(BattleTest::SQUIRE);
  Open();
  ShowCharacter();
  Advance(0.4);
  ASSERT_TRUE(character->_allyPanelRoot->ActiveSelf());
  EXPECT_EQ(character->_allyNameText->GetText(), "Squire");

  // Raises the click on the row's receiver directly, so the test needs no screen position. The row
  // is fire defence, so the breakdown must carry the name of the tracker's fire stat.
  character->Object().Find("Panel/Defense1")->GetComponent<Vardune::UI::TapReceiver>()->PointerClick.Raise();
  Advance(0.4);
  EXPECT_TRUE(breakdown->_canvas->Enabled());
  EXPECT_EQ(breakdown->_statNameText->GetText(),
            rig.battle->PlayerBuffDetailTracker().GetDefenseStatBuffDetails(Vardune::Battles::Elements::FIRE).displayName);
  // Open builds the breakdown before the character, so its place in front has to come from being
  // shown.
  EXPECT_GT(breakdown->Object().SiblingIndex(), character->Object().SiblingIndex()) << "over the character";

  character->_allyCardButton->PointerClick.Raise();
  Advance(0.4);
  EXPECT_TRUE(allyCard->_canvas->Enabled());
  EXPECT_EQ(allyCard->_cardView->_nameText->GetText(), "Squire");
}

TEST_F(DetailPopUpsTest, ATraitTellsTheSourceOfItsConditionOrDisablement) {
  Open();
  // Declared before the slots that are given its address, so it outlives them.
  Vardune::Trait poison;
  poison.displayName = "Poisoned";
  poison.description = "Loses health each turn.";
  Vardune::Character& bandit = rig.Bandit();

  // The mark, turns and source are compared only when bar is true; with the bar hidden they are
  // not on show.
  struct Case {
    const char* what;
    std::unique_ptr<Vardune::TraitSlot> slot;
    bool bar, mark;
    std::string turns, source;
  };
  // A condition counts down its active turns, a nature the turns for which it is disabled. The
  // pop-up has one turns text for both, so each kind of slot must supply its own counter and
  // source.
  auto condition = std::make_unique<Vardune::TraitCondition>(&poison);
  condition->activeTurnsRemaining = 2;
  condition->conditionSource = &bandit;
  auto disabled = std::make_unique<Vardune::TraitNature>(&poison);
  disabled->disabledTurnsRemaining = 2;
  disabled->disabledTurnsSource = &bandit;
  auto enabled = std::make_unique<Vardune::TraitNature>(&poison);
  Case cases[3];
  cases[0] = {"condition", std::move(condition), true, false, "2", "Bandit"};
  cases[1] = {"disabled nature", std::move(disabled), true, true, "2", "Bandit"};
  // Runs last on purpose of order: two earlier cases have switched the bar on, so this one also
  // shows that it goes off again.
  cases[2] = {"enabled nature", std::move(enabled), false, false, "", ""};
  for (Case& c : cases) {
    trait->Show(c.slot.get());
    EXPECT_EQ(trait->_titleText->GetText(), "Poisoned") << c.what;
    EXPECT_EQ(trait->_descriptionText->GetText(), "Loses health each turn.") << c.what;
    EXPECT_EQ(trait->_sourceInfoBar->ActiveSelf(), c.bar) << c.what;
    if (!c.bar) continue;
    EXPECT_EQ(trait->_disabledImage->Object().ActiveSelf(), c.mark) << c.what;
    EXPECT_EQ(trait->_turnsRemainingText->GetText(), c.turns) << c.what;
    EXPECT_EQ(trait->_sourceText->GetText(), c.source) << c.what;
  }
}
