/*
 * Sizes and places a tree of objects in two passes, width first and then height. In each pass
 * CalcInputs gathers size wishes from the leaves up, then SetLayouts hands out space from the root
 * down, so heights can depend on widths already settled. Groups collect their children in the
 * horizontal input step and reuse that list in the later steps, along with the totals in _total,
 * so the steps must keep the order Run gives them. Groups write anchors, sizeDelta and
 * anchoredPosition of their children; ComputeRect turns those into rectangles and matrices when
 * the walk reaches each child.
 */
#include "engine/ui/layout.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/component_cast.h"

namespace Engine::UI {

namespace {

bool Live(const Component& c) { return !c.IsDestroyed() && c.Enabled(); }

template <class F>
void ForEachLayoutElement(const SceneObject& o, F f) {
  for (auto& c : o.Components())
    if (Live(*c))
      if (auto* e = Detail::ComponentAs<ILayoutElement>(c.get())) f(*e);
}

// A negative value means no opinion and is skipped. The highest priority wins, and the largest
// value within it: 100 at priority 0 with 40 and 60 at priority 1 gives 60. The result is -1 when
// no element answers.
float Pick(const SceneObject& o, float (ILayoutElement::*get)() const) {
  float best = -1;
  int bestPriority = INT32_MIN;
  ForEachLayoutElement(o, [&](ILayoutElement& e) {
    float v = (e.*get)();
    if (v < 0) return;
    int p = e.LayoutPriority();
    if (p > bestPriority) {
      bestPriority = p;
      best = v;
    } else if (p == bestPriority && v > best) {
      best = v;
    }
  });
  return best;
}

// Children go first because a group sums up sizes its children have just calculated. An inactive
// object is skipped with its whole subtree.
void CalcInputs(SceneObject& o, int axis) {
  if (!o.ActiveSelf() || o.IsDestroyed()) return;
  for (auto& child : o.Children()) CalcInputs(*child, axis);
  ForEachLayoutElement(o, [&](ILayoutElement& e) {
    if (axis == 0) e.CalculateLayoutInputHorizontal();
    else e.CalculateLayoutInputVertical();
  });
}

// With computeRect false the object keeps the rectangle its caller gave it, unless a self
// controller on it runs; objects below are computed in either case.
void SetLayouts(SceneObject& o, int axis, bool computeRect) {
  if (!o.ActiveSelf() || o.IsDestroyed()) return;
  if (computeRect) Layout::ComputeRect(o);
  bool selfChanged = false;
  for (auto& c : o.Components())
    if (Live(*c))
      if (auto* s = Detail::ComponentAs<ILayoutSelfController>(c.get())) {
        if (axis == 0) s->SetLayoutHorizontal();
        else s->SetLayoutVertical();
        selfChanged = true;
      }
  // Self controllers change the object's own size, so its rectangle is rebuilt before the groups
  // below divide it among the children.
  if (selfChanged) Layout::ComputeRect(o);
  // A component that is both kinds of controller has already run above and is left out here.
  for (auto& c : o.Components())
    if (Live(*c))
      if (auto* g = Detail::ComponentAs<ILayoutController>(c.get()); g && !Detail::ComponentAs<ILayoutSelfController>(c.get())) {
        if (axis == 0) g->SetLayoutHorizontal();
        else g->SetLayoutVertical();
      }
  // Comes last, since each child's rectangle is derived from this object's finished one and from
  // the anchors its groups have just written.
  for (auto& child : o.Children()) SetLayouts(*child, axis, true);
}

}  // namespace

namespace Layout {

// Inactive and destroyed objects count as ignored too, so they take neither a slot nor spacing in
// a group.
bool Ignores(const SceneObject& object) {
  if (!object.ActiveSelf() || object.IsDestroyed()) return true;
  for (auto& c : object.Components())
    if (auto* le = Detail::ComponentAs<LayoutElement>(c.get()); le && !le->IsDestroyed() && le->Enabled() && le->ignoreLayout)
      return true;
  return false;
}

LayoutSizes GetSizes(const SceneObject& object, int axis) {
  LayoutSizes s;
  if (axis == 0) {
    s.min = Pick(object, &ILayoutElement::MinWidth);
    s.preferred = Pick(object, &ILayoutElement::PreferredWidth);
    s.flexible = Pick(object, &ILayoutElement::FlexibleWidth);
  } else {
    s.min = Pick(object, &ILayoutElement::MinHeight);
    s.preferred = Pick(object, &ILayoutElement::PreferredHeight);
    s.flexible = Pick(object, &ILayoutElement::FlexibleHeight);
  }
  // Turns the -1 of "no opinion" into 0 and keeps min <= preferred, which the interpolation in
  // SetChildrenAlongAxis relies on. A min of 50 with no preferred size gives 50 for both.
  s.min = std::max(s.min, 0.0f);
  s.preferred = std::max(s.preferred, s.min);
  s.flexible = std::max(s.flexible, 0.0f);
  return s;
}

// Needs the parent's rect and localToWorld to be up to date. The resulting rect is relative to the
// pivot. For a parent spanning x from -100 to 100, anchors 0 and 1, sizeDelta -20 and pivot 0.5,
// the width is 200 - 20 = 180 and rect.x is -90.
void ComputeRect(SceneObject& object) {
  RectTransform& t = object.Transform();
  Rect parentRect{0, 0, 0, 0};
  Affine2 parentToWorld;
  if (SceneObject* p = object.Parent()) {
    parentRect = p->Transform().rect;
    parentToWorld = p->Transform().localToWorld;
  }
  Vector2 pmin = parentRect.Min(), psize = parentRect.Size();
  Vector2 ancMin = pmin + psize.Scale(t.anchorMin);
  Vector2 ancMax = pmin + psize.Scale(t.anchorMax);
  Vector2 size = (ancMax - ancMin) + t.sizeDelta;
  t.anchorReference = ancMin + (ancMax - ancMin).Scale(t.pivot);
  Vector2 pivotPos = t.anchorReference + t.anchoredPosition;
  t.rect = {-t.pivot.x * size.x, -t.pivot.y * size.y, size.x, size.y};
  t.parentToWorld = parentToWorld;
  t.localToWorld = parentToWorld * Affine2::TRS(pivotPos, t.localRotation, {t.localScale.x, t.localScale.y});
}

// The horizontal pass must finish before the vertical one starts: a grid derives its row count
// from its settled width, and an aspect fitter can derive height from width.
void Run(SceneObject& root, bool computeRootRect) {
  CalcInputs(root, 0);
  SetLayouts(root, 0, computeRootRect);
  CalcInputs(root, 1);
  SetLayouts(root, 1, computeRootRect);
}

void ForceRebuildLayoutImmediate(SceneObject& object) { Run(object, true); }

}  // namespace Layout

// ---- groups ----

void LayoutGroup::CollectChildren() {
  _children.clear();
  for (auto& c : Object().Children())
    if (!Layout::Ignores(*c)) _children.push_back(c.get());
}

void LayoutGroup::CalculateLayoutInputHorizontal() { CollectChildren(); }

// Reads the enum value as row * 3 + column: 5 gives 1 on x (right) and 0.5 on y (middle).
float LayoutGroup::AlignmentOnAxis(int axis) const {
  int a = static_cast<int>(childAlignment);
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::RectSize(int axis) const {
  const Rect& r = Object().Transform().rect;
  return axis == 0 ? r.width : r.height;
}

// requiredSpace excludes the padding. A width of 100 with 10 of padding on each side and 40
// required leaves a surplus of 40; centred, the content starts at 10 + 20 = 30. A negative surplus
// shifts the start the other way, so overflow is shared out by the alignment as well.
float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
  float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
  float surplus = RectSize(axis) - (requiredSpace + pad);
  return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

// Children are placed from the group's top-left corner: x grows right, y grows down.
void LayoutGroup::SetChildAlongAxis(SceneObject& child, int axis, float pos, float size) const {
  RectTransform& t = child.Transform();
  if (axis == 0) {
    // Joined anchors make sizeDelta the size itself rather than a difference from the anchor span.
    t.anchorMin.x = t.anchorMax.x = 0;
    t.sizeDelta.x = size;
    t.anchoredPosition.x = pos + size * t.pivot.x;
  } else {
    t.anchorMin.y = t.anchorMax.y = 1;
    t.sizeDelta.y = size;
    // Anchored at the parent's top while local y points up, hence the minus signs. With pos 10,
    // size 40 and pivot 0.5 the pivot lies at -30.
    t.anchoredPosition.y = -pos - size * (1 - t.pivot.y);
  }
}

void LayoutGroup::SetChildPositionAlongAxis(SceneObject& child, int axis, float pos) const {
  RectTransform& t = child.Transform();
  SetChildAlongAxis(child, axis, pos, axis == 0 ? t.sizeDelta.x : t.sizeDelta.y);
}

namespace {
// An uncontrolled child reports its own size as both min and preferred, so shrinking never applies
// to it. forceExpand still gives it a share of spare room, within which it is aligned but not
// resized.
LayoutSizes ChildSizes(const SceneObject& child, int axis, bool controlSize, bool forceExpand) {
  LayoutSizes s;
  if (!controlSize) {
    float size = axis == 0 ? child.Transform().sizeDelta.x : child.Transform().sizeDelta.y;
    s = {size, size, 0};
  } else {
    s = Layout::GetSizes(child, axis);
  }
  if (forceExpand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}
}  // namespace

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  // True when axis runs across the stacking direction: the height of a row or the width of a
  // column.
  bool alongOther = isVertical != (axis == 1);
  LayoutSizes total{pad, pad, 0};
  for (SceneObject* child : _children) {
    LayoutSizes s = ChildSizes(*child, axis, control, expand);
    if (alongOther) {
      // Across the stack the children lie side by side, so the neediest one decides instead of the
      // sum.
      total.min = std::max(s.min + pad, total.min);
      total.preferred = std::max(s.preferred + pad, total.preferred);
      total.flexible = std::max(s.flexible, total.flexible);
    } else {
      total.min += s.min + spacing;
      total.preferred += s.preferred + spacing;
      total.flexible += s.flexible;
    }
  }
  // Every child added one spacing, but there is one gap fewer than children. Preferred sizes 30
  // and 50 with spacing 5 and padding 20 give 20 + 35 + 55 - 5 = 105. An empty group keeps just
  // its padding.
  if (!alongOther && !_children.empty()) {
    total.min -= spacing;
    total.preferred -= spacing;
  }
  total.preferred = std::max(total.min, total.preferred);
  _total[axis] = total;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  float size = RectSize(axis);
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float alignment = AlignmentOnAxis(axis);
  bool alongOther = isVertical != (axis == 1);
  float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
  if (alongOther) {
    float inner = size - pad;
    for (SceneObject* child : _children) {
      LayoutSizes s = ChildSizes(*child, axis, control, expand);
      // A flexible child fills the inner space, another stops at its preferred size, and min holds
      // even if it overflows. For min 20 and preferred 60, an inner size of 100 gives 60 (100 if
      // flexible), and an inner size of 10 gives 20.
      float required = Mathf::Clamp(inner, s.min, s.flexible > 0 ? std::max(inner, s.min) : s.preferred);
      float start = StartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        float own = axis == 0 ? child->Transform().sizeDelta.x : child->Transform().sizeDelta.y;
        SetChildPositionAlongAxis(*child, axis, start + (required - own) * alignment);
      }
    }
    return;
  }
  float pos = axis == 0 ? padding.left : padding.top;
  float flexMultiplier = 0;
  float surplus = size - _total[axis].preferred;
  if (surplus > 0) {
    // Nobody wants the spare room, so the children move as one block. The stored total includes
    // padding, which StartOffset adds itself, so it is taken off here.
    if (_total[axis].flexible == 0) pos = StartOffset(axis, _total[axis].preferred - pad);
    else flexMultiplier = surplus / _total[axis].flexible;
  }
  float lerp = 0;
  // Between the two totals, every child moves the same fraction from its min to its preferred
  // size: totals 100 and 200 in a size of 150 give 0.5. Below the min total the fraction stays 0
  // and the children overflow. The test avoids dividing by zero; with equal totals any fraction
  // gives the same sizes.
  if (_total[axis].min != _total[axis].preferred)
    lerp = Mathf::Clamp01((size - _total[axis].min) / (_total[axis].preferred - _total[axis].min));
  for (SceneObject* child : _children) {
    LayoutSizes s = ChildSizes(*child, axis, control, expand);
    // Spare room is shared by flexible weight: 60 left over for weights 1 and 2 adds 20 and 40.
    float childSize = Mathf::LerpUnclamped(s.min, s.preferred, lerp) + s.flexible * flexMultiplier;
    if (control) {
      SetChildAlongAxis(*child, axis, pos, childSize);
    } else {
      float own = axis == 0 ? child->Transform().sizeDelta.x : child->Transform().sizeDelta.y;
      SetChildPositionAlongAxis(*child, axis, pos + (childSize - own) * alignment);
    }
    // Advances by the slot, not by the child's own size, so an uncontrolled child keeps the room
    // given to it.
    pos += childSize + spacing;
  }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  CollectChildren();
  CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  CollectChildren();
  CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// The direction is read again in each step, so it must not change during a run; totals summed
// along one direction would then be used for the other.
void LinearLayoutGroup::CalculateLayoutInputHorizontal() {
  CollectChildren();
  CalcAlongAxis(0, vertical);
}
void LinearLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, vertical); }
void LinearLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, vertical); }
void LinearLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, vertical); }

