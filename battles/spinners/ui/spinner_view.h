#pragma once
// One side's spinner on the battle screen: a stack of ring views that follow the side's spinner
// model, the played card's rune image in the centre and a video effect over it.
#include <string>
#include <vector>

#include "battles/spinners/spinner.h"
#include "battles/spinners/ui/spinner_visual_effect.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "screens/widgets/async_image_loader.h"
#include "screens/widgets/spinner_ring_view.h"

namespace Vardune::Spinners::UI {

class SpinnerView final : public Engine::Component {
 public:
  // Editor-set; one ring view per ring of the model, innermost first.
  std::vector<Engine::ComponentRef<SpinnerRingView>> _rings;
  Engine::ComponentRef<Vardune::UI::AsyncImageLoader> runeImage;
  Engine::ComponentRef<SpinnerVisualEffectPlayer> effectPlayer;

  // Called once by the turn animator; every ring view draws the model's regions at once.
  void BindToSpinner(Spinner& spinner);
  Spinner* BoundSpinner() const { return _spinner; }

 protected:
  void OnDestroy() override { _listeners.clear(); }

 private:
  Spinner* _spinner = nullptr;
  std::vector<Engine::Subscription> _listeners;
};

// The view with ringCount rings (three regions each, as the spinner settings lay them out), the
// rune image and the effect player, under parent. Made before the scene is injected.
SpinnerView& BuildSpinnerView(Engine::SceneObject& parent, const std::string& name, int ringCount = 3);

}  // namespace Vardune::Spinners::UI
