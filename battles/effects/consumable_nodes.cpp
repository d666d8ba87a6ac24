/*
 * Turns the nodes of a consumable's graph into changes on the two characters of a running use.
 * Buff nodes find their side through the caches on the Consumable: StatBuffNode and HealthBuffNode
 * append a configured buff to that side's buffer, while AttributeBuffNode and CardSpeedBuffNode
 * hand a lasting effect to the battle. Input nodes work in the opposite direction and compute an
 * integer from a character's levels, health or gear. When ProcessorCache is empty, the actions do
 * nothing and the inputs give 0.
 */
#include "battles/effects/consumable_nodes.h"

#include <algorithm>

#include "battles/effects/lasting_stat_effects.h"
#include "battles/engine/battle.h"
#include "battles/engine/battle_buff_detail_tracker.h"
#include "engine/data/type_registry.h"
#include "world/content/i_world.h"

namespace Vardune::Consumables::Nodes {

using Battles::CharacterDesignation;
using Utilties::Nodes::DeclarePort;
using Utilties::Nodes::FlowOutputAttribute;
using Utilties::Nodes::TypedInputAttribute;

namespace {
ICharacter* Pick(const Consumables::Consumable* c, CharacterDesignation d) {
  // ProcessorCache decides whether a use is running: without it both sides read as none, even if a
  // character pointer is still set.
  if (!c || !c->ProcessorCache) return nullptr;
  if (d == CharacterDesignation::SELF) return c->PlayerCache;
  if (d == CharacterDesignation::OPPONENT) return c->OpponentCache;
  return nullptr;
}

// A null world or an invalid ally key gives null without a lookup, so callers treat "no ally" as
// an ordinary case.
Character* AllyOf(const ICharacter& character, IWorld* world) {
  const auto ally = character.EquippedAlly();
  if (!world || !ally.RuntimeKeyIsValid()) return nullptr;
  return world->GetWorldObject<Character>(ally, true);
}
}  // namespace

void ExecutionTrigger::Describe(Engine::Data::FieldVisitor& v) { DeclarePort<FlowOutputAttribute>(v, "next", next); }

ICharacter* BuffNode::Target(CharacterDesignation target) const { return Pick(Consumable(), target); }

// Applies the same gate as Pick. A non-null result therefore proves that the consumable and its
// processor exist, and the PerformAction methods below rely on that.
BuffList* BuffNode::Buffer(CharacterDesignation target) const {
  const Consumables::Consumable* c = Consumable();
  if (!c || !c->ProcessorCache) return nullptr;
  if (target == CharacterDesignation::SELF) return c->PlayerBuffBuffer;
  if (target == CharacterDesignation::OPPONENT) return c->OpponentBuffBuffer;
  return nullptr;
}

Battles::Battle* BuffNode::UseBattle() const {
  const Consumables::Consumable* c = Consumable();
  return c && c->ProcessorCache ? c->ProcessorCache->Battle() : nullptr;
}

ICharacter* BuffInputNode<void>::Character(CharacterDesignation owner) const { return Pick(Consumable(), owner); }

// Does not test ProcessorCache as Character does. A null world means "no ally" to
// AttributeBuffInputNode but a result of 0 to StatBuffInputNode.
IWorld* BuffInputNode<void>::World() const {
  const Consumables::Consumable* c = Consumable();
  return c ? c->WorldCache : nullptr;
}

// Adds to what the owner already carries: the stat is read into a local, changed for one element
// and written back whole, so the other elements keep their values. With 3 present and a buff of 2,
// the setter receives 5. A negative buff lowers the sum and nothing clamps it here. Each call adds
// again.
void StatBuff::ApplyBuffEffects(ICharacter& owner, IWorld&) {
  if (stat == Stat::ATTACK) {
    Battles::BattleStat s = owner.AttackBuffs();
    s.SetItem(element, s.Item(element) + buff);
    owner.SetAttackBuffs(s);
  } else if (stat == Stat::DEFENSE) {
    Battles::BattleStat s = owner.DefenseBuffs();
    s.SetItem(element, s.Item(element) + buff);
    owner.SetDefenseBuffs(s);
  }
}

// Reports the turns left at the time of the call, not the number the node started with.
void StatBuff::RegisterDetails(Battles::BattleBuffDetailTracker& tracker) {
  if (stat == Stat::ATTACK) tracker.RegisterAttackBuff(element, buff, _turnsRemaining, sourceName);
  else if (stat == Stat::DEFENSE) tracker.RegisterDefenseBuff(element, buff, _turnsRemaining, sourceName);
}

void StatBuffNode::Describe(Engine::Data::FieldVisitor& v) {
  BuffNode::Describe(v);
  v.Field("buffTarget", buffTarget);
  v.Field("stat", stat);
  v.Field("element", element);
  // The port names are the keys PerformAction passes to GetInputValueOrDefault, so the two places
  // have to change together.
  DeclarePort<TypedInputAttribute>(v, "buff", buff);
  DeclarePort<TypedInputAttribute>(v, "turns", turns);
}

void StatBuffNode::PerformAction() {
  BuffList* buffer = Buffer(buffTarget);
  if (!buffer) return;
  // Neither Consumable() nor ProcessorCache needs a test here, because Buffer returns none when
  // either is missing.
  auto made = Consumable()->ProcessorCache->GetBuffInstance<StatBuff>();
  made->stat = stat;
  made->element = element;
  made->buff = GetInputValueOrDefault("buff", buff);
  made->SetTurnsRemaining(GetInputValueOrDefault("turns", turns));
  made->sourceName = Consumable()->DisplayName();
  // The buff is moved into the buffer, so its settings must be complete before this line.
  buffer->push_back(std::move(made));
}

// With 90 of 100 health and a buff of 20, the owner goes to 100, a change of 10 rather than 20, so
// the ally is given 20. Harm spills over the same way: 5 health and a buff of -8 leave the owner
// at 0, and the ally loses 8.
void HealthBuffNode::HealthBuff::ApplyInstantEffects(ICharacter& owner, IWorld& world) {
  const int32_t before = owner.CurrentHealth();
  // The sum is taken in 64 bits so that a large buff cannot overflow before it is clamped. Raising
  // a negative maximum to 0 keeps the bounds in order, which std::clamp requires.
  const auto clampTo = [](int64_t v, int32_t max) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, std::max(max, 0))); };
  owner.SetCurrentHealth(clampTo(static_cast<int64_t>(before) + buff, owner.MaxHealth()));
  // Health is read back after the setter, so the test compares the change that was really stored
  // with the one requested.
  if (static_cast<int64_t>(owner.CurrentHealth()) - before == buff) return;
  // Kept as designed: the ally receives the whole amount, not only what the owner's clamp left.
  if (Character* ally = AllyOf(owner, &world))
    ally->SetCurrentHealth(clampTo(static_cast<int64_t>(ally->CurrentHealth()) + buff, ally->MaxHealth()));
}

