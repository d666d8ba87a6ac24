/*
 * Fills a location's background and titles and activates its screen. LocationImage activates the
 * screen root on each outcome, at once with nothing to load, else when the load succeeds or fails,
 * so a missing picture cannot hold the screen back. SafeAreaTitleFit pads the titles clear of the
 * screen's left inset; Refit repeats the work only after Fit has run once and the orientation or
 * parent width has changed.
 */
#include "screens/location/location_views.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/ui_system.h"
#include "screens/framework/slide_in_out_element.h"

namespace Vardune::World::Locations::UI {

// The callback holds a reference it can test, as a load can finish after the loader is gone.
std::function<void()> ShowImageOnLoad(Vardune::UI::AsyncImageLoader& loader) {
  Engine::ComponentRef<Vardune::UI::AsyncImageLoader> ref(&loader);
  return [ref] {
    if (auto* l = ref.Get())
      if (auto* image = l->ImageComponent()) image->SetEnabled(true);
  };
}

void LocationImage::Inject(Vardune::Locations::LocationDisplayArgs* args) {
  _location = args ? args->location : nullptr;
  auto* image = _image.Get();
  if (!_location || !image || !_location->BackgroundSpriteAsset().RuntimeKeyIsValid()) {
    Activate();
    return;
  }
  Engine::ComponentRef<LocationImage> self(this);
  image->SetImage(
      _location->BackgroundSpriteAsset(),
      [self] {
        auto* s = self.Get();
        if (!s) return;
        if (auto* loader = s->_image.Get())
          if (auto* picture = loader->ImageComponent()) picture->SetColor(s->_location->BackgroundTintColor());
        s->Activate();
      },
      [self] {
        if (auto* s = self.Get()) s->Activate();
      });
}

void LocationImage::Activate() {
  if (auto* root = _screenRoot.Get()) root->Activate();
}

void SafeAreaTitleFit::Fit(Engine::UI::VerticalLayoutGroup* group, Engine::UI::UiSystem* ui) {
  if (!group) return;
  // Taken at the first fit only: Fit overwrites padding.left, so reading it again would add the
  // inset on top of itself.
  if (!_fitted) _defaultPadding = static_cast<float>(group->padding.left);
  _fitted = true;
  if (!ui) return;
  const Engine::UI::Screen& screen = ui->GetScreen();
  _orientation = screen.Orientation();
  Engine::SceneObject* parent = group->Object().Parent();
  // Before the first layout the parent's size follows from its anchors.
  float parentWidth = parent ? Vardune::UI::ElementSize(*parent, 0) : 0;
  _fittedWidth = parentWidth;
  // Converts the inset from screen units to the parent's. A parent 1920 wide on a 2400 screen,
  // with the safe area at 100 and a padding of 24, gives 80 + 24 = 104.
  float inset = parentWidth / static_cast<float>(screen.Width()) * screen.SafeArea().x + _defaultPadding;
  group->padding.left = static_cast<int>(std::ceil(inset));
}

void SafeAreaTitleFit::Refit(Engine::UI::VerticalLayoutGroup* group, Engine::UI::UiSystem* ui) {
  if (!_fitted || !group || !ui) return;
  Engine::SceneObject* parent = group->Object().Parent();
  float parentWidth = parent ? Vardune::UI::ElementSize(*parent, 0) : 0;
  if (ui->GetScreen().Orientation() == _orientation && parentWidth == _fittedWidth) return;
  Fit(group, ui);
}

void LocationNameView::Inject(Vardune::Locations::LocationDisplayArgs* args, Engine::UI::UiSystem* ui) {
  _ui = ui;
  Location* location = args ? args->location : nullptr;
  Location* parent = args ? args->parentLocation : nullptr;
  std::string title, subtitle;
  // A sub-location appears under its parent's name, with its own name as the subtitle.
  if (location && parent) {
    title = parent->DisplayName();
    subtitle = location->DisplayName();
  } else if (location) {
    title = location->DisplayName();
    subtitle = MAIN_SUBTITLE;
  }
  if (auto* t = _locationTitle.Get()) t->SetText(title);
  if (auto* t = _sublocationTitle.Get()) t->SetText(subtitle);
  _fit.Fit(_layoutGroup.Get(), ui);
}

}  // namespace Vardune::World::Locations::UI
