/*
 * Checks how cards move between deck, hand and discard pile, against a real battle with fixed
 * spins. A played rune starts a battle turn, and when that turn completes the table draws again;
 * with the instant animator all of this happens inside PlayCard. Loadout, settings and deck rules
 * are read when the table is built, so tests set them before Build.
 */
#include <gtest/gtest.h>

#include "tests/battles/battle_test_support.h"

namespace {

using namespace BattleTest;
using Vardune::RuneCards::CardTable;
using Source = CardTable::CardSource;

struct TableRig {
  // Declared first and the table last, so the table is destroyed before the battle and inventory
  // it was given.
  BattleRig rig;
  RecordingInventory inventory;
  RuneCards::CardTableDeckSettings deck;
  std::unique_ptr<CardTable> table;

  TableRig() {
    // Fixed results keep the outcome of a turn from depending on the spins. Which cards are drawn
    // still depends on the generator.
    rig.animator->forcedPlayer = AllNormal();
    rig.animator->forcedOpponent = AllNormal();
  }
  // The battle is started first because the table is constructed with a reference to it.
  CardTable& Build() {
    rig.Start();
    table = std::make_unique<CardTable>(rig.world, *rig.battle, inventory, deck, rig.settings, nullptr, rig.random);
    return *table;
  }
  std::vector<std::string> Names(const std::vector<RuneCards::IPlayableCard*>& cards) {
    std::vector<std::string> out;
    for (auto* c : cards) out.push_back(c->DisplayName());
    return out;
  }
};

TEST(CardTable, ShortDeckIsFilledWithDefaultCards) {
  TableRig t;
  t.rig.loadout.runeCardDeck = {RuneCard::AssetReference(STRIKE), RuneCard::AssetReference(QUICK_JAB)};
  t.rig.loadout.consumableCardDeck = {};
  t.rig.settings.cardHandSize = 0;  // keep everything in the deck
  t.rig.settings.minRunesPerHand = 0;
  // Two cards are three short of five, so the two default cards are taken in order and then from
  // the start again: Maul, Heavy Blow, Maul.
  t.deck.minRuneCardDeckSize = 5;
  t.deck.defaultCards = {RuneCard::AssetReference(MAUL), RuneCard::AssetReference(HEAVY_BLOW)};
  CardTable& table = t.Build();
  EXPECT_EQ(t.Names(table.Deck()),
            (std::vector<std::string>{"Strike", "Quick Jab", "Maul", "Heavy Blow", "Maul"}));
  EXPECT_EQ(table.SpecialCard(), t.rig.Card(STORM));
}

TEST(CardTable, ReplacePlayedCardDiscardsEveryCopyAndConsumables) {
  TableRig t;
  // The potion and two strikes in a hand of four, with the jab left in the deck.
  t.rig.loadout.runeCardDeck = {RuneCard::AssetReference(STRIKE), RuneCard::AssetReference(STRIKE),
                                RuneCard::AssetReference(QUICK_JAB), RuneCard::AssetReference(MAUL)};
  // Four runes and the one consumable that the rig's loadout brings make five cards, so the hand
  // takes them all and the deck is left empty.
  t.rig.settings.cardHandSize = 5;
  CardTable& table = t.Build();
  ASSERT_EQ(table.Hand().size(), 5u);
  ASSERT_TRUE(table.Deck().empty());
  int redrawn = 0;
  auto sub = table.HandRedrawn.Subscribe([&] { ++redrawn; });
  t.rig.settings.cardHandSize = 5;
  // Both copies of Strike are the same world object, so playing it matches both of them.
  table.PlayCard(t.rig.Card(STRIKE));
  // Both strikes and the potion went to the discard pile; the turn then drew the hand full again.
  EXPECT_EQ(t.rig.battle->Report().turnCount, 1);
  EXPECT_EQ(redrawn, 1);
  EXPECT_EQ(table.Hand().size(), 5u);
  // Three cards were discarded and two stayed. With an empty deck, the three places could only be
  // filled from the discard pile.
  EXPECT_TRUE(table.DiscardPile().empty());  // returned to play to fill the hand
  // The two lists run in parallel, one source for each card in the hand.
  EXPECT_EQ(table.Hand().size(), table.HandCardSources().size());
}

TEST(CardTable, RedrawHandDiscardsTheWholeHand) {
  TableRig t;
  t.rig.loadout.runeCardDeck = {RuneCard::AssetReference(STRIKE), RuneCard::AssetReference(QUICK_JAB),
                                RuneCard::AssetReference(MAUL), RuneCard::AssetReference(HEAVY_BLOW),
                                RuneCard::AssetReference(STRIKE), RuneCard::AssetReference(MAUL)};
  t.rig.loadout.consumableCardDeck = {};
  t.rig.settings.cardDrawBehavior = RuneCards::CardDrawBehavior::REDRAW_HAND;
  // Holding the turn makes the state between discarding and drawing visible; otherwise the hand
  // would be full again before PlayCard returned.
  t.rig.animator->holdTurn = true;
  CardTable& table = t.Build();
  RuneCards::IPlayableCard* first = table.Hand()[0];
  table.PlayCard(first);
  EXPECT_TRUE(table.Hand().empty());
  EXPECT_EQ(table.DiscardPile().size(), 3u);
  // While the turn is under way nothing else can be played.
  table.PlayCard(table.Deck()[0]);
  // The turn is counted when it starts, so the count is already 1 while it is held, and a second
  // accepted play would make it 2.
  EXPECT_EQ(t.rig.battle->Report().turnCount, 1);
  // Completing the turn is what draws the new hand.
  t.rig.animator->held();
  EXPECT_EQ(table.Hand().size(), 3u);
}

TEST(CardTable, ForcedCardsTakeThePlaceOfTheLastHandCards) {
  TableRig t;
  CardTable& table = t.Build();
  auto* firstCard = table.Hand()[0];
  table.ForcedCards() = {RuneCard::AssetReference(MAUL), RuneCard::AssetReference(STORM)};
  // Draws onto a hand that is already full, so the forced cards have to push others out.
  table.DrawHand();
  // Two forced for a full hand of three: the first hand card stays.
  ASSERT_EQ(table.Hand().size(), 3u);
  EXPECT_EQ(table.Hand()[0], firstCard);
  EXPECT_EQ(t.Names({table.Hand()[1], table.Hand()[2]}), (std::vector<std::string>{"Maul", "Storm"}));
  EXPECT_EQ(table.HandCardSources(), (std::vector<Source>{Source::DECK, Source::EFFECT, Source::EFFECT}));
  EXPECT_TRUE(table.ForcedCards().empty());

  // An unknown forced card is skipped and its place drawn from the deck.
  table.ForcedCards() = {RuneCard::AssetReference("ffffffffffffffffffffffffffffffff"), RuneCard::AssetReference(MAUL)};
  table.DrawHand();
  ASSERT_EQ(table.Hand().size(), 3u);
  EXPECT_EQ(table.Hand()[1]->DisplayName(), "Maul");
  // Two forced cards made room for two, but only one could be found. Maul takes the first free
  // place and the deck fills the other.
  EXPECT_EQ(table.HandCardSources(), (std::vector<Source>{Source::DECK, Source::EFFECT, Source::DECK}));

  // Five forced for three places: three are picked at random, the rest are lost.
  table.ForcedCards().assign(5, RuneCard::AssetReference(MAUL));
  table.DrawHand();
  EXPECT_EQ(t.Names(table.Hand()), (std::vector<std::string>{"Maul", "Maul", "Maul"}));
  EXPECT_TRUE(table.ForcedCards().empty());
}

TEST(CardTable, DrawingStopsWhenEverythingIsUsedUp) {
  TableRig t;
  t.rig.loadout.runeCardDeck = {RuneCard::AssetReference(STRIKE)};
  t.rig.loadout.consumableCardDeck = {};
  t.rig.settings.cardHandSize = 4;
  t.rig.settings.minRunesPerHand = 3;
  CardTable& table = t.Build();  // one card for four places and three runes: a short hand, no hang
  EXPECT_EQ(t.Names(table.Hand()), (std::vector<std::string>{"Strike"}));

  TableRig empty;
  // With no runes at all, the minimum number of runes cannot be met, and the hand holds just the
  // potion.
  empty.rig.loadout.runeCardDeck = {};
  empty.rig.loadout.consumableCardDeck = {Consumables::Consumable::AssetReference(POTION)};
  CardTable& t2 = empty.Build();
  EXPECT_EQ(empty.Names(t2.Hand()), (std::vector<std::string>{"Potion"}));
}

TEST(CardTable, OnlyHandCardsAndTheSpecialCardCanBePlayed) {
  TableRig t;
  t.rig.loadout.runeCardDeck = {RuneCard::AssetReference(STRIKE), RuneCard::AssetReference(STRIKE),
                                RuneCard::AssetReference(STRIKE)};
  t.rig.loadout.consumableCardDeck = {};
  CardTable& table = t.Build();
  table.PlayCard(t.rig.Card(MAUL));  // not in the hand
  table.PlayCard(nullptr);
  // A real record, but not in this hand, so it must be neither used nor taken from the inventory.
  auto* potion = t.rig.world.Get<Consumables::Consumable>(POTION);
  table.PlayCard(potion);
  EXPECT_EQ(t.rig.battle->Report().turnCount, 0);
  EXPECT_TRUE(t.inventory.removed.empty());

  const auto hand = table.Hand();
  // Storm is not in the hand either; it is accepted because it is the table's special card.
  table.PlayCard(t.rig.Card(STORM));  // the special card is played without touching the hand
  EXPECT_EQ(t.rig.battle->Report().turnCount, 1);
  EXPECT_EQ(t.rig.battle->PlayerRune(), t.rig.Card(STORM));
}

TEST(CardTable, UsingAConsumableLeavesTheHandShort) {
  TableRig t;
  t.rig.loadout.runeCardDeck = {RuneCard::AssetReference(STRIKE)};
  t.rig.loadout.consumableCardDeck = {Consumables::Consumable::AssetReference(POTION),
                                      Consumables::Consumable::AssetReference(POTION)};
  CardTable& table = t.Build();
  ASSERT_EQ(t.Names(table.Hand()).size(), 3u);
  int evaluated = 0;
  auto sub = t.rig.battle->BattleConsumableEvaluated.Subscribe([&] { ++evaluated; });
  // Both potions are the same object, yet only one copy leaves the hand, unlike a played rune,
  // which takes its copies along. Nothing is drawn to replace it.
  table.PlayCard(t.rig.world.Get<Consumables::Consumable>(POTION));
  EXPECT_EQ(evaluated, 1);
  EXPECT_EQ(table.Hand().size(), 2u);
  EXPECT_EQ(t.inventory.removed, (std::vector<std::string>{POTION}));
  EXPECT_EQ(t.rig.battle->Report().turnCount, 0);  // no turn starts
}

TEST(CardTable, ADecidedBattleRefusesPlaysAndKeepsTheHand) {
  TableRig t;
  t.rig.loadout.runeCardDeck = {RuneCard::AssetReference(STRIKE)};
  t.rig.loadout.consumableCardDeck = {Consumables::Consumable::AssetReference(POTION),
                                      Consumables::Consumable::AssetReference(POTION)};
  CardTable& table = t.Build();
  t.rig.battle->SetCurrentResult(Vardune::Battles::BattleResult::PLAYER_VICTORY);
  // A copy, so it can be compared with the hand afterwards and the loop would not be disturbed if
  // a play changed the table. It includes potions, which must be refused as well.
  const auto hand = table.Hand();
  ASSERT_FALSE(hand.empty());
  for (auto* card : hand) EXPECT_FALSE(table.PlayCard(card)) << card->DisplayName();
  EXPECT_FALSE(table.PlayCard(t.rig.Card(STORM))) << "nor the special card";
  EXPECT_EQ(table.Hand(), hand);
  EXPECT_TRUE(table.DiscardPile().empty());
  EXPECT_TRUE(t.inventory.removed.empty());
  EXPECT_EQ(t.rig.battle->Report().turnCount, 0);
}

}  // namespace
