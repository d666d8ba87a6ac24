// The battle screen's hands: the player's row of cards played by dragging onto the table, the
// escape button, special mode's sweep, and the opponent's face-down hand.
#include "battles/ui/battle_card_detail_display.h"
#include "battles/ui_battle_screen_support.h"

using namespace BattleScreenTest;
using Engine::Vector2;

namespace {

// Its shared check expects StartBattle to have run, Jab to be in the hand and the last slot to be
// the undealt one.
class CardHandTest : public BattleScreenFixture {
 protected:
  // The buttons dealt are touchable and shown, the others neither; a drop on the last button
  // (undealt) reaches nothing, and after a turn the hand is dealt the same way again.
  void ExpectOnlyDealt(const std::vector<bool>& dealt) {
    Advance(1.5);
    // This list and the spare button below are held across a whole turn, so the check relies on
    // the buttons being reused for the next hand, not rebuilt.
    const auto& buttons = Hand().CardButtons();
    ASSERT_EQ(buttons.size(), dealt.size());
    auto expectDealt = [&](const char* when) {
      for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->PointerReception(), dealt[i]) << when << " " << i;
        EXPECT_FLOAT_EQ(buttons[i]->Opacity(), dealt[i] ? 1 : 0) << when << " " << i;
      }
    };
    expectDealt("dealt");
    CardButton& spare = *buttons.back();
    // The spare button takes no pointer, so the same gesture that plays a real card must start
    // nothing here.
    Drag(spare, spare.TargetPosition());
    Advance(0.5);
    EXPECT_FALSE(TheBattle().IsTurnInProgress());
    expectDealt("after a drop on the spare slot");
    // A normal play must still work after the stray drop, which shows the hand was not left
    // locked.
    Play("Jab");
    EXPECT_TRUE(TheBattle().IsTurnInProgress());
    PlayOutTurn();
    ASSERT_FALSE(TheBattle().IsTurnInProgress());
    Advance(1.5);
    EXPECT_FALSE(spare.PointerReception()) << "the spare slot stays undealt";
    EXPECT_FLOAT_EQ(spare.Opacity(), 0);
    // Compares with the card each button holds now, not with dealt, because the new hand is
    // whatever the table drew after Jab was played.
    for (CardButton* b : buttons) EXPECT_EQ(b->PointerReception(), b->Card() != nullptr) << "dealt again";
  }
};

// The frames are told apart by name alone, so the sprite needs no picture.
std::shared_ptr<const Engine::Sprite> Named(const std::string& name) {
  auto s = std::make_shared<Engine::Sprite>();
  s->name = name;
  return s;
}

}  // namespace

TEST_F(CardHandTest, TheHandDealsEveryCardRightToLeftWithTheEscapeButtonAfterAWiderGap) {
  params->allowEscape = true;
  StartBattle();
  const auto& buttons = Hand().CardButtons();
  ASSERT_EQ(buttons.size(), 4u);
  EXPECT_EQ(Hand().EscapeButtonIndex(), 3);
  // h = 150, spacing 10: each step is 160, and the escape button keeps one more spacing.
  const float expected[] = {-75, -235, -395, -565};
  // Positions are card centres counted from the hand's right edge. Half a card gives -75, two
  // steps of 160 give -235 and -395, and the escape button lies at -395 - 160 - 10 = -565. The 75
  // is half the card's height.
  for (size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i]->HandPosition(), (Vector2{expected[i], 75})) << i;
    EXPECT_EQ(buttons[i]->Transform().sizeDelta, (Vector2{150, 150}));
  }
  EXPECT_EQ(buttons[3]->Card(), Get<RuneCard>(RUN));
  EXPECT_EQ(buttons[3]->Label()->GetText(), "Run") << "without an icon the escape button keeps the card's name";
  EXPECT_TRUE(buttons[3]->Label()->Object().ActiveSelf());
  EXPECT_EQ(Scene().Resolve<RuneCards::CardTable>().EscapeCard(), Get<RuneCard>(RUN)) << "the table accepts it";

  Advance(1.5);
  int deals = 0;
  // The comparison adds 1 for each matching sound and 0 for the rest.
  for (auto& p : audio.played) deals += p == manifest->dealCardClip.RuntimeKey();
  EXPECT_EQ(deals, 4) << "one deal sound per button";
  // HandPosition was right from the start; only after the deal has run does the button itself
  // stand there, opaque and touchable.
  for (size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i]->Transform().anchoredPosition, buttons[i]->HandPosition()) << i;
    EXPECT_FLOAT_EQ(buttons[i]->Opacity(), 1);
    EXPECT_TRUE(buttons[i]->PointerReception());
  }
  std::vector<std::string> names;
  for (size_t i = 0; i < 3; ++i) names.push_back(buttons[i]->Card()->DisplayName());
  // Sorted because the draw order is not part of what is tested. The loop stops at 3 to leave out
  // the escape button.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Crush", "Jab", "Lunge"}));
}

