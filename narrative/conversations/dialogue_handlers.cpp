/*
 * Carries out statement and prompt nodes on the conversation screen and binds the handlers of many
 * other node types. A handler fills a view and returns at once; the graph goes on later, when the
 * view calls back after a tap or a choice. For a prompt, that callback closes the prompt, echoes
 * the choice as a player statement and only then continues the node. Views, nodes and services are
 * held by reference or pointer, so they must outlive the pending callbacks.
 */
#include "narrative/conversations/dialogue_handlers.h"

#include <algorithm>

#include "narrative/conversations/audio_move_nodes.h"
#include "narrative/conversations/award_nodes.h"
#include "narrative/conversations/check_handler.h"
#include "narrative/conversations/notification_node.h"
#include "narrative/conversations/rebalance_node.h"
#include "narrative/conversations/scene_nodes.h"
#include "engine/core/log.h"
#include "narrative/tutorials/open_tutorial_node.h"
#include "narrative/tutorials/tutorial.h"
#include "world/content/character.h"
#include "world/state/state_variable.h"

namespace Vardune::Conversations::EventHandlers {

namespace {

// Used when a statement has no speaker to show. Being a named const string, NO_NAME can also share
// a conditional expression with another const string without making a copy.
const std::string NO_NAME;
const AtlasedSpriteReference NO_ICON;

}  // namespace

// Every handler is bound under the same ConversationEventHandler<> key, so a new node type handled
// this way needs its own line here. The statement and prompt handlers are not among them.
void InstallDialogueHandlers(Engine::DiContainer& container) {
  using Handler = ConversationEventHandler<>;
  container.Bind<Handler>().To<PlayerAttributeCheckHandler>().AsSingle();
  container.Bind<Handler>().To<NotificationNodeHandler>().AsSingle();
  container.Bind<Handler>().To<AttributeAwardNodeHandler>().AsSingle();
  container.Bind<Handler>().To<AwardCurrencyNodeHandler>().AsSingle();
  container.Bind<Handler>().To<AttributeRebalanceNodeHandler>().AsSingle();
  container.Bind<Handler>().To<Nodes::ChangeMusicNodeHandler>().AsSingle();
  container.Bind<Handler>().To<Nodes::ChangeAmbientTrackNodeHandler>().AsSingle();
  container.Bind<Handler>().To<Nodes::ToggleMusicLockNodeHandler>().AsSingle();
  container.Bind<Handler>().To<Nodes::ToggleAmbientTrackLockNodeHandler>().AsSingle();
  container.Bind<Handler>().To<Nodes::PlayAudioClipNodeHandler>().AsSingle();
  container.Bind<Handler>().To<World::Nodes::MoveCharacterNodeHandler>().AsSingle();
  container.Bind<Handler>().To<World::Nodes::MovePlayerNodeHandler>().AsSingle();
  container.Bind<Handler>().To<World::Nodes::MovePlayerToRoadNodeHandler>().AsSingle();
  container.Bind<Handler>().To<Shops::Nodes::OpenShopNodeHandler>().AsSingle();
  container.Bind<Handler>().To<Vardune::UI::Nodes::FadeToBlackNodeHandler>().AsSingle();
  container.Bind<Handler>().To<Nodes::EpisodeOneCompleteNodeHandler>().AsSingle();
  container.Bind<Handler>().To<Tutorials::Nodes::OpenTutorialNodeHandler>().AsSingle();
}

void EchoPlayerStatement(UI::IConversationView& view, IWorld& world, const std::string& text) {
  PlayerCharacter* player = world.GetPlayerCharacter();
  UI::IStatementView& echo = view.GetStatementView(Nodes::StatementNode::Speaker::PLAYER);
  // The text appears at once, needs no tap and carries an empty callback, so the echo never
  // advances the graph; the caller has to do that.
  echo.DisplayStatement(text, player ? player->IconAsset() : NO_ICON, true, false, {}, player ? player->Name() : NO_NAME,
                        false);
  view.InsertViewInColumn(echo.ViewRect());
}

void ClosePrompt(UI::IConversationView& view) {
  UI::IPromptView& prompt = view.GetPromptView();
  prompt.Hide();
  view.AppendViewInColumn(prompt.ViewRect());
}

void StatementNodeHandler::HandleEventNode_Impl(Nodes::StatementNode& node) {
  using Speaker = Nodes::StatementNode::Speaker;
  _currentNode = &node;
  _currentView = &_view.GetStatementView(node.speaker);
  // Stays null for the narrator, for a missing player and for an invalid reference. The statement
  // is then still shown, with NO_NAME and NO_ICON.
  const ICharacter* speaker = nullptr;
  switch (node.speaker) {
    case Speaker::PLAYER: speaker = _world.GetPlayerCharacter(); break;
    case Speaker::CONVERSANT:
      if (_startParams.conversant.RuntimeKeyIsValid())
        speaker = _world.GetWorldObject<Character>(_startParams.conversant, true);
      break;
    case Speaker::OTHER: {
      Character::AssetReference other = node.GetOtherCharacterReference();
      if (other.RuntimeKeyIsValid()) speaker = _world.GetWorldObject<Character>(other, true);
      break;
    }
    case Speaker::NARRATOR: break;
  }
  // The callback captures the node itself and not _currentNode, which the next statement
  // overwrites. A late tap therefore still continues the node whose text was shown.
  Nodes::StatementNode* current = &node;
  _currentView->DisplayStatement(node.statement, speaker ? speaker->IconAsset() : NO_ICON, false, true,
                                 [current] { current->ProgressToNextNode(); }, speaker ? speaker->Name() : NO_NAME,
                                 false);
  _view.InsertViewInColumn(_currentView->ViewRect());
}

PromptNodeHandler::PromptNodeHandler(UI::IConversationView& view, IWorld& world, Audio::IAudioManager* audioManager,
                                     Audio::AudioManifest* audioManifest, TutorialReference* attributeTestTutorial,
                                     Tutorials::TutorialStartArgs* tutorialStartArgs,
                                     GameState::SceneDirectory* sceneDirectory, Engine::SceneManager* sceneLoader,
                                     Engine::ContentDatabase* content)
    : _view(view),
      _world(world),
      _audioManager(audioManager),
      _audioManifest(audioManifest),
      _attributeTestTutorial(attributeTestTutorial),
      _tutorialStartArgs(tutorialStartArgs),
      _sceneDirectory(sceneDirectory),
      _sceneLoader(sceneLoader),
      _content(content) {
  _responsesBuffer.reserve(10);
  // Built once and given to the prompt view for each prompt. It captures this, so the handler must
  // live as long as the view may call it.
  _responseSelectedCallback = [this](int32_t id) { OnResponseSelected(id); };
}

void PromptNodeHandler::HandleEventNode_Impl(Nodes::PromptNode& node) {
  _currentNode = &node;
  // GetResponses appends to the buffer, so without this the responses of the previous prompt would
  // be shown first and count would cover the wrong entries.
  _responsesBuffer.clear();
  int count = node.GetResponses(_responsesBuffer);
  // Only responses that passed their condition are in the buffer, so a hidden attribute check does
  // not open the tutorial.
  if (std::any_of(_responsesBuffer.begin(), _responsesBuffer.end(),
                  [](const UI::ResponseViewPayload& p) { return p.isAttributeCheck; }))
    OpenAttributeTestTutorialOnce();
  UI::IPromptView& prompt = _view.GetPromptView();
  _view.InsertViewInColumn(prompt.ViewRect());
  prompt.DisplayResponses(_responsesBuffer, count, _responseSelectedCallback);
}

// Each early return leaves the state variable at 0, so a later prompt with an attribute check
// tries again.
void PromptNodeHandler::OpenAttributeTestTutorialOnce() {
  GameState::IStateProvider* state = _world.GetStateProvider();
  if (!state || !_attributeTestTutorial || !_tutorialStartArgs || !_sceneDirectory || !_sceneLoader) return;
  GameState::StateVariable& completed = state->GetStateVariable(ATTRIBUTE_TEST_TUTORIAL_COMPLETED_STATE_VAR);
  if (completed.value != 0) return;
  // A player that could show nothing would close at once and mark the tutorial seen for good.
  std::optional<std::string> problem;
  if (!_attributeTestTutorial->RuntimeKeyIsValid()) {
    problem = "no attribute-test tutorial is set";
  } else if (_content) {
    // Without a content database only the key is checked, not whether it leads to a Tutorial.
    problem = _content->ReferenceProblem(*_attributeTestTutorial, typeid(Tutorials::Tutorial*));
  }
  if (problem) {
    // Warns once per handler, since this path is taken again at each such prompt while the
    // tutorial stays due.
    if (!_reportedMissingTutorial)
      Engine::Log::Warning("The attribute-test tutorial cannot be shown (" + *problem + "); it stays due.");
    _reportedMissingTutorial = true;
    return;
  }
  // The arguments are filled before the scene is loaded, so that they are in place when the player
  // scene starts.
  _tutorialStartArgs->tutorialToShow = *_attributeTestTutorial;
  _tutorialStartArgs->tutorialCompleteCallback = nullptr;
  // The tutorial player opens over the conversation; the prompt does not wait for it.
  _sceneLoader->Load(_sceneDirectory->tutorialPlayerScene, Engine::LoadSceneMode::ADDITIVE);
  // Set when the tutorial is opened, not when the player finishes it.
  completed.value = 1;
}

void PromptNodeHandler::OnResponseSelected(int32_t id) {
  if (!_currentNode) return;
  // The prompt is hidden and moved to the front before the echo is inserted, which leaves the echo
  // at the end of the column.
  ClosePrompt(_view);
  const std::string* response = _currentNode->GetResponseWithID(id);
  EchoPlayerStatement(_view, _world, response ? *response : NO_NAME);
  // A response that leads straight into an attribute check plays no confirm sound.
  if (!_currentNode->GetAttributeCheckForRepsonseID(id) && _audioManager && _audioManifest)
    _audioManager->PlayOneShot(_audioManifest->confirm, 1);

  // _currentNode is cleared before the graph goes on, because continuing may reach another prompt
  // before it returns, and that prompt sets _currentNode. Clearing it afterwards would erase the
  // new prompt, and its answer would be ignored. The null value also makes a second selection of
  // the same prompt do nothing.
  Nodes::PromptNode* node = _currentNode;
  _currentNode = nullptr;
  node->ContinueWithResponse(id);
}

}  // namespace Vardune::Conversations::EventHandlers
