/*
 * Shows an award's message and banner, then waits for one tap. ShowMessage registers the view as
 * the receiver's current handler, and HandleInteraction gives that place up, hides the banner and
 * runs the stored callback.
 */
#include "narrative/conversation_views/attribute_award_view.h"

#include "narrative/conversations/award_nodes.h"

namespace Vardune::Conversations::UI {

std::string AttributeAwardView::BannerText(int32_t attribute) {
  using Attribute = Nodes::AttributeAwardNode::Attribute;
  switch (static_cast<Attribute>(attribute)) {
    case Attribute::MIGHT: return "Might Level Increased";
    case Attribute::RUSE: return "Ruse Level Increased";
    case Attribute::ARCANE: return "Arcane Level Increased";
    // Leads to the empty string below, which ShowMessage takes as no banner.
    case Attribute::PLAYERS_CHOICE: break;
  }
  return {};
}

void AttributeAwardView::ShowMessage(const std::string& message, int32_t attribute, std::function<void()> onComplete) {
  if (auto* label = _message.Get()) label->SetText(message);
  _onComplete = std::move(onComplete);
  if (_interaction) _interaction->SetCurrentHandler(this);
  std::string banner = BannerText(attribute);
  if (_notification && !banner.empty()) _notification->ShowWithMessage(true, banner);
}

void AttributeAwardView::HandleInteraction() {
  // Cleared before the callback, which may register the next view.
  if (_interaction && _interaction->CurrentHandler() == this) _interaction->SetCurrentHandler(nullptr);
  if (_notification) _notification->Hide();
  auto callback = _onComplete;
  if (callback) callback();
}

void AttributeAwardView::OnDestroy() {
  // The receiver holds a raw pointer, which would dangle after this view is gone.
  if (_interaction && _interaction->CurrentHandler() == this) _interaction->SetCurrentHandler(nullptr);
}

}  // namespace Vardune::Conversations::UI
