#pragma once
// What a rune card, a trait, an ally or the replacement of a failed card does during a turn.
// The walk sets the battle for its length and keeps the source until the next walk; the
// roots of the given phase are run by ExecuteRoots.
#include "battles/engine/turn_phase.h"
#include "engine/data/data_asset.h"
#include "world/content/world_object.h"

namespace Vardune::Battles { class Battle; }

namespace Vardune::RuneCards {

class RuneCardEffect : public Engine::DataAsset {
 public:
  using AssetReference = RuneCardEffectReference;

  // Set only while a walk runs.
  Battles::Battle* battle = nullptr;
  const IEffectSource* source = nullptr;

  void ExecuteActions(Battles::TurnPhase trigger, Battles::Battle& battle_, const IEffectSource* source_) {
    battle = &battle_;
    source = source_;
    ExecuteRoots(trigger);
    battle = nullptr;
  }

 protected:
  // Runs every root whose phase is trigger, in the graph's node order.
  virtual void ExecuteRoots(Battles::TurnPhase trigger) = 0;
};

}  // namespace Vardune::RuneCards
