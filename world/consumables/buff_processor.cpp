/*
 * Hands a consumable one buffer per side, then applies what the buffers hold to the player and the
 * opponent. Buffed values are not adjusted piecemeal: they are reset and rebuilt from the
 * character's active buffs whenever that list changes here. Inject has to come first, since it
 * supplies the world and the player; the opponent is registered separately.
 */
#include "world/consumables/buff_processor.h"

#include "world/content/i_world.h"

namespace Vardune::Consumables {

void BuffProcessor::Inject(IWorld& world) {
  _world = &world;
  _player = world.GetPlayerCharacter();
  _buffsBufferPlayer.clear();
  _buffsBufferOpponent.clear();
}

void BuffProcessor::UseConsumable(Consumable& consumable) {
  if (!_world) return;
  consumable.GetBuffs(*this, _player, _buffsBufferPlayer, _opponent, _buffsBufferOpponent, *_world);

  if (_player) ApplyBuffer(*_player, _buffsBufferPlayer);
  _buffsBufferPlayer.clear();
  if (_opponent) ApplyBuffer(*_opponent, _buffsBufferOpponent);
  _buffsBufferOpponent.clear();
}

// Instant effects run before the new buffs join the active list, and null entries are skipped in
// both passes.
void BuffProcessor::ApplyBuffer(ICharacter& character, BuffList& buffer) {
  for (auto& buff : buffer)
    if (buff) buff->ApplyInstantEffects(character, *_world);
  BuffList& active = character.ActiveBuffs();
  for (auto& buff : buffer)
    if (buff) active.push_back(buff);
  RecalculateBuffableStats(character);
}

void BuffProcessor::RecalculateBuffableStats(ICharacter& character) {
  character.ResetBuffableStats();
  // A buff may add buffs while applied; walk by index over a list that may grow.
  BuffList& active = character.ActiveBuffs();
  for (size_t i = 0; i < active.size(); ++i) {
    // A copy, because a buff that grows the list may reallocate it and leave a reference dangling.
    // Added buffs land further on and are applied in this same pass.
    auto buff = active[i];
    buff->ApplyBuffEffects(character, *_world);
  }
}

void BuffProcessor::ClearAllBuffs() {
  if (_player) {
    _player->ActiveBuffs().clear();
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
  // Walks backwards so an erase does not shift entries still to be visited. A buff with 1 turn
  // left drops to 0 and goes; one with 2 stays with 1.
  for (size_t i = active.size(); i-- > 0;) {
    const int32_t turns = active[i]->TurnsRemaining() - 1;
    active[i]->SetTurnsRemaining(turns);
    if (turns <= 0) {
      active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
      removed = true;
    }
  }
  if (removed) RecalculateBuffableStats(character);
  for (size_t i = 0; i < active.size(); ++i) {
    auto buff = active[i];
    buff->ApplyInstantEffects(character, *_world);
  }
}

}  // namespace Vardune::Consumables
