/*
 * Shows an explore button for a place on a road that is off cooldown, and on a tap starts the
 * cooldown and opens the exploration. Inject does the whole set-up and leaves the button invisible
 * when the place cannot be explored. Visibility and tap-taking are separate states of one panel
 * group: taps are let in when the fade-in ends and cut before the fade-out begins.
 */
#include "screens/overland/explore_button.h"

#include "engine/core/scene_object.h"
#include "engine/ui/ui_tweens.h"

namespace Vardune::World::Overland::UI {

void ExploreButton::Inject(WorldController& worldController, IWorld& world, Exploration::ExplorationCooldown* cooldown,
                           OverlandViewArgs& args, Audio::IAudioManager* audioManager,
                           Audio::AudioManifest* audioManifest, Engine::TweenManager& tweens) {
  _button = Object().GetComponent<Vardune::UI::TapReceiver>();
  _panelGroup = &Object().GetOrAddComponent<Engine::UI::PanelGroup>();
  _worldController = &worldController;
  _cooldown = cooldown;
  _audioManager = audioManager;
  _audioManifest = audioManifest;
  _tweens = &tweens;
  _mapObjectReference = args.location;

  // Done before the checks, so an early return leaves the button unseen and untappable.
  _panelGroup->SetAlpha(0);
  SetTakesTaps(false);
  auto* road = world.GetWorldObject<Road>(_mapObjectReference, true);
  if (!road || !_cooldown || !_cooldown->GetExploreIsAvailable(_mapObjectReference)) return;
  _road = road;
  _node = road->GetRoadWithName(_mapObjectReference.SubObjectName());
  TransitionIn();
  if (_button) _clicked = _button->PointerClick.Subscribe([this] { OnClicked(); });
}

void ExploreButton::OnDestroy() {
  _clicked.Reset();
  // The fade's completion handler captures this, so it must not outlive the component.
  _fade.Kill();
}

void ExploreButton::SetTakesTaps(bool takesTaps) {
  if (!_panelGroup) return;
  _panelGroup->SetInteractable(takesTaps);
  _panelGroup->SetBlocksTaps(takesTaps);
}

Engine::Tween ExploreButton::TransitionIn() {
  if (!_panelGroup || !_tweens) return {};
  // Ends a running fade first, or two would drive the same alpha.
  _fade.Kill();
  _fade = Engine::UI::DOFade(*_tweens, *_panelGroup, 1, _fadeInDuration).From(0);
  _fade.OnComplete([this] { SetTakesTaps(true); });
  return _fade;
}

Engine::Tween ExploreButton::TransitionOut() {
  if (!_panelGroup || !_tweens) return {};
  SetTakesTaps(false);
  _fade.Kill();
  _fade = Engine::UI::DOFade(*_tweens, *_panelGroup, 0, _fadeOutDuration);
  return _fade;
}

void ExploreButton::OnClicked() {
  if (_audioManager && _audioManifest) _audioManager->PlayOneShot(_audioManifest->tap, 1.0f);
  if (_cooldown) _cooldown->StartExploreCooldown(_mapObjectReference);
  if (_worldController) _worldController->OpenExploration(_road, _node, false);
}

}  // namespace Vardune::World::Overland::UI
