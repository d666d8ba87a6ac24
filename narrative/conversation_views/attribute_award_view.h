#pragma once
// An attribute award in the column: the message and a banner naming the raised level. The next
// tap continues.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "narrative/conversations/award_views.h"
#include "narrative/conversations/conversation_interaction.h"

namespace Vardune::Conversations::UI {

class AttributeAwardView final : public Engine::Component, public IAttributeAwardView, public IInteractionHandler {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::Text> _message;

  void Inject(IConversationInteractionReceiver* interaction, IConversationNotificationPanel* notification) {
    _interaction = interaction;
    _notification = notification;
  }

  // attribute is an AttributeAwardNode::Attribute value.
  void ShowMessage(const std::string& message, int32_t attribute, std::function<void()> onComplete) override;
  Engine::RectTransform& ViewRect() override { return Transform(); }
  void HandleInteraction() override;

  // "Might Level Increased" and so on; empty for the player's choice and unknown values.
  static std::string BannerText(int32_t attribute);

 protected:
  void OnDestroy() override;

 private:
  IConversationInteractionReceiver* _interaction = nullptr;
  IConversationNotificationPanel* _notification = nullptr;
  std::function<void()> _onComplete;
};

}  // namespace Vardune::Conversations::UI
