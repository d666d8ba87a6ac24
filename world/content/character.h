/*
 * Gives battles and screens one interface, ICharacter, over two kinds of content record. Both
 * kinds inherit the same protected run-time state and forward the interface to it, so health,
 * attributes and buffs behave alike; they differ in where equipment, ally, icon and maximum health
 * come from. Described fields hold the loaded content, and OnEnable must run before the run-time
 * values mean anything. Attributes carry a base and a buffed number: resetting returns the buffed
 * one to base, after which active buffs can be applied again.
 */
#pragma once
// Characters: the non-player characters and the player, the view of them that battles and
// screens use, and their buffable attributes.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "battles/engine/battle_stat.h"
#include "engine/core/event.h"
#include "world/content/audio_clip_reference.h"
#include "world/content/consumable.h"
#include "world/content/equipment.h"
#include "world/content/rune_card.h"
#include "world/content/trait.h"
#include "world/content/world_object.h"

namespace Vardune::Consumables { class IBuff; }
namespace Vardune::Inventory { class Loadout; }

namespace Vardune {

// Declared early because ICharacter names TypedReference<Character> before the class itself is
// defined.
class Character;

// A base value and the value with the current battle's buffs.
template <class T>
struct BuffableStat {
  T baseValue{};
  // Stored, not computed: a change to baseValue does not reach it until ClearBuffs runs or a new
  // pair is assigned.
  T buffedValue{};

  BuffableStat() = default;
  // Starts unbuffed, with both numbers equal. Being explicit, it keeps a plain number from
  // silently replacing a pair and dropping its buff.
  explicit BuffableStat(T value) : baseValue(value), buffedValue(value) {}
  BuffableStat(T base, T buffed) : baseValue(base), buffedValue(buffed) {}

  // Changes this object and also returns a copy of the result. On the pair a getter such as
  // MightLevel() returns, it alters only that temporary, so the result has to be handed to the
  // setter to take effect.
  BuffableStat ClearBuffs() {
    buffedValue = baseValue;
    return *this;
  }
  // Compares both numbers, so {4, 6} differs from {4, 4} although the base is the same.
  bool operator==(const BuffableStat&) const = default;
};

// The sound a hit of at least damageThreshold plays (Character::DamageAudioClip).
struct CharacterDamageAudioClip {
  int32_t damageThreshold = 0;
  Audio::AudioClipReference audioClip;
  float delay = 0;
  float volume = 0;

