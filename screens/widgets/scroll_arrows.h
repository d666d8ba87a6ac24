#pragma once
// Arrows at the ends of a scroll view that show there is more content to scroll to.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_view.h"

namespace Vardune::UI {

class ScrollArrows final : public Engine::Component {
 public:
  enum class Axis : int32_t { HORIZONTAL = 0, VERTICAL = 1 };

  // Editor-set.
  Axis _axis = Axis::HORIZONTAL;
  Engine::ComponentRef<Engine::UI::ScrollView> _scrollArea;
  Engine::SceneObject* _scrollAreaTransform = nullptr;  // the visible window
  Engine::SceneObject* _contentTransform = nullptr;
  // Low points left or down, high right or up.
  Engine::ComponentRef<Engine::UI::Image> _lowArrow;
  Engine::ComponentRef<Engine::UI::Image> _highArrow;

  void UpdateArrows();

 protected:
  void Start() override;
  void OnDestroy() override { _valueChanged = {}; }

 private:
  void Show(const Engine::ComponentRef<Engine::UI::Image>& arrow, bool shown);
  Engine::Subscription _valueChanged;
};

}  // namespace Vardune::UI
