#pragma once
// One ring of a spinner drawn as radial regions (normal, critical, miss) with a curved label per
// region. Labels are set once from the rings' style; regions follow each probability set.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "world/content/spinner_probability_set.h"

namespace Vardune::Spinners::UI {

// What every spinner ring shows of the spinner settings, as plain values: the regions each ring
// is cut into, in order, and each ring's icon by its sprite name.
struct SpinnerRingStyle {
  struct Region {
    SpinnerRegion region = SpinnerRegion::NORMAL;
    Engine::Color tint;
    Engine::Color labelTint;
    float statMultiplier = 0;
  };
  std::vector<Region> regions;
  std::vector<std::string> ringIconNames;
};

class SpinnerRingView final : public Engine::Component {
 public:
  // Editor-set; the i-th entries of the arrays and of the style's regions are one region.
  std::vector<Engine::ComponentRef<Engine::UI::Image>> _regions;      // radial fills
  std::vector<Engine::ComponentRef<Engine::UI::Image>> _tintTargets;  // coloured with the region's tint
  std::vector<Engine::ComponentRef<Engine::UI::Text>> _regionLabelTexts;
  std::vector<Engine::ComponentRef<Engine::UI::Text>> _regionLabelCurves;  // labels set on a circle
  float _labelPosRadius = 0;
  int _ringIndex = 0;  // the ring's icon in the style's ringIconNames
  float _arcDegreesPerCharacter = 10;

  // Optional: a view without a style draws no labels and empty regions.
  void Inject(const SpinnerRingStyle* style);

  void UpdateRegions(const SpinnerProbabilitySet& set);
  void UpdateRegion(int index, float normalizedStart, float normalizedSweep);
  // value in revolutions.
  void UpdateRingRotation(float normalizedRingValue);

  // "1.5" then the ring's icon, or "MISS", with the number of characters it shows.
  static std::string RegionLabel(float statMultiplier, const std::string& iconName, int& characterCount);
  // A region's multiplier as its label writes it: "1.5", "2".
  static std::string FormatMultiplier(float statMultiplier);

 private:
  void InitRegions();
  template <class T>
  static T* At(const std::vector<Engine::ComponentRef<T>>& list, size_t i) {
    return i < list.size() ? list[i].Get() : nullptr;
  }

  const SpinnerRingStyle* _style = nullptr;
};

}  // namespace Vardune::Spinners::UI
