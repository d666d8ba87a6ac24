#include "narrative/conversations/dialogue_handlers.h"

#include "world/content/character.h"

namespace Vardune::Conversations::EventHandlers {

namespace {

const std::string NO_NAME;
const AtlasedSpriteReference NO_ICON;

}  // namespace

void StatementNodeHandler::HandleEventNode_Impl(Nodes::StatementNode& node) {
  using Speaker = Nodes::StatementNode::Speaker;
  _currentNode = &node;
  _currentView = &_view.GetStatementView(node.speaker);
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
  Nodes::StatementNode* current = &node;
  _currentView->DisplayStatement(node.statement, speaker ? speaker->IconAsset() : NO_ICON, false, true,
                                 [current] { current->ProgressToNextNode(); }, speaker ? speaker->Name() : NO_NAME,
                                 false);
  _view.InsertViewInColumn(_currentView->ViewRect());
}

PromptNodeHandler::PromptNodeHandler(UI::IConversationView& view, IWorld& world) : _view(view), _world(world) {
  _responsesBuffer.reserve(10);
  _responseSelectedCallback = [this](int32_t id) { OnResponseSelected(id); };
}

void PromptNodeHandler::HandleEventNode_Impl(Nodes::PromptNode& node) {
  _currentNode = &node;
  _responsesBuffer.clear();
  int count = node.GetResponses(_responsesBuffer);
  UI::IPromptView& prompt = _view.GetPromptView();
  _view.InsertViewInColumn(prompt.ViewRect());
  prompt.DisplayResponses(_responsesBuffer, count, _responseSelectedCallback);
}

void PromptNodeHandler::OnResponseSelected(int32_t id) {
  if (!_currentNode) return;
  UI::IPromptView& prompt = _view.GetPromptView();
  prompt.Hide();
  _view.AppendViewInColumn(prompt.ViewRect());

  PlayerCharacter* player = _world.GetPlayerCharacter();
  UI::IStatementView& echo = _view.GetStatementView(Nodes::StatementNode::Speaker::PLAYER);
  const std::string* response = _currentNode->GetResponseWithID(id);
  echo.DisplayStatement(response ? *response : NO_NAME, player ? player->IconAsset() : NO_ICON, true, false, {},
                        player ? player->Name() : NO_NAME, false);
  _view.InsertViewInColumn(echo.ViewRect());

  Nodes::PromptNode* node = _currentNode;
  _currentNode = nullptr;
  node->ContinueWithResponse(id);
}

}  // namespace Vardune::Conversations::EventHandlers
