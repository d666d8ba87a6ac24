/*
 * Start records the left padding and left offset set in the scene, and Layout works both out
 * afresh from those records, so repeated runs never add up the inset.
 */
#include "narrative/conversation_views/conversation_rect_fixer.h"

#include "engine/core/scene_object.h"
#include "engine/ui/ui_system.h"

namespace Vardune::Conversations::UI {

void ConversationRectFixer::Start() {
  if (auto* group = _contentLayoutGroup.Get()) _defaultLeftPadding = group->padding.left;
  if (_scrollView) _defaultLeftOffset = _scrollView->Transform().OffsetMin().x;
  _started = true;
  Layout();
}

void ConversationRectFixer::LateUpdate() {
  if (!_started || !_ui || _ui->GetScreen().Orientation() == _orientation) return;
  Layout();
}

void ConversationRectFixer::Layout() {
  if (_ui) _orientation = _ui->GetScreen().Orientation();
  if (!_conversationCanvas) return;
  float inset = _conversationCanvas->Transform().OffsetMin().x;
  if (_scrollView) {
    Engine::RectTransform& scroll = _scrollView->Transform();
    // With a recorded offset of 0, an inset of 40 and an overlap of 50 the left offset becomes
    // -90; y stays.
    scroll.SetOffsetMin({_defaultLeftOffset - inset - _overlap, scroll.OffsetMin().y});
  }
  if (auto* group = _contentLayoutGroup.Get()) group->padding.left = _defaultLeftPadding + static_cast<int>(inset);
}

}  // namespace Vardune::Conversations::UI