void HealthBuffNode::HealthBuff::RegisterDetails(Battles::BattleBuffDetailTracker& tracker) {
  tracker.RegisterHealthBuff(buff, _turnsRemaining, sourceName);
}

void HealthBuffNode::Describe(Engine::Data::FieldVisitor& v) {
  BuffNode::Describe(v);
  v.Field("target", target);
  DeclarePort<TypedInputAttribute>(v, "buff", buff);
  DeclarePort<TypedInputAttribute>(v, "turns", turns);
}

// Only queues the buff; health changes later, when ApplyInstantEffects runs on it.
void HealthBuffNode::PerformAction() {
  BuffList* buffer = Buffer(target);
  if (!buffer) return;
  auto made = Consumable()->ProcessorCache->GetBuffInstance<HealthBuff>();
  made->buff = GetInputValueOrDefault("buff", buff);
  made->SetTurnsRemaining(GetInputValueOrDefault("turns", turns));
  made->sourceName = Consumable()->DisplayName();
  buffer->push_back(std::move(made));
}

void AttributeBuffNode::Describe(Engine::Data::FieldVisitor& v) {
  BuffNode::Describe(v);
  v.Field("buffTarget", buffTarget);
  v.Field("attribute", attribute);
  DeclarePort<TypedInputAttribute>(v, "buff", buff);
  DeclarePort<TypedInputAttribute>(v, "turns", turns);
}

