#pragma once
// The conversation screen's hub: makes the message views the node handlers fill, puts them in
// the column and scrolls to them, and starts the backdrop on the first request.
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/di/container.h"
#include "engine/ui/layout.h"
#include "narrative/conversation_views/attribute_award_view.h"
#include "narrative/conversation_views/attribute_test_view.h"
#include "narrative/conversation_views/conversation_background_image.h"
#include "narrative/conversation_views/conversation_scroll_view.h"
#include "narrative/conversation_views/inventory_award_view.h"
#include "narrative/conversation_views/prompt_view.h"
#include "narrative/conversation_views/quest_status_popup.h"
#include "narrative/conversation_views/statement_view.h"
#include "narrative/conversations/award_views.h"
#include "narrative/conversations/conversation.h"
#include "narrative/conversations/conversation_view.h"
#include "narrative/conversations/world_effect_handlers.h"
#include "screens/widgets/panel_fader.h"
#include "world/audio/audio_manager.h"
#include "world/audio/audio_manifest.h"

namespace Vardune::Conversations::UI {

class ConversationView final : public Engine::Component,
                               public IConversationView,
                               public IConversationWidgets,
                               public IWorldEffectViews {
 public:
  // The first message waits for the screen to come in; a conversation opened with a delay waits longer.
  static constexpr float FIRST_SCROLL_DELAY = 0.25f;
  static constexpr float DELAYED_FIRST_SCROLL_DELAY = 1.25f;

  // Editor-set.
  Engine::Prefab _conversantStatementTemplate;
  Engine::Prefab _playerStatementTemplate;
  Engine::Prefab _narratorStatementTemplate;
  Engine::Prefab _inventoryStatementTemplate;
  Engine::Prefab _attributeTestViewTemplate;
  Engine::Prefab _attributeAwardViewTemplate;
  Engine::ComponentRef<PromptView> _promptView;
  Engine::SceneObject* _scrollableContentParent = nullptr;
  Engine::ComponentRef<QuestStatusPopup> _questStatusPopup;
  Engine::ComponentRef<ConversationScrollView> _scrollView;
  // A shop view (IShopView) made over the conversation; unset, the game's shop factory's.
  Engine::Prefab _shopViewTemplate;
  Engine::ComponentRef<Engine::UI::ContentSizeFitter> _columnSizeFitter;
  Engine::ComponentRef<ConversationBackgroundImage> _bgImageLoader;
  Engine::ComponentRef<Copperloom::Utilities::UI::PanelFader> _conversationCanvasFader;
  Locations::UI::ICharacterStatusDisplay* _characterStats = nullptr;

  // The audio services are optional; so is the game's shop factory, looked up in the container.
  void Inject(Engine::DiContainer& container, ConversationStartParams& startParams,
              Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest);

  IStatementView& GetStatementView(Nodes::StatementNode::Speaker speaker) override;
  IPromptView& GetPromptView() override;
  // The new views become the last child of the column. The handlers insert all but the test,
  // which is inserted here so that it scrolls into view like every other message.
  IAttributeTestView& GetAttributeTestView() override;
  IAttributeAwardView& GetAttributeAwardView() override;
  IInventoryAwardView& GetInventoryAwardView() override;
  IQuestStatusPopup& GetQuestStatusPopup() override;
  // A new shop view from the template, as a child of this object; null without one (the shop
  // node then goes on at once).
  Shops::UI::IShopView* GetShopView() override;
  Locations::UI::ICharacterStatusDisplay* PlayerPanel() override { return _characterStats; }
  void InsertViewInColumn(Engine::RectTransform& view) override;
  void AppendViewInColumn(Engine::RectTransform& view) override;
  // Off while the shop covers the conversation.
  void ToggleConversationCanvas(bool enabled);
  bool HasRequestedView() const override { return _hasRequestedView; }

 private:
  void StartBackdropLoad();
  template <class View>
  View& NewInColumn(const Engine::Prefab& prefab);
  Engine::SceneObject* ColumnChildOf(Engine::RectTransform& view) const;
  void RelayoutColumn();

  Engine::DiContainer* _container = nullptr;
  Audio::IAudioManager* _audioManager = nullptr;
  Audio::AudioManifest* _audioManifest = nullptr;
  bool _firstElementInserted = false;
  bool _delayBeforeStarting = false;
  bool _hasRequestedView = false;
};

}  // namespace Vardune::Conversations::UI
