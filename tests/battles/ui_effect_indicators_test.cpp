/*
 * Checks the small battle indicators that show which of a character's values are raised or lowered
 * and which traits are at work. Tests change the live turn data or the buff tracker, raise the
 * turn-completed event through Refresh and read what the indicators show. Taps on an indicator
 * must open the matching pop-up, which is why Open also builds and binds the breakdown and the
 * trait display. The effects strip follows the player, the traits strip the opponent.
 */
#include <gtest/gtest.h>

#include "battles/ui/battle_detail_displays.h"
#include "battles/ui/effect_indicators.h"
#include "ui_widgets_fixture.h"

using namespace BattleUiTest;
using ScreensTest::Place;
using Vardune::Battles::CharacterDesignation;
using Vardune::Battles::CharacterTurn;
using Vardune::Battles::UI::ActiveEffectsDisplay;
using Vardune::Battles::UI::ActiveTraitIndicator;
using Vardune::Battles::UI::ActiveTraitsDisplay;
using Vardune::Battles::UI::BuffsDetailDisplay;
using Vardune::Battles::UI::TraitDetailDisplay;

class EffectIndicatorsTest : public BattleWidgetsFixture {
 protected:
  ActiveEffectsDisplay* playerEffects = nullptr;
  ActiveTraitsDisplay* opponentTraits = nullptr;
  BuffsDetailDisplay* breakdown = nullptr;
  TraitDetailDisplay* traitPopUp = nullptr;

  void Open() {
    OpenScene(
        [this](SceneObject& r) {
          playerEffects = &Vardune::Battles::UI::BuildActiveEffectsDisplay(r, "PlayerEffects", CharacterDesignation::SELF);
          opponentTraits = &Vardune::Battles::UI::BuildActiveTraitsDisplay(r, "OpponentTraits", CharacterDesignation::OPPONENT);
          // The strips get fixed places well apart, so a tap at an indicator's screen position
          // cannot land on the other strip.
          Place(playerEffects->Object(), 0, 0, 720, 44);
          Place(opponentTraits->Object(), 0, 600, 480, 48);
          breakdown = &Vardune::Battles::UI::BuildBuffsDetailDisplay(r, "Breakdown");
          traitPopUp = &Vardune::Battles::UI::BuildTraitDetailDisplay(r, "TraitDetails");
        },
        [this](DiContainer& c) {
          c.Bind<BuffsDetailDisplay>().FromInstance(Borrow(*breakdown));
          c.Bind<TraitDetailDisplay>().FromInstance(Borrow(*traitPopUp));
        });
    Frame();
  }
  CharacterTurn& Turn() { return rig.battle->GetPlayerCharacterTurnData(); }
  // The displays take up new values on this event, so data changed by a test is not on screen
  // until it is raised.
  void Refresh() { rig.battle->BattleTurnCompleted.Raise(*rig.battle); }
  SceneObject& Indicator(const std::string& name) { return *playerEffects->Object().Find(name); }
  // "hidden", "buff" or "debuff", from what the indicator shows.
  std::string Look(const std::string& name) {
    SceneObject& o = Indicator(name);
    // Checked before the colour, since a hidden indicator may still carry the tint of an earlier
    // turn.
    if (!o.ActiveSelf()) return "hidden";
    Color c = o.Find("Buff")->GetComponent<Image>()->GetColor();
    // "untinted" is no case's expected look, so an indicator shown in some other colour fails with
    // a readable word.
    return c == colors->buffTint ? "buff" : c == colors->debuffTint ? "debuff" : "untinted";
  }
};

