/*
 * Adds, disables and removes traits on a character during a battle, and answers whether a
 * character has one. Each change is a static function on the effect-graph node class, working on a
 * plain CharacterTurn; the consumable variant calls the same function, so both follow one set of
 * rules. A PerformAction first gets its Target, then resolves the trait or random source it needs,
 * and does nothing if either is absent. The two families differ in where Target finds the battle
 * and the source: the running graph or the consumable.
 */
#include "battles/effects/trait_nodes.h"

#include "battles/effects/rune_card_effect.h"
#include "battles/engine/battle.h"
#include "engine/core/random.h"
#include "engine/data/type_registry.h"
#include "engine/di/container.h"
#include "world/content/i_world.h"
#include "world/utilities/extensions.h"

namespace Vardune::Traits::Nodes {

using Battles::CharacterDesignation;
using Utilties::Nodes::DeclarePort;
using Utilties::Nodes::TypedInputAttribute;
using Utilties::Nodes::ValueOutputAttribute;

bool IsPreviewing(const Battles::Battle& battle) { return battle.IsPreviewing(); }

namespace {
// Null means the battle has no world, the reference has no valid key or the lookup found nothing.
// Callers treat these alike and leave the character as it was.
const Trait* ResolveTrait(Battles::Battle& battle, const Trait::AssetReference& reference) {
  if (!battle.World() || !reference.RuntimeKeyIsValid()) return nullptr;
  return battle.World()->GetWorldObject<Trait>(reference, true);
}

// Null without a container or a registered Random; the random nodes then skip their action and do
// not fall back on another generator.
Engine::Random* RandomOf(Battles::Battle& battle) {
  return battle.Container() ? battle.Container()->TryResolve<Engine::Random>() : nullptr;
}

// Takes the condition at index off the record; the battle keeps it alive.
void TakeOff(Battles::Battle& battle, Battles::CharacterTurn& turn, size_t index) {
  // Moved out first, so that erase destroys an empty pointer and the condition itself lives on to
  // be handed to the battle. Conditions behind the index shift down by one, which a caller looping
  // over them has to allow for.
  std::unique_ptr<TraitCondition> removed = std::move(turn.conditions[index]);
  turn.conditions.erase(turn.conditions.begin() + static_cast<std::ptrdiff_t>(index));
  battle.RetireCondition(std::move(removed));
}

// The one gate for the trait changes below. Battle and turn are either both set or both absent,
// which is why callers test just one of them; the source may still be null.
TraitTarget MakeTarget(Battles::Battle* battle, CharacterDesignation owner, const RuneCards::IEffectSource* source) {
  // A preview gets an empty target, so working out a forecast leaves conditions and natures
  // untouched.
  if (!battle || IsPreviewing(*battle)) return {};
  Battles::CharacterTurn* turn = battle->GetDesignatedCharacterTurnData(owner);
  if (!turn) return {};
  return {battle, turn, source};
}
}  // namespace

// Battle and source come from the graph's current walk. Outside a walk the graph's battle is null,
// and the target is empty.
TraitTarget TraitEffectActionNode::Target(CharacterDesignation owner) const {
  auto* graph = GraphAs<RuneCards::RuneCardEffect>();
  return graph ? MakeTarget(graph->battle, owner, graph->source) : TraitTarget{};
}

const Trait* TraitEffectActionNode::Resolve(Battles::Battle& battle, const Trait::AssetReference& reference) const {
  return ResolveTrait(battle, reference);
}

// The consumable itself is recorded as the source of the change.
TraitTarget TraitBuffNode::Target(CharacterDesignation owner) const {
  return MakeTarget(UseBattle(), owner, Consumable());
}

const Trait* TraitBuffNode::Resolve(Battles::Battle& battle, const Trait::AssetReference& reference) const {
  return ResolveTrait(battle, reference);
}

// Keeps a trait from being listed twice on a character: a matching nature blocks the condition,
// and a matching condition is extended in place.
void AddConditionNode::AddToCharacter(Battles::CharacterTurn& turn, const Trait& traitInstance, int32_t turnCount,
                                      const RuneCards::IEffectSource* source) {
  // The nature's disabled turns are not looked at, so even a disabled nature blocks the condition.
  for (const auto& nature : turn.natures)
    if (nature && TraitQueries::SameTrait(nature->trait, traitInstance)) return;
  for (const auto& condition : turn.conditions) {
    if (!condition || !TraitQueries::SameTrait(condition->trait, traitInstance)) continue;
    // The longer duration wins. With 3 turns left, a request for 2 changes nothing, one for 5 sets
    // 5, and one for 3 keeps the number but passes the condition to the new source.
    if (turnCount < condition->activeTurnsRemaining) return;
    condition->activeTurnsRemaining = turnCount;
    condition->conditionSource = source;
    return;
  }
  auto added = std::make_unique<TraitCondition>(&traitInstance);
  added->activeTurnsRemaining = turnCount;
  added->conditionSource = source;
  turn.conditions.push_back(std::move(added));
}

// Raises the disabled time of the character's natures to turnCount and never shortens it.
void DisableAllNaturesNode::ProcessCharacter(Battles::CharacterTurn& turn, int32_t turnCount,
                                             const RuneCards::IEffectSource* source) {
  for (const auto& nature : turn.natures) {
    // An equal count passes, so with 2 turns left and a request for 2 the newer source takes over.
    // The single and random variants below use >= and keep the earlier source in that case.
    if (!nature || nature->disabledTurnsRemaining > turnCount) continue;
    nature->disabledTurnsRemaining = turnCount;
    nature->disabledTurnsSource = source;
  }
}

// There is no early exit, so if several natures match the trait, each is handled.
void DisableNatureNode::DisableOnCharacter(Battles::CharacterTurn& turn, const Trait& traitInstance, int32_t turnCount,
                                           const RuneCards::IEffectSource* source) {
  for (const auto& nature : turn.natures) {
    if (!nature || !TraitQueries::SameTrait(nature->trait, traitInstance) || nature->disabledTurnsRemaining >= turnCount)
      continue;
    nature->disabledTurnsRemaining = turnCount;
    nature->disabledTurnsSource = source;
  }
}

void DisableRandomNatureNode::DisableOnCharacter(Battles::CharacterTurn& turn, int32_t turnCount,
                                                 const RuneCards::IEffectSource* source, Engine::Random& random) {
  // Must come before the draw, which needs at least one element to choose from.
  if (turn.natures.empty()) return;
  // The draw covers natures that are already disabled. If it lands on one disabled for as long or
  // longer, nothing happens and no second draw is made.
  TraitNature* nature = Copperloom::Utilities::Extensions::GetRandom(turn.natures, random)->get();
  if (!nature || nature->disabledTurnsRemaining >= turnCount) return;
  nature->disabledTurnsRemaining = turnCount;
  nature->disabledTurnsSource = source;
}

// Works from the back, so that each erase leaves the remaining conditions where they are.
void RemoveAllConditionsNode::RemoveAll(Battles::Battle& battle, Battles::CharacterTurn& turn) {
  while (!turn.conditions.empty()) TakeOff(battle, turn, turn.conditions.size() - 1);
}

void RemoveConditionNode::RemoveFromCharacter(Battles::Battle& battle, Battles::CharacterTurn& turn,
                                              const Trait& traitInstance) {
  // The test comes before the decrement, so an unsigned index is enough: size 3 visits 2, 1, 0,
  // and an empty list ends at once. Searching from the back takes off the last match, and
  // returning straight away avoids using an index that the erase has made stale.
  for (size_t i = turn.conditions.size(); i-- > 0;) {
    if (turn.conditions[i] && TraitQueries::SameTrait(turn.conditions[i]->trait, traitInstance)) {
      TakeOff(battle, turn, i);
      return;
    }
  }
}

// Each condition slot can be drawn, whatever its trait or remaining turns.
void RemoveRandomConditionNode::RemoveRandom(Battles::Battle& battle, Battles::CharacterTurn& turn,
                                             Engine::Random& random) {
  if (turn.conditions.empty()) return;
  TakeOff(battle, turn, static_cast<size_t>(Copperloom::Utilities::Extensions::GetRandomIndex(turn.conditions, random)));
}

// Effect-graph variants.

void AddConditionNode::Describe(Engine::Data::FieldVisitor& v) {
  TraitEffectActionNode::Describe(v);
  v.Field("owner", owner);
  v.Field("trait", trait);
  // Declared as a port, so a connected value can replace the number stored in the node; owner and
  // trait are plain fields.
  DeclarePort<TypedInputAttribute>(v, "turns", turns);
}

// Target, then trait, then turns: the turns input is read once the first two have succeeded.
void AddConditionNode::PerformAction() {
  const TraitTarget t = Target(owner);
  const Trait* resolved = t.battle ? Resolve(*t.battle, trait) : nullptr;
  if (resolved) AddToCharacter(*t.turn, *resolved, GetInputValueOrDefault("turns", turns), t.source);
}

void DisableAllNaturesNode::Describe(Engine::Data::FieldVisitor& v) {
  TraitEffectActionNode::Describe(v);
  v.Field("owner", owner);
  DeclarePort<TypedInputAttribute>(v, "turns", turns);
}

// No trait has to be resolved here, so the turn alone decides whether to go on.
void DisableAllNaturesNode::PerformAction() {
  const TraitTarget t = Target(owner);
  if (t.turn) ProcessCharacter(*t.turn, GetInputValueOrDefault("turns", turns), t.source);
}

void DisableNatureNode::Describe(Engine::Data::FieldVisitor& v) {
  TraitEffectActionNode::Describe(v);
  v.Field("owner", owner);
  v.Field("trait", trait);
  DeclarePort<TypedInputAttribute>(v, "turns", turns);
}

// An unresolved trait ends the action; it does not widen to all natures.
void DisableNatureNode::PerformAction() {
  const TraitTarget t = Target(owner);
  const Trait* resolved = t.battle ? Resolve(*t.battle, trait) : nullptr;
  if (resolved) DisableOnCharacter(*t.turn, *resolved, GetInputValueOrDefault("turns", turns), t.source);
}

void DisableRandomNatureNode::Describe(Engine::Data::FieldVisitor& v) {
  TraitEffectActionNode::Describe(v);
  v.Field("owner", owner);
  DeclarePort<TypedInputAttribute>(v, "turns", turns);
}

void DisableRandomNatureNode::PerformAction() {
  const TraitTarget t = Target(owner);
  // Looked up only with a battle at hand, as an empty target has no container to ask.
  Engine::Random* random = t.battle ? RandomOf(*t.battle) : nullptr;
  if (random) DisableOnCharacter(*t.turn, GetInputValueOrDefault("turns", turns), t.source, *random);
}

void RemoveAllConditionsNode::Describe(Engine::Data::FieldVisitor& v) {
  TraitEffectActionNode::Describe(v);
  // Described for this variant alone; RemoveAllConditionsBuff has no such field in its Describe.
  v.Field("removalPhase", removalPhase);
  v.Field("owner", owner);
}

void RemoveAllConditionsNode::PerformAction() {
  const TraitTarget t = Target(owner);
  // The battle is passed along because it takes over the removed conditions; it is set whenever
  // the turn is.
  if (t.turn) RemoveAll(*t.battle, *t.turn);
}

void RemoveConditionNode::Describe(Engine::Data::FieldVisitor& v) {
  TraitEffectActionNode::Describe(v);
  v.Field("owner", owner);
  // The field is called traitToRemove here and in RemoveConditionBuff, but trait in the adding and
  // disabling nodes.
  v.Field("traitToRemove", traitToRemove);
}

void RemoveConditionNode::PerformAction() {
  const TraitTarget t = Target(owner);
  const Trait* resolved = t.battle ? Resolve(*t.battle, traitToRemove) : nullptr;
  if (resolved) RemoveFromCharacter(*t.battle, *t.turn, *resolved);
}

void RemoveRandomConditionNode::Describe(Engine::Data::FieldVisitor& v) {
  TraitEffectActionNode::Describe(v);
  v.Field("owner", owner);
}

// Needs no trait: battle, turn and a random source are enough.
void RemoveRandomConditionNode::PerformAction() {
  const TraitTarget t = Target(owner);
  Engine::Random* random = t.battle ? RandomOf(*t.battle) : nullptr;
  if (random) RemoveRandom(*t.battle, *t.turn, *random);
}

namespace {
// Shared by both HasTrait nodes, so that they offer the same fields and output ports. The bools
// give the ports their type; the answers come from HasTraitAnswer and not from these members.
void DescribeHasTrait(Engine::Data::FieldVisitor& v, CharacterDesignation& owner, Trait::AssetReference& trait,
                      bool& asNature, bool& asCondition, bool& asEither) {
  v.Field("traitOwner", owner);
  v.Field("trait", trait);
  DeclarePort<ValueOutputAttribute>(v, "asNature", asNature);
  DeclarePort<ValueOutputAttribute>(v, "asCondition", asCondition);
  DeclarePort<ValueOutputAttribute>(v, "asEither", asEither);
}

// The port's name selects the question asked, so the names here and in DescribeHasTrait must
// agree. Without a battle, a resolved trait or a turn record the answer is false. It does not pass
// through MakeTarget and so also answers during a preview, where reading changes nothing.
bool HasTraitAnswer(Battles::Battle* battle, CharacterDesignation owner, const Trait::AssetReference& trait,
                    const std::string& port) {
  if (!battle) return false;
  const Trait* resolved = ResolveTrait(*battle, trait);
  Battles::CharacterTurn* turn = battle->GetDesignatedCharacterTurnData(owner);
  return resolved && turn && TraitQueries::GetPortValue(port, *turn, *resolved);
}
}  // namespace

void HasTraitInputNode::Describe(Engine::Data::FieldVisitor& v) {
  DescribeHasTrait(v, traitOwner, trait, asNature, asCondition, asEither);
}

// Worked out afresh on each request, so the answer follows changes made earlier in the same chain.
Engine::Graph::PortValue HasTraitInputNode::GetValue(const Engine::Graph::NodePort& port) {
  auto* graph = GraphAs<RuneCards::RuneCardEffect>();
  return HasTraitAnswer(graph ? graph->battle : nullptr, traitOwner, trait, port.Name());
}

// Consumable variants.

void AddConditionBuff::Describe(Engine::Data::FieldVisitor& v) {
  TraitBuffNode::Describe(v);
  v.Field("owner", owner);
  v.Field("trait", trait);
  DeclarePort<TypedInputAttribute>(v, "turns", turns);
}

// Same steps as AddConditionNode, and its static function does the work: the rules for duplicates
// and longer durations hold for consumables too.
void AddConditionBuff::PerformAction() {
  const TraitTarget t = Target(owner);
  const Trait* resolved = t.battle ? Resolve(*t.battle, trait) : nullptr;
  if (resolved) AddConditionNode::AddToCharacter(*t.turn, *resolved, GetInputValueOrDefault("turns", turns), t.source);
}

void DisableAllNaturesBuff::Describe(Engine::Data::FieldVisitor& v) {
  TraitBuffNode::Describe(v);
  v.Field("owner", owner);
  DeclarePort<TypedInputAttribute>(v, "turns", turns);
}

// Equal durations hand over the source here as well, as ProcessCharacter decides that.
void DisableAllNaturesBuff::PerformAction() {
  const TraitTarget t = Target(owner);
  if (t.turn) DisableAllNaturesNode::ProcessCharacter(*t.turn, GetInputValueOrDefault("turns", turns), t.source);
}

void DisableNatureBuff::Describe(Engine::Data::FieldVisitor& v) {
  TraitBuffNode::Describe(v);
  v.Field("owner", owner);
  v.Field("trait", trait);
  DeclarePort<TypedInputAttribute>(v, "turns", turns);
}

// A rule changed in DisableNatureNode::DisableOnCharacter reaches this variant without an edit
// here.
void DisableNatureBuff::PerformAction() {
  const TraitTarget t = Target(owner);
  const Trait* resolved = t.battle ? Resolve(*t.battle, trait) : nullptr;
  if (resolved)
    DisableNatureNode::DisableOnCharacter(*t.turn, *resolved, GetInputValueOrDefault("turns", turns), t.source);
}

void DisableRandomNatureBuff::Describe(Engine::Data::FieldVisitor& v) {
  TraitBuffNode::Describe(v);
  v.Field("owner", owner);
  DeclarePort<TypedInputAttribute>(v, "turns", turns);
}

// Draws from the battle container's Random, as the effect-graph variant does.
void DisableRandomNatureBuff::PerformAction() {
  const TraitTarget t = Target(owner);
  Engine::Random* random = t.battle ? RandomOf(*t.battle) : nullptr;
  if (random)
    DisableRandomNatureNode::DisableOnCharacter(*t.turn, GetInputValueOrDefault("turns", turns), t.source, *random);
}

void RemoveAllConditionsBuff::Describe(Engine::Data::FieldVisitor& v) {
  TraitBuffNode::Describe(v);
  v.Field("owner", owner);
}

// Conditions are retired to the battle, not destroyed on the spot.
void RemoveAllConditionsBuff::PerformAction() {
  const TraitTarget t = Target(owner);
  if (t.turn) RemoveAllConditionsNode::RemoveAll(*t.battle, *t.turn);
}

void RemoveConditionBuff::Describe(Engine::Data::FieldVisitor& v) {
  TraitBuffNode::Describe(v);
  v.Field("owner", owner);
  v.Field("traitToRemove", traitToRemove);
}

// Takes off at most one condition per execution.
void RemoveConditionBuff::PerformAction() {
  const TraitTarget t = Target(owner);
  const Trait* resolved = t.battle ? Resolve(*t.battle, traitToRemove) : nullptr;
  if (resolved) RemoveConditionNode::RemoveFromCharacter(*t.battle, *t.turn, *resolved);
}

void RemoveRandomConditionBuff::Describe(Engine::Data::FieldVisitor& v) {
  TraitBuffNode::Describe(v);
  v.Field("owner", owner);
}

// With no conditions on the character, RemoveRandom returns before drawing, so the random sequence
// does not advance.
void RemoveRandomConditionBuff::PerformAction() {
  const TraitTarget t = Target(owner);
  Engine::Random* random = t.battle ? RandomOf(*t.battle) : nullptr;
  if (random) RemoveRandomConditionNode::RemoveRandom(*t.battle, *t.turn, *random);
}

void HasTraitBuffInput::Describe(Engine::Data::FieldVisitor& v) {
  DescribeHasTrait(v, traitOwner, trait, asNature, asCondition, asEither);
}

// The battle is reached through the consumable's processor cache. Without a consumable or a cache
// the port yields false, the same answer as for a trait that is not there.
Engine::Graph::PortValue HasTraitBuffInput::GetValue(const Engine::Graph::NodePort& port) {
  Consumables::Consumable* c = Consumable();
  if (!c || !c->ProcessorCache) return false;
  return HasTraitAnswer(c->ProcessorCache->Battle(), traitOwner, trait, port.Name());
}

// Both families are registered under separate names, since an effect-graph node and its consumable
// twin are distinct types even where they share their logic. A new node class needs a line here to
// be known to the registry.
void RegisterTraitNodeTypes(Engine::Data::TypeRegistry& registry) {
  registry.Register<AddConditionNode>("AddConditionNode");
  registry.Register<DisableAllNaturesNode>("DisableAllNaturesNode");
  registry.Register<DisableNatureNode>("DisableNatureNode");
  registry.Register<DisableRandomNatureNode>("DisableRandomNatureNode");
  registry.Register<RemoveAllConditionsNode>("RemoveAllConditionsNode");
  registry.Register<RemoveConditionNode>("RemoveConditionNode");
  registry.Register<RemoveRandomConditionNode>("RemoveRandomConditionNode");
  registry.Register<HasTraitInputNode>("HasTraitInputNode");
  registry.Register<AddConditionBuff>("AddConditionBuff");
  registry.Register<DisableAllNaturesBuff>("DisableAllNaturesBuff");
  registry.Register<DisableNatureBuff>("DisableNatureBuff");
  registry.Register<DisableRandomNatureBuff>("DisableRandomNatureBuff");
  registry.Register<RemoveAllConditionsBuff>("RemoveAllConditionsBuff");
  registry.Register<RemoveConditionBuff>("RemoveConditionBuff");
  registry.Register<RemoveRandomConditionBuff>("RemoveRandomConditionBuff");
  registry.Register<HasTraitBuffInput>("HasTraitBuffInput");
}

}  // namespace Vardune::Traits::Nodes