  void Describe(Engine::Data::FieldVisitor& v) {
    v.Field("damageThreshold", damageThreshold);
    v.Field("audioClip", audioClip);
    v.Field("delay", delay);
    v.Field("volume", volume);
  }
};

using BuffList = std::vector<std::shared_ptr<Consumables::IBuff>>;

// An event that a copy of its record starts without subscribers.
class RecordEvent : public Engine::Event<> {
 public:
  RecordEvent() = default;
  // Starts the base event afresh instead of copying it, so handlers registered on one record are
  // not called for its copy.
  RecordEvent(const RecordEvent&) : Engine::Event<>() {}
  // Does nothing on purpose: the target of an assignment keeps its own subscribers and gains none
  // from the source.
  RecordEvent& operator=(const RecordEvent&) { return *this; }
};

// The getters for attributes and battle stats return copies, so a change means reading the value,
// altering it and passing it back through the setter. ActiveBuffs is the exception and hands out
// the list itself. Of the setters, only the one for health raises OnDirty.
class ICharacter {
 public:
  virtual ~ICharacter() = default;
  // Raised whenever current health is set.
  virtual Engine::Event<>& OnDirty() = 0;
  virtual const std::string& Name() const = 0;
  virtual int32_t MaxHealth() const = 0;
  virtual int32_t CurrentHealth() const = 0;
  // Does not clamp: with a maximum of 20, both 25 and -3 are stored as given. Callers that need a
  // value in range must limit it first.
  virtual void SetCurrentHealth(int32_t value) = 0;
  virtual BuffableStat<int32_t> MightLevel() const = 0;
  // Replaces base and buffed number together. To lay a buff on top, keep the baseValue that was
  // read; a changed base survives ResetBuffableStats and lasts until OnEnable.
  virtual void SetMightLevel(BuffableStat<int32_t> value) = 0;
  virtual BuffableStat<int32_t> RuseLevel() const = 0;
  virtual void SetRuseLevel(BuffableStat<int32_t> value) = 0;
  virtual BuffableStat<int32_t> ArcaneLevel() const = 0;
  virtual void SetArcaneLevel(BuffableStat<int32_t> value) = 0;
  virtual Battles::BattleStat AttackBuffs() const = 0;
  virtual void SetAttackBuffs(Battles::BattleStat value) = 0;
  virtual Battles::BattleStat DefenseBuffs() const = 0;
  virtual void SetDefenseBuffs(Battles::BattleStat value) = 0;
  virtual int32_t SpeedBuff() const = 0;
  virtual void SetSpeedBuff(int32_t value) = 0;
  // A live reference to the owner's list. Adding or removing a buff here leaves the buffed numbers
  // as they were until they are recalculated.
  virtual BuffList& ActiveBuffs() = 0;
  // Replaces the whole list and, like edits through ActiveBuffs, does not recalculate the buffed
  // numbers.
  virtual void SetActiveBuffs(BuffList buffs) = 0;
  // Buffed attributes back to base; attack, defense and speed buffs to zero.
  virtual void ResetBuffableStats() = 0;
  virtual Weapon::AssetReference DefaultWeapon() const = 0;
  // What the character fights with now, which for a player with a loadout can differ from
  // DefaultWeapon.
  virtual Weapon::AssetReference EquippedWeapon() const = 0;
  virtual Armor::AssetReference DefaultArmor() const = 0;
  virtual Armor::AssetReference EquippedArmor() const = 0;
  // An empty reference when there is no ally.
  virtual TypedReference<Character> EquippedAlly() const = 0;
  virtual const AtlasedSpriteReference& IconAsset() const = 0;
  virtual const std::vector<CharacterDamageAudioClip>& DamageAudioClips() const = 0;
};

// The run-time buff state both character kinds keep.
class CharacterState {
 protected:
  // Sets health and then raises _onDirty. Writing _currentHealth directly would leave subscribers
  // showing the old value.
  void StoreHealth(int32_t value);
  // Resets numbers only; health and _activeBuffs keep their contents.
  void ResetStats();

