#pragma once
// Handlers of the world-effect nodes. Each makes its change at once, then goes on at `next`
// at once or once the player has closed the quest popup or the item's award view. The views
// and the inventory are optional, so a scene without them still runs its conversations: the
// change is made where it can be and the graph goes on at once.
#include <functional>
#include <string>

#include "engine/di/container.h"
#include "narrative/conversations/award_views.h"
#include "narrative/conversations/conversation_event_handler.h"
#include "narrative/conversations/conversation_view.h"
#include "narrative/conversations/world_effect_nodes.h"
#include "world/content/character_attribute_interpreter.h"
#include "world/inventory/player_inventory.h"

namespace Vardune::Conversations::UI {

// The popup announcing a quest the player took up or finished; there is one.
class IQuestStatusPopup {
 public:
  enum class MessageType : int { ACCEPTED = 0, COMPLETED = 1 };
  virtual ~IQuestStatusPopup() = default;
  // Shows the popup; onClosed runs when the player closes it.
  virtual void DisplayPopup(MessageType type, const std::string& questName, std::function<void()> onClosed) = 0;
};

// The conversation screen's world-effect views, beside IConversationView.
class IWorldEffectViews {
 public:
  virtual ~IWorldEffectViews() = default;
  virtual IQuestStatusPopup& GetQuestStatusPopup() = 0;
  // A new award view, to be put into the column.
  virtual IInventoryAwardView& GetInventoryAwardView() = 0;
};

}  // namespace Vardune::Conversations::UI

namespace Vardune::Conversations::Installers {

// Binds the handlers of the world-effect nodes into the conversation scene's handler list.
void BindWorldEffectHandlers(Engine::DiContainer& container);

}  // namespace Vardune::Conversations::Installers

namespace Vardune::Quests::Nodes {

template <class T>
using Handler = Conversations::EventHandlers::ConversationEventHandler<T>;

// The base of the quest handlers: the world and the popup.
template <class T>
class QuestNodeHandler : public Handler<T> {
 public:
  using Dependencies = Engine::Deps<IWorld&, Conversations::UI::IWorldEffectViews*>;
  QuestNodeHandler(IWorld& world, Conversations::UI::IWorldEffectViews* convoView)
      : _world(world), _convoView(convoView) {}

 protected:
  IWorld& _world;
  Conversations::UI::IWorldEffectViews* _convoView;
};

class SetQuestCompleteNodeHandler : public QuestNodeHandler<SetQuestCompleteNode> {
 public:
  using QuestNodeHandler::QuestNodeHandler;

 protected:
  void HandleEventNode_Impl(SetQuestCompleteNode& node) override;
};

class SetQuestTaskStateNodeHandler : public QuestNodeHandler<SetQuestTaskStateNode> {
 public:
  using QuestNodeHandler::QuestNodeHandler;

 protected:
  void HandleEventNode_Impl(SetQuestTaskStateNode& node) override;
};

class UnlockQuestEntryNodeHandler : public QuestNodeHandler<UnlockQuestEntryNode> {
 public:
  using QuestNodeHandler::QuestNodeHandler;

 protected:
  void HandleEventNode_Impl(UnlockQuestEntryNode& node) override;
};

class UnlockQuestTaskNodeHandler : public QuestNodeHandler<UnlockQuestTaskNode> {
 public:
  using QuestNodeHandler::QuestNodeHandler;

 protected:
  void HandleEventNode_Impl(UnlockQuestTaskNode& node) override;
};

}  // namespace Vardune::Quests::Nodes

namespace Vardune::Journal::Nodes {

class UnlockJournalEntryNodeHandler
    : public Conversations::EventHandlers::ConversationEventHandler<UnlockJournalEntryNode> {
 public:
  using Dependencies = Engine::Deps<IWorld&, Conversations::UI::IWorldEffectViews*>;
  UnlockJournalEntryNodeHandler(IWorld& world, Conversations::UI::IWorldEffectViews* convoView)
      : _world(world), _convoView(convoView) {}

 protected:
  void HandleEventNode_Impl(UnlockJournalEntryNode& node) override;

 private:
  IWorld& _world;
  [[maybe_unused]] Conversations::UI::IWorldEffectViews* _convoView;
};

}  // namespace Vardune::Journal::Nodes