TEST_F(CardHandTest, ACardTakesTheFrameOfItsKindAndAnUnusableOneWearsTheBadge) {
  StartBattle();
  CardButton& button = *Hand().CardButtons()[0];
  button._mightFrame = Named("might");
  button._arcaneFrame = Named("arcane");
  button._ruseFrame = Named("ruse");
  button._defaultFrame = Named("default");
  button._consumableFrame = Named("consumable");
  button._specialFrame = Named("special");
  MockCardButton& mock = *Component<MockCardHandDisplay>().Buttons()[0];
  mock._mightFrame = Named("might");
  mock._arcaneFrame = Named("arcane");
  mock._ruseFrame = Named("ruse");
  // The opponent's button calls this slot normal, but it gets the name "default" so that one
  // expected name serves both hands.
  mock._normalFrame = Named("default");
  mock._specialFrame = Named("special");
  // The highest minimum picks the frame and a tie goes to the later of might, arcane, ruse: 3/3/1
  // is arcane, 1/2/2 and 3/1/3 are ruse. Three equal values give the default frame, and the
  // special flag beats that, as 1/1/1 shows.
  struct Case {
    int might, arcane, ruse;
    bool special;
    const char* frame;
  } cases[] = {{3, 3, 1, false, "arcane"}, {2, 2, 2, false, "default"}, {1, 2, 2, false, "ruse"},
               {4, 1, 3, false, "might"},  {3, 1, 3, false, "ruse"},    {1, 1, 1, true, "special"}};
  for (const Case& c : cases) {
    auto card = VarduneTest::Make<RuneCard>({{"_displayName", std::string("Card")},
                                             {"_minimumMight", c.might},
                                             {"_minimumArcane", c.arcane},
                                             {"_minimumRuse", c.ruse},
                                             {"_isSpecialAbility", c.special}});
    button.SetRuneCard(card.get());
    ASSERT_NE(button.ChosenFrame(), nullptr);
    EXPECT_EQ(button.ChosenFrame()->name, c.frame) << c.might << c.arcane << c.ruse;
    mock.UpdateFrame(card.get());
    EXPECT_EQ(mock._frame->GetSprite()->name, c.frame) << "the opponent's frames follow the same rule";
  }
  // A consumable has a frame of its own and shows no badge.
  button.SetRuneCard(Get<Consumables::Consumable>(TONIC));
  EXPECT_EQ(button.ChosenFrame()->name, "consumable");
  EXPECT_FLOAT_EQ(button._insufficientAttributeBadge->Alpha(), 0);
  EXPECT_EQ(button.Label()->GetText(), "Tonic") << "a card without a picture shows its name";

  button.SetRuneCard(Get<RuneCard>(CRUSH));
  EXPECT_FLOAT_EQ(button._insufficientAttributeBadge->Alpha(), 1) << "the hero's might of 3 is short of 9";
  // Going back to a card the hero can use shows that the badge is cleared again and does not stick
  // to the button.
  button.SetRuneCard(Get<RuneCard>(JAB));
  EXPECT_FLOAT_EQ(button._insufficientAttributeBadge->Alpha(), 0);
}

