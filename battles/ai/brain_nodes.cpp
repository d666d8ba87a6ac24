/*
 * Gives the behaviour graph's nodes their effects and readings. Actions write to the Brain, which
 * keeps the chosen card and counters, or pass a taunt to its interpreter; inputs read a
 * character's turn record from the running battle. Without a battle or record, inputs fall back to
 * 0 or false and actions that need one do nothing. RegisterBrainTypes makes the node types known
 * by name.
 */
#include "battles/ai/brain_nodes.h"

#include <algorithm>

#include "battles/ai/ai_interpreter.h"
#include "battles/effects/trait_queries.h"
#include "battles/engine/battle.h"
#include "engine/data/type_registry.h"
#include "world/content/i_world.h"
#include "world/utilities/extensions.h"

namespace Vardune::Battles::AI::Nodes {

using Utilties::Nodes::DeclarePort;
using Utilties::Nodes::TypedInputAttribute;

// Null when no trigger is running or the battle has no record for that designation, so each caller
// tests the result before use.
template <class T>
CharacterTurn* BrainInputNode<T>::Record(Brain& brain, CharacterDesignation owner) {
  Battle* battle = brain.BattleStatSource();
  return battle ? battle->GetDesignatedCharacterTurnData(owner) : nullptr;
}

// Record is defined in this file, where Battle is a complete type, so its instantiations must be
// listed here. An input node with another value type needs its own line, or it fails to link.
template class BrainInputNode<int32_t>;
template class BrainInputNode<bool>;
template class BrainInputNode<float>;

void PlayCard::Describe(Engine::Data::FieldVisitor& v) {
  SinglePlayCardAction::Describe(v);
  v.Field("card", card);
}

// Only notes the choice; Brain::GetNextCard picks it up after the triggers have run. A card left
// unset has an empty GUID there, so the default card is played.
void PlayCard::PerformAction() {
  if (Brain* brain = GetBrain()) brain->SetNextCard(card);
}

void PlayCardAtIndex::Describe(Engine::Data::FieldVisitor& v) {
  SinglePlayCardAction::Describe(v);
  // The name given here must match the one PerformAction asks for.
  DeclarePort<TypedInputAttribute>(v, "index", index);
  v.Field("cards", cards);
}

void PlayCardAtIndex::PerformAction() {
  Brain* brain = GetBrain();
  // With no cards to choose from, a choice made earlier in the same run stays in place.
  if (!brain || cards.empty()) return;
  const int32_t i = GetInputValueOrDefault("index", index);
  const int32_t last = static_cast<int32_t>(cards.size()) - 1;
  // An index out of range is pulled to the nearest end: with three cards, 7 gives the third and -1
  // the first.
  brain->SetNextCard(cards[static_cast<size_t>(std::clamp(i, 0, last))]);
}

void SetCounterValue::Describe(Engine::Data::FieldVisitor& v) {
  BrainChainableAction::Describe(v);
  v.Field("counterName", counterName);
  v.Field("operation", operation);
  DeclarePort<TypedInputAttribute>(v, "operand", operand);
}

void SetCounterValue::PerformAction() {
  Brain* brain = GetBrain();
  // Counters change only while a battle is being played through a trigger.
  if (!brain || !brain->BattleStatSource()) return;
  const int32_t c = brain->GetCounterValue(counterName);
  const int32_t x = GetInputValueOrDefault("operand", operand);
  // An operation outside the enum leaves the counter's value as it was. A counter not set before
  // reads as 0, so ADD 2 on a new one stores 2.
  int32_t value = c;
  if (operation == Operation::SET) value = x;
  else if (operation == Operation::ADD)
    value = static_cast<int32_t>(static_cast<uint32_t>(c) + static_cast<uint32_t>(x));  // wraps, never traps
  brain->SetCounterValue(counterName, value);
}

void Taunt::Describe(Engine::Data::FieldVisitor& v) {
  BrainChainableAction::Describe(v);
  v.Field("message", message);
}

void Taunt::PerformAction() {
  Brain* brain = GetBrain();
  // The interpreter is present only during a trigger run; at other times the taunt is dropped.
  if (brain && brain->Interpreter()) brain->Interpreter()->DisplayTaunt(message);
}

void BaseStatInputNode::Describe(Engine::Data::FieldVisitor& v) {
  IntegerBrainInput::Describe(v);
  v.Field("owner", owner);
  v.Field("stat", stat);
}

int32_t BaseStatInputNode::Evaluate(Brain& brain) {
  CharacterTurn* t = Record(brain, owner);
  if (!t) return 0;
  // Attack and defense figures come from the buffed equipment, so buffs are already in them
  // despite the BASE_ names.
  const auto& e = t->buffedEquipment;
  switch (stat) {
    case Stat::BASE_ATTACK: return e.attack.physical;
    case Stat::BASE_DEFENSE: return e.defense.physical;
    case Stat::CURRENT_HEALTH: return t->currentHealth;
    case Stat::MAX_HEALTH: return t->maxHealth;
    case Stat::MIGHT_LEVEL: return t->mightLevel;
    case Stat::RUSE_LEVEL: return t->ruseLevel;
    case Stat::ARCANE_LEVEL: return t->arcaneLevel;
    case Stat::BASE_FIRE_ATTACK: return e.attack.fire;
    case Stat::BASE_FIRE_DEFENSE: return e.defense.fire;
    case Stat::BASE_ICE_ATTACK: return e.attack.ice;
    case Stat::BASE_ICE_DEFENSE: return e.defense.ice;
    case Stat::BASE_POISON_ATTACK: return e.attack.poison;
    case Stat::BASE_POISON_DEFENSE: return e.defense.poison;
    case Stat::BASE_EARTH_ATTACK: return e.attack.earth;
    case Stat::BASE_EARTH_DEFENSE: return e.defense.earth;
    case Stat::LASTING_EFFECT_COUNT: return static_cast<int32_t>(t->lastingEffects.size());
    case Stat::START_HEALTH: return t->startHealth;
  }
  // Reached by a number that names no Stat, such as 2 or 3.
  return 0;
}

void DamageInputNode::Describe(Engine::Data::FieldVisitor& v) {
  IntegerBrainInput::Describe(v);
  v.Field("damageRecipient", damageRecipient);
  v.Field("turn", turn);
  // "type" names the node's own type in graph files, so the field is read under this key.
  v.Field("damageType", type);
  v.Field("element", element);
}

int32_t DamageInputNode::Evaluate(Brain& brain) {
  CharacterTurn* t = Record(brain, damageRecipient);
  if (!t) return 0;
  CharacterTurn::DamageReport report;  // zeros for no completed turn or another turn value
  // THIS_TURN reads the damage gathered so far; PREVIOUS_TURN reads the newest entry of the
  // history, which is empty until a turn has been recorded.
  if (turn == Turn::THIS_TURN) report = t->damageTaken;
  else if (turn == Turn::PREVIOUS_TURN) {
    if (const auto* last = Copperloom::Utilities::Extensions::Last(t->damageTakenHistory)) report = *last;
  }
  // TOTAL ignores the element field; only ELEMENTAL looks it up.
  if (type == Type::TOTAL) return report.Total();
  if (type == Type::ELEMENTAL) return report.elemental.Item(element);
  return 0;
}

void GetCounterNode::Describe(Engine::Data::FieldVisitor& v) {
  IntegerBrainInput::Describe(v);
  v.Field("counterName", counterName);
}

void HasElementalEffectNode::Describe(Engine::Data::FieldVisitor& v) {
  BoolBrainInput::Describe(v);
  v.Field("owner", owner);
  v.Field("element", element);
  // "type" names the node's own type in graph files, so the field is read under this key.
  v.Field("effectType", type);
}

bool HasElementalEffectNode::Evaluate(Brain& brain) {
  CharacterTurn* t = Record(brain, owner);
  // An unknown type is refused here, because the loop below would treat whatever is not ATTACK as
  // DEFENSE.
  if (!t || (type != Type::ATTACK && type != Type::DEFENSE)) return false;
  for (const auto& effect : t->lastingEffects) {
    // Empty slots in the effect list are passed over; the first match ends the search.
    if (!effect) continue;
    if (type == Type::ATTACK ? effect->IsElementalAttackEffect(element) : effect->IsElementalDefenseEffect(element))
      return true;
  }
  return false;
}

void HasTraitNode::Describe(Engine::Data::FieldVisitor& v) {
  BoolBrainInput::Describe(v);
  v.Field("owner", owner);
  v.Field("category", category);
  v.Field("trait", trait);
}

bool HasTraitNode::Evaluate(Brain& brain) {
  Battle* battle = brain.BattleStatSource();
  CharacterTurn* t = Record(brain, owner);
  // An unset trait or a battle without a world counts as not having the trait, rather than as an
  // error.
  if (!battle || !t || !battle->World() || !trait.RuntimeKeyIsValid()) return false;
  const Trait* resolved = battle->World()->GetWorldObject<Trait>(trait, true);
  if (!resolved) return false;
  // These strings are the port names TraitQueries answers to, so they must change together with
  // it. EITHER and any unlisted number use "asEither".
  const char* port = category == Category::NATURE ? "asNature" : category == Category::CONDITION ? "asCondition" : "asEither";
  return Traits::TraitQueries::GetPortValue(port, *t, *resolved);
}

void TraitCountNode::Describe(Engine::Data::FieldVisitor& v) {
  IntegerBrainInput::Describe(v);
  v.Field("owner", owner);
  v.Field("category", category);
}

int32_t TraitCountNode::Evaluate(Brain& brain) {
  CharacterTurn* t = Record(brain, owner);
  if (!t) return 0;
  const auto natures = static_cast<int32_t>(t->natures.size());
  const auto conditions = static_cast<int32_t>(t->conditions.size());
  switch (category) {
    // The two lists are simply added: two natures and three conditions give 5.
    case Category::BOTH: return natures + conditions;
    case Category::NATURES: return natures;
    case Category::CONDITIONS: return conditions;
  }
  return 0;
}

// The strings are the names by which graph files refer to the types, so renaming one breaks the
// graphs that use it. A new node type needs a line here before content can hold it.
void RegisterBrainTypes(Engine::Data::TypeRegistry& registry) {
  registry.Register<Brain>("Brain");
  registry.RegisterKind<BrainNode>("BrainNode");
  registry.Register<BattleStartedTrigger>("BattleStartedTrigger");
  registry.Register<ResolveCardTrigger>("ResolveCardTrigger");
  registry.Register<TurnCompleteTrigger>("TurnCompleteTrigger");
  registry.Register<PlayCard>("PlayCard");
  registry.Register<PlayCardAtIndex>("PlayCardAtIndex");
  registry.Register<SetCounterValue>("SetCounterValue");
  registry.Register<Taunt>("Taunt");
  registry.Register<BaseStatInputNode>("BaseStatInputNode");
  registry.Register<DamageInputNode>("DamageInputNode");
  registry.Register<GetCounterNode>("GetCounterNode");
  registry.Register<HasElementalEffectNode>("HasElementalEffectNode");
  registry.Register<HasTraitNode>("HasTraitNode");
  registry.Register<TraitCountNode>("TraitCountNode");
}

}  // namespace Vardune::Battles::AI::Nodes
