#pragma once
// The special-mode meters (one per side, pulsing once special mode is available), the player's
// button that switches special mode on, and the glow played over the player's spinner while it
// lasts.
#include <cstdint>
#include <functional>
#include <string>

#include "battles/engine/turn_phase.h"
#include "battles/spinners/ui/spinner_visual_effect.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "screens/framework/tap_receiver.h"
#include "screens/widgets/fill_bar.h"

namespace Engine { class TweenManager; }
namespace Vardune::Battles { class SpecialMode; }
namespace Vardune::Battles::AI { class AIInterpreter; }

namespace Vardune::Battles::UI {

class SpecialModeBar final : public Engine::Component {
 public:
  // Editor-set.
  CharacterDesignation _character = CharacterDesignation::SELF;
  Engine::ComponentRef<Vardune::UI::FillBarRect> _fillBar;
  Engine::ComponentRef<Engine::UI::Image> _specialAvailableGraphic;
  float _pulseAlphaMax = 1;
  float _pulseAlphaMin = 0.5f;
  float _pulseScaleMax = 1.05f;
  float _pulseScaleMin = 1;
  float _pulseDuration = 1.5f;
  Engine::Ease _pulseInEase = Engine::Ease::IN_OUT_EXPO;
  Engine::Ease _pulseOutEase = Engine::Ease::IN_OUT_EXPO;

  // The opponent's meter reads the interpreter; without one it stays empty.
  void Inject(SpecialMode& specialMode, AI::AIInterpreter* ai, Engine::TweenManager& tweens);
  void UpdateBar();
  bool IsGlowing() const { return _glowTween.IsActive(); }

 protected:
  void OnDestroy() override;

 private:
  SpecialMode* _specialMode = nullptr;
  AI::AIInterpreter* _ai = nullptr;
  Engine::TweenManager* _tweens = nullptr;
  Engine::Tween _glowTween;
  Engine::Tween _fillTween;
  Engine::Subscription _pointsChanged;
  std::function<bool()> _isAvailable;
  std::function<int32_t()> _currentPoints;
  std::function<int32_t()> _maxPoints;
};

class SpecialModeButton final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<Vardune::UI::TapReceiver> _button;

  void Inject(SpecialMode& specialMode);
  void OnButtonPress();

 protected:
  void OnDestroy() override;

 private:
  SpecialMode* _specialMode = nullptr;
  Engine::Subscription _pointsChanged;
  Engine::Subscription _clicked;
};

class PlayerSpecialEffectPlayer final : public Engine::Component {
 public:
  // Editor-set. The exit event is the turn animator's TurnAnimationExitSequenceStart.
  Engine::ComponentRef<Spinners::UI::SpinnerVisualEffectPlayer> _spinnerPlayer;
  Spinners::UI::SpinnerVisualEffect::AssetReference _effect;
  Engine::Event<>* _turnAnimationExitSequenceStart = nullptr;

  void Inject(SpecialMode& specialMode) { _specialMode = &specialMode; }
  void OnSpecialModeActivated();
  void OnTurnAnimationExitStart();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  SpecialMode* _specialMode = nullptr;
  Engine::Subscription _activated;
  Engine::Subscription _exitStart;
};

// A meter for one side: a bar with its fill and the pulsing "available" glow over it.
SpecialModeBar& BuildSpecialModeBar(Engine::SceneObject& parent, const std::string& name,
                                    CharacterDesignation character);
// The player's button, labelled as the special mode it switches on.
SpecialModeButton& BuildSpecialModeButton(Engine::SceneObject& parent, const std::string& name);
// Its own effect player stretched over the player's spinner view (the card effects have the
// view's); the scene sets the effect and the exit event.
PlayerSpecialEffectPlayer& BuildPlayerSpecialEffectPlayer(Engine::SceneObject& spinnerView, const std::string& name);

}  // namespace Vardune::Battles::UI