TEST_F(CardHandTest, ACardLetGoNearerItsPlaceReturnsAndOneHalfwayOrBeyondIsPlayed) {
  StartBattle();
  Advance(1.5);
  CardButton& jab = *ButtonFor("Jab");
  // Copies taken while the card rests in its place, so the points used below do not move with it.
  const Vector2 hand = jab.HandPosition(), table = jab.TargetPosition();

  // Let go 0.4 of the way, the card is 0.4 from its place and 0.6 from the table, so it goes back.
  // Drag makes up for the finger's offset, so the centre lands on exactly this point.
  Drag(jab, hand + (table - hand) * 0.4f);
  EXPECT_TRUE(Played(manifest->tap)) << "picking a card up";
  // Drag ends one frame after the release, so the card is still on its way home and the others
  // have not been switched on again.
  for (CardButton* b : Hand().CardButtons()) {
    if (b == &jab) continue;
    EXPECT_FALSE(b->PointerReception()) << "only the dragged card is live";
  }
  Advance(0.5);
  EXPECT_TRUE(Played(manifest->cancel));
  EXPECT_EQ(jab.Transform().anchoredPosition, hand);
  for (CardButton* b : Hand().CardButtons()) EXPECT_TRUE(b->PointerReception());
  EXPECT_FALSE(TheBattle().IsTurnInProgress());

  // The second drag starts from the same place, which the first must have restored, and ends at
  // equal distance from both points.
  Drag(jab, hand + (table - hand) * 0.5f);
  EXPECT_TRUE(TheBattle().IsTurnInProgress()) << "a tie plays the card";
  EXPECT_EQ(TheBattle().PlayerRune(), Get<RuneCard>(JAB));
  EXPECT_TRUE(Played(manifest->cardPlayedClip));
  Advance(0.3);
  for (CardButton* b : Hand().CardButtons()) {
    // Comes before the skip on purpose: the played card must stop taking the pointer too, though
    // it is not swept away with the rest.
    EXPECT_FALSE(b->PointerReception());
    if (b == &jab) continue;
    EXPECT_FLOAT_EQ(b->Opacity(), 0) << "the rest of the hand is swept away";
    EXPECT_EQ(b->Transform().anchoredPosition, Hand()._discardTarget->Transform().anchoredPosition);
  }
}

TEST_F(CardHandTest, AConsumableLeavesTheOtherCardsPlayableAndATapShowsTheCard) {
  // Two rune cards and one consumable fill the hand of three, so Tonic is sure to be dealt. The
  // decks must be set before StartBattle.
  loadout.runeCardDeck = {RuneCard::AssetReference(JAB), RuneCard::AssetReference(LUNGE)};
  loadout.consumableCardDeck = {Consumables::Consumable::AssetReference(TONIC)};
  StartBattle();
  Advance(1.5);
  CardButton* tonic = ButtonFor("Tonic");
  ASSERT_NE(tonic, nullptr);
  Play("Tonic");
  // The table asks for the removal once, by GUID, and no turn begins, which is why the other cards
  // stay live.
  EXPECT_EQ(inventory.removed, std::vector<std::string>{TONIC});
  EXPECT_FALSE(TheBattle().IsTurnInProgress());
  EXPECT_FLOAT_EQ(tonic->Opacity(), 0);
  EXPECT_FALSE(tonic->PointerReception());
  for (CardButton* b : Hand().CardButtons()) {
    if (b == tonic) continue;
    EXPECT_TRUE(b->PointerReception());
  }

  CardButton& jab = *ButtonFor("Jab");
  // A press without the move past the drag threshold, so it counts as a tap and goes to the bound
  // pop-up recorder.
  Tap(WorldCenter(jab.Object()));
  EXPECT_EQ(popup.shown, std::vector<std::string>{"Jab"});
  EXPECT_FALSE(TheBattle().IsTurnInProgress()) << "a tap is not a play";
  // The tap must leave the card free to be dragged afterwards.
  Play("Jab");
  EXPECT_TRUE(TheBattle().IsTurnInProgress());
}

