#pragma once
// Layout helpers that keep a screen's proportions on any display: sizes, spacings and font sizes
// scaled by how a reference rectangle grew from its design size (each applied once, on first
// run), a layout element that reserves a child's fitted size, and a label turned on its side.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"

namespace Copperloom::Utilities::UI {

// Reports at least the fitted size of a child to the parent's layout.
class ChildSizeFitter final : public Engine::Component, public Engine::UI::ILayoutElement {
 public:
  // Editor-set.
  Engine::Vector2 _minSize{0, 0};
  Engine::ComponentRef<Engine::UI::ContentSizeFitter> _sourceFitter;

  // -1: no value for the layout.
  float minWidth = -1, preferredWidth = -1, flexibleWidth = -1;
  float minHeight = -1, preferredHeight = -1, flexibleHeight = -1;

  void CalculateLayoutInputHorizontal() override { Calculate(); }
  void CalculateLayoutInputVertical() override { Calculate(); }
  float MinWidth() const override { return minWidth; }
  float PreferredWidth() const override { return preferredWidth; }
  float FlexibleWidth() const override { return flexibleWidth; }
  float MinHeight() const override { return minHeight; }
  float PreferredHeight() const override { return preferredHeight; }
  float FlexibleHeight() const override { return flexibleHeight; }
  int LayoutPriority() const override { return 0; }

 private:
  void Calculate();
};

}  // namespace Copperloom::Utilities::UI

namespace Vardune::UI {

class ConstantElementSize final : public Engine::Component {
 public:
  // Editor-set.
  Engine::SceneObject* _referenceTrans = nullptr;
  Engine::Vector2 _referenceTransformSize{1, 1};
  Engine::ComponentRef<Engine::UI::LayoutElement> _layoutElement;

 protected:
  void Start() override;
};

class ConstantLayoutSpacing final : public Engine::Component {
 public:
  // Editor-set.
  Engine::SceneObject* _referenceTrans = nullptr;
  Engine::Vector2 _referenceSize{1, 1};
  Engine::ComponentRef<Engine::UI::LayoutGroup> _layoutGroup;

 protected:
  void Start() override;
};

class ConstantTextSize final : public Engine::Component {
 public:
  enum class ReferenceAxis : int32_t { HORIZONTAL = 0, VERTICAL = 1 };

  // Editor-set.
  Engine::SceneObject* _referenceRect = nullptr;
  Engine::ComponentRef<Engine::UI::Text> _text;
  float _referenceFontSize = 36;
  Engine::Vector2 _referenceSize{1, 1};
  ReferenceAxis _axis = ReferenceAxis::HORIZONTAL;

 protected:
  void Start() override;
};

// A label turned by 90 degrees: its rectangle takes the parent's size with the axes swapped.
class VerticalTextFitter : public Engine::Component {
 protected:
  void Start() override;
};

}  // namespace Vardune::UI
