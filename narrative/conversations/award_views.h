#pragma once
// The conversation screen's widgets that the check, award, rebalance and shop handlers fill,
// beside the statement and prompt views. The conversation screen implements these; tests
// record them.
#include <functional>
#include <string>

#include "engine/core/rect_transform.h"
#include "narrative/conversations/dialogue_nodes.h"

namespace Engine { class DataAsset; }
namespace Vardune::Shops::UI { class IShopView; }

namespace Vardune::Locations::UI {

// The player's panel: gold and attribute levels.
class ICharacterStatusDisplay {
 public:
  virtual ~ICharacterStatusDisplay() = default;
  virtual void DoGoldUpdateAnim() = 0;
  virtual void UpdateGoldImmediate() = 0;
  virtual void UpdateAttributesImmediate() = 0;
};

}  // namespace Vardune::Locations::UI

namespace Vardune::Conversations::UI {

// The roll's result; calls onComplete on the next tap.
class IAttributeTestView {
 public:
  virtual ~IAttributeTestView() = default;
  virtual void ShowMessage(bool passed, const std::string& message, int32_t rangeFloor, int32_t rangeCeiling,
                           Nodes::PlayerAttributeCheckNode::Attribute attribute, std::function<void()> onComplete) = 0;
};

// An attribute award's line; calls onComplete on the player's tap. The attribute is an
// AttributeAwardNode::Attribute value (MIGHT 0, RUSE 1, ARCANE 2).
class IAttributeAwardView {
 public:
  virtual ~IAttributeAwardView() = default;
  virtual void ShowMessage(const std::string& message, int32_t attribute, std::function<void()> onComplete) = 0;
  virtual Engine::RectTransform& ViewRect() = 0;
};

// A bubble naming an item or ally given or taken, or gold (negative when gold was taken);
// calls onComplete on the player's tap.
class IInventoryAwardView {
 public:
  virtual ~IInventoryAwardView() = default;
  // The content is null when the world does not know it.
  virtual void DisplayStatement(const Engine::DataAsset* content, bool wasRemoved, std::function<void()> onComplete) = 0;
  virtual void DisplayGoldAward(int32_t amount, std::function<void()> onComplete) = 0;
  virtual Engine::RectTransform& ViewRect() = 0;
};

class IConversationWidgets {
 public:
  virtual ~IConversationWidgets() = default;
  // Placed by the screen itself, not by the handler.
  virtual IAttributeTestView& GetAttributeTestView() = 0;
  // A new view each call.
  virtual IAttributeAwardView& GetAttributeAwardView() = 0;
  virtual IInventoryAwardView& GetInventoryAwardView() = 0;
  // A new shop view over the conversation, or null.
  virtual Shops::UI::IShopView* GetShopView() = 0;
  // The player's panel, or null.
  virtual Locations::UI::ICharacterStatusDisplay* PlayerPanel() = 0;
};

}  // namespace Vardune::Conversations::UI
