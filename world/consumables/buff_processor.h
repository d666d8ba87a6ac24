#pragma once
// Runs a consumable's effect, applies the buffs it produced, keeps each character's active
// buffs, recomputes their buffed values and counts buff turns down. One per battle.
#include <memory>
#include <vector>

#include "world/content/character.h"
#include "world/content/consumable.h"

namespace Vardune { class IWorld; }
namespace Vardune::Battles { class Battle; }

namespace Vardune::Consumables {

class BuffProcessor {
 public:
  void Inject(IWorld& world);

  // Set by the battle when it is set up.
  Battles::Battle* Battle() const { return _battle; }
  void SetBattle(Battles::Battle* battle) { _battle = battle; }

  void RegisterOpponent(ICharacter* opponent) { _opponent = opponent; }
  void UseConsumable(Consumable& consumable);
  void ClearAllBuffs();
  void IncrementTurnCount();
  void RecalculateBuffableStats(ICharacter& character);
  void IncrementTurnCountForCharacter(ICharacter& character);

  template <class T>
  std::shared_ptr<T> GetBuffInstance() {
    return std::make_shared<T>();
  }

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