TEST_F(EffectIndicatorsTest, EachIndicatorComparesTheTurnsValueWithItsBase) {
  Open();
  // Fire attack 5 on equipment that also gives 5 still reads as a buff, and ice defence -10 on
  // equal equipment as a debuff, so an elemental value need not differ from its base to show. When
  // it does differ, the direction decides: earth defence 3 against 5 is a debuff though positive.
  // Physical attack shows only on a difference, 8 against 7, and speed is measured against 1.
  struct Case {
    const char* what;
    std::function<void(CharacterTurn&)> set;
    const char* indicator;
    const char* look;
  } cases[] = {
      {"unbuffed fire attack", [](CharacterTurn& t) { t.runeOutput.attack.fire = t.unbuffedEquipment.attack.fire = 5; }, "AttackFire", "buff"},
      {"no fire at all", [](CharacterTurn& t) { t.runeOutput.attack.fire = t.unbuffedEquipment.attack.fire = 0; }, "AttackFire", "hidden"},
      {"ice weakness", [](CharacterTurn& t) { t.runeOutput.defense.ice = t.unbuffedEquipment.defense.ice = -10; }, "DefenseIce", "debuff"},
      {"lowered earth", [](CharacterTurn& t) { t.unbuffedEquipment.defense.earth = 5; t.runeOutput.defense.earth = 3; }, "DefenseEarth", "debuff"},
      {"unchanged physical", [](CharacterTurn& t) { t.runeOutput.attack.physical = t.unbuffedEquipment.attack.physical = 7; }, "AttackPhysical", "hidden"},
      {"raised physical", [](CharacterTurn& t) { t.unbuffedEquipment.attack.physical = 7; t.runeOutput.attack.physical = 8; }, "AttackPhysical", "buff"},
      {"speed 1", [](CharacterTurn& t) { t.runeSpeed = 1; }, "Speed", "hidden"},
      {"speed 0", [](CharacterTurn& t) { t.runeSpeed = 0; }, "Speed", "debuff"},
      {"speed 2", [](CharacterTurn& t) { t.runeSpeed = 2; }, "Speed", "buff"},
      {"might above base", [this](CharacterTurn& t) { t.mightLevel = rig.Hero().MightLevel().baseValue + 2; }, "Might", "buff"},
      {"might at base", [this](CharacterTurn& t) { t.mightLevel = rig.Hero().MightLevel().baseValue; }, "Might", "hidden"},
      {"ally disabled without ally", [](CharacterTurn& t) { t.allyDisabled = true; }, "AllyDisabled", "hidden"},
  };
  for (const Case& c : cases) {
    // All cases write to the same turn and nothing is reset between them, so each one sets every
    // field its indicator depends on.
    c.set(Turn());
    Refresh();
    EXPECT_EQ(Look(c.indicator), c.look) << c.what;
  }
}

TEST_F(EffectIndicatorsTest, TheHealthIndicatorFollowsTheTrackerAndTapsOpenTheBreakdown) {
  Open();
  auto& tracker = rig.battle->PlayerBuffDetailTracker();
  // Health is the indicator fed by the tracker and not by the turn data: a change of -4 must read
  // as a debuff.
  tracker.RegisterHealthBuff(-4, 2, std::string("Poison Cloud"));
  Refresh();
  ASSERT_EQ(Look("Health"), "debuff");

  Frame();  // laid out
  // A tap by position goes through hit testing, so the indicator needs its laid-out place before
  // this line.
  Tap(Indicator("Health").Transform().Position().XY());
  Advance(0.4);
  EXPECT_TRUE(breakdown->_canvas->Enabled());
  EXPECT_EQ(breakdown->_statNameText->GetText(), tracker.GetHealthStatBuffDetails().displayName);
}

TEST_F(EffectIndicatorsTest, TraitsShowNaturesFirstAndKeepTheirIndicatorsWhenTheyEnd) {
  Open();
  CharacterTurn& turn = rig.battle->GetAICharacterTurnData();
  // The nature is edited by index below, so its presence is settled first.
  ASSERT_EQ(turn.natures.size(), 1u) << "the bandit's thick skin";
  ASSERT_EQ(opponentTraits->Indicators().size(), 1u);

  Vardune::Trait curse;
  curse.displayName = "Curse";
  auto condition = std::make_unique<Vardune::TraitCondition>(&curse);
  condition->activeTurnsRemaining = 3;
  turn.conditions.push_back(std::move(condition));
  // Disables the nature as well, so one refresh brings both a new indicator and a changed one.
  turn.natures[0]->disabledTurnsRemaining = 2;
  Refresh();

  const auto& list = opponentTraits->Indicators();
  ASSERT_EQ(list.size(), 2u);
  // These refer to the indicator objects and not to slots of the list, so they can be used again
  // after the next refresh.
  ActiveTraitIndicator& skin = *list[0];
  ActiveTraitIndicator& cursed = *list[1];
  EXPECT_EQ(skin.GetCurrenTrait()->displayName, "Thick Skin");
  EXPECT_TRUE(skin._disabledIcon->Enabled());
  EXPECT_FALSE(cursed._disabledIcon->Enabled());
  // Sibling order sets the order in the strip, so it is checked apart from the order of the list.
  EXPECT_LT(skin.Object().SiblingIndex(), cursed.Object().SiblingIndex());
  EXPECT_EQ(cursed._text->GetText(), "Curse") << "no icon: the name stands in";

  // Tapping the condition opens its pop-up with its turns.
  Frame();
  Tap(cursed.Object().Transform().Position().XY());
  Advance(0.4);
  EXPECT_TRUE(traitPopUp->_canvas->Enabled());
  EXPECT_EQ(traitPopUp->_titleText->GetText(), "Curse");
  EXPECT_EQ(traitPopUp->_turnsRemainingText->GetText(), "3");

  // Ends the condition, and drops the slot that points at the local curse while curse still
  // exists.
  turn.conditions.clear();
  Refresh();
  // The indicator of an ended condition stays in the list and is only switched off, so the count
  // remains 2.
  EXPECT_EQ(opponentTraits->Indicators().size(), 2u) << "made once per trait";
  EXPECT_FALSE(cursed.Object().ActiveSelf());
  EXPECT_TRUE(skin.Object().ActiveSelf());
}
