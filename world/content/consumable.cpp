/*
 * Runs a consumable's node graph for one use and lets its nodes deliver buffs into the caller's
 * lists. Execute takes no arguments, so the use is described through the cache members, which are
 * set before the first node runs and nulled after the last.
 */
#include "world/content/consumable.h"

#include "battles/engine/battle.h"
#include "narrative/nodes/vardune_node.h"
#include "world/consumables/buff_processor.h"

namespace Vardune::Consumables {

// Not reentrant: a nested call on the same card would overwrite the caches and null them while the
// outer run still needs them.
void Consumable::GetBuffs(BuffProcessor& processor, ICharacter* player, std::vector<std::shared_ptr<IBuff>>& playerBuffer,
                          ICharacter* opponent, std::vector<std::shared_ptr<IBuff>>& opponentBuffer, IWorld& world) {
  ProcessorCache = &processor;
  PlayerCache = player;
  PlayerBuffBuffer = &playerBuffer;
  OpponentCache = opponent;
  OpponentBuffBuffer = &opponentBuffer;
  WorldCache = &world;
  // By index with the length read afresh: a chain may remove nodes.
  for (size_t i = 0; i < Nodes().size(); ++i) {
    // Null for nodes that cannot be executed; these are skipped, as are executable nodes that only
    // run as part of a chain.
    auto* node = dynamic_cast<Utilties::Nodes::IExecutableNode*>(Nodes()[i].get());
    if (node && node->GetIsRootCaller()) node->Execute();
  }
  ProcessorCache = nullptr;
  PlayerCache = nullptr;
  PlayerBuffBuffer = nullptr;
  OpponentCache = nullptr;
  OpponentBuffBuffer = nullptr;
  WorldCache = nullptr;
}

Engine::DiContainer* Consumable::Container() {
  Battles::Battle* battle = ProcessorCache ? ProcessorCache->Battle() : nullptr;
  return battle ? battle->Container() : nullptr;
}

}  // namespace Vardune::Consumables
