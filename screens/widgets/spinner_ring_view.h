#pragma once
// One ring of a spinner drawn as radial regions (normal, critical, miss) with a curved label per
// region. Labels are set once from the spinner settings; regions follow each probability set.
#include <memory>
#include <string>
#include <vector>

#include "battles/spinners/spinner.h"
#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "world/content/spinner_probability_set.h"

namespace Vardune::Spinners::UI {

class SpinnerRingView final : public Engine::Component {
 public:
  // Editor-set; the i-th entries of the arrays and of the settings' regions are one region.
  std::vector<Engine::ComponentRef<Engine::UI::Image>> _regions;      // radial fills
  std::vector<Engine::ComponentRef<Engine::UI::Image>> _tintTargets;  // coloured with the region's tint
  std::vector<Engine::ComponentRef<Engine::UI::Text>> _regionLabelTexts;
  std::vector<Engine::ComponentRef<Engine::UI::Text>> _regionLabelCurves;  // labels set on a circle
  float _labelPosRadius = 0;
  int _ringIndex = 0;  // the ring's icon in the settings' ringIcons
  float _arcDegreesPerCharacter = 10;

  // Optional: a view without settings draws no labels and empty regions.
  void Inject(const Spinner::Settings* settings);

  void UpdateRegions(const SpinnerProbabilitySet& set);
  void UpdateRegion(int index, float normalizedStart, float normalizedSweep);
  // value in revolutions.
  void UpdateRingRotation(float normalizedRingValue);

  // "1.5" then the ring's icon, or "MISS", with the number of characters it shows.
  static std::string RegionLabel(float statMultiplier, const std::string& iconName, int& characterCount);

 private:
  void InitRegions();
  template <class T>
  static T* At(const std::vector<Engine::ComponentRef<T>>& list, size_t i) {
    return i < list.size() ? list[i].Get() : nullptr;
  }

  const Spinner::Settings* _spinnerSettings = nullptr;
};

}  // namespace Vardune::Spinners::UI
