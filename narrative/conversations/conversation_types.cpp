/*
 * Fills the type registry with what a conversation graph is built from: the generic node types
 * first, then the graph itself, the two node bases and the concrete nodes.
 */
#include "narrative/conversations/conversation_types.h"

#include "engine/data/type_registry.h"
#include "narrative/conversations/dialogue_nodes.h"
#include "narrative/nodes/node_types.h"

namespace Vardune::Conversations {

void RegisterConversationTypes(Engine::Data::TypeRegistry& registry) {
  using namespace Nodes;
  Utilties::Nodes::RegisterNodeTypes(registry);
  // These strings are the names content graphs use, so changing one breaks the content that holds
  // it. The award, notification and world-effect nodes are not registered in this function.
  registry.Register<Conversation>("Conversation");
  registry.RegisterKind<ConversationNode>("ConversationNode");
  registry.RegisterKind<SpeechNode>("SpeechNode");
  registry.Register<EntryNode>("EntryNode");
  registry.Register<BookmarkNode>("BookmarkNode");
  registry.Register<JumpToBookmarkNode>("JumpToBookmarkNode");
  registry.Register<EndConversationNode>("EndConversationNode");
  registry.Register<StartConversationNode>("StartConversationNode");
  registry.Register<EnqueuePostBattleConversationNode>("EnqueuePostBattleConversationNode");
  registry.Register<DequeuePostBattleConversationNode>("DequeuePostBattleConversationNode");
  registry.Register<StatementNode>("StatementNode");
  registry.Register<PromptNode>("PromptNode");
  registry.Register<PlayerAttributeCheckNode>("PlayerAttributeCheckNode");
}

}  // namespace Vardune::Conversations