// ---- grid ----

namespace {
// Rounds up, so 7 children in rows of 3 need 3 rows.
int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  CollectChildren();
  int n = static_cast<int>(_children.size());
  int minCols = 1, prefCols = 1;
  int count = std::max(constraintCount, 1);
  if (constraint == Constraint::FIXED_COLUMN_COUNT) {
    minCols = prefCols = count;
  } else if (constraint == Constraint::FIXED_ROW_COUNT) {
    minCols = prefCols = std::max(CeilDiv(n, count), 1);
  } else {
    // Without a constraint the grid can shrink to one column but prefers a nearly square shape: 7
    // children ask for 3 columns.
    prefCols = std::max(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n)))), 1);
  }
  float pad = padding.left + padding.right;
  // The last column has no gap after it: three cells of 100 with spacing 10 take 330 - 10 = 320,
  // plus padding.
  _total[0].min = pad + (cellSize.x + spacing.x) * minCols - spacing.x;
  _total[0].preferred = pad + (cellSize.x + spacing.x) * prefCols - spacing.x;
  _total[0].flexible = 0;
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int n = static_cast<int>(_children.size());
  int count = std::max(constraintCount, 1);
  int rows;
  if (constraint == Constraint::FIXED_COLUMN_COUNT) {
    rows = CeilDiv(n, count);
  } else if (constraint == Constraint::FIXED_ROW_COUNT) {
    rows = count;
  } else {
    float width = RectSize(0) - padding.left - padding.right;
    // Adding one spacing to the width makes up for the last column having no gap: 320 wide with
    // cells of 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps a rounding error from
    // dropping a column that just fits.
    int cols = std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    rows = CeilDiv(n, cols);
  }
  rows = std::max(rows, 0);
  float pad = padding.top + padding.bottom;
  float h = pad + (cellSize.y + spacing.y) * rows - (rows > 0 ? spacing.y : 0);
  _total[1] = {h, h, 0};
}

