#pragma once
// Automatic layout. Elements report minimum, preferred and flexible sizes per axis; controllers
// (layout groups, the content-size and aspect-ratio fitters) set rectangles from them. The UI
// runs a full pass every frame before drawing: horizontal input bottom-up, horizontal sizes
// top-down, then the same vertically, so wrapped text can grow with its width.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Engine {
class SceneObject;
}

namespace Engine::UI {

// Values below 0 mean "not set" and leave the decision to other elements of the object.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float MinWidth() const { return -1; }
  virtual float PreferredWidth() const { return -1; }
  virtual float FlexibleWidth() const { return -1; }
  virtual float MinHeight() const { return -1; }
  virtual float PreferredHeight() const { return -1; }
  virtual float FlexibleHeight() const { return -1; }
  // Higher wins when several elements of one object set a value; equal priorities take the larger.
  virtual int LayoutPriority() const { return 0; }
};

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};
// A controller of its own rectangle (fitters): runs before the controllers of its children.
class ILayoutSelfController : public ILayoutController {};

// Explicit sizes for an object; wins over what its other components report.
class LayoutElement : public Component, public ILayoutElement {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1, preferredWidth = -1, preferredHeight = -1, flexibleWidth = -1,
        flexibleHeight = -1;
  int layoutPriority = 1;

  float MinWidth() const override { return minWidth; }
  float PreferredWidth() const override { return preferredWidth; }
  float FlexibleWidth() const override { return flexibleWidth; }
  float MinHeight() const override { return minHeight; }
  float PreferredHeight() const override { return preferredHeight; }
  float FlexibleHeight() const override { return flexibleHeight; }
  int LayoutPriority() const override { return layoutPriority; }
  void SetMinHeight(float v) { minHeight = v; }
  void SetPreferredHeight(float v) { preferredHeight = v; }
};

enum class TextAnchor {
  UPPER_LEFT = 0, UPPER_CENTER, UPPER_RIGHT,
  MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT,
  LOWER_LEFT, LOWER_CENTER, LOWER_RIGHT
};

struct Padding {
  int left = 0, right = 0, top = 0, bottom = 0;
};

// The combined layout values of an object, as its parent's group sees them.
struct LayoutSizes {
  float min = 0, preferred = 0, flexible = 0;
};
namespace Layout {
// Axis 0 horizontal, 1 vertical. An object that is inactive or ignores layout reports nothing.
LayoutSizes GetSizes(const SceneObject& object, int axis);
bool Ignores(const SceneObject& object);
// Lays out this object's subtree at once (rectangles included), e.g. before reading a size
// in the same frame. Rectangles above the object are taken as they were last laid out.
void ForceRebuildLayoutImmediate(SceneObject& object);
}  // namespace Layout

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
 public:
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UPPER_LEFT;

  void CalculateLayoutInputHorizontal() override;
  float MinWidth() const override { return _total[0].min; }
  float PreferredWidth() const override { return _total[0].preferred; }
  float FlexibleWidth() const override { return _total[0].flexible; }
  float MinHeight() const override { return _total[1].min; }
  float PreferredHeight() const override { return _total[1].preferred; }
  float FlexibleHeight() const override { return _total[1].flexible; }

 protected:
  // The children that take part, in sibling order.
  void CollectChildren();
  float AlignmentOnAxis(int axis) const;
  // Where a block of requiredSpace starts inside the padded area along axis.
  float StartOffset(int axis, float requiredSpace) const;
  void SetChildAlongAxis(SceneObject& child, int axis, float pos, float size) const;
  void SetChildPositionAlongAxis(SceneObject& child, int axis, float pos) const;
  float RectSize(int axis) const;

  std::vector<SceneObject*> _children;
  LayoutSizes _total[2];
};

// Children in a row (horizontal) or a column (vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = true, childControlHeight = true;
  bool childForceExpandWidth = true, childForceExpandHeight = true;
  float Spacing() const { return spacing; }
  void SetSpacing(float v) { spacing = v; }

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

// A row, or a column when `vertical`: what stands side by side in a wide window can be stacked
// in an upright one without rebuilding the children.
class LinearLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  bool vertical = false;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

// Cells of one size, filled row by row from the upper left.
class GridLayoutGroup final : public LayoutGroup {
 public:
  enum class Constraint { FLEXIBLE = 0, FIXED_COLUMN_COUNT = 1, FIXED_ROW_COUNT = 2 };
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Constraint constraint = Constraint::FLEXIBLE;
  int constraintCount = 2;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 private:
  void Columns(int& columns, int& rows) const;
};

// Sizes its own rectangle to its minimum or preferred size.
class ContentSizeFitter final : public Component, public ILayoutSelfController {
 public:
  enum class FitMode { UNCONSTRAINED = 0, MIN_SIZE = 1, PREFERRED_SIZE = 2 };
  FitMode horizontalFit = FitMode::UNCONSTRAINED;
  FitMode verticalFit = FitMode::UNCONSTRAINED;
  FitMode HorizontalFit() const { return horizontalFit; }
  FitMode VerticalFit() const { return verticalFit; }

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }

 private:
  void Fit(int axis);
};

// Keeps its rectangle at a width/height ratio.
class AspectRatioFitter final : public Component, public ILayoutSelfController {
 public:
  enum class AspectMode { NONE = 0, WIDTH_CONTROLS_HEIGHT, HEIGHT_CONTROLS_WIDTH, FIT_IN_PARENT, ENVELOPE_PARENT };
  AspectMode aspectMode = AspectMode::NONE;
  float AspectRatio() const { return _aspectRatio; }
  void SetAspectRatio(float ratio) { _aspectRatio = ratio > 0 && std::isfinite(ratio) ? ratio : 1.0f; }

  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 private:
  float _aspectRatio = 1;
};

}  // namespace Engine::UI

namespace Engine::UI::Layout {
// The rectangle and world matrix of an object from its parent's last layout.
void ComputeRect(SceneObject& object);
// The full pass over a subtree; the root's own rectangle is computed first when asked.
void Run(SceneObject& root, bool computeRootRect);
}  // namespace Engine::UI::Layout
