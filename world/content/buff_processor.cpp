/*
 * Applies consumable buffs to the player and the opponent, and rebuilds their buffed values from
 * the active list after a reset. GetBuffs lends the consumable pointers to the processor,
 * characters, buffers and world for the length of the call only. Loops that run buff effects over
 * the active list use a copy, so a buff may change the real list meanwhile.
 */
#include "world/content/buff_processor.h"

#include "world/content/character.h"

namespace Vardune::Consumables {

void Consumable::GetBuffs(BuffProcessor& processor, ICharacter& player, BuffList& playerBuffer, ICharacter* opponent,
                          BuffList& opponentBuffer, IWorld& world) {
  Consumable& consumable = *this;
  consumable.ProcessorCache = &processor;
  consumable.PlayerCache = &player;
  consumable.PlayerBuffBuffer = &playerBuffer;
  consumable.OpponentCache = opponent;
  consumable.OpponentBuffBuffer = &opponentBuffer;
  consumable.WorldCache = &world;
  // The root nodes of the consumable's graph run here once the graph layer carries them.
  consumable.ProcessorCache = nullptr;
  consumable.PlayerCache = nullptr;
  consumable.PlayerBuffBuffer = nullptr;
  consumable.OpponentCache = nullptr;
  consumable.OpponentBuffBuffer = nullptr;
  consumable.WorldCache = nullptr;
}

// Empties both buffers, so nothing carries over from earlier use. The opponent is not set here; it
// comes from RegisterOpponent.
void BuffProcessor::Inject(IWorld& world, Battles::Battle* battle) {
  _world = &world;
  _player = world.GetPlayerCharacter();
  _buffsBufferPlayer = {};
  _buffsBufferOpponent = {};
  _battle = battle;
}

void BuffProcessor::ApplyBuffer(ICharacter& character, BuffList& buffer) {
  for (auto& buff : buffer) buff->ApplyInstantEffects(character, *_world);
  BuffList& active = character.ActiveBuffs();
  active.insert(active.end(), buffer.begin(), buffer.end());
  RecalculateBuffableStats(character);
  // Emptied so the next consumable does not apply the same buffs again.
  buffer.clear();
}

void BuffProcessor::UseConsumable(Consumable& consumable) {
  // GetBuffs takes the player and world by reference, so both must exist; the opponent may be
  // null.
  if (!_player || !_world) return;
  consumable.GetBuffs(*this, *_player, _buffsBufferPlayer, _opponent, _buffsBufferOpponent, *_world);
  ApplyBuffer(*_player, _buffsBufferPlayer);
  if (_opponent) ApplyBuffer(*_opponent, _buffsBufferOpponent);
  // Also covers the case of no opponent, where ApplyBuffer did not run and the buffer would
  // otherwise keep its contents.
  _buffsBufferOpponent.clear();
}

void BuffProcessor::RecalculateBuffableStats(ICharacter& character) {
  character.ResetBuffableStats();
  // A buff may change the list while applying; walk a snapshot.
  BuffList snapshot = character.ActiveBuffs();
  // A buff added during this pass waits for the next recalculation, and one removed during it
  // still applies this time.
  for (auto& buff : snapshot) buff->ApplyBuffEffects(character, *_world);
}

void BuffProcessor::ClearAllBuffs() {
  if (_player) {
    _player->ActiveBuffs().clear();
    // With the list now empty, this leaves just the reset values.
    RecalculateBuffableStats(*_player);
  }
  if (_opponent) {
    _opponent->ActiveBuffs().clear();
    RecalculateBuffableStats(*_opponent);
  }
}

void BuffProcessor::IncrementTurnCount() {
  if (_player) IncrementTurnCountForCharacter(*_player);
  if (_opponent) IncrementTurnCountForCharacter(*_opponent);
}

void BuffProcessor::IncrementTurnCountForCharacter(ICharacter& character) {
  BuffList& active = character.ActiveBuffs();
  bool removed = false;
  // Going from the end keeps the remaining indices right after an erase: 3 turns become 2 and the
  // buff stays, 1 becomes 0 and it is removed.
  for (size_t i = active.size(); i-- > 0;) {
    const int32_t turns = active[i]->TurnsRemaining() - 1;
    active[i]->SetTurnsRemaining(turns);
    if (turns <= 0) {
      active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
      removed = true;
    }
  }
  if (removed) RecalculateBuffableStats(character);
  // Copied after the recalculation, so buffs added there are included. Buffs still active have
  // their instant effects run again on each turn count.
  BuffList remaining = character.ActiveBuffs();
  for (auto& buff : remaining) buff->ApplyInstantEffects(character, *_world);
}

}  // namespace Vardune::Consumables