  int32_t _currentHealth = 0;
  BuffableStat<int32_t> _mightLevel, _ruseLevel, _arcaneLevel;
  Battles::BattleStat _attackBuffs, _defenseBuffs;
  int32_t _speedBuff = 0;
  // Shared pointers, so a buff lives on while another list still holds it, and copying the list
  // shares the buffs instead of duplicating them.
  BuffList _activeBuffs;
  // A RecordEvent and not a plain event, so that a copied character record starts without the
  // original's listeners.
  RecordEvent _onDirty;
};

// The non-player kind, which can also serve as someone's ally. CharacterState is inherited as
// protected, so outside code reaches the run-time values only through the ICharacter methods. Its
// weapon, armor and maximum health come straight from the described fields; only the ally can be
// swapped at run time.
class Character : public Engine::DataAssetOf<Character, WorldObject>,
                  public ICharacter,
                  public ReferenceableRecord,
                  public RuneCards::IEffectSource,
                  public IEnableable,
                  protected CharacterState {
 public:
  using AssetReference = TypedReference<Character>;
  using DamageAudioClip = CharacterDamageAudioClip;
  // ARCANE comes before RUSE here, while the fields and Describe put ruse first, so match these by
  // name and not by position.
  enum class Discipline : int32_t { MIGHT = 0, ARCANE = 1, RUSE = 2 };

  Engine::Event<>& OnDirty() override { return _onDirty; }
  const std::string& Name() const override { return _name; }
  int32_t MaxHealth() const override { return _maxHealth; }
  int32_t CurrentHealth() const override { return _currentHealth; }
  void SetCurrentHealth(int32_t value) override { StoreHealth(value); }
  BuffableStat<int32_t> MightLevel() const override { return _mightLevel; }
  void SetMightLevel(BuffableStat<int32_t> value) override { _mightLevel = value; }
  BuffableStat<int32_t> RuseLevel() const override { return _ruseLevel; }
  void SetRuseLevel(BuffableStat<int32_t> value) override { _ruseLevel = value; }
  BuffableStat<int32_t> ArcaneLevel() const override { return _arcaneLevel; }
  void SetArcaneLevel(BuffableStat<int32_t> value) override { _arcaneLevel = value; }
  Battles::BattleStat AttackBuffs() const override { return _attackBuffs; }
  void SetAttackBuffs(Battles::BattleStat value) override { _attackBuffs = value; }
  Battles::BattleStat DefenseBuffs() const override { return _defenseBuffs; }
  void SetDefenseBuffs(Battles::BattleStat value) override { _defenseBuffs = value; }
  int32_t SpeedBuff() const override { return _speedBuff; }
  void SetSpeedBuff(int32_t value) override { _speedBuff = value; }
  BuffList& ActiveBuffs() override { return _activeBuffs; }
  void SetActiveBuffs(BuffList buffs) override { _activeBuffs = std::move(buffs); }
  void ResetBuffableStats() override { ResetStats(); }
  Weapon::AssetReference DefaultWeapon() const override { return _weapon; }
  // The same as the default: this kind has no loadout that could replace it.
  Weapon::AssetReference EquippedWeapon() const override { return _weapon; }
  Armor::AssetReference DefaultArmor() const override { return _armor; }
  Armor::AssetReference EquippedArmor() const override { return _armor; }
  TypedReference<Character> EquippedAlly() const override { return _equippedAlly; }
  // Changes only the run-time ally. _ally keeps the loaded choice, and the next OnEnable restores
  // it.
  void SetEquippedAlly(const AssetReference& ally) { _equippedAlly = ally; }
  const AtlasedSpriteReference& IconAsset() const override { return _iconAsset; }
  const std::vector<DamageAudioClip>& DamageAudioClips() const override { return _damageAudioClips; }

  const std::string& AllyEffectDescription() const { return _allyEffectDescription; }
  const std::string& AllyShortBio() const { return _allyShortBio; }
  const std::vector<Trait::AssetReference>& Natures() const { return _natures; }
  const RuneCard::AssetReference& SpecialAbility() const { return _specialAbility; }
  const AtlasedSpriteReference& BattleBGAsset() const { return _battleBGAsset; }
  const ConversationReference& RootConversation() const { return _rootConversation; }
  const Audio::AudioClipReference& BattleMusicOverride() const { return _battleMusicOverride; }
  const RuneCardEffectReference& EffectAsAlly() const { return _effectAsAlly; }
  const BrainReference& GetBrain() const { return _brain; }
  std::string EffectSourceName() const override { return _name; }

  void OnEnable() override;
  void Describe(Engine::Data::FieldVisitor& v) override;

 private:
  std::string _name;
  int32_t _maxHealth = 0;
  int32_t _might = 0;
  int32_t _ruse = 0;
  int32_t _arcane = 0;
  std::vector<Trait::AssetReference> _natures;
  AtlasedSpriteReference _iconAsset;
  AtlasedSpriteReference _battleBGAsset;
  Weapon::AssetReference _weapon;
  Armor::AssetReference _armor;
  AssetReference _ally;
  BrainReference _brain;
  RuneCard::AssetReference _specialAbility;
  Audio::AudioClipReference _battleMusicOverride;
  RuneCardEffectReference _effectAsAlly;
  std::string _allyEffectDescription;
  std::string _allyShortBio;
  ConversationReference _rootConversation;
  std::vector<DamageAudioClip> _damageAudioClips;
  // Run-time only and not described. Empty until OnEnable copies _ally into it.
  AssetReference _equippedAlly;
};

// The player's record. Maximum health, icon and currency each exist twice: a described starting
// value, and a run value that OnEnable sets from it and the getters return. Equipment comes from
// the loadout once one is assigned.
class PlayerCharacter : public Engine::DataAssetOf<PlayerCharacter, WorldObject>,
                        public ICharacter,
                        public IEnableable,
                        protected CharacterState {
 public:
  Engine::Event<>& OnDirty() override { return _onDirty; }
  const std::string& Name() const override { return _name; }
  // Writes the described field itself, as the name has no separate run value; OnEnable therefore
  // does not bring the old name back.
  void SetName(std::string name) { _name = std::move(name); }
  int32_t MaxHealth() const override { return _runMaxHealth; }
  // Leaves current health alone: at 20 of 20, lowering the maximum to 15 gives 20 of 15 until
  // SetCurrentHealth is called. OnDirty is not raised either.
  void SetMaxHealth(int32_t value) { _runMaxHealth = value; }
  int32_t CurrentHealth() const override { return _currentHealth; }
  void SetCurrentHealth(int32_t value) override { StoreHealth(value); }
  BuffableStat<int32_t> MightLevel() const override { return _mightLevel; }
  void SetMightLevel(BuffableStat<int32_t> value) override { _mightLevel = value; }
  BuffableStat<int32_t> RuseLevel() const override { return _ruseLevel; }
  void SetRuseLevel(BuffableStat<int32_t> value) override { _ruseLevel = value; }
  BuffableStat<int32_t> ArcaneLevel() const override { return _arcaneLevel; }
  void SetArcaneLevel(BuffableStat<int32_t> value) override { _arcaneLevel = value; }
  Battles::BattleStat AttackBuffs() const override { return _attackBuffs; }
  void SetAttackBuffs(Battles::BattleStat value) override { _attackBuffs = value; }
  Battles::BattleStat DefenseBuffs() const override { return _defenseBuffs; }
  void SetDefenseBuffs(Battles::BattleStat value) override { _defenseBuffs = value; }
  int32_t SpeedBuff() const override { return _speedBuff; }
  void SetSpeedBuff(int32_t value) override { _speedBuff = value; }
  // The list itself, not a copy; the buffed numbers do not follow an edit by themselves.
  BuffList& ActiveBuffs() override { return _activeBuffs; }
  void SetActiveBuffs(BuffList buffs) override { _activeBuffs = std::move(buffs); }
  void ResetBuffableStats() override { ResetStats(); }
  Weapon::AssetReference DefaultWeapon() const override { return _weapon; }
  // With a loadout assigned its slots count, even when empty.
  Weapon::AssetReference EquippedWeapon() const override;
  Armor::AssetReference DefaultArmor() const override { return _armor; }
  Armor::AssetReference EquippedArmor() const override;
  TypedReference<Character> EquippedAlly() const override;
  const AtlasedSpriteReference& IconAsset() const override { return _runIconAsset; }
  void SetIconAsset(const AtlasedSpriteReference& icon) { _runIconAsset = icon; }
  const std::vector<CharacterDamageAudioClip>& DamageAudioClips() const override { return _damageAudioClips; }

  int32_t Currency() const { return _currency; }
  // Stored without a range check, so a caller that spends has to make sure the balance covers the
  // price.
  void SetCurrency(int32_t value) { _currency = value; }
  int32_t MaxGodModeTurns() const { return _maxGodModeTurns; }
  // The loadout the inventory assigned; none until it applies one. The inventory owns it.
  Inventory::Loadout* Loadout() const { return _loadout; }
  // Null is accepted and returns weapon and armor to the defaults and the ally to none.
  void SetLoadout(Inventory::Loadout* loadout) { _loadout = loadout; }
  const RuneCard::AssetReference& DefaultSpecialCard() const { return _defaultSpecialCard; }
  const std::vector<RuneCard::AssetReference>& DefaultRuneCards() const { return _cards; }
  const std::vector<Consumables::Consumable::AssetReference>& DefaultConsumables() const { return _items; }

  void OnEnable() override;
  void Describe(Engine::Data::FieldVisitor& v) override;

 private:
  std::string _name;
  int32_t _maxHealth = 0;
  int32_t _maxGodModeTurns = 1;
  int32_t _startCurrency = 0;
  int32_t _might = 0;
  int32_t _ruse = 0;
  int32_t _arcane = 0;
  AtlasedSpriteReference _iconAsset;
  Weapon::AssetReference _weapon;
  Armor::AssetReference _armor;
  RuneCard::AssetReference _defaultSpecialCard;
  std::vector<RuneCard::AssetReference> _cards;
  std::vector<Consumables::Consumable::AssetReference> _items;
  std::vector<CharacterDamageAudioClip> _damageAudioClips;
  // 0 until OnEnable copies _maxHealth into it, so MaxHealth() is not usable before that.
  int32_t _runMaxHealth = 0;
  int32_t _currency = 0;
  // Not owned, and dereferenced by the equipment getters: the loadout must outlive this pointer,
  // or SetLoadout must replace it first.
  Inventory::Loadout* _loadout = nullptr;
  AtlasedSpriteReference _runIconAsset;
};

}  // namespace Vardune

// Gives the enumeration its text names. A new discipline needs an entry here and a larger array
// size, besides a case in the switch that resolves attributes.
template <>
struct Engine::Data::EnumNames<Vardune::Character::Discipline> {
  static constexpr std::array<EnumName, 3> values{{{0, "MIGHT"}, {1, "ARCANE"}, {2, "RUSE"}}};
};