namespace Vardune::Inventory::Nodes::Handlers {

class AddToInventoryNodeHandler : public Conversations::EventHandlers::ConversationEventHandler<AddToInventoryNode> {
 public:
  using Dependencies =
      Engine::Deps<Conversations::UI::IConversationView&, Conversations::UI::IWorldEffectViews*, PlayerInventory*, IWorld&>;
  AddToInventoryNodeHandler(Conversations::UI::IConversationView& view, Conversations::UI::IWorldEffectViews* views,
                            PlayerInventory* inventory, IWorld& world)
      : _conversationView(view), _effectViews(views), _playerInventory(inventory), _world(world) {}

 protected:
  void HandleEventNode_Impl(AddToInventoryNode& node) override;

 private:
  Conversations::UI::IConversationView& _conversationView;
  Conversations::UI::IWorldEffectViews* _effectViews;
  PlayerInventory* _playerInventory;
  IWorld& _world;
};

class RemoveFromInventoryNodeHandler
    : public Conversations::EventHandlers::ConversationEventHandler<RemoveFromInventoryNode> {
 public:
  using Dependencies = Engine::Deps<Conversations::UI::IConversationView&, Conversations::UI::IWorldEffectViews*,
                                    PlayerInventory*, IWorld&, CharacterAttributeInterpreter*>;
  RemoveFromInventoryNodeHandler(Conversations::UI::IConversationView& view, Conversations::UI::IWorldEffectViews* views,
                                 PlayerInventory* inventory, IWorld& world, CharacterAttributeInterpreter* interpreter)
      : _conversationView(view),
        _effectViews(views),
        _playerInventory(inventory),
        _world(world),
        _ownInterpreter(world),
        _attributeInterpreter(interpreter ? *interpreter : _ownInterpreter) {}

 protected:
  void HandleEventNode_Impl(RemoveFromInventoryNode& node) override;

 private:
  // By the item's attribute against the player's (with the ally's override); true for an
  // attribute the game does not know.
  bool CanEquipEquipment(const Equipment& equipment, const ICharacter& player, const Character::AssetReference& ally) const;
  // After an ally left: equipment the player can no longer wield gives way to the defaults.
  void ReplaceEquipmentThePlayerLostTheAttributesFor();

  Conversations::UI::IConversationView& _conversationView;
  Conversations::UI::IWorldEffectViews* _effectViews;
  PlayerInventory* _playerInventory;
  IWorld& _world;
  CharacterAttributeInterpreter _ownInterpreter;  // when the scene binds none
  CharacterAttributeInterpreter& _attributeInterpreter;
};

}  // namespace Vardune::Inventory::Nodes::Handlers

namespace Vardune::Inventory::Nodes {

class ForceEquipNodeHandler : public Conversations::EventHandlers::ConversationEventHandler<ForceEquipNode> {
 public:
  using Dependencies = Engine::Deps<PlayerInventory*, IWorld&>;
  ForceEquipNodeHandler(PlayerInventory* inventory, IWorld& world) : _inventory(inventory), _world(world) {}

 protected:
  void HandleEventNode_Impl(ForceEquipNode& node) override;

 private:
  PlayerInventory* _inventory;
  IWorld& _world;
};

class AddEquippedDecksToInventoryNodeHandler
    : public Conversations::EventHandlers::ConversationEventHandler<AddEquippedDecksToInventoryNode> {
 public:
  using Dependencies = Engine::Deps<PlayerInventory*>;
  explicit AddEquippedDecksToInventoryNodeHandler(PlayerInventory* inventory) : _inventory(inventory) {}

 protected:
  void HandleEventNode_Impl(AddEquippedDecksToInventoryNode& node) override;

 private:
  PlayerInventory* _inventory;
};

}  // namespace Vardune::Inventory::Nodes

namespace Vardune::Consumables::Nodes {

class ForceRuneCardDeckNodeHandler
    : public Conversations::EventHandlers::ConversationEventHandler<ForceRuneCardDeckNode> {
 public:
  using Dependencies = Engine::Deps<PlayerInventory*>;
  explicit ForceRuneCardDeckNodeHandler(PlayerInventory* inventory) : _inventory(inventory) {}

 protected:
  void HandleEventNode_Impl(ForceRuneCardDeckNode& node) override;

 private:
  PlayerInventory* _inventory;
};

class ForceConsmableDeckHandler : public Conversations::EventHandlers::ConversationEventHandler<ForceConsumableDeckNode> {
 public:
  using Dependencies = Engine::Deps<PlayerInventory*>;
  explicit ForceConsmableDeckHandler(PlayerInventory* inventory) : _inventory(inventory) {}

 protected:
  void HandleEventNode_Impl(ForceConsumableDeckNode& node) override;

 private:
  PlayerInventory* _inventory;
};

}  // namespace Vardune::Consumables::Nodes
