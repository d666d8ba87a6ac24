#pragma once
// The result of an attribute test in the column: the message, the tested range with the
// attribute's badge, and a banner saying passed or failed. The next tap continues.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "narrative/conversations/award_views.h"
#include "narrative/conversations/conversation_interaction.h"

namespace Vardune::Conversations::UI {

class AttributeTestView final : public Engine::Component, public IAttributeTestView, public IInteractionHandler {
 public:
  using Attribute = Nodes::PlayerAttributeCheckNode::Attribute;

  // Editor-set.
  Engine::ComponentRef<Engine::UI::Text> _message;
  Engine::ComponentRef<Engine::UI::Text> _attributeRangeText;
  Engine::ComponentRef<Engine::UI::Image> _attributeImage;
  Engine::ComponentRef<Engine::UI::Image> _attributeFill;
  std::shared_ptr<const Engine::Sprite> _skillSprite, _mightSprite, _ruseSprite, _arcaneSprite;
  Engine::Color _skillFillColor, _mightFillColor, _ruseFillColor, _arcaneFillColor;

  // Both optional: without a banner the test shows none, without a receiver no tap reaches it.
  void Inject(IConversationInteractionReceiver* interaction, IConversationNotificationPanel* notification) {
    _interaction = interaction;
    _notification = notification;
  }

  void ShowMessage(bool passed, const std::string& message, int32_t rangeFloor, int32_t rangeCeil, Attribute attribute,
                   std::function<void()> onComplete) override;
  void HandleInteraction() override;

  // "Might Test " and so on; empty for a value outside the enumeration.
  static std::string BannerPrefix(Attribute attribute);

 protected:
  void OnDestroy() override;

 private:
  IConversationInteractionReceiver* _interaction = nullptr;
  IConversationNotificationPanel* _notification = nullptr;
  std::function<void()> _onComplete;
};

}  // namespace Vardune::Conversations::UI
