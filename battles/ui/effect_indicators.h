#pragma once
// The rows under each health panel that show what changes the side's numbers: one effect
// indicator per attribute, attack and defense element, speed, health and disabled ally (each
// hidden or in a buff or debuff look), and one trait indicator per nature and active condition.
// A tap on an indicator opens its breakdown or the trait's pop-up.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battles/engine/battle.h"
#include "battles/engine/battle_buff_detail_tracker.h"
#include "battles/engine/turn_phase.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/scene_object.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "screens/framework/tap_receiver.h"
#include "screens/widgets/async_image_loader.h"
#include "screens/widgets/color_settings.h"
#include "world/content/trait.h"

namespace Engine { class DiContainer; }

namespace Vardune::Battles::UI {

class BuffsDetailDisplay;
class TraitDetailDisplay;

class ActiveEffectIndicator : public Engine::Component {
 public:
  enum class State : int32_t { INACTIVE = 0, POSITIVE = 1, NEGATIVE = 2 };

  // Editor-set.
  Engine::ComponentRef<Engine::UI::Image> _buffImage, _categoryImage;
  std::shared_ptr<const Engine::Sprite> _buffSprite, _debuffSprite;
  std::string _detailsHeadingPrefix;

  // Without a pop-up a tap opens nothing; without colours the images keep theirs.
  void Inject(BuffsDetailDisplay* detailsDisplay, Vardune::UI::ColorSettings* colorSettings) {
    _detailsDisplay = detailsDisplay;
    _colorSettings = colorSettings;
  }
  const BattleBuffDetailTracker* BuffTracker() const { return _buffTracker; }
  void SetBuffTracker(const BattleBuffDetailTracker* tracker) { _buffTracker = tracker; }

  void UpdateState(const ICharacter& character, const ICharacter* ally, const CharacterTurn& turn);
  void OnTapped();

  virtual State EvaluateState(const ICharacter& character, const ICharacter* ally, const CharacterTurn& turn) const = 0;
  // None for a value the tracker does not hold (or before the row gave a tracker).
  virtual const BattleBuffDetailTracker::Stat* GetStat() const = 0;

 protected:
  void Awake() override;
  void OnDestroy() override { _tapped.Reset(); }

  const BattleBuffDetailTracker* _buffTracker = nullptr;

 private:
  BuffsDetailDisplay* _detailsDisplay = nullptr;
  Vardune::UI::ColorSettings* _colorSettings = nullptr;
  Engine::ComponentRef<Vardune::UI::TapReceiver> _tapReceiver;
  Engine::Subscription _tapped;
};

class ActiveAttributeEffectIndicator final : public ActiveEffectIndicator {
 public:
  enum class Attribute : int32_t { MIGHT = 0, RUSE = 1, ARCANE = 2 };
  Attribute _attribute = Attribute::MIGHT;

  State EvaluateState(const ICharacter& character, const ICharacter* ally, const CharacterTurn& turn) const override;
  const BattleBuffDetailTracker::Stat* GetStat() const override;
};

class ActiveBattleStatIndicator final : public ActiveEffectIndicator {
 public:
  enum class Stat : int32_t { ATTACK = 0, DEFENSE = 1 };
  Stat _stat = Stat::ATTACK;
  Elements _type = Elements::PHYSICAL;

  State EvaluateState(const ICharacter& character, const ICharacter* ally, const CharacterTurn& turn) const override;
  const BattleBuffDetailTracker::Stat* GetStat() const override;
};

class ActiveSpeedStatIndicator final : public ActiveEffectIndicator {
 public:
  State EvaluateState(const ICharacter& character, const ICharacter* ally, const CharacterTurn& turn) const override;
  const BattleBuffDetailTracker::Stat* GetStat() const override;
};

class ActiveHealthEffectIndicator final : public ActiveEffectIndicator {
 public:
  State EvaluateState(const ICharacter& character, const ICharacter* ally, const CharacterTurn& turn) const override;
  const BattleBuffDetailTracker::Stat* GetStat() const override;
};

class ActiveAllyDisabledEffectIndicator final : public ActiveEffectIndicator {
 public:
  State EvaluateState(const ICharacter& character, const ICharacter* ally, const CharacterTurn& turn) const override;
  const BattleBuffDetailTracker::Stat* GetStat() const override;
};

class ActiveEffectsDisplay final : public Engine::Component {
 public:
  // Editor-set, in display order.
  CharacterDesignation _character = CharacterDesignation::SELF;
  std::vector<Engine::ComponentRef<ActiveEffectIndicator>> _indicators;

  void Inject(Battle& battle);
  void UpdateIndicators();

 protected:
  void Start() override { UpdateIndicators(); }
  void OnDestroy() override { _subscriptions.Clear(); }

 private:
  Battle* _battle = nullptr;
  Engine::SubscriptionSet _subscriptions;
};

class ActiveTraitIndicator final : public Engine::Component {
 public:
  enum class State : int32_t { ACTIVE = 0, DISABLED = 1, HIDDEN = 2 };

  // Editor-set.
  Engine::ComponentRef<Vardune::UI::AsyncImageLoader> _image;
  Engine::ComponentRef<Engine::UI::Text> _text;
  Engine::ComponentRef<Engine::UI::Image> _disabledIcon;

  void Init(const Trait* trait, TraitDetailDisplay* detailDisplay);
  void SetState(const TraitSlot* slot, State state);
  const Trait* GetCurrenTrait() const { return _currentTrait; }
  const TraitSlot* CurrentSlot() const { return _currentSlot; }
  void OnTapped();

 protected:
  void Awake() override;
  void OnDestroy() override { _tapped.Reset(); }

 private:
  TraitDetailDisplay* _detailDisplay = nullptr;
  const Trait* _currentTrait = nullptr;
  const TraitSlot* _currentSlot = nullptr;
  Engine::ComponentRef<Vardune::UI::TapReceiver> _tapReceiver;
  Engine::Subscription _tapped;
};

class ActiveTraitsDisplay final : public Engine::Component {
 public:
  // Editor-set; copies of the template are made under this object.
  CharacterDesignation _character = CharacterDesignation::SELF;
  Engine::Prefab _indicatorTemplate;

  void Inject(Battle& battle, TraitDetailDisplay* detailDisplay, Engine::DiContainer& container);
  void UpdateIndicators();
  const std::vector<ActiveTraitIndicator*>& Indicators() const { return _indicatorList; }

 protected:
  void Start() override { UpdateIndicators(); }
  void OnDestroy() override { _subscriptions.Clear(); }

 private:
  ActiveTraitIndicator* IndicatorFor(const Trait& trait);

  Battle* _battle = nullptr;
  TraitDetailDisplay* _detailDisplay = nullptr;
  Engine::DiContainer* _container = nullptr;
  std::vector<ActiveTraitIndicator*> _indicatorList;
  // Traits are told apart by their asset's GUID, as all content is.
  std::map<std::string, ActiveTraitIndicator*> _indicatorMap;
  Engine::SubscriptionSet _subscriptions;
};

// A row of sixteen indicators for one side: might, ruse, arcane, attack and defense of each
// element, speed, health and the disabled ally.
ActiveEffectsDisplay& BuildActiveEffectsDisplay(Engine::SceneObject& parent, const std::string& name,
                                                CharacterDesignation character);
// A row that makes one indicator per trait the side shows.
ActiveTraitsDisplay& BuildActiveTraitsDisplay(Engine::SceneObject& parent, const std::string& name,
                                              CharacterDesignation character);

}  // namespace Vardune::Battles::UI
