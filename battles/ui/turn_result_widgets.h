#pragma once
// The widgets of a turn's result presentation: where each spinner's rings stopped, the message
// naming who strikes, the damage readout of a strike and the six stat views (attack, defense and
// speed of both sides).
#include <string>
#include <vector>

#include "battles/engine/battle_stat.h"
#include "battles/engine/character_turn.h"
#include "engine/core/component.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "screens/widgets/async_image_loader.h"
#include "screens/widgets/spinner_ring_view.h"
#include "world/audio/audio_manager.h"
#include "world/content/world_object.h"

namespace Vardune { class ICharacter; }

namespace Vardune::Battles::UI {

// The one scratch buffer the stat views write their texts into (bound by the battle scene).
class TurnResultTextBuilder {
 public:
  std::string text;
};

// How a ring that stopped on a region kind is shown and heard (authored per kind).
struct SpinnerResultLook {
  Spinners::SpinnerRegion region = Spinners::SpinnerRegion::NORMAL;
  SpriteReference icon;
  Audio::AudioClipReference clip;

  void Describe(Engine::Data::FieldVisitor& v) {
    v.Field("region", region);
    v.Field("icon", icon);
    v.Field("clip", clip);
  }
};

// Beside one side's spinner: a chip per ring, shown with its sound as soon as that ring stops,
// telling a normal hit, a critical or a miss with the region's icon, the ring's icon and the
// region's multiplier (or "MISS").
class SpinnerResultDisplay final : public Engine::Component {
 public:
  struct Chip {
    Engine::SceneObject* root = nullptr;
    Engine::ComponentRef<Vardune::UI::AsyncImageLoader> icon;
    Engine::ComponentRef<Engine::UI::Text> label;
  };

  // Editor-set: one chip per ring, innermost ring first.
  std::vector<Chip> _chips;
  std::vector<SpinnerResultLook> _looks;
  Engine::ComponentRef<Engine::UI::PanelGroup> _panelGroup;
  float _popDuration = 0.15f;

  void Inject(const Spinners::UI::SpinnerRingStyle* style, Audio::IAudioManager* audioManager,
              Engine::TweenManager& tweens);

  // Hides every chip (a new spin is about to start).
  void Clear();
  // Fades the shown chips out (the results take the spinners' place).
  Engine::Tween GetFadeOutTween(float duration);
  bool IsShowing() const;
  void ShowRingResult(int ringIndex, Spinners::SpinnerRegion region);

  // The chip's words: the ring's icon, then the region's multiplier ("x2") or "MISS".
  static std::string ResultText(float statMultiplier, const std::string& ringIconName);

 protected:
  void Awake() override { Clear(); }

 private:
  const SpinnerResultLook* LookOf(Spinners::SpinnerRegion region) const;

  const Spinners::UI::SpinnerRingStyle* _style = nullptr;
  Audio::IAudioManager* _audioManager = nullptr;
  Engine::TweenManager* _tweens = nullptr;
};

// A row of chips, one per ring, with nothing shown; placed by the caller.
SpinnerResultDisplay& BuildSpinnerResultDisplay(Engine::SceneObject& parent, const std::string& name, int ringCount = 3);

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
