/*
 * Drives the special-mode meters, the button that activates special mode and the effect played
 * over a spinner while it lasts. Each component takes its sources in Inject, listens through
 * subscriptions it holds, and drops them in OnDestroy, because the handlers capture this. Points
 * reach a meter by event, and UpdateBar then re-reads them through accessors, so both sides share
 * one drawing path. The Build functions create the object trees and wire the parts, but leave
 * Inject to the caller.
 */
#include "battles/ui/special_mode_bar.h"

#include "battles/ai/ai_interpreter.h"
#include "battles/engine/special_mode.h"
#include "battles/ui/widget_parts.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_tweens.h"

namespace Vardune::Battles::UI {

namespace {
constexpr float FILL_TIME = 0.25f;
constexpr float SPECIAL_EFFECT_FADE_IN = 0.125f;
}  // namespace

// Picks the point source by side and hides it behind three accessors, so UpdateBar never asks
// whose meter it is. An opponent without an interpreter gets neither accessors nor a subscription.
void SpecialModeBar::Inject(SpecialMode& specialMode, AI::AIInterpreter* ai, Engine::TweenManager& tweens) {
  _specialMode = &specialMode;
  _ai = ai;
  _tweens = &tweens;
  // Both parts are reset before the first UpdateBar: the fill grows from empty, and a mode that is
  // already available counts as a change and starts the pulse.
  if (auto* bar = _fillBar.Get()) bar->SetFill(0.0f);
  if (auto* graphic = _specialAvailableGraphic.Get()) graphic->SetEnabled(false);
  if (_character == CharacterDesignation::SELF) {
    _pointsChanged = specialMode.SpecialModePointsChanged.Subscribe([this] { UpdateBar(); });
    // Availability is tested against the points needed to enter, whereas the fill is measured
    // against the maximum, so glow and full bar are separate conditions.
    _isAvailable = [&specialMode] { return specialMode.CurrentSpecialModePoints() >= SpecialMode::POINTS_REQUIRED_TO_ENTER; };
    _currentPoints = [&specialMode] { return specialMode.CurrentSpecialModePoints(); };
    _maxPoints = [&specialMode] { return specialMode.MaximumSpecialModePoints(); };
  } else if (ai) {
    _pointsChanged = ai->SpecialModePointsChanged.Subscribe([this] { UpdateBar(); });
    _isAvailable = [ai] { return ai->SpecialModeAvailable(); };
    _currentPoints = [ai] { return ai->SpecialModePoints(); };
    _maxPoints = [ai] { return ai->MaxSpecialModePoints(); };
  }
  // The event only reports later changes, so the starting points are drawn here.
  UpdateBar();
}

// The graphic's enabled flag doubles as the memory of the last state: the pulse starts or stops
// only when availability flips, while the fill is redrawn on every call.
void SpecialModeBar::UpdateBar() {
  // Calling an empty std::function throws, so the accessor is tested first.
  const bool available = _isAvailable && _isAvailable();
  auto* graphic = _specialAvailableGraphic.Get();
  if (graphic && available != graphic->Enabled()) {
    graphic->SetEnabled(available);
    if (available && !_glowTween.IsActive() && _tweens) {
      Engine::SceneObject& glow = graphic->Object();
      // The tween callbacks can outlive the glow object. They hold this flag by value and check it
      // before touching the captured reference.
      auto gone = graphic->DestroyedFlag();
      // Only x is scaled, so the glow swells along the bar and keeps its height.
      auto scaleX = [this, &glow, gone](float from, float to, Engine::Ease ease) {
        return _tweens
            ->To<float>([&glow, gone] { return *gone ? 0.0f : glow.Transform().localScale.x; },
                        [&glow, gone](float x) {
                          if (!*gone) glow.Transform().localScale.x = x;
                        },
                        to, _pulseDuration)
            .From(from)
            .SetEase(ease);
      };
      Engine::Sequence s = _tweens->CreateSequence();
      // Each Join runs beside the fade appended before it. With the defaults, alpha goes from 0.5
      // to 1 and scale from 1 to 1.05 in 1.5 seconds, then both return in another 1.5. The second
      // half ends where the first began, so the loop has no jump.
      s.Append(Engine::UI::DOFade(*_tweens, *graphic, _pulseAlphaMax, _pulseDuration).From(_pulseAlphaMin).SetEase(_pulseInEase))
          .Join(scaleX(_pulseScaleMin, _pulseScaleMax, _pulseInEase))
          .Append(Engine::UI::DOFade(*_tweens, *graphic, _pulseAlphaMin, _pulseDuration).From(_pulseAlphaMax).SetEase(_pulseOutEase))
          .Join(scaleX(_pulseScaleMax, _pulseScaleMin, _pulseOutEase));
      s.SetLoops(-1).SetTarget(this);
      _glowTween = s;
    } else if (!available) {
      // The pulse loops, so losing availability has to end it explicitly.
      _glowTween.Kill();
    }
  }
  // Without accessors (an opponent meter with no interpreter) the bar reads 0 of 100.
  const float current = _currentPoints ? static_cast<float>(_currentPoints()) : 0.0f;
  const float maximum = _maxPoints ? static_cast<float>(_maxPoints()) : 100.0f;
  // A zero maximum (no special turns at all) shows an empty bar, not a division by zero.
  const float target = maximum > 0 ? current / maximum : 0.0f;
  if (auto* bar = _fillBar.Get()) {
    // Points may change again within the 0.25 seconds of a running fill. The old tween is killed
    // first so that two never write the same bar. For example, 30 points of 120 give a target of
    // 0.25.
    _fillTween.Kill();
    _fillTween = bar->DOFill(target, FILL_TIME);
  }
}

// The accessors refer to the special mode or the interpreter, so they are cleared along with the
// subscription that would call back into this meter.
void SpecialModeBar::OnDestroy() {
  _pointsChanged.Reset();
  _glowTween.Kill();
  _isAvailable = nullptr;
  _currentPoints = nullptr;
  _maxPoints = nullptr;
}

void SpecialModeButton::Inject(SpecialMode& specialMode) {
  _specialMode = &specialMode;
  _pointsChanged = specialMode.SpecialModePointsChanged.Subscribe([] {});
  if (auto* button = _button.Get()) _clicked = button->PointerClick.Subscribe([this] { OnButtonPress(); });
}

void SpecialModeButton::OnButtonPress() {
  // A refusal (too few points, a turn under way) changes nothing.
  if (_specialMode) _specialMode->ActivateSpecialMode();
}

void SpecialModeButton::OnDestroy() {
  _pointsChanged.Reset();
  _clicked.Reset();
}

// Inject has to come before Start, since without a special mode nothing is subscribed here.
// Preloading now lets the activation handler play the effect without requesting it first.
void PlayerSpecialEffectPlayer::Start() {
  if (auto* player = _spinnerPlayer.Get()) player->PreloadEffect(_effect);
  if (_specialMode) _activated = _specialMode->SpecialModeActivated.Subscribe([this] { OnSpecialModeActivated(); });
}

// The exit event is subscribed to only once special mode starts, so turns played without it never
// reach the stop handler.
void PlayerSpecialEffectPlayer::OnSpecialModeActivated() {
  if (auto* player = _spinnerPlayer.Get()) player->PlayLoadedEffect(SPECIAL_EFFECT_FADE_IN);
  if (auto* animator = _turnAnimator.Get())
    _exitStart = animator->TurnAnimationExitSequenceStart.Subscribe([this] { OnTurnAnimationExitStart(); });
}

void PlayerSpecialEffectPlayer::OnTurnAnimationExitStart() {
  // Kept loaded for the next activation.
  if (auto* player = _spinnerPlayer.Get()) player->StopCurrentEffect(false);
  // One activation answers one exit; the next activation subscribes afresh.
  _exitStart.Reset();
}

void PlayerSpecialEffectPlayer::OnDestroy() {
  _activated.Reset();
  _exitStart.Reset();
}

SpecialModeBar& BuildSpecialModeBar(Engine::SceneObject& parent, const std::string& name,
                                    CharacterDesignation character) {
  using namespace Parts;
  Engine::SceneObject& root = parent.CreateChild(name);
  root.Transform().sizeDelta = {300, 28};
  FramedPart(root, "Frame_SpecialBar");
  Engine::SceneObject& area = Anchored(root, "FillArea", {0.02f, 0.15f}, {0.98f, 0.85f});
  Engine::SceneObject& fill = area.CreateChild("Fill");
  Engine::RectTransform& t = fill.Transform();
  // The fill starts as a strip of no width on the area's left edge, stretched over its full
  // height.
  t.anchorMin = {0, 0};
  t.anchorMax = {0, 1};
  t.pivot = {0, 0.5f};
  t.anchoredPosition = {0, 0};
  t.sizeDelta = {0, 0};
  Plain(fill, Engine::Color{0.949f, 0.710f, 0.267f, 1});  // Lantern, the special mode's colour
  auto& bar = root.AddComponent<Vardune::UI::FillBarRect>();
  bar._fillAreaRect = &area;
  bar._fillRect = &fill;
  // Child order matters: the glow comes after the fill area and the icon after the glow, so each
  // lies over the one before.
  Engine::SceneObject& glowObject = Stretched(root, "Available");
  auto& glow = Plain(glowObject, Engine::Color{1, 0.9f, 0.5f, 0.6f});
  // The star at the bar's outer end says what it counts.
  Engine::SceneObject& iconObject = root.CreateChild("Icon");
  Engine::RectTransform& it = iconObject.Transform();
  // The pivot is centred on the bar's end, so half of the 36-wide icon, 18 units, sticks out past
  // the edge: the right one for the opponent, the left one for the player.
  it.anchorMin = it.anchorMax = {character == CharacterDesignation::OPPONENT ? 1.0f : 0.0f, 0.5f};
  it.pivot = {0.5f, 0.5f};
  it.anchoredPosition = {0, 0};
  it.sizeDelta = {36, 36};
  auto& icon = Plain(iconObject, Engine::Color::White());
  icon.SetSprite(Engine::Sprite::Named("Icon_Special"));
  icon.preserveAspect = true;
  auto& meter = root.AddComponent<SpecialModeBar>();
  meter._character = character;
  meter._fillBar = &bar;
  meter._specialAvailableGraphic = &glow;
  return meter;
}

// The tap receiver sits on the root, so it belongs to the whole button and not just to the icon or
// label. Taps do nothing until Inject subscribes to them.
SpecialModeButton& BuildSpecialModeButton(Engine::SceneObject& parent, const std::string& name) {
  using namespace Parts;
  Engine::SceneObject& root = parent.CreateChild(name);
  root.Transform().sizeDelta = {180, 64};
  FramedPart(root, Vardune::UI::Building::Frames::BUTTON, true, Engine::Color{1, 0.85f, 0.45f, 1});
  auto& icon = Plain(Anchored(root, "Icon", {0.04f, 0.15f}, {0.26f, 0.85f}), Engine::Color::White());
  icon.SetSprite(Engine::Sprite::Named("Icon_Special"));
  icon.preserveAspect = true;
  Anchored(root, "Label", {0.24f, 0}, {1, 1});
  Label(*root.Find("Label"), "SPECIAL", 24);
  auto& tap = root.AddComponent<Vardune::UI::TapReceiver>();
  auto& button = root.AddComponent<SpecialModeButton>();
  button._button = &tap;
  return button;
}

// Both components share one object. The caller still has to set the effect and call Inject before
// Start runs.
PlayerSpecialEffectPlayer& BuildPlayerSpecialEffectPlayer(Engine::SceneObject& spinnerView, const std::string& name) {
  Spinners::UI::SpinnerVisualEffectPlayer& effect = Spinners::UI::BuildSpinnerVisualEffectPlayer(spinnerView, name);
  auto& player = effect.Object().AddComponent<PlayerSpecialEffectPlayer>();
  player._spinnerPlayer = &effect;
  return player;
}

}  // namespace Vardune::Battles::UI
