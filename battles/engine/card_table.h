#pragma once
// The player's cards during a battle: the draw deck, the consumables still available, the hand
// with the source of each hand card, the discard pile, the special card and the cards that
// effects force into the next hand.
#include <sstream>
#include <string>
#include <vector>

#include "battles/engine/battle.h"
#include "engine/core/event.h"
#include "engine/di/container.h"
#include "world/console/developer_console.h"

namespace Engine { class Random; }

namespace Vardune::RuneCards {

// What the card table needs of the player's inventory (PlayerInventory provides it).
class ICardTableInventory {
 public:
  virtual ~ICardTableInventory() = default;
  virtual void RemoveConsumableFromInventory(const Consumables::Consumable::AssetReference& consumable,
                                             bool allInstances) = 0;
};

// The inventory settings the card table reads (PlayerInventory::Settings).
struct CardTableDeckSettings {
  int32_t minRuneCardDeckSize = 0;
  std::vector<RuneCard::AssetReference> defaultCards;
};

class CardTable : public Engine::IDisposable {
 public:
  using DrawBehavior = CardDrawBehavior;
  enum class CardSource : int32_t { DECK = 0, EFFECT = 1 };

  static constexpr const char* DECK_DEBUG_BUFFER_NAME = "card-deck";
  static constexpr const char* DECK_DEBUG_BUFFER_KEY_BIND = "d";

  using Dependencies = Engine::Deps<IWorld&, Battles::Battle&, ICardTableInventory&, CardTableDeckSettings&,
                                    Battles::Battle::Settings&, Copperloom::Utilities::IDeveloperConsole*,
                                    Engine::Random&>;
  CardTable(IWorld& world, Battles::Battle& battle, ICardTableInventory& inventory,
            const CardTableDeckSettings& inventorySettings, Battles::Battle::Settings& battleSettings,
            Copperloom::Utilities::IDeveloperConsole* console, Engine::Random& random);

  const std::vector<IPlayableCard*>& Hand() const { return _hand; }
  const std::vector<CardSource>& HandCardSources() const { return _handCardSources; }
  const std::vector<IPlayableCard*>& Deck() const { return _deck; }
  const std::vector<IPlayableCard*>& Consumables() const { return _consumables; }
  const std::vector<IPlayableCard*>& DiscardPile() const { return _discardPile; }  // top last
  RuneCard* SpecialCard() const { return _specialCard; }
  void SetSpecialCard(RuneCard* card) { _specialCard = card; }
  // The card the hand's escape button plays; it is never in the hand.
  RuneCard* EscapeCard() const { return _escapeCard; }
  void SetEscapeCard(RuneCard* card) { _escapeCard = card; }
  std::vector<RuneCard::AssetReference>& ForcedCards() { return _forcedCards; }
  void SetForcedCards(std::vector<RuneCard::AssetReference> cards) { _forcedCards = std::move(cards); }

  void DrawHand();
  // A card that is none, or not in the hand (other than the special and escape cards), is
  // not played, nor is any card while the battle takes no play; a refused play leaves the
  // hand as it was. True when the card was played.
  bool PlayCard(IPlayableCard* card);
  bool UseConsumable(Consumables::Consumable& item);
  bool PlayRuneCard(RuneCard& card);
  void ReturnDiscardPileToPlay();
  int GetNumRuneCardsInHand() const;
  void WriteToBuffer();
  static void WriteAllCardNamesToBuffer(std::ostringstream& text, const std::vector<IPlayableCard*>& cards);
  void Dispose() override;

  // Cards are the same when their asset GUIDs are.
  static bool SameCard(const IPlayableCard* a, const IPlayableCard* b);

  Engine::Event<> HandRedrawn;

 private:
  bool HandContains(const IPlayableCard* card) const;
  void MoveToHand(std::vector<IPlayableCard*>& from, size_t index);

  std::vector<IPlayableCard*> _deck;
  std::vector<IPlayableCard*> _consumables;
  std::vector<CardSource> _handCardSources;
  std::vector<IPlayableCard*> _hand;
  std::vector<IPlayableCard*> _discardPile;
  Battles::Battle& _battle;
  Battles::Battle::Settings& _battleSettings;
  IWorld& _world;
  ICardTableInventory& _playerInventory;
  CardTableDeckSettings _inventorySettings;
  PlayerCharacter* _player = nullptr;
  Copperloom::Utilities::IDeveloperConsole* _console = nullptr;
  Engine::Random& _random;
  RuneCard* _specialCard = nullptr;
  RuneCard* _escapeCard = nullptr;
  std::vector<RuneCard::AssetReference> _forcedCards;
  Engine::Subscription _turnCompleted;
  Engine::Subscription _bufferWriter;
  Copperloom::Utilities::ConsoleRegistration _bufferCommand;
};

}  // namespace Vardune::RuneCards

template <>
struct Engine::Data::EnumNames<Vardune::RuneCards::CardTable::CardSource> {
  static constexpr std::array<EnumName, 2> values{{{0, "DECK"}, {1, "EFFECT"}}};
};