void AttributeBuffNode::PerformAction() {
  using RuneCards::LastingEffects::StatBoostEffect;
  Battles::Battle* battle = UseBattle();
  // Other designations are turned away before an effect is requested from the battle.
  if (!battle || (buffTarget != CharacterDesignation::SELF && buffTarget != CharacterDesignation::OPPONENT)) return;
  StatBoostEffect::Stat stat;
  // Disciplines are matched by name instead of cast, so the two enums need not share numbering. A
  // discipline without a counterpart ends the action with nothing created.
  switch (attribute) {
    case Character::Discipline::MIGHT: stat = StatBoostEffect::Stat::MIGHT; break;
    case Character::Discipline::ARCANE: stat = StatBoostEffect::Stat::ARCANE; break;
    case Character::Discipline::RUSE: stat = StatBoostEffect::Stat::RUSE; break;
    default: return;
  }
  auto effect = battle->GetLastingEffectInstance<StatBoostEffect>();
  effect->stat = stat;
  // The node offers no choice of operation: its buff is always added, and a negative one
  // subtracts.
  effect->operation = StatBoostEffect::Operator::ADD;
  effect->operand = static_cast<float>(GetInputValueOrDefault("buff", buff));
  effect->SetTurnsRemaining(GetInputValueOrDefault("turns", turns));
  effect->roundingMode = StatBoostEffect::RoundingMode::ROUND;
  effect->SetSource(Consumable());
  battle->AddLastingEffectToCharacter(effect, buffTarget);
}

void CardSpeedBuffNode::Describe(Engine::Data::FieldVisitor& v) {
  BuffNode::Describe(v);
  v.Field("owner", owner);
  v.Field("operation", operation);
  DeclarePort<TypedInputAttribute>(v, "operand", operand);
  DeclarePort<TypedInputAttribute>(v, "turns", turns);
}

// Follows the same steps as AttributeBuffNode, except that the operation is the node's own setting
// and is copied to the effect unchanged.
void CardSpeedBuffNode::PerformAction() {
  Battles::Battle* battle = UseBattle();
  if (!battle || (owner != CharacterDesignation::SELF && owner != CharacterDesignation::OPPONENT)) return;
  auto effect = battle->GetLastingEffectInstance<RuneCards::ActionNodes::BoostRuneSpeedEffect>();
  effect->operation = operation;
  effect->operand = GetInputValueOrDefault("operand", operand);
  effect->SetTurnsRemaining(GetInputValueOrDefault("turns", turns));
  effect->SetSource(Consumable());
  battle->AddLastingEffectToCharacter(effect, owner);
}

void AttributeBuffInputNode::Describe(Engine::Data::FieldVisitor& v) {
  // The base call declares the "value" output port; left out, the node would have no result to
  // connect.
  BuffInputNode<int32_t>::Describe(v);
  v.Field("owner", owner);
  v.Field("attribute", attribute);
}

