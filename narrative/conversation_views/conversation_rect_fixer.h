#pragma once
// Keeps the conversation column clear of the left safe-area inset: the scroll area reaches back
// past the conversation canvas's left edge (so drags start at the screen's edge) and the column's
// left margin grows by the inset. Lays out on its first run and whenever the orientation changes.
#include "engine/core/component.h"
#include "engine/ui/layout.h"
#include "engine/ui/screen.h"

namespace Engine::UI { class UiSystem; }

namespace Vardune::Conversations::UI {

class ConversationRectFixer final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::LayoutGroup> _contentLayoutGroup;
  Engine::SceneObject* _conversationCanvas = nullptr;
  Engine::SceneObject* _scrollView = nullptr;
  float _overlap = 50;

  void Inject(Engine::UI::UiSystem* ui) { _ui = ui; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void Layout();

  int _defaultLeftPadding = 0;
  // The scroll area's own left offset as laid out in the scene; the reach back adds to it.
  float _defaultLeftOffset = 0;
  Engine::UI::ScreenOrientation _orientation = Engine::UI::ScreenOrientation::LANDSCAPE_LEFT;
  bool _started = false;
  Engine::UI::UiSystem* _ui = nullptr;
};

}  // namespace Vardune::Conversations::UI
