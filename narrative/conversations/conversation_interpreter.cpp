/*
 * Drives a conversation from load to exit. Loading and Initialize may finish in either order, and
 * whichever comes second starts the graph. From then on nodes call back into HandleNode, while
 * ChainScope counts the chains on the stack. That count decides when the graph may be released and
 * when to look for a stall, which is a chain that returned with nothing pending.
 */
#include "narrative/conversations/conversation_interpreter.h"

#include "engine/core/log.h"
#include "narrative/conversations/conversation_nodes.h"
#include "narrative/conversations/conversation_view.h"
#include "narrative/conversations/tag_parser.h"
#include "narrative/nodes/vardune_node.h"
#include "world/content/character.h"

namespace Vardune::Conversations {

ConversationInterpreter::ConversationInterpreter(ConversationStartParams& startParams, std::vector<Handler*> handlers,
                                                 std::shared_ptr<GameState::TransientStateDirectory> localStateDirectory,
                                                 IWorld& world, IConversationNavigation& worldController,
                                                 TagSystem::TagParser& parser, Engine::DiContainer& container,
                                                 Engine::IAssetLoader& loader)
    : _world(world),
      _parser(parser),
      _worldController(worldController),
      _localStateDirectory(localStateDirectory ? std::move(localStateDirectory)
                                               : std::make_shared<GameState::TransientStateDirectory>()),
      _container(container) {
  _player = _world.GetPlayerCharacter();
  if (startParams.conversant.RuntimeKeyIsValid()) _conversant = _world.GetWorldObject<Character>(startParams.conversant, true);
  for (Handler* handler : handlers) {
    if (!handler) continue;
    // emplace keeps the existing entry, so the order of the handler list decides which one wins.
    if (!_nodeHandlers.emplace(handler->GetEventType(), handler).second) {
      Engine::Log::Error("Two conversation handlers for one node type; the second is ignored");
    }
  }
  if (!startParams.conversation.RuntimeKeyIsValid()) {
    FinishConversation();
    return;
  }
  _conversationHandle = loader.LoadAssetAsync<Conversation>(startParams.conversation);
  _conversationHandle.Completed([this](Engine::AssetHandle<Conversation> handle) { OnLoadComplete(handle); });
}

ConversationInterpreter::~ConversationInterpreter() {
  // The pointer is cleared only if it is still this interpreter's, so another one that has taken
  // over the graph keeps running.
  if (_conversation && _conversation->Interpreter() == this) _conversation->SetInterpreter(nullptr);
  _conversationHandle.Release();
}

void ConversationInterpreter::Initialize() {
  // Registered before the start, so the local variables are available to the parser from the first
  // node on.
  _parser.RegisterLocalStateProvider(*_localStateDirectory);
  _hasInitialized = true;
  if (_conversation) StartConversation();
}

void ConversationInterpreter::OnLoadComplete(Engine::AssetHandle<Conversation> handle) {
  if (!handle.Succeeded() || !handle.Result()) {
    FinishConversation();
    return;
  }
  _conversation = handle.Result();
  if (_hasInitialized) StartConversation();
}

void ConversationInterpreter::StartConversation() {
  if (!_conversation) return;
  // Opened before the entry node runs, so a conversation that finishes within its first chain
  // keeps its graph until this method returns.
  ChainScope chain(this);
  _conversation->SetInterpreter(this);
  auto* entry = Utilties::Nodes::NodeExtensions::GetFirstNodeOfType<Nodes::EntryNode>(*_conversation);
  // A graph without an entry node, or whose entry cannot go on, is left at once instead of leaving
  // an idle screen.
  if (!entry || !entry->TryExecuteOutputPortByName("next")) FinishConversation();
}

void ConversationInterpreter::FinishConversation() {
  ReleaseConversation();
  _worldController.ExitConversation();
}

void ConversationInterpreter::LateDispose() { ReleaseConversation(); }

void ConversationInterpreter::ReleaseConversation() {
  // Detaching comes first and is not deferred: IsRunning is false from here on, even while the
  // graph is still held for the chains on the stack.
  if (_conversation && _conversation->Interpreter() == this) _conversation->SetInterpreter(nullptr);
  if (_chainDepth > 0) {
    _releaseWhenChainsReturn = _conversationHandle.IsValid();
  } else {
    ReleaseAsset();
  }
  _parser.UnregisterLocalStateProvider(*_localStateDirectory);
}

void ConversationInterpreter::ReleaseAsset() {
  _releaseWhenChainsReturn = false;
  // The handle is reset after its release, so finishing first and disposing later releases the
  // asset once.
  if (_conversationHandle.IsValid()) {
    _conversationHandle.Release();
    _conversationHandle = {};
    _conversation = nullptr;
  }
}

void ConversationInterpreter::HandleNode(Nodes::ConversationNode& node) {
  // The lookup is by exact type, so a handler for a base class does not receive derived nodes.
  auto it = _nodeHandlers.find(node.ExactType());
  if (it == _nodeHandlers.end()) return;
  // Each step the graph accepts raises this count. If it is 7 before the handler and still 7
  // after, the handler did not go on.
  uint64_t stepsBefore = _flowSteps;
  it->second->HandleEventNode(node);
  // A handler that neither went on nor finished has something pending.
  if (_flowSteps == stepsBefore && IsRunning()) _chainLeftWaiting = true;
}

void ConversationInterpreter::OnChainsReturned() {
  // A finished conversation, a pending handler or a chain without a single step is no stall.
  if (!IsRunning() || _chainLeftWaiting || !_lastStep) return;
  Engine::Graph::Node& node = *_lastStep;
  std::string why = "the chain ends here and nothing waits for the player";
  // A handler would have gone on, finished or been marked as waiting, so a speech node as the last
  // step means none was found.
  if (dynamic_cast<Nodes::SpeechNode*>(&node)) {
    why = "no handler takes this node's type";
  } else if (auto* jump = dynamic_cast<Nodes::JumpToBookmarkNode*>(&node)) {
    why = "no bookmark has the ID \"" + jump->bookmarkID + "\"";
  }
  // Without a view in the container the conversation counts as shown, so the stall is logged but
  // does not end it.
  auto* view = _container.TryResolve<UI::IConversationView>();
  bool shown = !view || view->HasRequestedView();
  Engine::Log::Error(_conversation->DescribeNode(node) + ": the conversation stalls, as " + why +
                     (shown ? "" : "; it ends, as nothing was ever shown"));
  // The chain depth is already 0 here, so this releases the graph at once; the node and the
  // conversation must not be used afterwards.
  if (!shown) FinishConversation();
}

ICharacter* ConversationInterpreter::GetCharacter(Conversation::CharacterDesignation designation) const {
  switch (designation) {
    case Conversation::CharacterDesignation::PLAYER: return _player;
    case Conversation::CharacterDesignation::CONVERSANT: return _conversant;
  }
  return nullptr;
}

ConversationInterpreter::ChainScope::ChainScope(ConversationInterpreter* interpreter) : _interpreter(interpreter) {
  if (!_interpreter) return;
  // Nested scopes leave these records alone, so the stall check judges the whole outermost chain.
  if (_interpreter->_chainDepth++ == 0) {
    _interpreter->_lastStep = nullptr;
    _interpreter->_chainLeftWaiting = false;
  }
}

ConversationInterpreter::ChainScope::~ChainScope() {
  // The depth is lowered before the stall check, so a finish made there does not defer its
  // release.
  if (!_interpreter || --_interpreter->_chainDepth > 0) return;
  _interpreter->OnChainsReturned();
  // Carries out a release that a finish inside the chain put off, now that no scope is open.
  if (_interpreter->_releaseWhenChainsReturn) _interpreter->ReleaseAsset();
}

}  // namespace Vardune::Conversations
