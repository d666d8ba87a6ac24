#pragma once
// Runs one conversation: loads its graph, starts it at its first entry node, hands every
// speech node to the handler of its exact type, and finishes it. Chains run synchronously on
// the caller's stack; a node that waits for the player returns and a view's callback runs the
// next chain later.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset_loader.h"
#include "engine/di/container.h"
#include "narrative/conversations/conversation.h"
#include "narrative/conversations/conversation_event_handler.h"
#include "narrative/conversations/conversation_navigation.h"
#include "world/content/i_world.h"
#include "world/state/state_variable.h"

namespace Vardune::Conversations::TagSystem { class TagParser; }

namespace Vardune::Conversations {

class ConversationInterpreter : public Engine::IInitializable, public Engine::ILateDisposable {
 public:
  using Handler = EventHandlers::ConversationEventHandler<>;
  using Dependencies = Engine::Deps<ConversationStartParams&, std::vector<Handler*>,
                                    std::shared_ptr<GameState::TransientStateDirectory>, IWorld&,
                                    IConversationNavigation&, TagSystem::TagParser&, Engine::DiContainer&,
                                    Engine::IAssetLoader&>;

  ConversationInterpreter(ConversationStartParams& startParams, std::vector<Handler*> handlers,
                          std::shared_ptr<GameState::TransientStateDirectory> localStateDirectory, IWorld& world,
                          IConversationNavigation& worldController, TagSystem::TagParser& parser,
                          Engine::DiContainer& container, Engine::IAssetLoader& loader);
  ~ConversationInterpreter() override;
  ConversationInterpreter(const ConversationInterpreter&) = delete;
  ConversationInterpreter& operator=(const ConversationInterpreter&) = delete;

  void Initialize() override;
  // Releases what the interpreter holds without leaving the screen.
  void LateDispose() override;

  void StartConversation();
  void FinishConversation();
  // Passes the node to the handler of its exact type; a node without one stalls.
  void HandleNode(Nodes::ConversationNode& node);
  // The graph reports each step of the running chain.
  void NoteFlowStep(Engine::Graph::Node& node) { _lastStep = &node; ++_flowSteps; }
  ICharacter* GetCharacter(Conversation::CharacterDesignation designation) const;

  IWorld& World() const { return _world; }
  Engine::DiContainer& Container() const { return _container; }
  GameState::IStateProvider& GetLocalStateProvider() const { return *_localStateDirectory; }
  GameState::IStateProvider* GetGlobalStateProvider() const { return _world.GetStateProvider(); }
  // The loaded graph while it is held, else null.
  Conversation* LoadedConversation() const { return _conversation; }

  // Marks a running chain. The graph's nodes are on the stack while it lives, so a finish
  // inside it releases the graph only once the outermost chain has returned.
  class ChainScope {
   public:
    explicit ChainScope(ConversationInterpreter* interpreter);
    ~ChainScope();
    ChainScope(const ChainScope&) = delete;
    ChainScope& operator=(const ChainScope&) = delete;

   private:
    ConversationInterpreter* _interpreter;
  };

 private:
  // True while this interpreter runs its graph: started and not finished.
  bool IsRunning() const { return _conversation && _conversation->Interpreter() == this; }
  // A chain that has returned with the conversation running and nothing left waiting for the
  // player has stalled: logged, and ended when the screen has not shown itself yet (it would
  // otherwise stay hidden behind the last screen's tap lock).
  void OnChainsReturned();
  void OnLoadComplete(Engine::AssetHandle<Conversation> handle);
  // Steps 1 to 3 of a finish: back-pointer, asset, tag-parser registration.
  void ReleaseConversation();
  void ReleaseAsset();

  Conversation* _conversation = nullptr;
  ICharacter* _conversant = nullptr;
  ICharacter* _player = nullptr;
  std::unordered_map<std::type_index, Handler*> _nodeHandlers;
  IWorld& _world;
  TagSystem::TagParser& _parser;
  IConversationNavigation& _worldController;
  std::shared_ptr<GameState::TransientStateDirectory> _localStateDirectory;
  Engine::AssetHandle<Conversation> _conversationHandle;
  bool _hasInitialized = false;
  Engine::DiContainer& _container;
  int _chainDepth = 0;
  bool _releaseWhenChainsReturn = false;
  // What the chain running now has done: its last step, and whether a handler was left
  // waiting (a view, a fade, a tutorial, a scene change).
  Engine::Graph::Node* _lastStep = nullptr;
  uint64_t _flowSteps = 0;
  bool _chainLeftWaiting = false;
};

}  // namespace Vardune::Conversations