// Gives the higher of the owner's and the ally's base level: 4 for the owner and 6 for the ally
// give 6. Without an ally the owner's level stands alone.
int32_t AttributeBuffInputNode::Evaluate() {
  ICharacter* c = Character(owner);
  if (!c) return 0;
  const auto base = [this](const ICharacter& x) -> std::optional<int32_t> {
    switch (attribute) {
      case Attribute::MIGHT: return x.MightLevel().baseValue;
      case Attribute::RUSE: return x.RuseLevel().baseValue;
      case Attribute::ARCANE: return x.ArcaneLevel().baseValue;
    }
    return std::nullopt;
  };
  // An attribute outside the enum yields nullopt and ends here with 0. Past this check the
  // attribute is known to be valid, so the ally's result can be dereferenced directly.
  const auto own = base(*c);
  if (!own) return 0;
  // The class name is qualified because Character on its own means the inherited method in this
  // scope.
  if (Vardune::Character* ally = AllyOf(*c, World())) return std::max(*own, *base(*ally));
  return *own;
}

void HealthBuffInputNode::Describe(Engine::Data::FieldVisitor& v) {
  BuffInputNode<int32_t>::Describe(v);
  v.Field("owner", owner);
  // "type" names the node's own type in graph files, so the field is read under this key.
  v.Field("healthType", type);
}

int32_t HealthBuffInputNode::Evaluate() {
  ICharacter* c = Character(owner);
  if (!c) return 0;
  if (type == Type::CURRENT) return c->CurrentHealth();
  if (type == Type::MAX) return c->MaxHealth();
  return 0;
}

void StatBuffInputNode::Describe(Engine::Data::FieldVisitor& v) {
  BuffInputNode<int32_t>::Describe(v);
  v.Field("owner", owner);
  v.Field("stat", stat);
  v.Field("element", element);
  v.Field("source", source);
}

// Reads one element of the weapon's attack or the armor's defense, with or without the character's
// buffs. With no valid weapon or armor key the result is 0, whatever the buffs hold.
int32_t StatBuffInputNode::Evaluate() {
  ICharacter* c = Character(owner);
  IWorld* world = World();
  if (!c || !world) return 0;
  Battles::BattleStat equipment, buffs;
  if (stat == Stat::ATTACK) {
    const auto ref = c->EquippedWeapon();
    const Weapon* weapon = ref.RuntimeKeyIsValid() ? world->GetWorldObject<Weapon>(ref, true) : nullptr;
    if (!weapon) return 0;
    equipment = weapon->Attack();
    buffs = c->AttackBuffs();
  } else if (stat == Stat::DEFENSE) {
    const auto ref = c->EquippedArmor();
    const Armor* armor = ref.RuntimeKeyIsValid() ? world->GetWorldObject<Armor>(ref, true) : nullptr;
    if (!armor) return 0;
    equipment = armor->Defense();
    buffs = c->DefenseBuffs();
  } else {
    return 0;
  }
  if (source == Source::BASE) return equipment.Item(element);
  // Buffs may be negative, so the sum is clamped before it is read: equipment 5 with buffs of -8
  // gives 0, not -3. The BASE reading above returns before this clamp.
  Battles::BattleStat current = equipment + buffs;
  return current.ClampToNonNegative().Item(element);
}

void RegisterConsumableNodeTypes(Engine::Data::TypeRegistry& registry) {
  registry.RegisterKind<BuffNode>("BuffNode");
  // The empty argument list selects the void specialization, the base that the typed input nodes
  // share.
  registry.RegisterKind<BuffInputNode<>>("BuffInputNode");
  registry.Register<ExecutionTrigger>("ExecutionTrigger");
  registry.Register<StatBuffNode>("StatBuffNode");
  registry.Register<HealthBuffNode>("HealthBuffNode");
  registry.Register<AttributeBuffNode>("AttributeBuffNode");
  registry.Register<CardSpeedBuffNode>("CardSpeedBuffNode");
  registry.Register<AttributeBuffInputNode>("AttributeBuffInputNode");
  registry.Register<HealthBuffInputNode>("HealthBuffInputNode");
  registry.Register<StatBuffInputNode>("StatBuffInputNode");
}

}  // namespace Vardune::Consumables::Nodes
