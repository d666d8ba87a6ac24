#pragma once
// Handlers of statements and prompts: they fill views of the conversation screen and
// continue the graph when the player has tapped or chosen.
#include <functional>
#include <vector>

#include "engine/assets/content_database.h"
#include "engine/core/scene_manager.h"
#include "engine/di/container.h"
#include "engine/di/deps.h"
#include "narrative/conversations/conversation_event_handler.h"
#include "narrative/conversations/conversation_view.h"
#include "narrative/tutorials/tutorial_start_args.h"
#include "world/audio/audio_manager.h"
#include "world/audio/audio_manifest.h"
#include "world/content/i_world.h"
#include "world/navigation/scene_directory.h"

namespace Vardune::Conversations::EventHandlers {

// Binds the handlers of the check, notification, award, rebalance and world-effect nodes.
void InstallDialogueHandlers(Engine::DiContainer& container);

// Shows the text as the player's statement at once, without waiting for a tap.
void EchoPlayerStatement(UI::IConversationView& view, IWorld& world, const std::string& text);
// Hides the prompt view and moves it to the front of the column.
void ClosePrompt(UI::IConversationView& view);

class StatementNodeHandler : public ConversationEventHandler<Nodes::StatementNode> {
 public:
  using Dependencies = Engine::Deps<UI::IConversationView&, ConversationStartParams&, IWorld&>;
  StatementNodeHandler(UI::IConversationView& view, ConversationStartParams& startParams, IWorld& world)
      : _view(view), _startParams(startParams), _world(world) {}

 protected:
  void HandleEventNode_Impl(Nodes::StatementNode& node) override;

 private:
  UI::IConversationView& _view;
  ConversationStartParams& _startParams;
  IWorld& _world;
  Nodes::StatementNode* _currentNode = nullptr;
  UI::IStatementView* _currentView = nullptr;
};

class PromptNodeHandler : public ConversationEventHandler<Nodes::PromptNode> {
 public:
  static constexpr const char* ATTRIBUTE_TEST_TUTORIAL_COMPLETED_STATE_VAR = "HasCompletedAttributeTestTutorial";

  // Without the audio services no confirm sound plays; without the tutorial services, or with
  // a tutorial reference that is empty or (when the content is at hand) names no tutorial, the
  // attribute-test tutorial is not opened and stays due.
  using Dependencies =
      Engine::Deps<UI::IConversationView&, IWorld&, Audio::IAudioManager*, Audio::AudioManifest*, TutorialReference*,
                   Tutorials::TutorialStartArgs*, GameState::SceneDirectory*, Engine::SceneManager*,
                   Engine::ContentDatabase*>;
  PromptNodeHandler(UI::IConversationView& view, IWorld& world, Audio::IAudioManager* audioManager = nullptr,
                    Audio::AudioManifest* audioManifest = nullptr, TutorialReference* attributeTestTutorial = nullptr,
                    Tutorials::TutorialStartArgs* tutorialStartArgs = nullptr,
                    GameState::SceneDirectory* sceneDirectory = nullptr, Engine::SceneManager* sceneLoader = nullptr,
                    Engine::ContentDatabase* content = nullptr);

  // Ignored once the prompt was answered.
  void OnResponseSelected(int32_t id);

 protected:
  void HandleEventNode_Impl(Nodes::PromptNode& node) override;

 private:
  void OpenAttributeTestTutorialOnce();

  UI::IConversationView& _view;
  IWorld& _world;
  std::vector<UI::ResponseViewPayload> _responsesBuffer;
  std::function<void(int32_t)> _responseSelectedCallback;
  Nodes::PromptNode* _currentNode = nullptr;
  Audio::IAudioManager* _audioManager;
  Audio::AudioManifest* _audioManifest;
  TutorialReference* _attributeTestTutorial;
  Tutorials::TutorialStartArgs* _tutorialStartArgs;
  GameState::SceneDirectory* _sceneDirectory;
  Engine::SceneManager* _sceneLoader;
  Engine::ContentDatabase* _content;
  bool _reportedMissingTutorial = false;
};

}  // namespace Vardune::Conversations::EventHandlers
