#pragma once
// An effect kept on one side's turn record and applied in one phase of every turn until its
// count runs out. The battle files, applies, previews and removes it.
#include <functional>
#include <string>

#include "battles/engine/battle_stat.h"
#include "battles/engine/turn_phase.h"
#include "world/content/world_object.h"

namespace Vardune::Battles {
class Battle;
class BattleBuffDetailTracker;
}  // namespace Vardune::Battles

namespace Vardune::RuneCards::LastingEffects {

using DebugOutputCallback = std::function<void(const std::string&)>;

class ILastingEffect {
 public:
  virtual ~ILastingEffect() = default;
  virtual Battles::TurnPhase Phase() const = 0;
  virtual int32_t TurnsRemaining() const = 0;
  virtual void SetTurnsRemaining(int32_t turns) = 0;
  // What created it; may be none.
  virtual const IEffectSource* Source() const = 0;
  virtual void OnEffectCreated() = 0;
  // debugOutputCallback may be empty.
  virtual void ApplyEffect(Battles::Battle& battle, const DebugOutputCallback& debugOutputCallback) = 0;
  virtual void PreviewEffect(Battles::Battle& battle, Battles::BattleBuffDetailTracker& buffTracker) = 0;
  virtual void OnEffectExpired() = 0;
  virtual bool IsElementalAttackEffect(Battles::Elements element) const = 0;
  virtual bool IsElementalDefenseEffect(Battles::Elements element) const = 0;
};

}  // namespace Vardune::RuneCards::LastingEffects