void GridLayoutGroup::Columns(int& columns, int& rows) const {
  int n = static_cast<int>(_children.size());
  int count = std::max(constraintCount, 1);
  if (constraint == Constraint::FIXED_COLUMN_COUNT) {
    columns = count;
  } else if (constraint == Constraint::FIXED_ROW_COUNT) {
    columns = std::max(CeilDiv(n, count), 1);
  } else {
    float width = RectSize(0) - padding.left - padding.right;
    columns = std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
  }
  // No more columns than children, so that a short row is aligned by the width it really uses. Two
  // children under a fixed count of 5 are placed as 2 columns, although the size asked for still
  // covers 5.
  columns = Mathf::Clamp(columns, 1, std::max(n, 1));
  rows = std::max(CeilDiv(n, columns), 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
  int cols, rows;
  Columns(cols, rows);
  float required = cols * cellSize.x + (cols - 1) * spacing.x;
  float start = StartOffset(0, required);
  // Fills row by row: with 3 columns, index 4 lands in column 1 here and in row 1 in the vertical
  // step. Cells take cellSize whatever the children ask for.
  for (size_t i = 0; i < _children.size(); ++i)
    SetChildAlongAxis(*_children[i], 0, start + (cellSize.x + spacing.x) * static_cast<float>(i % cols), cellSize.x);
}

void GridLayoutGroup::SetLayoutVertical() {
  int cols, rows;
  Columns(cols, rows);
  float required = rows * cellSize.y + (rows - 1) * spacing.y;
  float start = StartOffset(1, required);
  for (size_t i = 0; i < _children.size(); ++i)
    SetChildAlongAxis(*_children[i], 1, start + (cellSize.y + spacing.y) * static_cast<float>(i / cols), cellSize.y);
}

// ---- fitters ----

void ContentSizeFitter::Fit(int axis) {
  FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  if (mode == FitMode::UNCONSTRAINED) return;
  // Asks the object's own components, such as a group beside this fitter, so their inputs for this
  // axis must be calculated first, as Run does.
  LayoutSizes s = Layout::GetSizes(Object(), axis);
  Transform().SetSizeWithCurrentAnchors(axis, mode == FitMode::MIN_SIZE ? s.min : s.preferred);
}

void AspectRatioFitter::SetLayoutHorizontal() {
  RectTransform& t = Transform();
  if (aspectMode == AspectMode::HEIGHT_CONTROLS_WIDTH) {
    // The vertical step of this run is still to come, so a height it changes later is not seen
    // here.
    t.SetSizeWithCurrentAnchors(0, t.rect.height * _aspectRatio);
  } else if (aspectMode == AspectMode::FIT_IN_PARENT || aspectMode == AspectMode::ENVELOPE_PARENT) {
    SceneObject* p = Object().Parent();
    if (!p) return;
    Vector2 ps = p->Transform().rect.Size();
    Vector2 size{ps.x, ps.x / _aspectRatio};
    bool parentWider = ps.y > 0 && ps.x / ps.y > _aspectRatio;
    // Starts from the parent's full width and switches to its full height where the mode needs it.
    // In a 200 x 100 parent with ratio 1, fitting gives 100 x 100 and enveloping keeps 200 x 200.
    if ((aspectMode == AspectMode::FIT_IN_PARENT) == parentWider) size = {ps.y * _aspectRatio, ps.y};
    t.anchorMin = {0, 0};
    t.anchorMax = {1, 1};
    t.anchoredPosition = {0, 0};
    // With anchors stretched over the parent, sizeDelta is the difference from its size: 100 x 100
    // inside 200 x 100 gives (-100, 0). Both axes are set here, so SetLayoutVertical has nothing
    // to do for these modes.
    t.sizeDelta = size - ps;
  }
}

void AspectRatioFitter::SetLayoutVertical() {
  RectTransform& t = Transform();
  if (aspectMode == AspectMode::WIDTH_CONTROLS_HEIGHT) t.SetSizeWithCurrentAnchors(1, t.rect.width / _aspectRatio);
}

}  // namespace Engine::UI
