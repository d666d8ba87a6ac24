#pragma once
// Runs consumables in battle, keeps each side's active buffs and recomputes the buffed values
// from them; one per battle.
#include <memory>
#include <vector>

#include "world/content/character.h"
#include "world/content/consumable.h"
#include "world/content/i_world.h"

namespace Vardune::Battles { class Battle; }

namespace Vardune::Consumables {

class BuffProcessor {
 public:
  BuffProcessor() = default;
  void Inject(IWorld& world, Battles::Battle* battle);
  void RegisterOpponent(ICharacter* opponent) { _opponent = opponent; }

  void UseConsumable(Consumable& consumable);
  // When the battle is left: no buff carries over.
  void ClearAllBuffs();
  // Once per completed turn.
  void IncrementTurnCount();
  template <class T>
  std::shared_ptr<T> GetBuffInstance() const {
    return std::make_shared<T>();
  }
  // Back to base values, then every active buff re-applied, oldest first.
  void RecalculateBuffableStats(ICharacter& character);
  void IncrementTurnCountForCharacter(ICharacter& character);

  Battles::Battle* GetBattle() const { return _battle; }
  void SetBattle(Battles::Battle* battle) { _battle = battle; }

 private:
  void ApplyBuffer(ICharacter& character, BuffList& buffer);

  IWorld* _world = nullptr;
  ICharacter* _player = nullptr;
  ICharacter* _opponent = nullptr;
  BuffList _buffsBufferPlayer;
  BuffList _buffsBufferOpponent;
  Battles::Battle* _battle = nullptr;
};

}  // namespace Vardune::Consumables
