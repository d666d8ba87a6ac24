/*
 * Declares the three components that turn a road node into a screen. They hold no state in common:
 * each receives what it needs through its own Inject, and the scene builder sets the references
 * between parts beforehand.
 */
#pragma once
// The exploration screen: a road node's background and names, and the way back to the map.
#include "engine/core/component.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"
#include "screens/framework/screen_root.h"
#include "screens/framework/tap_receiver.h"
#include "screens/location/location_buttons.h"
#include "screens/location/location_views.h"
#include "screens/widgets/async_image_loader.h"
#include "world/navigation/hand_off_records.h"
#include "world/navigation/world_controller.h"

namespace Vardune::World::Exploration::UI {

// Decides when the screen appears, by activating the screen root once the background has loaded,
// failed to load or turned out not to be set.
class ExploreImage final : public Engine::Component {
 public:
  // Editor-set; the loader must be injected before this component.
  Engine::ComponentRef<Vardune::UI::AsyncImageLoader> _image;
  Engine::ComponentRef<Vardune::UI::ScreenRoot> _screenRoot;

  void Inject(Vardune::Locations::ExploreDisplayArgs* args);

 private:
  void Activate();
};

class ExploreNameView final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::VerticalLayoutGroup> _layoutGroup;
  Engine::ComponentRef<Engine::UI::Text> _regionTitle;
  Engine::ComponentRef<Engine::UI::Text> _nodeTitle;

  void Inject(Vardune::Locations::ExploreDisplayArgs* args, Engine::UI::UiSystem* ui);

 protected:
  // Inject makes the first fit; this repeats it every frame with the same layout group, which is
  // why the UI system is kept.
  void LateUpdate() override { _fit.Refit(_layoutGroup.Get(), _ui); }

 private:
  Engine::UI::UiSystem* _ui = nullptr;
  Locations::UI::SafeAreaTitleFit _fit;
};

// Handles the click itself through the pointer interface, and leaves the choice of whether a tap
// counts to its navigation tap.
class ExploreBackButton final : public Engine::Component, public Engine::UI::IPointerClickHandler {
 public:
  void Inject(WorldController* worldController, Vardune::UI::TapReceiver::InteractionContext* context,
              Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest);
  void OnPointerClick(Engine::UI::PointerEventData& eventData) override;

 private:
  WorldController* _worldController = nullptr;
  Locations::UI::NavigationTap _tap;
};

}  // namespace Vardune::World::Exploration::UI
