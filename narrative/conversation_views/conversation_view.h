#pragma once
// The conversation screen's hub: makes the message views the node handlers fill, puts them in
// the column and scrolls to them, and starts the backdrop on the first request.
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/di/container.h"
#include "engine/ui/layout.h"
#include "narrative/conversation_views/conversation_background_image.h"
#include "narrative/conversation_views/conversation_scroll_view.h"
#include "narrative/conversation_views/prompt_view.h"
#include "narrative/conversation_views/statement_view.h"
#include "narrative/conversations/conversation.h"
#include "narrative/conversations/conversation_view.h"
#include "screens/widgets/panel_fader.h"
#include "world/audio/audio_manager.h"
#include "world/audio/audio_manifest.h"

namespace Vardune::Conversations::UI {

class ConversationView final : public Engine::Component, public IConversationView {
 public:
  // The first message waits for the screen to come in; a conversation opened with a delay waits longer.
  static constexpr float FIRST_SCROLL_DELAY = 0.25f;
  static constexpr float DELAYED_FIRST_SCROLL_DELAY = 1.25f;

  // Editor-set.
  Engine::Prefab _conversantStatementTemplate;
  Engine::Prefab _playerStatementTemplate;
  Engine::Prefab _narratorStatementTemplate;
  Engine::ComponentRef<PromptView> _promptView;
  Engine::SceneObject* _scrollableContentParent = nullptr;
  Engine::ComponentRef<ConversationScrollView> _scrollView;
  Engine::ComponentRef<Engine::UI::ContentSizeFitter> _columnSizeFitter;
  Engine::ComponentRef<ConversationBackgroundImage> _bgImageLoader;
  Engine::ComponentRef<Copperloom::Utilities::UI::PanelFader> _conversationCanvasFader;

  // The audio services are optional.
  void Inject(Engine::DiContainer& container, ConversationStartParams& startParams,
              Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest);

  IStatementView& GetStatementView(Nodes::StatementNode::Speaker speaker) override;
  IPromptView& GetPromptView() override;
  void InsertViewInColumn(Engine::RectTransform& view) override;
  void AppendViewInColumn(Engine::RectTransform& view) override;
  // Off while the shop covers the conversation.
  void ToggleConversationCanvas(bool enabled);

 private:
  void StartBackdropLoad();
  Engine::SceneObject* ColumnChildOf(Engine::RectTransform& view) const;
  void RelayoutColumn();

  Engine::DiContainer* _container = nullptr;
  Audio::IAudioManager* _audioManager = nullptr;
  Audio::AudioManifest* _audioManifest = nullptr;
  bool _firstElementInserted = false;
  bool _delayBeforeStarting = false;
};

}  // namespace Vardune::Conversations::UI