TEST_F(CardHandTest, SpecialModeSweepsTheHandAndDealsTheSpecialCardAlone) {
  // Enough points for ActivateSpecialMode to succeed at once; the assertion below stops the test
  // if it does not.
  params->startingSpecialPoints = 100;
  // Adds the fourth button, so the sweep can be seen to take the escape button as well.
  params->allowEscape = true;
  StartBattle();
  Advance(1.5);
  ASSERT_TRUE(Scene().Resolve<Battles::SpecialMode>().ActivateSpecialMode());
  // Long enough for both the sweep and the deal that follows it.
  Advance(1);
  const auto& buttons = Hand().CardButtons();
  // The special card takes over the first slot of the same row, so the loop below starts at 1.
  EXPECT_EQ(buttons[0]->Card(), Get<RuneCard>(FURY));
  EXPECT_TRUE(buttons[0]->PointerReception());
  EXPECT_FLOAT_EQ(buttons[0]->Opacity(), 1);
  EXPECT_EQ(buttons[0]->Transform().anchoredPosition, buttons[0]->HandPosition());
  for (size_t i = 1; i < buttons.size(); ++i) {
    EXPECT_FALSE(buttons[i]->PointerReception()) << i;
    EXPECT_FLOAT_EQ(buttons[i]->Opacity(), 0) << "the escape button goes too";
  }
  Play("Fury");
  EXPECT_EQ(TheBattle().PlayerRune(), Get<RuneCard>(FURY));
}

TEST_F(CardHandTest, TheOpponentsCardFlipsInTwoTenthsWhileItFliesAndTheRestLeaveAtFifteenHundredths) {
  StartBattle();
  Advance(1);
  MockCardHandDisplay& hand = Component<MockCardHandDisplay>();
  ASSERT_EQ(hand.Buttons().size(), 3u);
  for (MockCardButton* b : hand.Buttons()) EXPECT_FLOAT_EQ(b->PanelGroup()->Alpha(), 1);

  // Started directly, without a turn. The checks then fall at 0.05, 0.1, 0.3 and 0.5 s: the flip
  // ends at 0.2, the others set off at 0.15 and the flight ends at 0.4.
  Engine::Sequence s = hand.GetPlayCardSequence(Get<RuneCard>(SWIPE));
  EXPECT_FLOAT_EQ(s.Duration(), 0.4f);
  // The flip shows as the x scale shrinking towards 0 and growing back to 1.
  auto scaleOf = [](MockCardButton* b) { return b->Transform().localScale.x; };
  auto atHome = [](MockCardButton* b) { return b->Transform().anchoredPosition == b->HandPos(); };
  Advance(0.05);
  // The test does not know which slot is chosen, so it takes the one that has left its place. This
  // works only before 0.15 s, when the others start to move.
  MockCardButton* played = nullptr;
  for (MockCardButton* b : hand.Buttons())
    if (!atHome(b)) played = b;
  ASSERT_NE(played, nullptr) << "one card sets off for the table at once";
  EXPECT_LT(scaleOf(played), 1) << "and turns edge-on";
  // Now 0.1 s in, the middle of the 0.2 s flip, where the card is narrowest.
  Advance(0.05);
  EXPECT_LT(scaleOf(played), 0.5f) << "about edge-on at 0.1 s";
  for (MockCardButton* b : hand.Buttons()) {
    if (b == played) continue;
    EXPECT_TRUE(atHome(b)) << "the others wait until 0.15 s";
  }
  // At 0.3 s the flip has been over for 0.1 s and the others have been moving for 0.15 s, but the
  // flight has 0.1 s left.
  Advance(0.2);
  EXPECT_FLOAT_EQ(scaleOf(played), 1) << "face up again after 0.2 s";
  EXPECT_NE(played->Transform().anchoredPosition, hand._dropTarget->Transform().anchoredPosition) << "still flying";
  for (MockCardButton* b : hand.Buttons()) {
    if (b == played) continue;
    EXPECT_FALSE(atHome(b)) << "the others are leaving";
  }
  // At 0.5 s, past the full 0.4 s, so each card must stand exactly on its target.
  Advance(0.2);
  EXPECT_EQ(played->Transform().anchoredPosition, hand._dropTarget->Transform().anchoredPosition);
  for (MockCardButton* b : hand.Buttons()) {
    if (b == played) continue;
    EXPECT_EQ(b->Transform().anchoredPosition, hand._discardTarget->Transform().anchoredPosition);
    EXPECT_FLOAT_EQ(b->PanelGroup()->Alpha(), 0);
  }
}

