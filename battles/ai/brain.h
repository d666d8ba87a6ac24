#pragma once
// The opponent's behaviour graph: triggers that run when the battle starts, when a card must
// be chosen and when a turn is complete; play-card nodes pick the card, counters keep named
// numbers for one battle.
#include <map>
#include <optional>
#include <string>

#include "narrative/nodes/constrained_node_graph.h"
#include "world/content/rune_card.h"

namespace Vardune::Battles { class Battle; }

namespace Vardune::Battles::AI {

class AIInterpreter;

class Brain : public Engine::DataAssetOf<Brain, Utilties::Nodes::ConstrainedNodeGraph>,
              public Utilties::Nodes::IContainerProviderGraph {
 public:
  using AssetReference = BrainReference;

  const RuneCard::AssetReference& DefaultCard() const { return _defaultCard; }
  void SetDefaultCard(const RuneCard::AssetReference& card) { _defaultCard = card; }
  // Set only while a trigger runs.
  AIInterpreter* Interpreter() const { return _interpreterCache; }
  // The interpreter's battle while a trigger runs, else none.
  Battle* BattleStatSource() const;
  // The battle scene's container while a trigger runs, for value nodes such as the cached ones.
  Engine::DiContainer* Container() override;

  // Empties the counters for a new battle.
  void Init();
  void ExecuteBattleStartedTrigger(AIInterpreter& interpreter);
  void ExecuteTurnCompletedTrigger(AIInterpreter& interpreter);
  // The card the "Resolve Card" triggers picked, else the default card.
  RuneCard::AssetReference GetNextCard(AIInterpreter& interpreter);
  void SetNextCard(const RuneCard::AssetReference& card) { _resultCache = card; }
  int32_t GetCounterValue(const std::string& name) const;
  void SetCounterValue(const std::string& name, int32_t value);

  // Runs every trigger node of type T in node order, each chain to its end.
  template <class T>
  void ExecuteTypeTriggers() {
    // Re-read the list each step: a chain may remove nodes.
    for (size_t i = 0; i < Nodes().size(); ++i)
      if (auto* trigger = dynamic_cast<T*>(Nodes()[i].get())) trigger->Execute();
  }

  void Describe(Engine::Data::FieldVisitor& v) override {
    Utilties::Nodes::ConstrainedNodeGraph::Describe(v);
    v.Field("_defaultCard", _defaultCard);
  }

 private:
  template <class T>
  void RunTriggers(AIInterpreter& interpreter);

  RuneCard::AssetReference _defaultCard;
  AIInterpreter* _interpreterCache = nullptr;
  RuneCard::AssetReference _resultCache;
  // Absent until first needed; lives for one battle.
  std::optional<std::map<std::string, int32_t>> _counters;
};

}  // namespace Vardune::Battles::AI
