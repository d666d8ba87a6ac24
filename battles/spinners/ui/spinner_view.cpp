#include "battles/spinners/ui/spinner_view.h"

#include <algorithm>

#include "battles/ui/widget_parts.h"
#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace Vardune::Spinners::UI {

void SpinnerView::BindToSpinner(Spinner& spinner) {
  _listeners.clear();
  _spinner = &spinner;
  const int count = std::min(static_cast<int>(_rings.size()), spinner.RingCount());
  for (int i = 0; i < count; ++i) {
    Engine::ComponentRef<SpinnerRingView> ring = _rings[static_cast<size_t>(i)];
    if (!ring) continue;
    _listeners.push_back(spinner.AddRingRotatedListener(i, [ring](float value) {
      if (auto* view = ring.Get()) view->UpdateRingRotation(value);
    }));
    _listeners.push_back(spinner.AddRingRegionsUpdatedListener(i, [ring](const SpinnerProbabilitySet& set) {
      if (auto* view = ring.Get()) view->UpdateRegions(set);
    }));
  }
  spinner.InvokeSpinnerRegionUpdate();
}

void SpinnerView::LoadRuneImage(const AtlasedSpriteReference& image) {
  if (auto* loader = runeImage.Get()) loader->SetImage(image);
}

void SpinnerView::PreloadEffect(const SpinnerVisualEffectReference& effect) {
  if (auto* player = effectPlayer.Get()) player->PreloadEffect(effect);
}

void SpinnerView::PlayLoadedEffect(float fadeInTime) {
  if (auto* player = effectPlayer.Get()) player->PlayLoadedEffect(fadeInTime);
}

void SpinnerView::StopCurrentEffect(bool autoRelease) {
  if (auto* player = effectPlayer.Get()) player->StopCurrentEffect(autoRelease);
}

SpinnerView& BuildSpinnerView(Engine::SceneObject& parent, const std::string& name, int ringCount) {
  using namespace Battles::UI::Parts;
  // The regions' colours in the settings' usual order normal, critical, miss (Sand, Lantern, Slate).
  static constexpr Engine::Color REGION_COLORS[] = {
      {0.890f, 0.784f, 0.561f, 1}, {0.949f, 0.710f, 0.267f, 1}, {0.290f, 0.329f, 0.400f, 1}};
  // Each ring's band as a picture, outermost first: its hole is the next ring in.
  static constexpr const char* RING_SPRITES[] = {"Ring_Outer", "Ring_Middle", "Ring_Inner"};
  constexpr int REGIONS = 3;

  Engine::SceneObject& root = parent.CreateChild(name);
  root.Transform().sizeDelta = {320, 320};
  auto& view = root.AddComponent<SpinnerView>();

  ringCount = std::max(ringCount, 0);
  // Outermost ring first in the tree so inner rings draw over it; the list is innermost first.
  std::vector<Engine::ComponentRef<SpinnerRingView>> rings(static_cast<size_t>(ringCount));
  for (int k = ringCount - 1; k >= 0; --k) {
    float inset = 0.5f * static_cast<float>(ringCount - 1 - k) / static_cast<float>(ringCount + 1);
    Engine::SceneObject& ringObject =
        Anchored(root, "Ring" + std::to_string(k), {inset, inset}, {1 - inset, 1 - inset});
    auto& ring = ringObject.AddComponent<SpinnerRingView>();
    ring._ringIndex = k;
    ring._labelPosRadius = 140.0f * (1 - 2 * inset);
    const char* ringSprite = RING_SPRITES[std::min(ringCount - 1 - k, 2)];
    for (int r = 0; r < REGIONS; ++r) {
      Engine::SceneObject& wedge = Stretched(ringObject, "Region" + std::to_string(r));
      auto& fill = Plain(wedge, REGION_COLORS[r]);
      // A radial fill of a ring-shaped picture: a wedge of the band.
      fill.SetSpriteName(ringSprite);
      fill.type = Engine::UI::Image::Type::FILLED;
      fill.fillMethod = Engine::UI::Image::FillMethod::RADIAL_360;
      fill.SetFillAmount(0);
      ring._regions.push_back(&fill);
      auto& label = Label(Stretched(wedge, "Label"), "", 18);
      label.SetCurve(Engine::TextCurve{ring._labelPosRadius, 0, 90});
      // The rings are empty until a played card's regions are drawn.
      label.SetEnabled(false);
      ring._regionLabelTexts.push_back(&label);
      ring._regionLabelCurves.push_back(&label);
    }
    rings[static_cast<size_t>(k)] = &ring;
  }
  view._rings = std::move(rings);

  // The brass boss in the hole of the innermost ring holds the played card's rune; the needle
  // above the outer ring marks where the rings stop.
  float hub = ringCount > 0 ? 0.5f * static_cast<float>(ringCount) / static_cast<float>(ringCount + 1) : 0.3f;
  Engine::SceneObject& hubObject = Anchored(root, "Hub", {hub, hub}, {1 - hub, 1 - hub});
  Plain(hubObject, Engine::Color::White()).SetSpriteName("Spinner_Hub");
  Engine::SceneObject& pointer = Anchored(root, "Pointer", {0.5f, 1}, {0.5f, 1});
  pointer.Transform().sizeDelta = {30, 40};
  pointer.Transform().anchoredPosition = {0, -6};
  Plain(pointer, Engine::Color::White()).SetSpriteName("Spinner_Pointer");
  float runeInset = hub + (0.5f - hub) * 0.25f;
  Engine::SceneObject& rune = Anchored(root, "Rune", {runeInset, runeInset}, {1 - runeInset, 1 - runeInset});
  auto& runeImage = rune.AddComponent<Engine::UI::Image>();
  runeImage.preserveAspect = true;
  runeImage.raycastTarget = false;
  auto& runeLoader = rune.AddComponent<Vardune::UI::AsyncImageLoader>();
  runeLoader._image = &runeImage;
  runeLoader._nullRefBehavior = Vardune::UI::AsyncImageLoader::NullReferenceBehavior::DISABLE_IMAGE;
  runeImage.SetEnabled(false);  // until a card's picture has loaded: no white square in the hub
  view.runeImage = &runeLoader;

  view.effectPlayer = &BuildSpinnerVisualEffectPlayer(root, "Effect");
  return view;
}

}  // namespace Vardune::Spinners::UI
