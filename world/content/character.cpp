/*
 * Seeds and changes the run-time state behind both character kinds, and names the fields their
 * content records expose. OnEnable starts that state from the described fields: full health, no
 * active buffs, buffed attributes equal to base. Later health changes go through StoreHealth,
 * which notifies subscribers, while ResetStats clears the buffed numbers but not the list of
 * buffs. The player's equipment getters choose between an assigned loadout and the record's own
 * defaults.
 */
#include "world/content/character.h"

#include "world/inventory/loadout.h"

namespace Vardune {

void CharacterState::StoreHealth(int32_t value) {
  // Stored as given: a battle may leave a pool below 0 or above the maximum.
  _currentHealth = value;
  // Raised after the store, so a handler reads the new value; setting the same value again raises
  // it too.
  if (_onDirty.HasSubscribers()) _onDirty.Raise();
}

// Leaves _activeBuffs alone so the buffs can be applied again from base: 5 buffed to 8 returns to
// 5, and the same +3 then gives 8, not 11.
void CharacterState::ResetStats() {
  _mightLevel.ClearBuffs();
  _ruseLevel.ClearBuffs();
  _arcaneLevel.ClearBuffs();
  _attackBuffs = {};
  _defenseBuffs = {};
  _speedBuff = 0;
}

void Character::OnEnable() {
  _equippedAlly = _ally;
  SetCurrentHealth(_maxHealth);
  _activeBuffs = {};
  // The buffed 0 is a placeholder: ResetBuffableStats below copies the base over it, so a _might
  // of 4 goes from {4, 0} to {4, 4}.
  _mightLevel = BuffableStat<int32_t>(_might, 0);
  _ruseLevel = BuffableStat<int32_t>(_ruse, 0);
  _arcaneLevel = BuffableStat<int32_t>(_arcane, 0);
  ResetBuffableStats();
}

// _equippedAlly is not described, because OnEnable derives it from _ally.
void Character::Describe(Engine::Data::FieldVisitor& v) {
  v.Field("_name", _name);
  v.Field("_maxHealth", _maxHealth);
  v.Field("_might", _might);
  v.Field("_ruse", _ruse);
  v.Field("_arcane", _arcane);
  v.Field("_natures", _natures);
  v.Field("_iconAsset", _iconAsset);
  v.Field("_battleBGAsset", _battleBGAsset);
  v.Field("_weapon", _weapon);
  v.Field("_armor", _armor);
  v.Field("_ally", _ally);
  v.Field("_brain", _brain);
  v.Field("_specialAbility", _specialAbility);
  v.Field("_battleMusicOverride", _battleMusicOverride);
  v.Field("_effectAsAlly", _effectAsAlly);
  v.Field("_allyEffectDescription", _allyEffectDescription);
  v.Field("_allyShortBio", _allyShortBio);
  v.Field("_rootConversation", _rootConversation);
  v.Field("_damageAudioClips", _damageAudioClips);
}

Weapon::AssetReference PlayerCharacter::EquippedWeapon() const { return _loadout ? _loadout->weapon : _weapon; }

Armor::AssetReference PlayerCharacter::EquippedArmor() const { return _loadout ? _loadout->armor : _armor; }

// Unlike weapon and armor, the player record has no default ally, so without a loadout the
// reference is empty.
TypedReference<Character> PlayerCharacter::EquippedAlly() const {
  return _loadout ? _loadout->ally : TypedReference<Character>();
}

// Copies the values a run may change, so the described originals stay as loaded. _loadout is not
// touched: one assigned earlier still decides the equipment.
void PlayerCharacter::OnEnable() {
  _runIconAsset = _iconAsset;
  _runMaxHealth = _maxHealth;
  SetCurrentHealth(_maxHealth);
  _activeBuffs = {};
  _currency = _startCurrency;
  _mightLevel = BuffableStat<int32_t>(_might, 0);
  _ruseLevel = BuffableStat<int32_t>(_ruse, 0);
  _arcaneLevel = BuffableStat<int32_t>(_arcane, 0);
  ResetBuffableStats();
}

void PlayerCharacter::Describe(Engine::Data::FieldVisitor& v) {
  v.Field("_name", _name);
  v.Field("_maxHealth", _maxHealth);
  v.Field("_maxGodModeTurns", _maxGodModeTurns);
  v.Field("_startCurrency", _startCurrency);
  v.Field("_might", _might);
  v.Field("_ruse", _ruse);
  v.Field("_arcane", _arcane);
  v.Field("_iconAsset", _iconAsset);
  v.Field("_weapon", _weapon);
  v.Field("_armor", _armor);
  v.Field("_defaultSpecialCard", _defaultSpecialCard);
  v.Field("_cards", _cards);
  v.Field("_items", _items);
  v.Field("_damageAudioClips", _damageAudioClips);
}

}  // namespace Vardune
