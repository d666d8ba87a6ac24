#pragma once
// What the location screen shows of the place itself: its background, which decides when the
// screen appears, and its titles fitted to the device's safe area.
#include <functional>

#include "engine/core/component.h"
#include "engine/ui/layout.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "screens/framework/screen_root.h"
#include "screens/widgets/async_image_loader.h"
#include "world/navigation/hand_off_records.h"

namespace Vardune::World::Locations::UI {

// A load-complete callback that shows the loader's image: portraits and icons stay hidden
// until they have a sprite, so a missing one leaves no blank box and no tint on the sprite.
std::function<void()> ShowImageOnLoad(Vardune::UI::AsyncImageLoader& loader);

class LocationImage final : public Engine::Component {
 public:
  // Editor-set; the loader must be injected before this component.
  Engine::ComponentRef<Vardune::UI::AsyncImageLoader> _image;
  Engine::ComponentRef<Vardune::UI::ScreenRoot> _screenRoot;

  void Inject(Vardune::Locations::LocationDisplayArgs* args);

 private:
  void Activate();

  Location* _location = nullptr;
};

// Keeps a vertical layout group's left inset clear of the safe area's left edge, refitting when
// the screen turns (or the parent's width first becomes known).
class SafeAreaTitleFit {
 public:
  void Fit(Engine::UI::VerticalLayoutGroup* group, Engine::UI::UiSystem* ui);
  void Refit(Engine::UI::VerticalLayoutGroup* group, Engine::UI::UiSystem* ui);

 private:
  float _defaultPadding = 0;
  float _fittedWidth = -1;
  Engine::UI::ScreenOrientation _orientation = Engine::UI::ScreenOrientation::LANDSCAPE_LEFT;
  bool _fitted = false;
};

class LocationNameView final : public Engine::Component {
 public:
  static constexpr const char* MAIN_SUBTITLE = "Main";

  // Editor-set.
  Engine::ComponentRef<Engine::UI::VerticalLayoutGroup> _layoutGroup;
  Engine::ComponentRef<Engine::UI::Text> _locationTitle;
  Engine::ComponentRef<Engine::UI::Text> _sublocationTitle;

  void Inject(Vardune::Locations::LocationDisplayArgs* args, Engine::UI::UiSystem* ui);

 protected:
  void LateUpdate() override { _fit.Refit(_layoutGroup.Get(), _ui); }

 private:
  Engine::UI::UiSystem* _ui = nullptr;
  SafeAreaTitleFit _fit;
};

}  // namespace Vardune::World::Locations::UI
