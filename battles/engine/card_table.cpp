/*
 * Runs the player's cards through a battle. The constructor fills the deck and consumables from
 * the loadout and draws the first hand; each completed turn then triggers DrawHand again. Playing
 * a card takes entries out of the hand, and those that came from the deck go to the discard pile,
 * which returns to play when a draw runs short. _hand and _handCardSources are parallel vectors,
 * so every insertion or removal must touch both at the same index.
 */
#include "battles/engine/card_table.h"

#include "engine/core/random.h"
#include "world/content/i_world.h"
#include "world/inventory/loadout.h"
#include "world/utilities/extensions.h"

namespace Vardune::RuneCards {

using Copperloom::Utilities::BufferWindowSize;

CardTable::CardTable(IWorld& world, Battles::Battle& battle, ICardTableInventory& inventory,
                     const CardTableDeckSettings& inventorySettings, Battles::Battle::Settings& battleSettings,
                     Copperloom::Utilities::IDeveloperConsole* console, Engine::Random& random)
    : _battle(battle),
      _battleSettings(battleSettings),
      _world(world),
      _playerInventory(inventory),
      _inventorySettings(inventorySettings),
      _console(console),
      _random(random) {
  _forcedCards.reserve(20);
  if (_console) {
    _bufferCommand =
        _console->RegisterBufferOpenCloseCommand(DECK_DEBUG_BUFFER_NAME, DECK_DEBUG_BUFFER_KEY_BIND, BufferWindowSize::FULL);
    // Subscribed before the first DrawHand below, so the opening hand reaches the debug buffer
    // too.
    _bufferWriter = HandRedrawn.Subscribe([this] { WriteToBuffer(); });
  }
  _player = world.GetPlayerCharacter();
  _deck.reserve(20);
  // The max keeps a negative setting from turning into a huge size_t.
  _hand.reserve(static_cast<size_t>(std::max(battleSettings.cardHandSize, 0)));
  _handCardSources.reserve(_hand.capacity());
  _consumables.reserve(20);
  _discardPile.reserve(20);

  const Inventory::Loadout* loadout = _player ? _player->Loadout() : nullptr;
  if (loadout) {
    if (loadout->specialCard.RuntimeKeyIsValid()) _specialCard = world.GetWorldObject<RuneCard>(loadout->specialCard, true);
    for (const auto& ref : loadout->runeCardDeck)
      if (auto* card = world.GetWorldObject<RuneCard>(ref, true)) _deck.push_back(card);
    // Signed 64-bit, so a deck above the minimum gives a negative count and no padding. With a
    // minimum of 10, a loadout of 7 and two default cards, the loop adds defaults 0, 1 and 0.
    const int64_t missing = static_cast<int64_t>(_inventorySettings.minRuneCardDeckSize) -
                            static_cast<int64_t>(loadout->runeCardDeck.size());
    const auto& defaults = _inventorySettings.defaultCards;
    for (int64_t i = 0; i < missing && !defaults.empty(); ++i)
      if (auto* card = world.GetWorldObject<RuneCard>(defaults[static_cast<size_t>(i) % defaults.size()], true))
        _deck.push_back(card);
    for (const auto& ref : loadout->consumableCardDeck)
      if (auto* item = world.GetWorldObject<Consumables::Consumable>(ref, true)) _consumables.push_back(item);
  }

  DrawHand();
  _turnCompleted = _battle.BattleTurnCompleted.Subscribe([this](Battles::Battle&) { DrawHand(); });
}

// The same object always matches, as do two nulls. Distinct objects need equal, non-empty GUIDs,
// so cards without a GUID are never taken for one another.
bool CardTable::SameCard(const IPlayableCard* a, const IPlayableCard* b) {
  if (a == b) return true;
  if (!a || !b) return false;
  auto* ra = dynamic_cast<const IReferenceable*>(a);
  auto* rb = dynamic_cast<const IReferenceable*>(b);
  if (!ra || !rb) return false;
  const std::string& ga = ra->OwnReference().AssetGUID();
  return !ga.empty() && ga == rb->OwnReference().AssetGUID();
}

bool CardTable::HandContains(const IPlayableCard* card) const {
  for (auto* c : _hand)
    if (SameCard(c, card)) return true;
  return false;
}

// Consumables are marked DECK as well; that mark is what later sends an unplayed one to the
// discard pile instead of dropping it.
void CardTable::MoveToHand(std::vector<IPlayableCard*>& from, size_t index) {
  _hand.push_back(from[index]);
  _handCardSources.push_back(CardSource::DECK);
  from.erase(from.begin() + static_cast<std::ptrdiff_t>(index));
}

// Works in order: forced cards, then runes up to the minimum, then random cards up to the hand
// size. The settings are held by reference, so a changed hand size applies from the next draw.
void CardTable::DrawHand() {
  const size_t handSize = static_cast<size_t>(std::max(_battleSettings.cardHandSize, 0));
  if (!_forcedCards.empty()) {
    // Makes room from the end of the hand. With a hand size of 5, three cards kept and four
    // forced, two are popped and the forced cards fill the other four places.
    while (!_hand.empty() && _hand.size() + _forcedCards.size() > handSize) {
      _hand.pop_back();
      _handCardSources.pop_back();
    }
    auto addForced = [this](const RuneCard::AssetReference& ref) {
      if (!ref.RuntimeKeyIsValid()) return;
      if (auto* card = _world.GetWorldObject<RuneCard>(ref, false)) {
        _hand.push_back(card);
        _handCardSources.push_back(CardSource::EFFECT);
      }
    };
    // More forced cards than places: the loop above has emptied the hand, and a random selection
    // without repeats of an entry fills it. The rest are dropped by the clear below, not kept for
    // a later turn.
    if (_forcedCards.size() > handSize) {
      while (_hand.size() < handSize && !_forcedCards.empty()) {
        const size_t i = static_cast<size_t>(Copperloom::Utilities::Extensions::GetRandomIndex(_forcedCards, _random));
        const RuneCard::AssetReference ref = _forcedCards[i];
        _forcedCards.erase(_forcedCards.begin() + static_cast<std::ptrdiff_t>(i));
        addForced(ref);
      }
    } else {
      for (const auto& ref : _forcedCards) addForced(ref);
    }
    _forcedCards.clear();
  }

  // Each step below moves one card or stops, so a short supply gives a short hand.
  while (GetNumRuneCardsInHand() < _battleSettings.minRunesPerHand) {
    if (_deck.empty()) ReturnDiscardPileToPlay();
    if (_deck.empty()) break;
    MoveToHand(_deck, static_cast<size_t>(Copperloom::Utilities::Extensions::GetRandomIndex(_deck, _random)));
  }
  while (_hand.size() < handSize) {
    if (_deck.empty() && _consumables.empty()) ReturnDiscardPileToPlay();
    const size_t n = _deck.size() + _consumables.size();
    if (n == 0) break;
    // One index spans both piles, so each card has its own number. With 6 runes and 2 consumables,
    // 0 to 5 pick a rune and 6 picks the first consumable.
    const size_t i = static_cast<size_t>(_random.Range(0, static_cast<int>(n)));
    if (i < _deck.size()) MoveToHand(_deck, i);
    else MoveToHand(_consumables, i - _deck.size());
  }
  HandRedrawn.Raise();
}

// Sorts the cards back by kind, since the draw keeps runes and consumables apart.
void CardTable::ReturnDiscardPileToPlay() {
  while (!_discardPile.empty()) {
    IPlayableCard* card = _discardPile.back();
    _discardPile.pop_back();
    (card->IsConsumable() ? _consumables : _deck).push_back(card);
  }
}

int CardTable::GetNumRuneCardsInHand() const {
  int n = 0;
  for (auto* c : _hand)
    if (!c->IsConsumable()) ++n;
  return n;
}

bool CardTable::PlayCard(IPlayableCard* card) {
  if (!card) return false;
  if (card->IsConsumable()) {
    auto* item = dynamic_cast<Consumables::Consumable*>(card);
    return item && UseConsumable(*item);
  }
  auto* rune = dynamic_cast<RuneCard*>(card);
  return rune && PlayRuneCard(*rune);
}

// The special and escape cards can be played without being in the hand, and then the hand stays
// untouched.
bool CardTable::PlayRuneCard(RuneCard& card) {
  if (!_battle.AcceptsPlays()) return false;
  if (HandContains(&card)) {
    const bool redraw = _battleSettings.cardDrawBehavior == DrawBehavior::REDRAW_HAND;
    // Runs backwards because erasing shifts only the entries already visited.
    for (size_t i = _hand.size(); i-- > 0;) {
      IPlayableCard* entry = _hand[i];
      const CardSource source = _handCardSources[i];
      // Without a full redraw, only other runes drawn from the deck stay. The played card, every
      // copy of it, all consumables and all effect cards leave.
      if (!redraw && !SameCard(entry, &card) && source != CardSource::EFFECT && !entry->IsConsumable()) continue;
      _hand.erase(_hand.begin() + static_cast<std::ptrdiff_t>(i));
      _handCardSources.erase(_handCardSources.begin() + static_cast<std::ptrdiff_t>(i));
      // Effect cards go to no pile, so a forced card does not join the deck for the rest of the
      // battle.
      if (source == CardSource::DECK) _discardPile.push_back(entry);
    }
  } else if (!SameCard(&card, _specialCard) && !SameCard(&card, _escapeCard)) {
    return false;
  }
  // The hand is settled before the turn begins, so a DrawHand triggered by the turn's completion
  // starts from what is left.
  _battle.StartTurn(&card);
  return true;
}

bool CardTable::UseConsumable(Consumables::Consumable& item) {
  if (!_battle.AcceptsPlays()) return false;
  for (size_t i = 0; i < _hand.size(); ++i) {
    if (!SameCard(_hand[i], &item)) continue;
    // Removes one matching entry only, and does not discard it: a used consumable must not come
    // back with the discard pile.
    _hand.erase(_hand.begin() + static_cast<std::ptrdiff_t>(i));
    _handCardSources.erase(_handCardSources.begin() + static_cast<std::ptrdiff_t>(i));
    _battle.UseConsumable(item);
    _playerInventory.RemoveConsumableFromInventory(Consumables::Consumable::AssetReference(item.OwnReference()), false);
    WriteToBuffer();
    HandRedrawn.Raise();
    return true;
  }
  return false;
}

void CardTable::WriteAllCardNamesToBuffer(std::ostringstream& text, const std::vector<IPlayableCard*>& cards) {
  for (auto* c : cards) text << c->DisplayName() << '\n';
}

void CardTable::WriteToBuffer() {
  if (!_console) return;
  std::ostringstream text;
  text << "DECK\n****\n";
  WriteAllCardNamesToBuffer(text, _deck);
  WriteAllCardNamesToBuffer(text, _consumables);
  text << "\nHAND\n****\n";
  WriteAllCardNamesToBuffer(text, _hand);
  text << "\nDISCARD PILE\n************\n";
  // Listed from the back, so the top of the pile comes first.
  for (size_t i = _discardPile.size(); i-- > 0;) text << _discardPile[i]->DisplayName() << '\n';
  _console->WriteBuffer(DECK_DEBUG_BUFFER_NAME, text.str());
}

// The handlers capture this, so they must be released before the table goes away.
void CardTable::Dispose() {
  _turnCompleted.Reset();
  if (_console) {
    _console->UnregisterBufferOpenCloseCommand(_bufferCommand);
    _bufferWriter.Reset();
  }
}

}  // namespace Vardune::RuneCards
