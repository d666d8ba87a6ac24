/*
 * Runs the graph's triggers for one interpreter at a time and holds what their nodes leave behind:
 * the chosen card and the counters. Nodes reach the battle only through _interpreterCache, so
 * outside a trigger run there is no battle to read.
 */
#include "battles/ai/brain.h"

#include "battles/ai/ai_interpreter.h"
#include "battles/ai/brain_nodes.h"
#include "battles/engine/battle.h"

namespace Vardune::Battles::AI {

Battle* Brain::BattleStatSource() const { return _interpreterCache ? _interpreterCache->GetInputSource() : nullptr; }

Engine::DiContainer* Brain::Container() {
  Battle* battle = BattleStatSource();
  return battle ? battle->Container() : nullptr;
}

void Brain::Init() {
  if (_counters) _counters->clear();
  else _counters.emplace();
}

template <class T>
void Brain::RunTriggers(AIInterpreter& interpreter) {
  // Set for the length of the run only; BattleStatSource and Container return null again once it
  // is cleared.
  _interpreterCache = &interpreter;
  ExecuteTypeTriggers<T>();
  _interpreterCache = nullptr;
}

void Brain::ExecuteBattleStartedTrigger(AIInterpreter& interpreter) { RunTriggers<Nodes::BattleStartedTrigger>(interpreter); }

void Brain::ExecuteTurnCompletedTrigger(AIInterpreter& interpreter) { RunTriggers<Nodes::TurnCompleteTrigger>(interpreter); }

RuneCard::AssetReference Brain::GetNextCard(AIInterpreter& interpreter) {
  // Cleared before the run so that an old choice cannot stand in for a missing one. If several
  // nodes pick a card, the last one wins; if none does, the default card is used.
  _resultCache = {};
  RunTriggers<Nodes::ResolveCardTrigger>(interpreter);
  RuneCard::AssetReference chosen = _resultCache.AssetGUID().empty() ? _defaultCard : _resultCache;
  _resultCache = {};
  return chosen;
}

int32_t Brain::GetCounterValue(const std::string& name) const {
  if (!_counters) return 0;
  auto it = _counters->find(name);
  return it == _counters->end() ? 0 : it->second;
}

void Brain::SetCounterValue(const std::string& name, int32_t value) {
  if (!_counters) _counters.emplace();
  (*_counters)[name] = value;
}

}  // namespace Vardune::Battles::AI
