/*
 * Turns a location's characters, sub-locations, way back and exploration into buttons that ask the
 * WorldController for the next screen. The two panels read the location from LocationDisplayArgs,
 * instantiate a template for each entry that qualifies and hand the button its data. Character,
 * sub-location and back buttons check their own target and then go through NavigationTap::Take,
 * which locks the shared interaction context so that a second tap does nothing. The explore button
 * works apart: it listens to a TapReceiver, fades in after a delay and starts a cooldown when
 * used.
 */
#include "screens/location/location_buttons.h"

#include "engine/core/scene_object.h"
#include "engine/ui/ui_tweens.h"
#include "screens/location/location_views.h"
#include "world/state/state_variable.h"

namespace Vardune::World::Locations::UI {

// Call this after the button's own target test: it has side effects, and a lock taken for a tap
// that leads nowhere would shut the other buttons too. Without a context there is no lock and each
// tap passes; without audio the tap is silent.
bool NavigationTap::Take() {
  if (_context && _context->isDisabled) return false;
  if (_audioManager && _audioManifest) _audioManager->PlayOneShot(_audioManifest->tap, 1.0f);
  if (_context) _context->isDisabled = true;
  return true;
}

// Characters.

void NPCButton::Inject(WorldController* worldController, Vardune::UI::TapReceiver::InteractionContext* context,
                       Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest) {
  _worldController = worldController;
  _tap.Inject(context, audioManager, audioManifest);
}

void NPCButton::SetCharacter(const Character::AssetReference& characterReference, Character* character) {
  // A null character clears the name and leaves OnPointerClick with nothing to open.
  _characterReference = characterReference;
  _character = character;
  if (auto* name = _nameText.Get()) name->SetText(character ? character->Name() : std::string());
  auto* image = _image.Get();
  // A failed load leaves the image as built.
  if (image && character && character->IconAsset().RuntimeKeyIsValid())
    image->SetImage(character->IconAsset(), ShowImageOnLoad(*image));
}

void NPCButton::OnPointerClick(Engine::UI::PointerEventData&) {
  if (!_character || !_tap.Take()) return;
  if (_worldController) _worldController->OpenConversation(_character->RootConversation(), _characterReference, false);
}

void NPCPanel::Inject(IWorld& world, Vardune::Locations::LocationDisplayArgs* args, Engine::DiContainer& container) {
  Location* location = args ? args->location : nullptr;
  if (!location || !_contentParent || !_buttonTemplate) return;
  for (const Character::AssetReference& reference : location->Characters()) {
    auto* character = world.GetWorldObject<Character>(reference, false);
    // Nobody to talk to: no button, so no tap can open an empty conversation.
    if (!character || !character->RootConversation().RuntimeKeyIsValid()) continue;
    // The copy is made through the container because NPCButton gets its controller, lock and
    // sounds by Inject alone; SetCharacter then adds what differs from button to button.
    Engine::SceneObject& copy = container.InstantiatePrefab(_buttonTemplate, *_contentParent);
    auto* button = copy.GetComponent<NPCButton>();
    if (!button) continue;
    button->SetCharacter(reference, character);
    _buttons.push_back(button);
  }
}

// Sub-locations.

void SubLocationButton::Inject(Vardune::UI::TapReceiver::InteractionContext* context, WorldController* worldController,
                               Vardune::Locations::LocationDisplayArgs* args, Audio::IAudioManager* audioManager,
                               Audio::AudioManifest* audioManifest) {
  _worldController = worldController;
  _args = args;
  _tap.Inject(context, audioManager, audioManifest);
}

void SubLocationButton::SetLocation(Location* subLocation) {
  _subLocation = subLocation;
  if (!subLocation) return;
  auto* name = _nameText.Get();
  if (name) name->SetText(subLocation->DisplayName());
  auto* icon = _icon.Get();
  if (!icon || !subLocation->IconSpriteAsset().RuntimeKeyIsValid()) return;
  // The icon stands for the name; the name comes back when the icon cannot load.
  if (name) name->Object().SetActive(false);
  // The load may fail after the button is gone, so the callback tests a reference before it
  // touches the name.
  Engine::ComponentRef<SubLocationButton> self(this);
  icon->SetImage(subLocation->IconSpriteAsset(), ShowImageOnLoad(*icon), [self] {
    if (auto* s = self.Get())
      if (auto* text = s->_nameText.Get()) text->Object().SetActive(true);
  });
}

void SubLocationButton::OnPointerClick(Engine::UI::PointerEventData&) {
  if (!_subLocation || !_tap.Take()) return;
  // The location on screen goes along as the second argument, the one LocationBackButton leaves
  // null when it returns to a parent.
  if (_worldController) _worldController->OpenLocation(_subLocation, _args ? _args->location : nullptr, false);
}

void SubLocationPanel::Inject(IWorld& world, Vardune::Locations::LocationDisplayArgs* args,
                              Engine::DiContainer& container) {
  Location* location = args ? args->location : nullptr;
  if (!location || !_buttonTemplate) return;
  GameState::IStateProvider* state = world.GetStateProvider();
  for (const Location::AssetReference& reference : location->SubLocations()) {
    auto* subLocation = world.GetWorldObject<Location>(reference, false);
    if (!subLocation) continue;
    // Without a state to ask, only sub-locations that have no lock are open.
    bool open = state ? subLocation->IsAvailable(*state) : !subLocation->LockVariable().IsValid();
    if (!open) continue;
    Engine::SceneObject& copy = container.InstantiatePrefab(_buttonTemplate, Object());
    auto* button = copy.GetComponent<SubLocationButton>();
    if (!button) continue;
    button->SetLocation(subLocation);
    _buttons.push_back(button);
  }
}

// Leaving.

void LocationBackButton::Inject(Vardune::Locations::LocationDisplayArgs* args, WorldController* worldController,
                                Vardune::UI::TapReceiver::InteractionContext* context, Audio::IAudioManager* audioManager,
                                Audio::AudioManifest* audioManifest) {
  _tap.Inject(context, audioManager, audioManifest);
  // Without a controller the delegate stays empty, and OnPointerClick then ignores taps before
  // Take can lock the screen. The target is chosen once, here; the lambdas copy the pointers they
  // need and do not read args again.
  if (!worldController) return;
  Location* parent = args ? args->parentLocation : nullptr;
  if (parent) {
    // Back to the parent as if arriving: its forced conversation plays again.
    _onClickDelegate = [worldController, parent] { worldController->OpenLocation(parent, nullptr, false); };
  } else {
    _onClickDelegate = [worldController] { worldController->OpenOverland(); };
  }
}

void LocationBackButton::OnPointerClick(Engine::UI::PointerEventData&) {
  if (!_onClickDelegate || !_tap.Take()) return;
  _onClickDelegate();
}

// Exploring.

void ExploreLocationButton::Inject(WorldController* worldController, IWorld&, Exploration::ExplorationCooldown* cooldown,
                                   Vardune::Locations::LocationDisplayArgs* args, Engine::TweenManager& tweens) {
  _worldController = worldController;
  _cooldown = cooldown;
  _args = args;
  _button = GetComponent<Vardune::UI::TapReceiver>();
  _panelGroup = &Object().GetOrAddComponent<Engine::UI::PanelGroup>();
  // The button starts invisible and deaf to taps, and each early return below leaves it so: no
  // location, nothing to explore, or a cooldown still running.
  _panelGroup->SetAlpha(0);
  _panelGroup->SetInteractable(false);
  _panelGroup->SetBlocksTaps(false);

  Location* location = args ? args->location : nullptr;
  if (!location || !_cooldown || !_button || !location->ExploreConversation().RuntimeKeyIsValid()) return;
  if (!_cooldown->GetExploreIsAvailable(World::Overland::MapObject::AssetReference(location->OwnReference()))) return;
  _click = _button->PointerClick.Subscribe([this] { OnClick(); });
  Engine::UI::PanelGroup* group = _panelGroup;
  _fadeIn = tweens.CreateSequence();
  // Delay and fade run one after the other: with the defaults 0.5 s and then 0.2 s, so taps are
  // let in 0.7 s into the sequence.
  _fadeIn.AppendInterval(FADE_IN_DELAY);
  _fadeIn.Append(Engine::UI::DOFade(tweens, *group, 1, _fadeInDuration));
  _fadeIn.AppendCallback([group] {
    group->SetInteractable(true);
    group->SetBlocksTaps(true);
  });
  _fadeIn.SetTarget(this);
}

// Full alpha alone is not enough: the group turns interactable only in the callback after the
// fade, so this is true once the button can really be tapped.
bool ExploreLocationButton::IsShown() const {
  return _panelGroup && _panelGroup->Alpha() >= 1 && _panelGroup->Interactable();
}

void ExploreLocationButton::OnClick() {
  Location* location = _args ? _args->location : nullptr;
  if (!location) return;
  // The cooldown is started under the same reference that Inject asks about, which is what keeps
  // the button hidden on the next visit until the place is available again.
  if (_cooldown) _cooldown->StartExploreCooldown(World::Overland::MapObject::AssetReference(location->OwnReference()));
  if (_worldController) _worldController->OpenConversation(location->ExploreConversation(), {}, false);
}

void ExploreLocationButton::OnDestroy() {
  // The subscription holds a bare this and the sequence a bare group pointer, so both must end
  // with the button.
  _click.Reset();
  _fadeIn.Kill();
}

}  // namespace Vardune::World::Locations::UI
