#pragma once
// The widgets of a turn's result presentation: the message naming who strikes, the damage
// readout of a strike and the six stat views (attack, defense and speed of both sides).
#include <string>

#include "battles/engine/battle_stat.h"
#include "battles/engine/character_turn.h"
#include "engine/core/component.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "screens/widgets/async_image_loader.h"

namespace Vardune { class ICharacter; }

namespace Vardune::Battles::UI {

// The one scratch buffer the stat views write their texts into (bound by the battle scene).
class TurnResultTextBuilder {
 public:
  std::string text;
};

class TurnMessagePanelDisplay final : public Engine::Component {
 public:
  static constexpr const char* FIRST_SUFFIX = " Strikes First";
  static constexpr const char* SECOND_SUFFIX = " Strikes";

  // Editor-set.
  Engine::ComponentRef<Engine::UI::Text> _text;
  Engine::ComponentRef<Vardune::UI::AsyncImageLoader> _image;
  Engine::ComponentRef<Engine::UI::PanelGroup> _panelGroup;
  float _fadeInOutDuration = 0.2f;

  void Inject(Engine::TweenManager& tweens) { _tweens = &tweens; }
  void SetDisplay(const ICharacter& attacker, bool isFirst);
  Engine::Tween GetFadeInTween();
  Engine::Tween GetFadeOutTween();

 protected:
  void Awake() override;

 private:
  Engine::TweenManager* _tweens = nullptr;
};

class TurnDamageDisplay final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::Text> _text;
  Engine::ComponentRef<Engine::UI::PanelGroup> _panelGroup;
  float _displayDuration = 1;
  float _fadeInOutDuration = 0.25f;

  void Inject(Engine::TweenManager& tweens) { _tweens = &tweens; }
  // One line per element that took damage: the amount, then the element's icon.
  void SetDamage(const CharacterTurn::DamageReport& report);
  Engine::Sequence GetDisplaySequence();

 protected:
  void Awake() override;

 private:
  Engine::TweenManager* _tweens = nullptr;
  std::string _builder;
};

class TurnResultStatView final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::Text> _text;

  void Inject(TurnResultTextBuilder& builder) { _builder = &builder; }

  Engine::Vector2 DefaultAnchorPos() const { return _defaultAnchorPos; }
  Engine::RectTransform& RectTrans() const { return Transform(); }

  void SetAttackText(const BattleStat& attack);
  void SetDefenseText(const BattleStat& defense);
  void SetSpeedText(int32_t speed);
  Engine::Vector2 GetComparisonPosition(float multiplier) const {
    return {_defaultAnchorPos.x * multiplier, _defaultAnchorPos.y};
  }

 protected:
  void Awake() override { _defaultAnchorPos = Transform().anchoredPosition; }

 private:
  std::string& Buffer();
  void Show();

  TurnResultTextBuilder* _builder = nullptr;
  TurnResultTextBuilder _ownBuilder;  // when none was bound
  Engine::Vector2 _defaultAnchorPos;
};

}  // namespace Vardune::Battles::UI