TEST_F(CardHandTest, ATapOnACardOpensTheScreensCardPopUp) {
  // Has to be cleared before StartBattle, which decides there whether to bind the recorder.
  bindPopup = false;
  StartBattle();
  Advance(1.5);
  CardDetailDisplay& detail = Component<CardDetailDisplay>();
  ASSERT_FALSE(detail._canvas->Enabled());
  Tap(WorldCenter(ButtonFor("Lunge")->Object()));
  Advance(0.5);
  EXPECT_TRUE(detail._canvas->Enabled());
  EXPECT_EQ(detail._cardView->_cardViewProxy->_titleText->GetText(), "Lunge");
}

// Slots past a short hand and an escape button without its card are never dealt: dropping
// one would sweep the hand away with no turn to deal it again.
TEST_F(CardHandTest, ASlotPastAShortHandIsNeverDealt) {
  // Two cards for three slots, with no consumable to fill the gap, leave the last button without a
  // card.
  loadout.runeCardDeck = {RuneCard::AssetReference(JAB), RuneCard::AssetReference(LUNGE)};
  loadout.consumableCardDeck = {};
  StartBattle();
  ExpectOnlyDealt({true, true, false});
}

TEST_F(CardHandTest, AnEscapeButtonWithoutItsCardIsNeverDealt) {
  params->allowEscape = true;
  values._escapeCard = RuneCard::AssetReference("ffffffffffffffffffffffffffffff01");
  StartBattle();
  // The escape button still exists as the fourth entry although its card cannot be found, so it
  // must be listed as undealt.
  ExpectOnlyDealt({true, true, true, false});
}

TEST_F(CardHandTest, ARefusedPlayLeavesTheHandAsItWas) {
  StartBattle();
  Advance(1.5);
  TheBattle().SetCurrentResult(BattleResult::PLAYER_VICTORY);  // decided, the window not yet up
  CardButton& jab = *ButtonFor("Jab");
  // Dropped fully on the table, so the distance rule would play it. Only the decided result can be
  // what sends it back.
  Drag(jab, jab.TargetPosition());
  Advance(0.5);
  EXPECT_FALSE(TheBattle().IsTurnInProgress());
  EXPECT_EQ(jab.Transform().anchoredPosition, jab.HandPosition()) << "back in its place";
  EXPECT_TRUE(Played(manifest->cancel));
  EXPECT_FALSE(Played(manifest->cardPlayedClip));
  // The refusal must come before the table takes the card out of its hand, or the screen and the
  // table would disagree.
  EXPECT_EQ(Scene().Resolve<RuneCards::CardTable>().Hand().size(), 3u);
  for (CardButton* b : Hand().CardButtons()) {
    EXPECT_TRUE(b->PointerReception());
    EXPECT_FLOAT_EQ(b->Opacity(), 1);
    EXPECT_EQ(b->Transform().anchoredPosition, b->HandPosition());
  }
}
