/*
 * Lays out one ring as slices that follow each other, counted in fractions of a turn and converted
 * to degrees only when written to the transforms. Inject writes what depends on the style alone:
 * tints, label texts and label arcs. UpdateRegions turns a probability set into slice sizes and
 * hands each to UpdateRegion, which turns, fills and labels it. Both paths edit the same label
 * curves but different fields of them, so each reads the curve before writing it back.
 */
#include "screens/widgets/spinner_ring_view.h"

#include <cmath>
#include <cstdio>

#include "engine/core/scene_object.h"

namespace Vardune::Spinners::UI {

void SpinnerRingView::Inject(const SpinnerRingStyle* style) {
  _style = style;
  InitRegions();
}

std::string SpinnerRingView::FormatMultiplier(float statMultiplier) {
  // At most one decimal, none when whole.
  double rounded = std::round(static_cast<double>(statMultiplier) * 10) / 10;
  char buffer[64];
  // A value of 1.96 has become 2 by now and prints as "2", while 1.25 prints as "1.3". The largest
  // float has 39 digits, so the buffer holds any value.
  std::snprintf(buffer, sizeof buffer, rounded == std::floor(rounded) ? "%.0f" : "%.1f", rounded);
  return buffer;
}

std::string SpinnerRingView::RegionLabel(float statMultiplier, const std::string& iconName, int& characterCount) {
  // Written as a negation so that NaN becomes a miss too, along with zero and negative values.
  if (!(statMultiplier > 0)) {
    characterCount = 4;
    return "MISS";
  }
  std::string number = FormatMultiplier(statMultiplier);
  // The sprite tag is shown as one character: "1.5" and its icon count 4, which takes 40 degrees
  // at 10 per character.
  characterCount = static_cast<int>(number.size()) + 1;
  return number + "<sprite name=\"" + iconName + "\" tint>";
}

void SpinnerRingView::InitRegions() {
  if (!_style) return;
  const SpinnerRingStyle& style = *_style;
  std::string iconName;
  if (_ringIndex >= 0 && static_cast<size_t>(_ringIndex) < style.ringIconNames.size())
    iconName = style.ringIconNames[static_cast<size_t>(_ringIndex)];
  for (size_t i = 0; i < _regions.size() && i < style.regions.size(); ++i) {
    const SpinnerRingStyle::Region& region = style.regions[i];
    if (auto* tint = At(_tintTargets, i)) tint->SetColor(region.tint);
    int count = 0;
    std::string label = RegionLabel(region.statMultiplier, iconName, count);
    if (auto* curve = At(_regionLabelCurves, i)) {
      // Starting from the current curve keeps the angular offset that UpdateRegion set.
      Engine::TextCurve c = curve->Curve().value_or(Engine::TextCurve{});
      c.arcDegrees = _arcDegreesPerCharacter * static_cast<float>(count);
      c.radius = _labelPosRadius;
      curve->SetCurve(c);
    }
    if (auto* text = At(_regionLabelTexts, i)) {
      text->SetText(label);
      text->SetColor(region.labelTint);
    }
  }
}

void SpinnerRingView::UpdateRegions(const SpinnerProbabilitySet& set) {
  // Corrected as validation does: miss is derived, and an overfull set takes from normal first.
  float normal = set.normal, critical = set.critical;
  // Normal 0.9 and critical 0.3 give a miss of -0.2, so normal drops to 0.7. Normal 0.2 and
  // critical 1.1 push normal to -0.1, which is then taken from critical, leaving 1.0.
  float miss = 1 - normal - critical;
  if (miss < 0) {
    normal += miss;
    miss = 0;
  }
  if (normal < 0) {
    critical += normal;
    normal = 0;
  }
  float start = 0;
  for (size_t i = 0; i < _regions.size(); ++i) {
    float sweep = 0;
    if (_style && i < _style->regions.size()) {
      switch (_style->regions[i].region) {
        case SpinnerRegion::MISS: sweep = miss; break;
        case SpinnerRegion::CRITICAL: sweep = critical; break;
        case SpinnerRegion::NORMAL: sweep = normal; break;
      }
    }
    // Regions beyond the style are updated too, with a sweep of 0, which empties their fill and
    // hides their label.
    UpdateRegion(static_cast<int>(i), start, sweep);
    start += sweep;
  }
}

void SpinnerRingView::UpdateRegion(int index, float normalizedStart, float normalizedSweep) {
  if (index < 0) return;
  auto i = static_cast<size_t>(index);
  if (auto* region = At(_regions, i)) {
    // A start of 0.25 turns the fill by -90 degrees and its tint target by +90, so the two cancel
    // for a target placed under the fill.
    region->Object().Transform().localRotation = normalizedStart * -360;
    region->SetFillAmount(normalizedSweep);
  }
  if (auto* tint = At(_tintTargets, i)) tint->Object().Transform().localRotation = normalizedStart * 360;
  // An empty region has no place on the ring for its label; shown, it would pile on the others.
  if (auto* text = At(_regionLabelTexts, i)) text->SetEnabled(normalizedSweep > 0);
  if (auto* curve = At(_regionLabelCurves, i)) {
    Engine::TextCurve c = curve->Curve().value_or(Engine::TextCurve{});
    // Half the sweep in degrees, less 90: a quarter of the ring gives -45, half of it gives 0.
    c.angularOffsetDegrees = normalizedSweep * 180 - 90;
    curve->SetCurve(c);
  }
}

void SpinnerRingView::UpdateRingRotation(float normalizedRingValue) {
  Transform().localRotation = normalizedRingValue * 360;
}

}  // namespace Vardune::Spinners::UI
