/*
 * Adapts layout values to sizes known at run time. ChildSizeFitter recalculates whenever the
 * layout asks for its input, while the Start methods run once and read rectangles that must
 * already have their real size. The scaling ones multiply by current size over design size, and
 * each class does nothing when an object it needs is not set.
 */
#include "screens/widgets/layout_adapters.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace Copperloom::Utilities::UI {

using Engine::UI::ContentSizeFitter;

void ChildSizeFitter::Calculate() {
  auto* fitter = _sourceFitter.Get();
  if (!fitter) return;
  Engine::Vector2 child = fitter->Object().Transform().rect.Size();
  // The larger value wins on each axis: a minimum of 100 with a child of 80 reserves 100.
  Engine::Vector2 size{std::max(_minSize.x, child.x), std::max(_minSize.y, child.y)};
  bool live = fitter->IsActiveAndEnabled();
  auto fits = [](ContentSizeFitter::FitMode m) {
    return m == ContentSizeFitter::FitMode::MIN_SIZE || m == ContentSizeFitter::FitMode::PREFERRED_SIZE;
  };
  // An axis the fitter does not fit keeps its earlier value, which is -1 at the start. A fitter
  // that is switched off reserves 0, so even _minSize is dropped then.
  if (fits(fitter->VerticalFit())) minHeight = live ? size.y : 0;
  if (fits(fitter->HorizontalFit())) minWidth = live ? size.x : 0;
}

}  // namespace Copperloom::Utilities::UI

namespace Vardune::UI {

namespace {
// A design size of 0 would scale by infinity: such an axis keeps its values.
float Ratio(float now, float design) { return design != 0 ? now / design : 1.0f; }
}  // namespace

void ConstantElementSize::Start() {
  auto* element = _layoutElement.Get();
  if (!_referenceTrans || !element) return;
  Engine::Vector2 size = _referenceTrans->Transform().rect.Size();
  float rx = Ratio(size.x, _referenceTransformSize.x), ry = Ratio(size.y, _referenceTransformSize.y);
  // The test skips -1, which means no value, and 0. With a design width of 1000 and a real one of
  // 1500, a preferred width of 200 becomes 300. A second run would scale it again.
  if (element->preferredWidth > 0) element->preferredWidth *= rx;
  if (element->minWidth > 0) element->minWidth *= rx;
  if (element->preferredHeight > 0) element->preferredHeight *= ry;
  if (element->minHeight > 0) element->minHeight *= ry;
}

void ConstantLayoutSpacing::Start() {
  if (!_referenceTrans) return;
  Engine::Vector2 size = _referenceTrans->Transform().rect.Size();
  auto* group = _layoutGroup.Get();
  // A vertical group is spaced along its height and a horizontal one along its width. The cast of
  // a null or other kind of group gives null, and nothing changes.
  if (auto* v = dynamic_cast<Engine::UI::VerticalLayoutGroup*>(group))
    v->SetSpacing(v->Spacing() * Ratio(size.y, _referenceSize.y));
  else if (auto* h = dynamic_cast<Engine::UI::HorizontalLayoutGroup*>(group))
    h->SetSpacing(h->Spacing() * Ratio(size.x, _referenceSize.x));
}

void ConstantTextSize::Start() {
  auto* text = _text.Get();
  if (!_referenceRect || !text) return;
  Engine::Vector2 size = _referenceRect->Transform().rect.Size();
  float ratio = _axis == ReferenceAxis::VERTICAL ? Ratio(size.y, _referenceSize.y) : Ratio(size.x, _referenceSize.x);
  // Derived from the design font size, not the text's current one, so running it again does not
  // compound: 36 at a ratio of 1.5 gives 54.
  text->SetFontSize(ratio * _referenceFontSize);
}

void VerticalTextFitter::Start() {
  Engine::SceneObject* parent = Object().Parent();
  if (!parent) return;
  Engine::Rect p = parent->Transform().rect;
  // Axis 0 is the width and takes the parent's height: a parent 40 wide and 300 high gives a label
  // 300 wide and 40 high, which fills the parent once turned.
  Transform().SetSizeWithCurrentAnchors(0, p.height);
  Transform().SetSizeWithCurrentAnchors(1, p.width);
}

}  // namespace Vardune::UI
