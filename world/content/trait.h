#pragma once
// Traits: a character's natures and the conditions laid on combatants in battle.
#include <string>

#include "world/content/world_object.h"

namespace Vardune {

class Trait : public Engine::DataAssetOf<Trait> {
 public:
  using AssetReference = TypedReference<Trait>;

  std::string displayName;
  AtlasedSpriteReference icon;
  std::string description;
  RuneCardEffectReference effect;  // the trait's effect graph

  void Describe(Engine::Data::FieldVisitor& v) override {
    v.Field("displayName", displayName);
    v.Field("icon", icon);
    v.Field("description", description);
    v.Field("effect", effect);
  }
};

// A trait in play during a battle. The trait record belongs to the world registry.
class TraitSlot : public RuneCards::IEffectSource {
 public:
  TraitSlot() = default;
  explicit TraitSlot(const Trait* trait_) : trait(trait_) {}

  const Trait* trait = nullptr;

  std::string EffectSourceName() const override { return trait ? trait->displayName : std::string(); }
};

// A condition laid on a combatant for a number of turns.
class TraitCondition : public TraitSlot {
 public:
  using TraitSlot::TraitSlot;
  int32_t activeTurnsRemaining = 0;
  const RuneCards::IEffectSource* conditionSource = nullptr;  // what laid it on
};

// One of a character's natures.
class TraitNature : public TraitSlot {
 public:
  using TraitSlot::TraitSlot;
  int32_t disabledTurnsRemaining = 0;
  const RuneCards::IEffectSource* disabledTurnsSource = nullptr;  // what disabled it
};

}  // namespace Vardune
