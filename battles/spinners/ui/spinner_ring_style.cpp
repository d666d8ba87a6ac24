/*
 * Copies the parts of the spinner settings that the rings draw into a SpinnerRingStyle and binds
 * that copy in the container.
 */
#include "battles/spinners/ui/spinner_ring_style.h"

#include <memory>

namespace Vardune::Spinners::UI {

SpinnerRingStyle RingStyleOf(const Spinner::Settings& settings) {
  SpinnerRingStyle style;
  style.regions.reserve(settings.regions.size());
  // Keeps the settings' region order, which is also the order GetResultForRing walks, so the drawn
  // regions can match the results.
  for (const Spinner::Settings::Region& r : settings.regions)
    style.regions.push_back({r.region, r.tint, r.labelTint, r.statMultiplier});
  style.ringIconNames.reserve(settings.ringIcons.size());
  for (const auto& icon : settings.ringIcons) style.ringIconNames.push_back(icon.SubObjectName());
  return style;
}

void BindSpinnerRingStyle(Engine::DiContainer& container) {
  container.Bind<SpinnerRingStyle>()
      .FromFactory([](Engine::DiContainer& c) {
        const Spinner::Settings* settings = c.TryResolve<Spinner::Settings>();
        return std::make_shared<SpinnerRingStyle>(settings ? RingStyleOf(*settings) : SpinnerRingStyle{});
      })
      .AsSingle();
}

}  // namespace Vardune::Spinners::UI
