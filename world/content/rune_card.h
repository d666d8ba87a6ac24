/*
 * Describes a card through data: its texts, speed, minimum levels of might, ruse and arcane, and a
 * reference to its effect. Describe hands the fields to a visitor, OnEnable corrects the speed,
 * and the getters only read. Two static tests compare a card with a turn's levels: GetIsUsable is
 * a fixed check that needs all three minimums met, while DoUsableTest draws a random number.
 */
#pragma once
// A rune card played in battle.
#include <string>

#include "world/content/world_object.h"

namespace Engine { class Random; }
namespace Vardune::Battles { class CharacterTurn; }

namespace Vardune {

class RuneCard : public Engine::DataAssetOf<RuneCard, WorldObject>,
                 public RuneCards::IPlayableCard,
                 public ReferenceableRecord,
                 public RuneCards::IEffectSource,
                 public IEnableable {
 public:
  using AssetReference = TypedReference<RuneCard>;

  const std::string& DisplayName() const override { return _displayName; }
  const std::string& InstantDescription() const override { return _instantEffectsDescription; }
  const std::string& MultiTurnDescription() const override { return _multiTurnEffectsDescription; }
  int32_t MultiTurnDescriptionDuration() const override { return _multiTurnEffectsDescriptionDuration; }
  const AtlasedSpriteReference& Image() const override { return _image; }
  bool IsConsumable() const override { return false; }
  // The display name doubles as the name of the effect's source, so changing it changes both.
  std::string EffectSourceName() const override { return _displayName; }

  const SpinnerVisualEffectReference& SpinnerVisualEffect() const { return _spinnerVisualEffect; }
  int32_t Speed() const { return _speed; }
  int32_t MinimumMightLevel() const { return _minimumMight; }
  int32_t MinimumRuseLevel() const { return _minimumRuse; }
  int32_t MinimumArcaneLevel() const { return _minimumArcane; }
  bool IsSpecialAbility() const { return _isSpecialAbility; }
  const RuneCardEffectReference& Effect() const { return _effect; }

  // The turn's levels already hold buffs and the ally's override.
  static bool GetIsUsable(const RuneCard& card, const Battles::CharacterTurn& turn);
  // The random usability roll made when the player plays a card outside special mode.
  static bool DoUsableTest(const RuneCard& card, const Battles::CharacterTurn& turn, Engine::Random& random);

  // Editor validation: a card always has a speed of at least 1.
  void OnValidate() {
    // Zero and negative speeds both become 1: -3 turns into 1, while 4 stays 4.
    if (_speed <= 0) _speed = 1;
  }
  // Content is validated as it loads: there is no editor pass over it.
  void OnEnable() override { OnValidate(); }

  // Speed is passed on as it stands; raising it to at least 1 is left to OnEnable.
  void Describe(Engine::Data::FieldVisitor& v) override {
    v.Field("_displayName", _displayName);
    v.Field("value", value);
    v.Field("_instantEffectsDescription", _instantEffectsDescription);
    v.Field("_multiTurnEffectsDescription", _multiTurnEffectsDescription);
    v.Field("_multiTurnEffectsDescriptionDuration", _multiTurnEffectsDescriptionDuration);
    v.Field("_image", _image);
    v.Field("_spinnerVisualEffect", _spinnerVisualEffect);
    v.Field("_speed", _speed);
    v.Field("_minimumMight", _minimumMight);
    v.Field("_minimumRuse", _minimumRuse);
    v.Field("_minimumArcane", _minimumArcane);
    v.Field("_isSpecialAbility", _isSpecialAbility);
    v.Field("_effect", _effect);
  }

 private:
  std::string _displayName;

 public:
  int32_t value = 0;  // price in gold

 private:
  std::string _instantEffectsDescription;
  std::string _multiTurnEffectsDescription;
  int32_t _multiTurnEffectsDescriptionDuration = 1;
  AtlasedSpriteReference _image;
  SpinnerVisualEffectReference _spinnerVisualEffect;
  int32_t _speed = 1;
  // With minimums of 3, 1 and 0, GetIsUsable needs might 3, ruse 1 and arcane 0, while
  // DoUsableTest looks only at the highest: it draws from 1 to 3 and passes if might reaches the
  // draw. With 2, 2 and 0, or all three left at 0, no minimum stands alone, so the sum of the
  // turn's levels is tested against a draw bounded by its might.
  int32_t _minimumMight = 0;
  int32_t _minimumRuse = 0;
  int32_t _minimumArcane = 0;
  bool _isSpecialAbility = false;
  RuneCardEffectReference _effect;
};

}  // namespace Vardune
