/*
 * Wires the battle into the dependency container and registers the node types its graphs use.
 * InstallBindings decides which objects are shared and which are made per request, while
 * RegisterBattleNodeTypes fills a type registry and touches no container. The two share no state.
 */
#include "battles/engine/battle_installer.h"

#include "battles/ai/ai_interpreter.h"
#include "battles/ai/brain_nodes.h"
#include "battles/effects/consumable_nodes.h"
#include "battles/effects/effect_graph_types.h"
#include "battles/effects/lasting_chain_effects.h"
#include "battles/effects/lasting_spinner_nodes.h"
#include "battles/effects/lasting_stat_nodes.h"
#include "battles/effects/lasting_turn_nodes.h"
#include "battles/effects/trait_nodes.h"
#include "battles/engine/battle_report_input_node.h"
#include "battles/engine/card_table.h"
#include "battles/engine/special_mode.h"
#include "battles/engine/start_battle_node.h"
#include "battles/spinners/spinner.h"
#include "battles/spinners/ui/spinner_visual_effect.h"
#include "devtools/battles/battle_results_debug_display.h"
#include "engine/core/random.h"
#include "engine/data/type_registry.h"
#include "engine/di/container.h"
#include "world/consumables/buff_processor.h"
#include "world/content/i_world.h"

namespace Vardune::Battles::Installer {

void BattleInstaller::InstallBindings(Engine::DiContainer& container) {
  // Battle keeps the turn records, health sharing and result state in its own members, so its
  // users must all get this one instance.
  container.Bind<Battle>().AsSingle().NonLazy();
  // The empty deleter means the container does not own the settings: they live in the installer,
  // which must outlast every user of this binding.
  container.Bind<Battle::Settings>().FromInstance(std::shared_ptr<Battle::Settings>(&_settings, [](auto*) {}));
  container.Bind<Consumables::BuffProcessor>().AsSingle();
  container.Bind<SpecialMode>().AsSingle();
  container.Bind<SpecialModeAttributeBoost>().AsSingle().NonLazy();
  // The class and its interface are bound together so that both lead to one interpreter; Battle
  // asks for the interface only.
  container.Bind<AI::AIInterpreter, AI::IAIInterpreter>().To<AI::AIInterpreter>().AsSingle();
  // Transient, unlike its neighbours: each request gets a spinner of its own, so two spinners do
  // not share state.
  container.Bind<Spinners::Spinner>().AsTransient();
  container.Bind<RuneCards::CardTable>().AsSingle();
  // The turn-result text builder belongs to the battle screen; it binds itself when that lands.
  Debugging::BindBattleResultsDebugDisplay(container, _forceDisableTurnResultsLogging);
}

// Each group of nodes registers itself through its own function; the types listed singly at the
// end have none here. A new battle node type has to be added to one or the other to be known to
// the registry.
void RegisterBattleNodeTypes(Engine::Data::TypeRegistry& registry) {
  AI::Nodes::RegisterBrainTypes(registry);
  RuneCards::RegisterEffectGraphTypes(registry);
  Consumables::Nodes::RegisterConsumableNodeTypes(registry);
  Traits::Nodes::RegisterTraitNodeTypes(registry);
  RuneCards::RegisterLastingStatNodeTypes(registry);
  RuneCards::RegisterLastingSpinnerNodeTypes(registry);
  RuneCards::RegisterLastingTurnNodeTypes(registry);
  // The string is the key the type is registered under and is separate from the C++ name, so
  // renaming the class does not change it.
  registry.Register<RuneCards::LastingEffects::ApplyEffectSequence>("ApplyEffectSequence");
  registry.Register<RuneCards::LastingEffects::ApplyRecalculatingEffect>("ApplyRecalculatingEffect");
  registry.Register<Nodes::StartBattleNode>("StartBattleNode");
  registry.Register<Nodes::CachedBattleReportInputNode>("CachedBattleReportInputNode");
  registry.Register<Spinners::UI::SpinnerVisualEffect>("SpinnerVisualEffect");
}

}  // namespace Vardune::Battles::Installer
