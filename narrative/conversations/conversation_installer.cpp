#include "narrative/conversations/conversation_installer.h"

#include "battles/engine/start_battle_node.h"
#include "narrative/conversations/conversation_interpreter.h"
#include "narrative/conversations/tag_parser.h"
#include "narrative/conversations/dialogue_handlers.h"
#include "narrative/conversations/structural_handlers.h"
#include "narrative/conversations/world_effect_handlers.h"
#include "world/navigation/world_controller.h"

namespace Vardune::Conversations::Installers {

void ConversationInstaller::InstallBindings(Engine::DiContainer& container) const {
  using namespace EventHandlers;
  using Handler = ConversationEventHandler<>;
  container.Bind<ConversationInterpreter>().AsSingle().NonLazy();
  // Every conversation starts with empty local variables and tags.
  container.Bind<GameState::TransientStateDirectory>().AsTransient().WhenInjectedInto<ConversationInterpreter>();

  // The interpreter receives these as one list, in this order. Handlers of the other node
  // families are added here as their nodes are built.
  container.Bind<Handler>().To<StatementNodeHandler>().AsSingle();
  container.Bind<Handler>().To<PromptNodeHandler>().AsSingle();
  container.Bind<TutorialReference>()
      .FromInstance(std::make_shared<TutorialReference>(_attributeTestTutorial))
      .WhenInjectedInto<PromptNodeHandler>();
  InstallDialogueHandlers(container);
  container.Bind<Handler>().To<StartConversationNodeHandler>().AsSingle();
  container.Bind<Handler>().To<EndConversationNodeHandler>().AsSingle();
  container.Bind<Handler>().To<EnqueuePostBattleConversationNodeHandler>().AsSingle();
  container.Bind<Handler>().To<DequeuePostBattleConversationNodeHandler>().AsSingle();
  BindWorldEffectHandlers(container);
  // Battles are opened through the navigation hub; contexts without one (tools, tests) have none.
  if (container.HasBinding<WorldController>())
    container.Bind<Handler>().To<Battles::Nodes::StartBattleNodeHandler>().AsSingle();
}

}  // namespace Vardune::Conversations::Installers
